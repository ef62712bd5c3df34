// The instances in the headless host: the tracking panel's life across map
// changes (held weakly, closed on leaving, never called once closed), the
// instance records keyed by full map ids, the countdown's end running once,
// the reward stacks adding up to what was won, the bosses' kill-state table
// and the boss maps' entry costs.
#include <functional>

#include <gtest/gtest.h>

#include <map>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/uiutil/AwardFormats.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/RiChangFuBen/view/MaterialFuben.h"
#include "qvgame/RiChangFuBen/view/RCFubenBaseView.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/fuben/view/FubenRewards.h"
#include "qvgame/fuben/view/mainFubenPanel.h"
#include "qvgame/scene/SceneGroundItems.h"
#include "qvgame/fuben/view/FuBenEnterView.h"
#include "qvgame/fuben/view/RiChangFuBenView.h"
#include "qvgame/fuben/view/mainBestTreasurePanel.h"
#include "qvgame/fuben/view/mainMiJinPanel.h"
#include "qvgame/fuben/view/mainRXSDPanel.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  const auto& table = core::ScriptInit::instance().server2client();
  const auto id = table.idOf(name);
  EXPECT_TRUE(id.has_value()) << name;
  core::NetMessage m;
  m.id = id.value_or(0);
  m.row = id ? table.row(*id) : nullptr;
  m.values = std::move(values);
  return m;
}

TEST(FubenRewardsTest, StacksAddUpToWhatWasWon) {
  struct Case {
    int64_t n;
    size_t max;
    std::vector<int64_t> stacks;
  } cases[] = {
      {100, 12, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1}},
      {5, 12, {1, 1, 1, 1, 1}},
      {11, 12, std::vector<int64_t>(11, 1)},
      {12, 12, std::vector<int64_t>(12, 1)},
      {23, 12, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
      {0, 12, {}},
      {30, 2, {2, 28}},  // fewer stacks left: the last holds the rest
      {7, 0, {}},
      // The top of the range: eleven even stacks and the remainder, no wrap.
      {INT64_MAX, 12, [] {
         std::vector<int64_t> v(11, INT64_MAX / 11);
         v.push_back(INT64_MAX - INT64_MAX / 11 * 11);
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(game::FubenRewards::splitStacks(c.n, c.max), c.stacks);
  }
}

TEST(BossCostTest, AnItemCostAndAMoneyCostAreBothChecked) {
  struct Case {
    int64_t item, itemNum, money, held;
    double coins;
    int64_t waiver;
    bool enough;
    const char* text;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, true, ""},
      {5190002, 2, 0, 1, 0, 0, false, "(1/2)"},
      {5190002, 2, 0, 2, 0, 0, true, "(2/2)"},
      {0, 0, 500, 0, 499, 0, false, "500金币"},
      {5190002, 2, 500, 1, 1000, 0, false, "(1/2) 500金币"},  // coins do not pay for missing items
      {5190002, 2, 500, 3, 100, 0, false, "(3/2) 500金币"},
      {5190002, 2, 500, 3, 500, 0, true, "500金币"},
      {5190002, 2, 500, 0, 0, 200, true, ""},  // waived until a later stamp
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Value row = Value::table(
        {{"req_itemtype", L(c.item)}, {"req_itemtype_num", L(c.itemNum)}, {"req_money", L(c.money)}});
    const auto need = game::bossConst::getNeedItem(row, [&](int64_t) { return c.held; }, c.coins, c.waiver, 100);
    EXPECT_EQ(need.enough, c.enough);
    EXPECT_NE(need.text.find(c.text), std::string::npos) << need.text;
  }
}

class FubenTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::RiChangFuBen, game::ModuleId::boss})
      game->initController(id);
    ASSERT_NE(fb(), nullptr);
    ASSERT_NE(game::bossController::instance(), nullptr);
    game::MainPlayData::instance().setAttr("level", Value(60));
  }
  void TearDown() override {
    for (const char* v : {"mainFubenPanel", "RCFubenBaseView", "mainMiJinPanel", "mainRXSDPanel", "mainBestTreasurePanel", "FuBenEnterView"}) core::UI::instance().close(v);
    host.tick(0.1);
  }
  static game::fubenController* fb() { return game::fubenController::instance(); }
  void goTo(int64_t mapId) {
    fb()->onMapChange(Value::table({{"mapId", L(mapId)}}));
    host.tick(0.05);
  }
  bool opened(const std::string& n) { return core::UI::instance().isOpened(n); }
  std::shared_ptr<GameMode> game;
};

TEST_F(FubenTest, ThePanelFollowsTheMapAndIsNeverCalledOnceClosed) {
  goTo(101);
  EXPECT_FALSE(game::fubenController::isInFuben());
  EXPECT_FALSE(opened("mainFubenPanel"));
  goTo(1951);
  ASSERT_TRUE(opened("mainFubenPanel"));
  ASSERT_NE(fb()->currentPanel(), nullptr);
  EXPECT_EQ(fb()->currentPanel()->mapId(), 1951);
  EXPECT_TRUE(game::fubenController::isInFuben());
  const int64_t first = fb()->currentActivity();
  // Shown on the task tab only.
  fb()->setSelect(2);
  EXPECT_FALSE(fb()->currentPanel()->widget("fbBg")->isVisible());
  fb()->setSelect(1);
  EXPECT_TRUE(fb()->currentPanel()->widget("fbBg")->isVisible());
  // Another dungeon is another activity: its own panel and map.
  goTo(1952);
  ASSERT_NE(fb()->currentPanel(), nullptr);
  EXPECT_EQ(fb()->currentPanel()->mapId(), 1952);
  EXPECT_NE(fb()->currentActivity(), first);
  // Closed by someone else: the controller no longer reaches it.
  core::UI::instance().close("mainFubenPanel");
  host.tick(0.05);
  EXPECT_EQ(fb()->currentPanel(), nullptr);
  game::fubenController::be_kill(1, 2);
  fb()->onMapChange(Value::table({{"mapId", L(1952)}}));  // the same map again reopens it
  EXPECT_NE(fb()->currentPanel(), nullptr);
  goTo(101);
  EXPECT_FALSE(opened("mainFubenPanel"));
  EXPECT_EQ(fb()->currentPanel(), nullptr);
  EXPECT_FALSE(game::fubenController::isInFuben());
}

// The siege's map before its start: the activity is the siege's (the player
// is in an instance) though its panel waits; the map's state opens it.
TEST_F(FubenTest, TheSiegeMapBeforeTheStartKeepsTheActivityWithoutItsPanel) {
  goTo(101);
  goTo(game::FubenConst::MAP_SIEGE_CITY);
  EXPECT_EQ(fb()->currentActivity(), game::FubenConst::ACTIVITY_ShaCheng);
  EXPECT_TRUE(game::fubenController::isInFuben());
  EXPECT_EQ(fb()->currentPanel(), nullptr);
  // Leaving for an ordinary map ends it; arriving on one from an ordinary map ends nothing.
  goTo(101);
  EXPECT_EQ(fb()->currentActivity(), 0);
  EXPECT_FALSE(game::fubenController::isInFuben());
  // With no panel open, state that arrives for the siege map opens its panel, start or not.
  fb()->map_param(message("map_param", {L(game::FubenConst::MAP_SIEGE_CITY), ints({2}), ints({1}), ints({}), Value::array()}));
  EXPECT_EQ(fb()->currentActivity(), game::FubenConst::ACTIVITY_ShaCheng);
  EXPECT_NE(fb()->currentPanel(), nullptr);
  goTo(101);
}

