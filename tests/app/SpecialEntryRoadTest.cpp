// The special entries in the client booted as main boots it: the
// reincarnation temple's keeper opens the temple window, which marks the
// floor the reincarnations reach and leads onto the temple with the entry
// items; the legend temple's keeper refuses a role without a legend sword
// before the server sees a try; the two-map envoy enters the map picked;
// the healer restores the health for coins.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/fuben/view/npcShenYiView.h"
#include "qvgame/fuben/view/sqEnterView.h"
#include "qvgame/fuben/view/zsEnterView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/BossNpcs.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/SpecialNpcs.h"

namespace {

using core::Value;
// Each test gets a fresh fixture with its own server parts, boots the client into the world,
// stands the role beside an NPC and drives that NPC's window through the host. The outcome is then
// read from both ends: window state and tips on the client, recorded requests and world data on
// the server. Boot has to come before talkTo, which needs a role in the world. The received log is
// cleared just before the deciding click, so the counts after it belong to that click.
constexpr int64_t kZsNpc = 43500, kZsMap = 1929, kZsItem = 5190002;
using gameserver::SpecialNpcs;

class SpecialEntryRoadTest : public apptest::ClientBootFixture {
 protected:
  SpecialEntryRoadTest() : ClientBootFixture("specialentryacc", {0, "入殿者", 11, 60, 1}) {}
  // Members are constructed in declaration order, and the later ones take the earlier ones as
  // arguments: shop needs bag, bossNpcs needs bossMaps, special needs bossMaps, bag and shop. Keep
  // a new member below everything it is given.
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::BossMaps bossMaps{server, bag};
  gameserver::BossNpcs bossNpcs{server, bossMaps};
  gameserver::SpecialNpcs special{server, bossMaps, bag, shop};

  // Zero stands for no known place here and for no scene in curMap, so a wait that compares either
  // with a real map id simply goes on until the place exists.
  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  // Two reincarnations on both sides.
  void bootWithRebirths() {
    // The server side takes its rebirth count from this hook, the client from the attribute pushed
    // below. Both must say 2, or the window and the server would judge the same entry differently.
    bossMaps.rebirthsOf = [](int64_t) { return 2; };
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    server.push("role_attribute",
                {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{2})});
    // The push arrives some time later, so the wait keeps a window from opening on the old level.
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 2; }, 10));
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  }
  // Beside the NPC, the tap that opens its window, and the dialogue's events.
  void talkTo(int64_t npc, int x, int y, const std::string& window) {
    // The role is moved first, then the click event goes straight onto the bus, so no NPC has to
    // be hit on the screen. A fatal assertion leaves just this helper, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(server.placeRole(roadRole, x, y)) << "no standing beside NPC " << npc;
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(npc));
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << "the NPC opened no " << window;
    auto* hud = game::HudController::instance();
    // An open window is not enough to go on: the dialogue's events are awaited separately, as they
    // may come after it.
    ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 10)) << "the dialogue brought no events";
  }
  void checkLayout(const std::string& window) {
    auto* view = dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI(window));
    ASSERT_NE(view, nullptr);
    // A layout fault is a non-fatal failure, so one run reports the whole list; a missing window
    // ends the helper at once.
    for (const std::string& fault : qv::layoutFaults(*view->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << window << ": " << fault;
  }
  std::string lastTip() {
    const auto t = game::TipController::instance().tips();
    return t.empty() ? "" : t.back();
  }
};

TEST_F(SpecialEntryRoadTest, TheReincarnationTempleMarksTheFloorAndTakesTheEntryItems) {
  // Two items exactly: the window later reads 2/2, and the entry leaves 0.
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 20, kZsItem, 2);
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  ASSERT_NO_FATAL_FAILURE(talkTo(kZsNpc, 9, 22, "zsEnterView"));
  auto* view = dynamic_cast<game::zsEnterView*>(core::UI::instance().getOpenedUI("zsEnterView"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->marked(), 1) << "two reincarnations reach the first floor only";
  ASSERT_NE(host.find("zsEnterView/pgv1/floor6/label"), nullptr) << "every floor listed";
  EXPECT_NE(host.find("zsEnterView/pgv1/floor1/label")->getText().find("#00ff00"), std::string::npos);
  EXPECT_EQ(host.find("zsEnterView/pgv1/floor1/cb1")->getText(), "✔");
  EXPECT_EQ(host.find("zsEnterView/pgv1/floor2/cb1")->getText(), "");
  EXPECT_EQ(host.find("zsEnterView/lblTitle")->getText(), "转生神殿");
  ASSERT_TRUE(until([&] { return view->refusal().empty(); }, 10)) << view->refusal();
  const std::string dest = host.find("zsEnterView/s_dest")->getText();
  EXPECT_NE(dest.find("2/2"), std::string::npos) << dest;
  // rfind with start position 0 can match at the front alone, so this checks that the text begins
  // with "1.".
  EXPECT_EQ(dest.rfind("1.", 0), 0u) << dest;
  ASSERT_NO_FATAL_FAILURE(checkLayout("zsEnterView"));

  server.clearReceived();
  ASSERT_TRUE(host.click("zsEnterView/enterBtn"));
  EXPECT_FALSE(opened("zsEnterView")) << "the entry closes the window";
  // Server and client must both name the temple; the server's place alone would not show that the
  // client changed its scene.
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kZsMap && curMap() == kZsMap; }, 10)) << "not in the temple";
  EXPECT_EQ(server.count("task_event"), 1u) << "one press, one request";
  EXPECT_EQ(bag.countOf(roadRole, kZsItem), 0) << "the server took the entry items";
}

