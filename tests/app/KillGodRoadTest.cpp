// The kill-god track in the client booted as main boots it, against the
// stand-in: the system menu opens the kill-god window; its level page's
// button raises the level into the next stage; the signet page upgrades
// the worn signet with the stones the recipe asks; the rune page inlays the
// best stored rune into an empty open slot and levels it, composes a rune from two
// fragments, and decomposes only the runes the player leaves chosen; the replacement page moves the attribute the player
// picked, named by its place in the rune's own list; a composed rune for an
// empty open slot is offered and put on from the offer. The level page's
// exchange window turns coins and experience into energy, counted by the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "app/KillerRoadFixture.h"
#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotManager.h"
#include "core/base/EventBus.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "platform/engine/Label.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/killer/view/killerViews.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Runes.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kSignet1 = 1501011, kSignet2 = 1501021, kStone = 4081001, kFragment = 4081002;
constexpr int64_t kPurpleRune = 8014001, kBlueRune = 8013001, kSecondRune = 8023001;

class KillGodRoadTest : public apptest::KillerRoadFixture {
 protected:
  KillGodRoadTest() : KillerRoadFixture("killgodroad", {0, "杀神者", 11, 90, 1}) {}
  gameserver::Runes runes{server, bag, killGod};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Privileges privileges{server, recharge, shop};

  // The system menu's entry opens the kill-god window on its level page.
  void openKillGod() {
    ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
    ASSERT_TRUE(host.click("change_menu"));
    until([] { return false; }, 0.4);
    ASSERT_TRUE(host.click("sysBtn23")) << "the menu offers no kill-god entry";
    ASSERT_TRUE(until([&] { return opened("killerGod"); }, 10)) << "the window shows no level page";
  }
  void openExchange() {
    ASSERT_TRUE(host.click("killerGod/btn_exchange"));
    ASSERT_TRUE(until([&] { return opened("killerExchange"); }, 10)) << "the exchange button opens no window";
  }
  std::string leftText() { return host.get("killerExchange/s_leftcnt").getText(); }
  int litStars() {
    int lit = 0;
    for (qv::Widget* star : host.get("killerGod/starbg").getChildWidgets()) lit += star->getPicture() == "common_star.png";
    return lit;
  }

  std::vector<int64_t> stored(int64_t type) {
    std::vector<int64_t> ids;
    for (const auto& [grid, item] : bag.package(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE))
      if (item.type == type) ids.push_back(item.id);
    return ids;
  }
};

