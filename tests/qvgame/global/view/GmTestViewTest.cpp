// The developer command panel as the desktop keys open it: the delayed
// opening, a reopening while open, and the search typed into its box.
#include "qvgame/global/view/GmTestView.h"

#include <gtest/gtest.h>

#include "../../tip/TipFixture.h"
#include "core/managers/TimerManager.h"
#include "qvgame/global/GlobalController.h"

namespace {

class GmTestViewTest : public tiptest::TipServiceTest {
 protected:
  void wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) core::TimerManager::instance().update(0.02);
  }
  game::GmTestView* panel() {
    return dynamic_cast<game::GmTestView*>(core::UI::instance().getOpenedUI("GmTestView"));
  }
};

TEST_F(GmTestViewTest, TwoPressesWithinTheDelayOpenThePanelOnceAndAPressWhileOpenReopensIt) {
  auto& global = game::GlobalController::instance();
  global.openGmView();
  wait(0.06);
  global.openGmView();
  wait(0.06);
  EXPECT_EQ(panel(), nullptr) << "the second press started the delay again";
  wait(0.06);
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panel()->widget("page2")->isVisible()) << "F2 opens the first page";
  EXPECT_FALSE(panel()->rows().empty());
  EXPECT_EQ(dynamic_cast<qv::EditBox*>(panel()->widget("serch"))->getPlaceholder(), "输入文字搜索");
  global.openGmView(1);
  EXPECT_EQ(panel(), nullptr) << "an open panel closes at once";
  wait(0.12);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->widget("page2")->isVisible());
  EXPECT_FALSE(panel()->widget("page1")->isVisible());
  core::UI::instance().close("GmTestView");
}

TEST_F(GmTestViewTest, TypingRunsTheSearchAndAnEmptyBoxKeepsTheResults) {
  game::GlobalController::instance().openGmView();
  wait(0.12);
  ASSERT_NE(panel(), nullptr);
  auto* box = dynamic_cast<qv::EditBox*>(panel()->widget("serch"));
  ASSERT_NE(box, nullptr);
  box->insertText("货币");
  ASSERT_FALSE(panel()->results().empty());
  EXPECT_EQ(panel()->results().front().count, 2);
  const auto found = panel()->results();
  box->deleteBackward();
  box->deleteBackward();
  EXPECT_EQ(panel()->results().size(), found.size()) << "an empty search leaves the results";
  core::UI::instance().close("GmTestView");
}

}  // namespace
