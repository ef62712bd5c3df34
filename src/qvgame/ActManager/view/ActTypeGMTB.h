// The tomb treasure page: five floors of closed boxes; shovels (one per ten
// treasure hunts) search a box of the server's choice, a cleared floor leads
// down to the next, and the tomb can be reset for shovels after a confirmation.
#pragma once

#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeGMTB : public BaseActView2 {
  CLIENT_CLASS(ActTypeGMTB, BaseActView2, "qvgame.ActManager.view.ActTypeGMTB")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeGMTB.ui"); }
  void ctor(const ViewOptions&) {}
  void dtor();
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  void onSearch();
  void onReset();
  void onFloor(int floor);
  bool floorCleared() const { return isend_; }
  // The places of n boxes: two rows (floor(n/2) above), one row for two; x from the centre, row 0 upper.
  static std::vector<std::pair<float, int>> boxLayout(int n);

 private:
  void send(int64_t index);
  core::Value mix_;
  int64_t laidOut_ = -1;
  bool isend_ = false, pushed_ = false;
  // The countdown runs once a second while the page lives.
  core::TimerId clock_ = core::kNoTimer;
};

}  // namespace game