TEST_F(KillGodRoadTest, StageRaisedSignetUpgradedRuneWornComposedAndChosenRunesDecomposed) {
  gameserver::Character::Growth g;
  g.metemLevel = 10;
  character.setGrowth(roadRole, g);
  killGod.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  killGod.setRecord(roadRole, {10, 1100});  // level 10, the next level's energy
  runes.setMerges(2, 40);
  bag.put(roadRole, PT::PACKEGE_TYPE_STAMP_EQUIP, 1, kSignet1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kStone, 5);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 2, kFragment, 4);
  bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 1, kPurpleRune);
  const int64_t oldBlue = bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 2, kBlueRune);
  // The purple rune carries an attribute of a key this client does not know before its attack (2 stars);
  // a stored rune of the same rune type carries a 14-star attack.
  const int64_t unknown = static_cast<int64_t>(AttributeConsts::StaticTongLingAttr.size()) + 5;
  for (const auto& [grid, item] : bag.package(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE))
    if (item.type == kPurpleRune)
      bag.shape(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, item.id,
                [&](gameserver::Bag::Item& i) { i.attrs = {50'000 + unknown, 30'000}; });
  const int64_t second = bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 3, kSecondRune);
  bag.shape(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, second, [](gameserver::Bag::Item& i) { i.attrs = {150'000}; });
  runes.setEssence(roadRole, 1000);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::killerController::get_kill_god_Level() == 10 && game::MainPlayData::instance().getmetemLevel() == 10; }))
      << "the kill-god record or the rebirths never arrived";
  EXPECT_EQ(game::killerController::get_kill_god_jie(), 1);
  EXPECT_TRUE(game::killerController::isSysOpen());
  EXPECT_TRUE(game::killerController::instance()->checkKillerRed()) << "the energy for the next level, yet no badge";

  // The system menu opens the window on its level page.
  ASSERT_NO_FATAL_FAILURE(openKillGod());
  faults({"killerBaseView", "killerGod"});
  // Level 10 ends the first stage: ten stars lit, the first stage's picture, the level's attributes and
  // fight power, the bar full at the next level's energy and its rebirths met; the worn signet in slot 1
  // and the numbered placeholders of the empty slots.
  EXPECT_EQ(litStars(), 10);
  EXPECT_TRUE(host.get("killerGod/s_cur_jie").isVisible());
  EXPECT_EQ(host.get("killerGod/s_cur_jie").getPicture(), "a_sw_stage_1.png");
  EXPECT_NE(host.get("killerGod/attr_name").getText().find("#a57e59"), std::string::npos);
  EXPECT_NE(host.get("killerGod/attr_value").getText().find("#e2cfbd"), std::string::npos);
  EXPECT_FALSE(host.get("killerGod/fightbg").getChildWidgets().empty()) << "no fight-power panel";
  EXPECT_EQ(host.get("killerGod/probg/provalue").getText(), "1100/1100");
  auto& bar = dynamic_cast<qv::ProgressBar&>(host.get("killerGod/probg/pro"));
  EXPECT_EQ(bar.getValue(), bar.getMaxValue());
  auto* levelPage = dynamic_cast<game::killerGod*>(core::UI::instance().getOpenedUI("killerGod"));
  ASSERT_NE(levelPage, nullptr);
  EXPECT_TRUE(levelPage->energyFullShown()) << "the full bar shows no effect";
  EXPECT_NE(host.get("killerGod/txt_req").getText().find("#00ff00"), std::string::npos) << "the met rebirths read red";
  EXPECT_NE(host.get("killerGod/txt_req").getText().find(">10<"), std::string::npos) << host.get("killerGod/txt_req").getText();
  EXPECT_EQ(host.get("killerGod/fightbg/_fightBg").getPicture(), "") << "the power has no backing picture";
  EXPECT_EQ(host.get("killerGod/s_gridview/cell_1/icon").getPicture(), core::UIUtil::getItemIcon(kSignet1));
  EXPECT_EQ(host.get("killerGod/s_gridview/cell_2/icon").getPicture(), "item_2_killer.png");
  EXPECT_EQ(host.get("killerGod/s_gridview/cell_6/icon").getPicture(), "item_6_killer.png");
  qv::Widget* up = &host.get("killerGod/btn_xiulian");
  EXPECT_TRUE(until([&] { return up->getChild("red_dot") != nullptr; }, 10)) << "the cultivate button shows no badge";

  // The level-up takes the energy and opens the second stage.
  ASSERT_TRUE(host.click("killerGod/btn_xiulian"));
  ASSERT_TRUE(until([&] { return game::killerController::get_kill_god_Level() == 11; })) << "the level-up was not accepted";
  EXPECT_EQ(killGod.record(roadRole).energy, 0);
  EXPECT_EQ(game::killerController::get_kill_god_jie(), 2);
  ASSERT_TRUE(until([&] { return host.get("killerGod/s_cur_jie").getPicture() == "a_sw_stage_2.png"; }, 10))
      << "the page shows the old stage";
  EXPECT_EQ(litStars(), 1);
  EXPECT_NE(host.get("killerGod/probg/provalue").getText().find("0/"), std::string::npos);
  EXPECT_EQ(bar.getValue(), 0);
  EXPECT_FALSE(levelPage->energyFullShown()) << "the emptied bar keeps its full effect";
  EXPECT_TRUE(until([&] { return up->getChild("red_dot") == nullptr; }, 10)) << "the badge stayed without the energy";
  // Without the energy the page refuses by itself.
  ASSERT_TRUE(host.click("killerGod/btn_xiulian"));
  EXPECT_EQ(server.count("up_kill_god_level"), 1u);
  // The level page's exchange button opens the energy exchange: the band of level 90 takes
  // 20000 coins for 200 energy, one of the day's three.
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, 30000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getMoney() >= 30000; }));
  EXPECT_TRUE(until([&] { return host.get("killerGod/btn_exchange").getChild("red_dot") != nullptr; }, 10))
      << "the exchange button shows no badge though a conversion can be made";
  ASSERT_NO_FATAL_FAILURE(openExchange());
  faults({"killerExchange"});
  EXPECT_NE(host.get("killerExchange/add_energet").getText().find(">200<"), std::string::npos);
  EXPECT_NE(host.get("killerExchange/s_leftcnt").getText().find(">3</font>次"), std::string::npos);
  EXPECT_EQ(host.get("killerExchange/lab1").getText(), "转 化");
  ASSERT_TRUE(host.click("killerExchange/btn_tran"));
  ASSERT_TRUE(until([&] { return game::killerController::get_cur_energet() == 200; })) << "the conversion was not made";
  ASSERT_TRUE(until([&] { return host.get("killerExchange/s_leftcnt").getText().find(">2</font>次") != std::string::npos; }))
      << "the day's count is not shown";
  int64_t coinsLeft = 0;
  server.withWorld([&](gameserver::World& w) { coinsLeft = gameserver::Purse::coins(w, roadRole); });
  EXPECT_EQ(coinsLeft, 10000);
  // The coins of another are not there: the ways to get coins open, the window closes and nothing is sent.
  ASSERT_TRUE(host.click("killerExchange/btn_tran"));
  ASSERT_TRUE(until([&] { return !opened("killerExchange"); }, 10)) << "the exchange stayed open";
  EXPECT_TRUE(opened("TipGetWayView"));
  EXPECT_EQ(server.count("up_kill_god_level"), 2u);
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));

  // The signet page opens on the first slot, its worn signet and the next; it lists level 2, the one it reaches.
  ASSERT_NO_FATAL_FAILURE(tapTab(2, "killerSignet"));
  faults({"killerBaseView", "killerSignet"});
  auto* signets = dynamic_cast<game::killerSignet*>(core::UI::instance().getOpenedUI("killerSignet"));
  ASSERT_NE(signets, nullptr);
  EXPECT_TRUE(game::killerController::checkSignetRed());
  EXPECT_EQ(host.get("killerSignet/item_have_equip/name").getText(), "杀神印·魂·1级");
  EXPECT_EQ(host.get("killerSignet/item_target2/name").getText(), "杀神印·魂·2级");
  EXPECT_TRUE(signets->blockingTip().empty()) << signets->blockingTip();
  EXPECT_NE(signets->widget("secondMenue_101"), nullptr);
  EXPECT_EQ(signets->widget("secondMenue_102"), nullptr);
  // The second slot wears nothing: its entry says so, and its upgrade sends nothing.
  qv::Widget* slot2 = signets->widget("firstMenue_2");
  ASSERT_NE(slot2, nullptr);
  host.tapAt(slot2->getWorldCenter());
  ASSERT_TRUE(until([&] { return signets->selected() == 2; }, 10)) << "the second slot's entry did not open";
  ASSERT_TRUE(until([&] { return signets->widget("secondMenue_201") != nullptr; }, 10));
  host.tapAt(signets->widget("secondMenue_201")->getWorldCenter());
  ASSERT_TRUE(until([&] { return signets->selectedLevel() == 201; }, 10));
  EXPECT_NE(host.get("killerSignet/item_have_equip/lab1").getText().find("未穿戴"), std::string::npos);
  EXPECT_EQ(signets->blockingTip().rfind("未穿戴", 0), 0u) << signets->blockingTip();
  ASSERT_TRUE(host.click("killerSignet/btn_compose"));
  EXPECT_EQ(server.count("item_upgrade"), 0u);
  // Back to the first slot: the upgrade takes the two stones its recipe asks, no more.
  host.tapAt(signets->widget("firstMenue_1")->getWorldCenter());
  ASSERT_TRUE(until([&] { return signets->selected() == 1 && signets->widget("secondMenue_101") != nullptr; }, 10));
  host.tapAt(signets->widget("secondMenue_101")->getWorldCenter());
  ASSERT_TRUE(until([&] { return signets->selectedLevel() == 101 && signets->blockingTip().empty(); }, 10));
  ASSERT_TRUE(host.click("killerSignet/btn_compose"));
  ASSERT_TRUE(until([&] { return wornType(PT::PACKEGE_TYPE_STAMP_EQUIP, 1) == kSignet2; })) << "the signet was not upgraded";
  EXPECT_EQ(bag.countOf(roadRole, kStone), 3);
  // The menu is built again: it lists level 3 too, level 2 marked worn, and the panel offers level 3.
  ASSERT_TRUE(until([&] { return host.get("killerSignet/item_have_equip/name").getText() == "杀神印·魂·2级"; }, 10))
      << "the page shows the old signet";
  ASSERT_TRUE(until([&] { return signets->widget("secondMenue_102") != nullptr; }, 10));
  EXPECT_TRUE(signets->widget("secondMenue_101")->getChild("on_put")->isVisible());
  EXPECT_EQ(host.get("killerSignet/item_target2/name").getText(), "杀神印·魂·3级");
  EXPECT_EQ(signets->selected(), 1);
  // The upgrade's item changes arrive together: the menu is built once for them.
  until([] { return false; }, 0.8);
  EXPECT_EQ(signets->rebuilds(), 1);
  // Back on the level page the grid wears the upgraded signet, whose tile opens its tip; an empty slot opens none.
  ASSERT_NO_FATAL_FAILURE(tapTab(1, "killerGod"));
  faults({"killerBaseView", "killerGod"});
  ASSERT_TRUE(until([&] { return host.get("killerGod/s_gridview/cell_1/icon").getPicture() == core::UIUtil::getItemIcon(kSignet2); }, 10))
      << "the grid shows the old signet";
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(host.click("killerGod/s_gridview/cell_2"));
  EXPECT_EQ(tips.itemTipWindow(), nullptr) << "an empty slot opened a tip";
  ASSERT_TRUE(host.click("killerGod/s_gridview/cell_1"));
  ASSERT_TRUE(until([&] { return tips.itemTipWindow() != nullptr; }, 10)) << "the worn signet opens no tip";
  EXPECT_EQ(tips.itemTipWindow()->item_type, kSignet2);
  tips.closeItemTip();

  // The rune page: the empty open slot takes the best stored rune of its own.
  ASSERT_NO_FATAL_FAILURE(tapTab(5, "killerShenWenBaseView"));
  faults({"killerBaseView", "killerShenWenBaseView"});
  // The compose tab carries badge 1921, lit while a formula can be made, and
  // the decompose tab badge 1930, lit while runes wait to be decomposed.
  for (const auto& [tab, id, check] : {std::tuple{"sw_tab4", 1921, "check_sw_compose_red"}, {"sw_tab3", 1930, "checkSWResolve"}}) {
    const core::RedDotManager::Row* row = core::RedDotManager::instance().row(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->redPot.get(), host.find(std::string("killerShenWenBaseView/") + tab)) << tab;
    EXPECT_EQ(row->cfg.checkfunc, check) << id;
  }
  // The second rune type's slots open with stage 2; its first slot is empty.
  // The arrows page the rune types: none before the first, none past the last.
  EXPECT_FALSE(host.get("killerShenWenBaseView/leftBtn").isVisible());
  ASSERT_TRUE(host.click("killerShenWenBaseView/rightBtn"));
  // A rune type drawn afresh selects its first open slot; an empty slot names its part in grey.
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_slot1").getPicture(), "shenwen_page22.png");
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_slot1/name").getText(), "天纹");
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_slot1/name").getTextColour(), core::Color::GRAY);
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_slot1/lv").getText(), "");
  EXPECT_EQ(host.get("killerShenWenBaseView/rightName").getText(), "无");
  EXPECT_TRUE(host.get("killerShenWenBaseView/noneView").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/attrView").isVisible());
  EXPECT_TRUE(host.get("killerShenWenBaseView/leftBtn").isVisible());
  {
    // The third type's first slot is still closed: the arrow tells so and stays.
    const auto [thirdOpen, why] = game::killerController::canWearShenWen(std::nullopt, 13);
    ASSERT_FALSE(thirdOpen);
    auto* runes = dynamic_cast<game::killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
    ASSERT_NE(runes, nullptr);
    game::TipController::instance().clear();
    ASSERT_TRUE(host.click("killerShenWenBaseView/rightBtn"));
    EXPECT_EQ(runes->runeType(), 2);
    const auto shown = game::TipController::instance().tips();
    EXPECT_TRUE(!shown.empty() && shown.back() == why) << why;
  }
  ASSERT_TRUE(host.click("killerShenWenBaseView/leftBtn"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_slot1"));
  ASSERT_TRUE(until([&] { return wornType(PT::PACKEGE_TYPE_TEXTURE, 1) == kPurpleRune; })) << "the rune was not inlaid";
  ASSERT_TRUE(until([&] { return game::killerController::wornRune(1).isTable(); }));
  ASSERT_EQ(server.received("inlaid_texture").size(), 1u);
  EXPECT_EQ(server.received("inlaid_texture")[0].args.at(0).asInt(), 1);
  // The selected slot's backdrop; the worn rune's icon with its quality effect; the rune type's backdrop.
  ASSERT_TRUE(until([&] { return host.get("killerShenWenBaseView/sw_slot1/icon").getPicture() == core::UIUtil::getItemIcon(kPurpleRune); }, 10));
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_slot1").getPicture(), "shenwen_page12.png");
  EXPECT_NE(host.get("killerShenWenBaseView/sw_slot1/icon").getIntParam("colorEffect"), 0) << "no quality effect";
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_bg").getPicture(), "ui/jpg/sw_di1.jpg");
  EXPECT_FALSE(host.get("killerShenWenBaseView/sw_slot2/icon").isVisible()) << "an empty slot shows no icon";
  // The rune type's picture; the worn rune's base lines on rows with level-up arrows; two premium
  // attributes of the three a purple rune holds (one of a key the page does not name): not full.
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_typeImg").getPicture(), "shenwen_type1.png");
  EXPECT_TRUE(host.get("killerShenWenBaseView/sw_titleBg1").isVisible());
  EXPECT_TRUE(host.get("killerShenWenBaseView/sw_jiantou1").isVisible());
  EXPECT_TRUE(host.get("killerShenWenBaseView/sw_jpBg1").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/sw_jpBg3").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/swMax").isVisible());
  // The right panel names the rune in its quality digit's colour with its level in green.
  EXPECT_TRUE(host.get("killerShenWenBaseView/attrView").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/noneView").isVisible());
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_slot1/lv").getText(), "lv.1");
  const std::string rightName = host.get("killerShenWenBaseView/rightName").getText();
  EXPECT_NE(rightName.find(core::Color::COLOR_ITEM_STR[game::killerController::getShenColor(kPurpleRune) + 2]), std::string::npos) << rightName;
  EXPECT_NE(rightName.find(core::Color::getGreenTxt(core::Value("Lv.1"))), std::string::npos) << rightName;
  // Its level-up takes the next level's essence and coins, each shown against what is held; it can level up, so
  // the level-up button carries a badge; the stored blue rune is worse, so the change button carries none.
  ASSERT_TRUE(until([&] { return host.get("killerShenWenBaseView/costLab1").getText().find("神纹精华:") != std::string::npos; }));
  EXPECT_NE(host.get("killerShenWenBaseView/costLab2").getText().find("金币:"), std::string::npos);
  EXPECT_NE(host.find("killerShenWenBaseView/sw_lvup/red_dot"), nullptr);
  EXPECT_EQ(host.find("killerShenWenBaseView/btnChange/red_dot"), nullptr);
  // The rune can level up: its slot and its rune type carry a badge.
  EXPECT_TRUE(until([&] { return host.find("killerShenWenBaseView/sw_slot1/red_dot") != nullptr; }, 10));
  // Seen from the next rune type, the arrow back carries that badge.
  ASSERT_TRUE(host.click("killerShenWenBaseView/rightBtn"));
  EXPECT_NE(host.find("killerShenWenBaseView/leftBtn/red_dot"), nullptr) << "the arrow back hides the first type's badge";
  ASSERT_TRUE(host.click("killerShenWenBaseView/leftBtn"));
  // The worn rune's attributes and the power of every worn rune and suit.
  EXPECT_NE(host.get("killerShenWenBaseView/baseLab").getText(), "无");
  EXPECT_NE(host.get("killerShenWenBaseView/baseLab").getText(), "");
  const int64_t runePower = game::killerController::getShenWenTotalFight() + game::killerController::getSWPinZhiFight() +
                            game::killerController::getSWStarFight();
  EXPECT_GT(runePower, 0);
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fight").getText(), "战力：" + std::to_string(runePower));
  // The suit buttons open the suit tip of the shown rune type.
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_suit1"));
  ASSERT_TRUE(until([&] { return opened("TipSuitView"); }, 10)) << "the quality suit opened no tip";
  EXPECT_EQ(host.get("TipSuitView/win_title").getText(), "天罡套装");
  EXPECT_NE(host.get("TipSuitView/block_1/titleValue").getText().find("天罡神纹品质达到"), std::string::npos);
  core::UI::instance().close("TipSuitView");
  ASSERT_TRUE(until([&] { return !opened("TipSuitView"); }, 10));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_suit2"));
  ASSERT_TRUE(until([&] {
    return opened("TipSuitView") && host.get("TipSuitView/block_1/titleValue").getText().find("天罡神纹总星数达到") != std::string::npos;
  }, 10)) << "the star suit opened no tip";
  core::UI::instance().close("TipSuitView");
  ASSERT_TRUE(until([&] { return !opened("TipSuitView"); }, 10));
  // The change list: the worn rune first, marked current, then the stored blue rune with its wear button.
  ASSERT_TRUE(host.click("killerShenWenBaseView/btnChange"));
  ASSERT_TRUE(until([&] { return opened("ShenWenChange"); }, 10)) << "the change button opened no list";
  faults({"ShenWenChange"});
  auto* change = dynamic_cast<game::ShenWenChange*>(core::UI::instance().getOpenedUI("ShenWenChange"));
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->shown().size(), 2u);
  EXPECT_EQ(change->shown()[0].get("item_type").asInt(), kPurpleRune);
  EXPECT_EQ(change->shown()[1].get("item_type").asInt(), kBlueRune);
  EXPECT_TRUE(host.get("ShenWenChange/equipList/entry1/cur").isVisible());
  EXPECT_FALSE(host.get("ShenWenChange/equipList/entry1/btn_wear").isVisible());
  EXPECT_TRUE(host.get("ShenWenChange/equipList/entry2/btn_wear").isVisible());
  EXPECT_NE(host.get("ShenWenChange/equipList/entry1/attr").getText(), "");
  ASSERT_TRUE(host.click("ShenWenChange/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("ShenWenChange"); }, 10));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_lvup"));
  ASSERT_TRUE(until([&] { return game::killerController::runeLevel(game::killerController::wornRune(1)) == 2; }))
      << "the rune was not levelled";
  EXPECT_EQ(runes.essence(roadRole), 900);

  // Two fragments compose into one rune: the inlay page's compose button leads there.
  ASSERT_TRUE(host.click("killerShenWenBaseView/hcBtn"));
  ASSERT_TRUE(host.get("killerShenWenBaseView/sw_panel4").isVisible());
  ASSERT_TRUE(until([&] { return host.get("killerShenWenBaseView/sw_compose_info").getText().find("可合成2次") != std::string::npos; }));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_compose"));
  ASSERT_TRUE(until([&] { return stored(kBlueRune).size() == 2; })) << "no rune was composed";
  EXPECT_EQ(bag.countOf(roadRole, kFragment), 2);
  std::vector<int64_t> blues = stored(kBlueRune);
  const int64_t newBlue = blues[0] == oldBlue ? blues[1] : blues[0];

  // The decompose page lists both blue runes, chosen; the player takes one out.
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab3"));
  auto* page = dynamic_cast<game::killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return page->picks().listed().size() == 2; })) << "the decompose page does not list the blue runes";
  const int64_t first = page->picks().listed()[0];
  const int64_t kept = first, gone = first == oldBlue ? newBlue : oldBlue;
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj1"));
  EXPECT_FALSE(page->picks().picked(kept));
  // The coins changing leaves the list as the player chose it; the essence changing fills it again: every rune is
  // chosen afresh, so the player takes it out again.
  const double coinsBefore = game::MainPlayData::instance().getMoney();
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, static_cast<int64_t>(coinsBefore) + 7); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getMoney() == coinsBefore + 7; }));
  EXPECT_FALSE(page->picks().picked(kept)) << "a change of coins chose the rune again";
  core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange,
                                          Value::table({{"type", Value(int64_t{GameConsts::MODULE_TYPE::MODULE_TYPE_VALUE_TYPE})}}));
  EXPECT_TRUE(page->picks().picked(kept)) << "a filling kept the player's choice";
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj1"));
  EXPECT_EQ(page->picks().chosen(), std::vector<int64_t>{gone});
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj_btn"));
  ASSERT_TRUE(until([&] { return stored(kBlueRune).size() == 1; })) << "the decompose was not made";
  ASSERT_EQ(server.received("resolve_texture").size(), 1u);
  const Value sent = server.received("resolve_texture")[0].args.at(0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.get(1).asInt(), gone);
  EXPECT_EQ(stored(kBlueRune), std::vector<int64_t>{kept}) << "the rune the player took out was destroyed";
  EXPECT_EQ(runes.essence(roadRole), 960);
  ASSERT_TRUE(until([&] { return game::killerController::getEssence() == 960; })) << "the essence never reached the client";

  // The replacement page offers the stored rune for the worn one; the player picks the first row
  // shown of each, the attack, which is the second of the worn rune's own list.
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, 100000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getMoney() >= 100000; }));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab2"));
  faults({"killerBaseView", "killerShenWenBaseView"});
  // The page opens on the worn runes; the stored runes wait for a main rune.
  EXPECT_EQ(page->replaceList(), 1);
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_tab2"));
  EXPECT_EQ(game::TipController::instance().tips().back(), "请先选取主神纹");
  EXPECT_EQ(page->replaceList(), 1);
  EXPECT_TRUE(host.get("killerShenWenBaseView/sw_rp_cell1/zbz").isVisible()) << "a worn rune is not marked worn";
  EXPECT_FALSE(host.get("killerShenWenBaseView/sw_rp_cell2/icon").isVisible()) << "one worn rune carries premium attributes";
  EXPECT_EQ(host.get("killerShenWenBaseView/mainSlot/icon").getPicture(), "") << "the main tile shows a rune before one is chosen";
  EXPECT_FALSE(host.get("killerShenWenBaseView/leftAttr").isVisible()) << "an attribute panel without a rune";
  EXPECT_FALSE(host.get("killerShenWenBaseView/rightAttr").isVisible());
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_cell1"));
  ASSERT_TRUE(page->chosenMain().isTable());
  // The main rune's tile shows it, and a tap tells what it is.
  EXPECT_EQ(host.get("killerShenWenBaseView/mainSlot/icon").getPicture(),
            core::UIUtil::getItemIcon(page->chosenMain().get("item_type").asInt()));
  ASSERT_TRUE(host.click("killerShenWenBaseView/mainSlot"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 5)) << "the main rune's tile shows no tip";
  EXPECT_EQ(game::TipController::instance().shown().back().number, page->chosenMain().get("item_type").asInt());
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 5));
  EXPECT_TRUE(host.get("killerShenWenBaseView/sw_rp_cell1/selectBG").isVisible());
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_tab2"));
  ASSERT_EQ(page->replaceList(), 2);
  EXPECT_TRUE(host.get("killerShenWenBaseView/sw_rp_cell1/tjzh").isVisible()) << "the 14-star attack is not recommended";
  EXPECT_FALSE(host.get("killerShenWenBaseView/sw_rp_cell1/zbz").isVisible());
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_cell1"));
  ASSERT_TRUE(until([&] { return page->secondaryId() == second; })) << "the stored rune is not offered";
  EXPECT_EQ(host.get("killerShenWenBaseView/secondSlot/icon").getPicture(),
            core::UIUtil::getItemIcon(page->chosenSecondary().get("item_type").asInt()));
  // The main rune's panel: its one premium line under one row, ticked while chosen, the other rows hidden.
  EXPECT_TRUE(host.get("killerShenWenBaseView/leftAttr").isVisible());
  EXPECT_NE(host.get("killerShenWenBaseView/leftAttr/lAttrLab").getText().find("<br/>"), std::string::npos);
  EXPECT_TRUE(host.get("killerShenWenBaseView/lAttBg1/gou2").isVisible()) << "the first row is not chosen";
  EXPECT_FALSE(host.get("killerShenWenBaseView/lAttBg1/gou1").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/lAttBg2").isVisible()) << "a row without a line shows";
  EXPECT_FALSE(host.get("killerShenWenBaseView/noneTips1").isVisible());
  // The secondary rune's one attribute is allowed and not yet ticked.
  EXPECT_TRUE(host.get("killerShenWenBaseView/rightAttr").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/gray1").isVisible());
  EXPECT_TRUE(host.get("killerShenWenBaseView/rAttBg1/gou1").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/rAttBg1/gou2").isVisible());
  ASSERT_TRUE(host.click("killerShenWenBaseView/lAttBg1"));
  // Without a secondary attribute chosen the replacement refuses with its text.
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_btn"));
  ASSERT_FALSE(game::TipController::instance().tips().empty());
  EXPECT_EQ(game::TipController::instance().tips().back(), "需选择辅神纹极品属性才可置换");
  EXPECT_EQ(server.count("reset_texture"), 0u);
  ASSERT_TRUE(host.click("killerShenWenBaseView/rAttBg1"));
  EXPECT_TRUE(host.get("killerShenWenBaseView/rAttBg1/gou2").isVisible());
  EXPECT_TRUE(host.get("killerShenWenBaseView/rAttBg1/select").isVisible());
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_btn"));
  // A 14-star attack takes a 2-star one's place: nothing to warn of, sent at once.
  ASSERT_TRUE(until([&] { return server.count("reset_texture") == 1; })) << "the replacement was not sent";
  EXPECT_FALSE(opened("TipDialogView")) << "a rise in stars asked first";
  EXPECT_FALSE(host.get("killerShenWenBaseView/rAttBg1/gou2").isVisible()) << "the sent secondary attribute stays ticked";
  const auto args = server.received("reset_texture")[0].args;
  EXPECT_EQ(args.at(0).asInt(), second);
  EXPECT_EQ(args.at(2).asInt(), 1);
  EXPECT_EQ(args.at(3).asInt(), 2) << "the row shown first is the second of the rune's list";
  ASSERT_TRUE(until([&] {
    const auto worn = bag.package(roadRole, PT::PACKEGE_TYPE_TEXTURE);
    return worn.count(1) && worn.at(1).attrs == std::vector<int64_t>{50'000 + unknown, 150'000};
  })) << "another attribute was replaced";
  EXPECT_TRUE(stored(kSecondRune).empty()) << "the second rune is consumed";

  // An open empty slot with no rune of its own stored is only selected: nothing is sent, nothing said.
  ASSERT_TRUE(until([] { return game::killerController::getShenWenByPos(2, core::Value()).empty(); }))
      << "the consumed rune stayed in the client's store";
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab1"));
  const size_t inlays = server.count("inlaid_texture"), saidBefore = game::TipController::instance().tips().size();
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_slot2"));
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_slot2").getPicture(), "shenwen_page12.png") << "the empty slot was not selected";
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("inlaid_texture"), inlays);
  EXPECT_EQ(game::TipController::instance().tips().size(), saidBefore);

  // The next compose makes a rune for the empty slot 2: it is offered, and put on from the offer.
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab4"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_compose"));
  ASSERT_TRUE(until([&] { return opened("ShenWenGetNew"); }, 10)) << "the new rune was not offered";
  faults({"ShenWenGetNew"});
  auto* offer = dynamic_cast<game::ShenWenGetNew*>(core::UI::instance().getOpenedUI("ShenWenGetNew"));
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(stored(kSecondRune).size(), 1u);
  EXPECT_EQ(offer->offered(), stored(kSecondRune)[0]);
  // The offer shows the rune as its tile; the pop-up stands one line taller for each premium line past the first.
  EXPECT_EQ(offer->widget("itemBG")->getChild("icon")->getPicture(), core::UIUtil::getItemIcon(kSecondRune));
  const int lines = std::max(1, qv::richMarkupLines(offer->widget("gn_premium")->getText()));
  EXPECT_FLOAT_EQ(offer->widget("gn_bg")->getSize().height, 360.f + 24.f * static_cast<float>(lines - 1)) << lines;
  {
    // Offered in place, a rune of two premium lines stands one line taller; the fresh offer again.
    const core::Value worn = game::killerController::wornRune(1);
    const core::Value fresh = game::killerController::getShenWenByPos(2, core::Value()).at(0);
    const core::Value purple = core::Value::table({{"item_id", worn.get("item_id")}, {"item_type", worn.get("item_type")},
                                                   {"attrs", core::Value::array({core::Value(150'000LL), core::Value(150'000LL)})}});
    offer->updateViewInfo(purple);
    EXPECT_EQ(qv::richMarkupLines(offer->widget("gn_premium")->getText()), 2);
    EXPECT_FLOAT_EQ(offer->widget("gn_bg")->getSize().height, 384.f);
    EXPECT_GT(offer->widget("gn_title")->getPositionY(), 330.f) << "the title did not rise with the taller pop-up";
    faults({"ShenWenGetNew"});
    offer->updateViewInfo(core::Value());
    EXPECT_EQ(offer->offered(), purple.get("item_id").asInt()) << "an empty offer replaced the shown one";
    offer->updateViewInfo(fresh);
    EXPECT_FLOAT_EQ(offer->widget("gn_bg")->getSize().height, 360.f + 24.f * static_cast<float>(lines - 1));
  }
  ASSERT_TRUE(host.click("ShenWenGetNew/gn_btn"));
  ASSERT_TRUE(until([&] { return wornType(PT::PACKEGE_TYPE_TEXTURE, 2) == kSecondRune; })) << "the offered rune was not put on";
  EXPECT_FALSE(opened("ShenWenGetNew"));
}