// Entering an instance with the task panel closed: below level 500 the task
// panel opens; above it the instance's panel slides out; at 500 neither.
TEST_F(FubenTest, TheTaskPanelOpensOrThePanelSlidesOutByTheLevel) {
  auto* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  core::UI::instance().open("HudTaskView");
  host.tick(0.05);
  auto* tasks = hud->getActivityParent();
  ASSERT_NE(tasks, nullptr);
  struct Case {
    int64_t level;
    bool taskPanelOpen;
  } cases[] = {{499, true}, {500, false}, {501, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    goTo(101);
    if (tasks->isOpen()) tasks->onOpenBtnClick();
    host.tick(0.5);
    ASSERT_FALSE(tasks->isOpen());
    game::MainPlayData::instance().setAttr("level", Value(c.level));
    goTo(1951);
    host.tick(0.5);
    EXPECT_EQ(tasks->isOpen(), c.taskPanelOpen);
  }
  game::MainPlayData::instance().setAttr("level", Value(60));
  goTo(101);
}

// The panel's tab pair: the instance tab (chosen on entering) shows the
// panel's frame over a task panel in instance mode; the task tab gives the
// task panel its list back. The task panel's own tabs hide the pair and
// the frame; coming back to its first tab keeps the pair's choice.
TEST_F(FubenTest, TheTabPairSwitchesBetweenThePanelAndTheTaskList) {
  auto* hud = game::HudController::instance();
  core::UI::instance().open("HudTaskView");
  host.tick(0.05);
  auto* tasks = hud->getActivityParent();
  ASSERT_NE(tasks, nullptr);
  goTo(1951);
  game::mainBaseView* panel = fb()->currentPanel();
  ASSERT_NE(panel, nullptr);
  qv::Widget* frame = panel->widget("fbBg");
  qv::Widget* tabs = panel->widget("baseTabs");
  qv::Widget* list = tasks->widget("renwuBg");
  ASSERT_TRUE(frame && tabs && list);
  struct Step {
    const char* what;
    std::function<void()> act;
    int tab;
    bool frameShown, tabsShown, listShown, inFuben;
  } steps[] = {
      {"entering", [] {}, 1, true, true, false, true},
      {"the task tab", [&] { ASSERT_TRUE(host.click("mainFubenPanel/selectBtn2")); }, 2, false, true, true, false},
      {"the task panel's team tab", [&] { fb()->setSelect(2); }, 2, false, false, true, false},
      {"its first tab again", [&] { fb()->setSelect(1); }, 2, false, true, true, false},
      {"the instance tab", [&] { ASSERT_TRUE(host.click("mainFubenPanel/selectBtn1")); }, 1, true, true, false, true},
      {"the task tab, then the activity entered anew", [&] {
         panel->selectFunc2();
         panel->onEnter(panel->activityId(), 1951);
       }, 1, true, true, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(panel->tab(), s.tab);
    EXPECT_EQ(frame->isVisible(), s.frameShown);
    EXPECT_EQ(tabs->isVisible(), s.tabsShown);
    EXPECT_EQ(list->isVisible() && tasks->page() == 1, s.listShown);
    EXPECT_EQ(tasks->inFuben(), s.inFuben);
  }
  // The pair slides out of sight and back with the frame.
  const float home = tabs->getPosition().x;
  panel->openView(false);
  host.tick(0.5);
  EXPECT_LT(tabs->getWorldRect().getMaxX(), 0);
  EXPECT_LT(frame->getWorldRect().getMaxX(), 0);
  panel->openView(true);
  host.tick(0.5);
  EXPECT_FLOAT_EQ(tabs->getPosition().x, home);
  EXPECT_GT(tabs->getWorldRect().getMinX(), frame->getWorldRect().getMaxX()) << "beside the frame";
  goTo(101);
  EXPECT_TRUE(list->isVisible()) << "leaving gives the task panel its list";
  EXPECT_FALSE(tasks->inFuben());
}

TEST(FubenPanelLinesTest, EachRequirementReadsItsCountAndAReachedOneIsGreen) {
  const Value reqs = Value::array(
      {Value::table({{"num", L(6)}, {"des", Value("击杀守卫")}}), Value::table({{"num", L(1)}})});
  const std::string lines = game::mainFubenPanel::requirementLines({"击杀守卫", "采集灵草"}, reqs, {6});
  EXPECT_EQ(lines, "<font color='#00ff00'>击杀守卫(6/6)</font><br/>采集灵草(0/1)<br/>") << "a missing count reads 0";
  EXPECT_EQ(game::mainFubenPanel::requirementLines({}, Value::array(), {}), "");
}

// The dungeon panel's award tiles: one per award, an award naming an item
// being that item; the tile shows its picture and count and taps to its tip.
TEST_F(FubenTest, TheDungeonPanelShowsATilePerAwardThatTapsToItsTip) {
  // A daily-task dungeon's prizes by grade, a tile each, as items.
  const auto tiles = game::mainFubenPanel::awardTiles(204010, 60);
  const auto prizes = game::mainFubenPanel::prizesOf(204010, 60);
  ASSERT_EQ(tiles.size(), prizes.size());
  ASSERT_FALSE(tiles.empty());
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i].type, game::mainFubenPanel::kItemAward);
    EXPECT_EQ(tiles[i].id, prizes[i].item_type);
    EXPECT_EQ(tiles[i].num, prizes[i].count);
  }
  const auto exp = game::mainFubenPanel::awardTiles(300101, 60);
  ASSERT_EQ(exp.size(), 1u);
  EXPECT_EQ(exp[0].type, 8) << "another dungeon's task award keeps its kind";
  goTo(1951);
  auto* panel = dynamic_cast<game::mainFubenPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  const auto shown = game::mainFubenPanel::awardTiles(panel->taskId(), game::MainPlayData::instance().getAllLevel());
  ASSERT_FALSE(shown.empty());
  for (size_t i = 1; i <= static_cast<size_t>(game::mainFubenPanel::kAwardTiles); ++i)
    EXPECT_EQ(panel->widget("award" + std::to_string(i))->isVisible(), i <= shown.size()) << i;
  EXPECT_EQ(panel->widget("award1")->getChild("icon")->getPicture(), core::AwardFormats::getAwardIcon(shown[0]).value_or(""));
  EXPECT_FALSE(panel->widget("award1")->getChild("count")->getText().empty());
  ASSERT_TRUE(host.click("mainFubenPanel/award1/icon"));
  goTo(101);
}

TEST(FubenConstTest, TheFightingGroupsAndTheTaskFollowingActivities) {
  EXPECT_FALSE(game::FubenConst::isAIMap(365)) << "group 36";
  EXPECT_TRUE(game::FubenConst::isAIMap(1209)) << "group 120";
  EXPECT_TRUE(game::FubenConst::isAIMap(300));
  EXPECT_FALSE(game::FubenConst::isAIMap(101));
  EXPECT_TRUE(game::FubenConst::UpdateTask().count(101));
  EXPECT_FALSE(game::FubenConst::UpdateTask().count(107)) << "the seventh dungeon does not follow its task";
  EXPECT_TRUE(game::FubenConst::UpdateTask().count(705));
  EXPECT_EQ(game::FubenConst::RANK_TYPE_NAME(game::RankConst::RANK_TYPE::RANK_TYPE_SHENGLINGZHIZHAN), " 圣灵之战排行榜")
      << "the holy-spirit war's title begins with a blank";
  EXPECT_EQ(game::FubenConst::RANK_TYPE_NAME(1), std::nullopt) << "a level ranking has no activity title";
}

