// The special instances in the client booted as main boots it: the tower NPC's
// window leads into the tower, where two floors are climbed through the
// settlement's "下一层"; the ring NPC's entry window leads into the ring
// dungeon, where the die is thrown once the floor's boss is down; the escort
// master's cart is taken and the cart's automatic escort brings it to the
// hand-in NPC, which ends the escort.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/CarAI/CarAIController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/ringfuben/view/mainTJPanel.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tower/TowerRules.h"
#include "qvgame/tower/view/mainTTTPanel.h"
#include "qvgame/yabiao/view/mainYaBiaoPanel.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/Escort.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/RingDungeon.h"
#include "tools/gameserver/Tower.h"

namespace {

using core::Value;
constexpr int64_t kTown = 101, kTower = 420, kRing = 1981;

class SpecialInstanceRoadTest : public apptest::ClientBootFixture {
 protected:
  SpecialInstanceRoadTest() : ClientBootFixture("specialacc", {0, "登塔者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::Tower tower{server, bag};
  gameserver::RingDungeon ring{server, bag, shop};
  gameserver::Escort escort{server};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  template <class Panel>
  Panel* panel() {
    auto* fb = game::fubenController::instance();
    return fb ? dynamic_cast<Panel*>(fb->currentPanel()) : nullptr;
  }
  // Beside an NPC, then the tap that opens its window.
  void talkTo(int64_t npc, int x, int y, const std::string& window) {
    ASSERT_TRUE(server.placeRole(roadRole, x, y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(npc));
    ASSERT_TRUE(until([&] { return opened(window); }, 5)) << "the NPC opened no " << window;
  }
  void enterThroughTheEntryWindow() {
    ASSERT_TRUE(until([&] { return host.find("activeEnter/enterBtn") && host.find("activeEnter/enterBtn")->isEnabled(); }, 5))
        << "the NPC offered nothing";
    ASSERT_TRUE(host.click("activeEnter/enterBtn"));
  }
};

TEST_F(SpecialInstanceRoadTest, TheTowerIsClimbedTwoFloorsAndLeft) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Tower::kNpc, 14, 27, "fubenTTTView"));
  ASSERT_TRUE(until([&] { return host.find("fubenTTTView/floorTxt")->getText() == "1重天1层"; }, 5))
      << "the tower record drew no floor";
  EXPECT_EQ(host.find("fubenTTTView/dayBtn")->getText(), "每日奖励");
  server.clearReceived();
  ASSERT_TRUE(host.click("fubenTTTView/enterBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTower && curMap() == kTower; }, 10)) << "not in the tower";
  ASSERT_TRUE(until([&] { return panel<game::mainTTTPanel>() && panel<game::mainTTTPanel>()->floor() == 1; }, 5));
  EXPECT_FALSE(opened("fubenTTTView")) << "the climb closes the tower window";
  EXPECT_EQ(host.find("mainTTTPanel/mapName")->getText(), "通天塔:1重天1层");

  // The first floor's boss falls to the automatic fight; the settlement offers the next floor.
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(realTime([&] { return tower.highest(roadRole) == 1 && tips.fbResultWindow() != nullptr; }, 60))
      << "floor 1 was not cleared";
  ASSERT_TRUE(host.click("TipFbResultView/btnRight"));
  ASSERT_TRUE(until([&] { return panel<game::mainTTTPanel>() && panel<game::mainTTTPanel>()->floor() == 2; }, 5));
  EXPECT_EQ(server.count("ttt_startNext"), 1u);
  ASSERT_TRUE(realTime([&] { return tower.highest(roadRole) == 2 && tips.fbResultWindow() != nullptr; }, 60))
      << "floor 2 was not cleared";

  // Taking the reward leaves the tower.
  ASSERT_TRUE(host.click("TipFbResultView/btnLeft"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return game::fubenController::instance()->currentPanel() == nullptr; }, 3));
}

// The tower window lists the first places of the tower ranking; its link
// opens the whole ranking, where the player's own line shows the place.
TEST_F(SpecialInstanceRoadTest, TheTowerRankingListsTheFloorsCleared) {
  gameserver::Ranks::install(server, {{gameserver::Tower::kRankType,
                                       [this](int64_t id) { return tower.lockedHighest(id); }}});
  tower.setHighest(roadRole, 12);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Tower::kNpc, 14, 27, "fubenTTTView"));
  const std::string first = "登塔者  " + game::tower::floorText(12);
  ASSERT_TRUE(until([&] { return host.find("fubenTTTView/rank1")->getText() == first; }, 10))
      << host.find("fubenTTTView/rank1")->getText();
  EXPECT_EQ(host.find("fubenTTTView/rank2")->getText(), "");
  server.clearReceived();
  ASSERT_TRUE(host.click("fubenTTTView/rankLink"));
  ASSERT_TRUE(until([&] { return opened("tttRankView"); }, 10)) << "the link opened no ranking";
  EXPECT_EQ(host.find("tttRankView/row1")->getText(), "1. " + first);
  EXPECT_EQ(host.find("tttRankView/row2")->getText(), "");
  ASSERT_TRUE(until([&] { return host.find("tttRankView/myRank")->getText().find("第1名") != std::string::npos; }, 10))
      << host.find("tttRankView/myRank")->getText();
  auto* view = dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("tttRankView"));
  ASSERT_NE(view, nullptr);
  for (const std::string& fault : qv::layoutFaults(*view->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "tttRankView: " << fault;
  for (const std::string& fault :
       qv::layoutFaults(*dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("fubenTTTView"))->ui(),
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "fubenTTTView: " << fault;
  ASSERT_TRUE(host.click("fubenTTTView/rankLink"));
  EXPECT_TRUE(opened("tttRankView")) << "a second press keeps the one ranking";
  EXPECT_EQ(server.count("query_rank_info"), 0u) << "the ranking window asks nothing itself";
}

TEST_F(SpecialInstanceRoadTest, TheRingDiceGoUpOnceTheFloorsBossIsDown) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::RingDungeon::kNpc, 18, 27, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kRing && curMap() == kRing; }, 10)) << "not in the ring dungeon";
  ASSERT_TRUE(until([&] { return panel<game::mainTJPanel>() && panel<game::mainTJPanel>()->normalPrice() == 0; }, 5))
      << "the day's free throws were not shown";
  auto* tj = panel<game::mainTJPanel>();
  EXPECT_EQ(tj->floor(), 1);
  EXPECT_EQ(host.find("mainTJPanel/costLab1")->getText(), "免费(3次)");
  // The boss stands: the client asks nothing.
  server.clearReceived();
  ASSERT_TRUE(host.click("mainTJPanel/btn1"));
  EXPECT_EQ(server.count("throw_ring_fb_dice"), 0u);

  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] { return game::fubenController::getActivityData(kRing).get("InitValues").get(4).asInt() == 1; }, 60))
      << "the floor's boss was not killed";
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(host.click("mainTJPanel/btn1"));
  ASSERT_TRUE(until([&] { return ring.floorOf(roadRole) > 1 && panel<game::mainTJPanel>()->floor() == ring.floorOf(roadRole); }, 5))
      << "the throw did not take the player up";
  EXPECT_EQ(server.count("throw_ring_fb_dice"), 1u);
  EXPECT_NE(host.find("mainTJPanel/resultTxt")->getText().find("掷出"), std::string::npos) << "the throw's points";
  EXPECT_TRUE(until([&] { return host.find("mainTJPanel/costLab1")->getText() == "免费(2次)"; }, 3));
}

