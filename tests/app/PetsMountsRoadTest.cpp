// The pet and the mount in the client booted as main boots it: the system
// menu opens the pet window, where the pet levels up, is called out (it
// stands beside its owner in the world and follows him) and rests again, a
// skin swallows bag stacks and gains a swallowing level, and a beast-spirit
// chapter is raised; the mount window activates, levels and rides the mount,
// raises and wears a transform skin, learns and combines skill books and
// gives a deputy piece a star; the stand-in takes the costs.
#include <gtest/gtest.h>

#include "platform/qv/RichText.h"

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/Widgets.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/HuanHua/HuanHuaController.h"
#include "qvgame/HuanHua/view/HuanHuaView.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/pet/view/PetGrowthViews.h"
#include "core/net/Network.h"
#include "config/ItemData.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/ride/view/RideGrowthViews.h"
#include "qvgame/ride/view/RideViews.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Mounts.h"
#include "tools/gameserver/Pets.h"
#include "tools/gameserver/Role.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;

class PetsMountsRoadTest : public apptest::ClientBootFixture {
 protected:
  PetsMountsRoadTest() : ClientBootFixture("petroad", {0, "驭兽者", 11, 60, 1}) {
    // As the stand-in executable wires them: the rebirths the growth keeps.
    pets.rebirthsOf = [this](int64_t roleId) { return character.growth(roleId).metemLevel; };
    mounts.rebirthsOf = pets.rebirthsOf;
  }
  gameserver::Bag bag{server};
  gameserver::Pets pets{server, bag};
  gameserver::Mounts mounts{server, bag};
  gameserver::Character character{server, bag};

  void reincarnate(int64_t times) {
    gameserver::Character::Growth g;
    g.metemLevel = times;
    character.setGrowth(roadRole, g);
  }
  // What can be touched on the open windows lies on the screen and not over one another.
  void expectLaidOut(std::initializer_list<const char*> views) {
    std::vector<const qv::Widget*> shown;
    for (const char* name : views)
      if (core::View* v = core::UI::instance().getOpenedUI(name); v && v->ui()) shown.push_back(v->ui());
    ASSERT_EQ(shown.size(), views.size());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize())) ADD_FAILURE() << fault;
  }
  // The starting kit's wear offer floats over every window until tapped
  // away; a slow build may raise it at any time in the first seconds.
  void waveAwayTheWearOffer() {
    if (!opened("showSkillAndEquipTip")) return;
    core::UI::instance().close("showSkillAndEquipTip");
    until([] { return false; }, 0.1);
  }
  void openTab(const std::string& tab, const std::string& page) {
    waveAwayTheWearOffer();
    ASSERT_TRUE(host.click(tab)) << tab;
    ASSERT_TRUE(until([&] { return opened(page); }, 3)) << page;
    until([] { return false; }, 0.2);
  }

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
    waveAwayTheWearOffer();
    ASSERT_TRUE(host.click(button));
    ASSERT_TRUE(until([&] { return opened(window); }, 3)) << window;
    until([] { return false; }, 0.3);
  }
  // Whether the success effect is playing.
  bool successPlays() {
    const auto& effects = game::TipController::instance().effects();
    return std::any_of(effects.begin(), effects.end(), [](const auto& e) { return e.kind == "effect" && e.id == 79994; });
  }
  std::string textOf(const std::string& name) {
    qv::Widget* w = host.find(name);
    return w ? w->getText() : "";
  }
  // A tab of the skill-book window inside the mount window's fifth tab.
  void openBookTab(int index, const std::string& page) {
    auto* books = dynamic_cast<game::xinfabaseView*>(core::UI::instance().getOpenedUI("xinfabaseView"));
    ASSERT_NE(books, nullptr) << "no skill-book window";
    ASSERT_TRUE(books->pageBtns().count(index)) << index;
    qv::Widget* tab = books->pageBtns()[index];
    ASSERT_TRUE(tab->isVisible()) << index;
    host.tapAt(tab->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(page) && books->curSelcetIndex() == index; }, 3)) << page;
    until([] { return false; }, 0.2);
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
  // The labels read level 2's sets; the damage reduction is a percentage.
  ASSERT_TRUE(until([&] { return textOf("pet_attr1") == "生命:1600"; })) << textOf("pet_attr1");
  EXPECT_EQ(textOf("pet_attr4"), "伤害减免:0.20%");
  EXPECT_EQ(textOf("pet_role1"), "生命:400");

  // Called out: the pet actor stands beside its owner in the client's scene.
  ASSERT_TRUE(host.click("pet_war"));
  ASSERT_TRUE(until([&] { return pet->isAcitive() && ownPetInScene() != nullptr; })) << "no pet in the world";
  EXPECT_EQ(host.find("pet_war")->getPicture(), "btn_pet_2.png");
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
  EXPECT_EQ(host.find("pet_war")->getPicture(), "btn_pet_4.png");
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

// A passive not yet active opens its activation tip with what it needs; the
// item passive is activated from the tip, after which a tap shows the skill's
// tip; the VIP passive's tip refuses a player below its VIP level and sends nothing.
TEST_F(PetsMountsRoadTest, APassiveIsActivatedFromItsTipAndTheVipPassiveRefusesWithoutAsking) {
  pets.setPet(roadRole, 3);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 4010002, 2);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));
  game::PetController* pet = game::PetController::instance();
  ASSERT_TRUE(until([&] { return pet->getPetInfo().level == 3; }));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(4010002) == 2; }));
  qv::Widget* second = host.find("pet_skill2");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isGrey()) << "a passive not yet active is shown greyed";
  EXPECT_EQ(second->getText(), "") << "the passive shows its icon, not a word";

  ASSERT_TRUE(host.click("pet_skill2"));
  ASSERT_TRUE(until([&] { return opened("TipActiveView"); }, 3));
  EXPECT_NE(textOf("needLab").find("需要道具："), std::string::npos) << textOf("needLab");
  EXPECT_NE(textOf("needLab").find("*2"), std::string::npos);
  server.clearReceived();
  ASSERT_TRUE(host.click("btn_active"));
  ASSERT_TRUE(until([&] { return pet->getPetSkillInfo()[1] > 0; })) << "the passive was not activated";
  EXPECT_EQ(server.count("active_pet_passiv"), 1u);
  EXPECT_EQ(bag.countOf(roadRole, 4010002), 0);
  ASSERT_TRUE(until([&] { return !host.find("pet_skill2")->isGrey(); }));
  ASSERT_TRUE(host.click("pet_skill2"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "an active passive shows its skill's tip";
  core::UI::instance().close("TipItemView");

  // Passive 3 wants VIP 3 and names its item, not its yuanbao.
  ASSERT_TRUE(host.click("pet_skill3"));
  ASSERT_TRUE(until([&] { return opened("TipActiveView"); }, 3));
  EXPECT_NE(textOf("needLab").find("需要道具："), std::string::npos);
  EXPECT_EQ(textOf("needLab").find("需要元宝"), std::string::npos) << "the item requirement replaces the yuanbao";
  EXPECT_NE(textOf("vipLab").find("vip3"), std::string::npos);
  server.clearReceived();
  ASSERT_TRUE(host.click("btn_active"));
  until([] { return false; }, 0.5);
  EXPECT_EQ(server.count("active_pet_passiv"), 0u) << "asked below the passive's VIP level";
  // Asked anyway: the server judges the VIP level itself.
  core::Network::instance().sendMsg("active_pet_passiv", {core::Value(int64_t{3})});
  ASSERT_TRUE(until([&] { return server.count("active_pet_passiv") == 1; }));
  until([] { return false; }, 0.3);
  EXPECT_EQ(pets.pet(roadRole)->passives[2], 0);
}

// A new player's pet page offers the first activation in its guide layer;
// leaving the window without it still activates the pet and calls it out.
TEST_F(PetsMountsRoadTest, TheGuidesFirstActivationIsSentWhenThePlayerLeavesWithoutIt) {
  // This role has not met the pet's guide: the forced window leads it into the pet window.
  gameserver::ModuleRecord guides = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG).value_or(gameserver::ModuleRecord{});
  guides.ints.erase(300);
  server.setModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG, guides);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  pets.setCoins(roadRole, 5000);
  ASSERT_TRUE(until([&] { return opened("guide_force_pet"); }, 5)) << "no forced window for the pet";
  ASSERT_TRUE(until([&] { return !opened("guide_force_pet") && opened("PetView"); }, 6));
  game::PetController* pet = game::PetController::instance();
  qv::Widget* layer = host.find("pet_guide");
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isVisible()) << "no first activation offered";
  EXPECT_FALSE(host.find("pet_up")->isEnabled()) << "the level-up waits for the first activation";
  server.clearReceived();
  core::UI::instance().close("petBaseView");
  ASSERT_TRUE(until([&] { return pet->getPetInfo().level == 1 && pet->isAcitive(); })) << "the pet was not activated";
  EXPECT_EQ(server.count("uplevel_pet"), 1u);
  EXPECT_EQ(server.count("pet_do"), 1u);
  // With the pet raised the page no longer offers it, and nothing is sent on leaving.
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));
  EXPECT_FALSE(host.find("pet_guide")->isVisible());
  server.clearReceived();
  core::UI::instance().close("petBaseView");
  until([] { return false; }, 0.5);
  EXPECT_EQ(server.count("uplevel_pet"), 0u);
}