TEST_F(FubenTest, RecordsAreKeptByTheFullMapIdAndMapValuesMerge) {
  fb()->user_fb_info(message("user_fb_info", {ints({1951, 1952}), ints({1, 2}), ints({0, 0})}));
  auto* daily = game::RiChangFuBenController::instance();
  const auto maps = daily->getTheFBMapTabByType(1);
  ASSERT_GE(maps.size(), 2u);
  EXPECT_EQ(maps[0], 1951);
  EXPECT_EQ(daily->getUsedTimeByType(1, 1), 1.0);
  EXPECT_EQ(daily->getUsedTimeByType(1, 2), 2.0);
  EXPECT_EQ(daily->getUsedTimeByType(1, 3), std::nullopt);
  EXPECT_EQ(game::fubenController::getFubenTimeById(1952), 2);
  EXPECT_EQ(game::fubenController::getFubenTimeById(1953), 0) << "no record";
  // The special-ring dungeon's badge lights until its first entry of the day.
  EXPECT_TRUE(game::bossController::checkSWBoss());
  fb()->user_fb_info(message("user_fb_info", {ints({game::FubenConst::MAP_RING}), ints({1}), ints({0})}));
  EXPECT_FALSE(game::bossController::checkSWBoss());
  fb()->user_fb_info(message("user_fb_info", {ints({game::FubenConst::MAP_RING}), ints({0}), ints({0})}));
  EXPECT_TRUE(game::bossController::checkSWBoss()) << "a new day's record";
  // What the records leave to enter: the first has an entry left; the second
  // and the third ask levels 70 and 80, then their entry item; the second's are used up.
  ASSERT_TRUE(daily->checkRCRed(1, 1).has_value());
  EXPECT_TRUE(daily->checkRCRed(1, 1)->open);
  EXPECT_EQ(daily->checkRCRed(1, 1)->remaining, 1);
  EXPECT_EQ(daily->checkRCRed(1, 3), std::nullopt) << "level 80 asked";
  game::MainPlayData::instance().setAttr("level", Value(80));
  ASSERT_TRUE(daily->checkRCRed(1, 2).has_value());
  EXPECT_EQ(daily->checkRCRed(1, 2)->remaining, 0) << "used up";
  ASSERT_TRUE(daily->checkRCRed(1, 3).has_value());
  EXPECT_FALSE(daily->checkRCRed(1, 3)->open) << "its entry item is not held";
  EXPECT_EQ(daily->checkRCRed(1, 3)->remaining, 2);

  fb()->map_param(message("map_param", {L(1951), ints({1, 2}), ints({5000, 1}), ints({}), Value::array()}));
  fb()->map_param(message("map_param", {L(1951), ints({2, 3}), ints({2, 0}), ints({}), Value::array()}));
  const Value v = game::fubenController::getActivityData(1951).get("InitValues");
  EXPECT_EQ(v.get(1).asInt(), 5000);
  EXPECT_EQ(v.get(2).asInt(), 2);
  EXPECT_TRUE(game::fubenController::getActivityData(51).isNil()) << "no record under the map id mod 100";
  EXPECT_EQ(fb()->model().getActivityTime(game::FubenConst::ACTIVITY_MATERIAL_FIRST), 5000) << "value 1 is the end time";
}

// The map records: the tower's map keeps only its newest message, others
// merge; a type without its value stores 0; the record carries the newest
// message's own lists; an end time of 0 is applied, on a map that keeps one;
// a new character record empties the values and the day's records but keeps
// the end times; a boss map's end is stored under its map id.
TEST_F(FubenTest, TheMapRecordsMergeOrReplaceAndANewCharacterEmptiesThem) {
  namespace FC = game::FubenConst;
  fb()->map_param(message("map_param", {L(FC::MAP_TTT), ints({10, 11}), ints({3, 4}), ints({}), Value::array()}));
  fb()->map_param(message("map_param", {L(FC::MAP_TTT), ints({12}), ints({5}), ints({}), Value::array()}));
  Value tower = game::fubenController::getActivityData(FC::MAP_TTT);
  EXPECT_TRUE(tower.get("InitValues").get(10).isNil()) << "the tower's map holds its newest message only";
  EXPECT_EQ(tower.get("InitValues").get(12).asInt(), 5);
  // Another map merges; a type past the values stores 0; the record's lists are the newest message's.
  fb()->map_param(message("map_param", {L(1951), ints({7, 8}), ints({70}), ints({9}), Value::array({Value("九")})}));
  fb()->map_param(message("map_param", {L(1951), ints({6}), ints({60}), ints({}), Value::array()}));
  const Value rec = game::fubenController::getActivityData(1951);
  EXPECT_EQ(rec.get("InitValues").get(7).asInt(), 70);
  ASSERT_TRUE(rec.get("InitValues").get(8).isNumber()) << "a type without its value";
  EXPECT_EQ(rec.get("InitValues").get(8).asInt(), 0);
  EXPECT_EQ(rec.get("StrValues").get(9).asString(), "九");
  EXPECT_EQ(rec.get("temp_map_id").asInt(), 1951);
  ASSERT_EQ(rec.get("data_types").size(), 1u);
  EXPECT_EQ(rec.get("data_types").get(int64_t{1}).asInt(), 6);
  EXPECT_EQ(rec.get("values").get(int64_t{1}).asInt(), 60);
  EXPECT_EQ(rec.get("strs").size(), 0u);
  // End times: 0 is an end time like any other; the wave dungeon's value 1 is none.
  fb()->map_param(message("map_param", {L(1951), ints({1}), ints({900}), ints({}), Value::array()}));
  fb()->map_param(message("map_param", {L(1951), ints({1}), ints({0}), ints({}), Value::array()}));
  EXPECT_EQ(game::fubenController::getActivityTimes(FC::ACTIVITY_MATERIAL_FIRST), std::optional<int64_t>(0));
  fb()->map_param(message("map_param", {L(FC::MAP_FML), ints({1}), ints({5}), ints({}), Value::array()}));
  EXPECT_EQ(game::fubenController::getActivityTimes(FC::ACTIVITY_FUBEN_FML), std::nullopt);
  // A boss map's end, as the boss feature tells it.
  constexpr int64_t kBossMap = 3001;
  game::bossController::instance()->boss_map_timeout(message("boss_map_timeout", {L(kBossMap), L(1234)}));
  EXPECT_EQ(game::fubenController::getActivityTimes(kBossMap), std::optional<int64_t>(1234));
  // A new character record: values and records go, end times stay.
  fb()->user_fb_info(message("user_fb_info", {ints({1951}), ints({2}), ints({0})}));
  ASSERT_EQ(game::fubenController::getFubenTimeById(1951), 2);
  fb()->userInfoReset();
  EXPECT_TRUE(game::fubenController::getActivityData(1951).isNil());
  EXPECT_EQ(game::fubenController::getFubenTimeById(1951), 0);
  EXPECT_EQ(game::fubenController::getActivityTimes(kBossMap), std::optional<int64_t>(1234));
}

// The hub's four beast maps: standing on the hub, their end times are the
// hub's; standing elsewhere they are only stored.
TEST_F(FubenTest, TheBeastMapsGiveTheHubTheirEndTimeOnlyWhileThePlayerStandsOnIt) {
  namespace FC = game::FubenConst;
  const int64_t beast = FC::MAP_SGZC_HUB + 2;
  goTo(1951);
  fb()->map_param(message("map_param", {L(beast), ints({1}), ints({4000}), ints({}), Value::array()}));
  EXPECT_EQ(game::fubenController::getActivityTimes(FC::ACTIVITY_SGZC_HUB), std::nullopt) << "not on the hub";
  goTo(FC::MAP_SGZC_HUB);
  ASSERT_NE(fb()->currentPanel(), nullptr);
  fb()->map_param(message("map_param", {L(beast), ints({1}), ints({5000}), ints({}), Value::array()}));
  EXPECT_EQ(game::fubenController::getActivityTimes(FC::ACTIVITY_SGZC_HUB), std::optional<int64_t>(5000));
  EXPECT_EQ(game::fubenController::getActivityData(beast).get("InitValues").get(1).asInt(), 5000)
      << "kept under the beast map";
  goTo(101);
}

