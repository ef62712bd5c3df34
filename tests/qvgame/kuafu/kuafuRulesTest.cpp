// The cross-server hub's rules: camps, the cross-server days, the Dragon
// City ranking and its next war, and the main city's links.
#include <gtest/gtest.h>

#include "core/base/Runtime.h"
#include "core/utils/Time.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/kuafu/model/kuafuModel.h"
#include "qvgame/kuafu/view/LongchengViews.h"
#include "qvgame/kuafu/view/kuafuViews.h"
#include "qvgame/kuafu/view/mainLongChengPanel.h"

namespace {

using game::kuafuController;
using game::kuafuModel;

// The model's state is static, so every case in the program shares it. Clearing it before and
// after each case keeps camps, dates and rankings left by one case from deciding another's result.
class KuafuRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { kuafuModel::state() = {}; }
  void TearDown() override { kuafuModel::state() = {}; }
};

// The two lists of putCamps pair up by position: server 7 takes camp 101 and server 8 camp 102.
// The name is looked up through the camp the server was given last, while getCampsInfo maps a camp
// back to a server and keeps old entries. That is why 101 still answers 7 after server 7 has
// moved. A server without a camp and a camp without a name both fall back to the same text.
TEST_F(KuafuRulesTest, ACampNameFollowsTheServersLatestCamp) {
  EXPECT_EQ(kuafuController::getCampsName(7), "中原") << "no camp announced";
  kuafuModel::putCamps({7, 8}, {101, 102});
  EXPECT_EQ(kuafuController::getCampsName(8), "轩辕");
  kuafuModel::putCamps({7}, {102});
  EXPECT_EQ(kuafuController::getCampsName(7), "轩辕") << "moved to camp 102";
  EXPECT_EQ(kuafuController::getCampsInfo().at(101), 7) << "camp 101 still points at it until another is named";
  kuafuModel::putCamps({9}, {104});
  EXPECT_EQ(kuafuController::getCampsName(9), "中原") << "a camp without a name";
}

