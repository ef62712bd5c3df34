/*
 * Drives the dialog window through the tip service: dialogs are shown by calls, answered by clicks
 * on the view, and the results read from both sides. Open dialogs form a stack, of which the
 * window draws the top one.
 */
#include "qvgame/tip/view/TipDialogView.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

class TipDialogViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    // Set before any dialog is shown, since these tests need dialogs to open the real window.
    tips().setDialogViewEnabled(true);
  }
  game::TipController& tips() { return game::TipController::instance(); }
  std::shared_ptr<GameMode> game;
};

// Cancelling the question uncovers the older message, whose single button sits on the right;
// topConfirm() is 0 once none is left.
TEST_F(TipDialogViewTest, ShowsTheTopDialogAndAnswersWithItsButtons) {
  std::vector<std::string> ran;
  tips().showMessage("提示", "获取订单失败(3)", [&] { ran.push_back("ok"); }, "确定", false);
  tips().showConfirm("提示", "是否退出游戏？", "确定", "取消", [&] { ran.push_back("quit"); }, nullptr);
  ASSERT_TRUE(core::UI::instance().isOpened("TipDialogView"));
  EXPECT_EQ(host.get("TipDialogView/rtContent").getText(), "是否退出游戏？");
  EXPECT_TRUE(host.get("TipDialogView/btnLeft").isVisible());

  ASSERT_TRUE(host.click("TipDialogView/btnLeft"));  // "取消" only closes
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(host.get("TipDialogView/rtContent").getText(), "获取订单失败(3)");
  EXPECT_FALSE(host.get("TipDialogView/btnLeft").isVisible());  // one button

  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(core::UI::instance().isOpened("TipDialogView"));
  EXPECT_EQ(tips().topConfirm(), 0);
}

}  // namespace