// The daily dungeons' tracker row stands while a material dungeon can be
// entered: its level reached, its entry items held, attempts left (the
// dungeon's own and the VIP's extra).
TEST_F(FubenTest, TheTrackerRowFollowsWhatCanBeEntered) {
  auto* hud = game::HudController::instance();
  auto* daily = game::RiChangFuBenController::instance();
  const int64_t row = game::RiChangFuBenConst::MRTASK_ID;
  auto shown = [&] { return hud->getTaskById(row).has_value(); };
  fb()->user_fb_info(message("user_fb_info", {ints({1951, 1952}), ints({0, 0}), ints({0, 0})}));
  EXPECT_TRUE(shown()) << "the first dungeon is open to level 60";
  ASSERT_TRUE(daily->checkRCRed(1, 1).has_value());
  EXPECT_EQ(daily->checkRCRed(1, 1)->remaining, 2);
  EXPECT_FALSE(daily->checkRCRed(1, 2).has_value()) << "level 70 asked";
  EXPECT_FALSE(daily->checkRCRed(1, 99).has_value()) << "no such position";
  fb()->user_fb_info(message("user_fb_info", {ints({1951}), ints({2}), ints({0})}));
  EXPECT_FALSE(shown()) << "its attempts used up: no row";
  EXPECT_EQ(daily->checkRCRed(1, 1)->remaining, 0);
  // The VIP's extra attempts bring it back.
  game::MainPlayData::instance().setAttr("vipLevel", Value(5));
  daily->checkIsShowTask(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(daily->checkRCRed(1, 1)->remaining, 2);
  // The second dungeon at level 70 asks an entry item the bag lacks.
  game::MainPlayData::instance().setAttr("vipLevel", Value(0));
  game::MainPlayData::instance().setAttr("level", Value(70));
  daily->checkIsShowTask(1);
  EXPECT_FALSE(daily->checkRCRed(1, 2)->open) << "no entry item";
  EXPECT_FALSE(shown());
  // The secret realms: their uses are the realm record's keys; they are never offered by the row.
  EXPECT_EQ(daily->getTheFBMapTabByType(2), (std::vector<int64_t>{430, 431, 432, 433, 434}));
  EXPECT_EQ(daily->getUsedTimeByType(2, 2).value_or(-1), 0);
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_RESOURCE_SECRET, 2, L(1));
  EXPECT_EQ(daily->getUsedTimeByType(2, 2).value_or(-1), 1);
  EXPECT_FALSE(daily->checkRCRed(2, 1).has_value());
  // The guard dungeon counts from its server day only, attempts or not.
  auto& lists = game::RiChangFuBenConst::FB_MAP_ID();
  const std::vector<int64_t> material = lists[1];
  lists[1] = {game::RiChangFuBenConst::GUARD_FUBEN_MAP};
  game::GameData& gd = game::GameData::instance();
  const int64_t day = gd.openDay;
  game::MainPlayData::instance().setAttr("metemLevel", Value(1));  // its one reincarnation
  gd.openDay = game::RiChangFuBenConst::GUARD_FUBEN_DAY - 1;
  EXPECT_FALSE(daily->checkRCRed(1, 1).has_value()) << "before its day";
  gd.openDay = game::RiChangFuBenConst::GUARD_FUBEN_DAY;
  EXPECT_TRUE(daily->checkRCRed(1, 1).has_value()) << "on its day";
  gd.openDay = day;
  game::MainPlayData::instance().setAttr("metemLevel", Value(0));
  lists[1] = material;
}

// The daily dungeons count as done once every material dungeon has a use
// today; a dungeon without a record, or with none used, keeps them open,
// whatever the secret realms' counts say.
TEST_F(FubenTest, TheDailyDungeonsAreDoneOnlyWhenEveryMaterialDungeonWasEntered) {
  auto* daily = game::RiChangFuBenController::instance();
  const auto maps = daily->getTheFBMapTabByType(1);
  ASSERT_GE(maps.size(), 2u);
  auto report = [&](size_t upTo, int64_t lastTimes) {
    Value ids = Value::array(), times = Value::array(), zeros = Value::array();
    for (size_t i = 0; i < upTo; ++i) {
      ids.push(L(maps[i]));
      times.push(L(i + 1 == maps.size() ? lastTimes : 1));
      zeros.push(L(0));
    }
    fb()->user_fb_info(message("user_fb_info", {ids, times, zeros}));
  };
  EXPECT_FALSE(daily->getIsFinishFreeTimes()) << "no record at all";
  for (int64_t realm = 1; realm <= 5; ++realm)
    game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_RESOURCE_SECRET, realm, L(3));
  report(maps.size() - 1, 0);
  EXPECT_FALSE(daily->getIsFinishFreeTimes()) << "the last dungeon has no record; the realms do not count";
  report(maps.size(), 0);
  EXPECT_FALSE(daily->getIsFinishFreeTimes()) << "the last dungeon's record reads no use";
  report(maps.size(), 1);
  EXPECT_TRUE(daily->getIsFinishFreeTimes());
}

// The countdown shows one second less at once and one less each second;
// from its end on it shows 00:00 and runs its callback at every tick until
// a new countdown is set. Leaving with less than 30 seconds left, or with
// no countdown at all, is the activity's end.
TEST_F(FubenTest, TheCountdownTicksFromOneSecondLessAndItsEndRepeats) {
  struct EndCounter : game::mainBaseView {
    int ends = 0;
    void onEnd() override { ++ends; }
  };
  goTo(1951);
  auto* panel = fb()->currentPanel();
  ASSERT_NE(panel, nullptr);
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  int ends = 0;
  panel->setTime(now + 90, [&] { ++ends; });
  EXPECT_EQ(panel->timeText(), "剩余时间：01:29");
  for (int i = 0; i < 5; ++i) host.tick(0.2);
  EXPECT_EQ(panel->timeText(), "剩余时间：01:28");
  EXPECT_EQ(ends, 0);
  panel->setTime(now - 5, [&] { ++ends; });
  EXPECT_EQ(panel->timeText(), "剩余时间：00:00");
  EXPECT_EQ(ends, 1) << "at once";
  for (int i = 0; i < 15; ++i) host.tick(0.2);
  EXPECT_EQ(ends, 4) << "and at every second after";
  panel->setTime(now + 600);
  for (int i = 0; i < 10; ++i) host.tick(0.2);
  EXPECT_EQ(ends, 4) << "a new countdown drops the callback";

  // The end window of a leave, on the base's own rule.
  struct Case {
    std::optional<int64_t> left;  // none: no countdown set
    int ends;
  } cases[] = {{std::nullopt, 1}, {45, 0}, {29, 1}, {-3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left ? std::to_string(*c.left) : "none");
    EndCounter p;
    if (c.left) p.setTime(now + *c.left + 1);
    p.game::mainBaseView::onExit();
    EXPECT_EQ(p.ends, c.ends);
  }
}

// The countdown stands centred on its line on every panel, also where the
// panel's skin aligns the line otherwise (the boss panels' skins do).
TEST_F(FubenTest, TheCountdownStandsCentredOnItsLine) {
  const struct {
    int64_t map;
    const char* text;
  } cases[] = {{1951, "剩余时间：01:29"}, {751, "<font align='center'>01:29</font>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    goTo(c.map);
    auto* panel = fb()->currentPanel();
    ASSERT_NE(panel, nullptr);
    panel->setTime(static_cast<int64_t>(game::GameData::instance().getServerTime()) + 90);
    EXPECT_EQ(panel->timeText(), c.text);
    EXPECT_EQ(panel->widget("timeTxt")->getTextAlign(), "center");
    goTo(101);
  }
}

TEST_F(FubenTest, TheKillStateTableStoresFirstReadsAndExpiresStamps) {
  auto* boss = game::bossController::instance();
  game::bossController::clear();
  EXPECT_EQ(game::bossController::getCanNotKillBossById(77), 2);
  EXPECT_EQ(game::bossController::getCanNotKillBossById(77), 2) << "stored at the first read";
  const int64_t now = game::bossController::now();
  // Lists of unequal length: the pairs both give.
  boss->battle_boss_flush(message("battle_boss_flush", {ints({1, 2, 3}), ints({0, now + 600}), ints({102, 102, 102})}));
  EXPECT_EQ(game::bossController::getCanNotKillBossById(1), 0);
  EXPECT_EQ(game::bossController::getCanNotKillBossById(2), now + 600);
  EXPECT_EQ(game::bossController::getCanNotKillBossById(3), 2);
  boss->battle_boss_flush(message("battle_boss_flush", {ints({2}), ints({now - 1}), ints({102})}));
  EXPECT_EQ(game::bossController::getCanNotKillBossById(2), 0) << "a passed stamp stands again";
  boss->battle_boss_flush(message("battle_boss_flush", {ints({2}), ints({-5}), ints({102})}));
  EXPECT_EQ(game::bossController::getCanNotKillBossById(2), 0);

  // The personal bosses follow the day's record; a record of no entry leaves them all standing.
  auto record = [](std::initializer_list<std::pair<int64_t, int64_t>> kv) {
    Value ints = Value::table();
    for (auto [k, v] : kv) ints.set(k, L(v));
    return Value::table({{"type", L(GameConsts::MODULE_TYPE::MODULE_TYPE_PERSSON_BOSS)}, {"IntValues", ints}});
  };
  boss->onModuleInfo(record({{0, 20260101}, {1, 1}}));
  EXPECT_EQ(game::bossController::getCanNotKillBossById(9190101), 1);
  EXPECT_EQ(game::bossController::getCanNotKillBossById(9190102), 0);
  boss->onModuleInfo(record({{1, 1}}));
  EXPECT_EQ(game::bossController::getCanNotKillBossById(9190101), 0);
}

}  // namespace

