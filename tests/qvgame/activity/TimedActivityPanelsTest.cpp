// The five timed-activity panels and the championship's result window in the
// headless host: the standing multiplier by state and cell; the chest counts
// and the cap that stops gathering; the night battle's one-shot signals
// spent once, its banner's timing, its ranking lines and the final ranking
// only when left late; the championship's names kept for places without a
// row; the carnival's wave line and its countdown once per wave.
#include <gtest/gtest.h>

#include "qvgame/ModuleDefine.h"
#include "qvgame/activity/view/timedActivityPanels.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/TipKind.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
using panelsupport::ints;
using panelsupport::message;
namespace FC = game::FubenConst;
// The ranking helpers give this id to the row named 勇士, and SetUp makes it the player's own id, so
// that row counts as the player's own.
constexpr int64_t kSelf = 7001;

// Shared ground for the five panels and the result window. The helpers hand messages to the same
// controller handlers that take the server's answers, so a test checks what the widgets show after
// a message was handled.
class TimedActivityPanelsTest : public panelsupport::InstancePanelTest {
 protected:
  // The tip controller is one instance for the whole run. It is emptied here because the tests
  // compare exact numbers of tips, and leftovers of an earlier test would be counted too.
  void SetUp() override {
    boot({game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::Rank});
    game::MainPlayData::instance().playerId = kSelf;
    game::MainPlayData::instance().playerName = Value("勇士");
    game::TipController::instance().clear();
  }
  void TearDown() override {
    closeAll({"mainCZZRPanel", "mainJQYZPanel", "mainJNBXPanel", "mainTXZBPanel", "mainYBJLHPanel",
              "mainTXZBResultView", "mainActivityRank", "fubenRankView"});
  }
  // Sends one map message with both number and text values. Types and values pair by position:
  // types {2} with values {12345} and text types {1} with {"霸主甲"} set number 2 to 12345 and text 1
  // to that name.
  void strParam(int64_t map, Value types, Value values, Value strTypes, std::vector<std::string> strs) {
    Value s = Value::array();
    for (const auto& t : strs) s.push(Value(t));
    fb()->map_param(message("map_param", {Value(map), std::move(types), std::move(values), std::move(strTypes), s}));
  }
  // A ranking page of names and values in place order, and the own row.
  void ranking(int64_t type, std::vector<std::pair<std::string, int64_t>> rows) {
    // The message carries one array per column, so every loop pass must push exactly one value to
    // each of them. A skipped push would shift the later rows against the other columns.
    Value ids = Value::array(), orders = Value::array(), names = Value::array(), profs = Value::array(),
          guilds = Value::array(), values = Value::array(), levels = Value::array(), sexes = Value::array();
    for (size_t i = 0; i < rows.size(); ++i) {
      ids.push(Value(rows[i].first == "勇士" ? kSelf : static_cast<int64_t>(100 + i)));
      // Places start at 1 and follow the order of the rows, so the caller lists the best first.
      orders.push(Value(static_cast<int64_t>(i + 1)));
      names.push(Value(rows[i].first));
      profs.push(Value(int64_t{1}));
      guilds.push(Value(""));
      values.push(Value(rows[i].second));
      levels.push(Value(int64_t{80}));
      sexes.push(Value(int64_t{1}));
    }
    game::RankController::instance()->rank_info(message(
        "rank_info", {Value(type), Value(int64_t{1}), Value(int64_t{1}), ids, orders, names, profs, guilds, values,
                      levels, sexes}));
  }
  // Order and value are set apart from each other, which lets a test send a place with a score of
  // zero. The player need not be in the page sent by ranking().
  void ownRank(int64_t type, int64_t order, int64_t value) {
    game::RankController::instance()->user_rank_info(
        message("user_rank_info", {Value(type), Value(kSelf), Value(order), Value("勇士"), Value(int64_t{1}), Value(""),
                                   Value(value), Value(int64_t{1}), Value(int64_t{80})}));
  }
  // Returns how many tips contain the text, not whether one does, so that a signal handled twice
  // shows up as 2. A tip with the text in it more than once still adds one.
  size_t tipsWith(const std::string& text) {
    size_t n = 0;
    for (const auto& t : game::TipController::instance().tips()) n += t.find(text) != std::string::npos;
    return n;
  }
  // Counts by kind over everything shown, so the result does not depend on the wording of the tip.
  size_t revengeTips() {
    size_t n = 0;
    for (const auto& s : game::TipController::instance().shown()) n += s.kind == game::TipKind::TipBuffFC;
    return n;
  }
  // A path without a widget reads as hidden instead of being dereferenced.
  bool visible(const std::string& path) { return host.find(path) && host.find(path)->isVisible(); }
};

