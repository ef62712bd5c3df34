// The pet and the mount in the client booted as main boots it: the system
// menu opens the pet window, where the pet levels up, is called out (it
// stands beside its owner in the world and follows him) and rests again;
// the mount window activates, levels and rides the mount, raises and wears
// a transform skin and learns a skill book; the stand-in takes the costs.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "qvgame/HuanHua/HuanHuaController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Mounts.h"
#include "tools/gameserver/Pets.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;

class PetsMountsRoadTest : public apptest::ClientBootFixture {
 protected:
  PetsMountsRoadTest() : ClientBootFixture("petroad", {0, "驭兽者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Pets pets{server, bag};
  gameserver::Mounts mounts{server, bag};

  int64_t self() const { return game::MainPlayData::instance().playerId; }
  std::shared_ptr<PetVo> ownPetInScene() {
    game::SceneController* sc = game::SceneController::instance();
    SceneModel* sm = sc ? sc->model() : nullptr;
    return sm ? sm->getPet2(self()) : nullptr;
  }
  void openFromTheMenu(const std::string& button, const std::string& window) {
    ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
    ASSERT_TRUE(host.click("change_menu"));
    until([] { return false; }, 0.4);
    ASSERT_TRUE(until([&] { return host.find(button) != nullptr; }, 3)) << button;
    ASSERT_TRUE(host.click(button));
    ASSERT_TRUE(until([&] { return opened(window); }, 3)) << window;
    until([] { return false; }, 0.3);
  }
  std::string textOf(const std::string& name) {
    qv::Widget* w = host.find(name);
    return w ? w->getText() : "";
  }
};

TEST_F(PetsMountsRoadTest, ThePetLevelsUpIsCalledOutFollowsItsOwnerAndRests) {
  pets.setPet(roadRole, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  pets.setCoins(roadRole, 100000);
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));
  game::PetController* pet = game::PetController::instance();
  ASSERT_NE(pet, nullptr);
  ASSERT_TRUE(until([&] { return pet->getPetInfo().level == 1; }));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getMoney() >= 100000; }));

  // Level 1 -> 2 costs the second row's 2000 coins.
  ASSERT_TRUE(host.click("pet_up"));
  ASSERT_TRUE(until([&] { return pet->getPetInfo().level == 2; })) << "the level-up was not accepted";
  EXPECT_EQ(pets.coins(roadRole), 100000 - 2000);
  EXPECT_EQ(pet->getPetInfo().xin, 2);

  // Called out: the pet actor stands beside its owner in the client's scene.
  ASSERT_TRUE(host.click("pet_war"));
  ASSERT_TRUE(until([&] { return pet->isAcitive() && ownPetInScene() != nullptr; })) << "no pet in the world";
  EXPECT_EQ(textOf("pet_war"), "休 息");
  const int64_t petActor = pet->petRoleId();
  EXPECT_EQ(ownPetInScene()->getId(), petActor);

  // The owner moves away; the pet steps after him.
  const auto place = server.placeOf(roadRole);
  ASSERT_TRUE(place.has_value());
  ASSERT_TRUE(server.placeRole(roadRole, place->x + 6, place->y) || server.placeRole(roadRole, place->x - 6, place->y));
  const auto moved = server.placeOf(roadRole);
  ASSERT_TRUE(until([&] {
    const auto p = pets.pet(roadRole);
    return p && gameserver::World::distance(p->cell, {moved->x, moved->y}) <= 2;
  })) << "the pet did not follow";
  ASSERT_TRUE(until([&] {
    auto vo = ownPetInScene();
    SceneModel* sm = game::SceneController::instance()->model();
    if (!vo || !sm || !sm->getSceneInfo()) return false;
    const core::GridPos g = sm->getSceneInfo()->getGridByPixel(vo->getPosition().x, vo->getPosition().y);
    return gameserver::World::distance({g.x, g.y}, {moved->x, moved->y}) <= 2;
  })) << "the client's pet did not follow";

  // Rest: it leaves the scene and the page offers the call-out again.
  ASSERT_TRUE(host.click("pet_war"));
  ASSERT_TRUE(until([&] { return !pet->isAcitive() && ownPetInScene() == nullptr; }));
  EXPECT_EQ(textOf("pet_war"), "出 战");
}

