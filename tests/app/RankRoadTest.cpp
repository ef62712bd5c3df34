// The leaderboard in the client booted as main boots it: the system menu
// opens it, the stand-in ranks the roles it keeps, the window shows them by
// place with the player's own place, and a tab switch asks for its ranking.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/net/ScriptInit.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/rank/view/RankTitleViews.h"
#include "qvgame/rank/view/rankView.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/Titles.h"
#include "qvgame/chengwei/chengweiController.h"

namespace {

namespace RT = game::RankConst::RANK_TYPE;

class RankRoadTest : public apptest::ClientBootFixture {
 protected:
  RankRoadTest() : ClientBootFixture("rankacc", {0, "榜上行者", 11, 80, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    gameserver::Ranks::install(server);
    server.addRole("rankrival", {0, "排行高手", 21, 95, 1});
  }
  game::rankView* window() {
    return dynamic_cast<game::rankView*>(game::RankController::instance()->getView("rankView"));
  }
  int64_t sentOfType(const std::string& name, int64_t type) {
    int64_t n = 0;
    for (const auto& r : server.received(name))
      if (!r.args.empty() && r.args[0].asInt() == type) ++n;
    return n;
  }
};

TEST_F(RankRoadTest, TheSystemMenuOpensTheLeaderboardWithTheServersPlaces) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn10"));
  ASSERT_TRUE(until([&] { return opened("rankView"); }, 3));
  game::rankView* view = window();
  ASSERT_NE(view, nullptr);
  // Tab 1: the level ranking, with the rival above the player.
  ASSERT_TRUE(until([&] { return view->cardPlayer(2) != 0; }, 3));
  EXPECT_EQ(host.get("card1/name").getText(), "排行高手");
  EXPECT_EQ(host.get("card1/value").getText(), "95级");
  EXPECT_EQ(host.get("card2/name").getText(), "榜上行者");
  EXPECT_TRUE(until([&] { return host.get("myRank").getText() == "2"; }, 3)) << host.get("myRank").getText();
  EXPECT_EQ(sentOfType("query_rank_info", RT::RANK_TYPE_LEVEL), 1);
  EXPECT_EQ(sentOfType("query_user_rank_info", RT::RANK_TYPE_LEVEL), 1);
  // The same tab again sends nothing; tab 2 asks for the combat-power ranking.
  ASSERT_TRUE(host.click("tab1"));
  ASSERT_TRUE(host.click("tab2"));
  ASSERT_TRUE(until([&] { return sentOfType("query_rank_info", RT::RANK_TYPE_COMBAT_POWER) == 1; }, 3));
  EXPECT_EQ(sentOfType("query_rank_info", RT::RANK_TYPE_LEVEL), 1);
  EXPECT_EQ(view->selectedType(), RT::RANK_TYPE_COMBAT_POWER);
  // Closing drops the normal rankings, so the next opening starts afresh.
  core::UI::instance().close("rankView");
  ASSERT_TRUE(until([&] { return !opened("rankView"); }, 2));
  EXPECT_TRUE(game::RankController::instance()->getRankData(RT::RANK_TYPE_LEVEL)->empty());
}

// The server refuses what it does not rank and pages it cannot give.
TEST_F(RankRoadTest, TheServerRefusesUnknownRankingsAndBadPages) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* rank = game::RankController::instance();
  ASSERT_NE(rank, nullptr);
  server.clearReceived();
  rank->query_rank_info(77, 1, 10);
  rank->query_rank_info(RT::RANK_TYPE_LEVEL, 0, 10);
  rank->query_rank_info(RT::RANK_TYPE_LEVEL, 1, 500);
  ASSERT_TRUE(until([&] { return server.count("query_rank_info") == 3; }, 3));
  until([] { return false; }, 0.3);
  EXPECT_TRUE(rank->getRankData(RT::RANK_TYPE_LEVEL)->empty()) << "no page was answered";
}

}  // namespace