TEST_F(TimedActivityPanelsTest, TheBladesMultiplierFollowsTheStateAndTheCell) {
  namespace S = StateConsts::States;
  // An empty shown value means that the state or the missing cell gives no new multiplier, which
  // differs from 0, the answer for a dead player.
  struct Case {
    int state;
    std::optional<core::GridPos> cell;
    bool safe;
    std::optional<int> shown;
  };
  // Around cell (36, 35) an idle player has 5. Five cells away on either axis it is 3, and the
  // safe flag makes no difference there: (31, 35) is safe and still gives 3. Only far out, at (20,
  // 20), does the flag decide between 1 and 2.
  const Case cases[] = {
      {S::Idle, core::GridPos{36, 35}, false, 5},  {S::Idle, core::GridPos{31, 35}, true, 3},
      {S::Idle, core::GridPos{41, 35}, false, 3},  {S::Idle, core::GridPos{36, 30}, false, 3},
      {S::Idle, core::GridPos{36, 40}, false, 3},  {S::Idle, core::GridPos{20, 20}, true, 1},
      {S::Idle, core::GridPos{20, 20}, false, 2},  {S::Died, core::GridPos{36, 35}, false, 0},
      {S::Move, core::GridPos{36, 35}, false, std::nullopt}, {S::Attack, core::GridPos{20, 20}, false, std::nullopt},
      {S::Idle, std::nullopt, false, std::nullopt},
  };
  // On a failure the cell is printed as one number, x * 100 + y: (36, 35) reads 3635, and -1
  // stands for no cell.
  for (const Case& c : cases)
    EXPECT_EQ(game::mainCZZRPanel::multiplierFor(c.state, c.cell, c.safe), c.shown)
        << c.state << " at " << (c.cell ? c.cell->x * 100 + c.cell->y : -1);

  enter(FC::MAP_CZZR);
  ASSERT_NE(dynamic_cast<game::mainCZZRPanel*>(fb()->currentPanel()), nullptr);
  // Value 1 is a time in epoch seconds, while 2, 3 and 4 are the merit, the defeats and the
  // experience as plain numbers.
  mapParam(FC::MAP_CZZR, ints({1, 2, 3, 4}), ints({now() + 600, 120, 4, 150000}));
  EXPECT_EQ(text("mainCZZRPanel/fbBg/meritNum"), "120");
  EXPECT_EQ(text("mainCZZRPanel/fbBg/defeatNum"), "4");
  // Large amounts are shortened to units of ten thousand: 150000 / 10000 gives 15万. The 120 above
  // is below that and stays in full.
  EXPECT_EQ(text("mainCZZRPanel/fbBg/expNum"), "15万");
  // Without a main player in the scene the multiplier stays as it was.
  dynamic_cast<game::mainCZZRPanel*>(fb()->currentPanel())->onTimer();
  EXPECT_EQ(text("mainCZZRPanel/fbBg/multiple"), "1");
}