// The day's three conversions used, the exchange offers VIP 1 to a player
// without VIP and, once VIP, sells no more conversions than the day's
// allowance leaves, charged by the stand-in.
TEST_F(KillGodRoadTest, TheDaysConversionsUsedTheExchangeSellsWhatTheVipAllowanceLeaves) {
  gameserver::Character::Growth g;
  g.metemLevel = 10;
  character.setGrowth(roadRole, g);
  killGod.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  killGod.vipOf = [this](int64_t id) { return privileges.lockedVip(id); };
  killGod.payIngots = [this](gameserver::FeatureContext& ctx, int64_t ingots) {
    gameserver::Purse purse(shop);
    if (purse.ingots(ctx.roleId) < ingots) return false;
    purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - ingots);
    return true;
  };
  killGod.setRecord(roadRole, {10, 0});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::killerController::get_kill_god_Level() == 10 && game::MainPlayData::instance().getmetemLevel() == 10; }));
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, 100000); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getMoney() >= 100000; }));
  ASSERT_NO_FATAL_FAILURE(openKillGod());
  ASSERT_NO_FATAL_FAILURE(openExchange());
  for (int64_t n = 1; n <= 3; ++n) {
    ASSERT_TRUE(host.click("killerExchange/btn_tran"));
    ASSERT_TRUE(until([&] { return game::killerController::get_cur_energet() == 200 * n; })) << "conversion " << n;
  }
  ASSERT_TRUE(until([&] { return host.get("killerExchange/lab1").getText() == "购 买"; }, 10)) << leftText();
  EXPECT_NE(leftText().find("#ff0000>0</font>次"), std::string::npos) << leftText();

  // Without VIP the button offers VIP 1 and sends nothing; taking the offer opens the privileges.
  ASSERT_TRUE(host.click("killerExchange/btn_tran"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10)) << "no VIP offer";
  EXPECT_EQ(server.count("up_kill_god_level"), 3u);
  EXPECT_EQ(server.count("buy_kill_god_count"), 0u);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return opened("tequanBaseView") && !opened("killerExchange"); }, 10));
  core::UI::instance().close("tequanBaseView");
  ASSERT_TRUE(until([&] { return !opened("tequanBaseView"); }, 10));

  // With VIP the purchase offers at most what the allowance leaves; two are bought for their price.
  ASSERT_TRUE(recharge.credit(roadRole, "kill-god-vip", 6, 648));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() >= 1; })) << "the VIP level did not follow the recharge";
  server.withWorld([&](gameserver::World& w) { gameserver::Purse(shop).setIngots(w, roadRole, 1000); });
  const int64_t allowance = game::killerController::vipAllowance();
  ASSERT_GE(allowance, 2);
  if (!opened("killerGod")) {
    ASSERT_NO_FATAL_FAILURE(openKillGod());
  }
  ASSERT_NO_FATAL_FAILURE(openExchange());
  ASSERT_TRUE(host.click("killerExchange/btn_tran"));
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(until([&] { return tips.numWindow() != nullptr; }, 10)) << "no purchase dialog";
  EXPECT_EQ(tips.numWindow()->kind, "vipBuyCnt");
  EXPECT_EQ(tips.numWindow()->maxNum, allowance);
  ASSERT_TRUE(tips.numWindow()->describe);
  const std::string vipText = "VIP" + std::to_string(game::MainPlayData::instance().getVip()) + "每日可购买";
  EXPECT_NE(tips.numWindow()->describe(1).find(vipText), std::string::npos) << tips.numWindow()->describe(1);
  EXPECT_EQ(tips.setNum(2), 2);
  ASSERT_TRUE(tips.confirmNum());
  ASSERT_TRUE(until([&] { return leftText().find(">2</font>次") != std::string::npos; }, 10)) << leftText();
  EXPECT_EQ(host.get("killerExchange/lab1").getText(), "转 化");
  ASSERT_EQ(server.received("buy_kill_god_count").size(), 1u);
  EXPECT_EQ(server.received("buy_kill_god_count")[0].args.at(0).asInt(), 2);
  const int64_t price = game::killerController::vipPrice();
  EXPECT_EQ(gameserver::Purse(shop).ingots(roadRole), 1000 - 2 * price);
  // A bought conversion converts.
  ASSERT_TRUE(host.click("killerExchange/btn_tran"));
  ASSERT_TRUE(until([&] { return game::killerController::get_cur_energet() == 800; })) << "the bought conversion was not made";
}