// The kinds of growth the official tasks heard of, from the first road that asks.
std::vector<int>& officeHeard() {
  static std::vector<int> heard;
  static const bool listening = [] {
    game::GuanZhiHooks::growthReported().add([](int kind) { heard.push_back(kind); });
    return true;
  }();
  (void)listening;
  return heard;
}

TEST_F(PetsMountsRoadTest, TheMountActivatesLevelsRidesWearsATransformSkinAndLearnsABook) {
  // This role has not met the mount's guide yet: its page offers the first activation.
  gameserver::ModuleRecord guides = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG).value_or(gameserver::ModuleRecord{});
  guides.ints.erase(9401);
  server.setModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG, guides);
  officeHeard().clear();
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 4020001, 10);
  for (int p = 1; p <= 6; ++p) bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1 + p, 4210100 + p, 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 8, 5101010, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn9", "riding_house"));
  ASSERT_TRUE(until([&] { return textOf("ride_up") == "激 活"; }));

  // A new player's activation is the guide's, on the page; the level-up button waits.
  ASSERT_TRUE(host.find("ride_guide")->isVisible()) << "the guide offers no activation";
  EXPECT_FALSE(host.find("ride_up")->isEnabled());
  ASSERT_TRUE(host.click("ride_act"));
  ASSERT_TRUE(until([&] { return game::rideController::hasHorseAct(); })) << "activation not accepted";
  ASSERT_TRUE(until([&] { return opened("petUpView"); }, 2)) << "no success popup after the server's activation";
  core::UI::instance().close("petUpView");
  ASSERT_TRUE(until([&] { return host.find("ride_up")->isEnabled() && !host.find("ride_guide")->isVisible(); }));
  // The guide ends by closing its window a few seconds after the guided tap,
  // its flag written back; the player opens the window again.
  ASSERT_TRUE(until([&] { return !opened("rideBaseView"); }, 8)) << "the guide left its window open";
  ASSERT_TRUE(until([&] {
    const auto rec = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG);
    return rec && rec->ints.count(9401) && rec->ints.at(9401) != 0;
  }, 5)) << "the mount's guide flag was not written back";
  // The menu stands open still.
  ASSERT_TRUE(host.click("sysBtn9"));
  ASSERT_TRUE(until([&] { return opened("riding_house"); }, 3));
  until([] { return false; }, 0.3);
  EXPECT_FALSE(host.find("ride_guide")->isVisible()) << "the finished guide came back";
  ASSERT_TRUE(until([&] { return host.find("ride_up")->isEnabled(); }));
  // Then one star paid with one mount pill.
  ASSERT_TRUE(until([&] { return textOf("ride_up") == "升 星"; }));
  ASSERT_TRUE(host.click("ride_up"));
  ASSERT_TRUE(until([&] { return game::rideController::get_ride_level() == 2; })) << "the star was not accepted";
  EXPECT_GE(std::count(officeHeard().begin(), officeHeard().end(), game::GuanZhiConst::GZ_TASK_TYPE_ZQ), 2)
      << "the official tasks did not hear of the mount's activation and star";
  EXPECT_EQ(bag.countOf(roadRole, 4020001), 9);
  EXPECT_EQ(game::rideController::get_horse_level(), std::make_tuple(int64_t{1}, int64_t{2}, int64_t{2}));

  // Browsing the stages: the next stage's look; the ride state's change below
  // rebuilds the page at the current stage again.
  const auto stageShown = [&] { return textOf("ride_stage").substr(0, textOf("ride_stage").find("阶")); };
  ASSERT_EQ(stageShown(), "1") << textOf("ride_stage");
  EXPECT_FALSE(host.find("ride_left")->isEnabled()) << "no stage before the first";
  ASSERT_TRUE(host.click("ride_right"));
  ASSERT_TRUE(until([&] { return stageShown() == "2"; })) << textOf("ride_stage");
  EXPECT_EQ(host.find("ride_name")->getPicture(), "horse_2.png");
  EXPECT_TRUE(host.find("ride_left")->isEnabled());
  // Riding and back on foot, as the server reports it.
  ASSERT_TRUE(host.click("ride_set"));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("ride").asInt() > 0; })) << "not mounted";
  ASSERT_TRUE(until([&] { return stageShown() == "1"; })) << "browsing outlived the ride state's change: " << textOf("ride_stage");
  ASSERT_TRUE(until([&] { return textOf("ride_set") == "休息"; }));
  ASSERT_TRUE(host.click("ride_set"));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("ride").asInt() == 0; })) << "not dismounted";

  // The button mounts through the main player's own checks: in a fight it
  // says so and asks nothing, on a map without riding it asks nothing.
  {
    auto* scene = game::SceneController::instance();
    ASSERT_TRUE(scene && scene->getMainPlayerVo() && scene->model() && scene->model()->getSceneInfo());
    const size_t asked = server.received("ride_horse").size();
    scene->getMainPlayerVo()->setPkIng();
    ASSERT_TRUE(host.click("ride_set"));
    const auto& tips = game::TipController::instance().shown();
    EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [](const auto& t) { return t.text == "战斗状态无法上坐骑"; }));
    ASSERT_TRUE(until([&] { return !scene->getMainPlayerVo()->getPKIng(); }, 8)) << "the fight never ended";
    scene->model()->getSceneInfo()->noRide = true;
    ASSERT_TRUE(host.click("ride_set"));
    stepper.settle();
    scene->model()->getSceneInfo()->noRide = false;
    EXPECT_EQ(server.received("ride_horse").size(), asked) << "the button asked the server past the checks";
    EXPECT_EQ(game::MainPlayData::instance().attr("ride").asInt(), 0);
  }

  // The page shows the profession's attributes in their formats and names the cost's item.
  EXPECT_EQ(textOf("ride_cur").find("atk_min"), std::string::npos) << textOf("ride_cur");
  EXPECT_NE(textOf("ride_cur").find("#e2cfbd"), std::string::npos) << "no attribute values: " << textOf("ride_cur");
  EXPECT_NE(textOf("ride_next").find("下级属性"), std::string::npos) << textOf("ride_next");
  EXPECT_NE(textOf("ride_cost").find(ConfigManager::getItemName(core::Value(int64_t{4020001})) + ":"), std::string::npos)
      << textOf("ride_cost");
  // The help names the mount's growth.
  ASSERT_TRUE(host.click("ride_help"));
  {
    auto& tips = game::TipController::instance();
    ASSERT_NE(tips.topConfirm(), 0) << "no help";
    const auto* help = tips.dialog(tips.topConfirm());
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->text.find("坐骑"), std::string::npos) << help->text;
    tips.press(tips.topConfirm(), 1);
  }
  // Five skill-book slots make one page: neither page button turns.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(host.find("ride_book" + std::to_string(i))->isVisible()) << i;
  {
    // A locked slot shows its lock in the cell and the tier that opens it
    // under the cell, clear of the lock.
    int locked = 0;
    for (int i = 1; i <= 5; ++i) {
      const std::string slot = "ride_book" + std::to_string(i);
      const std::string tier = host.get(slot + "/lockLab").getText();
      if (tier.empty()) continue;
      ++locked;
      EXPECT_NE(tier.find("阶解锁"), std::string::npos) << slot << ": " << tier;
      EXPECT_EQ(host.get(slot + "/icon").getPicture(), "lock_horse.png") << slot;
      const engine::Rect lock = host.get(slot + "/icon").getWorldRect(), label = host.get(slot + "/lockLab").getWorldRect();
      EXPECT_LE(label.getMaxY(), lock.getMinY() + 1) << slot << ": the tier lies over the lock";
      EXPECT_TRUE(host.get(slot).getText().empty()) << slot << ": a caption over the cell";
    }
    EXPECT_GT(locked, 0) << "no slot is locked at the mount's first tier";
    // The stage's name picture stands clear of the two buttons beside it.
    const engine::Rect name = host.get("ride_name").getWorldRect();
    for (const char* button : {"ride_tip", "ride_preview"}) {
      const engine::Rect b = host.get(button).getWorldRect();
      EXPECT_FALSE(name.getMinX() < b.getMaxX() && b.getMinX() < name.getMaxX() && name.getMinY() < b.getMaxY() &&
                   b.getMinY() < name.getMaxY())
          << "the stage's name lies under " << button;
    }
  }
  EXPECT_FALSE(host.find("ride_backpage")->isEnabled());
  EXPECT_FALSE(host.find("ride_nextpage")->isEnabled());
  // An open skill-book slot without a book leads to the mount's skill-book page.
  ASSERT_TRUE(host.click("ride_book1"));
  ASSERT_TRUE(until([&] { return opened("xinfaFenye_View"); }, 3)) << "the open slot led nowhere";

  // The transform page: six parts raised, the skin activated and worn.
  ASSERT_TRUE(host.click("pageRBtn4"));
  ASSERT_TRUE(until([&] { return opened("HuanHuaView"); }, 3));
  game::HuanHuaController* hh = game::HuanHuaController::instance();
  // The first selection follows a moment after the slots: till then no skin is chosen and the parts wait.
  {
    auto* page = dynamic_cast<game::HuanHuaView*>(core::UI::instance().getOpenedUI("HuanHuaView"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selected(), 0) << "the first selection was made at once";
    EXPECT_FALSE(host.find("hh_part1")->isVisible());
    ASSERT_TRUE(until([&] { return page->selected() == 101; }, 1)) << "no first selection";
    EXPECT_TRUE(host.find("hh_part1")->isVisible());
    // Each attribute line keeps to its column: none is broken onto a second line.
    for (const char* column : {"hh_attr", "hh_attr2"}) {
      auto* text = dynamic_cast<qv::RichText*>(host.find(column));
      ASSERT_NE(text, nullptr) << column;
      // The lines the markup asks for: one per break, and the text after the last break (the plain text's last line).
      const std::string plain = text->getPlainText();
      size_t lines = 1;
      for (char ch : plain) lines += ch == '\n';
      if (plain.size() > 0 && plain.back() == '\n') --lines;
      EXPECT_EQ(static_cast<size_t>(text->getLineCount()), lines) << column << ": " << text->getText();
    }
  }
  EXPECT_NE(textOf("hh_attr").find("未激活"), std::string::npos) << textOf("hh_attr");
  EXPECT_FALSE(host.find("hh_act")->isVisible()) << "activation offered before every part is raised";
  // The first skin's slot: its head and name plate, selected, not yet worn; its parts' fragments and icons grey at level 0.
  {
    qv::Widget* slot = host.find("hh_slot1");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getChild("icon")->getPicture(), "hh_headIcon_101.png");
    EXPECT_EQ(slot->getChild("nameImg")->getPicture(), "hh_head_name_101.png");
    EXPECT_TRUE(slot->getChild("select")->isVisible());
    EXPECT_FALSE(slot->getChild("worn")->isVisible());
    EXPECT_EQ(host.find("hh_part1/icon")->getPicture(), "b_huanhua_101_1.png");
    EXPECT_EQ(host.find("hh_part1/frag")->getPicture(), "a_huanhua_101_1.png");
    EXPECT_TRUE(host.find("hh_part1/icon")->isGrey());
    EXPECT_TRUE(host.find("hh_part1/frag")->isGrey());
    EXPECT_EQ(textOf("hh_part1"), "0");
    EXPECT_EQ(host.find("hh_name")->getPicture(), "hh_head_name_101.png");
    ASSERT_NO_FATAL_FAILURE(expectLaidOut({"rideBaseView", "HuanHuaView"}));
  }
  // The skins stand four to a page: the arrows page through all thirteen
  // and stop at either end; a slot past the last skin stands empty.
  {
    auto* page = dynamic_cast<game::HuanHuaView*>(core::UI::instance().getOpenedUI("HuanHuaView"));
    ASSERT_NE(page, nullptr);
    const size_t skins = hh->getAppearSkinDataId().size();
    ASSERT_GT(skins, 4u);
    const int last = static_cast<int>((skins - 1) / 4);
    EXPECT_FALSE(host.find("hh_prev")->isEnabled());
    // A page turn scrolls for 0.2 s: the page counts as shown when it ends.
    ASSERT_TRUE(host.click("hh_next"));
    EXPECT_EQ(page->page(), 0) << "the page turned before its scroll";
    ASSERT_TRUE(until([&] { return page->page() == 1; }, 1));
    EXPECT_TRUE(host.find("hh_prev")->isEnabled());
    for (int p = 2; p <= last; ++p) {
      ASSERT_TRUE(host.click("hh_next"));
      ASSERT_TRUE(until([&] { return page->page() == p; }, 1)) << p;
    }
    EXPECT_FALSE(host.find("hh_next")->isEnabled()) << "the right arrow passes the last page";
    const size_t onLast = skins - static_cast<size_t>(last) * 4;
    for (size_t s = 1; s <= 4; ++s) EXPECT_EQ(host.find("hh_slot" + std::to_string(s))->isVisible(), s <= onLast) << s;
    EXPECT_EQ(host.find("hh_slot1")->getChild("icon")->getPicture(),
              "hh_headIcon_" + std::to_string(hh->getAppearSkinDataId()[static_cast<size_t>(last) * 4]) + ".png");
    // A slot of another page selects its skin; the parts follow it.
    ASSERT_TRUE(host.click("hh_slot1"));
    EXPECT_EQ(page->selected(), hh->getAppearSkinDataId()[static_cast<size_t>(last) * 4]);
    for (int p = last; p > 0; --p) {
      ASSERT_TRUE(host.click("hh_prev"));
      ASSERT_TRUE(until([&] { return page->page() == p - 1; }, 1)) << p;
    }
    EXPECT_FALSE(host.find("hh_prev")->isEnabled());
    EXPECT_FALSE(host.find("hh_slot1")->getChild("select")->isVisible()) << "the skin selected elsewhere marks page 1";
    ASSERT_TRUE(host.click("hh_slot1"));
    EXPECT_EQ(page->selected(), 101);
  }
  // Each part opens its upgrade window, which names the part item and raises the part.
  for (int p = 1; p <= 6; ++p) {
    ASSERT_TRUE(host.click("hh_part" + std::to_string(p)));
    ASSERT_TRUE(until([&] { return opened("HuanHuaUpLevel"); }, 3)) << "part " << p;
    EXPECT_NE(textOf("hhu_material").find("需要："), std::string::npos) << textOf("hhu_material");
    EXPECT_EQ(textOf("hhu_up"), "激 活");
    ASSERT_TRUE(host.click("hhu_up"));
    ASSERT_TRUE(until([&] { return hh->partLevel(101, p) == 1; })) << "part " << p;
    ASSERT_TRUE(until([&] { return textOf("hhu_up") == "一键升级"; }));
    EXPECT_NE(textOf("hhu_cur").find("#"), std::string::npos) << "no attributes: " << textOf("hhu_cur");
    // Its item spent, the next press asks for nothing.
    ASSERT_TRUE(until([&] { return game::BagController::countInBag(4210100 + p) == 0; }));
    server.clearReceived();
    ASSERT_TRUE(host.click("hhu_up"));
    until([] { return false; }, 0.3);
    EXPECT_EQ(server.count("advance_appearance"), 0u);
    ASSERT_TRUE(host.click("hhu_close"));
    ASSERT_TRUE(until([&] { return !opened("HuanHuaUpLevel") && host.find("hhu_up") == nullptr; }, 2));
  }
  ASSERT_TRUE(until([&] { return host.find("hh_act")->isVisible(); }));
  ASSERT_TRUE(host.click("hh_act"));
  ASSERT_TRUE(until([&] { return hh->isActSkinId(101); })) << "activation not accepted";
  EXPECT_TRUE(until([&] { return opened("petUpView"); }, 2)) << "no success popup after the server's answer";
  ASSERT_TRUE(until([&] { return textOf("hh_wear") == "幻 化"; }));
  EXPECT_NE(textOf("hh_attr").find("已激活"), std::string::npos);
  EXPECT_NE(textOf("hh_attr2"), "<font align=left><br/></font>") << "the second column of the attributes is empty";
  ASSERT_TRUE(host.click("hh_wear"));
  ASSERT_TRUE(until([&] { return hh->isOnHuanHua(101); })) << "wearing not accepted";
  EXPECT_TRUE(until([&] { return textOf("hh_wear") == "取消"; }));
  EXPECT_TRUE(host.find("hh_slot1")->getChild("worn")->isVisible()) << "the worn skin's slot is not marked";
  EXPECT_FALSE(host.find("hh_part1/icon")->isGrey());
  EXPECT_EQ(game::rideController::getRideModelID(), 40051);

  // The skill-book page: the bag's book into the first slot.
  ASSERT_TRUE(host.click("pageRBtn5"));
  ASSERT_TRUE(until([&] { return opened("xinfaFenye_View"); }, 3));
  ASSERT_NO_FATAL_FAILURE(expectLaidOut({"rideBaseView", "xinfaFenye_View"}));
  // The open slot opens the learn dialog with the bag's book; the button waits for a choice.
  ASSERT_TRUE(host.click("xf_slot1"));
  ASSERT_TRUE(until([&] { return opened("xinfa_learn"); }, 3)) << "the open slot opened no learn dialog";
  expectLaidOut({"xinfa_learn"});
  auto* learn = dynamic_cast<game::xinfa_learn*>(core::UI::instance().getOpenedUI("xinfa_learn"));
  ASSERT_NE(learn, nullptr);
  ASSERT_EQ(learn->books().size(), 1u);
  EXPECT_EQ(learn->books()[0].first, 5101010);
  EXPECT_EQ(host.find("xinfa_learn/title")->getPicture(), "xinfa_xx_title.png");
  EXPECT_EQ(host.find("xl_book1/icon")->getPicture(), ConfigManager::getItemIcon(core::Value(int64_t{5101010})));
  EXPECT_FALSE(host.find("xl_book1/learn")->isVisible()) << "no book of its kind is learnt yet";
  EXPECT_FALSE(host.find("btn_putIn")->isEnabled());
  // The dialog's own way to more books.
  ASSERT_TRUE(host.click("btn_get_str"));
  {
    auto& tips = game::TipController::instance();
    ASSERT_TRUE(until([&] { return tips.getWayWindow() != nullptr; }, 3)) << "no get-way popup";
    EXPECT_EQ(tips.getWayWindow()->id, 10113);
    tips.closeGetWay();
  }
  server.clearReceived();
  ASSERT_TRUE(host.click("xl_book1"));
  EXPECT_TRUE(host.find("xl_book1/select")->isVisible());
  EXPECT_EQ(textOf("selectItem/name"), ConfigManager::getItemName(core::Value(int64_t{5101010})));
  ASSERT_TRUE(host.find("btn_putIn")->isEnabled());
  ASSERT_TRUE(host.click("btn_putIn"));
  ASSERT_TRUE(until([&] { return !opened("xinfa_learn"); }, 3)) << "the dialog stays after the request";
  ASSERT_TRUE(until([&] { return game::rideController::instance()->isActXinFa(1, 1); })) << "the book was not learnt";
  EXPECT_EQ(server.received("active_hw_magic").at(0).args.at(2).asInt(), 5101010);
  EXPECT_EQ(game::rideController::instance()->getMagicInfoByPos(1, 1).item_type, 5101010);
  EXPECT_EQ(bag.countOf(roadRole, 5101010), 0);
  // The learnt book's detail: its skill at this level and the next, what the next costs.
  ASSERT_TRUE(until([&] { return textOf("xf_cur").find("LV: 1") != std::string::npos; })) << textOf("xf_cur");
  EXPECT_NE(textOf("xf_next").find("LV: 2"), std::string::npos) << textOf("xf_next");
  EXPECT_TRUE(until([&] { return textOf("xf_cost").find(">0/2<") != std::string::npos; })) << "no copies left: " << textOf("xf_cost");
  EXPECT_EQ(host.find("xf_cost_icon")->getPicture(), ConfigManager::getItemIcon(core::Value(int64_t{5101010})));
  ASSERT_TRUE(host.click("xf_cost_icon"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 3)) << "the cost's book shows no tip";
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, 5101010);
  game::TipController::instance().closeItemTip();
  EXPECT_NE(textOf("xf_slot2/name").find("阶解锁"), std::string::npos) << "a slot above the mount's level is locked";
  EXPECT_EQ(host.find("xf_slot2/icon")->getPicture(), "lock_horse.png");
  EXPECT_EQ(textOf("xf_slot1/level"), "LV:1");
  EXPECT_FALSE(host.find("xf_slot1/add")->isVisible());
  // A locked slot is never selected.
  ASSERT_TRUE(host.click("xf_slot2"));
  EXPECT_TRUE(host.find("xf_slot1/select")->isVisible());
  EXPECT_FALSE(host.find("xf_slot2/select")->isVisible());
  // The help names the mount's books.
  ASSERT_TRUE(host.click("xf_help"));
  {
    auto& tips = game::TipController::instance();
    ASSERT_NE(tips.topConfirm(), 0) << "no help";
    EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("坐骑心法"), std::string::npos);
    tips.press(tips.topConfirm(), 1);
  }
  // The learnt book's icon frame shows its skill's tip at the level held; the row only selects.
  {
    auto& tips = game::TipController::instance();
    tips.closeItemTip();
    ASSERT_TRUE(host.click("xf_slot1"));
    EXPECT_EQ(tips.itemTipWindow(), nullptr) << "the row of a learnt book opened a tip";
    ASSERT_TRUE(host.click("xf_slot1/iconbg"));
    ASSERT_TRUE(until([&] { return tips.itemTipWindow() != nullptr; }, 3)) << "no skill-book tip";
    EXPECT_EQ(tips.itemTipWindow()->item_type, 5101010);
    EXPECT_TRUE(tips.itemTipWindow()->buttons.empty());
    const auto& lines = tips.itemTipWindow()->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "等级：1"), lines.end()) << "the tip does not give the level held";
    tips.closeItemTip();
  }
  // The ways to get books; the page's common fight panel.
  ASSERT_TRUE(host.click("btn_get_xinfa"));
  {
    auto& tips = game::TipController::instance();
    ASSERT_TRUE(until([&] { return tips.getWayWindow() != nullptr; }, 3)) << "no get-way popup";
    EXPECT_EQ(tips.getWayWindow()->id, 10113);
    EXPECT_FALSE(tips.getWayWindow()->ways.empty());
    tips.closeGetWay();
  }
  EXPECT_FALSE(host.find("fightbg")->getChildren().empty()) << "no fight panel";
  {
    // The fight panel's plate stands clear of the button to the books' ways.
    const engine::Rect button = host.get("btn_get_xinfa").getWorldRect();
    for (const char* part : {"fightbg/_fightBg", "fightbg/_fightBg/_fightImg"})
      if (qv::Widget* w = host.find(part)) {
        const engine::Rect r = w->getWorldRect();
        EXPECT_FALSE(r.getMinX() < button.getMaxX() && button.getMinX() < r.getMaxX() && r.getMinY() < button.getMaxY() &&
                     button.getMinY() < r.getMaxY())
            << part << " lies under the button to the books' ways";
      }
  }
  // The window's second tab: the wing's books on the same page, its slots locked by the wing's tier.
  ASSERT_NO_FATAL_FAILURE(openBookTab(2, "xinfaFenye_View"));
  EXPECT_EQ(dynamic_cast<game::xinfaFenye_View*>(core::UI::instance().getOpenedUI("xinfaFenye_View"))->type(), 2);
  EXPECT_NE(textOf("xf_slot5/name").find("翅膀"), std::string::npos) << textOf("xf_slot5/name");
  ASSERT_NO_FATAL_FAILURE(openBookTab(1, "xinfaFenye_View"));
  EXPECT_EQ(dynamic_cast<game::xinfaFenye_View*>(core::UI::instance().getOpenedUI("xinfaFenye_View"))->type(), 1);
  // On the mount's own page the learnt slot shows the same tip.
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn1", "riding_house"));
  ASSERT_TRUE(host.click("ride_book1"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 3));
  {
    const auto& lines = game::TipController::instance().itemTipWindow()->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "等级：1"), lines.end()) << "the mount page's slot shows a plain item tip";
  }
  game::TipController::instance().closeItemTip();
  // Leaving the window ends the mount's guide: the server keeps its flag, and the page no longer offers the layer.
  core::UI::instance().close("rideBaseView");
  ASSERT_TRUE(until([&] {
    const auto rec = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG);
    return rec && rec->ints.count(9401) && rec->ints.at(9401) != 0;
  })) << "the mount's guide was not marked done";
}