TEST_F(TimedActivityPanelsTest, TheChestsCountByGradeAndTheCapHoldsOnlyInTheActivity) {
  // Map 205's values while the player is elsewhere never stop a gathering.
  mapParam(FC::MAP_JNBX, ints({2, 3, 4}), ints({4, 3, 3}));
  // The stored counts 4 + 3 + 3 already make the cap of ten, yet the answer is no, because it also
  // depends on the player being in the activity.
  EXPECT_FALSE(game::fubenController::isFullBaoXiang());
  enter(FC::MAP_JNBX);
  ASSERT_NE(dynamic_cast<game::mainJNBXPanel*>(fb()->currentPanel()), nullptr);
  // No new message came after entering: the ten chests stored beforehand count as soon as the
  // player is inside.
  EXPECT_TRUE(game::fubenController::isFullBaoXiang());
  struct Case {
    int64_t bronze, silver, gold, silverLeft, goldLeft;
    const char *total, *grades;
    bool full;
  };
  // The total is the sum of the three grades, 4 + 3 + 2 = 9 in the second row. The numbers of
  // silver and gold chests left are shown separately and do not enter into it.
  const Case cases[] = {
      {3, 1, 0, 2, 2, "4/10", "青铜*3+白银*1+黄金*0", false},
      {4, 3, 2, 0, 1, "9/10", "青铜*4+白银*3+黄金*2", false},
      {5, 3, 2, 0, 0, "10/10", "青铜*5+白银*3+黄金*2", true},
  };
  // The first round also takes the cap back: the ten chests from before are replaced by four, so
  // the gathering has to be allowed again.
  for (const Case& c : cases) {
    mapParam(FC::MAP_JNBX, ints({2, 3, 4, 5, 6}), ints({c.bronze, c.silver, c.gold, c.silverLeft, c.goldLeft}));
    EXPECT_EQ(text("mainJNBXPanel/fbBg/totalNum"), c.total);
    EXPECT_EQ(text("mainJNBXPanel/fbBg/gradeNum"), c.grades);
    EXPECT_EQ(text("mainJNBXPanel/fbBg/silverLeft"), std::to_string(c.silverLeft));
    EXPECT_EQ(text("mainJNBXPanel/fbBg/goldLeft"), std::to_string(c.goldLeft));
    EXPECT_EQ(game::fubenController::isFullBaoXiang(), c.full) << c.total;
  }
}

TEST_F(TimedActivityPanelsTest, TheNightBattlesSignalsAreSpentOnce) {
  enter(FC::MAP_JQYZ);
  auto* panel = dynamic_cast<game::mainJQYZPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(text("mainJQYZPanel/fbBg/myName"), "勇士");
  // One message raises all the signals at once. Value 2 starts the countdown, while 5, 7 and text
  // 6 give the head, the grade and the name of an announcement.
  strParam(FC::MAP_JQYZ, ints({2, 3, 4, 5, 7, 8}), ints({now(), 4, 5, 11, 2, 3}), ints({6}), {"对手"});
  EXPECT_TRUE(panel->countdownRunning());
  EXPECT_TRUE(visible("mainJQYZPanel/fbBg/countBox"));
  EXPECT_EQ(text("mainJQYZPanel/fbBg/countBox/countNum"), "5");
  EXPECT_EQ(tipsWith("获得状态"), 1u);
  EXPECT_EQ(revengeTips(), 1u);
  // The announcement only waits in the queue so far. It takes a banner step to show it, and this
  // test makes none, so the queue stays at one.
  EXPECT_EQ(panel->queued(), 1u);
  EXPECT_TRUE(panel->bannerRunning());
  // A spent signal reads 0 in the model. This is what keeps a later message of the same map from
  // raising it again, since the stored values outlive the message that brought them.
  for (int64_t key : {2, 3, 4, 5, 8}) EXPECT_EQ(fb()->model().value(FC::MAP_JQYZ, key), 0) << key;

  // The next message of the map carries an unrelated value: nothing repeats.
  panel->countdownStep();
  mapParam(FC::MAP_JQYZ, ints({1}), ints({now() + 600}));
  // The step before the message took the countdown from 5 to 4. A second start would put it back
  // to 5.
  EXPECT_EQ(text("mainJQYZPanel/fbBg/countBox/countNum"), "4") << "the countdown was started again";
  EXPECT_EQ(tipsWith("获得状态"), 1u);
  EXPECT_EQ(revengeTips(), 1u);
  EXPECT_EQ(panel->queued(), 1u);

  // With the step made earlier these are five in all, and the box hides on the step that would
  // reach 0. The carnival's countdown differs: it shows the 0 for one more step.
  for (int i = 0; i < 4; ++i) panel->countdownStep();
  EXPECT_FALSE(visible("mainJQYZPanel/fbBg/countBox"));
  EXPECT_FALSE(panel->countdownRunning());
  EXPECT_EQ(tipsWith("阵营已重新匹配"), 1u);
}