namespace {

// A secret realm's panel waits for a death other than the player's, then
// counts 60 seconds down in view before it leaves; the list of bosses stays empty.
TEST_F(FubenTest, TheSecretRealmFinishesOnAnotherDeathAndCountsDownToLeaving) {
  game::MainPlayData::instance().parseServerData(Value::table({{"role_id", L(7001)}, {"look", L(11)}}));
  goTo(430);
  ASSERT_TRUE(opened("mainMiJinPanel"));
  auto* panel = dynamic_cast<game::mainMiJinPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(fb()->currentActivity(), 701);
  EXPECT_TRUE(panel->rows().empty());
  EXPECT_EQ(panel->widget("s_fbdest")->getText(), "击杀金币守护者");
  EXPECT_FALSE(panel->widget("wt1")->isVisible());

  // The player's own death changes nothing; nor do ticks before the kill.
  game::fubenController::be_kill(game::MainPlayData::instance().getPlayerId(), 9);
  panel->onTimer();
  EXPECT_FALSE(panel->finished());
  EXPECT_FALSE(panel->widget("wt1")->isVisible());

  game::fubenController::be_kill(424242, game::MainPlayData::instance().getPlayerId());
  ASSERT_TRUE(panel->finished());
  const std::string goal = panel->widget("s_fbdest")->getText();
  EXPECT_NE(goal.find("击杀金币守护者"), std::string::npos);
  EXPECT_NE(goal, "击杀金币守护者") << "the reached goal is coloured";
  EXPECT_EQ(panel->exitCount(), game::mainMiJinPanel::kExitCount);
  panel->onTimer();
  EXPECT_TRUE(panel->widget("wt1")->isVisible());
  EXPECT_EQ(panel->widget("limitTime")->getText(), "59");
  for (int i = 0; i < 59; ++i) panel->onTimer();
  EXPECT_EQ(panel->exitCount(), 0);
  // The 61st tick leaves; the count stays at zero on every later one.
  for (int i = 0; i < 3; ++i) panel->onTimer();
  EXPECT_EQ(panel->widget("limitTime")->getText(), "0");
  EXPECT_TRUE(panel->widget("exitBtn")->isEnabled());

  goTo(101);
  EXPECT_FALSE(opened("mainMiJinPanel"));
  EXPECT_EQ(fb()->currentPanel(), nullptr);
}

}  // namespace

namespace {

TEST(TempleTokenLineTest, TheCursedLandCountsTheCurseElsewhereTheTokens) {
  using game::mainRXSDPanel;
  const struct {
    int64_t mapId, curse, tokens;
    const char* icon;
    const char* count;
    bool full;
  } cases[] = {
      {621, 99, 100, "zzz_fuben.png", "99/100", false},
      {625, 100, 0, "zzz_fuben.png", "100/100", true},
      {629, 130, 0, "zzz_fuben.png", "130/100", true},
      {1926, 100, 99, "mml_fuben.png", "99/100", false},
      {630, 0, 100, "mml_fuben.png", "100/100", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mapId);
    const auto line = mainRXSDPanel::tokenLine(c.mapId, c.curse, c.tokens);
    EXPECT_EQ(line.icon, c.icon);
    EXPECT_NE(line.text.find(c.count), std::string::npos) << line.text;
    EXPECT_EQ(line.text, *core::AwardFormats::setTextColorExp(std::string(c.count), c.full));
  }
}

// The cursed land's panel lists its map's bosses soonest first, with no exit
// and no visible countdown, and follows the boss flushes.
TEST_F(FubenTest, TheCursedLandPanelListsTheMapsBossesAndTheCurse) {
  game::bossController::setBossState(9191701, 0);
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS, 1, L(40));
  goTo(621);
  ASSERT_TRUE(opened("mainRXSDPanel"));
  auto* panel = dynamic_cast<game::mainRXSDPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(fb()->currentActivity(), 240);
  ASSERT_EQ(panel->rows().size(), 1u);
  EXPECT_EQ(panel->rows()[0].position.get("monsterId").asInt(), 9191701);
  EXPECT_NE(panel->widget("boss1")->getChild("name")->getText().find("Lv.110 天梯守关者"), std::string::npos);
  EXPECT_NE(panel->widget("boss1")->getChild("state")->getText().find("已刷新"), std::string::npos);
  EXPECT_FALSE(panel->widget("boss2")->isVisible());
  EXPECT_EQ(panel->widget("countIcon")->getPicture(), "zzz_fuben.png");
  EXPECT_NE(panel->widget("s_count")->getText().find("40/100"), std::string::npos);
  EXPECT_EQ(panel->widget("exitBtn"), nullptr) << "the panel offers no exit";
  panel->setTime(static_cast<int64_t>(game::GameData::instance().getServerTime()) + 90);
  EXPECT_EQ(panel->timeText(), "");

  // Killed: the respawn counts down on the next tick.
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  game::bossController::setBossState(9191701, now + 90);
  for (int i = 0; i < 6; ++i) host.tick(0.2);
  EXPECT_NE(panel->widget("boss1")->getChild("state")->getText().find("00:01:"), std::string::npos)
      << panel->widget("boss1")->getChild("state")->getText();
  goTo(101);
  EXPECT_FALSE(opened("mainRXSDPanel"));
}

}  // namespace