TEST_F(PetsMountsRoadTest, ThePetLevelUpIsRefusedWithoutTheCoinsAndNothingChanges) {
  pets.setPet(roadRole, 5);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  pets.setCoins(roadRole, 100);
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));
  game::PetController* pet = game::PetController::instance();
  ASSERT_TRUE(until([&] { return pet->getPetInfo().level == 5; }));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("money").asInt() == 100; }));
  ASSERT_LT(game::MainPlayData::instance().getMoney(), 6000) << "level 6 costs 6000 coins";
  server.clearReceived();
  ASSERT_TRUE(host.click("pet_up"));
  until([] { return false; }, 0.5);
  EXPECT_EQ(server.count("uplevel_pet"), 0u) << "the client asked without the coins";
  // Asked anyway (the client's coins were stale): the server refuses and keeps the level.
  core::Network::instance().sendMsg("uplevel_pet");
  ASSERT_TRUE(until([&] { return server.count("uplevel_pet") == 1; }));
  until([] { return false; }, 0.3);
  EXPECT_EQ(pets.pet(roadRole)->level, 5);
  EXPECT_EQ(pet->getPetInfo().level, 5);
}

TEST_F(PetsMountsRoadTest, TheMountActivatesLevelsRidesWearsATransformSkinAndLearnsABook) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 4020001, 10);
  for (int p = 1; p <= 6; ++p) bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1 + p, 4210100 + p, 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 8, 5101010, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn9", "riding_house"));
  ASSERT_TRUE(until([&] { return textOf("ride_up") == "激 活"; }));

  // Activation, then one star paid with one mount pill.
  ASSERT_TRUE(host.click("ride_up"));
  ASSERT_TRUE(until([&] { return game::rideController::hasHorseAct(); })) << "activation not accepted";
  ASSERT_TRUE(until([&] { return textOf("ride_up") == "升 星"; }));
  ASSERT_TRUE(host.click("ride_up"));
  ASSERT_TRUE(until([&] { return game::rideController::get_ride_level() == 2; })) << "the star was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4020001), 9);
  EXPECT_EQ(game::rideController::get_horse_level(), std::make_tuple(int64_t{1}, int64_t{2}, int64_t{2}));

  // Riding and back on foot, as the server reports it.
  ASSERT_TRUE(host.click("ride_set"));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("ride").asInt() > 0; })) << "not mounted";
  ASSERT_TRUE(until([&] { return textOf("ride_set") == "休息"; }));
  ASSERT_TRUE(host.click("ride_set"));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("ride").asInt() == 0; })) << "not dismounted";

  // The transform page: six parts raised, the skin activated and worn.
  ASSERT_TRUE(host.click("pageRBtn3"));
  ASSERT_TRUE(until([&] { return opened("HuanHuaView"); }, 3));
  game::HuanHuaController* hh = game::HuanHuaController::instance();
  for (int p = 1; p <= 6; ++p) {
    ASSERT_TRUE(host.click("hh_part" + std::to_string(p)));
    ASSERT_TRUE(until([&] { return hh->partLevel(101, p) == 1; })) << "part " << p;
  }
  ASSERT_TRUE(host.click("hh_act"));
  ASSERT_TRUE(until([&] { return hh->isActSkinId(101); })) << "activation not accepted";
  EXPECT_TRUE(until([&] { return opened("petUpView"); }, 2)) << "no success popup after the server's answer";
  ASSERT_TRUE(until([&] { return textOf("hh_wear") == "幻 化"; }));
  ASSERT_TRUE(host.click("hh_wear"));
  ASSERT_TRUE(until([&] { return hh->isOnHuanHua(101); })) << "wearing not accepted";
  EXPECT_EQ(game::rideController::getRideModelID(), 40051);

  // The skill-book page: the bag's book into the first slot.
  ASSERT_TRUE(host.click("pageRBtn4"));
  ASSERT_TRUE(until([&] { return opened("XinFaView"); }, 3));
  ASSERT_TRUE(host.click("xf_slot1"));
  ASSERT_TRUE(until([&] { return host.find("xf_book_5101010") != nullptr; }, 3));
  ASSERT_TRUE(host.click("xf_book_5101010"));
  ASSERT_TRUE(until([&] { return game::rideController::instance()->isActXinFa(1, 1); })) << "the book was not learnt";
  EXPECT_EQ(game::rideController::instance()->getMagicInfoByPos(1, 1).item_type, 5101010);
  EXPECT_EQ(bag.countOf(roadRole, 5101010), 0);
}

}  // namespace