TEST_F(TimedActivityPanelsTest, TheNightBattlesBannerShowsEachAnnouncementInTurn) {
  enter(FC::MAP_JQYZ);
  auto* panel = dynamic_cast<game::mainJQYZPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  // All announcements use head 11 and grade 1, so the name alone tells them apart.
  auto announce = [&](const std::string& name) {
    strParam(FC::MAP_JQYZ, ints({5, 7}), ints({11, 1}), ints({6}), {name});
  };
  // The ticks until the banner shows another name (or hides), from the last change.
  auto ticksUntilChange = [&] {
    // A hidden banner counts as an empty name, so appearing and hiding are changes just like a new
    // name. The names announced must differ, or a switch between two of them would go unnoticed.
    const std::string before = visible("mainJQYZPanel/banner") ? text("mainJQYZPanel/banner/bannerName") : "";
    // The bound ends the search when nothing changes. The -1 then fails the comparison instead of
    // leaving the test running forever.
    for (int n = 1; n <= 100; ++n) {
      panel->bannerStep();
      const std::string now = visible("mainJQYZPanel/banner") ? text("mainJQYZPanel/banner/bannerName") : "";
      if (now != before) return n;
    }
    return -1;
  };
  announce("甲");
  announce("乙");
  announce("丙");
  EXPECT_EQ(ticksUntilChange(), 1) << "the first announcement of the panel's life shows at once";
  EXPECT_EQ(text("mainJQYZPanel/banner/bannerName"), "甲");
  // The pictures are chosen by the numbers sent: value 5 was 11 and gives head_a11, value 7 was 1
  // and gives tczc_txt1.
  EXPECT_EQ(host.find("mainJQYZPanel/banner/bannerHead")->getPicture(), "head_a11.png");
  EXPECT_EQ(host.find("mainJQYZPanel/banner/bannerGrade")->getPicture(), "tczc_txt1.png");
  // One step is a tenth of a second, so a banner with another one waiting behind it gives way
  // after 1.6 s.
  EXPECT_EQ(ticksUntilChange(), 16);
  EXPECT_EQ(text("mainJQYZPanel/banner/bannerName"), "乙");
  EXPECT_EQ(ticksUntilChange(), 16);
  EXPECT_EQ(text("mainJQYZPanel/banner/bannerName"), "丙");
  EXPECT_EQ(ticksUntilChange(), 30) << "the last one stays 3 s";
  EXPECT_FALSE(visible("mainJQYZPanel/banner"));
  EXPECT_FALSE(panel->bannerRunning());
  // One arriving after the banner hid waits out the rest of the clock.
  announce("丁");
  EXPECT_EQ(ticksUntilChange(), 16);
  EXPECT_EQ(text("mainJQYZPanel/banner/bannerName"), "丁");
}

TEST_F(TimedActivityPanelsTest, TheNightBattlesRankingLines) {
  const int64_t type = game::RankConst::RANK_TYPE::RANK_TYPE_PASSION_BATTLE;
  enter(FC::MAP_JQYZ);
  ASSERT_NE(fb()->currentPanel(), nullptr);
  // Before a ranking has arrived the lines hold their placeholders, and the own line reads as not
  // ranked.
  EXPECT_EQ(text("mainJQYZPanel/fbBg/name1"), "虚位以待");
  EXPECT_EQ(text("mainJQYZPanel/fbBg/myPlace"), "未入榜");
  ranking(type, {{"甲", 300000}, {"勇士", 150000}});
  ownRank(type, 2, 150000);
  EXPECT_EQ(text("mainJQYZPanel/fbBg/name1"), "甲");
  EXPECT_EQ(text("mainJQYZPanel/fbBg/value1"), "30万");
  // The page had two rows only, so the third line falls back to the placeholder and a value of 0.
  EXPECT_EQ(text("mainJQYZPanel/fbBg/name3"), "虚位以待");
  EXPECT_EQ(text("mainJQYZPanel/fbBg/value3"), "0");
  EXPECT_EQ(text("mainJQYZPanel/fbBg/myScore"), "15万");
  EXPECT_EQ(text("mainJQYZPanel/fbBg/myPlace"), "2名");
  // The score decides before the place does: a place of 3 with a score of 0 still reads as not
  // ranked.
  ownRank(type, 3, 0);
  EXPECT_EQ(text("mainJQYZPanel/fbBg/myPlace"), "未入榜");
  // Another activity's ranking is not drawn.
  ranking(game::RankConst::RANK_TYPE::RANK_TYPE_WORLD_BOSS, {{"乙", 9}});
  EXPECT_EQ(text("mainJQYZPanel/fbBg/name1"), "甲");
}

