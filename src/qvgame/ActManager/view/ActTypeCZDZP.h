// The recharge wheel page: seven prizes on a dial, draws earned by recharge,
// today's recharge and the draws left, won prizes marked, and an arrow that
// spins to the slot the server picked (between one and two turns, 0.7 s),
// the tiles refreshing 0.5 s after it stops.
#pragma once

#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeCZDZP : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZDZP, BaseActView2, "qvgame.ActManager.view.ActTypeCZDZP")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZDZP.ui"); }
  void ctor(const ViewOptions& o);
  void dtor();
  void active(const ViewArgs& a) override;
  void deactive() override;
  // Hidden (another tab chosen, or the window closed), the next push places the arrow without a spin.
  void onHide() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  void onDraw();

  // The turn from the arrow's last slot to the new one, in degrees (one to two turns).
  static double turnDegrees(int64_t oldIndex, int64_t nowIndex);
  static double slotAngle(int64_t index);
  // The event a draw goes under: the family's own (`enoughEvent` of the record, its
  // hook in data form) when it gives one, else the recharge wheel's.
  static int64_t drawEvent(const core::Value& record);
  bool spinning() const { return spinning_; }
  int64_t shownIndex() const { return old_index; }

 private:
  void refreshTiles();
  core::Value mix_;
  int64_t now_index = 0, old_index = -1;
  bool spinning_ = false, pushed_ = false;
  core::TimerId refresh_ = core::kNoTimer;
  // The countdown runs once a second while the page lives.
  core::TimerId clock_ = core::kNoTimer;
};

}  // namespace game
