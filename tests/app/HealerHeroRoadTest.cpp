// The healer's hero healing in the client booted as main boots it: without a
// hero out, or with a hero at full health, the healer's third button says so
// and sends nothing; a hurt hero is healed for the server's coins, and the
// hero's health on screen is what the server gave back.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/Heroes.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/SpecialNpcs.h"

namespace {

using core::Value;
using gameserver::SpecialNpcs;

class HealerHeroRoadTest : public apptest::ClientBootFixture {
 protected:
  HealerHeroRoadTest() : ClientBootFixture("healeracc", {0, "驯英者", 11, 60, 1}) { special.setHeroes(&heroes); }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::BossMaps bossMaps{server, bag};
  gameserver::SpecialNpcs special{server, bossMaps, bag, shop};
  gameserver::Heroes heroes{server};

  void openHealer() {
    ASSERT_TRUE(server.placeRole(roadRole, 17, 25));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(SpecialNpcs::kHealerNpc));
    ASSERT_TRUE(until([&] { return opened("npcShenYiView"); }, 10)) << "the healer opened no window";
    auto* hud = game::HudController::instance();
    ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 10)) << "the dialogue brought no events";
  }
  bool tipShown(const std::string& text) {
    for (const std::string& t : game::TipController::instance().floatingTips())
      if (t == text) return true;
    return false;
  }
  std::shared_ptr<PetVo> hero() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getMainPetVo() : nullptr;
  }
};

TEST_F(HealerHeroRoadTest, TheHealerHealsOnlyAHurtHeroOutAndChargesItsCoins) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  server.withWorld([&](gameserver::World& w) { w.mutablePlayerByRole(roadRole)->money = 80000; });

  // No hero out: a word, nothing sent, the window stays.
  ASSERT_NO_FATAL_FAILURE(openHealer());
  for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI("npcShenYiView")->ui(),
                                                   qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "npcShenYiView: " << fault;
  server.clearReceived();
  ASSERT_TRUE(host.click("npcShenYiView/btn3"));
  EXPECT_TRUE(until([&] { return tipShown("当前没有英雄出战"); }, 10));
  EXPECT_TRUE(opened("npcShenYiView"));
  EXPECT_FALSE(realTime([&] { return server.count("task_event") > 0; }, 1)) << "a heal asked without a hero";

  // A hero at full health: the same.
  heroes.putOut(roadRole, 10, 500, 500);
  ASSERT_TRUE(until([&] { return hero() && hero()->getMaxHp() == 500; }, 10)) << "the hero never came out";
  ASSERT_TRUE(host.click("npcShenYiView/btn3"));
  EXPECT_TRUE(until([&] { return tipShown("英雄已满血"); }, 10));
  EXPECT_TRUE(opened("npcShenYiView"));
  EXPECT_FALSE(realTime([&] { return server.count("task_event") > 0; }, 1)) << "a heal asked at full health";

  // A hurt hero is healed for the coins.
  heroes.putOut(roadRole, 10, 120, 500);
  ASSERT_TRUE(until([&] { return hero() && hero()->getHp() == 120; }, 10)) << "the hurt never showed";
  ASSERT_TRUE(host.click("npcShenYiView/btn3"));
  EXPECT_FALSE(opened("npcShenYiView"));
  ASSERT_TRUE(realTime([&] { return heroes.hp(roadRole) == 500; }, 10)) << "the server healed no hero";
  EXPECT_EQ(special.heals(), 1);
  int64_t money = 0;
  server.withWorld([&](gameserver::World& w) { money = w.playerByRole(roadRole)->money; });
  EXPECT_EQ(money, 80000 - SpecialNpcs::kHealCoins);
  EXPECT_TRUE(until([&] { return hero() && hero()->getHp() == 500; }, 10)) << "the hero's health on screen";
}

}  // namespace
