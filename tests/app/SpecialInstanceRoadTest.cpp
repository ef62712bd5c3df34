// The special instances in the client booted as main boots it: the tower NPC's
// window leads into the tower, where two floors are climbed through the
// settlement's "下一层"; the ring NPC's entry window leads into the ring
// dungeon, where the die is thrown once the floor's boss is down; the escort
// master's cart is taken and the cart's automatic escort brings it to the
// hand-in NPC, which ends the escort. The town's banquet herald leads into
// the imperial town, whose portions roll up in the chicken window; the wave
// dungeon's warden into the waves, whose panel counts the kills and shows
// the run on leaving; the mine's overseer into the mine, whose panel marks
// the free spots, starts a mining at the nearest and finishes it for
// ingots; the hang-up guide onto the hang-up map with its VIP bonus; the
// sky-book hall's guard into the hall, whose keeper is fought for fragments
// and whose exit leads back to the sky-book envoy. A red-name role is taken
// to the prison, whose keeper holds it until potions lower its PK value.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "qvgame/rank/RankController.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/utils/Common.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/CarAI/CarAIController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/hook/HookController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudMapView.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/fuben/view/mainFMLPanel.h"
#include "qvgame/fuben/view/mainHoodMap.h"
#include "qvgame/fuben/view/mainPrisonView.h"
#include "qvgame/fuben/view/mainTSTaskPanel.h"
#include "qvgame/fuben/view/mainWKPanel.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/ringfuben/view/mainTJPanel.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/scene_objects/InteractiveSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tower/TowerRules.h"
#include "qvgame/tower/view/mainTTTPanel.h"
#include "qvgame/townevent/view/mainTTCJ.h"
#include "qvgame/wanfa/view/wanfaRecommendView.h"
#include "qvgame/wanfa/view/wkViews.h"
#include "qvgame/wanfa/wanfaController.h"
#include "qvgame/yabiao/view/mainYaBiaoPanel.h"
#include "qvgame/yabiao/yabiaoController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/Escort.h"
#include "tools/gameserver/HangUpMap.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mining.h"
#include "tools/gameserver/Prison.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/RingDungeon.h"
#include "tools/gameserver/SkyBookMap.h"
#include "tools/gameserver/Tower.h"
#include "tools/gameserver/TownEvent.h"
#include "tools/gameserver/WaveDungeon.h"

namespace {

using core::Value;
// The tests compare these ids with both the server's map for the role and the client's scene id.
// kTown is where the role stands after the boot and where the ways out of the instances bring it
// back.
constexpr int64_t kTown = 101, kTower = 420, kRing = 1981;

// The fixture boots one client against the in-process server of its base class, and each
// gameserver member adds one feature to that server. The base is constructed before the members,
// so `server` is ready for their initializers. A test seeds state through these members, acts
// through the client's windows or events, and then compares what the server holds with what the
// client shows.
class SpecialInstanceRoadTest : public apptest::ClientBootFixture {
 protected:
  // The role's name is not only decoration: the ranking test builds its expected line from it, so
  // a new name here has to be carried over there.
  SpecialInstanceRoadTest() : ClientBootFixture("specialacc", {0, "登塔者", 11, 60, 1}) {}
  // Declaration order matters from here on. Members are constructed from top to bottom and several
  // take references to earlier ones: the shop needs the bag, and the ring dungeon and the mining
  // need both bag and shop. Moving bag or shop below a user would hand out a reference to an
  // object not yet constructed.
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::Tower tower{server, bag};
  gameserver::RingDungeon ring{server, bag, shop};
  gameserver::Escort escort{server};
  gameserver::TownEvent townEvent{server};
  gameserver::WaveDungeon waves{server};
  gameserver::Mining mining{server, bag, shop};
  gameserver::HangUpMap hangUp{server};
  gameserver::SkyBookMap skyBook{server};
  gameserver::Prison prison{server, bag};