TEST_F(TimedActivityPanelsTest, LeavingLateOpensTheFinalRanking) {
  struct Case {
    int64_t map;
    int64_t left;  // seconds of the countdown left; 0: none set
    bool ranking;
  };
  // The ranking opens when the countdown is nearly over (20), when it is already past (-5) and
  // when none was set (0), but not with 45 s left.
  const Case cases[] = {
      {FC::MAP_JQYZ, 45, false}, {FC::MAP_JQYZ, 20, true}, {FC::MAP_JQYZ, -5, true},
      {FC::MAP_TXZB, 45, false}, {FC::MAP_TXZB, 20, true}, {FC::MAP_TXZB, 0, true},
  };
  // Each round starts with the controller torn down and the ranking window closed, so that a
  // window left open by the round before cannot pass for one opened by this round.
  for (const Case& c : cases) {
    fb()->dtor();
    closeAll({"fubenRankView"});
    // The end time is sent before the player enters, so the panel has to work from the stored
    // value.
    if (c.left != 0) mapParam(c.map, ints({1}), ints({now() + c.left}));
    enter(c.map);
    ASSERT_NE(fb()->currentPanel(), nullptr);
    // Any other map will do here: going to it is what leaves the activity and makes the choice
    // about the ranking.
    enter(101);
    EXPECT_EQ(core::UI::instance().isOpened("fubenRankView"), c.ranking) << c.map << " with " << c.left;
  }
}

TEST_F(TimedActivityPanelsTest, TheChampionshipKeepsNamesOfPlacesWithoutARow) {
  const int64_t type = game::RankConst::RANK_TYPE::RANK_TYPE_WORLD_CHAMPIONSHIP;
  enter(FC::MAP_TXZB);
  ASSERT_NE(dynamic_cast<game::mainTXZBPanel*>(fb()->currentPanel()), nullptr);
  ranking(type, {{"甲", 30}, {"乙", 20}, {"丙", 10}});
  EXPECT_EQ(text("mainTXZBPanel/fbBg/name3"), "丙");
  // This page has a second row with an empty name and no third row at all. The first case shows
  // the placeholder 暂无, the second leaves the line untouched.
  ranking(type, {{"丁", 40}, {"", 30}});
  EXPECT_EQ(text("mainTXZBPanel/fbBg/name1"), "丁");
  EXPECT_EQ(text("mainTXZBPanel/fbBg/name2"), "暂无");
  EXPECT_EQ(text("mainTXZBPanel/fbBg/name3"), "丙") << "a place without a row keeps its name";
  ownRank(type, 2, 30);
  EXPECT_EQ(text("mainTXZBPanel/fbBg/myScore"), "30");
  mapParam(FC::MAP_TXZB, ints({3}), ints({55}));
  // The own score has two sources, the ranking's own row and value 3 of the map, and the one that
  // came last is shown: 30 first, then 55.
  EXPECT_EQ(text("mainTXZBPanel/fbBg/myScore"), "55");
  ASSERT_TRUE(host.click("mainTXZBPanel/fbBg/moreBtn"));
  host.tick(0.05);
  ASSERT_TRUE(core::UI::instance().isOpened("mainActivityRank"));
  EXPECT_EQ(text("mainActivityRank/lblTitle"), "天下争霸排行榜");
  // Leaving the championship closes its list.
  enter(101);
  EXPECT_FALSE(core::UI::instance().isOpened("mainActivityRank"));
}