// The level page at either end of the ladder: before the first level and at the top, the cultivate
// button refuses by itself and sends nothing.
TEST_F(KillGodRoadTest, TheLevelPageBeforeTheFirstLevelAndAtTheTopRefusesToCultivate) {
  struct Case {
    const char* name;
    int64_t level, energy;
    int lit;
    bool stageShown;
    const char* tip;
  };
  const int64_t top = killGod.levels();
  ASSERT_GT(top, 10);
  // The role has no rebirths: level 0 with the first level's energy is refused for them, the top level
  // for being the top before the rebirths are asked about.
  const Case cases[] = {
      {"before the first level", 0, 100, 0, false, "转生等级不足"},
      {"at the top", top, 5, top % 10 == 0 ? 10 : static_cast<int>(top % 10), true, "已满级"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    killGod.setRecord(roadRole, {c.level, c.energy});
    if (&c == &cases[0]) ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    else server.push("kill_god_info", {Value(static_cast<long long>(roadRole)), Value(static_cast<long long>(c.level)),
                                       Value(static_cast<long long>(c.energy))});
    ASSERT_TRUE(until([&] {
      return game::killerController::get_kill_god_Level() == c.level && game::killerController::get_cur_energet() == c.energy;
    }, 10)) << "the record never arrived";
    if (!opened("killerGod")) {
      ASSERT_NO_FATAL_FAILURE(openKillGod());
    }
    faults({"killerBaseView", "killerGod"});
    ASSERT_TRUE(until([&] { return litStars() == c.lit; }, 10)) << litStars();
    EXPECT_EQ(host.get("killerGod/s_cur_jie").isVisible(), c.stageShown);
    // Level 0 shows the first level's attributes; the bar measures against the first or the last row.
    EXPECT_FALSE(host.get("killerGod/attr_name").getText().empty());
    const int64_t need = game::killerController::getNextConfig().get("req_exp").asInt();
    ASSERT_GT(need, 0);
    EXPECT_EQ(host.get("killerGod/probg/provalue").getText(), std::to_string(c.energy) + "/" + std::to_string(need));
    EXPECT_NE(host.get("killerGod/txt_req").getText().find("#ff0000"), std::string::npos)
        << host.get("killerGod/txt_req").getText();
    EXPECT_TRUE(host.get("killerGod/btn_xiulian").isVisible());
    EXPECT_TRUE(host.get("killerGod/btn_exchange").isVisible());
    EXPECT_FALSE(host.get("killerGod/s_level_full").isVisible());
    const size_t sent = server.count("up_kill_god_level");
    ASSERT_TRUE(host.click("killerGod/btn_xiulian"));
    const auto tips = game::TipController::instance().tips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), c.tip);
    until([] { return false; }, 0.3);
    EXPECT_EQ(server.count("up_kill_god_level"), sent);
  }
}

}  // namespace