  // The server's view of where the role is. A role without a place gives 0, which equals none of
  // the maps the tests wait for, so a poll simply goes on instead of dereferencing null.
  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  // The client's view of the same thing, 0 while there is no scene controller. The waits for a map
  // change ask for mapOfRole() and curMap() together, because the server's move and the client's
  // scene change are two separate steps and the checks that follow need both done.
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  // Gives the current instance panel if it is of the wanted type, and null when there is no
  // controller, no panel or a panel of another type. The waits call it again on every poll and
  // test it for null first, since the panel may not be there yet when the map is.
  template <class Panel>
  Panel* panel() {
    auto* fb = game::fubenController::instance();
    return fb ? dynamic_cast<Panel*>(fb->currentPanel()) : nullptr;
  }
  // Beside an NPC, then the tap that opens its window.
  void talkTo(int64_t npc, int x, int y, const std::string& window) {
    // The role is put beside the NPC on the server, and the tap is a NPCClicked event sent
    // straight to the event bus, so no walk and no hit on the NPC's picture is involved. A failed
    // ASSERT returns only from this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; without the wrapper the test would run on with no window.
    ASSERT_TRUE(server.placeRole(roadRole, x, y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(npc));
    ASSERT_TRUE(until([&] { return opened(window); }, 5)) << "the NPC opened no " << window;
  }
  void enterThroughTheEntryWindow() {
    // Several NPCs share the window activeEnter, so where its button leads depends on the talkTo
    // just before. The button has to exist and be enabled before it is clicked. The helper returns
    // right after the click, and waiting for the map or the panel is left to the caller.
    ASSERT_TRUE(until([&] { return host.find("activeEnter/enterBtn") && host.find("activeEnter/enterBtn")->isEnabled(); }, 5))
        << "the NPC offered nothing";
    ASSERT_TRUE(host.click("activeEnter/enterBtn"));
  }
};

TEST_F(SpecialInstanceRoadTest, TheTowerIsClimbedTwoFloorsAndLeft) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Tower::kNpc, 14, 27, "fubenTTTView"));
  // The window can be open before the tower's record has arrived. Waiting for the floor number
  // here lets the reads below be made at once, without polls of their own.
  ASSERT_TRUE(until([&] { return host.find("fubenTTTView/layerTxt")->getText() == "1"; }, 5))
      << "the tower record drew no floor";
  EXPECT_EQ(host.find("fubenTTTView/heavenTxt1")->getText(), "1");
  EXPECT_EQ(host.find("fubenTTTView/heavenTxt2")->getText(), "1");
  EXPECT_EQ(host.find("fubenTTTView/dayBtn")->getText(), "每日奖励");
  // The stage column: layers 6 down to 1, the first floor's row marked.
  EXPECT_EQ(host.find("fubenTTTView/stage6")->getText(), "第1层");
  EXPECT_TRUE(host.find("fubenTTTView/stage6/mark")->isVisible());
  EXPECT_EQ(host.find("fubenTTTView/stage6/mark")->getPicture(), "a_ttt_ceng_s.png");
  // Row i stands for layer 7 - i, so layer 1 is in stage6 and layer 6 in stage1. Checking the
  // opposite end of the column shows that the mark belongs to one layer and is not drawn on every
  // row.
  EXPECT_FALSE(host.find("fubenTTTView/stage1/mark")->isVisible());
  EXPECT_EQ(host.find("fubenTTTView/stage1/pic")->getPicture(), "a_ttt_ceng.png");
  // Each row's floor label shows whole beside the row's icon: the span its
  // glyphs take (a full square for a Chinese glyph, about half for a digit),
  // placed as the label aligns it, starts right of the icon.
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    qv::Widget* row = host.find("fubenTTTView/stage" + std::to_string(i));
    qv::Widget* pic = host.find("fubenTTTView/stage" + std::to_string(i) + "/pic");
    ASSERT_TRUE(row && pic);
    const std::string text = row->getText();
    // The text is UTF-8, walked byte by byte. A byte of 0x80 or more starts a Chinese glyph, taken
    // as three bytes and one full font size; any other byte is one character of 0.6 font sizes.
    // "第1层" is 3 + 1 + 3 bytes and gives 1 + 0.6 + 1 = 2.6 font sizes, so 52 at size 20. A label
    // with two-byte or four-byte characters would need another step.
    float span = 0;
    for (size_t k = 0; k < text.size();) {
      const bool wide = static_cast<unsigned char>(text[k]) >= 0x80;
      span += row->getFontSize() * (wide ? 1.0f : 0.6f);
      k += wide ? 3 : 1;
    }
    // The label's box can be wider than its text, so the box's left edge alone would not tell
    // where the glyphs begin. With a box 100 wide and a span of 52, 48 is free: centred text
    // starts 24 into the box, right-aligned text 48, and left-aligned text at 0. Text wider than
    // its box makes the free part negative, and centred or right-aligned text then starts left of
    // the box.
    const engine::Rect box = row->getWorldRect();
    const float free = box.size.width - span;
    const float left = box.origin.x + (row->getTextAlign() == "center" ? free / 2 : row->getTextAlign() == "right" ? free : 0);
    EXPECT_GT(left, pic->getWorldRect().origin.x + pic->getWorldRect().size.width) << "the icon covers " << text;
  }
  // The floor's rewards as tiles.
  EXPECT_TRUE(host.find("fubenTTTView/award1/icon")->isVisible());
  EXPECT_NE(host.find("fubenTTTView/award1/name")->getText(), "");
  // The layout check returns a list of messages, and each becomes a failure of its own through
  // ADD_FAILURE. The test goes on after them, so one run reports every fault of the window and not
  // just the first. The other windows below are checked in the same way.
  for (const std::string& fault :
       qv::layoutFaults(*dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("fubenTTTView"))->ui(),
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "fubenTTTView: " << fault;
  // The counts of ttt_startNext and leave_map further down start from this point, so what the boot
  // and the talk sent cannot add to them.
  server.clearReceived();
  ASSERT_TRUE(host.click("fubenTTTView/enterBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTower && curMap() == kTower; }, 10)) << "not in the tower";
  ASSERT_TRUE(until([&] { return panel<game::mainTTTPanel>() && panel<game::mainTTTPanel>()->floor() == 1; }, 5));
  EXPECT_FALSE(opened("fubenTTTView")) << "the climb closes the tower window";
  EXPECT_EQ(host.find("mainTTTPanel/mapName")->getText(), "通天塔:1重天1层");

  // The next star-fate slot the climb opens stands on the panel while the
  // top-right menu is closed; the menu's button expanding it hides the line.
  auto* hud = game::HudController::instance();
  auto* corner = dynamic_cast<game::HudMapView*>(hud->subView("HudMapView"));
  ASSERT_NE(corner, nullptr);
  // The menu's button can hang in either of two parents, so the view's container is searched first
  // and then its whole UI. The button is reached through the view and not by a path, so the tap is
  // made at its centre in world coordinates. The lambda returns void because it uses ASSERT_NE,
  // and its callers check for a fatal failure.
  auto tapMenu = [&] {
    qv::Widget* b = corner->container() ? corner->container()->getChild("menu") : nullptr;
    if (!b && corner->allUI()) b = corner->allUI()->getChild("menu");
    ASSERT_NE(b, nullptr);
    host.tapAt(b->convertToWorldSpace(engine::Vec2(b->getWidth() / 2, b->getHeight() / 2)));
  };
  // A preview that does not exist counts as hidden, so the same lambda serves both the wait for it
  // to appear and the wait for it to go.
  auto previewShown = [&] {
    qv::Widget* p = host.find("mainTTTPanel/preview");
    return p && p->isVisible();
  };
  // The tap toggles the menu, so it is made only when the menu is open. Tapping regardless would
  // open a menu that was already closed, and the wait below would then fail.
  if (hud->getOpenState()) ASSERT_NO_FATAL_FAILURE(tapMenu());
  ASSERT_TRUE(until([&] { return !hud->getOpenState(); }, 3)) << "the menu did not close";
  ASSERT_TRUE(until(previewShown, 3)) << "no star-fate preview with the menu closed";
  EXPECT_EQ(host.find("mainTTTPanel/preview/name")->getText(), "七杀·冥想星命槽");
  EXPECT_EQ(host.find("mainTTTPanel/preview/line")->getText(), "1重天10层解锁");
  ASSERT_NO_FATAL_FAILURE(tapMenu());
  EXPECT_TRUE(until([&] { return hud->getOpenState() && !previewShown(); }, 3)) << "the expanded menu keeps the preview";

  // The first floor's boss falls to the automatic fight; the settlement offers the next floor.
  auto& tips = game::TipController::instance();
  // The test sets no AI state here, unlike the ring, wave and hang-up tests: entering the tower
  // has to start the fight by itself. Both halves of the condition are needed, as the server's
  // record proves the clear and the window must exist before its button can be clicked.
  ASSERT_TRUE(realTime([&] { return tower.highest(roadRole) == 1 && tips.fbResultWindow() != nullptr; }, 60))
      << "floor 1 was not cleared";
  ASSERT_TRUE(host.click("TipFbResultView/btnRight"));
  ASSERT_TRUE(until([&] { return panel<game::mainTTTPanel>() && panel<game::mainTTTPanel>()->floor() == 2; }, 5));
  // One press of the settlement's button has to send one request. The floor shown by the panel
  // would look the same if the client had asked twice.
  EXPECT_EQ(server.count("ttt_startNext"), 1u);
  // Asking for a highest floor of 2 keeps the first floor's settlement from meeting this wait,
  // since a window alone does not tell which floor it belongs to.
  ASSERT_TRUE(realTime([&] { return tower.highest(roadRole) == 2 && tips.fbResultWindow() != nullptr; }, 60))
      << "floor 2 was not cleared";

  // Taking the reward leaves the tower.
  ASSERT_TRUE(host.click("TipFbResultView/btnLeft"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  // Arriving in the town is not the end of leaving: the controller also has to drop the tower's
  // panel, which may come a moment after the scene change.
  EXPECT_TRUE(until([&] { return game::fubenController::instance()->currentPanel() == nullptr; }, 3));
}

// In the tower the task area shows the tower's panel first; its task tab
// gives the task panel its list back and the instance tab the panel again.
// A fight that runs out of time recommends ways to grow stronger, whose
// button follows its way.
TEST_F(SpecialInstanceRoadTest, TheTowersTabsSwitchTheTaskAreaAndALostFightRecommendsWaysToGrowStronger) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Tower::kNpc, 14, 27, "fubenTTTView"));
  ASSERT_TRUE(until([&] { return host.find("fubenTTTView/enterBtn") != nullptr; }, 5));
  ASSERT_TRUE(host.click("fubenTTTView/enterBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTower && curMap() == kTower; }, 10)) << "not in the tower";
  ASSERT_TRUE(until([&] { return panel<game::mainTTTPanel>() && panel<game::mainTTTPanel>()->floor() == 1; }, 5));

  // The activity parent is the HUD's task panel, which shares its area with the tower's panel.
  // Frame and list are looked up once and kept, because switching tabs is expected to show and
  // hide these same widgets and not to build new ones.
  auto* tasks = game::HudController::instance()->getActivityParent();
  ASSERT_NE(tasks, nullptr);
  qv::Widget* frame = host.find("mainTTTPanel/fbBg");
  qv::Widget* taskList = tasks->widget("renwuBg");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(taskList, nullptr);
  // Checks one tab's whole state, so each switch is tested in both directions. On tab 1 the
  // tower's frame is visible, the task list hidden and the task panel marked as in an instance; on
  // tab 2 all three are reversed. The tab buttons have to stay visible on both, or there would be
  // no way back. It polls nothing, so a click must take effect at once.
  auto expectTab = [&](int tab) {
    SCOPED_TRACE(tab);
    EXPECT_EQ(panel<game::mainTTTPanel>()->tab(), tab);
    EXPECT_EQ(frame->isVisible(), tab == 1) << "the panel's frame";
    EXPECT_EQ(taskList->isVisible(), tab == 2) << "the task list";
    EXPECT_EQ(tasks->inFuben(), tab == 1);
    EXPECT_TRUE(host.find("mainTTTPanel/selectBtn1")->isVisible()) << "the tabs stay";
    EXPECT_EQ(host.find("mainTTTPanel/selectBtnname1")->getPicture(),
              tab == 1 ? game::mainBaseView::kTabInstanceOn : game::mainBaseView::kTabInstanceOff);
    EXPECT_EQ(host.find("mainTTTPanel/selectBtnname2")->getPicture(),
              tab == 2 ? game::mainBaseView::kTabTaskOn : game::mainBaseView::kTabTaskOff);
  };
  expectTab(1);
  expectOnScreen({"mainTTTPanel"});
  // The pair covers neither the task panel's own tabs and toggle nor the player's head.
  const engine::Rect pair = host.find("mainTTTPanel/baseTabs")->getWorldRect();
  // The widgets hang under different parents, so their world rectangles are compared, which share
  // one coordinate space. Each pointer is asserted first, because a renamed widget would otherwise
  // end in a null dereference instead of a readable failure.
  for (qv::Widget* other : {tasks->widget("btn1_renwu"), tasks->widget("btn2_renwu"), tasks->widget("btn3_renwu"),
                            tasks->widget("openBtn_renwu"), host.find("head_view")}) {
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(pair.intersectsRect(other->getWorldRect())) << other->getName();
  }
  ASSERT_TRUE(host.click("mainTTTPanel/selectBtn2"));
  expectTab(2);
  ASSERT_TRUE(host.click("mainTTTPanel/selectBtn1"));
  expectTab(1);

  // The fight's time runs out before the boss falls.
  server.setClockMillis(server.clockMillis() + (gameserver::Tower::kFightSecs + 1) * 1000);
  ASSERT_TRUE(until([&] { return opened("wanfaRecommendView"); }, 5)) << "the lost fight recommended nothing";
  // A floor of 0 shows that the fight was lost and not won just before the clock was moved, and
  // that running out of time records no clear.
  EXPECT_EQ(tower.highest(roadRole), 0);
  auto* view = dynamic_cast<game::wanfaRecommendView*>(core::UI::instance().getOpenedUI("wanfaRecommendView"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(host.find("wanfaRecommendView/titleTxt")->getText(), "我要战力");
  // The count is asserted, not only expected, because the lines below look up way7, which is there
  // only if all seven ways are.
  ASSERT_EQ(view->wayCount(), 7u);
  EXPECT_EQ(host.find("wanfaRecommendView/way1/title")->getText(), "材料副本");
  EXPECT_EQ(host.find("wanfaRecommendView/way1/dest")->getText(), "强化材料");
  EXPECT_TRUE(host.find("wanfaRecommendView/way1/star_5")->isVisible());
  EXPECT_FALSE(host.find("wanfaRecommendView/way7/star_3")->isVisible()) << "the last way has two stars";
  expectOnScreen({"wanfaRecommendView"});
  // The world boss's way opens the boss window.
  ASSERT_EQ(host.find("wanfaRecommendView/way2/title")->getText(), "世界首领");
  ASSERT_TRUE(host.click("wanfaRecommendView/way2/btn1"));
  EXPECT_FALSE(opened("wanfaRecommendView"));
  EXPECT_TRUE(until([&] { return opened("bossView"); }, 3)) << "the way led nowhere";
}

// The tower's daily reward, once taken today, opens the preview of what the
// night's settlement gives: its title, the floors cleared, the rewards.
TEST_F(SpecialInstanceRoadTest, TheTakenDailyRewardOpensItsPreview) {
  // The record is set before the boot, so the client meets a tower already climbed to floor 12.
  // The poll for 12 below then proves that this record, and not an empty one, has reached the
  // client before the reward is pressed.
  tower.setHighest(roadRole, 12);
  bag.setCapacity(roadRole, 40);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Tower::kNpc, 14, 27, "fubenTTTView"));
  // Reads the client's own copy of the tower's data and not the server's. The window's button acts
  // on this copy, so the test has to wait until the server's answers have arrived in it.
  auto towerKey = [](int64_t key) {
    return game::MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER).get(key).asInt();
  };
  ASSERT_TRUE(until([&] { return towerKey(game::tower::KEY_HIGHEST) == 12; }, 5));
  ASSERT_TRUE(host.click("fubenTTTView/dayBtn"));
  // The same button claims the reward on the first press and previews it on the second. The second
  // press means something only once the client holds the claimed mark, so this wait has to come
  // between the two.
  ASSERT_TRUE(until([&] { return towerKey(game::tower::KEY_DAY_CLAIMED) != 0; }, 10)) << "the reward was not taken";
  EXPECT_FALSE(opened("jinjiAwardView")) << "taking the reward previews nothing";
  server.clearReceived();
  ASSERT_TRUE(host.click("fubenTTTView/dayBtn"));
  ASSERT_TRUE(until([&] { return opened("jinjiAwardView"); }, 3)) << "no reward preview";
  EXPECT_EQ(server.count("take_monster_tower_day_award"), 0u) << "a taken reward is not asked again";
  EXPECT_EQ(host.find("jinjiAwardView/imgTitle")->getPicture(), "ui/title/kuafu3V3TaskView.png");
  const std::string dest = host.find("jinjiAwardView/s_dest")->getText();
  EXPECT_NE(dest.find("您通天塔通关层数:"), std::string::npos) << dest;
  EXPECT_NE(dest.find(game::tower::floorText(12)), std::string::npos) << dest;
  EXPECT_TRUE(host.find("jinjiAwardView/award1")->isVisible());
  EXPECT_NE(host.find("jinjiAwardView/award1/name")->getText(), "");
  // rfind with start position 0 tests only the beginning of the string: "x5" gives 0, while "5x"
  // gives npos. The amount itself is left open.
  EXPECT_EQ(host.find("jinjiAwardView/award1/count")->getText().rfind("x", 0), 0u) << "the count beside the tile";
  for (const std::string& fault :
       qv::layoutFaults(*dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("jinjiAwardView"))->ui(),
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "jinjiAwardView: " << fault;
  ASSERT_TRUE(host.click("jinjiAwardView/btnClose"));
  EXPECT_FALSE(opened("jinjiAwardView"));
  EXPECT_TRUE(opened("fubenTTTView"));
}

// The tower window lists the first places of the tower ranking; its link
// opens the whole ranking, where the player's own line shows the place.
TEST_F(SpecialInstanceRoadTest, TheTowerRankingListsTheFloorsCleared) {
  // The ranking gets its values from this callback and not from a copy, so the setHighest(13)
  // later in the test appears in the next answer. It is installed before the boot, so it is in
  // place for the client's first query.
  gameserver::Ranks::install(server, {{gameserver::Tower::kRankType,
                                       [this](int64_t id) { return tower.lockedHighest(id); }}});
  tower.setHighest(roadRole, 12);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Tower::kNpc, 14, 27, "fubenTTTView"));
  // The expected line is the name, two spaces and the floor's text. The tower window, the
  // ranking's first row and the player's own place all have to show this same line.
  const std::string first = "登塔者  " + game::tower::floorText(12);
  ASSERT_TRUE(until([&] { return host.find("fubenTTTView/rank1")->getText() == first; }, 10))
      << host.find("fubenTTTView/rank1")->getText();
  EXPECT_EQ(host.find("fubenTTTView/rank2")->getText(), "");
  game::RankController* ranks = game::RankController::instance();
  const int64_t towerRank = gameserver::Tower::kRankType;
  // The rows and the player's own place are stored apart, so the rows being there does not mean
  // the place is. The ranking draws what is known when it opens, so the place has to be in before
  // the link is pressed.
  ASSERT_TRUE(until([&] { return ranks->getMyRankData(towerRank).has_value(); }, 10)) << "no own place told";
  server.clearReceived();
  ASSERT_TRUE(host.click("fubenTTTView/rankLink"));
  ASSERT_TRUE(until([&] { return opened("tttRankView"); }, 10)) << "the link opened no ranking";
  EXPECT_EQ(host.find("tttRankView/row1")->getText(), first);
  EXPECT_TRUE(host.find("tttRankView/medal1")->isVisible());
  // Only one role has a floor recorded, so the other places show the text for a vacant one. Row 2
  // carries no number in its text, while row 4 starts with its own.
  EXPECT_EQ(host.find("tttRankView/row2")->getText(), "虚位以待  虚位以待");
  EXPECT_EQ(host.find("tttRankView/row4")->getText(), "4. 虚位以待  虚位以待");
  EXPECT_EQ(host.find("tttRankView/myRank")->getText(), first);
  // A snapshot: a ranking told again while it is open does not redraw it.
  tower.setHighest(roadRole, 13);
  ranks->query_rank_info(towerRank, 1, 10);
  const std::string later = "登塔者  " + game::tower::floorText(13);
  // This wait is what gives the next check its meaning. Row 1 must still read floor 12 while the
  // client's data already says 13; checked before the new data arrived, the row would pass even if
  // it did follow the ranking. The list, its size and its first entry are tested before the value
  // is read.
  ASSERT_TRUE(until([&] {
    const game::RankList* rows = ranks->getRankData(towerRank);
    return rows && !rows->empty() && (*rows)[0] && (*rows)[0]->value == 13;
  }, 10)) << "the ranking was not told again";
  EXPECT_EQ(host.find("tttRankView/row1")->getText(), first) << "the open ranking followed the change";
  // The test has just sent a query itself. Clearing here removes it, so the count of zero at the
  // end speaks only of the second press on the link.
  server.clearReceived();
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
  // The panel appears before its prices do. A price of 0 marks the free throws as received, after
  // which the text with the three throws can be read directly.
  ASSERT_TRUE(until([&] { return panel<game::mainTJPanel>() && panel<game::mainTJPanel>()->normalPrice() == 0; }, 5))
      << "the day's free throws were not shown";
  auto* tj = panel<game::mainTJPanel>();
  EXPECT_EQ(tj->floor(), 1);
  EXPECT_EQ(host.find("mainTJPanel/costLab1")->getText(), "免费(3次)");
  // The boss stands: the client asks nothing.
  server.clearReceived();
  // The press before the kill checks the client's own refusal: the button can be clicked, but no
  // request may leave. The same button sends exactly one once the boss is down.
  ASSERT_TRUE(host.click("mainTJPanel/btn1"));
  EXPECT_EQ(server.count("throw_ring_fb_dice"), 0u);

  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  // Entry 4 of InitValues turns to 1 when the boss has fallen. It is read from the client's
  // activity data, because the client decides there whether the throw may be asked for; the server
  // knowing of the kill would not be enough.
  ASSERT_TRUE(realTime([&] { return game::fubenController::getActivityData(kRing).get("InitValues").get(4).asInt() == 1; }, 60))
      << "the floor's boss was not killed";
  // The automatic fight is switched off before the throw, so that the role does not go on to the
  // next floor's monsters while the result is being checked.
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(host.click("mainTJPanel/btn1"));
  // The die's result is not fixed, so no floor number is expected. It is enough that the role has
  // gone above floor 1 and that the panel shows the same floor as the server.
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
  // The escort borrows the instance controller for its panel but does not count as an instance:
  // the role stays on the town's map from the taking to the hand-in, as the last check confirms.
  EXPECT_FALSE(game::fubenController::isInFuben());
  EXPECT_NE(host.find("mainYaBiaoPanel/carTxt")->getText().find("一级镖车"), std::string::npos);
  // The hand-in's rewards as tiles with their icons; the cart's health as a bar, full at the start.
  auto* escortPanel = panel<game::mainYaBiaoPanel>();
  // Without a reward the loop below would check nothing and still pass, and the read of the first
  // text after the tap would be out of range. So an empty list ends the test here.
  ASSERT_FALSE(escortPanel->rewardTexts().empty());
  // The tiles are numbered from 1 and the texts from 0, hence the i - 1: award1 shows
  // rewardTexts()[0].
  for (size_t i = 1; i <= escortPanel->rewardTexts().size(); ++i) {
    const std::string tile = "mainYaBiaoPanel/award" + std::to_string(i);
    EXPECT_TRUE(host.find(tile)->isVisible()) << tile;
    EXPECT_FALSE(host.find(tile + "/icon")->getPicture().empty()) << tile;
    EXPECT_EQ(host.find(tile + "/count")->getText(), escortPanel->rewardTexts()[i - 1]);
  }
  ASSERT_TRUE(host.click("mainYaBiaoPanel/award1"));
  const auto* rewardTip = game::TipController::instance().itemTipWindow();
  ASSERT_NE(rewardTip, nullptr) << "a tapped reward shows no tip";
  EXPECT_EQ(rewardTip->kind, "award");
  EXPECT_NE(escortPanel->rewardTexts()[0].find(rewardTip->name), std::string::npos) << rewardTip->name;
  auto* hpBar = dynamic_cast<qv::ProgressBar*>(host.find("mainYaBiaoPanel/hpBg/hpBar"));
  ASSERT_NE(hpBar, nullptr);
  // Value and maximum being equal is not enough by itself, since a bar with a maximum of 1 could
  // be full before the cart's health is known. A maximum above 1 is asked for as well.
  ASSERT_TRUE(until([&] { return hpBar->getMaxValue() > 1 && hpBar->getValue() == hpBar->getMaxValue(); }, 5))
      << hpBar->getValue() << " of " << hpBar->getMaxValue();
  // The whole way is played here, so this wait is the longest in the test. The end is read from
  // the server's count of hand-ins, which cannot be met by the client merely stopping at the NPC.
  ASSERT_TRUE(realTime([&] { return escort.handedIn(roadRole) == 1; }, 120)) << "the cart did not reach the hand-in";
  // The server must have received moves for the cart, so the hand-in came from the client driving
  // it along the way.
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
  // The robbery is made on the server with no robber on the client's screen. The client therefore
  // has to learn of it from the server's messages alone, and end the escort, show the result and
  // stop the cart's play because of them.
  ASSERT_TRUE(escort.rob(roadRole));
  ASSERT_TRUE(until([&] { return game::fubenController::instance()->currentActivity() == 0; }, 5))
      << "the robbery ends the escort";
  EXPECT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "the escort's result";
  auto* car = game::CarAIController::instance();
  EXPECT_FALSE(car->following() || car->escorting()) << "the cart's automatic play goes on";
  EXPECT_EQ(escort.handedIn(roadRole), 0);
}

// The escort envoy offers the day's escort in a tip of his own; its button
// opens the escort's entry. The day's three carts taken, the envoy says so
// and the button refuses, and a fourth is refused by the server too.
TEST_F(SpecialInstanceRoadTest, TheEscortEnvoyOffersTheDaysEscortsUntilTheyAreTaken) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& tips = game::TipController::instance();
  auto tipShown = [&](const std::string& text) {
    for (const auto& s : tips.shown())
      if (s.text == text) return true;
    return false;
  };
  // Gives the number of the topmost box when it is the envoy's, and 0 otherwise. Any other dialog
  // lying on top, such as the result of a robbery, hides the offer from this lambda, which is why
  // each round ends by closing all boxes. It is called again for each use because every talk can
  // bring a new box.
  auto envoyTip = [&] {
    const int box = tips.topConfirm();
    return box != 0 && tips.dialog(box)->title == "押镖" ? box : 0;
  };
  // The envoy answers with a tip and not with a window, so talkTo, which waits for a window, does
  // not fit. Earlier tips are cleared first, because a tip from the last round with the same words
  // would otherwise count for this one.
  auto talkToEnvoy = [&] {
    tips.clear();
    ASSERT_TRUE(server.placeRole(roadRole, 9, 27));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::Escort::kEnvoyNpc));
    ASSERT_TRUE(until([&] { return envoyTip() != 0; }, 5)) << "the envoy showed no offer";
  };
  // Each round takes a cart, talks to the envoy again on the way and loses the cart. The number
  // left falls when the cart is taken, from 3 to 2, 1 and 0, and a robbery does not give it back.
  for (int taken = 0; taken < gameserver::Escort::kPerDay; ++taken) {
    SCOPED_TRACE(taken);
    ASSERT_NO_FATAL_FAILURE(talkToEnvoy());
    const auto* offer = tips.dialog(envoyTip());
    EXPECT_NE(offer->text.find(core::Common::lang(126)), std::string::npos) << "the second text is shown";
    ASSERT_TRUE(tips.press(envoyTip(), 1));
    ASSERT_TRUE(until([&] { return opened("activeEnter"); }, 5)) << "the take button opened no entry";
    // The offer has to close when its button is used. Its button no longer being found shows that
    // the dialog itself is gone.
    ASSERT_TRUE(until([&] { return host.find("TipDialogView/btnRight") == nullptr; }, 5)) << "the offer stays";
    ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
    ASSERT_TRUE(until([&] { return game::yabiaoController::isCarrigingCar() != 0; }, 5)) << "no cart was taken";
    EXPECT_EQ(game::yabiaoController::leftToday(), gameserver::Escort::kPerDay - taken - 1);
    // The entry window is closed by hand, so that the next round's wait for it can be met only by
    // a window opened anew. The check after the loop that the envoy opens none depends on this
    // too.
    core::UI::instance().close("activeEnter");
    // While the cart is on its way the envoy asks for it to be finished first.
    tips.clear();
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::Escort::kEnvoyNpc));
    EXPECT_TRUE(tipShown("请先完成本次押镖"));
    ASSERT_TRUE(until([&] { return envoyTip() != 0; }, 5));
    tips.closeConfirm(envoyTip());
    // Robbing the cart ends the escort at once and spares each round the long way to the hand-in.
    ASSERT_TRUE(escort.rob(roadRole));
    ASSERT_TRUE(until([&] { return game::yabiaoController::isCarrigingCar() == 0; }, 5));
    while (opened("TipDialogView") && tips.topConfirm() != 0) tips.closeConfirm(tips.topConfirm());
  }
  // None left: the talk says how many were done, and the button refuses.
  EXPECT_EQ(game::yabiaoController::leftToday(), 0);
  ASSERT_NO_FATAL_FAILURE(talkToEnvoy());
  EXPECT_TRUE(tipShown("已完成3次押镖"));
  // The envoy still shows the same offer when no carts are left, so the refusal has to come from
  // the press. It opens no entry, and the player sees a tip instead.
  ASSERT_TRUE(tips.press(envoyTip(), 1));
  EXPECT_TRUE(tipShown("今天押镖次数为0"));
  EXPECT_FALSE(opened("activeEnter"));
  // The master's own offer is refused by the server.
  server.clearReceived();
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Escort::kMasterNpc, 6, 27, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  // The master's entry does not stop the player on the client, so the request does go out. Waiting
  // for its arrival first makes the next check one of the server's refusal: for two seconds no
  // cart may appear.
  ASSERT_TRUE(until([&] { return server.count("task_event") > 0; }, 5));
  EXPECT_FALSE(until([&] { return game::yabiaoController::isCarrigingCar() != 0; }, 2)) << "a fourth cart was given";
}