namespace {

// The treasure hall's panel: the drops in view add up by item type; the
// task's lines take the reached colour; the server's done report starts the
// 60 s count, a report of not done again stops it.
TEST_F(FubenTest, TheTreasureHallPanelTalliesDropsAndCountsDownOnceDone) {
  goTo(44010);
  ASSERT_TRUE(opened("mainBestTreasurePanel"));
  auto* panel = dynamic_cast<game::mainBestTreasurePanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(fb()->currentActivity(), 44010);
  EXPECT_EQ(panel->widget("s_bossName")->getText(),
            game::mainBestTreasurePanel::requirementLine("击杀怪物", 0, 6) + "<br/>");
  const struct {
    int64_t item, type, data;
  } drops[] = {{4100102, 1, 2}, {4100102, 1, 0}, {5190002, 1, 1}, {0, 1, 5}, {0, 2, 300}, {0, 2, 200}};
  for (const auto& d : drops)
    panel->onDrop(Value::table({{"itemtype", L(d.item)}, {"type", L(d.type)}, {"data", L(d.data)}}));
  // Items by their type, at least one each; coins under the coins' item type.
  EXPECT_EQ(panel->tally(), (std::map<int64_t, int64_t>{{1, 500}, {4100102, 3}, {5190002, 1}}));

  auto report = [&](int64_t kills, bool done) {
    game::TaskRecord r;
    r.taskid = 204090;
    r.flag = done ? 2 : 0;
    r.target_data = {kills};
    game::HudController::instance()->model().setTaskData(r);
    fb()->updateRenWu(204090);
  };
  report(6, true);
  ASSERT_TRUE(panel->finished());
  EXPECT_EQ(panel->exitCount(), game::mainBestTreasurePanel::kExitCount);
  EXPECT_EQ(panel->widget("s_bossName")->getText(),
            game::mainBestTreasurePanel::requirementLine("击杀怪物", 6, 6) + "<br/>");
  EXPECT_NE(game::mainBestTreasurePanel::requirementLine("击杀怪物", 6, 6),
            game::mainBestTreasurePanel::requirementLine("击杀怪物", 5, 6)) << "reached and not reached differ";
  for (int i = 0; i < 10; ++i) panel->onTimer();
  EXPECT_EQ(panel->exitCount(), 50);
  EXPECT_EQ(panel->widget("limitTime")->getText(), "50");
  EXPECT_TRUE(panel->widget("limitBg")->isVisible());
  report(5, false);
  EXPECT_FALSE(panel->finished());
  panel->onTimer();
  EXPECT_EQ(panel->exitCount(), 0) << "no count while not done";
  goTo(101);
  EXPECT_FALSE(opened("mainBestTreasurePanel"));
}

// The keeper's entry window asks the activity's level before it sends anything.
TEST_F(FubenTest, TheNpcEntryWindowShowsTheActivityAndAsksItsLevel) {
  core::UI::instance().open("FuBenEnterView", nullptr, {Value(44001)});
  auto* w = dynamic_cast<game::FuBenEnterView*>(core::UI::instance().getOpenedUI("FuBenEnterView"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->npcId(), 44001);
  EXPECT_EQ(w->widget("title")->getText(), "藏宝殿");
  EXPECT_EQ(w->refusal(), "");
  EXPECT_FALSE(w->widget("txt_tequan")->isVisible()) << "an NPC's activity has no sweeping";
  EXPECT_FALSE(w->widget("img_sale")->isVisible());
  EXPECT_FALSE(w->widget("btn_saodang")->isEnabled());
  // The entry moves halfway to the sweep's place.
  EXPECT_FLOAT_EQ(w->widget("enterBtn")->getPositionX(), (300.0f + 480.0f) / 2);
  game::MainPlayData::instance().setAttr("level", Value(59));
  EXPECT_EQ(w->refusal(), "等级不足");
}

}  // namespace

namespace {

// A dungeon's entry window: no record shows every entry left; entries used
// up disable the entry until a sweep of the day opens it again; the level
// asked is the combined one and items short refuse.
TEST_F(FubenTest, TheDungeonEntryWindowFollowsTheEntriesTheSweepsAndTheItems) {
  fb()->showFuben(1);
  auto* w = dynamic_cast<game::FuBenEnterView*>(core::UI::instance().getOpenedUI("FuBenEnterView"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->mapId(), 1951);
  EXPECT_EQ(w->entriesLeft(), 2);
  EXPECT_TRUE(w->widget("buyBtn")->isVisible()) << "a dungeon shows its buy button";
  EXPECT_TRUE(w->widget("enterBtn")->isEnabled());
  EXPECT_EQ(w->refusal(), "");
  EXPECT_FALSE(w->widget("img_sale")->isVisible()) << "no sweep today, no discount";
  EXPECT_TRUE(w->widget("txt_tequan")->isVisible());
  fb()->user_fb_info(message("user_fb_info", {ints({1951}), ints({2}), ints({0})}));
  EXPECT_EQ(w->entriesLeft(), 0);
  EXPECT_FALSE(w->widget("enterBtn")->isEnabled());
  EXPECT_FALSE(w->widget("btn_saodang")->isEnabled());
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_SAO_DANG, 1951, L(1));
  w->ShowFuben(1);
  EXPECT_TRUE(w->widget("enterBtn")->isEnabled()) << "a sweep of the day opens it again";
  EXPECT_TRUE(w->widget("btn_saodang")->isEnabled());
  // The discount shows after the day's sweep; the privilege line is red while
  // the diamonds (bound ones too) fall short of a paid sweep.
  EXPECT_TRUE(w->widget("img_sale")->isVisible());
  game::MainPlayData::instance().setAttr("gold", Value(60));
  game::MainPlayData::instance().setAttr("bindGold", Value(37));
  w->ShowFuben(1);
  EXPECT_NE(w->widget("txt_tequan")->getText().find("#ff0000"), std::string::npos) << w->widget("txt_tequan")->getText();
  game::MainPlayData::instance().setAttr("bindGold", Value(38));
  w->ShowFuben(1);
  EXPECT_NE(w->widget("txt_tequan")->getText().find("#00ff00"), std::string::npos) << w->widget("txt_tequan")->getText();
  game::MainPlayData::instance().setAttr("gold", Value(0));
  game::MainPlayData::instance().setAttr("bindGold", Value(0));
  // The second dungeon asks level 70 and an entry item the bag lacks.
  fb()->showFuben(2);
  EXPECT_EQ(w->mapId(), 1952);
  EXPECT_EQ(w->refusal(), "等级不足");
  EXPECT_TRUE(w->widget("buyBtn")->isVisible());
  game::MainPlayData::instance().setAttr("level", Value(70));
  w->ShowFuben(2);
  EXPECT_EQ(w->refusal(), "材料不足");
  // A sweep costs the dungeon task's grade price for the server's day.
  struct Price {
    int64_t openDay, price;
  };
  for (const Price& p : {Price{3, 20}, Price{8, 30}, Price{400, 40}}) {
    game::GameData::instance().openDay = p.openDay;
    EXPECT_EQ(game::FuBenEnterView::sweepPrice(204020), p.price) << p.openDay;
  }
  EXPECT_EQ(game::FuBenEnterView::sweepPrice(999999), 0) << "a task without grade rows";
  // Arriving in a map ends the window.
  core::EventBus::instance().dispatchEvent(core::Event::EnterGameEnd, Value());
  EXPECT_FALSE(core::UI::instance().isOpened("FuBenEnterView"));
}

}  // namespace

namespace {

// The daily dungeons' list: a dungeon without a record shows every entry, the
// first with entries is ticked and none is when all are used; the sweep of
// everything takes only what is left, the entry items it asks and the
// server's price (the day's first use free); the grade clock shows the time
// to the next grade until the last one.
TEST_F(FubenTest, TheDailyListTicksTheFirstWithEntriesAndSweepsOnlyWhatIsLeft) {
  auto open = [] {
    core::UI::instance().close("RiChangFuBenView");
    core::UI::instance().open("RiChangFuBenView");
    return dynamic_cast<game::RiChangFuBenView*>(core::UI::instance().getOpenedUI("RiChangFuBenView"));
  };
  game::GameData::instance().openDay = 3;
  auto* w = open();
  ASSERT_NE(w, nullptr);
  const std::vector<int64_t> maps = w->maps();
  ASSERT_EQ(maps.size(), 6u);
  EXPECT_EQ(w->selected(), 1);
  EXPECT_EQ(game::RiChangFuBenView::entriesLeft(maps[0]), 2) << "no record: every entry is left";
  EXPECT_EQ(w->grade(), 1);
  EXPECT_TRUE(w->widget("timeBox")->isVisible());
  EXPECT_EQ(w->widget("discount")->getText(), "9折");

  // The first used up and the second used once.
  fb()->user_fb_info(message("user_fb_info", {ints({maps[0], maps[1]}), ints({2, 1}), ints({0, 0})}));
  w = open();
  EXPECT_EQ(w->selected(), 2);
  EXPECT_EQ(w->sweepPrice(), 20) << "the first grade's price";
  const auto all = game::RiChangFuBenView::sweepAll(maps, w->sweepPrice());
  EXPECT_EQ(all.maps, std::vector<int64_t>(maps.begin() + 1, maps.end()));
  EXPECT_EQ(all.counts, (std::vector<int64_t>{1, 2, 2, 2, 2}));
  EXPECT_EQ(all.total, 9);
  EXPECT_EQ(all.scrolls, (std::map<int64_t, int64_t>{{5190002, 9}})) << "every dungeon but the first asks a scroll";
  // Every entry at the grade's price, a dungeon's first of the day too.
  EXPECT_EQ(all.diamonds, 9 * 20);

  // All used up: nothing ticked, nothing to sweep.
  {
    core::Value m = core::Value::array(), t = core::Value::array(), e = core::Value::array();
    for (int64_t map : maps) {
      m.push(L(map));
      t.push(L(2));
      e.push(L(0));
    }
    fb()->user_fb_info(message("user_fb_info", {m, t, e}));
  }
  w = open();
  EXPECT_EQ(w->selected(), 0);
  EXPECT_TRUE(game::RiChangFuBenView::sweepAll(maps, w->sweepPrice()).maps.empty());

  // The last grade has no next one.
  game::GameData::instance().openDay = 40;
  w = open();
  EXPECT_EQ(w->grade(), 3);
  EXPECT_FALSE(w->widget("timeBox")->isVisible());
  EXPECT_EQ(w->widget("discount")->getText(), "7折");
  EXPECT_EQ(w->sweepPrice(), 40);
  game::GameData::instance().openDay = 0;
  core::UI::instance().close("RiChangFuBenView");
}

}  // namespace

namespace {

// The material grade page's one button: the day's first use challenges below
// five reincarnations and sweeps from five, both free; a later use sweeps at
// the dungeon's price; used up, it is disabled. A new record of the day brings
// the grade back to the player's own.
TEST_F(FubenTest, TheMaterialPagesButtonChallengesOrSweepsAsTheDayAndTheReincarnationsSay) {
  core::UI::instance().open("MaterialFuben");
  auto* w = dynamic_cast<game::MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben"));
  ASSERT_NE(w, nullptr);
  auto button = [&] { return w->widget("btn_enter")->getText(); };
  auto cost = [&] { return w->widget("lab_cost")->getText(); };
  EXPECT_EQ(button(), "挑 战");
  EXPECT_EQ(cost(), "");
  game::MainPlayData::instance().setAttr("metemLevel", Value(5));
  w->updateDetailShow();
  EXPECT_EQ(button(), "扫 荡") << "five reincarnations sweep the first use";
  EXPECT_EQ(cost(), "");
  EXPECT_EQ(w->grade(), 3) << "five reincarnations reach the last grade";
  w->onLeftBtnCallBack();
  EXPECT_EQ(w->grade(), 2);
  fb()->user_fb_info(message("user_fb_info", {ints({1951}), ints({1}), ints({0})}));
  EXPECT_EQ(w->grade(), 3) << "a new record shows the player's own grade";
  EXPECT_EQ(button(), "扫 荡");
  EXPECT_NE(cost().find(">20<"), std::string::npos) << cost();
  EXPECT_TRUE(w->widget("btn_enter")->isEnabled());
  fb()->user_fb_info(message("user_fb_info", {ints({1951}), ints({2}), ints({0})}));
  EXPECT_FALSE(w->widget("btn_enter")->isEnabled()) << "used up";
  EXPECT_EQ(cost(), "");
  game::MainPlayData::instance().setAttr("metemLevel", Value(0));
  core::UI::instance().close("MaterialFuben");
}

// The daily-dungeon window is a tabbed frame whose one page is the material
// page, selected a frame after opening whether its badge is lit or not.
// Leaving a material dungeon hands its place to the window that opens next,
// once: the page opens on it though it is created only after the place
// arrived; with the page open a place selects its tab at once. A map that is
// no material dungeon hands nothing.
TEST_F(FubenTest, LeavingAMaterialDungeonOpensTheWindowsMaterialPageOnIt) {
  auto* daily = game::RiChangFuBenController::instance();
  const std::vector<int64_t> maps = daily->getTheFBMapTabByType(1);
  ASSERT_GE(maps.size(), 3u);
  daily->exitFuben(407);
  EXPECT_EQ(daily->takeLastLeft(), 0) << "not a material dungeon";
  daily->exitFuben(maps[2]);
  core::UI::instance().open("RCFubenBaseView");
  auto* window = dynamic_cast<game::RCFubenBaseView*>(core::UI::instance().getOpenedUI("RCFubenBaseView"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titleShown(), "日常副本");
  EXPECT_EQ(window->widget("pageRBtn1")->getText(), "材料副本");
  EXPECT_EQ(window->curSelcetIndex(), 0) << "the page is chosen a frame later";
  EXPECT_EQ(window->lastIndex(), 3) << "kept until the page exists";
  EXPECT_EQ(daily->takeLastLeft(), 0) << "handed once";
  host.step(0.05);
  EXPECT_EQ(window->curSelcetIndex(), 1);
  auto* page = dynamic_cast<game::MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getParent(), window);
  EXPECT_EQ(page->mapId(), maps[2]);
  EXPECT_EQ(window->lastIndex(), 0);
  window->checkLastCanDo(2);
  EXPECT_EQ(page->mapId(), maps[1]);
  window->checkLastCanDo(99);
  EXPECT_EQ(page->mapId(), maps[0]) << "a place beyond the list selects the first tab";
  core::UI::instance().close("RCFubenBaseView");
  // Closed before its frame: nothing is selected, nothing breaks.
  core::UI::instance().open("RCFubenBaseView");
  core::UI::instance().close("RCFubenBaseView");
  host.step(0.05);
  EXPECT_EQ(core::UI::instance().getOpenedUI("MaterialFuben"), nullptr);
}

// The grade's item prize (type 9) fills the first reward tile and its
// currency the second. The guard dungeon's first use of the day is a
// challenge until the player has once been inside it, whatever his
// reincarnations; entering its map records that.
TEST_F(FubenTest, TheMaterialPagesRewardTilesAndTheGuardDungeonsFirstUse) {
  core::UI::instance().open("MaterialFuben");
  auto* w = dynamic_cast<game::MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->widget("item1")->getIntParam("item_type"), 4100102) << "the item first";
  ASSERT_NE(w->widget("item1")->getChild("count"), nullptr);
  EXPECT_EQ(w->widget("item1")->getChild("count")->getText(), "3");
  EXPECT_EQ(w->widget("item2")->getIntParam("item_type"), 3) << "the currency second";
  core::UI::instance().close("MaterialFuben");