TEST_F(PetsMountsRoadTest, ASkinSwallowsTheConfirmedStacksAndGainsASwallowingLevel) {
  pets.setPet(roadRole, 1);
  pets.setSkin(roadRole, 1, 1);
  reincarnate(20);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 4030002, 5);  // 20 experience each
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  game::PetController* pet = game::PetController::instance();
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 20 && pet->model().petIsAct(1); }));
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn3", "petView_hh"));
  ASSERT_TRUE(until([&] { return textOf("pethh_up") == "吞  噬"; }));
  expectLaidOut({"petBaseView", "petView_hh"});
  // The slots: the owned skin in colour and selected, the others grey, the
  // slot past the three skins locked; the owned skin's tier picture.
  EXPECT_EQ(host.find("pethh_slot1/icon")->getPicture(), "skin_icon_y_1.png");
  EXPECT_EQ(host.find("pethh_slot1/nameImg")->getPicture(), "skin_pet_iconname_1.png");
  EXPECT_FALSE(host.find("pethh_slot1/icon")->isGrey());
  EXPECT_TRUE(host.find("pethh_slot1/select")->isVisible());
  EXPECT_TRUE(host.find("pethh_slot2/icon")->isGrey());
  EXPECT_FALSE(host.find("pethh_slot2/select")->isVisible());
  EXPECT_TRUE(host.find("pethh_slot4/lock")->isVisible());
  EXPECT_FALSE(host.find("pethh_slot4")->isEnabled());
  EXPECT_EQ(host.find("pethh_tier")->getPicture(), "a_sw_stage_1.png");
  EXPECT_EQ(host.find("pethh_name")->getPicture(), "pet_skin_name_1.png") << "the skin's name picture";
  // A skin without its activation items says so and asks nothing.
  ASSERT_TRUE(host.click("pethh_slot2"));
  ASSERT_TRUE(until([&] { return textOf("pethh_up") == "激  活"; }));
  EXPECT_TRUE(host.find("pethh_slot2/select")->isVisible());
  EXPECT_FALSE(host.find("pethh_slot1/select")->isVisible());
  server.clearReceived();
  ASSERT_TRUE(host.click("pethh_up"));
  {
    const auto& said = game::TipController::instance().tips();
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find("不足"), std::string::npos) << said.back();
  }
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("pet_up_skin_level"), 0u) << "the client asked without the items";
  ASSERT_TRUE(host.click("pethh_slot1"));
  ASSERT_TRUE(until([&] { return textOf("pethh_up") == "吞  噬"; }));
  ASSERT_TRUE(host.click("pethh_up"));
  ASSERT_TRUE(until([&] { return opened("petView_ts"); }, 3));
  // The swallowable stack stands as its item with its count, selected; the other tiles are empty.
  const std::string ore = ConfigManager::getItemIcon(core::Value(int64_t{4030002}));
  ASSERT_TRUE(until([&] { return host.find("ts_slot1/icon")->getPicture() == ore; }, 3));
  EXPECT_EQ(textOf("ts_slot1/num"), "5");
  EXPECT_TRUE(host.find("ts_slot1/select")->isVisible());
  EXPECT_EQ(host.find("ts_slot2/icon")->getPicture(), "");
  EXPECT_EQ(textOf("ts_exp"), "吞噬经验+100");
  EXPECT_NE(textOf("ts_coin_price").find("/1000万"), std::string::npos) << textOf("ts_coin_price");
  EXPECT_EQ(host.find("ts_icon")->getPicture(), "skin_icon_f_1.png");
  expectLaidOut({"petView_ts"});
  // A tap takes the stack out of the swallow and puts it back.
  ASSERT_TRUE(host.click("ts_slot1"));
  EXPECT_FALSE(host.find("ts_slot1/select")->isVisible());
  EXPECT_EQ(textOf("ts_exp"), "吞噬经验+0");
  ASSERT_TRUE(host.click("ts_slot1"));
  EXPECT_TRUE(host.find("ts_slot1/select")->isVisible());

  // Whole stacks go: the swallow asks first, and nothing is sent before the answer.
  server.clearReceived();
  ASSERT_TRUE(host.click("ts_onekey"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 2));
  EXPECT_EQ(server.count("pet_swallow_item"), 0u);
  EXPECT_FALSE(successPlays()) << "the effect played before the swallow was asked for";
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  EXPECT_TRUE(successPlays()) << "the swallow's request plays no effect";
  ASSERT_TRUE(until([&] {
    const auto* r = pet->model().getSkinInfoByType(1);
    return r && r->swallow_exp == 100;
  })) << "the swallow was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4030002), 0);
  ASSERT_TRUE(until([&] { return textOf("ts_bar") == "100/100"; }));
  {
    auto* bar = dynamic_cast<qv::ProgressBar*>(host.find("ts_progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getValue(), bar->getMaxValue()) << "the experience reached the level, the bar is not full";
  }

  ASSERT_TRUE(host.click("ts_uplv"));
  ASSERT_TRUE(until([&] { return pet->model().getSkinInfoByType(1)->swallow_level == 1; })) << "no swallowing level";
  EXPECT_EQ(pets.pet(roadRole)->swallow[1].level, 1);
  ASSERT_TRUE(until([&] { return textOf("ts_lv") == "Lv.1"; }));
}

TEST_F(PetsMountsRoadTest, ABeastSpiritChapterIsPaidAndOneOfItsSpiritsRises) {
  pets.setPet(roadRole, 91);
  reincarnate(18);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  pets.setCoins(roadRole, 100000);
  game::PetController* pet = game::PetController::instance();
  ASSERT_TRUE(until([&] {
    return pet->getPetInfo().level == 91 && game::MainPlayData::instance().getmetemLevel() == 18 &&
           game::MainPlayData::instance().getMoney() >= 100000;
  }));
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn4", "ShouLingView"));
  EXPECT_NE(textOf("sl_cost").find("1万"), std::string::npos) << textOf("sl_cost");
  expectLaidOut({"petBaseView", "ShouLingView"});
  ASSERT_TRUE(host.click("sl_lvup"));
  auto chapterSum = [&] {
    int64_t sum = 0;
    for (int64_t p = 1; p <= 8; ++p) sum += pet->model().getSLInfo(p);
    return sum;
  };
  ASSERT_TRUE(until([&] { return chapterSum() == 1; })) << "the chapter was not raised";
  EXPECT_EQ(pets.coins(roadRole), 100000 - 15000) << "chapter level 1 costs 10000 x 1.5";
  auto* page = dynamic_cast<game::ShouLingView*>(core::UI::instance().getOpenedUI("ShouLingView"));
  ASSERT_NE(page, nullptr);
  EXPECT_GE(page->lastFlySlot(), 1);
  EXPECT_LE(page->lastFlySlot(), 8);
  const std::string raised = "sl_slot" + std::to_string(page->lastFlySlot());
  ASSERT_TRUE(until([&] { return textOf(raised + "/jieLab") == "1阶"; }));
  // Each spirit shows its own picture and name plate; the one raised is no longer grey.
  for (int i = 1; i <= 8; ++i) {
    const std::string slot = "sl_slot" + std::to_string(i);
    EXPECT_EQ(host.find(slot + "/icon")->getPicture(), "sl_icon" + std::to_string(i) + ".png");
    EXPECT_EQ(host.find(slot + "/title")->getPicture(), "sl_title" + std::to_string(i) + ".png");
    EXPECT_EQ(host.find(slot + "/icon")->isGrey(), slot != raised) << slot;
  }
  EXPECT_EQ(host.find("sl_fly")->getPicture(), "sl_icon" + std::to_string(page->lastFlySlot()) + ".png");
  // The chapter's large picture stands behind its spirits; a spirit's window shows the small one.
  EXPECT_EQ(host.find("sl_bg")->getPicture(), "ui/shouling/chapterBig1.jpg");
  ASSERT_TRUE(host.click(raised));
  ASSERT_TRUE(until([&] { return opened("ShouLingAttrs"); }, 3));
  EXPECT_EQ(host.find("ShouLingAttrs/sla_chapter")->getPicture(), "ui/shouling/chapterSmall1.jpg");
}

TEST_F(PetsMountsRoadTest, AChapterWhoseSpiritsAreAllAtTheTopIsRefusedWithoutARequest) {
  pets.setPet(roadRole, 91);
  pets.setSpirits(roadRole, std::vector<int64_t>(8, 10));
  reincarnate(18);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  game::PetController* pet = game::PetController::instance();
  ASSERT_TRUE(until([&] {
    return pet->getPetInfo().level == 91 && pet->model().getSLInfo(8) == 10 && game::MainPlayData::instance().getmetemLevel() == 18;
  }));
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn4", "ShouLingView"));
  EXPECT_TRUE(host.find("sl_full")->isVisible());
  EXPECT_FALSE(host.find("sl_cost")->isVisible());
  server.clearReceived();
  ASSERT_TRUE(host.click("sl_lvup"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("up_beast_spirit"), 0u) << "nothing is left to raise in the chapter";
  const auto& shown = game::TipController::instance().shown();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& t) { return t.text == "兽灵已满阶"; }));
}

