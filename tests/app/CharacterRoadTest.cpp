// The character window in the client booted as main boots it, against the
// stand-in server's character growth: the portrait opens it, every tab shows
// its page, and the player reincarnates, raises the noble rank, hunts a war
// soul and lets the one-key button equip the best souls and resolve only
// the worse ones.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "core/UI.h"
#include "qvgame/juewei/jueweiController.h"
#include "qvgame/role/RoleController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Role.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;

class CharacterRoadTest : public apptest::ClientBootFixture {
 protected:
  CharacterRoadTest() : ClientBootFixture("charroad", {0, "行者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Character character{server, bag};

  // Coins the world keeps for the role, told to the client.
  void giveCoins(int64_t amount) {
    server.withWorld([&](gameserver::World& w) {
      if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = amount;
    });
    server.push("role_attribute", {Value(roadRole), Value(int64_t{9}), Value(amount)});
  }
  void openTab(int tab, const std::string& page) {
    ASSERT_TRUE(host.click("pageRBtn" + std::to_string(tab)));
    ASSERT_TRUE(until([&] { return opened(page); }, 3)) << page;
    until([] { return false; }, 0.1);
  }
  size_t soulsIn(int64_t pkg) {
    const auto* grid = game::BagController::instance()->getItemDatasByPackageType(pkg);
    return grid ? grid->size() : 0;
  }
};

TEST_F(CharacterRoadTest, ThePortraitOpensTheWindowWhosePagesGrowTheCharacterOnTheServer) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, 5090001, 3);  // noble tokens
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 1, 4090102);         // slot 1, blue
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 2, 4090101);         // slot 1, green: worse
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 3, 4090201);         // slot 2, green
  server.setModule(roadRole, MT::MODULE_TYPE_MONSTER_TOWER, {{{1, 3}}, {}});  // three free hunts
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto& me = game::MainPlayData::instance();
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL) == 3; }));
  // The new-skill tip of the first entry stands over the window's tabs: it goes first.
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  // The portrait on the main screen opens the window on the own sheet.
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleBaseView"); }, 3));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  EXPECT_EQ(host.get("RoleView/s_name").getText(), "行者");
  EXPECT_EQ(host.get("RoleView/s_level").getText(), "60级");
  EXPECT_TRUE(until([&] { return host.find("RoleView/attr1") != nullptr; }, 2)) << "the attribute rows";
  // The sheet opens the aptitude page: three pills with their band's limits.
  ASSERT_TRUE(host.click("RoleView/btn_zizhi"));
  ASSERT_TRUE(until([&] { return opened("role_zizhi"); }, 3));
  EXPECT_EQ(host.get("role_zizhi/item_1/useText").getText(), "0/15");
  EXPECT_EQ(host.get("role_zizhi/item_3/useText").getText(), "0/25");
  core::UI::instance().close("role_zizhi");

  // Every tab shows its page with its starter rows.
  ASSERT_NO_FATAL_FAILURE(openTab(2, "NeiGongView"));
  EXPECT_EQ(host.get("NeiGongView/s_level").getText(), "0");
  EXPECT_EQ(host.get("NeiGongView/expLab").getText(), "0/100");
  ASSERT_NO_FATAL_FAILURE(openTab(4, "jueweiView"));
  EXPECT_EQ(host.get("jueweiView/title2").getText(), "勋爵");
  ASSERT_NO_FATAL_FAILURE(openTab(5, "zhanhunView"));
  ASSERT_NO_FATAL_FAILURE(openTab(3, "role_zhuansheng"));
  EXPECT_EQ(host.get("role_zhuansheng/s_curLevel").getText(), "当前转生等级：0转");

  // Reincarnation: short of coins the server refuses; with them the step is taken.
  ASSERT_TRUE(host.get("role_zhuansheng/line3").isVisible()) << "the coin line is the one pending";
  server.clearReceived();
  giveCoins(200000);
  ASSERT_TRUE(until([&] { return me.getMoney() >= 200000; }));
  until([] { return false; }, 0.2);
  ASSERT_TRUE(host.click("role_zhuansheng/line3/act"));
  ASSERT_TRUE(until([&] { return server.count("up_metempsychosis_level") == 1; }));
  ASSERT_TRUE(until([&] { return me.getmetemLevel() == 1; })) << "the server took the step";
  EXPECT_EQ(me.getLevel(), 50) << "the level falls back";
  EXPECT_TRUE(until([&] { return host.get("role_zhuansheng/s_curLevel").getText() == "当前转生等级：1转"; }, 2));
  EXPECT_EQ(character.growth(roadRole).metemLevel, 1);

  // Noble rank: the combat power and one token pay for level 1.
  ASSERT_NO_FATAL_FAILURE(openTab(4, "jueweiView"));
  ASSERT_TRUE(host.click("jueweiView/upBtn"));
  ASSERT_TRUE(until([&] { return server.count("up_noble_level") == 1; }));
  ASSERT_TRUE(until([&] { return game::jueweiController::instance()->getJueWeiLevel() == 1; }));
  EXPECT_TRUE(until([&] { return game::BagController::instance()->getItemCount(5090001) == 2; })) << "one token paid";

  // War souls: a free hunt adds a soul and a history entry.
  ASSERT_NO_FATAL_FAILURE(openTab(5, "zhanhunView"));
  ASSERT_TRUE(host.click("zhanhunView/liemingBtn"));
  ASSERT_TRUE(until([&] { return host.get("zhanhunView/liehun").isVisible(); }, 1));
  ASSERT_TRUE(host.click("zhanhunView/liehunBtn"));
  ASSERT_TRUE(until([&] { return server.count("hunt_fight_soul") == 1; }));
  auto* role = game::RoleController::instance();
  ASSERT_TRUE(until([&] { return role->getZhanhunList().size() == 1 && soulsIn(PT::PACKAGE_TYPE_SOUL) == 4; }));
  ASSERT_TRUE(host.click("zhanhunView/backBtn"));
  until([] { return false; }, 0.2);

  // One key: the best soul of each slot is worn, and after the confirmation
  // only the two greens worse than slot 1's blue are resolved.
  ASSERT_TRUE(host.click("zhanhunView/btnEatAll"));
  ASSERT_TRUE(until([&] { return server.count("equip_fight_soul") == 2; }));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 2)) << "resolving asks first";
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return server.count("item_resolve") == 2; }));
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL) == 0 && soulsIn(PT::PACKAGE_TYPE_SOUL_EQUIP) == 2; }));
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_SOUL_EQUIP).at(1).type, 4090102);
  EXPECT_TRUE(until([&] { return role->soulExp(game::RoleConsts::SoulExpPool) == 40; })) << "two greens of level 1";
}