// The town's envoys with openings of their own: each opens its window on its
// own page, or says why it does not.
TEST_F(SpecialInstanceRoadTest, TheTownEnvoysOpenTheirWindowsOnTheirOwnPages) {
  // A server opened today: the mount envoy waits for its eighth day.
  server.setStartDate(gameserver::DailyTasks::dayOf(server.clockMillis()));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& tips = game::TipController::instance();
  auto& ui = core::UI::instance();
  // Each case fills either window or tip and leaves the other empty; an empty window is what sends
  // the loop into the branch that waits for a tip.
  struct Case {
    int64_t npc;
    int x, y;
    std::string window;  // the window it opens, or none
    std::string tip;     // the tip it shows instead
  };
  // The server's first day counts as day 1, so the last case expects 8 - 1 = 7 and the tip
  // "7天后开放". The start date is set before the boot, and the assertion makes sure that the client
  // has taken it over.
  const int64_t day = game::GameData::instance().getServerStartDay();
  ASSERT_EQ(day, 1);
  const Case cases[] = {
      {22601, 37, 3, "bossView", ""},
      {22701, 37, 5, "bossView", ""},
      {10218, 37, 7, "tequanBaseView", ""},
      {98008, 10, 7, "HuiShouView", ""},
      // The warehouse and bag envoys lead to bag tabs that open at level 80.
      {10205, 10, 5, "", "80级开启"},
      {10311, 12, 27, "", "80级开启"},
      {14902, 37, 26, "", std::to_string(8 - day) + "天后开放"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npc);
    // Two neighbouring cases expect the same tip, "80级开启". Without clearing, the first one's tip
    // would still be listed and the second envoy would pass without saying anything.
    tips.clear();
    ASSERT_TRUE(server.placeRole(roadRole, c.x, c.y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(c.npc));
    if (!c.window.empty()) {
      ASSERT_TRUE(until([&] { return opened(c.window); }, 5)) << "no " << c.window;
    } else {
      ASSERT_TRUE(until([&] {
        for (const auto& s : tips.shown())
          if (s.text == c.tip) return true;
        return false;
      }, 5)) << "no tip " << c.tip;
      EXPECT_FALSE(opened("rideBaseView") || opened("bagBaseView"));
    }
    if (c.npc == 22601 || c.npc == 22701) {
      // Two guides open the same window and differ only in the side tab they choose, index 2 for
      // 22601 and index 1 for 22701. The window's name alone would not show that they were mixed
      // up.
      auto* boss = dynamic_cast<game::BaseBigView*>(ui.getOpenedUI("bossView"));
      ASSERT_NE(boss, nullptr);
      EXPECT_EQ(boss->curSelcetIndex(), c.npc == 22601 ? 2 : 1) << "the guide's side tab";
    }
    if (c.npc == 98008) {
      EXPECT_TRUE(opened("bagBaseView")) << "the recycle window opens over the bag";
    }
    // The windows of one case must not answer for the next. bossView is opened by two cases in a
    // row, and bagBaseView, opened under the recycle window, has to be absent when the level tips
    // are checked, so the loop waits until both are gone.
    ui.closeAllTopUI();
    ASSERT_TRUE(until([&] { return !opened("bagBaseView") && !opened("bossView"); }, 5));
  }
}

}  // namespace