namespace {

// The ranking titles' popups: a change set of two series shows the first,
// the put-on button the second, and the next press closes the popup; a
// changed title names both; the corner tip is captioned by its lowest title.
TEST_F(RankRoadTest, TheRankTitlePopupsShowEachSeriesInTurn) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::RankController::instance()->entered(); }, 5));
  game::TitleChangeTable changes;
  changes[1] = {{3, 1}};
  changes[2] = {{4, 1}, {3, 2}};
  game::RankController::showMoreGetAndLost(changes);
  ASSERT_TRUE(until([&] { return opened("RankTitleChange"); }, 3));
  auto* popup = dynamic_cast<game::RankTitleChange*>(core::UI::instance().getOpenedUI("RankTitleChange"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->gainShown());
  EXPECT_EQ(popup->queued(), 1u);
  ASSERT_TRUE(host.click("btnPutOn"));
  EXPECT_TRUE(popup->lossShown()) << "the same place in another ranking: the changed-title text";
  EXPECT_NE(host.get("content").getText().find("称号变更为"), std::string::npos);
  // A set whose only group stands at place 2 shows nothing, and the put-on button closes.
  game::TitleChangeTable later;
  later[2] = {{4, 2}};
  popup->showMoreTitle(later);
  EXPECT_TRUE(popup->lossShown()) << "the popup keeps what it showed";
  EXPECT_NE(host.get("content").getText().find("称号变更为"), std::string::npos);
  EXPECT_EQ(popup->queued(), 1u);
  ASSERT_TRUE(host.click("btnPutOn"));
  EXPECT_TRUE(until([&] { return !opened("RankTitleChange"); }, 2));
  game::RankController::showGetAndLostTips({{4, 1}, {3, 2}});
  ASSERT_TRUE(until([&] { return opened("TipRankChange"); }, 3));
  EXPECT_EQ(host.get("caption").getText(), "更新称号") << "the lowest title id is a loss";
  EXPECT_EQ(host.get("titleName").getText(), "战力排行");
  ASSERT_TRUE(host.click("btnCK"));
  EXPECT_TRUE(until([&] { return opened("rankView") && !opened("TipRankChange"); }, 3));
}

}  // namespace

namespace {

// A ranking title gained while the leaderboard is closed waits with the
// titles: the window's opening shows it in the large popup, and its closing
// drops it, so the next opening shows nothing.
class RankTitleRoadTest : public RankRoadTest {
 protected:
  gameserver::Titles titles{server};
};

TEST_F(RankTitleRoadTest, TheLeaderboardOpensWithTheTitleGainedMeanwhileAndForgetsItWhenClosed) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::RankController::instance()->entered(); }, 5));
  game::chengweiController* own = game::chengweiController::instance();
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(until([&] { return !own->get_title_info().empty(); }, 3)) << "the first titles never came";
  titles.grant(server, roadRole, 3, 0);  // the level ranking's first place
  ASSERT_TRUE(until([&] { return own->getShowTitleTab().count(1) > 0; }, 3)) << "the gain was not noted";
  if (opened("TipRankChange")) core::UI::instance().close("TipRankChange");
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn10"));
  ASSERT_TRUE(until([&] { return opened("rankView"); }, 3));
  ASSERT_TRUE(until([&] { return opened("RankTitleChange"); }, 3)) << "the pending gain was not shown";
  core::UI::instance().close("RankTitleChange");
  core::UI::instance().close("rankView");
  ASSERT_TRUE(until([&] { return !opened("rankView") && !opened("RankTitleChange"); }, 2));
  EXPECT_TRUE(own->getShowTitleTab().empty()) << "the closed window kept the pending changes";
  core::UI::instance().open("rankView");
  ASSERT_TRUE(until([&] { return opened("rankView"); }, 3));
  until([] { return false; }, 0.5);
  EXPECT_FALSE(opened("RankTitleChange"));
}

}  // namespace
