// The daily-recharge window over a day of twelve tiers: the laid-out nine and
// three made like the first, each selectable; the arrows open by scroll page
// whatever the selection, and only they move the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/OpenServerAct/view/MeiRiChongZhi.h"
#include "qvgame/global/model/GameData.h"
#include "support/HeadlessHost.h"
#include "tests/core/managers/TableFixture.h"

namespace {

// Runs the daily-recharge window on a headless host against config tables generated for the test.
// SetUp fills the fixture's directory first and creates the host and the game afterwards, so the
// twelve tiers are in place before the window opens. The test then opens the window and stores it
// in the window pointer, which item() dereferences, so item() must not be called before that.
// TearDown closes the window while game and host still exist, then releases the game ahead of the
// host.
class DailyRechargeWindowTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The copy comes before the writeTable calls because it overwrites existing files and could
    // otherwise replace the generated tables.
    std::filesystem::copy(std::filesystem::path(CLIENT_RES_DIR) / "config", dir_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::string tiers = "-- keys: group module_type\n{ [1] = {\n";
    // Tier n gets condition_value1 = n * 10, so tier 11 carries 110, the number the test later
    // expects in yb_num, and tier 12 is labelled "120y".
    for (int n = 1; n <= 12; ++n)
      tiers += "  { module_type = 1, condition_value1 = " + std::to_string(n * 10) + ", condition_value = " + std::to_string(n) +
               ", prize_item = {5010001}, prize_num = {" + std::to_string(n) + "}, icon_effect = {0} },\n";
    writeTable("DailyChargePrizeData", tiers + "} }");
    writeTable("ActivityDailyChargeData",
               "-- keys: id\n{ [1] = { module_type = 1, min_merge_times = 0, max_merge_times = 0, condition_value = {1, 9999} } }");
    host = std::make_unique<testhost::HeadlessHost>();
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::OpenServerAct);
    // GameData is a singleton that outlives this test, which is why TearDown puts the day back to
    // 0.
    game::GameData::instance().openDay = 2;
  }
  void TearDown() override {
    core::UI::instance().close("MeiRiChongZhi");
    host->tick(0.1);
    game::GameData::instance().openDay = 0;
    game.reset();
    host.reset();
    TableFixture::TearDown();
  }
  qv::Widget* item(int n) { return window->widget("tier_" + std::to_string(n)); }
  std::unique_ptr<testhost::HeadlessHost> host;
  std::shared_ptr<GameMode> game;
  game::MeiRiChongZhi* window = nullptr;
};

TEST_F(DailyRechargeWindowTest, TiersBeyondNineGetItemsAndTheArrowsFollowThePage) {
  core::UI::instance().open("MeiRiChongZhi");
  host->run(2);
  window = dynamic_cast<game::MeiRiChongZhi*>(core::UI::instance().getOpenedUI("MeiRiChongZhi"));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->tierCount(), 12);
  EXPECT_EQ(window->selected(), 1) << "nothing reached: the first tier not met";
  // 9 is the last laid-out item, 10 the first made one and 12 the last, so both sides of the
  // boundary are checked.
  for (int n : {9, 10, 12}) {
    ASSERT_NE(item(n), nullptr) << n;
    EXPECT_TRUE(item(n)->isVisible()) << n;
    EXPECT_EQ(item(n)->getChild("label_num")->getText(), std::to_string(n * 10) + "y");
  }
  EXPECT_EQ(item(13), nullptr);
  EXPECT_GT(item(12)->getPositionX(), item(11)->getPositionX());
  auto* list = dynamic_cast<qv::ScrollView*>(window->widget("stage_list"));
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->getInnerContainerSize().width, item(12)->getPositionX());
  // Dragged to its end, the list shows the made items: a tap selects its tier and moves no page.
  list->jumpToOffset(list->getMaxOffset());
  host->run(1);
  ASSERT_TRUE(host->click("tier_11"));
  EXPECT_EQ(window->selected(), 11);
  // The list stands at its end here, yet the page is still 0, so the right arrow stays enabled and
  // the left one disabled.
  EXPECT_EQ(window->page(), 0);
  EXPECT_EQ(item(11)->getPicture(), "btn_select2_s.png");
  EXPECT_EQ(item(1)->getPicture(), "btn_select2_n.png");
  EXPECT_EQ(window->widget("yb_num")->getText(), "110");
  EXPECT_TRUE(window->widget("btn_right")->isEnabled());
  EXPECT_FALSE(window->widget("btn_left")->isEnabled());
  // The right arrow: page 1, one tier up, the list scrolled to its end.
  list->jumpToOffset(0);
  // The list was put back to offset 0 first; left at its end, the offset check below would pass
  // even if the arrow scrolled nothing.
  ASSERT_TRUE(host->click("MeiRiChongZhi/btn_right"));
  host->run(60);
  EXPECT_EQ(window->selected(), 12);
  EXPECT_EQ(window->page(), 1);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getMaxOffset());
  EXPECT_FALSE(window->widget("btn_right")->isEnabled());
  EXPECT_TRUE(window->widget("btn_left")->isEnabled());
  ASSERT_TRUE(host->click("MeiRiChongZhi/btn_left"));
  host->run(60);
  EXPECT_EQ(window->selected(), 11);
  EXPECT_EQ(window->page(), 0);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

}  // namespace
