// The training ground's arena in the client booted as main boots it: the map
// corner's window, its teleport page and the training ground's entry take
// the player onto the arena's map, where the arena's scene stands over the
// hidden main screen with the place, the challenges left and the challenge
// list. A won challenge raises the place (the activity statistic follows),
// the first win's reward is taken and its badge goes, the day's challenges
// run out with the server's text, and the way out leads back to the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wanfa/view/jinjiSceneView.h"
#include "qvgame/wanfa/wanfaController.h"
#include "tools/gameserver/ArenaLadder.h"
#include "tools/gameserver/Bag.h"

namespace {

using gameserver::ArenaLadder;

class ArenaRoadTest : public apptest::ClientBootFixture {
 protected:
  ArenaRoadTest() : ClientBootFixture("arenaacc", {0, "演武者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  ArenaLadder ladder{server, bag};

  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  std::string text(const std::string& path) {
    qv::Widget* w = host.find(path);
    return w ? w->getText() : std::string("<none>");
  }
  bool shown(const std::string& path) {
    qv::Widget* w = host.find(path);
    return w && w->isVisible();
  }
  // A tap on the widget as a finger gives it: what lies on top there takes it.
  bool tap(qv::Widget* w) {
    if (!w) return false;
    qv::Widget* hit = nullptr;
    auto reaches = [&] {
      hit = qv::WidgetManager::getSingleton().hitWidget(w->getWorldCenter());
      for (qv::Widget* h = hit; h; h = h->getParentWidget())
        if (h == w) return true;
      return false;
    };
    if (!until(reaches, 3)) {
      ADD_FAILURE() << "a tap on " << w->getName() << " reaches " << (hit ? hit->getName() : "nothing");
      return false;
    }
    host.tapAt(w->getWorldCenter());
    return true;
  }
  bool tipShown(const std::string& t) {
    const auto all = game::TipController::instance().tips();
    return std::find(all.begin(), all.end(), t) != all.end();
  }
};

TEST_F(ArenaRoadTest, TheTeleportLeadsIntoTheArenaWhereAWinRaisesThePlaceAndTheFirstWinsRewardIsTaken) {
  bag.setCapacity(roadRole, 40);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  EXPECT_EQ(game::ActManagerController::getPKLv(), 0) << "unranked";

  // The map corner, the teleport page, the training ground.
  ASSERT_TRUE(until([&] { return opened("HudMainNew"); }));
  ASSERT_TRUE(host.click("click_expand"));
  ASSERT_TRUE(until([&] { return opened("mapBaseView"); }, 3));
  ASSERT_TRUE(tap(host.find("pageRBtn2"))) << "no teleport page";
  ASSERT_TRUE(until([&] { return shown("mapBtn5"); }, 3)) << "the training ground's entry is not offered";
  EXPECT_EQ(text("mapBtn5"), "演武场");
  ASSERT_TRUE(tap(host.find("mapBtn5")));
  ASSERT_TRUE(realTime([&] { return curMap() == ArenaLadder::kMap && opened("jinjiSceneView"); }, 10))
      << "not on the arena's map with its scene";
  EXPECT_TRUE(game::wanfaController::jinjiSceneShown);

  // The place, the challenges left and the five places above.
  ASSERT_TRUE(until([&] { return text("jinjiSceneView/rankTxt") == "当前排名：第21名"; }, 5)) << text("jinjiSceneView/rankTxt");
  EXPECT_EQ(text("jinjiSceneView/countTxt"), "今日剩余挑战次数：5");
  EXPECT_EQ(text("jinjiSceneView/row1/place"), "第16名");
  EXPECT_EQ(text("jinjiSceneView/row1/name"), "演武弟子16");
  EXPECT_EQ(text("jinjiSceneView/row5/place"), "第20名");
  expectOnScreen({"jinjiSceneView"});
  for (const std::string& fault :
       qv::layoutFaults(*dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("jinjiSceneView"))->ui(),
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "jinjiSceneView: " << fault;
  EXPECT_EQ(game::ActManagerController::getPKLv(), 21) << "the statistic reads the arena's place";
  EXPECT_TRUE(game::wanfaController::checkJinji());
  EXPECT_FALSE(shown("jinjiSceneView/award1/red")) << "no win yet";
  EXPECT_TRUE(shown("jinjiSceneView/award2/red")) << "the place's daily reward waits";
  EXPECT_TRUE(shown("jinjiSceneView/award3/red")) << "the best place's career reward waits";

  // A won challenge of place 16: the places swap, the first win's reward lights.
  server.clearReceived();
  ASSERT_TRUE(tap(host.find("jinjiSceneView/row1/btn")));
  ASSERT_TRUE(until([&] { return text("jinjiSceneView/rankTxt") == "当前排名：第16名"; }, 10)) << text("jinjiSceneView/rankTxt");
  EXPECT_EQ(server.count("arena_challenge"), 1u);
  EXPECT_EQ(ladder.rankOf(roadRole), 16);
  EXPECT_EQ(text("jinjiSceneView/resultTxt"), "挑战演武弟子16胜利，排名升至第16名");
  EXPECT_EQ(text("jinjiSceneView/countTxt"), "今日剩余挑战次数：4");
  EXPECT_EQ(text("jinjiSceneView/row1/place"), "第11名");
  EXPECT_EQ(game::ActManagerController::getPKLv(), 16);
  EXPECT_TRUE(shown("jinjiSceneView/award1/red"));

  // The first win's reward is taken once; a second tap hears the server's refusal.
  ASSERT_TRUE(tap(host.find("jinjiSceneView/award1")));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, 3190001) == 1; }, 10)) << "the first win's reward was not paid";
  ASSERT_TRUE(until([&] { return !shown("jinjiSceneView/award1/red"); }, 5)) << "the taken reward kept its badge";
  ASSERT_TRUE(tap(host.find("jinjiSceneView/award1")));
  EXPECT_TRUE(until([&] { return tipShown("奖励已领取"); }, 5));
  EXPECT_EQ(bag.countOf(roadRole, 3190001), 1);