namespace {

// Before the server's first merge every slot is closed: the inlay page
// selects none, its right panel is empty with the rune power still shown, and
// a tap on a closed slot only tells when it opens.
TEST_F(KillGodRoadTest, RuneInlayPageWithEverySlotClosedSelectsNone) {
  killGod.setRecord(roadRole, {10, 0});
  runes.setMerges(0, 0);
  bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 1, kBlueRune);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::killerController::get_kill_god_Level() == 10; })) << "the kill-god record never arrived";
  ASSERT_NO_FATAL_FAILURE(openKillGod());
  ASSERT_NO_FATAL_FAILURE(tapTab(5, "killerShenWenBaseView"));
  auto closedPictures = [&] {
    for (int part = 1; part <= 6; ++part)
      if (host.get("killerShenWenBaseView/sw_slot" + std::to_string(part)).getPicture() != "shenwen_page10.png") return false;
    return true;
  };
  EXPECT_TRUE(closedPictures()) << "a closed slot stands selected or open";
  EXPECT_EQ(host.get("killerShenWenBaseView/rightName").getText(), "无");
  EXPECT_EQ(host.get("killerShenWenBaseView/baseLab").getText(), "无");
  EXPECT_TRUE(host.get("killerShenWenBaseView/noneView").isVisible());
  EXPECT_FALSE(host.get("killerShenWenBaseView/attrView").isVisible());
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fight").getText(), "战力：0");
  game::TipController::instance().clear();
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_slot3"));
  ASSERT_FALSE(game::TipController::instance().tips().empty());
  EXPECT_EQ(game::TipController::instance().tips().back(), "合服天数不足");
  EXPECT_TRUE(closedPictures()) << "the closed slot was selected";
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("inlaid_texture"), 0u) << "a closed slot took a rune";
  // Where to get runes: the jump list of its own, anchored at the label.
  host.get("killerShenWenBaseView/getFrom").fireEvent("ElementClicked");
  ASSERT_FALSE(game::TipController::instance().shown().empty());
  EXPECT_EQ(game::TipController::instance().shown().back().number, 136);
}