TEST_F(PetsMountsRoadTest, ThreeBooksOfOneQualityAreCombinedIntoOne) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 5101030, 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 2, 5101040, 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 3, 5102020, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn9", "riding_house"));
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn5", "xinfaFenye_View"));
  ASSERT_NO_FATAL_FAILURE(openBookTab(3, "xinfa_combine"));
  ASSERT_TRUE(until([&] { return host.find("xc_entry3") != nullptr; }, 3));
  expectLaidOut({"rideBaseView", "xinfa_combine"});
  EXPECT_FALSE(host.find("xc_btn")->isEnabled()) << "nothing placed yet";
  EXPECT_EQ(host.get("xc_entry1/num").getText(), "1");
  EXPECT_NE(host.get("xc_entry1/name").getText().find(ConfigManager::getItemName(core::Value(5101030))), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(host.click("xc_entry1")) << "material " << i + 1;
    until([] { return false; }, 0.1);
  }
  EXPECT_EQ(host.find("xc_entry1"), nullptr) << "every copy is placed";
  for (int m = 1; m <= 3; ++m) {
    EXPECT_TRUE(host.get("xc_mat" + std::to_string(m) + "/icon").isVisible()) << "material " << m;
    EXPECT_FALSE(host.get("xc_mat" + std::to_string(m) + "/icon").getPicture().empty()) << "material " << m;
  }
  EXPECT_TRUE(host.get("xc_target").isVisible());
  EXPECT_EQ(host.get("xc_target/icon").getPicture(), "xinfa_gj.png") << "the middle books' picture";
  EXPECT_TRUE(host.get("xc_cat1/select").isVisible()) << "the chosen category's frame";
  EXPECT_FALSE(host.get("xc_cat2/select").isVisible());
  // Another category clears the materials but leaves the button: a press
  // with nothing placed is refused and sends nothing.
  ASSERT_TRUE(host.find("xc_btn")->isEnabled());
  ASSERT_TRUE(host.click("xc_cat2"));
  EXPECT_TRUE(host.get("xc_cat2/select").isVisible());
  EXPECT_FALSE(host.get("xc_cat1/select").isVisible());
  EXPECT_FALSE(host.get("xc_target").isVisible());
  ASSERT_TRUE(host.find("xc_btn")->isEnabled());
  server.clearReceived();
  ASSERT_TRUE(host.click("xc_btn"));
  until([] { return false; }, 0.2);
  EXPECT_EQ(server.count("trans_hw_magic"), 0u);
  const auto& shown = game::TipController::instance().shown();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& t) { return t.text == "请添加心法"; }));
  ASSERT_TRUE(host.click("xc_cat1"));
  ASSERT_TRUE(until([&] { return host.find("xc_entry3") != nullptr; }, 2));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(host.click("xc_entry1"));
  ASSERT_TRUE(host.click("xc_btn"));
  auto quality4 = [&] {
    int64_t n = 0;
    for (int64_t t : {5101030, 5101040, 5102020}) n += bag.countOf(roadRole, t);
    return n;
  };
  ASSERT_TRUE(until([&] { return quality4() == 1; })) << "the combine was not accepted";
  // The burst of bag changes rebuilds the list once: the new book is on it.
  ASSERT_TRUE(until([&] { return host.find("xc_entry1") != nullptr && host.find("xc_entry2") == nullptr; }, 3));
}