// This test and those after it stand outside the unnamed namespace. They still reach the fixture
// and the map constants, because names in an unnamed namespace stay visible to the rest of the
// same source file.
TEST_F(SpecialInstanceRoadTest, TheImperialTownsBanquetRollsItsPortionsIntoTheChickenWindow) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::TownEvent::kNpc, 22, 26, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  constexpr int64_t kImperialTown = gameserver::TownEvent::kMap;
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kImperialTown && curMap() == kImperialTown; }, 10))
      << "not in the imperial town";
  ASSERT_TRUE(until([&] { return opened("mainTTCJ"); }, 10)) << "the first portion opened no window";
  // The window counts the experience up, so it is compared only once it has reached the server's
  // amount. The check for more than 0 is needed because two zeros would also be equal before any
  // portion was given.
  ASSERT_TRUE(until([&] {
    auto* w = dynamic_cast<game::mainTTCJ*>(core::UI::instance().getOpenedUI("mainTTCJ"));
    return w && townEvent.experienceGiven(roadRole) > 0 && w->exp().total() == townEvent.experienceGiven(roadRole);
  }, 10)) << "the portion the server gave did not roll up in full";
  EXPECT_EQ(townEvent.portionsToday(roadRole), 1) << "one portion on arrival";
  EXPECT_EQ(host.find("mainTTCJ/s_expValue")->getText(), std::to_string(townEvent.experienceGiven(roadRole)));
  EXPECT_EQ(host.find("mainTTCJ/s_neigongValue")->getText(), std::to_string(gameserver::TownEvent::kInnerPerPortion));
  auto* w = dynamic_cast<game::mainTTCJ*>(core::UI::instance().getOpenedUI("mainTTCJ"));
  ASSERT_NE(w, nullptr);
  for (const std::string& fault : qv::layoutFaults(*w->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainTTCJ: " << fault;
  EXPECT_FALSE(w->critical()) << "the first portion is an ordinary one";
  // A shower of the configured number of pictures started with the window.
  EXPECT_EQ(w->showers(), 1);
  EXPECT_EQ(w->showerPictures(), 12);
  ASSERT_NE(w->widget("ttcj_1"), nullptr);
  EXPECT_EQ(w->widget("ttcj_1")->getPicture(), "ui/other/ttcj.png");
  // The end stamp after the portion starts the bar toward the next one: it fills over ten seconds.
  auto* bar = dynamic_cast<qv::ProgressBar*>(host.find("mainTTCJ/s_upLevelPb"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(host.find("mainTTCJ/lab1")->isVisible());
  // The fill is given in seconds. Waiting until it is above 1 makes sure that the bar is running,
  // and the drawn value is then asked only to be above 0.5, which leaves a margin between the two
  // readings.
  ASSERT_TRUE(until([&] { return w->barFill() > 1; }, 5)) << "the bar never started";
  EXPECT_DOUBLE_EQ(bar->getMaxValue(), game::mainTTCJ::kBarTime);
  EXPECT_GT(bar->getValue(), 0.5);
  EXPECT_LE(bar->getValue(), game::mainTTCJ::kBarTime);

  // Back to the town by the map window's teleport: the window goes with the map, the portions stop.
  core::Network::instance().sendMsg("teleport_event", {Value(int64_t{2001})});
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "not back in the town";
  EXPECT_TRUE(until([&] { return !opened("mainTTCJ"); }, 10)) << "the window outlived the imperial town";
  // Something that must not happen can only be watched for a while: the wait has to run out with
  // the number of portions still at 1.
  EXPECT_FALSE(realTime([&] { return townEvent.portionsToday(roadRole) > 1; }, 1)) << "a portion away from the town";
}

TEST_F(SpecialInstanceRoadTest, TheWaveDungeonCountsTheWaveKillsAndShowsTheRunOnLeaving) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::WaveDungeon::kNpc, 26, 26, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  constexpr int64_t kWaves = gameserver::WaveDungeon::kMap;
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kWaves && curMap() == kWaves; }, 10)) << "not in the wave dungeon";
  ASSERT_TRUE(until([&] { return panel<game::mainFMLPanel>() && panel<game::mainFMLPanel>()->wave() == 1; }, 10))
      << "the panel never showed the first wave";
  auto* fml = panel<game::mainFMLPanel>();
  // The number of waves is taken from the server's run and not written as a constant, so the test
  // holds when the configuration changes. It must be above 0, or two empty readings would agree.
  const int64_t total = waves.stateOf(roadRole).waves;
  ASSERT_GT(total, 0);
  EXPECT_EQ(fml->totalWaves(), total) << "client and stand-in read the same difficulty";
  EXPECT_EQ(host.find("mainFMLPanel/mapName")->getText(), "伏魔谷·难度1");
  EXPECT_EQ(host.find("mainFMLPanel/monsterNum")->getText(), "1/" + std::to_string(total));
  EXPECT_EQ(host.find("mainFMLPanel/monsterRelease")->getText(), "0/32");
  EXPECT_EQ(fml->rating(), 1);
  EXPECT_TRUE(host.find("mainFMLPanel/extraAdd")->isVisible()) << "no legend-magic bonus is active";
  for (const std::string& fault : qv::layoutFaults(*fml->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainFMLPanel: " << fault;

  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  // The wait asks for at least 2 kills and not for exactly 2, because several monsters can fall
  // between two polls and an exact number could be skipped.
  ASSERT_TRUE(realTime([&] { return panel<game::mainFMLPanel>() && panel<game::mainFMLPanel>()->kills() >= 2; }, 60))
      << "the wave's monsters were not killed";
  game::AIController::setAIState(game::AI_STATA_NONE);
  // After the fight is stopped, the last kill may still be on its way to the client. Kills and
  // experience are therefore polled until the panel agrees with the server, and the server's state
  // is read anew on each poll.
  ASSERT_TRUE(until([&] {
    const auto s = waves.stateOf(roadRole);
    return panel<game::mainFMLPanel>()->kills() == s.kills && panel<game::mainFMLPanel>()->experience() == s.exp;
  }, 10));
  // A copy taken after both sides agree and before leaving. The server resets the run when the
  // player leaves, so the experience in the result window can only be compared with this copy.
  const auto s = waves.stateOf(roadRole);
  EXPECT_GT(s.exp, 0);
  EXPECT_EQ(host.find("mainFMLPanel/expNum")->getText(), std::to_string(s.exp));
  EXPECT_EQ(host.find("mainFMLPanel/monsterRelease")->getText(), std::to_string(s.kills) + "/32");

  ASSERT_TRUE(host.click("mainFMLPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the exit did not leave";
  ASSERT_TRUE(until([&] { return game::TipController::instance().fbResultWindow() != nullptr; }, 10))
      << "leaving showed no result";
  const auto* result = game::TipController::instance().fbResultWindow();
  EXPECT_TRUE(result->waves);
  EXPECT_EQ(result->exp, static_cast<double>(s.exp));
  EXPECT_EQ(result->stage, 1.0) << "the wave reached";
  EXPECT_EQ(waves.stateOf(roadRole).difficulty, 0) << "the run ended with the leaving";
}

TEST_F(SpecialInstanceRoadTest, TheMineShowsItsFreeSpotsAndAMiningFinishedForIngotsPaysOut) {
  // The ingots for the quick finish are given before the boot. The test later asks only for less
  // than 100, because the price depends on the mining time left when the button is pressed.
  shop.setMoney(roadRole, gameserver::Purse::kIngots, 100);
  constexpr int64_t kOthers = 9999;
  mining.occupy(1, kOthers);  // another role mines spot 1
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::Mining::kNpc, 30, 26, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  constexpr int64_t kMine = gameserver::Mining::kMap;
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kMine && curMap() == kMine; }, 10)) << "not in the mine";
  // The wait is for spot 2, which is free, and only then is spot 1 checked. Asked first, the
  // missing mark on spot 1 would prove nothing, as no spot would have been marked yet.
  ASSERT_TRUE(until([&] { return panel<game::mainWKPanel>() && panel<game::mainWKPanel>()->placed(2); }, 10))
      << "the free spots were not marked";
  auto* wk = panel<game::mainWKPanel>();
  EXPECT_FALSE(wk->placed(1)) << "a taken spot has no mark";
  for (int64_t spot = 2; spot <= 6; ++spot) EXPECT_TRUE(wk->placed(spot)) << "spot " << spot;
  // The panel goes through Idle, Mining, RewardWaiting and back to Idle in this test. The third
  // state comes from the quick finish and lasts until the reward is taken.
  EXPECT_EQ(wk->state(), game::mainWKPanel::Idle);
  EXPECT_EQ(host.find("mainWKPanel/s_name")->getText(), "空闲中");
  EXPECT_FALSE(host.find("mainWKPanel/wkBg")->isVisible());
  EXPECT_EQ(wk->rewardsShown(), 0u) << "no rewards while idle";
  // The marks are the panel's: the scene's registry of map objects never hears of them.
  auto* scene = game::SceneController::instance();
  ASSERT_NE(scene, nullptr);
  // The ids 1000001 to 1000006 would be the marks' if they were map objects. The model must know
  // none of them, so code that walks the scene's objects does not come across the marks.
  for (int64_t spot = 1; spot <= 6; ++spot) EXPECT_EQ(scene->model()->getInteractiveVo(1000000 + spot), nullptr);
  for (const std::string& fault : qv::layoutFaults(*wk->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainWKPanel: " << fault;

  // The start button walks to the nearest free spot, the way in's spot 6, and offers the miners there.
  ASSERT_TRUE(host.click("mainWKPanel/startBtn"));
  ASSERT_TRUE(realTime([&] { return opened("wkMinerView"); }, 20)) << "the walk did not end at the miners";
  auto* miners = dynamic_cast<game::wkMinerView*>(core::UI::instance().getOpenedUI("wkMinerView"));
  ASSERT_NE(miners, nullptr);
  EXPECT_EQ(miners->spot(), 6);
  server.clearReceived();
  ASSERT_TRUE(host.click("wkMinerView/grade1"));
  // The start is complete only when both sides know of it: the server lists the role on spot 6 and
  // the panel has changed to Mining. The checks below read the mining display at once and rely on
  // that.
  ASSERT_TRUE(until([&] { return mining.minerOn(6) == roadRole && panel<game::mainWKPanel>()->state() == game::mainWKPanel::Mining; }, 10))
      << "the mining did not start";
  EXPECT_EQ(server.count("start_mine"), 1u);
  ASSERT_TRUE(until([&] { return !panel<game::mainWKPanel>()->placed(6); }, 10)) << "the taken spot kept its mark";
  EXPECT_TRUE(host.find("mainWKPanel/wkBg")->isVisible());
  EXPECT_NE(host.find("mainWKPanel/wktime")->getText().find("剩余"), std::string::npos);
  // The grade's two rewards as tiles 80 apart about the marker, each with its icon and count.
  ASSERT_EQ(wk->rewardsShown(), 2u);
  // Together the two checks fix both places: 80 apart with their middle on the marker, the tiles
  // stand 40 to its left and 40 to its right. The distance alone would also accept a pair moved to
  // one side.
  EXPECT_FLOAT_EQ(host.find("mainWKPanel/award2")->getPositionX() - host.find("mainWKPanel/award1")->getPositionX(), 80.f);
  EXPECT_FLOAT_EQ((host.find("mainWKPanel/award1")->getPositionX() + host.find("mainWKPanel/award2")->getPositionX()) / 2,
                  host.find("mainWKPanel/s_itemStart")->getPositionX());
  EXPECT_FALSE(host.find("mainWKPanel/award1/icon")->getPicture().empty());
  EXPECT_EQ(host.find("mainWKPanel/award1/count")->getText(), "x1");

  // The quick finish asks with the price of the time left, the server charges it and the reward waits.
  ASSERT_TRUE(host.click("mainWKPanel/wktime"));
  auto& tips = game::TipController::instance();
  ASSERT_NE(tips.dialog(tips.topConfirm()), nullptr) << "the quick finish did not ask";
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("元宝快速完成挖矿"), std::string::npos);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return opened("wkAwardView"); }, 10)) << "the finished mining opened no reward window";
  // The finished mining does not pay by itself. The panel stays in this state and the bag is
  // unchanged until the button of the reward window is pressed, while the spot is already free for
  // others.
  EXPECT_EQ(panel<game::mainWKPanel>()->state(), game::mainWKPanel::RewardWaiting);
  EXPECT_LT(shop.money(roadRole, gameserver::Purse::kIngots), 100) << "the server charged the ingots";
  EXPECT_TRUE(until([&] { return panel<game::mainWKPanel>()->placed(6); }, 10)) << "the spot came free again";
  ASSERT_TRUE(host.click("wkAwardView/getBtn"));
  ASSERT_TRUE(until([&] { return mining.awardsTaken() == 1 && panel<game::mainWKPanel>()->state() == game::mainWKPanel::Idle; }, 10))
      << "the reward was not taken";
  EXPECT_EQ(bag.countOf(roadRole, 4190002), 1) << "the grade's reward is in the bag";
  EXPECT_EQ(panel<game::mainWKPanel>()->rewardWindows(), 1) << "the reward window opens once per finished mining";

  // A touch on a free spot's mark, the one under the player, offers that spot's miners too.
  qv::Widget* mark = panel<game::mainWKPanel>()->mark(6);
  ASSERT_NE(mark, nullptr);
  host.tapAt(mark->getWorldCenter());
  ASSERT_TRUE(realTime([&] { return opened("wkMinerView"); }, 10)) << "the mark's touch offered no miners";
  auto* again = dynamic_cast<game::wkMinerView*>(core::UI::instance().getOpenedUI("wkMinerView"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->spot(), 6);
}