// Ten stored runes no better than the worn one are all on offer to the
// decompose page: its eight cells show the first page, the next page shows
// the last two, and the one the player takes out on the second page is the
// only one the decompose leaves.
TEST_F(KillGodRoadTest, RuneDecomposeShowsAndPagesEveryRuneItWouldDestroy) {
  gameserver::Character::Growth g;
  g.metemLevel = 10;
  character.setGrowth(roadRole, g);
  killGod.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  killGod.setRecord(roadRole, {10, 0});
  runes.setMerges(2, 40);
  bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE, 1, kBlueRune);
  for (int64_t grid = 1; grid <= 10; ++grid) bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, grid, kBlueRune);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::killerController::get_kill_god_Level() == 10 && game::killerController::wornRune(1).isTable(); }))
      << "the kill-god record or the worn rune never arrived";
  ASSERT_NO_FATAL_FAILURE(openKillGod());
  ASSERT_NO_FATAL_FAILURE(tapTab(5, "killerShenWenBaseView"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab3"));
  auto* page = dynamic_cast<game::killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return page->picks().listed().size() == 10; })) << "the page does not offer the ten runes";
  faults({"killerBaseView", "killerShenWenBaseView"});
  EXPECT_EQ(page->picks().chosen().size(), 10u) << "every offered rune starts chosen";
  auto cellShown = [&](int cell) { return host.get("killerShenWenBaseView/sw_fj" + std::to_string(cell)).isVisible(); };
  for (int cell = 1; cell <= 8; ++cell) EXPECT_TRUE(cellShown(cell)) << "cell " << cell;
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fj_page").getText(), "1/2");
  EXPECT_NE(host.get("killerShenWenBaseView/sw_fj_gain").getText().find("已选10/10"), std::string::npos)
      << host.get("killerShenWenBaseView/sw_fj_gain").getText();
  // The gains stand as one tile of rune essence with its count; it tells what it is.
  ASSERT_TRUE(host.get("killerShenWenBaseView/sw_fj_getItem").isVisible());
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fj_getItem/icon").getPicture(), core::UIUtil::getItemIcon(104));
  EXPECT_NE(host.get("killerShenWenBaseView/sw_fj_gain").getText().find("可获得神纹精华：" + host.get("killerShenWenBaseView/sw_fj_getItem/count").getText()),
            std::string::npos);
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj_getItem"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 5)) << "the gains show no tip";
  EXPECT_EQ(game::TipController::instance().shown().back().number, 104);
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 5));

  // The second page shows the ninth and tenth; the player takes the tenth out there.
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj_next"));
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fj_page").getText(), "2/2");
  EXPECT_TRUE(cellShown(1));
  EXPECT_TRUE(cellShown(2));
  for (int cell = 3; cell <= 8; ++cell)
    EXPECT_EQ(host.get("killerShenWenBaseView/sw_fj" + std::to_string(cell) + "/icon").getPicture(), "") << "cell " << cell << " past the list";
  const int64_t tenth = page->picks().listed()[9];
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj2"));
  EXPECT_FALSE(page->picks().picked(tenth));
  EXPECT_TRUE(page->picks().picked(page->picks().listed()[1])) << "a cell of the second page toggled a rune of the first";
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj_prev"));
  EXPECT_EQ(page->fjPage(), 1);

  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj_btn"));
  ASSERT_TRUE(until([&] { return stored(kBlueRune).size() == 1; })) << "the nine chosen runes were not decomposed";
  EXPECT_EQ(stored(kBlueRune), std::vector<int64_t>{tenth}) << "the rune taken out on the second page was destroyed";
  ASSERT_EQ(server.received("resolve_texture").size(), 1u);
  EXPECT_EQ(server.received("resolve_texture")[0].args.at(0).size(), 9u);
  ASSERT_TRUE(until([&] { return page->picks().listed().size() == 1; }));
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fj_page").getText(), "1/1");
  // The store's change fills the list again: every rune offered is chosen, the one taken out too.
  EXPECT_TRUE(page->picks().picked(tenth)) << "the store's change kept out the rune the player took out";
  EXPECT_TRUE(host.get("killerShenWenBaseView/sw_fj1/selectBG").isVisible());
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fj1/icon").getPicture(), core::UIUtil::getItemIcon(kBlueRune)) << "the rune shows as its tile";
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_fj2/icon").getPicture(), "") << "a cell past the list stays empty";
}

}  // namespace