// A better deputy piece in the bag marks its empty gear position; a tap on
// the position wears it and the tile shows it; the divine switch shows
// positions 5 to 8 by their names.
TEST_F(PetsMountsRoadTest, TheMountPagesGearTileWearsTheBetterPieceFromTheBag) {
  mounts.setHorse(roadRole, 11);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 6111010, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::rideController::get_ride_level() == 11; }));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(6111010) == 1; }));
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn9", "riding_house"));
  EXPECT_TRUE(game::rideController::checkHorseZb()) << "the gear badge does not see the piece";
  ASSERT_TRUE(until([&] { return host.get("ride_gear1/add").getPicture() == "add_horse_1.png"; }, 2))
      << host.get("ride_gear1/add").getPicture();
  EXPECT_EQ(host.get("ride_gear1/icon").getPicture(), "item_1_horse.png") << "the empty position's placeholder";
  EXPECT_EQ(host.get("ride_gear2/add").getPicture(), "add_horse_2.png") << "nothing in the bag for the reins' neighbour";
  EXPECT_EQ(textOf("ride_gear1"), "缰绳");
  server.clearReceived();
  ASSERT_TRUE(host.click("ride_gear1"));
  ASSERT_TRUE(until([&] { return server.count("wear_equip") == 1; })) << "the tile asked nothing";
  ASSERT_TRUE(until([&] {
    const auto* worn = game::BagController::instance()->getItemDatasByPackageType(PT::PACKEGE_TYPE_HORSE_EQUIP);
    return worn && worn->count(1) && worn->at(1).get("item_type").asInt() == 6111010;
  })) << "the piece was not worn";
  ASSERT_TRUE(until([&] { return host.get("ride_gear1/badge").isVisible(); }, 2)) << "the worn piece has no level badge";
  EXPECT_EQ(host.get("ride_gear1/badge").getPicture(), "a_jie_1.png");
  EXPECT_EQ(host.get("ride_gear1/icon").getPicture(), ConfigManager::getItemIcon(core::Value(int64_t{6111010})));
  EXPECT_FALSE(host.get("ride_gear1/add").isVisible());
  EXPECT_EQ(textOf("ride_gear1"), "") << "a worn piece shows no position name";
  EXPECT_FALSE(game::rideController::checkHorseZb());
  ASSERT_TRUE(host.click("ride_gearSwitch"));
  EXPECT_EQ(textOf("ride_gear1"), "神.缰绳") << "the divine gear's first position is empty";
  EXPECT_EQ(host.find("ride_gearSwitch")->getPicture(), "sz_btn_horse.png");
  // The wing tab shows the same page as the wing, in its own deputy mode; back
  // on the mount tab the mount's divine mode stands.
  auto* page = dynamic_cast<game::riding_house*>(core::UI::instance().getOpenedUI("riding_house"));
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn2", "riding_house"));
  EXPECT_EQ(dynamic_cast<game::riding_house*>(core::UI::instance().getOpenedUI("riding_house")), page) << "a second page view";
  ASSERT_TRUE(until([&] { return page->type() == 2; }, 2));
  EXPECT_FALSE(page->showsDivineGear());
  EXPECT_FALSE(host.find("ride_gearSwitch")->isVisible());
  EXPECT_TRUE(host.find("ride_gearSwitchW")->isVisible());
  EXPECT_EQ(host.find("ride_gearSwitchW")->getPicture(), "btn_wing_fz.png");
  EXPECT_EQ(textOf("ride_gear1").rfind("神.", 0), std::string::npos) << textOf("ride_gear1");
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn1", "riding_house"));
  ASSERT_TRUE(until([&] { return page->type() == 1; }, 2));
  EXPECT_TRUE(page->showsDivineGear());
  EXPECT_EQ(textOf("ride_gear1"), "神.缰绳");
}

