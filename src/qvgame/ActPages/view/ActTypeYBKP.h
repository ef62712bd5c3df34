// The ingot cards: five cards face down; each recharge threshold reached
// earns a flip, and a flip has the server turn the next card, which then
// shows the ingots it gave. The page shows what recharge unlocks the next
// card and the time left in the server day.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeYBKP : public BaseActView2 {
  CLIENT_CLASS(ActTypeYBKP, BaseActView2, "qvgame.ActPages.view.ActTypeYBKP")

 public:
  static constexpr int kCards = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeYBKP.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The page's clock: the time left in the server day.
  void cutDownTime() override;
  static std::string restText(int64_t seconds);
  // The next card to unlock: the first face-down card beyond the flips earned (0: none).
  static int nextToUnlock(const core::Value& openNums, int64_t allNum);
  void onOpen();

 private:
  core::Value record_;
};

}  // namespace game