TEST_F(TimedActivityPanelsTest, TheCarnivalCountsDownOncePerWaveAndMarksTheEnd) {
  enter(FC::MAP_YBJL);
  auto* panel = dynamic_cast<game::mainYBJLHPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  // Twelve of 33 monsters do not finish wave 3, so no countdown starts.
  mapParam(FC::MAP_YBJL, ints({2, 3}), ints({3, 12}));
  EXPECT_EQ(text("mainYBJLHPanel/fbBg/waveNum"), "3/10");
  EXPECT_EQ(text("mainYBJLHPanel/fbBg/killNum"), "12/33");
  EXPECT_FALSE(panel->countdownRunning());

  // Wave 5 asks for a single kill, so one kill completes it and starts the countdown to the next
  // wave.
  mapParam(FC::MAP_YBJL, ints({2, 3}), ints({5, 1}));
  EXPECT_EQ(text("mainYBJLHPanel/fbBg/waveNum"), "5/10");
  EXPECT_EQ(text("mainYBJLHPanel/fbBg/killNum"), "1/1");
  EXPECT_TRUE(panel->countdownRunning());
  EXPECT_EQ(text("mainYBJLHPanel/fbBg/countBox/countNum"), "5");
  panel->countdownStep();
  mapParam(FC::MAP_YBJL, ints({2, 3}), ints({5, 1}));
  EXPECT_EQ(text("mainYBJLHPanel/fbBg/countBox/countNum"), "4") << "the wave's countdown ran already";
  // From 4, four steps lead to 0 with the box still up. Only the step after that hides it.
  for (int i = 0; i < 4; ++i) panel->countdownStep();
  EXPECT_EQ(text("mainYBJLHPanel/fbBg/countBox/countNum"), "0");
  EXPECT_TRUE(visible("mainYBJLHPanel/fbBg/countBox"));
  panel->countdownStep();
  EXPECT_FALSE(visible("mainYBJLHPanel/fbBg/countBox"));
  EXPECT_FALSE(panel->countdownRunning());

  EXPECT_FALSE(visible("mainYBJLHPanel/fbBg/doneMark"));
  mapParam(FC::MAP_YBJL, ints({2, 3}), ints({10, 1}));
  EXPECT_TRUE(visible("mainYBJLHPanel/fbBg/doneMark"));
  EXPECT_FALSE(panel->countdownRunning()) << "no wave follows the tenth";
  // Wave 3 was never completed and wave 10 is the last, so of the three waves reported only the
  // fifth is remembered as counted down.
  EXPECT_EQ(panel->countedWaves(), (std::set<int64_t>{5}));
}

TEST_F(TimedActivityPanelsTest, TheResultWindowShowsTheOverlordAndTheExperience) {
  struct Case {
    bool values;
    const char *name, *amount;
  };
  for (const Case& c : {Case{true, "霸主甲", "12345"}, Case{false, "虚位以待", "0"}}) {
    // The model keeps a map's values between the rounds. Without clearing them the second round
    // would still find the overlord of the first instead of the placeholders.
    fb()->model().clearActivityData(FC::MAP_TXZB);
    if (c.values) strParam(FC::MAP_TXZB, ints({2}), ints({12345}), ints({1}), {"霸主甲"});
    game::fubenController::showTXZBResultView();
    host.tick(0.05);
    ASSERT_TRUE(core::UI::instance().isOpened("mainTXZBResultView"));
    EXPECT_EQ(text("mainTXZBResultView/overlordName"), c.name);
    EXPECT_EQ(text("mainTXZBResultView/rewardTile/rewardNum"), c.amount);
    // The button has to close the window, and the tick after it lets that happen before the next
    // round opens it again.
    ASSERT_TRUE(host.click("mainTXZBResultView/okBtn"));
    host.tick(0.05);
    EXPECT_FALSE(core::UI::instance().isOpened("mainTXZBResultView"));
  }
}

}  // namespace