// Without a mount the tier is the first: a first-tier piece is offered on
// its position, and wearing it is refused until the mount is activated.
TEST_F(PetsMountsRoadTest, WithoutAMountAFirstTierPieceIsOfferedAndItsWearRefused) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 6111010, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(6111010) == 1; }));
  EXPECT_EQ(game::rideController::get_horse_level(), std::make_tuple(int64_t{1}, int64_t{0}, int64_t{0}));
  EXPECT_FALSE(game::rideController::hasHorseAct());
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn9", "riding_house"));
  EXPECT_EQ(host.get("ride_gear1/add").getPicture(), "add_horse_1.png") << "the first-tier piece is not offered";
  server.clearReceived();
  ASSERT_TRUE(host.click("ride_gear1"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("wear_equip"), 0u);
  const auto& said = game::TipController::instance().tips();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "请先激活坐骑");
}

TEST_F(PetsMountsRoadTest, AWornDeputyPieceTakesAStarForItsMaterial) {
  bag.put(roadRole, PT::PACKEGE_TYPE_HORSE_EQUIP, 1, 6111010, 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 4080117, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn9", "riding_house"));
  // The mount tab's own title picture; the star tab keeps the window's name.
  auto* window = core::UI::instance().getOpenedUI("rideBaseView");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->widget("title"), nullptr);
  ASSERT_NE(window->widget("lblTitle"), nullptr);
  EXPECT_EQ(window->widget("title")->getPicture(), "ui/title/rideBaseView.png");
  EXPECT_EQ(window->widget("lblTitle")->getText(), "");
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn3", "uplevelEquipStars"));
  EXPECT_EQ(window->widget("title")->getPicture(), "");
  EXPECT_EQ(window->widget("lblTitle")->getText(), "坐 骑");
  ASSERT_TRUE(until([&] { return host.find("us_row1") != nullptr; }, 3)) << "the worn piece is not listed";
  expectLaidOut({"rideBaseView", "uplevelEquipStars"});
  ASSERT_TRUE(host.click("us_up"));
  auto stars = [] {
    const auto* worn = game::BagController::instance()->getItemDatasByPackageType(PT::PACKEGE_TYPE_HORSE_EQUIP);
    if (!worn || !worn->count(1)) return int64_t{-1};
    return worn->at(1).get("exdata").get(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL).asInt();
  };
  ASSERT_TRUE(until([&] { return stars() == 1; })) << "the star was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4080117), 0);
  // The second star costs two: the page refuses with the material's name and sends nothing.
  ASSERT_TRUE(until([&] { return textOf("us_tip").find("星辰石不足") != std::string::npos; }, 2));
  server.clearReceived();
  ASSERT_TRUE(host.click("us_up"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("deputy_uplevel"), 0u);
  // The ways to get more, beside the label.
  ASSERT_TRUE(host.click("us_get"));
  ASSERT_NE(game::TipController::instance().getWayWindow(), nullptr);
  EXPECT_EQ(game::TipController::instance().getWayWindow()->id, 133);
  game::TipController::instance().closeGetWay();
}

TEST_F(PetsMountsRoadTest, TheSoulLevelsASkinAdvancesAndTheSpiritWindowsOpenFromTheirPages) {
  pets.setPet(roadRole, 91);
  pets.setSkin(roadRole, 1, 1);
  reincarnate(18);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 4060001, 2);  // tier 2 of skin 1 costs two
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  pets.setCoins(roadRole, 100000);
  game::PetController* pet = game::PetController::instance();
  ASSERT_TRUE(until([&] {
    return pet->getPetInfo().level == 91 && pet->model().petIsAct(1) && game::MainPlayData::instance().getMoney() >= 100000 &&
           game::MainPlayData::instance().getmetemLevel() == 18;
  }));
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn8", "PetView"));

  // The beast soul: level 1 costs the first row's 10000 coins.
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn2", "yinhunView"));
  expectLaidOut({"petBaseView", "yinhunView"});
  EXPECT_EQ(textOf("yh_cost"), "<font color='#00ff00'>10万/1万</font>");
  {
    qv::Widget* pulse = host.find("yh_lvup")->getChild("flashimg");
    EXPECT_TRUE(pulse && pulse->isVisible()) << "the coins cover the level, the button does not invite";
  }
  ASSERT_TRUE(host.click("yh_lvup"));
  ASSERT_TRUE(until([&] { return pet->getYingHunData().level == 1; })) << "the soul did not level";
  EXPECT_EQ(pets.coins(roadRole), 100000 - 10000);
  ASSERT_TRUE(until([&] { return host.find("yh_mark1") && host.find("yh_mark1")->isVisible(); }));
  // The tier page's backdrop follows the page the arrows turn to.
  EXPECT_EQ(host.find("yh_bg")->getPicture(), "ui/jpg/yhbg1.jpg");
  const engine::Vec2 firstOnTier1 = host.find("yh_mark1")->getPosition();
  ASSERT_TRUE(host.click("yh_left"));
  EXPECT_EQ(host.find("yh_bg")->getPicture(), "ui/jpg/yhbg2.jpg");
  // Each tier's picture places its marks in its own figure.
  {
    const auto [x, y] = game::yinhunView::markPlace(2, 1);
    EXPECT_FLOAT_EQ(host.find("yh_mark1")->getPositionX(), x);
    EXPECT_FLOAT_EQ(host.find("yh_mark1")->getPositionY(), y);
    EXPECT_FALSE(host.find("yh_mark1")->getPosition() == firstOnTier1) << "tiers 1 and 2 place mark 1 alike";
  }
  ASSERT_TRUE(host.click("yh_right"));

  // The skin advance: the page compares tiers 1 and 2 and the server takes the two items.
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn3", "petView_hh"));
  ASSERT_TRUE(host.click("pethh_jinjie"));
  ASSERT_TRUE(until([&] { return opened("petView_jinjie"); }, 3));
  expectLaidOut({"petView_jinjie"});
  EXPECT_NE(textOf("jj_next").find("幻化属性提升<font color='#00ff00'>3%</font>"), std::string::npos) << textOf("jj_next");
  // Both sides show the skin's portrait under tiers 1 and 2; the advance the bag covers is marked.
  EXPECT_EQ(host.find("jj_curicon")->getPicture(), "skin_icon_f_1.png");
  EXPECT_EQ(host.find("jj_curbadge")->getPicture(), "a_jie_1.png");
  EXPECT_EQ(host.find("jj_nextbadge")->getPicture(), "a_jie_2.png");
  EXPECT_NE(host.find("jj_btn")->getChild("red_dot"), nullptr) << "the bag covers the advance";
  ASSERT_TRUE(host.click("jj_btn"));
  EXPECT_TRUE(successPlays()) << "the advance's request plays no effect";
  ASSERT_TRUE(until([&] { return pet->model().getPetSkinLevel(1) == 2; })) << "the advance was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4060001), 0);
  ASSERT_TRUE(until([&] { return host.find("jj_btn")->getChild("red_dot") == nullptr; })) << "the spent bag still marks the advance";
  EXPECT_EQ(host.find("jj_curbadge")->getPicture(), "a_jie_2.png");
  ASSERT_TRUE(host.click("jj_close"));

  // The beast spirits' spirit and suit windows.
  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn4", "ShouLingView"));
  ASSERT_TRUE(host.click("sl_slot3"));
  ASSERT_TRUE(until([&] { return opened("ShouLingAttrs"); }, 3));
  expectLaidOut({"ShouLingAttrs"});
  EXPECT_EQ(textOf("sla_title"), "穷奇之灵·3");
  EXPECT_EQ(textOf("sla_left"), "") << "a spirit at level 0 shows only the next level";
  EXPECT_NE(textOf("sla_right").find("主人属性"), std::string::npos);
  ASSERT_TRUE(host.click("sla_close"));
  ASSERT_TRUE(host.click("sl_suit"));
  ASSERT_TRUE(until([&] { return opened("ShouLingSuit"); }, 3));
  expectLaidOut({"ShouLingSuit"});
  EXPECT_EQ(textOf("sls_title"), "兽灵套装·穷奇之灵");
  EXPECT_NE(textOf("sls_text").find("(0/8)"), std::string::npos) << "suit level 1 with no spirit raised";
}