TEST_F(SpecialInstanceRoadTest, OtherPlayersMinersShowWithARobButtonUntilRobbedOrNoRobberiesAreLeft) {
  using gameserver::Mining;
  // All miners are in place before the boot. Spots 1, 2, 3 and 5 belong to others and spot 4 to
  // the player, which gives three miners to rob, one left unrobbed at the end, and one that may
  // not be robbed at all.
  mining.occupy(1, 9001, 1, "北家矿主");
  mining.occupy(2, 9002, 3, "邻家矿主");  // faces up
  mining.occupy(3, 9003, 1, "西家矿主");  // faces right
  mining.occupy(4, roadRole, 2);          // the player's own, facing left (mirrored)
  mining.occupy(5, 9005, 1, "东家矿主");
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(Mining::kNpc, 30, 26, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == Mining::kMap && curMap() == Mining::kMap; }, 10)) << "not in the mine";
  // The miner object of a spot, once drawn.
  const auto miner = [&](int64_t spot) -> scene::InteractiveWKSo* {
    // Follows the miner from spot to picture: the spot gives the object's id, the model its data,
    // and the data the id under which the view keeps the drawn object. It gives null if one link
    // is missing or the owner's label is not there yet, so a result that is not null is ready to
    // be read. Later lines call it again instead of keeping the pointer across waits.
    auto* scene = game::SceneController::instance();
    auto* view = scene::SceneView::instance();
    auto vo = scene && scene->model() ? scene->model()->getInteractiveVo(Mining::kMinerObject + spot) : nullptr;
    auto* so = vo && view ? dynamic_cast<scene::InteractiveWKSo*>(view->getSoByAoiid(vo->getAoiObjID())) : nullptr;
    return so && so->ownerLabelNode() ? so : nullptr;
  };
  const auto goBeside = [&](int x, int y, int64_t spot) {
    // The role is moved on the server and the client has to follow and draw the miner. That can
    // take a while, so callers may use miner(spot) only after this helper has returned without a
    // failure.
    ASSERT_TRUE(server.placeRole(roadRole, x, y));
    ASSERT_TRUE(realTime([&] { return miner(spot) != nullptr; }, 10)) << "spot " << spot << "'s miner was not drawn";
  };
  ASSERT_NO_FATAL_FAILURE(goBeside(14, 9, 2));
  scene::InteractiveWKSo* neighbour = miner(2);
  EXPECT_EQ(neighbour->ownerLabelNode()->getString(), "邻家矿主(大师矿工)");
  EXPECT_EQ(neighbour->facing(), 4) << "the spot's facing";
  // Its body loaded, it digs, and its touch box is its body's, not the default one.
  ASSERT_TRUE(until([&] { return miner(2) && miner(2)->digging(); }, 2)) << "the miner never set to dig";
  // The pointer is fetched again after the wait, since the object may have been replaced while the
  // client went on running.
  neighbour = miner(2);
  ASSERT_NE(neighbour->getRo(), nullptr);
  EXPECT_GT(neighbour->getRo()->getCheckRect().size.width, 0.f);
  EXPECT_NE(neighbour->nameLabelNode()->getString(), "00:00:00") << "the mining's time left counts down";
  ASSERT_NE(neighbour->robButton(), nullptr) << "another player's miner offers the robbery";
  EXPECT_FLOAT_EQ(neighbour->robButton()->getPositionY(), scene::InteractiveWKSo::kRobAbove);
  ASSERT_NO_FATAL_FAILURE(goBeside(6, 9, 1));
  ASSERT_NE(miner(1)->robButton(), nullptr);
  ASSERT_NO_FATAL_FAILURE(goBeside(6, 12, 4));
  scene::InteractiveWKSo* mine = miner(4);
  EXPECT_EQ(mine->robButton(), nullptr) << "no robbery of one's own miner";
  EXPECT_EQ(mine->facing(), 2);
  auto& tips = game::TipController::instance();
  const auto tipShown = [&](const std::string& t) {
    const auto all = tips.tips();
    return std::find(all.begin(), all.end(), t) != all.end();
  };
  // The player's own miner has no button to tap, so the robbery is called directly. It has to
  // refuse by itself with a tip and open no window, which covers any other way into the same call.
  mine->doLuoDuo();
  EXPECT_TRUE(tipShown("这是你辛勤劳动的小号"));
  EXPECT_FALSE(opened("wkRobView"));

  // A robbery through the button: the window tells the share, the server pays it and the button goes.
  const auto tapButton = [&](scene::InteractiveWKSo* so) {
    // The rob button belongs to the scene object and is not found by a window path, so its centre
    // is turned into world coordinates. The tap is sent to the event bus as a touch that begins
    // and ends at the same point.
    const engine::Vec2 c = so->robButton()->convertToWorldSpace(
        engine::Vec2(scene::InteractiveWKSo::kRobWidth / 2, scene::InteractiveWKSo::kRobHeight / 2));
    for (core::EventId phase : {core::Event::Touch_began, core::Event::Touch_ended})
      core::EventBus::instance().dispatchEvent(core::Event::TouchEvent,
                                               Value::table({{"etype", phase}, {"x", double(c.x)}, {"y", double(c.y)}}));
  };
  const auto rob = [&](int x, int y, int64_t spot) {
    // The whole robbery in one step, for a case where some robberies are still left. The missing
    // button is taken as proof that the server accepted it. Spots 2 and 5 are robbed step by step
    // instead, the first to read the window's texts and the last because it takes all the buttons
    // away together.
    ASSERT_NO_FATAL_FAILURE(goBeside(x, y, spot));
    ASSERT_NE(miner(spot)->robButton(), nullptr) << "spot " << spot;
    tapButton(miner(spot));
    ASSERT_TRUE(until([&] { return opened("wkRobView"); }, 5)) << "the button opened no robbery";
    ASSERT_TRUE(host.click("wkRobView/robBtn"));
    ASSERT_TRUE(until([&] { return miner(spot) && !miner(spot)->robButton(); }, 10)) << "spot " << spot << " kept its button";
  };
  server.clearReceived();
  ASSERT_NO_FATAL_FAILURE(goBeside(14, 9, 2));
  tapButton(miner(2));
  ASSERT_TRUE(until([&] { return opened("wkRobView"); }, 5)) << "the button opened no robbery";
  EXPECT_NE(host.find("wkRobView/desc")->getText().find("邻家矿主的大师矿工"), std::string::npos)
      << host.find("wkRobView/desc")->getText();
  EXPECT_EQ(host.find("wkRobView/countTxt")->getText(), "今日剩余抢夺次数：3");
  expectOnScreen({"wkRobView"});
  ASSERT_TRUE(host.click("wkRobView/robBtn"));
  ASSERT_TRUE(until([&] { return miner(2) && !miner(2)->robButton(); }, 10)) << "the robbed miner kept its button";
  EXPECT_EQ(server.count("rob_mine"), 1u);
  EXPECT_EQ(bag.countOf(roadRole, 4190002), 1) << "a share of grade 3's reward";
  // The number counts down what is left of the day: 3 in the window's text, 2 after this robbery,
  // then 1 and 0 with spots 3 and 5.
  EXPECT_EQ(game::wanfaController::getHasWKCnt(), 2);
  // A tap on the robbed miner walks nowhere and asks nothing: it was robbed already.
  miner(2)->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_began))}}));
  miner(2)->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_ended))}}));
  EXPECT_TRUE(until([&] { return tipShown("该小号已抢夺过， 无法再次抢夺"); }, 5));
  EXPECT_FALSE(opened("wkRobView"));

  // The day's last two robberies take every other button away.
  ASSERT_NO_FATAL_FAILURE(rob(22, 9, 3));
  ASSERT_NO_FATAL_FAILURE(goBeside(22, 12, 5));
  ASSERT_NE(miner(5)->robButton(), nullptr);
  tapButton(miner(5));
  ASSERT_TRUE(until([&] { return opened("wkRobView"); }, 5));
  ASSERT_TRUE(host.click("wkRobView/robBtn"));
  // The last robbery is awaited through the number left and not through the button, because at 0
  // every button goes, and a missing button on spot 5 would not tell that its own robbery was
  // paid.
  ASSERT_TRUE(until([&] { return game::wanfaController::getHasWKCnt() == 0; }, 10)) << "the third robbery was not paid";
  EXPECT_EQ(miner(5)->robButton(), nullptr);
  ASSERT_NE(miner(1), nullptr);
  EXPECT_EQ(miner(1)->robButton(), nullptr) << "no robberies left: the unrobbed miner's button goes too";
  // Three requests since the count was cleared, one each for spots 2, 3 and 5. The touch on the
  // miner already robbed was answered on the client and added none.
  EXPECT_EQ(server.count("rob_mine"), 3u);
}

