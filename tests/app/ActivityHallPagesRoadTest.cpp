// The activity hall's daily and realm pages in the client booted as main
// boots it: the main screen's activity button opens the daily page, which
// shows today's activities with their descriptions, icons, liveness and
// progress (the finished last), today's points on its two bars and the seven
// chests; the chests within reach carry a badge and pulse, a locked one shows
// its item, and claiming the reached ones takes the hall's chest badge off.
// The realm tab shows each realm's award preview; the realms that take an
// entry pulse and badge the tab. Each activity's way leads to its window:
// the dungeons' through a walk to their characters.
#include <gtest/gtest.h>
#include "core/RedDot/RedDotConfig.h"

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "config/ActivityHallData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/activehall/view/activityDailyView.h"
#include "qvgame/activehall/view/activityNew.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/activehall/view/ziyuanMJView.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Activities.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/ExpDungeon.h"

namespace {

using core::Value;
using gameserver::Activities;
constexpr int64_t kChestBadge = 2321;
constexpr int64_t kEscortTask = 5;
constexpr int64_t kPoints = 60;  // the first two chests (20, 50) within reach, the third (80) not

class ActivityHallPagesRoadTest : public apptest::ClientBootFixture {
 protected:
  ActivityHallPagesRoadTest() : ClientBootFixture("hallpagesacc", {0, "活跃客", 11, 80, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    // Today's liveness: 60 points; the experience dungeon (task 1) done, the bounty (task 3) at 4 of 10.
    const int64_t today = gameserver::DailyTasks::dayOf(server.clockMillis());
    server.setModule(roadRole, Activities::kLiveness, {{{0, today}, {Activities::kPointsKey, kPoints}}, {}});
    server.setModule(roadRole, Activities::kLivenessTasks, {{{0, today}, {1, 1}, {3, 4}}, {}});
  }
  gameserver::Bag bag{server};
  Activities acts{server, bag};

  bool tap(const std::string& name) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    return host.click(name);
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  bool shows(const std::string& path) { return host.find(path) && host.find(path)->isVisible(); }
  bool chestBadgeOn() {
    const auto* row = core::RedDotManager::instance().row(kChestBadge);
    return row && row->result;
  }
  double barValue(const std::string& path) {
    auto* bar = dynamic_cast<qv::ProgressBar*>(host.find(path));
    return bar ? bar->getValue() : -1;
  }
  void openTheHall() {
    if (!host.find("actBtn")->isVisible()) {
      ASSERT_TRUE(tap("menu"));
    }
    ASSERT_TRUE(until([&] { return host.find("actBtn")->isVisible(); }, 10));
    ASSERT_TRUE(tap("actBtn"));
    ASSERT_TRUE(until([&] { return opened("activityNew"); }, 10)) << "no daily page";
  }
  void expectSoundLayout() {
    for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI("activehallBaseView")->ui(),
                                                     qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  bool tipShown(const std::string& t) {
    const auto tips = game::TipController::instance().tips();
    return std::find(tips.begin(), tips.end(), t) != tips.end();
  }
  game::activityNew* dailyPage() {
    return dynamic_cast<game::activityNew*>(core::UI::instance().getOpenedUI("activityNew"));
  }
  // The daily page's line of the row with that liveness task, from 1; 0 when not shown.
  int lineOf(int64_t livenessId) {
    auto* page = dailyPage();
    if (!page) return 0;
    for (size_t i = 0; i < page->rows().size(); ++i)
      if (page->rows()[i].get("liveness_id").asInt() == livenessId) return static_cast<int>(i) + 1;
    return 0;
  }
};

TEST_F(ActivityHallPagesRoadTest, TheDailyPageShowsItsActivitiesBarsAndChestsAndClaimsTheReachedOnes) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return chestBadgeOn(); }, 10)) << "reached chests wait: the hall's chest badge";
  // The hall's ask-to-open flag answers its badge until the daily page opens.
  auto* hall = game::activehallController::instance();
  ASSERT_NE(hall, nullptr);
  hall->setFinishFlag(true);
  const auto finishBadge = core::CheckFunction::find("checkFinishTask");
  ASSERT_TRUE(finishBadge);
  EXPECT_EQ(finishBadge(), std::optional<bool>(true));
  ASSERT_NO_FATAL_FAILURE(openTheHall());
  expectSoundLayout();
  EXPECT_FALSE(hall->getFinishTask()) << "the daily page keeps the ask-to-open flag";
  EXPECT_EQ(finishBadge(), std::optional<bool>(false));

  // The activities: each line its icon, description, liveness and progress; the finished one last.
  auto* page = dailyPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return text("activityNew/s_curValue") == "60"; }, 10));
  const size_t shown = page->rows().size();
  ASSERT_GE(shown, 3u);
  const int bounty = lineOf(3), done = lineOf(1);
  ASSERT_GT(bounty, 0);
  EXPECT_EQ(done, static_cast<int>(shown)) << "the finished activity stands last";
  const std::string b = "activityNew/row" + std::to_string(bounty);
  EXPECT_EQ(text(b + "/provalue"), "4/10");
  EXPECT_EQ(text(b + "/add"), "20");
  EXPECT_EQ(text(b + "/name"), "赏金任务");
  EXPECT_EQ(text(b + "/dest"), std::string(page->rows()[bounty - 1].get("desc").asView()));
  EXPECT_NE(text(b + "/dest").find("赏金任务"), std::string::npos);
  EXPECT_EQ(host.find(b + "/icon")->getPicture(), "icon/main/hy_3.png");
  EXPECT_TRUE(host.find(b + "/enterBtn")->isEnabled());
  const std::string d = "activityNew/row" + std::to_string(done);
  EXPECT_EQ(text(d + "/provalue"), "1/1");
  EXPECT_FALSE(host.find(d + "/enterBtn")->isEnabled()) << "a finished activity has no way in";
  for (size_t i = shown + 1; i <= static_cast<size_t>(game::activityNew::kRows); ++i)
    EXPECT_FALSE(shows("activityNew/row" + std::to_string(i)));

  // The bars: 60 points lie a third into the third section; the final chest's bar is empty.
  const double main = game::activityNew::mainBarShare(kPoints) * 100;
  EXPECT_NEAR(main, 33.5, 0.01);
  ASSERT_TRUE(until([&] { return std::abs(barValue("activityNew/s_proBar") - main) < 0.01; }, 10)) << barValue("activityNew/s_proBar");
  EXPECT_EQ(barValue("activityNew/s_proBar2"), 0);
  EXPECT_EQ(text("activityNew/s_dest"), "活跃度达到 250可开启每日终极宝箱");

  // The chests: the reached ones badged and pulsing, each with its tier's points and item.
  for (int i = 1; i <= 7; ++i) {
    const std::string chest = "activityNew/item" + std::to_string(i);
    ASSERT_NE(host.find(chest), nullptr) << chest;
    EXPECT_EQ(host.find(chest)->getIntParam("index"), i) << chest;
    EXPECT_EQ(text("activityNew/proValue" + std::to_string(i)), std::to_string(game::activehallController::chestNeed(i)));
    const bool reached = i <= 2;
    EXPECT_EQ(shows(chest + "/red"), reached) << chest;
    EXPECT_EQ(shows(chest + "/select"), reached) << chest;
    EXPECT_EQ(core::Badges::isFlashing(host.find(chest + "/select")), reached) << chest;
    EXPECT_FALSE(shows(chest + "/get")) << chest;
  }
  EXPECT_EQ(host.find("activityNew/item1/icon")->getPicture(),
            core::AwardFormats::getItemIcon(game::activityNew::chestItem(1)));
  EXPECT_FALSE(host.find("activityNew/item1/icon")->getPicture().empty());

  // A chest out of reach shows what it holds and sends nothing.
  server.clearReceived();
  ASSERT_TRUE(tap("activityNew/item3"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "no item tip for the locked chest";
  core::UI::instance().close("TipItemView");
  EXPECT_EQ(server.count("take_active_prize"), 0u);

  // The reached chests are claimed; the hall's chest badge goes off with the last.
  auto* bagCtrl = game::BagController::instance();
  const int64_t firstItem = ConfigManager::getLivenessPrizeData(Value(int64_t{1})).get("prize_item").get(int64_t{1}).asInt();
  const int64_t before = bagCtrl->getItemCount(firstItem);
  ASSERT_TRUE(tap("activityNew/item1"));
  ASSERT_TRUE(until([&] { return shows("activityNew/item1/get"); }, 10)) << "the first chest is not marked claimed";
  EXPECT_FALSE(shows("activityNew/item1/red"));
  EXPECT_FALSE(core::Badges::isFlashing(host.find("activityNew/item1/select")));
  EXPECT_TRUE(until([&] { return bagCtrl->getItemCount(firstItem) > before; }, 10)) << "the chest's item";
  EXPECT_TRUE(chestBadgeOn()) << "the second chest still waits";
  ASSERT_TRUE(tap("activityNew/item2"));
  ASSERT_TRUE(until([&] { return shows("activityNew/item2/get"); }, 10));
  EXPECT_TRUE(until([&] { return !chestBadgeOn(); }, 10)) << "nothing left to claim: the badge goes off";
  EXPECT_EQ(server.count("take_active_prize"), 2u);
  EXPECT_EQ(server.module(roadRole, Activities::kLiveness)->ints.at(Activities::kPointsKey + 2), 1);

  // A claimed chest again: the client refuses by itself.
  ASSERT_TRUE(tap("activityNew/item1"));
  EXPECT_TRUE(until([&] { return tipShown("每天只能领取1次"); }, 10));
  EXPECT_EQ(server.count("take_active_prize"), 2u);

  // The realm tab: each realm's award preview, a tap showing the item.
  // The hall has two tabs; the realm page is no tab of it and opens by its name.
  auto* hallWindow = dynamic_cast<game::BaseBigView*>(core::UI::instance().getOpenedUI("activehallBaseView"));
  ASSERT_NE(hallWindow, nullptr);
  EXPECT_EQ(hallWindow->pageConfig().size(), 2u);
  core::UI::instance().open("ziyuanMJView");
  ASSERT_TRUE(until([&] { return opened("ziyuanMJView"); }, 10)) << "no realm page";
  expectSoundLayout();
  for (int realm = 1; realm <= 4; ++realm)
    for (int k = 1; k <= 4; ++k) {
      const std::string slot = "ziyuanMJView/entry" + std::to_string(realm) + "/item" + std::to_string(k);
      ASSERT_TRUE(shows(slot)) << slot;
      EXPECT_GT(host.find(slot)->getIntParam("item_id"), 0) << slot;
      EXPECT_FALSE(host.find(slot + "/icon")->getPicture().empty()) << slot;
    }
  // The realms that take an entry pulse, and the realm tab carries their badge.
  EXPECT_TRUE(game::activehallController::mijinEntryWaits(1)) << "the first realm's free entry";
  for (int realm = 1; realm <= 4; ++realm)
    EXPECT_EQ(shows("ziyuanMJView/entry" + std::to_string(realm) + "/enterBtn/flashimg"),
              game::activehallController::mijinEntryWaits(realm))
        << "realm " << realm;
  EXPECT_TRUE(game::activehallController::checkMijinRed()) << "the realms' badge";
  const auto awards = game::ziyuanMJView::awardsOf(2, 1);
  ASSERT_GE(awards.size(), 2u);
  EXPECT_EQ(host.find("ziyuanMJView/entry2/item1/icon")->getPicture(), core::AwardFormats::getItemIcon(awards[0].item));
  EXPECT_EQ(text("ziyuanMJView/entry2/item2/count"), game::ziyuanMJView::countText(awards[1].count));
  EXPECT_EQ(text("ziyuanMJView/entry1/item4/count"), "") << "a single item shows no count";
  ASSERT_TRUE(tap("ziyuanMJView/entry1/item1"));
  EXPECT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "no item tip for the realm's award";
  core::UI::instance().close("TipItemView");

  // Back on the daily page, an activity's way (the escort's) leaves the hall.
  core::UI::instance().close("ziyuanMJView");
  ASSERT_TRUE(until([&] { return !opened("ziyuanMJView"); }, 10));
  ASSERT_TRUE(tap("pageRBtn1"));
  ASSERT_TRUE(until([&] { return shows("activityNew") && lineOf(kEscortTask) > 0; }, 10));
  ASSERT_TRUE(tap("activityNew/row" + std::to_string(lineOf(kEscortTask)) + "/enterBtn"));
  EXPECT_TRUE(until([&] { return !opened("activehallBaseView"); }, 10)) << "the way in closes the hall";
}

// The daily liveness page, opened by its name (no window of the client
// offers it): the rows built one a frame, unfinished above finished, their
// level, progress and liveness; the bar of five segments, the boxes' worths
// and claims; the first row's rules and reward items; an entry's way there.
TEST_F(ActivityHallPagesRoadTest, TheDailyLivenessPageBuildsItsRowsFillsItsBarAndClaimsItsBoxes) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto page = [] { return dynamic_cast<game::activityDailyView*>(core::UI::instance().getOpenedUI("activityDailyView")); };
  auto& ui = core::UI::instance();
  // Closed before its builds ran: they build nothing later.
  ui.open("activityDailyView");
  ASSERT_NE(page(), nullptr);
  ui.close("activityDailyView");
  ui.open("activityDailyView");
  ASSERT_NE(page(), nullptr);
  EXPECT_TRUE(page()->itemTabs().empty()) << "the builds wait a frame each";
  const size_t rows = page()->itemData().size();
  ASSERT_GT(rows, 2u);
  ASSERT_TRUE(until([&] { return page()->selected() == 1; }, 5)) << "the first row is chosen after the builds";
  auto* list = dynamic_cast<qv::ListView*>(page()->widget("s_listView"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItems().size(), rows) << "one entry per row, none from the closed opening";
  const char* titles[] = {"活动名称", "参与条件", "完成进度", "获得活跃", "操作"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(text("activityDailyView/s_title_lab" + std::to_string(i)), titles[i - 1]);

  // Rows by their liveness record, highest level first; finished ones at the bottom.
  bool finishedSeen = false;
  for (qv::Widget* item : list->getItems()) {
    const bool done = item->getChild("lab3")->getText() == "已完成";
    EXPECT_FALSE(finishedSeen && !done) << "an unfinished entry below a finished one";
    finishedSeen = finishedSeen || done;
  }
  for (const auto& e : page()->itemTabs()) {
    const core::Value record = ConfigManager::getLivenessData(Value(e.livenessId));
    const std::string lab2 = e.item->getChild("lab2")->getText(), lab3 = e.item->getChild("lab3")->getText();
    EXPECT_EQ(lab2, game::activityDailyView::levelText(record.get("level_limit").asInt())) << e.livenessId;
    EXPECT_EQ(e.item->getChild("lab4")->getText(), "+" + std::to_string(record.get("exp").asInt()));
    EXPECT_EQ(e.item->getChild("btn_go")->isVisible(), record.get("type").asInt() != 0) << e.livenessId;
    if (e.livenessId == 1) EXPECT_EQ(lab3, "已完成") << "the experience dungeon is done";
    if (e.livenessId == 3) EXPECT_EQ(lab3, "4/10") << "the bounty's progress";
  }
  struct Level {
    int64_t limit;
    const char* shown;
  };
  for (const Level& l : {Level{2080, "2 转"}, Level{80, "80级"}, Level{1000, "1 转"}})
    EXPECT_EQ(game::activityDailyView::levelText(l.limit), l.shown);
  // The chosen row's rules and reward items.
  const core::Value first = page()->itemData().front();
  const core::Value awards = game::activehallController::getAwardByLivenessId(first.get("liveness_id").asInt(), 2);
  EXPECT_EQ(text("activityDailyView/s_txt_rule"), first.get("desc").toText());
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(shows("activityDailyView/s_item_" + std::to_string(k)), static_cast<size_t>(k) <= awards.size()) << k;

  // 60 points: segments 50, 10, 0, 0, 0; the boxes' needs and worths beneath them.
  EXPECT_EQ(text("activityDailyView/txt_hy"), "60");
  const double fills[] = {100, 20, 0, 0, 0};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(barValue("activityDailyView/s_pro_bar" + std::to_string(i)), fills[i - 1]) << i;
    const core::Value tier = ConfigManager::getLivenessPrizeData(Value(int64_t{i}));
    EXPECT_EQ(text("activityDailyView/txt_hy_" + std::to_string(i)), std::to_string(tier.get("req_exp").asInt()));
    EXPECT_EQ(text("activityDailyView/worth" + std::to_string(i) + "/value"), std::to_string(tier.get("price").asInt()));
  }
  struct Bar {
    int64_t points;
    std::vector<int64_t> segments;
  };
  for (const Bar& b : {Bar{320, {50, 50, 50, 50, 100}}, Bar{120, {50, 50, 20, 0, 0}}, Bar{0, {0, 0, 0, 0, 0}}})
    EXPECT_EQ(game::activityDailyView::segmentValues(b.points), b.segments) << b.points;

  // A reached box is claimed once; a claimed one says so; an unreached one shows its item.
  server.clearReceived();
  ASSERT_TRUE(tap("activityDailyView/s_award_1"));
  ASSERT_TRUE(until([&] { return host.find("activityDailyView/s_award_1")->getPicture() == "box_o_1.png"; }, 10))
      << "the claimed box opens";
  EXPECT_EQ(server.count("take_active_prize"), 1u);
  ASSERT_TRUE(tap("activityDailyView/s_award_1"));
  EXPECT_TRUE(until([&] { return tipShown("每天只能领取1次"); }, 10));
  ASSERT_TRUE(tap("activityDailyView/s_award_3"));
  EXPECT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the unreached box's item";
  core::UI::instance().close("TipItemView");
  EXPECT_EQ(server.count("take_active_prize"), 1u) << "nothing sent for a claimed or unreached box";
  EXPECT_EQ(host.find("activityDailyView/s_award_2")->getPicture(), "box_c_2.png");

  // An unfinished dungeon row's way opens its window (type 1, window 1 of the table).
  for (const auto& e : page()->itemTabs())
    if (e.livenessId == 2 || e.livenessId == 7) {
      ASSERT_TRUE(tap("activityDailyView/" + e.item->getName() + "/btn_go"));
      break;
    }
  EXPECT_TRUE(until([&] { return opened("RiChangFuBenView"); }, 10)) << "the dungeons' window";
}

// The ways of the activities that no one has started today.
class ActivityHallWaysRoadTest : public ActivityHallPagesRoadTest {
 protected:
  void SetUp() override {
    ActivityHallPagesRoadTest::SetUp();
    const int64_t today = gameserver::DailyTasks::dayOf(server.clockMillis());
    server.setModule(roadRole, Activities::kLivenessTasks, {{{0, today}}, {}});
  }
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::ExpDungeon exp{server};
};

TEST_F(ActivityHallWaysRoadTest, EachActivitysWayOpensItsWindowTheDungeonsThroughTheirCharacters) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  struct Case {
    int64_t task;        // the liveness task of the daily row
    const char* window;  // what its way opens
    int64_t npc;         // the character walked to, 0 when the window opens at once
  } cases[] = {
      {1, "ExpFuben", gameserver::ExpDungeon::kNpc},
      {2, "RCFubenBaseView", gameserver::Dungeons::kNpc},
      {3, "RewardTask", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_NO_FATAL_FAILURE(openTheHall());
    ASSERT_TRUE(until([&] { return lineOf(c.task) > 0; }, 10));
    const std::string way = "activityNew/row" + std::to_string(lineOf(c.task)) + "/enterBtn";
    ASSERT_TRUE(host.find(way)->isEnabled());
    ASSERT_TRUE(tap(way));
    EXPECT_TRUE(until([&] { return !opened("activehallBaseView"); }, 10)) << "the way closes the hall";
    EXPECT_FALSE(opened("activehallBaseView")) << "the way reopened the hall";
    // The walk is judged step by step on the server's clock.
    ASSERT_TRUE(realTime([&] { return opened(c.window); }, 30)) << "the way opened no " << c.window;
    if (c.npc) {
      // The stand-in saw the player walk up to the character.
      const core::Value row = ConfigManager::getConfig("NpcData", Value(c.npc));
      const gameserver::World::Cell at{static_cast<int>(row.get("posx").asInt()), static_cast<int>(row.get("posy").asInt())};
      int distance = -1;
      server.withWorld([&](gameserver::World& w) {
        if (const auto* p = w.playerByRole(roadRole)) distance = gameserver::World::distance(p->cell, at);
      });
      EXPECT_GE(distance, 0);
      EXPECT_LE(distance, 3) << "the window opened away from its character";
    }
    for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI(c.window)->ui(),
                                                     qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
    core::UI::instance().close(c.window);
    ASSERT_TRUE(until([&] { return !opened(c.window); }, 10));
  }
}

}  // namespace