TEST_F(SpecialInstanceRoadTest, AnEscortCartIsTakenAndEscortedToTheHandIn) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Escort::kMasterNpc, 6, 27, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  // The cart taken opens the escort panel, whose automatic escort sets off at once.
  ASSERT_TRUE(until([&] { return panel<game::mainYaBiaoPanel>() != nullptr; }, 5)) << "no escort panel";
  EXPECT_FALSE(game::fubenController::isInFuben());
  EXPECT_NE(host.find("mainYaBiaoPanel/carTxt")->getText().find("一级镖车"), std::string::npos);
  ASSERT_TRUE(realTime([&] { return escort.handedIn(roadRole) == 1; }, 120)) << "the cart did not reach the hand-in";
  EXPECT_GT(server.count("carriage_move"), 0u);
  ASSERT_TRUE(until([&] { return game::fubenController::instance()->currentActivity() == 0; }, 5))
      << "the escort's end closes its panel";
  EXPECT_EQ(mapOfRole(), kTown);
}

// A robber takes the cart on the way: the result names the cart as it was
// escorted, and the escort and its cart's automatic play end.
TEST_F(SpecialInstanceRoadTest, ARobbedCartEndsTheEscortWithItsResult) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Escort::kMasterNpc, 6, 27, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  ASSERT_TRUE(until([&] { return panel<game::mainYaBiaoPanel>() != nullptr; }, 5)) << "no escort panel";
  ASSERT_TRUE(escort.rob(roadRole));
  ASSERT_TRUE(until([&] { return game::fubenController::instance()->currentActivity() == 0; }, 5))
      << "the robbery ends the escort";
  EXPECT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "the escort's result";
  auto* car = game::CarAIController::instance();
  EXPECT_FALSE(car->following() || car->escorting()) << "the cart's automatic play goes on";
  EXPECT_EQ(escort.handedIn(roadRole), 0);
}

}  // namespace