  auto& lists = game::RiChangFuBenConst::FB_MAP_ID();
  const std::vector<int64_t> saved = lists[1];
  lists[1].push_back(game::RiChangFuBenConst::GUARD_FUBEN_MAP);
  game->initController(game::ModuleId::set);
  auto* set = game::setController::instance();
  ASSERT_NE(set, nullptr);
  set->setSetValue(game::setConst::SHFB_ENTERED, 0);
  game::MainPlayData::instance().setAttr("metemLevel", Value(5));
  core::UI::instance().open("MaterialFuben", nullptr, {L(static_cast<int64_t>(lists[1].size()))});
  w = dynamic_cast<game::MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->mapId(), game::RiChangFuBenConst::GUARD_FUBEN_MAP);
  EXPECT_EQ(w->widget("btn_enter")->getText(), "挑 战") << "never inside yet";
  w->checkLastCanDo(1);
  EXPECT_EQ(w->widget("btn_enter")->getText(), "扫 荡") << "another dungeon at five reincarnations";
  game::MainPlayData::instance().mapId = game::RiChangFuBenConst::GUARD_FUBEN_MAP;
  game::RiChangFuBenController::instance()->showFubenEnterEffect();
  EXPECT_EQ(set->getValueByKey(game::setConst::SHFB_ENTERED), 1);
  w->checkLastCanDo(static_cast<int>(lists[1].size()));
  EXPECT_EQ(w->widget("btn_enter")->getText(), "扫 荡") << "once inside, the guard dungeon sweeps too";
  core::UI::instance().close("MaterialFuben");
  set->setSetValue(game::setConst::SHFB_ENTERED, 0);
  game::MainPlayData::instance().setAttr("metemLevel", Value(0));
  game::MainPlayData::instance().mapId = 0;
  lists[1] = saved;
}

// A paid sweep on the grade page asks first; the day's free one does not.
TEST_F(FubenTest, TheMaterialPagesPaidSweepAsksFirst) {
  game::MainPlayData::instance().setAttr("metemLevel", Value(5));
  core::UI::instance().open("MaterialFuben");
  auto* w = dynamic_cast<game::MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben"));
  ASSERT_NE(w, nullptr);
  auto& tips = game::TipController::instance();
  const size_t before = tips.openDialogs().size();
  w->onEnterCallBack({});
  EXPECT_EQ(tips.openDialogs().size(), before) << "the first sweep of the day is free";
  fb()->user_fb_info(message("user_fb_info", {ints({1951}), ints({1}), ints({0})}));
  w->onEnterCallBack({});
  ASSERT_EQ(tips.openDialogs().size(), before + 1) << "the second costs diamonds";
  const auto* ask = tips.dialog(tips.openDialogs().back());
  ASSERT_NE(ask, nullptr);
  EXPECT_NE(ask->text.find("20钻石"), std::string::npos) << ask->text;
  tips.closeConfirm(tips.openDialogs().back());
  core::UI::instance().close("MaterialFuben");
  game::MainPlayData::instance().setAttr("metemLevel", Value(0));
}

}  // namespace

