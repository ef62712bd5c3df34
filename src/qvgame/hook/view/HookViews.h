// The hang-up window: one tab holding the hang-up page, which lists the
// places of the player's profession, shows the record's state and pending
// rewards, the multi-experience buff and the privilege bonuses, and starts,
// stops and claims.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/hook/HookController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// The label of the hang-up button: "停止挂机", "领取奖励" or "开始挂机".
std::string hookButtonText(bool hanging, bool rewardPending);

class HookBaseView : public BaseBigView3 {
  CLIENT_CLASS(HookBaseView, BaseBigView3, "qvgame.hook.view.HookBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView3::deactive(); }
  std::optional<bool> showPageBtn(int) override { return true; }
  // While the player hangs up, closing asks first.
  void close() override;
};

class HookView : public BaseView {
  CLIENT_CLASS(HookView, BaseView, "qvgame.hook.view.HookView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/offlineHook.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;

  void pressHook();
  void pressFunc();

 private:
  void drawState();
  void drawRewards();
  void drawBuff();
  void countItems();
  bool claimedByTouch_ = false;
  bool buyMode_ = false;
  core::TimerId buffTimer_ = core::kNoTimer;
};

}  // namespace game

namespace game {

// The quick-use window: the given item types with the player's stock and a
// use button each. Using a multi-experience item of another multiplier than
// the running buff's asks first, since the new buff replaces the old one.
class QuickUse : public BaseView {
  CLIENT_CLASS(QuickUse, BaseView, "qvgame.hook.view.QuickUse")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/quickUse.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void use(int64_t itemType);
  // The running multi-experience buff's multiplier, or nothing.
  static std::optional<int64_t> have_same_buff();

 private:
  std::vector<int64_t> items_;
};

}  // namespace game
