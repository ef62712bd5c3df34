// The slaughter suit in the client booted as main boots it, against the
// stand-in: the kill-god window's slaughter tab upgrades the worn weapon with
// the stones its recipe asks (the level page's gift icon opens the signet
// talent first), refuses the next step while the stage is short
// and sends nothing, and shows an empty slot's first piece; its suit button
// opens the suit pop-up and its talent icon the slaughter talent; the
// exchange tab makes the first piece the stones pay for, and the bag puts it
// on in its slot; the character sheet's killer page opens the talent too.
#include <gtest/gtest.h>

#include "app/KillerRoadFixture.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "config/ItemData.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/killer/view/killerEquipViews.h"
#include "qvgame/role/constData/RoleConsts.h"
#include "qvgame/role/view/RolePages.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Combine.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kStone = 4080121;
constexpr int64_t kWeapon1 = 1601011, kWeapon2 = 1601021, kHelmet1 = 1603011;

class KillerSuitRoadTest : public apptest::KillerRoadFixture {
 protected:
  KillerSuitRoadTest() : KillerRoadFixture("killersuitroad", {0, "杀戮者", 11, 90, 1}) {}
  gameserver::Combine combine{server, bag};

  game::killerEquip* equipPage() {
    return dynamic_cast<game::killerEquip*>(core::UI::instance().getOpenedUI("killerEquip"));
  }
};