  // The day's challenges: a win up to 11, then three losses to 寒江孤影 (110000).
  const auto challengeFirstRow = [&](int leftAfter) {
    ASSERT_TRUE(tap(host.find("jinjiSceneView/row1/btn")));
    ASSERT_TRUE(until([&] { return text("jinjiSceneView/countTxt") == "今日剩余挑战次数：" + std::to_string(leftAfter); }, 10))
        << text("jinjiSceneView/countTxt");
  };
  ASSERT_NO_FATAL_FAILURE(challengeFirstRow(3));
  EXPECT_EQ(text("jinjiSceneView/rankTxt"), "当前排名：第11名");
  for (int left : {2, 1, 0}) ASSERT_NO_FATAL_FAILURE(challengeFirstRow(left));
  EXPECT_EQ(text("jinjiSceneView/resultTxt"), "挑战寒江孤影失败，排名不变");
  EXPECT_EQ(ladder.rankOf(roadRole), 11);
  EXPECT_FALSE(game::wanfaController::checkJinji()) << "no challenge left";
  ASSERT_TRUE(tap(host.find("jinjiSceneView/row1/btn")));
  EXPECT_TRUE(until([&] { return tipShown("今日挑战次数已用完"); }, 5)) << "the sixth challenge's refusal";
  EXPECT_EQ(ladder.rankOf(roadRole), 11);

  // The way out: back in the town, the scene gone.
  ASSERT_TRUE(tap(host.find("jinjiSceneView/leaveBtn")));
  ASSERT_TRUE(realTime([&] { return curMap() == ArenaLadder::kTown; }, 10)) << "the way out";
  EXPECT_TRUE(until([&] { return !opened("jinjiSceneView"); }, 3));
  EXPECT_FALSE(game::wanfaController::jinjiSceneShown);
}

}  // namespace