TEST_F(KuafuRulesTest, TheCampPageListsOtherCampsFirstAndTheHomeCampThird) {
  // The map goes from camp to server. The other camps fill the first two places in rising camp
  // order, and the camp whose server equals home goes third. In the first case camps 101 and 103
  // come first and camp 102, held by server 1, comes last. A place with no camp shows the waiting
  // text, but its suffix still follows the place.
  struct Case {
    std::map<int64_t, int64_t> camps;
    int64_t home;
    std::vector<std::string> labels;
  } cases[] = {
      {{{101, 2}, {102, 1}, {103, 3}}, 1, {"蚩尤[外服]", "九黎[外服]", "轩辕[本服]"}},
      {{}, 1, {"等待匹配[外服]", "等待匹配[外服]", "等待匹配[本服]"}},
      {{{101, 1}, {103, 5}}, 1, {"九黎[外服]", "等待匹配[外服]", "蚩尤[本服]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::kuafuView::campLabels(c.camps, c.home), c.labels);
}

TEST_F(KuafuRulesTest, TheOpenDateIsDayOneFromItsFirstSecond) {
  const int64_t midnight = game::GameData::stampOf(20260601);
  // The times below are offsets from this stamp, so without a usable one the case stops here.
  ASSERT_GT(midnight, 0);
  kuafuModel::putDates({1, 2}, {20260610, 20260601}, {}, {});
  EXPECT_EQ(*kuafuModel::state().openTime, 20260601);
  // The days match the elapsed seconds divided by 86400 and rounded up: 0 seconds give day 0, 1
  // and 86399 give day 1, and 86401 gives day 2.
  EXPECT_EQ(kuafuModel::dayOf(kuafuModel::state().openTime, static_cast<double>(midnight)), 0);
  EXPECT_EQ(kuafuModel::dayOf(kuafuModel::state().openTime, static_cast<double>(midnight + 1)), 1);
  EXPECT_EQ(kuafuModel::dayOf(kuafuModel::state().openTime, static_cast<double>(midnight + 86399)), 1);
  EXPECT_EQ(kuafuModel::dayOf(kuafuModel::state().openTime, static_cast<double>(midnight + 86401)), 2);
  EXPECT_EQ(kuafuModel::dayOf(kuafuModel::state().mergeTime, static_cast<double>(midnight)), 0) << "no merge date";
  EXPECT_EQ(kuafuController::getTheOpenLastDay(), 20260601);
  kuafuModel::putDates({}, {}, {}, {});
  // With no open dates the answer is a number larger than any eight-digit date, so it compares as
  // later than all of them.
  EXPECT_EQ(kuafuController::getTheOpenLastDay(), 999999999);
}

TEST_F(KuafuRulesTest, TheRankingMergesByGuildAndTheResultListsTheWinnerFirst) {
  kuafuModel::mergeRank({1, 50, "甲会", "甲", 1});
  kuafuModel::mergeRank({2, 90, "乙会", "乙", 2});
  kuafuModel::mergeRank({3, 70, "丙会", "丙", 3});
  // The first value is the key. This second entry for 2 overwrites the row at index 1, so the
  // count stays 3. An unknown key is refused by setScore, which returns false.
  kuafuModel::mergeRank({2, 95, "乙会", "乙", 2});
  EXPECT_EQ(kuafuModel::state().cdc_count, 3);
  EXPECT_EQ(kuafuModel::state().cdc_info[1].score, 95) << "replaced in place";
  EXPECT_FALSE(kuafuModel::setScore(9, 1));
  // The sort works on a copy, so the state keeps its own order. The named winner goes first even
  // with the lowest score, 50, and the others follow by falling score, 95 before 70.
  auto list = kuafuModel::state().cdc_info;
  game::LongchengJiesuan::sortRanking(list, "甲会");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "甲会");
  EXPECT_EQ(list[1].name, "乙会");
  EXPECT_EQ(list[2].name, "丙会");
}

TEST_F(KuafuRulesTest, TheNextWarIsTheComingSaturdayAtNine) {
  // A Saturday at 00:00 server time, found from a date.
  int64_t sat = game::GameData::stampOf(20260606);
  while (core::Time::getweekday(static_cast<double>(sat)) != 6) sat += 86400;
  // Builds a moment from whole days, hours and minutes after that Saturday's midnight. A negative
  // day reaches back, so -5 is the Monday before.
  const auto at = [&](int64_t dayOffset, int h, int m) { return static_cast<double>(sat + dayOffset * 86400 + h * 3600 + m * 60); };
  EXPECT_EQ(game::LongchengView::nextStartText(at(0, 20, 59)), "今日21时00分");
  EXPECT_EQ(game::LongchengView::nextStartText(at(0, 21, 0)), "活动中");
  EXPECT_EQ(game::LongchengView::nextStartText(at(0, 21, 29)), "活动中");
  // The end is exclusive: 21:29 still counts as running, and 21:30 already points seven days on.
  // The expected text comes from the same formatter, so the case checks the chosen moment and not
  // the date's wording.
  EXPECT_EQ(game::LongchengView::nextStartText(at(0, 21, 30)), core::Time::getTimeStamp(at(7, 21, 0)));
  EXPECT_EQ(game::LongchengView::nextStartText(at(1, 10, 0)), core::Time::getTimeStamp(at(7, 21, 0))) << "Sunday";
  EXPECT_EQ(game::LongchengView::nextStartText(at(-5, 10, 0)), core::Time::getTimeStamp(at(0, 21, 0))) << "Monday";
}

TEST_F(KuafuRulesTest, TheMainCityListsItsBossAreasAndTheGatedOnesWhenOpen) {
  const auto closed = game::mainKFZCPanel::links(false, false);
  ASSERT_EQ(closed.size(), 5u);
  EXPECT_EQ(closed[2].npc, 90009);
  // Opening both gates adds two links in the middle of the list, not at its end. Index 2 changes
  // from 90009 to 90012, so code that finds a link by position must allow for the shift.
  const auto open = game::mainKFZCPanel::links(true, true);
  ASSERT_EQ(open.size(), 7u);
  EXPECT_EQ(open[2].npc, 90012);
  EXPECT_EQ(open[2].text, "<font underline=1 touch=true value=90012>神域BOSS  (危险)</font>");
  EXPECT_EQ(open[3].npc, 90013);
}

TEST_F(KuafuRulesTest, TheCitysActionLeadsToTheStatueUntilItFallsAndOnlyOnTheOuterMap) {
  using game::mainLongChengPanel;
  struct Case {
    int64_t map;
    bool statueDown;
    const char* shown;  // nullptr: no action on that map
  } cases[] = {
      {990, false, "摧毁雕像"}, {990, true, "前往龙阁"}, {991, false, nullptr}, {991, true, nullptr}, {101, true, nullptr},
  };
  for (const Case& c : cases) {
    const auto text = mainLongChengPanel::btnText(c.map, c.statueDown);
    // Maps without an action give an empty optional. The loop moves on here so that the checks
    // below, which dereference the text, run only when there is one.
    if (!c.shown) {
      EXPECT_FALSE(text) << c.map;
      continue;
    }
    ASSERT_TRUE(text) << c.map;
    EXPECT_NE(text->find(c.shown), std::string::npos) << *text;
    // The colour follows the statue as well: green once it is down, red while it stands.
    EXPECT_NE(text->find(c.statueDown ? "#00ff00" : "#ff0000"), std::string::npos) << *text;
  }
}

}  // namespace