TEST_F(KillerSuitRoadTest, SlaughterPieceUpgradedExchangedAndWornWithTheSuitAndTalentShown) {
  gameserver::Character::Growth g;
  g.metemLevel = 10;
  character.setGrowth(roadRole, g);
  killGod.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  killGod.setRecord(roadRole, {11, 0});  // stage 2
  bag.put(roadRole, PT::PACKEGE_TYPE_MASSACRE_EQUIP, 1, kWeapon1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kStone, 30);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::killerController::get_kill_god_jie() == 2 && game::MainPlayData::instance().getmetemLevel() == 10; }))
      << "the kill-god record or the rebirths never arrived";
  ASSERT_TRUE(until([] { return game::BagController::countInBag(kStone) == 30; }));
  EXPECT_TRUE(game::killerController::checkCanLvUp(kWeapon1));
  ASSERT_TRUE(until([] { return game::killerController::instance()->checkKillerSuitRed(); })) << "no upgrade badge";

  // The system menu opens the kill-god window; its slaughter tab starts at the weapon, which can be upgraded.
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn23"));
  ASSERT_TRUE(until([&] { return opened("killerGod"); }, 10));
  // The level page's gift icon opens the signet talent: no signet worn, so the first level's need and effect.
  ASSERT_TRUE(host.click("killerGod/killergift"));
  ASSERT_TRUE(until([&] { return opened("killerGift"); }, 10)) << "the signet talent did not open";
  faults({"killerGift"});
  EXPECT_EQ(host.get("killerGift/next_level").getText(), "穿戴杀神印记1阶（0/6）");
  EXPECT_EQ(host.get("killerGift/cur_des").getText(), "");
  EXPECT_EQ(host.get("killerGift/s_cd_time").getText(), "") << "the skill is not cooling down";
  ASSERT_TRUE(host.click("killerGift/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("killerGift"); }, 10));
  ASSERT_NO_FATAL_FAILURE(tapTab(3, "killerEquip"));
  faults({"killerBaseView", "killerEquip"});
  game::killerEquip* page = equipPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selected(), 1);
  EXPECT_EQ(page->rightTargetType(), kWeapon2) << "the right side shows the piece the upgrade makes";
  EXPECT_TRUE(host.get("killerEquip/tile_1/redPot").isVisible());
  EXPECT_NE(host.get("killerEquip/labDes").getText().find("30/2"), std::string::npos) << host.get("killerEquip/labDes").getText();
  EXPECT_EQ(host.get("killerEquip/btn_up/text").getText(), "合成");
  EXPECT_EQ(host.get("baseBigWin/lblTitle").getText(), "角    色");
  EXPECT_EQ(host.get("killerEquip/fight_bg/_fightBg").getPicture(), "") << "the power panel has no backdrop";
  EXPECT_NE(host.find("killerEquip/fight_bg/_fightValue"), nullptr);
  // The link to where pieces come from: the slaughter suit's list.
  ASSERT_TRUE(host.click("killerEquip/getFrom"));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10));
  EXPECT_EQ(game::TipController::instance().getWayWindow()->id, 134);
  game::TipController::instance().closeGetWay();
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));

  // The upgrade takes the recipe's two stones, no more, though every stack is named.
  ASSERT_TRUE(host.click("killerEquip/btn_up"));
  ASSERT_TRUE(until([&] { return wornType(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 1) == kWeapon2; })) << "the weapon was not upgraded";
  EXPECT_EQ(bag.countOf(roadRole, kStone), 28);
  ASSERT_TRUE(until([&] { return page->rightTargetType() == kWeapon2 + 10; })) << "the page shows the old weapon";
  // The third level needs stage 3: the page says so and sends nothing.
  ASSERT_TRUE(host.click("killerEquip/btn_up"));
  EXPECT_EQ(server.count("item_upgrade"), 1u);
  EXPECT_FALSE(game::killerController::checkCanLvUp(kWeapon2));

  // An empty slot shows its first piece and leads to where it is found.
  ASSERT_TRUE(host.click("killerEquip/tile_2"));
  EXPECT_EQ(page->rightTargetType(), kHelmet1);
  EXPECT_EQ(host.get("killerEquip/btn_up/text").getText(), "前往获得");
  // Its tip names the armour part and the whole suit, the worn weapon at its level in green.
  ASSERT_TRUE(host.click("killerEquip/equipIcon"));
  ASSERT_TRUE(until([] { return game::TipController::instance().itemTipWindow() != nullptr; }, 10)) << "no item tip";
  const auto* itemTip = game::TipController::instance().itemTipWindow();
  EXPECT_EQ(itemTip->item_type, kHelmet1);
  bool armourPart = false, wholeSuit = false;
  for (const std::string& line : itemTip->lines) {
    armourPart = armourPart || (line.find("杀戮战甲·1阶") != std::string::npos && line.find("杀戮之刃") == std::string::npos);
    wholeSuit = wholeSuit || line.find("<font color='#46b038'>杀戮之刃·2阶</font>") != std::string::npos;
  }
  EXPECT_TRUE(armourPart) << "the tip lacks the armour part";
  EXPECT_TRUE(wholeSuit) << "the tip lacks the whole suit";
  game::TipController::instance().closeItemTip();

  // The suit pop-up: the whole suit at level 1 with one piece worn, not complete, so no next level.
  ASSERT_TRUE(host.click("killerEquip/killerSuit"));
  ASSERT_TRUE(until([&] { return opened("killerEquipSuit"); }, 10)) << "the suit pop-up did not open";
  faults({"killerEquipSuit"});
  EXPECT_EQ(host.get("killerEquipSuit/viewBG_3/suitName").getText(), "[杀神1]杀戮套装");
  {
    // One entry with its skill row; an incomplete suit shows no next level.
    auto& whole = host.as<qv::ListView>("killerEquipSuit/viewBG_3/showList");
    ASSERT_EQ(whole.getItems().size(), 2u);
    EXPECT_NE(whole.getItems()[0]->getText().find("当前效果"), std::string::npos);
    EXPECT_EQ(whole.getItems()[0]->getWidth(), 330);
    EXPECT_NE(whole.getItems()[1]->getChild("skill_des")->getText().find("杀神之怒"), std::string::npos);
    EXPECT_EQ(whole.getItems()[1]->getChild("skill_icon")->getPicture(), "icon/magic/shashenzhinu.png");
    auto& armour = host.as<qv::ListView>("killerEquipSuit/viewBG_1/showList");
    ASSERT_EQ(armour.getItems().size(), 1u) << "a sub-suit has no skill row";
    EXPECT_NE(armour.getItems()[0]->getText().find("#6C6C6C"), std::string::npos) << "an incomplete suit reads grey";
  }
  ASSERT_TRUE(host.click("killerEquipSuit/btnClose"));
  ASSERT_TRUE(until([&] { return !opened("killerEquipSuit"); }, 10));

  // The talent: no level active with one piece of ten.
  ASSERT_TRUE(host.click("killerEquip/giftNode"));
  ASSERT_TRUE(until([&] { return opened("killerGift2"); }, 10)) << "the talent window did not open";
  faults({"killerGift2"});
  EXPECT_EQ(host.get("killerGift2/next_level").getText(), "穿戴杀戮神装1阶（1/10）");
  EXPECT_EQ(host.get("killerGift2/name").getText(), "杀神之怒");
  ASSERT_TRUE(host.click("killerGift2/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("killerGift2"); }, 10));

  // The exchange tab: the first row the stones pay for is the helmet; it is made for ten stones.
  ASSERT_NO_FATAL_FAILURE(tapTab(4, "killerSuitExchange"));
  faults({"killerSuitExchange"});
  auto* exchange = dynamic_cast<game::killerSuitExchange*>(core::UI::instance().getOpenedUI("killerSuitExchange"));
  ASSERT_NE(exchange, nullptr);
  ASSERT_EQ(exchange->rows().size(), 8u);
  EXPECT_EQ(exchange->selected(), 1);
  EXPECT_EQ(exchange->rows()[0].get("itemtype").asInt(), kHelmet1);
  ASSERT_TRUE(host.click("killerSuitExchange/btn_up"));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, kHelmet1) == 1; })) << "the helmet was not made";
  EXPECT_EQ(bag.countOf(roadRole, kStone), 18);
  ASSERT_EQ(server.received("item_formula").size(), 1u);
  EXPECT_EQ(server.received("item_formula")[0].args.at(0).asInt(), kHelmet1);
  // The player's choice stays when the page redraws, though the first row is still the one the stones pay for.
  ASSERT_TRUE(host.click("killerSuitExchange/row_2"));
  EXPECT_EQ(exchange->selected(), 2);
  exchange->updateView();
  EXPECT_EQ(exchange->selected(), 2);
  EXPECT_TRUE(host.get("killerSuitExchange/row_2/select").isVisible());
  EXPECT_FALSE(host.get("killerSuitExchange/row_1/select").isVisible());

  // The bag puts the helmet on in its slot.
  game::BagController* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return !bagCtrl->getItemDataByTypeId(kHelmet1).empty(); }));
  bagCtrl->equipPutOn(bagCtrl->getItemDataByTypeId(kHelmet1).front());
  ASSERT_TRUE(until([&] { return wornType(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 3) == kHelmet1; })) << "the helmet was not put on";
  ASSERT_TRUE(until([] { return game::killerController::getKillerSuitByLevel(1).size() == 2; }));

  // The character sheet's killer page: its talent button opens the same talent window.
  core::UI::instance().close("KExchangeBaseView");
  core::UI::instance().close("killerBaseView");
  ASSERT_TRUE(until([&] { return !opened("killerBaseView"); }, 10));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 10));
  auto* sheet = dynamic_cast<game::RoleView*>(core::UI::instance().getOpenedUI("RoleView"));
  ASSERT_NE(sheet, nullptr);
  for (int i = 0; i < 4 && sheet->pageType() != game::RoleConsts::PAGE_KILLER; ++i) ASSERT_TRUE(host.click("RoleView/supreme_btn"));
  ASSERT_EQ(sheet->pageType(), game::RoleConsts::PAGE_KILLER);
  EXPECT_TRUE(host.get("RoleView/killerGift").isVisible());
  EXPECT_TRUE(host.get("RoleView/killerImg").isVisible());
  // Its cells follow the suit's map: the second of the left column is the helmet's
  // position 3, the first of the right column the empty armour position 2.
  EXPECT_EQ(host.get("RoleView/killer_2/icon").getPicture(), ConfigManager::getItemIcon(core::Value(kHelmet1)));
  EXPECT_EQ(host.get("RoleView/killer_6/icon").getPicture(), "equip_2.png");
  faults({"RoleView"});
  ASSERT_TRUE(host.click("RoleView/killerGift"));
  ASSERT_TRUE(until([&] { return opened("killerGift2"); }, 10)) << "the sheet's talent button opened nothing";
}

}  // namespace