namespace {

// The panel's rules button stands only where the activity has a rules text,
// and shows that text.
TEST_F(FubenTest, ThePanelsRulesButtonFollowsTheActivitysRulesText) {
  goTo(1951);
  game::mainBaseView* panel = fb()->currentPanel();
  ASSERT_NE(panel, nullptr);
  qv::Widget* rules = panel->widget("img_tips");
  ASSERT_NE(rules, nullptr);
  const std::string text = game::mainBaseView::rulesOf(panel->activityId());
  EXPECT_EQ(rules->isVisible(), !text.empty()) << panel->activityId();
  EXPECT_EQ(game::mainBaseView::rulesOf(103), "") << "a row whose text is empty";
  EXPECT_EQ(game::mainBaseView::rulesOf(999999), "") << "no row";
  EXPECT_NE(game::mainBaseView::rulesOf(102), "");
  // Another activity's panel over the same base: the button follows that activity.
  panel->onEnter(102, 1951);
  EXPECT_TRUE(rules->isVisible());
  auto& tips = game::TipController::instance();
  const size_t before = tips.openDialogs().size();
  ASSERT_TRUE(host.click("mainFubenPanel/fbBg/img_tips"));
  ASSERT_EQ(tips.openDialogs().size(), before + 1);
  EXPECT_EQ(tips.dialog(tips.openDialogs().back())->text, game::mainBaseView::rulesOf(102));
  tips.closeConfirm(tips.openDialogs().back());
  panel->onEnter(103, 1951);
  EXPECT_FALSE(rules->isVisible());
  // Leaving the activity closes its ranking with its panel.
  core::UI::instance().open("mainActivityRank", nullptr, {Value(int64_t{1})});
  ASSERT_TRUE(opened("mainActivityRank"));
  goTo(101);
  EXPECT_FALSE(opened("mainActivityRank"));
}

}  // namespace

namespace {

// Leaving a dungeon before it is done asks first, with what leaving costs.
TEST_F(FubenTest, LeavingAnUnfinishedDungeonAsksWhatItCosts) {
  goTo(1951);
  ASSERT_NE(fb()->currentPanel(), nullptr);
  auto& tips = game::TipController::instance();
  const size_t before = tips.openDialogs().size();
  ASSERT_TRUE(host.click("mainFubenPanel/exitBtn"));
  ASSERT_EQ(tips.openDialogs().size(), before + 1);
  const auto* d = tips.dialog(tips.openDialogs().back());
  EXPECT_EQ(d->title, "提示");
  EXPECT_EQ(d->text, "提前退出将不能获取奖励,是否确认退出?");
  tips.closeConfirm(tips.openDialogs().back());
  EXPECT_EQ(fb()->currentPanel()->mapId(), 1951) << "asking leaves nothing";
  goTo(101);
}

// A panel that closes takes the reward window with it: its button would
// claim for a panel that is gone.
TEST_F(FubenTest, AClosingPanelClosesTheRewardWindow) {
  struct Case {
    int64_t map;
    const char* panel;
  } cases[] = {{1951, "mainFubenPanel"}, {game::bossConst::MAP_PERSONAL_BOSS, "mainMyBossPanel"}};
  auto& tips = game::TipController::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    goTo(c.map);
    ASSERT_TRUE(opened(c.panel));
    bool pressed = false;
    tips.showFbGetTipsA2({{5010001, 1}}, [&](int) { pressed = true; }, 0, "", "领取奖励");
    ASSERT_NE(tips.fbResultWindow(), nullptr);
    goTo(101);
    EXPECT_FALSE(opened(c.panel));
    EXPECT_EQ(tips.fbResultWindow(), nullptr);
    EXPECT_FALSE(tips.pressFbResult(2));
    EXPECT_FALSE(pressed);
  }
}

}  // namespace

namespace {

// The drops flying out of a dungeon's boss: an item award's count of the
// first item's pieces, one ball per whole 5000000 of experience, none for a
// currency; the cells around the boss ring by ring, from the boss's own cell;
// a count at the top of the range fills the ring store and no more.
TEST(FubenFlyingDropsTest, TheAwardsFlyOutRingByRingAroundTheBoss) {
  using game::mainFubenPanel;
  using Awards = std::vector<game::TipController::FbEntry>;
  struct Case {
    const char* what;
    Awards awards;
    size_t drops;
    int64_t kind;  // the item of every drop
  } cases[] = {
      {"three pieces and ingots", {{4100102, 3}, {3, 10000}}, 3, 4100102},
      {"experience below one ball", {{mainFubenPanel::kExpAward, 4999999}}, 0, 0},
      {"experience of two balls", {{mainFubenPanel::kExpAward, 10000000}}, 2, mainFubenPanel::kExpBall},
      {"currencies only", {{1, 500}, {3, 20}}, 0, 0},
      {"an item award of none", {{4100102, 0}}, 0, 0},
      {"a later item award counts the first item's pieces", {{4100102, 1}, {4100103, 2}}, 3, 4100102},
      {"nine pieces", {{4100102, 9}}, 9, 4100102},
      {"a count at the top of the range", {{4100102, 1e18}}, scene::SceneGroundItems::kRingCells, 4100102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto drops = mainFubenPanel::flyingDrops(c.awards, 77, 10, 20, 500);
    ASSERT_EQ(drops.size(), c.drops);
    for (size_t k = 0; k < drops.size(); ++k) {
      const Value& d = drops[k];
      EXPECT_EQ(d.get("itemtype").asInt(), c.kind);
      EXPECT_TRUE(d.get("isfly").truthy());
      EXPECT_EQ(d.get("mapitem_id").asInt(), 100000 + static_cast<int64_t>(k));
      EXPECT_EQ(d.get("idDroper").asInt(), 77);
      EXPECT_EQ(d.get("ownerTimeout").asNumber(), 1500);
      EXPECT_FALSE(d.get("pos_x").asInt() == 10 && d.get("pos_y").asInt() == 20) << "never on the boss's own cell";
    }
  }
  // The eight cells beside the boss first, column by column; the ninth opens the next ring.
  const auto drops = mainFubenPanel::flyingDrops({{4100102, 9}}, 77, 10, 20, 500);
  const std::vector<std::pair<int64_t, int64_t>> cells = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1},
                                                          {1, -1},  {1, 0},  {1, 1},  {-2, -2}};
  for (size_t k = 0; k < cells.size(); ++k) {
    EXPECT_EQ(drops[k].get("pos_x").asInt(), 10 + cells[k].first) << k;
    EXPECT_EQ(drops[k].get("pos_y").asInt(), 20 + cells[k].second) << k;
  }
}

}  // namespace

namespace {

// The first material dungeon's boss at level 60 throws out its grade's three
// pieces; the ingots of the grade fly to no cell.
TEST_F(FubenTest, TheMaterialDungeonsBossThrowsOutItsGradesPieces) {
  const auto awards = game::mainFubenPanel::awardsOf(204010, 60);
  const auto drops = game::mainFubenPanel::flyingDrops(awards, 5, 30, 30, 0);
  ASSERT_EQ(drops.size(), 3u);
  for (const Value& d : drops) EXPECT_EQ(d.get("itemtype").asInt(), 4100102);
}

}  // namespace


namespace {

// The open panel counts down to its activity's latest end: a later state
// message or the dungeon's record moves it; another map's end leaves it.
TEST_F(FubenTest, TheOpenPanelFollowsItsActivitysLatestEnd) {
  goTo(1951);
  auto* panel = fb()->currentPanel();
  ASSERT_NE(panel, nullptr);
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  fb()->map_param(message("map_param", {L(1951), ints({1}), ints({now + 90}), ints({}), Value::array()}));
  EXPECT_EQ(panel->timeText(), "剩余时间：01:29");
  fb()->map_param(message("map_param", {L(1951), ints({1}), ints({now + 30}), ints({}), Value::array()}));
  EXPECT_EQ(panel->timeText(), "剩余时间：00:29") << "a later end moves the countdown";
  fb()->user_fb_info(message("user_fb_info", {ints({1951}), ints({1}), ints({now + 60})}));
  EXPECT_EQ(panel->timeText(), "剩余时间：00:59") << "the dungeon's record";
  fb()->map_param(message("map_param", {L(1952), ints({1}), ints({now + 300}), ints({}), Value::array()}));
  fb()->user_fb_info(message("user_fb_info", {ints({1952}), ints({0}), ints({now + 300})}));
  EXPECT_EQ(panel->timeText(), "剩余时间：00:59") << "another dungeon's end";
  goTo(1952);
  ASSERT_NE(fb()->currentPanel(), nullptr);
  EXPECT_EQ(fb()->currentPanel()->timeText(), "剩余时间：04:59") << "kept for its own panel";
  goTo(101);
}

}  // namespace