TEST_F(PetsMountsRoadTest, TheMountsTipLeadsToItsPageAndTheAdvanceAndBookPreviewsOpen) {
  mounts.setHorse(roadRole, 11);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::rideController::get_ride_level() == 11; }));
  ASSERT_NO_FATAL_FAILURE(openFromTheMenu("sysBtn9", "riding_house"));
  ASSERT_TRUE(host.click("ride_tip"));
  ASSERT_TRUE(until([&] { return opened("HorstTip"); }, 3));
  expectLaidOut({"HorstTip"});
  EXPECT_EQ(textOf("ht_tier"), "二阶") << "big level 11 is tier 2";
  EXPECT_EQ(host.find("ht_name")->getPicture(), "jue_horse_2.png");
  EXPECT_EQ(textOf("ht_type"), "坐骑");
  ASSERT_TRUE(host.click("ht_go"));
  ASSERT_TRUE(until([&] { return !opened("HorstTip") && opened("riding_house"); }, 3));

  ASSERT_TRUE(host.click("ride_preview"));
  ASSERT_TRUE(until([&] { return opened("horse_uplevel"); }, 3));
  expectLaidOut({"horse_uplevel"});
  EXPECT_NE(textOf("hu_cur").find("当前属性"), std::string::npos);
  EXPECT_NE(textOf("hu_fight").find("战斗力："), std::string::npos);
  EXPECT_EQ(host.find("hu_title")->getPicture(), "jie_horse_2.png");
  // The attribute lists begin under the tier's name picture, not on it.
  for (const char* list : {"hu_cur", "hu_next"})
    EXPECT_LE(host.find(list)->getWorldRect().getMaxY(), host.find("hu_title")->getWorldRect().getMinY() + 1)
        << list << " reaches under the tier's name";
  ASSERT_TRUE(host.click("hu_close"));

  ASSERT_NO_FATAL_FAILURE(openTab("pageRBtn5", "xinfaFenye_View"));
  ASSERT_NO_FATAL_FAILURE(openBookTab(4, "xinfa_preview"));
  expectLaidOut({"rideBaseView", "xinfa_preview"});
  auto* preview = dynamic_cast<game::xinfa_preview*>(core::UI::instance().getOpenedUI("xinfa_preview"));
  ASSERT_NE(preview, nullptr);
  // Each group lists its quality's books of the warrior, mount books first, each ascending.
  for (int g = 1; g <= 3; ++g) {
    const std::vector<int64_t> books = preview->shownBooks(g);
    EXPECT_EQ(books, game::rideController::instance()->getXinFaItemByQuality(g + 3)) << "group " << g;
    for (int64_t t : books) EXPECT_EQ(game::rideController::bookQuality(t), g + 3) << t;
  }
  EXPECT_EQ(host.find("xp_title3")->getPicture(), "xinfa_title_3.png");
  ASSERT_FALSE(preview->shownBooks(3).empty()) << "no quality-6 book";
  const int64_t top = preview->shownBooks(3).front();
  EXPECT_NE(host.get("xp_book3_1/name").getText().find(ConfigManager::getItemName(core::Value(top))), std::string::npos);
  ASSERT_TRUE(host.click("xp_book3_1/icon"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 2)) << "no tip for the book";
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, top);
}

}  // namespace