TEST_F(SpecialInstanceRoadTest, TheHangUpMapShowsTheVipBonusThatItsKillsBring) {
  // The VIP level has to be given twice. This callback tells the server which bonus to pay for a
  // kill, while the client learns its own level from the attribute pushed after the boot. Both
  // must say 2, or the panel would promise another bonus than the kills bring.
  hangUp.vipOf = [](int64_t) { return 2; };
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{2})});
  // The panel's text and the mark in the table depend on the client's VIP level, so it has to be
  // in before the map is entered.
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 2; }, 10));
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::HangUpMap::kNpc, 10, 26, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  constexpr int64_t kHangUp = gameserver::HangUpMap::kMap;
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kHangUp && curMap() == kHangUp; }, 10)) << "not on the hang-up map";
  ASSERT_TRUE(until([&] { return panel<game::mainHoodMap>() != nullptr; }, 10)) << "the map opened no panel";
  EXPECT_EQ(host.find("mainHoodMap/s_vipextra")->getText(), "离线经验+10%");
  EXPECT_EQ(host.find("mainHoodMap/mapName")->getText(), "挂机秘境");
  for (const std::string& fault :
       qv::layoutFaults(*panel<game::mainHoodMap>()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainHoodMap: " << fault;
  ASSERT_TRUE(host.click("mainHoodMap/btn_check"));
  ASSERT_TRUE(until([&] { return opened("HookVipView"); }, 10)) << "the bonus table did not open";
  EXPECT_EQ(host.find("HookVipView/row1/txt_lv")->getText(), "1级");
  // Row n shows entry n - 1 of the list. The text has to match exactly, which also means that row
  // 1 carries no mark; only row 2 gets one, as the role's level is 2.
  EXPECT_EQ(host.find("HookVipView/row1/exp_extra")->getText(), game::HookConsts::HOOK_VIPEXP()[0]);
  EXPECT_NE(host.find("HookVipView/row2/exp_extra")->getText().find("（当前）"), std::string::npos) << "the own level marked";
  EXPECT_EQ(host.find("HookVipView/row1/exp_extra")->getText().find("（当前）"), std::string::npos);
  auto* table = dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("HookVipView"));
  ASSERT_NE(table, nullptr);
  for (const std::string& fault : qv::layoutFaults(*table->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "HookVipView: " << fault;
  ASSERT_TRUE(host.click("HookVipView/closeBtn"));

  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  // This is an EXPECT and not an ASSERT, so the automatic fight is switched off and the way out is
  // still tested even when no bonus came.
  EXPECT_TRUE(realTime([&] { return hangUp.bonusGiven(roadRole) > 0; }, 60)) << "no kill brought the VIP bonus";
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(host.click("mainHoodMap/exitBtn"));
  EXPECT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the exit did not leave";
}

TEST_F(SpecialInstanceRoadTest, TheSkyBookHallsKeeperIsFoughtForFragmentsAndTheExitLeadsToTheEnvoy) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkTo(gameserver::SkyBookMap::kNpc, 20, 25, "activeEnter"));
  ASSERT_NO_FATAL_FAILURE(enterThroughTheEntryWindow());
  constexpr int64_t kHall = gameserver::SkyBookMap::kMap;
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kHall && curMap() == kHall; }, 10)) << "not in the sky-book hall";
  ASSERT_TRUE(until([&] { return panel<game::mainTSTaskPanel>() != nullptr; }, 10)) << "the hall opened no panel";
  EXPECT_EQ(host.find("mainTSTaskPanel/s_stateName")->getText(), "当前BOSS已刷新：");
  EXPECT_NE(host.find("mainTSTaskPanel/s_name")->getText().find("藏经使者"), std::string::npos);
  EXPECT_EQ(host.find("mainTSTaskPanel/s_count")->getText(), "0");
  EXPECT_EQ(host.find("mainTSTaskPanel/exitBtn")->getText(), "前往领奖");
  EXPECT_EQ(host.find("mainTSTaskPanel/timeTxt")->getText(), "") << "the hall's countdown is not shown";
  for (const std::string& fault :
       qv::layoutFaults(*panel<game::mainTSTaskPanel>()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainTSTaskPanel: " << fault;

  // The keeper's line walks to it and fights; its fall counts down to its coming back.
  ASSERT_TRUE(host.click("mainTSTaskPanel/s_name"));
  // The server sets a time for the keeper's next coming when it has fallen, so a value above 0
  // means that the fight was won. The press on its line started both the walk and the fight; the
  // test sets no AI state before it.
  ASSERT_TRUE(realTime([&] { return skyBook.nextComing() > 0; }, 60)) << "the keeper was not fought down";
  // The fight is stopped here for the sake of the step count below, which must stay unchanged for
  // a whole second. A role still playing by itself would move and look as if the keeper's line had
  // led it away.
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(until([&] { return host.find("mainTSTaskPanel/s_stateName")->getText() == "BOSS刷新倒计时："; }, 10));
  EXPECT_GT(panel<game::mainTSTaskPanel>()->secondsToRefresh(), 0);
  // The first three characters are the hours, so "00:" says that the keeper is back in less than
  // an hour without fixing the exact time, which is already running down.
  EXPECT_EQ(host.find("mainTSTaskPanel/s_name")->getText().substr(0, 3), "00:") << "hours, minutes, seconds";
  ASSERT_TRUE(until([&] { return host.find("mainTSTaskPanel/s_count")->getText() == "2"; }, 10)) << "the fragments";
  // While it is away its line leads nowhere.
  const int64_t steps = server.placeOf(roadRole)->steps;
  ASSERT_TRUE(host.click("mainTSTaskPanel/s_name"));
  EXPECT_FALSE(realTime([&] { return server.placeOf(roadRole)->steps != steps; }, 1)) << "a walk toward a keeper not there";

  ASSERT_TRUE(host.click("mainTSTaskPanel/exitBtn"));
  // The button is checked right after the click, while the role is still in the hall. A second
  // press in the time before the map changes must not send another request, and the count of
  // leave_map below confirms that there was only one.
  EXPECT_FALSE(host.find("mainTSTaskPanel/exitBtn")->isEnabled()) << "one leaving per press";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the exit did not leave";
  EXPECT_EQ(server.count("leave_map"), 1u);
  // The test does not tap the envoy. The press on the hall's exit has to carry on after the map
  // change and open this window by itself.
  EXPECT_TRUE(realTime([&] { return opened("taskTianShu"); }, 20)) << "the sky-book envoy's window did not follow";
}

// The prison's panel shows the PK value and the potions; the keeper holds the
// player at PK 1000 or more, the potions lower it, and then the keeper lets
// the player out where it was taken from.
TEST_F(SpecialInstanceRoadTest, ThePrisonKeepsARedNameUntilPotionsLowerItsPk) {
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 20, gameserver::Prison::kPotion, 3);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // The PK value is changed after the boot, so it also tests that the server tells the client of a
  // change. The panel's text is read later without a wait and needs the value to have arrived.
  prison.setPk(roadRole, 1250);
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getPkValue() == 1250; }, 10));
  ASSERT_TRUE(server.placeRole(roadRole, 20, 12));
  ASSERT_TRUE(prison.imprison(roadRole));
  constexpr int64_t kPrison = gameserver::Prison::kMap;
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kPrison && curMap() == kPrison; }, 10)) << "not in the prison";
  ASSERT_TRUE(until([&] { return panel<game::mainPrisonView>() != nullptr; }, 10)) << "the prison opened no panel";
  EXPECT_EQ(host.find("mainPrisonView/mapName")->getText(), "监狱");
  EXPECT_FALSE(host.find("mainPrisonView/timeTxt")->isVisible()) << "the prison has no countdown";
  // The colours follow two rules. A PK value that keeps the player in is red and one that lets it
  // out is green, so 1250 is red and 950 green. For the potions it is the other way round: 3 in
  // the bag are green, and 0 are red.
  EXPECT_EQ(host.find("mainPrisonView/s_pk_value")->getText(), "<font color='#ff0000'>1250</font>");
  EXPECT_EQ(host.find("mainPrisonView/s_has_num")->getText(), "<font color='#00ff00'>（拥有：3）</font>");
  EXPECT_EQ(host.find("mainPrisonView/potionTitle")->getText(), "忏悔药水");
  for (const std::string& fault :
       qv::layoutFaults(*panel<game::mainPrisonView>()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainPrisonView: " << fault;

  // The way out walks to the keeper, who holds the player at 1250: nothing is sent.
  auto& tips = game::TipController::instance();
  // From here on the test counts task_event, the message by which the keeper lets the player go.
  // The total of 1 at the end covers both talks, so the first press must have sent nothing.
  server.clearReceived();
  ASSERT_TRUE(host.click("mainPrisonView/exitBtn"));
  ASSERT_TRUE(realTime([&] { return tips.topConfirm() != 0 && tips.dialog(tips.topConfirm())->title == "监狱看守"; }, 20))
      << "the keeper did not talk";
  EXPECT_EQ(server.count("leave_map"), 0u) << "the panel sends no leave";
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("#ff0000>1250"), std::string::npos);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  // The keeper's button is pressed at 1250, and the wait has to run its full second without a
  // request. The client holds the player back by itself and does not leave the refusal to the
  // server.
  EXPECT_FALSE(realTime([&] { return server.count("task_event") > 0; }, 1)) << "the keeper let a red name go";
  EXPECT_EQ(mapOfRole(), kPrison);

  // Three potions take 1250 below 1000, each one used when the last is answered.
  for (int64_t pk : {1150, 1050, 950}) {
    // Each potion takes 100 off, from 1250 to 1150, 1050 and 950. Waiting for the exact value
    // after every press would also show a press that used two potions.
    ASSERT_TRUE(host.click("mainPrisonView/btn_use"));
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getPkValue() == pk; }, 10)) << "no potion took the PK to " << pk;
  }
  EXPECT_EQ(prison.pk(roadRole), 950);
  EXPECT_EQ(host.find("mainPrisonView/s_pk_value")->getText(), "<font color='#00ff00'>950</font>");
  ASSERT_TRUE(until([&] { return host.find("mainPrisonView/s_has_num")->getText() == "<font color='#ff0000'>（拥有：0）</font>"; }, 10));
  // Without a potion the button offers the ones that take the PK value to 0.
  ASSERT_TRUE(host.click("mainPrisonView/btn_use"));
  ASSERT_NE(tips.numWindow(), nullptr) << "no quick buy";
  EXPECT_EQ(tips.numWindow()->item_type, gameserver::Prison::kPotion);
  // The number offered is what it takes to reach 0 from 950 at 100 each: nine would leave 50, so
  // it is rounded up to 10.
  EXPECT_EQ(tips.numWindow()->num, 10);
  tips.closeNum();

  // Below 1000 the keeper lets the player out, back where the sentence found it.
  while (tips.topConfirm() != 0) tips.closeConfirm(tips.topConfirm());
  ASSERT_TRUE(host.click("mainPrisonView/exitBtn"));
  ASSERT_TRUE(realTime([&] { return tips.topConfirm() != 0 && tips.dialog(tips.topConfirm())->title == "监狱看守"; }, 20));
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the keeper did not let the player go";
  EXPECT_EQ(server.count("task_event"), 1u);
  EXPECT_TRUE(until([&] { return game::fubenController::instance()->currentPanel() == nullptr; }, 10));
}
