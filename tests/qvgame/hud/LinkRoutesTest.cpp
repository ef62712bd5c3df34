// The window links the client follows from its own buttons and pages have
// routes in the shipped SysLinkData: each opens a registered window or walks
// to a character (the table checker covers the links of the tables).
#include <gtest/gtest.h>

#include "config/MessageGrowthData.h"
#include "core/UIDefine.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/hud/TransportUtil.h"

namespace {

TEST(LinkRoutesTest, TheClientsOwnWindowLinksHaveRoutes) {
  const auto previous = ConfigManager::tableRoot();
  ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
  core::Runtime::rebuild();
  struct Case {
    int64_t feature;
    const char* what;
  } cases[] = {
      {2401, "the open-server events"}, {2601, "the treasure hunt"}, {3001, "the guild contest"},
      {1500, "the bag window"},         {1504, "the bag's warehouse tab"}, {1700, "the treasure hunt's storage"},
      {200, "the treasures"},           {203, "the treasures' third tab"}, {9301, "the special rings"},
      {3400, "the red packets"},        {1400, "the level ranking"},
      {2604, "the settings window's other tab"}, {3700, "the daily recharge"},
      {900, "the official rank"},       {901, "the official rank's own page"}, {10605, "the bag's divine runes"},
      {10603, "the slaughter suit"},     {400, "the wings"}, {8100, "the reincarnation"},
      {1702, "the treasure lottery's storage"}, {9701, "the treasure lottery's exchange"},
      {9700, "the bag's star-fate row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto route = game::TransportUtil::instance().route(c.feature);
    ASSERT_TRUE(route.has_value()) << c.feature << " has no route";
    if (route->npcs.empty())
      EXPECT_TRUE(core::UIDefine::instance().UI_LIST.count(route->viewName)) << route->viewName;
  }
  // The guild contest opens the guild window on its activities tab's second page.
  EXPECT_EQ(game::TransportUtil::instance().route(3001)->viewName, "GuildViewBase");
  EXPECT_EQ(game::TransportUtil::instance().route(3001)->page, 2);
  EXPECT_EQ(game::TransportUtil::instance().route(2604)->page, 4);
  // The official rank's links and the bag's rune button (a link without a page) land on their tabs.
  EXPECT_EQ(game::TransportUtil::instance().route(900)->viewName, "GuanZhiBaseView");
  EXPECT_EQ(game::TransportUtil::instance().route(10605)->viewName, "killerBaseView");
  EXPECT_EQ(game::TransportUtil::instance().route(10605)->page, 5);
  EXPECT_EQ(game::TransportUtil::instance().route(400)->viewName, "rideBaseView");
  EXPECT_EQ(game::TransportUtil::instance().route(400)->page, 2);
  // The treasure lottery's two link buttons open the treasure-hunt storage and
  // the star-fate window's exchange tab (its fourth, whatever page the link names).
  EXPECT_EQ(game::TransportUtil::instance().route(1702)->viewName, "baozangCangKuView");
  EXPECT_EQ(game::TransportUtil::instance().route(9701)->viewName, "LegendTotemBaseView");
  EXPECT_EQ(game::TransportUtil::instance().route(9701)->page, 4);
  // The daily race's reincarnation days lead to the reincarnation window.
  EXPECT_EQ(game::TransportUtil::instance().route(8100)->viewName, "lunhuiBaseView");
  core::Runtime::rebuild();
  ConfigManager::setTableRoot(previous);
}

}  // namespace

namespace {

// The activity entries open windows by this table's names: each one must be a
// window the client registers, the boss window among them at its id 2.
TEST(LinkRoutesTest, EveryWindowNamedById) {
  const auto previous = ConfigManager::tableRoot();
  ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
  core::Runtime::rebuild();
  const core::Value rows = ConfigManager::getConfig("BaodianNameData");
  ASSERT_TRUE(rows.isTable());
  int named = 0;
  rows.asTable()->forEach([&](const core::Key&, const core::Value& row) {
    const std::string name(row.get("name").asView());
    EXPECT_TRUE(core::UIDefine::instance().UI_LIST.count(name)) << "window " << row.get("id").asInt() << ": " << name;
    ++named;
  });
  EXPECT_GT(named, 0);
  EXPECT_EQ(std::string(ConfigManager::getBaodianNameData(core::Value(int64_t{2})).get("name").asView()), "bossView");
  core::Runtime::rebuild();
  ConfigManager::setTableRoot(previous);
}

}  // namespace