namespace {

// The decompose limits are drop-downs: the quality one lists its five
// choices; choosing "蓝色及以下" keeps the choice in the settings, leaves the
// purple runes out and chooses every blue one again, also the one the
// player had taken out; choosing the same limit once more saves nothing.
TEST_F(KillGodRoadTest, RuneDecomposeLimitsAreChosenFromTheirDropDowns) {
  gameserver::Character::Growth g;
  g.metemLevel = 10;
  character.setGrowth(roadRole, g);
  killGod.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  killGod.setRecord(roadRole, {10, 0});
  runes.setMerges(2, 40);
  bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE, 1, kPurpleRune);
  bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 1, kPurpleRune);
  bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 2, kBlueRune);
  bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 3, kBlueRune);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::killerController::get_kill_god_Level() == 10 && game::killerController::wornRune(1).isTable(); }));
  ASSERT_NO_FATAL_FAILURE(openKillGod());
  ASSERT_NO_FATAL_FAILURE(tapTab(5, "killerShenWenBaseView"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab3"));
  auto* page = dynamic_cast<game::killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return page->picks().listed().size() == 3; })) << "the orange limit offers the purple and the blues";
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_filter").getText(), "传说");
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_star_filter").getText(), "1星");
  const int64_t blue = stored(kBlueRune).front();
  const auto at = std::find(page->picks().listed().begin(), page->picks().listed().end(), blue) - page->picks().listed().begin();
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj" + std::to_string(at + 1)));
  ASSERT_FALSE(page->picks().picked(blue));

  auto& tips = game::TipController::instance();
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_filter"));
  ASSERT_TRUE(until([&] { return opened("TipSelectView"); }, 5)) << "the quality limit opens no drop-down";
  ASSERT_NE(tips.selectWindow(), nullptr);
  EXPECT_EQ(tips.selectWindow()->showTab,
            (std::vector<std::string>{"白色及以下", "绿色及以下", "蓝色及以下", "紫色及以下", "橙色及以下"}));
  // Each entry reads in the colour of its quality, on the drop-down too.
  {
    namespace C = core::Color;
    const std::vector<qv::ColourValue> colours{C::COLOR_ITEM[1], C::COLOR_ITEM[2], C::COLOR_ITEM[3], C::COLOR_ITEM[4], C::COLOR_ITEM[5]};
    EXPECT_EQ(tips.selectWindow()->showColours, colours);
    EXPECT_EQ(host.get("TipSelectView/btn3").getTextColour(), C::COLOR_ITEM[3]);
  }
  const size_t saved = server.count("set_module_data");
  ASSERT_TRUE(tips.chooseOption(3));
  ASSERT_TRUE(until([&] { return server.count("set_module_data") == saved + 1; }, 5)) << "the new limit was not kept";
  EXPECT_EQ(page->picks().listed().size(), 2u) << "the purple rune is above the blue limit";
  EXPECT_EQ(page->picks().chosen().size(), 2u) << "a new limit chooses every offered rune again";
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_filter").getText(), "精良");

  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj1"));
  ASSERT_EQ(page->picks().chosen().size(), 1u);
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_filter"));
  ASSERT_TRUE(until([&] { return opened("TipSelectView"); }, 5));
  ASSERT_TRUE(tips.chooseOption(3));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("set_module_data"), saved + 1) << "the same limit was saved again";
  EXPECT_EQ(page->picks().chosen().size(), 2u) << "choosing a limit again chooses every rune afresh";
  // The page's help tells which runes are offered.
  const size_t dialogs = tips.openDialogs().size();
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_fj_help"));
  ASSERT_EQ(tips.openDialogs().size(), dialogs + 1);
  EXPECT_NE(tips.dialog(tips.openDialogs().back())->text.find("神纹精华"), std::string::npos);
}

}  // namespace

namespace {

// The compose page: the second formula of its menu, its count raised to
// what the fragments allow and, with the lucky charm ticked, bound to the two
// charms held; the compose goes out with the formula, the count and the
// charms, the stand-in makes two runes, the used-up charms untick, and a
// tick without a charm is refused.
TEST_F(KillGodRoadTest, RuneComposeTakesTheFormulaTheCountAndTheLuckyCharm) {
  gameserver::Character::Growth g;
  g.metemLevel = 10;
  character.setGrowth(roadRole, g);
  killGod.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  killGod.setRecord(roadRole, {10, 0});
  runes.setMerges(2, 40);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 2, kFragment, 6);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 3, game::killerConst::SHENWEN_CHARM, 2);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    return game::killerController::get_kill_god_Level() == 10 && game::BagController::countInBag(kFragment) == 6 &&
           game::BagController::countInBag(game::killerConst::SHENWEN_CHARM) == 2;
  }));
  ASSERT_NO_FATAL_FAILURE(openKillGod());
  ASSERT_NO_FATAL_FAILURE(tapTab(5, "killerShenWenBaseView"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab4"));
  auto* page = dynamic_cast<game::killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
  ASSERT_NE(page, nullptr);
  faults({"killerBaseView", "killerShenWenBaseView"});
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_hc_menu1").getText(), "▶天罡神纹（3）");
  // The fragments make every formula: each entry and the compose tab carry a badge.
  EXPECT_TRUE(until([&] { return host.get("killerShenWenBaseView/sw_hc_menu2").getChild("red_dot") != nullptr; }, 10))
      << "a makeable formula's entry draws no badge";
  EXPECT_TRUE(until([&] { return host.get("killerShenWenBaseView/sw_tab4").getChild("red_dot") != nullptr; }, 10))
      << "the compose tab draws no badge";
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_hc_menu2"));
  EXPECT_EQ(page->composeIndex(), 2);
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_hc_menu2").getText(), "▶地煞神纹（3）");
  // The entries wear their rune types' icons; the result tile shows what the chosen formula makes.
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(host.get("killerShenWenBaseView/sw_hc_menu" + std::to_string(i) + "/icon").getPicture(), "sw_" + std::to_string(i) + ".png");
  EXPECT_EQ(host.get("killerShenWenBaseView/combine_Item/icon").getPicture(), "sw_2.png");
  EXPECT_EQ(host.get("killerShenWenBaseView/title_3").getText(), "地煞神纹");
  // The help button opens a text tip with no text of its own.
  ASSERT_TRUE(host.click("killerShenWenBaseView/btn_help"));
  ASSERT_FALSE(game::TipController::instance().shown().empty());
  EXPECT_EQ(game::TipController::instance().shown().back().kind, game::TipKind::TextTips);
  EXPECT_EQ(game::TipController::instance().shown().back().text, "");
  core::UI::instance().close("TipDialogView");
  ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 5));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(host.click("killerShenWenBaseView/sw_hc_add"));
  EXPECT_EQ(page->composeNum(), 3) << "the count went past what the fragments allow";
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_hc_num").getText(), "3");
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_hc_mat1/count").getText(), "6/6");
  EXPECT_EQ(host.get("killerShenWenBaseView/sw_hc_mat1/icon").getPicture(), core::UIUtil::getItemIcon(kFragment));
  // The material tells what it is.
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_hc_mat1"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 5)) << "the material shows no item tip";
  EXPECT_EQ(game::TipController::instance().shown().back().number, kFragment);
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 5));
  ASSERT_TRUE(host.click("killerShenWenBaseView/btn_check"));
  EXPECT_TRUE(page->charmsUsed());
  EXPECT_TRUE(host.get("killerShenWenBaseView/btn_check/tick").isVisible());
  EXPECT_EQ(page->composeNum(), 2) << "two charms bound the count to two";
  EXPECT_EQ(page->composeBound(), 2);
  EXPECT_NE(host.get("killerShenWenBaseView/s_xyf_txt").getText().find("<font color='#00ff00'>2/2</font>"), std::string::npos)
      << host.get("killerShenWenBaseView/s_xyf_txt").getText();
  if (opened("TipGetWayView")) core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_compose"));
  ASSERT_TRUE(until([&] { return bag.package(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE).size() == 2; }))
      << "the two runes were not composed";
  const auto sent = server.received("texture_formula");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args.at(0).asInt(), 2);
  EXPECT_EQ(sent[0].args.at(1).asInt(), 2);
  EXPECT_TRUE(sent[0].args.at(2).asBool());
  EXPECT_EQ(bag.countOf(roadRole, kFragment), 2);
  EXPECT_EQ(bag.countOf(roadRole, game::killerConst::SHENWEN_CHARM), 0);
  // The last charm used up unticks the charms; without one the tick is refused and the charm's sources shown.
  ASSERT_TRUE(until([&] { return !page->charmsUsed(); }, 10));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(game::killerConst::SHENWEN_CHARM) == 0; }));
  EXPECT_FALSE(host.get("killerShenWenBaseView/btn_check/tick").isVisible());
  ASSERT_TRUE(host.click("killerShenWenBaseView/s_xyf_txt"));
  EXPECT_FALSE(page->charmsUsed());
  const auto tips = game::TipController::instance().tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), "幸运符不足"), tips.end());
}

}  // namespace