TEST_F(SpecialEntryRoadTest, TheLegendTempleWithoutALegendSwordSaysSoAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  ASSERT_NO_FATAL_FAILURE(talkTo(SpecialNpcs::kLegendTempleNpc, 9, 18, "rxEnterView"));
  auto* view = dynamic_cast<game::rxEnterView*>(core::UI::instance().getOpenedUI("rxEnterView"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->marked(), 1);
  ASSERT_NE(view->widget("buyBtn"), nullptr);
  EXPECT_FALSE(view->widget("buyBtn")->isVisible());
  ASSERT_NO_FATAL_FAILURE(checkLayout("rxEnterView"));
  server.clearReceived();
  ASSERT_NE(view->widget("enterBtn"), nullptr);
  // The view is registered as rxEnterView, but the host finds its widgets under the layout's root
  // name, zsEnterView.
  ASSERT_TRUE(host.click("zsEnterView/enterBtn")) << "the legend temple wears the reincarnation temple's layout";
  EXPECT_EQ(lastTip(), "未穿戴传说神装");
  EXPECT_TRUE(opened("rxEnterView")) << "a refusal keeps the window";
  // Absence can't be awaited, so the wait is expected to time out: a passing run spends the full
  // second here.
  EXPECT_FALSE(realTime([&] { return server.count("task_event") > 0; }, 1)) << "the server never sees a try";
}

TEST_F(SpecialEntryRoadTest, TheTwoMapEnvoyEntersTheMapPicked) {
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  ASSERT_NO_FATAL_FAILURE(talkTo(SpecialNpcs::kTwoMapNpc, 17, 22, "sqEnterView"));
  auto* view = dynamic_cast<game::sqEnterView*>(core::UI::instance().getOpenedUI("sqEnterView"));
  ASSERT_NE(view, nullptr);
  // The first map is chosen on opening, so the later click on map2 has to change the choice for
  // the test to pass.
  EXPECT_EQ(view->choice(), game::sqEnterView::kFirstMapEvent);
  EXPECT_EQ(view->awards().size(), 2u) << "one tile per award of the profession";
  ASSERT_NO_FATAL_FAILURE(checkLayout("sqEnterView"));
  ASSERT_TRUE(host.click("sqEnterView/map2"));
  EXPECT_EQ(view->choice(), game::sqEnterView::kSecondMapEvent);
  EXPECT_EQ(host.find("sqEnterView/tick2")->getText(), "✔");
  EXPECT_EQ(host.find("sqEnterView/tick1")->getText(), "");
  server.clearReceived();
  ASSERT_TRUE(host.click("sqEnterView/enterBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == SpecialNpcs::kSecondMap && curMap() == SpecialNpcs::kSecondMap; }, 10))
      << "not on the second map: " << lastTip();
  EXPECT_EQ(server.count("task_event"), 1u);
  EXPECT_EQ(special.entries(), 1);
}

TEST_F(SpecialEntryRoadTest, TheHealerRestoresTheHealthForCoins) {
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  // Set after the boot, on the player already in the world. The maximum is raised to at least 100
  // (60 becomes 100, 250 stays), so health 1 always leaves something to restore.
  server.withWorld([&](gameserver::World& w) {
    gameserver::World::Player* p = w.mutablePlayerByRole(roadRole);
    p->money = 80000;
    p->maxHp = std::max<int64_t>(p->maxHp, 100);
    p->hp = 1;
  });
  ASSERT_NO_FATAL_FAILURE(talkTo(SpecialNpcs::kHealerNpc, 17, 25, "npcShenYiView"));
  EXPECT_EQ(host.find("npcShenYiView/lblTitle")->getText(), "神 医");
  ASSERT_NO_FATAL_FAILURE(checkLayout("npcShenYiView"));
  server.clearReceived();
  ASSERT_TRUE(host.click("npcShenYiView/btn1"));
  EXPECT_FALSE(opened("npcShenYiView"));
  // Wait for the heal before reading the world, or the old coins and health could be read.
  ASSERT_TRUE(realTime([&] { return special.heals() == 1; }, 10)) << "no heal: " << lastTip();
  // The values are copied out so that the checks run after withWorld has returned.
  int64_t money = 0, hp = 0, maxHp = 0;
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Player* p = w.playerByRole(roadRole);
    money = p->money;
    hp = p->hp;
    maxHp = p->maxHp;
  });
  // An exact balance catches a second charge as well as a missing one.
  EXPECT_EQ(money, 80000 - SpecialNpcs::kHealCoins);
  EXPECT_EQ(hp, maxHp);
}

}  // namespace