// A rename card's window sends the new name once; the name is shown when
// the server has taken it, and the card is spent.
TEST_F(CharacterRoadTest, ARenameIsShownOnceTheServerTakesIt) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 20, game::RoleConsts::RenameCard, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(game::RoleConsts::RenameCard) == 1; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  core::UI::instance().open("roleRenameView");
  ASSERT_TRUE(until([&] { return opened("roleRenameView"); }, 2));
  host.get("roleRenameView/s_input_name").setText("行者");
  ASSERT_TRUE(host.click("roleRenameView/s_downBtn"));
  EXPECT_EQ(server.count("set_newname"), 0u) << "the current name is refused before sending";
  host.get("roleRenameView/s_input_name").setText("新的行者");
  ASSERT_TRUE(host.click("roleRenameView/s_downBtn"));
  ASSERT_TRUE(host.click("roleRenameView/s_downBtn"));
  ASSERT_TRUE(until([&] { return !opened("roleRenameView"); }, 3)) << "the window closes on the server's new name";
  EXPECT_EQ(server.count("set_newname"), 1u) << "two taps, one request";
  EXPECT_EQ(game::MainPlayData::instance().playerName.asString(), "新的行者");
  EXPECT_EQ(server.roles("charroad").at(0).name, "新的行者");
  EXPECT_TRUE(until([&] { return bagCtrl->getItemCount(game::RoleConsts::RenameCard) == 0; }));
}

// The server holds the growth rules whatever the client asks.
TEST_F(CharacterRoadTest, TheServerRefusesGrowthTheRoleHasNotEarned) {
  bag.put(roadRole, PT::PACKAGE_TYPE_SOUL, 1, 4090301);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return soulsIn(PT::PACKAGE_TYPE_SOUL) == 1; }));
  const int64_t soul = bag.package(roadRole, PT::PACKAGE_TYPE_SOUL).at(1).id;
  auto& net = core::Network::instance();
  server.clearReceived();
  net.sendMsg("up_metempsychosis_level", {});                      // no coins
  net.sendMsg("up_noble_level", {});                               // no tokens
  net.sendMsg("equip_fight_soul", {Value(soul), Value(int64_t{2})});  // a slot-3 soul into slot 2
  net.sendMsg("uplevel_soul", {Value(int64_t{1})});                 // nothing worn
  net.sendMsg("hunt_fight_soul", {Value(int64_t{1})});              // no free hunt, no coins
  net.sendMsg("set_newname", {Value("ab")});                       // too short
  net.sendMsg("set_newname", {Value("新的名字")});                  // no rename card
  net.sendMsg("up_spirit_level", {Value(int64_t{1500})});           // no experience
  ASSERT_TRUE(until([&] { return server.count("up_spirit_level") == 1; }));
  until([] { return false; }, 0.3);
  const auto g = character.growth(roadRole);
  EXPECT_EQ(g.metemLevel, 0);
  EXPECT_EQ(g.noble, 0);
  EXPECT_EQ(g.spiritLevel, 0);
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_SOUL).size(), 1u);
  EXPECT_TRUE(bag.package(roadRole, PT::PACKAGE_TYPE_SOUL_EQUIP).empty());
  EXPECT_EQ(server.roles("charroad").at(0).name, "行者");
}

}  // namespace