namespace {

// The signet skill's cleave, as the stand-in rules it for a role wearing all
// six signets (every fifth blow landed): its word floats over the player,
// and the chat area says nothing of it.
TEST_F(KillGodRoadTest, TheSignetCleaveFloatsItsWordOverThePlayer) {
  for (int64_t slot = 1; slot <= 6; ++slot) bag.put(roadRole, PT::PACKEGE_TYPE_STAMP_EQUIP, slot, kSignet1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  const FlyTextUtil::Host& fly = FlyTextUtil::host();
  ASSERT_TRUE(fly.textLayer && fly.textLayer()) << "the scene shows no floating texts";
  auto cleaves = [&] {
    size_t n = 0;
    for (engine::Node* child : fly.textLayer()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "杀戮") ++n;
    return n;
  };
  const size_t chatTips = game::TipController::instance().shown().size();
  auto blows = [&](int n) {
    server.withWorld([&](gameserver::World& w) {
      gameserver::World::Player* pl = w.mutablePlayerByRole(roadRole);
      ASSERT_NE(pl, nullptr);
      const gameserver::World::Monster beast{};
      for (int i = 0; i < n; ++i)
        for (const auto& watch : w.damageWatchers) watch(*pl, beast, 10, 0);
    });
  };
  blows(4);
  until([] { return false; }, 0.2);
  EXPECT_EQ(cleaves(), 0u);
  blows(1);
  ASSERT_TRUE(until([&] { return cleaves() == 1; }, 3)) << "the cleave's word did not float";
  const auto& shown = game::TipController::instance().shown();
  for (size_t i = chatTips; i < shown.size(); ++i) EXPECT_EQ(shown[i].text.find("您触发了"), std::string::npos) << shown[i].text;
}

}  // namespace

namespace {

// The bag's rune store: its button ("神纹装备") follows the runes' link, which
// carries no page, to the kill-god window on its rune tab.
TEST_F(KillGodRoadTest, TheBagsRuneButtonOpensTheKillGodWindowOnItsRuneTab) {
  killGod.setRecord(roadRole, {10, 0});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("bagBtn"));
  ASSERT_TRUE(until([&] { return opened("newBagView"); }, 3)) << "the bag did not open";
  ASSERT_TRUE(host.click("newBagView/menu6")) << "the bag offers no rune store";
  ASSERT_TRUE(until([&] { return host.get("newBagView/s_zhengli").getText() == "神纹装备"; }, 3));
  ASSERT_TRUE(host.click("newBagView/s_zhengli"));
  ASSERT_TRUE(until([&] { return opened("killerShenWenBaseView"); }, 10)) << "the rune button opened no rune tab";
  auto* window = dynamic_cast<game::killerBaseView*>(core::UI::instance().getOpenedUI("killerBaseView"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->curSelcetIndex(), 5);
  EXPECT_FALSE(opened("killerGod")) << "the level page opened instead";
  // The window stands over the bag, its pages included: they take the taps.
  EXPECT_TRUE(host.click("killerShenWenBaseView/sw_tab3")) << "the bag beneath took the tap";
  ASSERT_NO_FATAL_FAILURE(tapTab(1, "killerGod"));
  EXPECT_EQ(window->curSelcetIndex(), 1);
  // A link to the rune feature with a page opens the rune tab on that page of its own (4, the compose), not
  // the window's fourth tab.
  core::UI::instance().close("killerBaseView");
  ASSERT_TRUE(until([&] { return !opened("killerBaseView"); }, 5));
  game::TransportUtil::instance().split_event_by_str("@,3,10605,4");
  ASSERT_TRUE(until([&] { return opened("killerShenWenBaseView"); }, 10)) << "the link opened no rune tab";
  window = dynamic_cast<game::killerBaseView*>(core::UI::instance().getOpenedUI("killerBaseView"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->curSelcetIndex(), 5);
  auto* runes = dynamic_cast<game::killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
  ASSERT_NE(runes, nullptr);
  EXPECT_EQ(runes->panel(), game::killerShenWenBaseView::kComposePage) << "the link's page is not the compose";
  EXPECT_TRUE(runes->widget("sw_panel4")->isVisible());
  EXPECT_FALSE(runes->widget("sw_panel1")->isVisible());
  // The tabs stand in page order: inlay, replacement, decompose, compose.
  for (int tab = 1; tab < 4; ++tab)
    EXPECT_LT(runes->widget("sw_tab" + std::to_string(tab))->getWorldCenter().x,
              runes->widget("sw_tab" + std::to_string(tab + 1))->getWorldCenter().x) << tab;
  EXPECT_EQ(runes->widget("sw_tab2")->getText(), "神纹置换");
  EXPECT_EQ(runes->widget("sw_tab4")->getText(), "神纹合成");
}

}  // namespace

namespace {

// The replacement's attribute panels: the worn rune carries two kinds, the
// stored one those two and a third. Each chosen main attribute greys the
// stored rune's row of the other kind the worn rune already carries (a tap
// there does nothing) and leaves its own kind and the new one open.
TEST_F(KillGodRoadTest, RuneReplacementGreysTheKindsTheMainRuneCarriesElsewhere) {
  gameserver::Character::Growth g;
  g.metemLevel = 10;
  character.setGrowth(roadRole, g);
  killGod.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  killGod.setRecord(roadRole, {10, 0});
  // A premium attribute is its value * 1000 + its kind.
  const int64_t worn = bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE, 1, kBlueRune);
  bag.shape(roadRole, PT::PACKEGE_TYPE_TEXTURE, worn, [](gameserver::Bag::Item& i) { i.attrs = {30'000, 40'002}; });
  const int64_t stored = bag.put(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, 1, kSecondRune);
  bag.shape(roadRole, PT::PACKEGE_TYPE_TEXTURE_STORAGE, stored,
            [](gameserver::Bag::Item& i) { i.attrs = {150'000, 60'002, 70'004}; });
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    return game::killerController::get_kill_god_Level() == 10 && game::killerController::wornRune(1).isTable() &&
           game::killerController::storedRunes().size() == 1;
  })) << "the kill-god record or the runes never arrived";
  ASSERT_NO_FATAL_FAILURE(openKillGod());
  ASSERT_NO_FATAL_FAILURE(tapTab(5, "killerShenWenBaseView"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_tab2"));
  auto* page = dynamic_cast<game::killerShenWenBaseView*>(core::UI::instance().getOpenedUI("killerShenWenBaseView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_cell1"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_tab2"));
  ASSERT_TRUE(host.click("killerShenWenBaseView/sw_rp_cell1"));
  ASSERT_EQ(page->secondaryId(), stored);
  faults({"killerBaseView", "killerShenWenBaseView"});
  const std::string at = "killerShenWenBaseView/";
  auto shown = [&](const std::string& path) { return host.get(at + path).isVisible(); };
  // Two lines on the main side, three on the secondary side, each under its row.
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(shown("lAttBg" + std::to_string(row)), row <= 2) << "main row " << row;
    EXPECT_EQ(shown("rAttBg" + std::to_string(row)), row <= 3) << "secondary row " << row;
  }
  struct Case {
    int mainRow;
    std::vector<bool> greyed;  // the secondary rows 1 to 3
  };
  for (const Case& c : {Case{1, {false, true, false}}, Case{2, {true, false, false}}}) {
    ASSERT_TRUE(host.click(at + "lAttBg" + std::to_string(c.mainRow)));
    for (int row = 1; row <= 2; ++row) {
      EXPECT_EQ(shown("lAttBg" + std::to_string(row) + "/gou2"), row == c.mainRow) << "main row " << row << " of " << c.mainRow;
      EXPECT_EQ(shown("lAttBg" + std::to_string(row) + "/gou1"), row != c.mainRow);
      EXPECT_EQ(shown("lAttBg" + std::to_string(row) + "/select"), row == c.mainRow);
    }
    for (int row = 1; row <= 3; ++row) {
      const bool grey = c.greyed[static_cast<size_t>(row - 1)];
      const std::string r = "rAttBg" + std::to_string(row);
      EXPECT_EQ(shown("gray" + std::to_string(row)), grey) << "secondary row " << row << " with main row " << c.mainRow;
      // A greyed row keeps its tick off; an open one takes it.
      ASSERT_TRUE(host.click(at + r));
      EXPECT_EQ(shown(r + "/gou2"), !grey) << "secondary row " << row << " with main row " << c.mainRow;
    }
    EXPECT_FALSE(shown("gray4"));
  }
  // The ticked secondary row is the last open one: choosing another main row that greys it lets it go.
  ASSERT_TRUE(host.click(at + "rAttBg2"));
  ASSERT_TRUE(shown("rAttBg2/gou2"));
  ASSERT_TRUE(host.click(at + "lAttBg1"));
  EXPECT_TRUE(shown("gray2"));
  EXPECT_FALSE(shown("rAttBg2/gou2")) << "a secondary attribute the new main one forbids stays chosen";
  EXPECT_FALSE(shown("noneTips1"));
  EXPECT_FALSE(shown("noneTips2"));
}

}  // namespace
