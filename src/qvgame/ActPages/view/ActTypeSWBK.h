// The god-king vault: recharge earns crystals; crystals draw one prize of a
// ring of 20, shown by a frame that circles the ring and slows onto the
// prize the server drew (its result message). Every draw counts towards the
// stage rewards, shown four at a time. A result outside the ring is
// refused, not shown.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeSWBK : public BaseActView2 {
  CLIENT_CLASS(ActTypeSWBK, BaseActView2, "qvgame.ActPages.view.ActTypeSWBK")

 public:
  static constexpr int kRing = 20, kBoxes = 4;
  static constexpr int64_t kDrawModule = 4, kStageModule = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeSWBK.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // A stage box: its bar (value, maximum) and state (0 short, 1 claimable, 2 claimed).
  struct Box {
    int64_t value = 0, maximum = 0;
    int state = 0;
  };
  static Box boxOf(int64_t draws, int64_t need, int64_t previous, bool claimed);
  void onOpen();
  void onResult(int64_t result);
  void onStage(int box);
  bool rolling() const { return rolling_; }
  int position() const { return pos_; }

 private:
  void drawHighlight();
  void moveFrame(int slot);
  core::Value record_;
  int pos_ = 1;
  bool rolling_ = false, running_ = false, ringBuilt_ = false;
};

}  // namespace game
