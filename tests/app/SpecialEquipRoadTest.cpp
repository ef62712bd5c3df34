// The guardians and the special equipment families in the client booted as
// main boots it: the system menu opens the guardian window, whose button
// raises a guardian a level; the star-fate and totem window wears a spare
// piece into the slot the tower floors opened and commits a totem card; the
// dragon-seal window decomposes only the seal the player kept picked, after
// asking; the god-equipment window makes the first weapon piece. The
// stand-in takes every cost and refuses what the client should not ask.
#include <gtest/gtest.h>

#include "support/ScreenCapture.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/ClientBootFixture.h"
#include "platform/engine/Director.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/LegendTotem/view/LegendTotemViews.h"
#include "qvgame/LongYin/view/LongYinViews.h"
#include "qvgame/ShenZhuang/view/ShenZhuangViews.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/LongYin/LongYinRules.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guard/GuardController.h"
#include "qvgame/guard/view/GuardView.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Combine.h"
#include "tools/gameserver/DragonSeals.h"
#include "tools/gameserver/GodEquip.h"
#include "tools/gameserver/Guardians.h"
#include "tools/gameserver/Role.h"
#include "tools/gameserver/StarFate.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
using core::Value;

class SpecialEquipRoadTest : public apptest::ClientBootFixture {
 protected:
  SpecialEquipRoadTest() : ClientBootFixture("specialroad", {0, "守护者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Character character{server, bag};
  gameserver::Guardians guardians{server, bag};
  gameserver::Combine combine{server, bag};  // before the star fate, which hands other recipes on to it
  gameserver::StarFate starFate{server, bag};
  gameserver::DragonSeals seals{server, bag};
  gameserver::GodEquip god{server, bag};

  template <class V>
  V* view(const std::string& name) {
    return dynamic_cast<V*>(core::UI::instance().getOpenedUI(name));
  }
  void checkLayout(std::initializer_list<const char*> names) {
    std::vector<const qv::Widget*> shown;
    for (const char* name : names) {
      core::View* v = core::UI::instance().getOpenedUI(name);
      ASSERT_NE(v, nullptr) << name;
      shown.push_back(v->ui());
    }
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  // The title picture a tab window shows for its current tab.
  std::string titlePicture(const char* window) {
    core::View* v = core::UI::instance().getOpenedUI(window);
    qv::Widget* title = v && v->ui() ? v->ui()->getChild("imgTitlePath") : nullptr;
    return title && title->isVisible() ? title->getPicture() : std::string();
  }
  void openFromMenu(const std::string& button, const std::string& window) {
    if (!host.get("hudrSystem/wt1").isVisible()) {
      ASSERT_TRUE(host.click("change_menu"));
    }
    until([] { return false; }, 0.4);
    ASSERT_TRUE(host.click(button)) << button;
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << window;
  }
  void tapTab(const std::string& window, int tab, const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI(window);
    ASSERT_NE(v, nullptr) << window;
    qv::Widget* button = v->ui()->getChild("pageRBtn" + std::to_string(tab));
    ASSERT_NE(button, nullptr);
    host.tapAt(button->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page;
  }
  // A help button opens the help of its language text.
  void expectHelp(const std::string& button, int64_t text) {
    auto& tips = game::TipController::instance();
    const size_t dialogs = tips.openDialogs().size();
    ASSERT_TRUE(host.click(button));
    ASSERT_EQ(tips.openDialogs().size(), dialogs + 1) << button << ": the help did not open";
    EXPECT_EQ(tips.dialog(tips.openDialogs().back())->text, core::Common::lang(text)) << button;
    tips.closeConfirm(tips.openDialogs().back());
    ASSERT_TRUE(until([&] { return tips.openDialogs().size() == dialogs; }, 10));
  }
  bool tipShown(const std::string& text) {
    const auto tips = game::TipController::instance().floatingTips();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  // With ROAD_CAPTURE naming a folder, the screen as the player sees it now, into "<what>.png" there.
  void capture(const std::string& what) {
    const char* dir = std::getenv("ROAD_CAPTURE");
    if (dir && *dir) testhost::drawScreenPng(std::string(dir) + "/" + what + ".png");
  }
  void closeOffers() {
    if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  }
};

TEST_F(SpecialEquipRoadTest, GuardianStarFateTotemSealAndGodEquipment) {
  server.setMergeDate(20250101);
  gameserver::Character::Growth growth;
  growth.metemLevel = 3;
  character.setGrowth(roadRole, growth);
  guardians.rebirthsOf = [this](int64_t id) { return character.growth(id).metemLevel; };
  gameserver::ModuleRecord tower;
  tower.ints[1] = 15;  // fifteen tower floors: star-fate slot 2 (floor 10) is open, slot 3 (floor 20) is not
  server.setModule(roadRole, MT::MODULE_TYPE_MONSTER_TOWER, tower);
  gameserver::ModuleRecord essence;
  essence.ints[1] = 25;  // one soul level of the worn piece (20), not two (20 + 30)
  server.setModule(roadRole, MT::MODULE_TYPE_SUOL_SCORE, essence);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 10, 4081100, 1);  // the guardians' first level
  bag.put(roadRole, PT::PACKEGE_TYPE_DEF_EQUIP, 1, 1301301);   // a third-tier piece on guardian 1's first part
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 11, 4100101, 1);  // the first totem card's own totem
  const int64_t fragments = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 12, 4080001, 5);  // tiers 0 (2) and 1 (3)
  const int64_t keptSeal = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 13, 1701010);
  const int64_t lostSeal = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 14, 1701010);
  bag.put(roadRole, PT::PACKAGE_TYPE_DRAGON_STAMP, 1, 1701030);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 15, 4080130, 2);  // one short of a seal offer
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 16, 4090101, 5);  // the first star-fate offer's material
  const int64_t spare = bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 1, 7022001);
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 2, 7032001);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    return game::BagController::countInBag(4081100) == 1 && game::BagController::countInBag(1701010) == 2 &&
           game::LegendTotemController::bagPieces().size() == 2 && game::LegendTotemController::towerFloors() == 15;
  }));
  closeOffers();
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));

  // --- a guardian rises a level ---
  ASSERT_NO_FATAL_FAILURE(openFromMenu("sysBtn16", "GuardView"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"GuardView"}));
  auto* guard = view<game::GuardView>("GuardView");
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->selectedGuard(), 1);
  EXPECT_EQ(guard->currentView(), 2) << "a guardian that can level up opens on its level-up view";
  // One piece of eight: the set is not in force; its first tier's effect and skill stand as the goal.
  EXPECT_NE(host.get("GuardView/info_child_1/s_suitAttr").getText().find("八件1阶炎魔护符齐备"), std::string::npos)
      << host.get("GuardView/info_child_1/s_suitAttr").getText();
  EXPECT_NE(host.get("GuardView/info_child_1/s_suitAttr").getText().find("(1/8)"), std::string::npos);
  EXPECT_NE(host.get("GuardView/skill_des_bg/s_skillDest").getText().find("[炎魔之守] Lv.1"), std::string::npos);
  EXPECT_NE(host.get("GuardView/skill_des_bg/s_skillDest").getText().find("</font><br/><font color='#b0a185'><font color='#d4b75e'>1阶炎魔守护"),
            std::string::npos)
      << "the set's heading under the skill's name, in the skill text's colour";
  {
    // The loading screen stands over the road's windows; the picture is of the window.
    core::View* loading = core::UI::instance().getOpenedUI("LoadingView");
    if (loading && loading->ui()) loading->ui()->setVisible(false);
    EXPECT_TRUE(testhost::captureScreen("guard-view"));
    if (loading && loading->ui()) loading->ui()->setVisible(true);
  }
  EXPECT_FALSE(host.get("GuardView/s_fight").getChildWidgets().empty()) << "no power panel";
  // The guardians' own pictures: the list's figures and name plates, the selected one's name, the parts by
  // guardian and place, and the switch's face of the view it leads to.
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(host.get("GuardView/guard_type_" + std::to_string(t)).getPicture(), "guard_type_" + std::to_string(t) + ".png");
    EXPECT_EQ(host.get("GuardView/guard_type_" + std::to_string(t)).getText(), "");
    EXPECT_EQ(host.get("GuardView/guard_type_" + std::to_string(t) + "/name").getPicture(),
              "bottom_name_" + std::to_string(t) + ".png");
  }
  EXPECT_EQ(host.get("GuardView/s_lab_curName").getPicture(), "top_name_1.png");
  EXPECT_EQ(host.get("GuardView/item_view_base/guard_part_2/icon").getPicture(), "guard_1_2.png");
  EXPECT_EQ(host.get("GuardView/s_change_type").getPicture(), "guard_back.png") << "the level-up view leads back";
  EXPECT_NE(host.get("GuardView/s_getfrom_des").getText().find("<img src ='vip_dian.png'"), std::string::npos)
      << host.get("GuardView/s_getfrom_des").getText();
  // The worn third-tier piece lights three of its part's five tier marks; an empty part lights none.
  for (int mark = 1; mark <= 5; ++mark) {
    const std::string m = "/icon/xx_bg/x_bg_" + std::to_string(mark);
    EXPECT_EQ(host.get("GuardView/item_view_base/guard_part_1" + m).isVisible(), mark <= 3) << mark;
    EXPECT_FALSE(host.get("GuardView/item_view_base/guard_part_2" + m).isVisible()) << mark;
  }
  ASSERT_TRUE(host.click("GuardView/info_child_2/s_btn_up"));
  ASSERT_TRUE(until([] { return game::GuardController::getGuardInfo(1) == 1; }))
      << "the level-up was not accepted";
  EXPECT_EQ(guardians.level(roadRole, 1), 1);
  EXPECT_EQ(bag.countOf(roadRole, 4081100), 0);
  ASSERT_TRUE(until([&] { return host.get("GuardView/s_lab_curJi").getText() == "1级"; }));
  // Without the stone the window refuses by itself.
  ASSERT_TRUE(until([] { return game::BagController::countInBag(4081100) == 0; }));
  ASSERT_TRUE(host.click("GuardView/info_child_2/s_btn_up"));
  EXPECT_TRUE(until([&] { return tipShown("道具不足"); }, 10));
  EXPECT_EQ(server.count("up_defend_level"), 1u);
  core::UI::instance().close("GuardView");
  ASSERT_TRUE(until([&] { return !opened("GuardView"); }, 10));
  // A guardian piece changed by the server, in a fight perhaps, never opens the window by itself.
  core::EventBus::instance().dispatchEvent(
      core::Event::UpdateItem,
      Value::table({{"package_type", Value(int64_t{PT::PACKEGE_TYPE_DEF_EQUIP})}, {"item_type", Value(int64_t{1301101})}}));
  EXPECT_FALSE(until([&] { return opened("GuardView"); }, 0.5));
  // A jump link names the guardian by its feature id and the part as its page.
  game::TransportUtil::instance().split_event_by_str("@use,3,8802,3");
  ASSERT_TRUE(until([&] { return opened("GuardView"); }, 10));
  guard = view<game::GuardView>("GuardView");
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->selectedGuard(), 2);
  EXPECT_EQ(guard->selectedPart(), 3);
  EXPECT_FALSE(tipShown("当前部位未穿戴装备")) << "a link selects the part without its tip";
  EXPECT_EQ(host.get("GuardView/s_lab_curName").getPicture(), "top_name_2.png");
  EXPECT_EQ(host.get("GuardView/item_view_base/guard_part_3/icon").getPicture(), "guard_2_3.png");
  core::UI::instance().close("GuardView");
  ASSERT_TRUE(until([&] { return !opened("GuardView"); }, 10));

  // --- star fate: the open slot takes the spare piece, the locked one refuses ---
  ASSERT_NO_FATAL_FAILURE(openFromMenu("sysBtn17", "LegendTotemBaseView"));
  ASSERT_TRUE(until([&] { return opened("XingMingView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"LegendTotemBaseView", "XingMingBaseView", "XingMingView"}));
  EXPECT_EQ(titlePicture("LegendTotemBaseView"), "ui/title/LegendTotemBaseView.png");
  capture("totem-window-star-fate");
  // A locked slot names, in red, the tower floor that opens it; an open empty one says nothing.
  EXPECT_EQ(host.get("XingMingView/cell_3/name").getText(), "通天塔20层开启");
  EXPECT_EQ(host.get("XingMingView/cell_3/name").getTextColour(), core::Color::RED);
  EXPECT_EQ(host.get("XingMingView/cell_2/name").getText(), "");
  // The stage's emblem and name; a locked slot shows the lock, an open empty one the plus and its mark, both
  // with their frames greyed.
  EXPECT_EQ(host.get("XingMingView/mid_icon").getPicture(), "a_x_type_1.png");
  EXPECT_EQ(host.get("XingMingView/cur_type").getPicture(), "a_x_name_1.png");
  EXPECT_EQ(host.get("XingMingView/cell_3/icon").getPicture(), "a_x_suo.png");
  EXPECT_FALSE(host.get("XingMingView/cell_3/img_kxq").isVisible());
  EXPECT_EQ(host.get("XingMingView/cell_2/icon").getPicture(), "add_a1.png");
  EXPECT_TRUE(host.get("XingMingView/cell_2/img_kxq").isVisible());
  EXPECT_TRUE(host.get("XingMingView/cell_2").isGrey());
  {
    // The arrows page round the three stages and keep the chosen cell.
    auto* fate = view<game::XingMingView>("XingMingView");
    ASSERT_NE(fate, nullptr);
    ASSERT_EQ(fate->stage(), 1);
    const int64_t cell = fate->selectedSlot();
    ASSERT_TRUE(host.click("XingMingView/left_change"));
    EXPECT_EQ(fate->stage(), 3) << "left of the first stage is the last";
    EXPECT_EQ(fate->selectedSlot(), cell + 12);
    EXPECT_EQ(host.get("XingMingView/mid_icon").getPicture(), "a_x_type_3.png");
    ASSERT_TRUE(host.click("XingMingView/right_change"));
    EXPECT_EQ(fate->stage(), 1) << "right of the last stage is the first";
    EXPECT_EQ(fate->selectedSlot(), cell);
    // Each arrow carries the badge of the stage it leads to.
    EXPECT_EQ(host.get("XingMingView/left_change/red").isVisible(), game::LegendTotemController::checkXMPageRedDot(3));
    EXPECT_EQ(host.get("XingMingView/right_change/red").isVisible(), game::LegendTotemController::checkXMPageRedDot(2));
  }
  // The locked slot's piece is asked for all the same: whether a slot is open is the server's to judge, and it refuses.
  ASSERT_TRUE(host.click("XingMingView/cell_3"));
  ASSERT_TRUE(until([&] { return server.count("equip_fight_soul") == 1; }, 10)) << "the page judged the slot itself";
  until([] { return false; }, 0.3);
  EXPECT_EQ(game::LegendTotemController::wornPieces().count(3), 0u) << "the server let a locked slot take a piece";
  // An empty slot points to where pieces are won: no replacement, the tower instead of the raise.
  EXPECT_FALSE(host.get("XingMingView/btn_change").isVisible());
  EXPECT_EQ(host.get("XingMingView/btn_up").getText(), "通天塔");
  ASSERT_TRUE(host.click("XingMingView/cell_2"));
  ASSERT_TRUE(until([] { return game::LegendTotemController::wornPieces().count(2) == 1; })) << "the piece was not worn";
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_XINGMING_EQUIP).at(2).id, spare);
  EXPECT_EQ(server.count("equip_fight_soul"), 2u);
  EXPECT_EQ(host.get("XingMingView/cell_2/name").getText().find(" "), std::string::npos) << "the worn piece's name and level part";
  // The worn piece's slot offers its replacement beside the raise; the page shows every worn piece's power.
  ASSERT_TRUE(until([&] { return host.get("XingMingView/btn_change").isVisible(); }, 10));
  EXPECT_EQ(host.get("XingMingView/btn_up").getText(), "升 级");
  EXPECT_FALSE(host.get("XingMingView/cell_2").isGrey()) << "a worn piece's frame is not greyed";
  // The chosen slot's piece: its icon, its name and level in its quality's colour.
  {
    const auto piece = game::LegendTotemController::wornPieces().at(2);
    EXPECT_EQ(host.get("XingMingView/sel_icon").getPicture(), core::UIUtil::getItemIcon(piece.type));
    EXPECT_EQ(host.get("XingMingView/sel_name").getTextColour(), core::Color::COLOR_ITEM[std::clamp<int64_t>(piece.quality, 1, 7)]);
    EXPECT_NE(host.get("XingMingView/sel_name").getText().find(" Lv.1"), std::string::npos);
  }
  EXPECT_FALSE(host.get("XingMingView/cell_2/img_kxq").isVisible());
  EXPECT_FALSE(host.get("XingMingView/fightBG").getChildWidgets().empty()) << "no power panel";
  // The current and the next level's attributes, names and values side by side.
  for (const char* label : {"attrNameC", "attrValueC", "attrNameN", "attrValueN"})
    EXPECT_NE(host.get(std::string("XingMingView/") + label).getText(), "<font align='center'></font>") << label;
  // The replace button opens the slot's replacement, naming the worn piece.
  ASSERT_TRUE(host.click("XingMingView/btn_change"));
  ASSERT_TRUE(until([&] { return opened("XingMingChangTips"); }, 10)) << "the replacement did not open";
  ASSERT_NO_FATAL_FAILURE(checkLayout({"XingMingChangTips"}));
  EXPECT_EQ(host.get("XingMingChangTips/cur/lab").getText(), "当前装备");
  core::UI::instance().close("XingMingChangTips");
  ASSERT_TRUE(until([&] { return !opened("XingMingChangTips"); }, 10));
  // Its soul level rises once for the essence held; the second press is refused by the page itself.
  ASSERT_TRUE(until([] { return game::LegendTotemController::checkOnePosUp(2); }));
  ASSERT_TRUE(host.click("XingMingView/btn_up"));
  ASSERT_TRUE(until([] { return game::LegendTotemController::wornPieces()[2].soulLevel == 2; })) << "the soul level did not rise";
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_SUOL_SCORE)->ints[1], 5);
  ASSERT_TRUE(until([] { return game::LegendTotemController::essence() == 5; }));
  ASSERT_TRUE(host.click("XingMingView/btn_up"));
  EXPECT_TRUE(until([&] { return tipShown("星命精华不足,分解星命可获得"); }, 10));
  EXPECT_EQ(server.count("uplevel_soul"), 1u);
  // The stage's suit: one worn piece, so no suit is in force and only the upper block shows.
  ASSERT_TRUE(host.click("XingMingView/btn_suit"));
  ASSERT_TRUE(until([&] { return opened("TipSuitView"); }, 10)) << "the suit tip did not open";
  ASSERT_NO_FATAL_FAILURE(checkLayout({"TipSuitView"}));
  EXPECT_EQ(host.get("TipSuitView/win_title").getText(), "星命套装");
  EXPECT_NE(host.get("TipSuitView/block_1/titleValue").getText().find("七杀所有星命品质达到"), std::string::npos);
  EXPECT_NE(host.get("TipSuitView/block_1/nameValue").getText(), "") << "the suit's attributes are listed";
  EXPECT_FALSE(host.get("TipSuitView/block_2").isVisible());
  ASSERT_TRUE(host.click("TipSuitView/btn_close"));
  ASSERT_TRUE(until([&] { return !opened("TipSuitView"); }, 10));

  // --- a totem card is activated ---
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendTotemBaseView", 2, "LegendTotemView"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"LegendTotemBaseView", "LegendTotemView"}));
  auto* totems = view<game::LegendTotemView>("LegendTotemView");
  ASSERT_NE(totems, nullptr);
  EXPECT_EQ(totems->type(), 1);
  EXPECT_EQ(totems->card(), 1) << "the card the bag can activate is chosen";
  // The cards' backdrops and frames by colour, their portraits greyed until activated; the type's banner and row.
  EXPECT_EQ(host.get("LegendTotemView/card_1").getPicture(), "a_tt_bg_1.png");
  EXPECT_EQ(host.get("LegendTotemView/card_1/img_quality").getPicture(), "att_q_1.png");
  EXPECT_EQ(host.get("LegendTotemView/card_2/icon").getPicture(), "ui/bossHead/1_2_head.png");
  EXPECT_TRUE(host.get("LegendTotemView/card_2/icon").isGrey());
  EXPECT_EQ(host.get("LegendTotemView/legendRoad").getPicture(), "a_suit_des_1.png");
  EXPECT_EQ(host.get("LegendTotemView/type_1").getPicture(), "a_select_2.png");
  EXPECT_EQ(host.get("LegendTotemView/type_2").getPicture(), "a_select_1.png");
  // The chosen type's label reads in the selected colour, the others in the plain one; each row carries the
  // badge of its own type.
  EXPECT_EQ(host.get("LegendTotemView/type_1").getTextColour(), core::Color::COLOR_HPBTN1_S);
  EXPECT_EQ(host.get("LegendTotemView/type_2").getTextColour(), core::Color::COLOR_HPBTN1_N);
  EXPECT_TRUE(until([&] { return host.find("LegendTotemView/type_1/red_dot") != nullptr; }, 10)) << "the type with an activatable card is not badged";
  EXPECT_EQ(host.find("LegendTotemView/type_2/red_dot"), nullptr) << "a type with nothing to do is badged";
  EXPECT_EQ(titlePicture("LegendTotemBaseView"), "ui/title/LegendTotemView.png");
  // A card the bag can activate pulses without a badge; one it cannot carries the unactivated mark.
  // Each card shows its power at level 1 and five unlit stars.
  EXPECT_TRUE(host.get("LegendTotemView/card_1/can_act").isVisible());
  EXPECT_FALSE(host.get("LegendTotemView/card_1/redPot").isVisible());
  EXPECT_FALSE(host.get("LegendTotemView/card_1/img_wjh").isVisible());
  EXPECT_TRUE(host.get("LegendTotemView/card_2/img_wjh").isVisible());
  EXPECT_EQ(host.get("LegendTotemView/card_2/xxBG").getChildWidgets().size(), 5u);
  EXPECT_NE(host.get("LegendTotemView/card_2/fightValue").getText(), "0");
  EXPECT_EQ(host.get("LegendTotemView/card_2/xxBG/xin1").getPicture(), "start_a1.png");
  // The type's two suit stages for the job, none reached, each with its count and its attributes in grey;
  // no third panel. The collection line counts none of twelve, in red.
  EXPECT_EQ(host.get("LegendTotemView/suit_view_1/suitNeedNum").getText(), "套装件数:4");
  EXPECT_EQ(host.get("LegendTotemView/suit_view_2/suitNeedNum").getText(), "套装件数:8");
  EXPECT_NE(host.get("LegendTotemView/suit_view_1/suitHaveNum").getText().find(">0/4<"), std::string::npos);
  EXPECT_NE(host.get("LegendTotemView/suit_view_2/attrName").getText().find("#5c5c5c"), std::string::npos)
      << host.get("LegendTotemView/suit_view_2/attrName").getText();
  EXPECT_NE(host.get("LegendTotemView/suit_view_2/attrValue").getText().find("#5c5c5c"), std::string::npos);
  EXPECT_FALSE(host.get("LegendTotemView/suit_view_3").isVisible());
  EXPECT_NE(host.get("LegendTotemView/lab_pro").getText().find(">0/12<"), std::string::npos) << host.get("LegendTotemView/lab_pro").getText();
  EXPECT_EQ(host.get("LegendTotemView/lab_scl").getText(), "收藏率:0%");
  capture("totem-page");
  // A tap on the card opens its detail in a pop-up of its own; its button activates it.
  ASSERT_TRUE(host.click("LegendTotemView/card_1"));
  ASSERT_TRUE(until([&] { return opened("LegendTotemDetail"); }, 10)) << "the card's detail did not open";
  ASSERT_NO_FATAL_FAILURE(checkLayout({"LegendTotemDetail"}));
  {
    auto* detail = view<game::LegendTotemDetail>("LegendTotemDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->type(), 1);
    EXPECT_EQ(detail->index(), 1);
  }
  EXPECT_EQ(host.get("LegendTotemDetail/baseLayer/btn_up/btn_lab").getText(), "激活");
  EXPECT_EQ(host.get("LegendTotemDetail/itemBG/itemName").getText(), "金灵碎片");
  EXPECT_EQ(host.get("LegendTotemDetail/itemBG").getPicture(), "a_tt_bg_1.png");
  EXPECT_EQ(host.get("LegendTotemDetail/itemBG/imgIcon").getPicture(), "ui/bossHead/1_1_head.png");
  EXPECT_TRUE(host.get("LegendTotemDetail/itemBG/can_active").isVisible()) << "the bag holds the card's item";
  EXPECT_FALSE(host.get("LegendTotemDetail/baseLayer/proBG").isVisible()) << "no progress before activation";
  EXPECT_NE(host.get("LegendTotemDetail/baseLayer/lab_req").getText().find("*1"), std::string::npos);
  capture("totem-detail");
  ASSERT_TRUE(host.click("LegendTotemDetail/baseLayer/btn_up"));
  ASSERT_TRUE(until([&] { return !opened("LegendTotemDetail"); }, 10)) << "the detail stays after its donation";
  ASSERT_TRUE(until([] { return game::LegendTotemController::instance()->cardLevel(101) == 1; })) << "the card was not activated";
  EXPECT_EQ(starFate.cardLevel(roadRole, 101), 1);
  EXPECT_EQ(bag.countOf(roadRole, 4100101), 0);
  // The collection line counts the card.
  ASSERT_TRUE(until([&] { return !host.get("LegendTotemView/fightBG").getChildWidgets().empty(); }, 10)) << "no power panel";
  ASSERT_TRUE(until([&] { return host.get("LegendTotemView/lab_pro").getText().find(">1/12<") != std::string::npos; }, 10))
      << host.get("LegendTotemView/lab_pro").getText();
  EXPECT_EQ(host.get("LegendTotemView/lab_scl").getText(), "收藏率:8%");
  // The activated card lights its first star of the second tier and drops its marks.
  EXPECT_EQ(host.get("LegendTotemView/card_1/xxBG/xin1").getPicture(), "start_a2.png");
  EXPECT_EQ(host.get("LegendTotemView/card_1/xxBG/xin2").getPicture(), "start_a1.png");
  EXPECT_FALSE(host.get("LegendTotemView/card_1/can_act").isVisible());
  EXPECT_FALSE(host.get("LegendTotemView/card_1/img_wjh").isVisible());
  ASSERT_TRUE(until([&] { return opened("LegendTotemActive"); }, 10)) << "the activation is announced";
  ASSERT_NO_FATAL_FAILURE(checkLayout({"LegendTotemActive"}));
  EXPECT_EQ(host.get("LegendTotemActive/itemBG2").getPicture(), "a_tt_bg_1.png");
  EXPECT_EQ(host.get("LegendTotemActive/itemBG2/lab_name").getText(), "金灵碎片");
  EXPECT_EQ(host.get("LegendTotemActive/itemBG2/imgIcon").getPicture(), "ui/bossHead/1_1_head.png");
  EXPECT_EQ(host.get("LegendTotemActive/itemBG2/itemQuality").getPicture(), "att_q_1.png");
  EXPECT_NE(host.get("LegendTotemActive/itemBG2/fightValue").getText(), "战力 0");
  capture("totem-active");
  ASSERT_TRUE(host.click("LegendTotemActive/btnClose"));
  EXPECT_FALSE(game::LegendTotemController::instance()->donationPending());

  // --- a star-fate offer: its material makes a piece in the star-fate bag; the page then refuses by itself ---
  auto* totemCtrl = game::LegendTotemController::instance();
  EXPECT_TRUE(totemCtrl->checkXMExchange()) << "an affordable offer lights the exchange tab";
  const core::RedDotPredicate exchangeBadge = core::CheckFunction::find("check_xingming_exchange_red");
  ASSERT_TRUE(exchangeBadge);
  EXPECT_EQ(exchangeBadge(), std::optional<bool>(true)) << "the exchange's own feature is open, yet no badge";
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendTotemBaseView", 1, "XingMingBaseView"));
  ASSERT_TRUE(until([&] { return host.get("XingMingBaseView/pageRBtn3").isVisible(); }, 10));
  ASSERT_NO_FATAL_FAILURE(tapTab("XingMingBaseView", 3, "XingMingExchange"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"LegendTotemBaseView", "XingMingBaseView", "XingMingExchange"}));
  EXPECT_FALSE(totemCtrl->checkXMExchange()) << "the exchange tab stays dark once seen";
  auto* offers = view<game::XingMingExchange>("XingMingExchange");
  ASSERT_NE(offers, nullptr);
  EXPECT_EQ(offers->selected(), 1);
  EXPECT_EQ(host.get("XingMingExchange/target_name").getText(), "星命·微光");
  EXPECT_EQ(host.get("XingMingExchange/haveNum").getText(), "拥有:0");
  EXPECT_FALSE(host.get("XingMingExchange/offer_3/red_dot").isVisible()) << "an offer that may not remind stays dark";
  const size_t spares = game::LegendTotemController::bagPieces().size();
  ASSERT_TRUE(host.click("XingMingExchange/btn_up"));
  ASSERT_TRUE(until([&] { return game::LegendTotemController::bagPieces().size() == spares + 1; })) << "the offer was not made";
  EXPECT_EQ(bag.countOf(roadRole, 4090101), 0);
  const auto made = bag.package(roadRole, PT::PACKAGE_TYPE_XINGMING);
  EXPECT_TRUE(std::any_of(made.begin(), made.end(), [](const auto& g) { return g.second.type == 7011001; }));
  // The new piece fits the open, empty first slot, so it is offered for wearing.
  ASSERT_TRUE(until([&] { return opened("XingMingGetNew"); }, 10));
  EXPECT_NE(host.get("XingMingGetNew/qualityValue").getText().find("精良"), std::string::npos)
      << host.get("XingMingGetNew/qualityValue").getText();
  EXPECT_NE(host.get("XingMingGetNew/itemBG/name").getText().find("星命·微光"), std::string::npos);
  EXPECT_FALSE(host.get("XingMingGetNew/fightBG").getChildWidgets().empty()) << "no power panel";
  EXPECT_NE(host.get("XingMingGetNew/attrValue").getText(), "");
  ASSERT_NO_FATAL_FAILURE(checkLayout({"XingMingGetNew"}));
  capture("star-fate-new-piece");
  ASSERT_TRUE(host.click("XingMingGetNew/btnClose"));
  ASSERT_TRUE(until([&] { return !opened("XingMingGetNew"); }, 10));
  ASSERT_TRUE(until([&] { return host.get("XingMingExchange/haveNum").getText() == "拥有:1"; }));
  ASSERT_TRUE(until([] { return game::BagController::countInBag(4090101) == 0; }, 10));
  ASSERT_TRUE(host.click("XingMingExchange/btn_up"));
  EXPECT_TRUE(until([&] { return tipShown("材料不足"); }, 10));
  EXPECT_EQ(server.count("item_formula"), 1u) << "a short material was sent";
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "the material's sources are offered";
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  core::UI::instance().close("LegendTotemBaseView");
  ASSERT_TRUE(until([&] { return !opened("LegendTotemBaseView"); }, 10));

  // --- the dragon seals: one of two picked seals is deselected; only the other is destroyed, after asking ---
  ASSERT_NO_FATAL_FAILURE(openFromMenu("sysBtn18", "KExchangeBaseView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("KExchangeBaseView", 3, "LongYinFJ"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"KExchangeBaseView", "LongYinFJ"}));
  auto* fj = view<game::LongYinFJ>("LongYinFJ");
  ASSERT_NE(fj, nullptr);
  ASSERT_TRUE(until([&] { return fj->picks().offered().size() == 2; }));
  const size_t keptCell = fj->picks().offered()[0] == keptSeal ? 1 : 2;
  ASSERT_TRUE(host.click("LongYinFJ/cand_" + std::to_string(keptCell)));
  EXPECT_EQ(fj->picks().pickedIds(), (std::vector<int64_t>{lostSeal}));
  fj->refresh();  // a seal update redraws the page: the pick stays as the player left it
  EXPECT_EQ(fj->picks().pickedIds(), (std::vector<int64_t>{lostSeal}));
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(host.click("LongYinFJ/btn_fj"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no question before destroying";
  EXPECT_EQ(server.count("equipment_recycling"), 0u);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return game::BagController::countInBag(1701010) == 1; })) << "the seal was not decomposed";
  const auto sent = server.received("equipment_recycling");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args.at(1).size(), 1u);
  EXPECT_EQ(sent[0].args.at(1).get(1).asInt(), lostSeal);
  EXPECT_TRUE(bag.itemOf(roadRole, PT::PACKAGE_TYPE_NORMAL, keptSeal).has_value());
  EXPECT_EQ(bag.countOf(roadRole, 4080130), 3) << "the tier-1 seal gives one exchange material";
  // The material now pays for the first position's seal on the exchange tab.
  ASSERT_TRUE(until([] { return game::BagController::countInBag(4080130) == 3; }));
  ASSERT_NO_FATAL_FAILURE(tapTab("KExchangeBaseView", 2, "LongYinExchange"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"KExchangeBaseView", "LongYinExchange"}));
  auto* exchange = view<game::LongYinExchange>("LongYinExchange");
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->selected(), 1);
  EXPECT_EQ(host.get("LongYinExchange/target_name").getText(), "一阶金光龙印");
  capture("dragon-seal-exchange");
  // A row's item cell shows the target's tips and leaves the selection.
  ASSERT_TRUE(host.click("LongYinExchange/offer_2/item_bg"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the row's item cell opened no tips";
  EXPECT_EQ(exchange->selected(), 1);
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));
  // One frame behind each attribute line of the target, no more.
  {
    const std::string attr = host.get("LongYinExchange/attrNameN").getText();
    EXPECT_NE(host.get("LongYinExchange/attrValueN").getText(), "<font align=center></font>");
    const int lines = game::LongYinRules::attributeLines(attr);
    ASSERT_GT(lines, 0) << attr;
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(host.get("LongYinExchange/attr_bg_" + std::to_string(k)).isVisible(), k <= lines) << k;
  }
  ASSERT_TRUE(host.click("LongYinExchange/btn_change"));
  ASSERT_TRUE(until([] { return game::BagController::countInBag(1701010) == 2; })) << "the offer was not made";
  EXPECT_EQ(bag.countOf(roadRole, 4080130), 0);
  EXPECT_NE(host.get("LongYinExchange/fight_bg/_fightBg/_fightImg/_fightValue").getText(), "+0") << "the target's power is not shown";
  // Without the material the page refuses by itself and shows where the material comes from.
  ASSERT_TRUE(until([] { return game::BagController::countInBag(4080130) == 0; }, 10));
  ASSERT_TRUE(host.click("LongYinExchange/btn_change"));
  EXPECT_TRUE(until([&] { return tipShown("材料不足"); }, 10));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "the material's sources are not offered";
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  EXPECT_EQ(server.count("item_formula"), 2u) << "a short material was sent";
  core::UI::instance().close("KExchangeBaseView");
  ASSERT_TRUE(until([&] { return !opened("KExchangeBaseView"); }, 10));

  // --- god equipment: the empty weapon slot gets its first piece ---
  ASSERT_NO_FATAL_FAILURE(openFromMenu("sysBtn19", "ShenZhuangBaseView"));
  ASSERT_TRUE(until([&] { return opened("ShenZhuangView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"ShenZhuangBaseView", "ShenZhuangView"}));
  auto* godPage = view<game::ShenZhuangView>("ShenZhuangView");
  ASSERT_NE(godPage, nullptr);
  EXPECT_EQ(host.get("ShenZhuangView/panel_mid").getPicture(), "ui/jpg/sz_bg.jpg");
  EXPECT_TRUE(godPage->glows()) << "the middle panel's glow does not play";
  // The empty weapon slot asks for tier 0 and shows the first tier's role picture, bobbing; the power reads 0.
  EXPECT_EQ(godPage->rolePicture(), "ui/role/1_1.png");
  // The picture may still be fetched: it is set when it arrives.
  EXPECT_TRUE(until([&] { return host.get("ShenZhuangView/panel_mid/redDocNotice").getPicture() == "ui/role/1_1.png"; }, 10));
  const float restY = host.get("ShenZhuangView/panel_mid/redDocNotice").getPositionY();
  ASSERT_TRUE(until([&] { return host.get("ShenZhuangView/panel_mid/redDocNotice").getPositionY() > restY + 5; }, 5))
      << "the role picture does not bob";
  EXPECT_EQ(host.get("ShenZhuangView/panel_mid/_fightBg/_fightImg/_fightValue").getText(), "+0");
  // A player who never recharged is offered the first recharge's free weapon on the empty weapon slot only.
  ASSERT_TRUE(host.get("ShenZhuangView/btn_free").isVisible());
  EXPECT_EQ(host.get("ShenZhuangView/btn_free/lab1").getText(), "<font underline = '1'>首冲可免费获得</font>");
  EXPECT_EQ(host.get("ShenZhuangView/btn_free").getWidth(), 113);
  capture("god-equipment");
  // The clothes entry shows its own tier's picture by sex.
  ASSERT_TRUE(host.click("ShenZhuangView/entry_2"));
  EXPECT_FALSE(host.get("ShenZhuangView/btn_free").isVisible()) << "the free offer is the weapon's";
  const std::string clothes = "ui/role/2_1_" + std::to_string(game::MainPlayData::instance().sex) + ".png";
  EXPECT_EQ(godPage->rolePicture(), clothes);
  EXPECT_TRUE(until([&] { return host.get("ShenZhuangView/panel_mid/redDocNotice").getPicture() == clothes; }, 10));
  ASSERT_TRUE(host.click("ShenZhuangView/entry_1"));
  EXPECT_TRUE(game::ShenZhuangController::instance()->check_red_dot(1));
  // The piece the upgrade makes shows its tips.
  ASSERT_TRUE(host.click("ShenZhuangView/target_item"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the target piece opened no tips";
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));
  ASSERT_TRUE(host.click("ShenZhuangView/btn_lvup"));
  ASSERT_TRUE(until([] { return game::ShenZhuangController::wornGod(1).get("item_type").asInt() == 1410000; }))
      << "the upgrade was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4080001), 3);
  ASSERT_TRUE(until([&] { return !godPage->upgrading(); }, 10)) << "the answer frees the button";
  // The new piece plays the success once and its power rolls up from 0 to the piece's own.
  EXPECT_EQ(godPage->successes(), 1);
  const std::string wornPower =
      "+" + std::to_string(config::fightCapacity(ConfigManager::getItemData(core::Value(1410000)).get("attribute_id").asInt()));
  ASSERT_TRUE(until([&] { return host.get("ShenZhuangView/panel_mid/_fightBg/_fightImg/_fightValue").getText() == wornPower; }, 10))
      << "the power did not reach the worn piece's";
  // The server's fragments go elsewhere unseen: its refusal frees the button, so the next press is sent again.
  ASSERT_TRUE(until([] { return game::BagController::countInBag(4080001) == 3; }));
  bag.shape(roadRole, PT::PACKAGE_TYPE_NORMAL, fragments, [](gameserver::Bag::Item& i) { i.count = 0; });
  ASSERT_TRUE(host.click("ShenZhuangView/btn_lvup"));
  ASSERT_TRUE(until([&] { return server.count("god_item_upgrade") == 2 && !godPage->upgrading(); }, 10))
      << "a refused upgrade kept the button locked";
  EXPECT_EQ(godPage->successes(), 1) << "a refused upgrade played the success";
  ASSERT_TRUE(host.click("ShenZhuangView/btn_lvup"));
  ASSERT_TRUE(until([&] { return server.count("god_item_upgrade") == 3; }, 10));
  EXPECT_FALSE(tipShown("您操作太频繁了"));
}

}  // namespace

namespace {

// The god-equipment window's suit button and its hot-blood tab: the first
// hot-blood weapon is made from a top god weapon in the bag and legend
// fragments, after the upgrade panel shows what goes and what comes; without
// another god weapon the page refuses by itself.
TEST_F(SpecialEquipRoadTest, TheHotBloodTabMakesItsFirstPieceFromAGodWeapon) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 10, 4080001, 5);
  const int64_t consumed = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 11, 1410050);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([] { return game::BagController::countInBag(1410050) == 1 && game::BagController::countInBag(4080001) == 5; }));
  closeOffers();
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_NO_FATAL_FAILURE(openFromMenu("sysBtn19", "ShenZhuangBaseView"));
  ASSERT_TRUE(until([&] { return opened("ShenZhuangView"); }, 10));

  // The suits: neither hot-blood set is begun.
  ASSERT_TRUE(host.click("ShenZhuangView/suit_btn"));
  ASSERT_TRUE(until([&] { return opened("TipShenZhuangSuitView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"TipShenZhuangSuitView"}));
  EXPECT_EQ(host.get("TipShenZhuangSuitView/suit_1/title").getText(), "热血2件套(0/2)");
  EXPECT_EQ(host.get("TipShenZhuangSuitView/suit_2/title").getText(), "热血10件套(0/10)");
  EXPECT_NE(host.get("TipShenZhuangSuitView/suit_2/desc").getText().find("热血无双"), std::string::npos);
  ASSERT_TRUE(host.click("TipShenZhuangSuitView/btn_close"));
  ASSERT_TRUE(until([&] { return !opened("TipShenZhuangSuitView"); }, 10));

  // The hot-blood tab: ten slots, the first two with their first pieces.
  ASSERT_NO_FATAL_FAILURE(tapTab("ShenZhuangBaseView", 2, "RXShenZhuangView"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"ShenZhuangBaseView", "RXShenZhuangView"}));
  auto* page = view<game::RXShenZhuangView>("RXShenZhuangView");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(host.get("RXShenZhuangView/entry_1/equip_name").getText(), "六阶热血神剑");
  EXPECT_EQ(host.get("RXShenZhuangView/entry_3/equip_name").getText(), "暂未开放");
  EXPECT_NE(host.get("RXShenZhuangView/right_bg1/text_des").getText().find("基础属性"), std::string::npos);
  EXPECT_EQ(host.get("RXShenZhuangView/right_bg1/_fightBg/_fightImg/_fightValue").getText(), "+0") << "no hot-blood piece worn";
  // The set boxes: the two-piece set stands its figure on the backdrop, the ten-piece set its sparks; the ways
  // to obtain are bulleted.
  const qv::Widget& twoPiece = host.get("RXShenZhuangView/right_bg1/suit_item_base1/suit_item_img");
  EXPECT_EQ(twoPiece.getPicture(), "ui/jpg/rx_mid_bg.jpg");
  const int64_t sex = game::MainPlayData::instance().sex;
  EXPECT_EQ(page->setFigure(), std::make_pair(int64_t{1020590} + sex, int64_t{1010590} + sex)) << "the set figure by sex";
  EXPECT_EQ(host.get("RXShenZhuangView/right_bg1/suit_item_base2/suit_item_img").getPicture(), "ui/jpg/rx_mid_bg.jpg");
  EXPECT_NE(host.get("RXShenZhuangView/get_way_lab").getText().find("vip_dian.png"), std::string::npos);
  EXPECT_EQ(host.get("RXShenZhuangView/img_change/text").getPicture(), "lj_ep_up.png");
  ASSERT_TRUE(host.click("RXShenZhuangView/img_change"));
  EXPECT_EQ(page->panel(), 2);
  ASSERT_TRUE(host.get("RXShenZhuangView/right_bg2").isVisible());
  EXPECT_EQ(host.get("RXShenZhuangView/img_change/text").getPicture(), "lj_back.png");
  EXPECT_EQ(host.get("RXShenZhuangView/right_bg2/cur_item_2").getTag(), 1410050) << "the piece the upgrade consumes";
  EXPECT_EQ(host.get("RXShenZhuangView/right_bg2/target_item").getTag(), 1410760);
  ASSERT_TRUE(host.click("RXShenZhuangView/right_bg2/btn_lvup"));
  ASSERT_TRUE(until([] { return game::ShenZhuangController::wornHotBlood(1).get("item_type").asInt() == 1410760; }))
      << "the hot-blood upgrade was not accepted";
  const auto sent = server.received("god_item_upgrade");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args.at(0).asInt(), 10106);
  EXPECT_EQ(sent[0].args.at(1).asInt(), 1) << "an empty slot names no piece";
  EXPECT_EQ(sent[0].args.at(3).asInt(), consumed);
  EXPECT_EQ(bag.countOf(roadRole, 4080001), 3);
  EXPECT_EQ(bag.countOf(roadRole, 1410050), 0);
  ASSERT_TRUE(until([&] { return page->successes() == 1 && !page->upgrading(); }, 10)) << "the answer shows its success once";
  EXPECT_EQ(game::ShenZhuangController::get_skill_1_data().title, "热血2件套(1/2)");
  // The new piece brings the attribute panel back, with the worn piece's power.
  ASSERT_TRUE(until([&] { return page->panel() == 1; }, 10));
  if (std::getenv("ROAD_CAPTURE") && until([&] { return !opened("LoadingView"); }, 10)) capture("hot-blood-page");
  EXPECT_NE(host.get("RXShenZhuangView/right_bg1/_fightBg/_fightImg/_fightValue").getText(), "+0");
  EXPECT_FALSE(host.get("RXShenZhuangView/right_bg2").isVisible());
  // The next tier wants another top god weapon, which the bag no longer holds.
  ASSERT_TRUE(until([] { return game::BagController::countInBag(1410050) == 0; }));
  ASSERT_TRUE(host.click("RXShenZhuangView/img_change"));
  ASSERT_TRUE(host.click("RXShenZhuangView/right_bg2/btn_lvup"));
  EXPECT_TRUE(until([&] { return tipShown("背包五阶传说神剑不足"); }, 10));
  EXPECT_EQ(server.count("god_item_upgrade"), 1u);
  // The god line's page does not take the hot-blood weapon for a god piece.
  EXPECT_FALSE(game::ShenZhuangController::wornGod(1).isTable());
  // The clothes' free offer leads to the opening events' first page, not the first recharge.
  ASSERT_TRUE(host.click("RXShenZhuangView/entry_2"));
  EXPECT_EQ(page->selected(), 2);
  ASSERT_TRUE(host.click("RXShenZhuangView/btn_free"));
  EXPECT_TRUE(until([&] { return opened("OpenServerActView"); }, 10)) << "the clothes' free offer opened nothing";
  EXPECT_FALSE(opened("firstCharge"));
}

}  // namespace

namespace {

// The star-fate decompose page narrows its candidates to the quality the
// player picks and previews what they give, the essence their levels took
// included; the server pays the same. The exchange page pages past its five
// rows, and an offer on the second page with too little material goes to the
// server, which refuses it and takes nothing.
TEST_F(SpecialEquipRoadTest, StarFateDecomposeByQualityAndAnExchangeOfferPastTheFirstPage) {
  gameserver::ModuleRecord tower;
  tower.ints[1] = 15;
  server.setModule(roadRole, MT::MODULE_TYPE_MONSTER_TOWER, tower);
  gameserver::ModuleRecord essence;
  essence.ints[1] = 5;
  server.setModule(roadRole, MT::MODULE_TYPE_SUOL_SCORE, essence);
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING_EQUIP, 1, 7012001);  // slot 1, quality 5
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING_EQUIP, 2, 7022001);  // slot 2, quality 4
  const int64_t raised = bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 1, 7011001);  // quality 3, soul level 3
  bag.shape(roadRole, PT::PACKAGE_TYPE_XINGMING, raised,
            [](gameserver::Bag::Item& i) { i.data[game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL] = 3; });
  const int64_t plain = bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 2, 7011001);   // quality 3, soul level 1
  const int64_t better = bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 3, 7022001);  // quality 4
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, 4090101, 3);  // short of every exchange offer
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([] {
    return game::LegendTotemController::bagPieces().size() == 3 && game::LegendTotemController::wornPieces().size() == 2 &&
           game::BagController::countInBag(4090101) == 3;
  }));
  closeOffers();
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));

  // --- decompose: every edible piece at first, then only quality 3 and below ---
  ASSERT_NO_FATAL_FAILURE(openFromMenu("sysBtn17", "LegendTotemBaseView"));
  ASSERT_TRUE(until([&] { return opened("XingMingBaseView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(tapTab("XingMingBaseView", 2, "XingMingFJ"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"LegendTotemBaseView", "XingMingBaseView", "XingMingFJ"}));
  auto* fj = view<game::XingMingFJ>("XingMingFJ");
  ASSERT_NE(fj, nullptr);
  ASSERT_TRUE(until([&] { return fj->picks().pickedIds().size() == 3; })) << "the three edible pieces are not all offered";
  EXPECT_FALSE(host.get("XingMingFJ/tipList").isVisible());
  ASSERT_TRUE(host.click("XingMingFJ/tip_btn"));
  EXPECT_TRUE(host.get("XingMingFJ/tipList").isVisible()) << "the quality list did not open";
  ASSERT_TRUE(host.click("XingMingFJ/tipList/q_5"));  // row 5 is quality 3
  EXPECT_FALSE(host.get("XingMingFJ/tipList").isVisible());
  // A touch off the open list closes it and keeps the quality.
  ASSERT_TRUE(host.click("XingMingFJ/tip_btn"));
  ASSERT_TRUE(host.get("XingMingFJ/touchImg").isVisible());
  host.tapAt(host.get("XingMingFJ/cand_1").getWorldCenter());
  EXPECT_FALSE(host.get("XingMingFJ/tipList").isVisible()) << "a touch off the quality list left it open";
  EXPECT_FALSE(host.get("XingMingFJ/touchImg").isVisible());
  EXPECT_EQ(host.get("XingMingFJ/tip_btn").getText().find("及以下") != std::string::npos, true);
  ASSERT_NO_FATAL_FAILURE(expectHelp("XingMingFJ/btn_help_2", 115));
  EXPECT_EQ(fj->quality(), 3);
  std::vector<int64_t> picked = fj->picks().pickedIds();
  std::sort(picked.begin(), picked.end());
  std::vector<int64_t> low = {raised, plain};
  std::sort(low.begin(), low.end());
  EXPECT_EQ(picked, low) << "the quality-4 piece stayed among the candidates";
  EXPECT_FALSE(host.get("XingMingFJ/cand_3").isVisible());
  // Quality 7 again brings the quality-4 piece back, chosen; then back to 3.
  ASSERT_TRUE(host.click("XingMingFJ/tip_btn"));
  ASSERT_TRUE(host.click("XingMingFJ/tipList/q_1"));
  EXPECT_EQ(fj->picks().pickedIds().size(), 3u);
  ASSERT_TRUE(host.click("XingMingFJ/tip_btn"));
  ASSERT_TRUE(host.click("XingMingFJ/tipList/q_5"));
  ASSERT_EQ(fj->picks().pickedIds().size(), 2u);
  // 10 + the 20 and 30 that levels 2 and 3 took, and 10 for the plain piece.
  EXPECT_EQ(fj->yield(), (std::map<int64_t, int64_t>{{30, 70}}));
  EXPECT_NE(host.get("XingMingFJ/yield").getText().find("星命精华 x70"), std::string::npos) << host.get("XingMingFJ/yield").getText();
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(host.click("XingMingFJ/btn_fj"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no question before destroying";
  EXPECT_EQ(server.count("equipment_recycling"), 0u);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([] { return game::LegendTotemController::bagPieces().size() == 1; })) << "the two pieces were not decomposed";
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_SUOL_SCORE)->ints[1], 5 + 70) << "the server paid other than the preview";
  EXPECT_TRUE(bag.itemOf(roadRole, PT::PACKAGE_TYPE_XINGMING, better).has_value());
  ASSERT_TRUE(until([] { return game::LegendTotemController::essence() == 75; }));

  // --- exchange: six offers over two pages ---
  ASSERT_NO_FATAL_FAILURE(tapTab("XingMingBaseView", 3, "XingMingExchange"));
  ASSERT_NO_FATAL_FAILURE(checkLayout({"LegendTotemBaseView", "XingMingBaseView", "XingMingExchange"}));
  auto* offers = view<game::XingMingExchange>("XingMingExchange");
  ASSERT_NE(offers, nullptr);
  EXPECT_EQ(offers->selected(), 1) << "with no offer affordable the first is chosen";
  EXPECT_EQ(host.get("XingMingExchange/offer_page").getText(), "1/2");
  for (int row = 1; row <= 5; ++row) EXPECT_TRUE(host.get("XingMingExchange/offer_" + std::to_string(row)).isVisible()) << row;
  // The hint that more offers follow blinks on the first page and leaves once the list is paged on.
  EXPECT_TRUE(host.get("XingMingExchange/is_bottom").isVisible());
  EXPECT_GT(host.get("XingMingExchange/is_bottom").getNumberOfRunningWidgetActions(), 0u);
  ASSERT_NO_FATAL_FAILURE(expectHelp("XingMingExchange/btn_help", 185));
  ASSERT_TRUE(host.click("XingMingExchange/offer_next"));
  EXPECT_EQ(host.get("XingMingExchange/offer_page").getText(), "2/2");
  EXPECT_FALSE(host.get("XingMingExchange/is_bottom").isVisible());
  EXPECT_EQ(host.get("XingMingExchange/offer_1/equip_name").getText(), "星命·六");
  for (int row = 2; row <= 5; ++row) EXPECT_FALSE(host.get("XingMingExchange/offer_" + std::to_string(row)).isVisible()) << row;
  ASSERT_TRUE(host.click("XingMingExchange/offer_1"));
  EXPECT_EQ(offers->selected(), 6);
  EXPECT_EQ(host.get("XingMingExchange/target_name").getText(), "星命·六");
  EXPECT_NE(host.get("XingMingExchange/lab_cost").getText().find("3/10"), std::string::npos) << host.get("XingMingExchange/lab_cost").getText();
  // Three of ten: the page asks, the server refuses and takes nothing.
  ASSERT_TRUE(host.click("XingMingExchange/btn_up"));
  ASSERT_TRUE(until([&] { return server.count("item_formula") == 1; }, 10)) << "a short material was refused without asking the server";
  EXPECT_EQ(server.received("item_formula")[0].args.at(0).asInt(), 7062001);
  EXPECT_TRUE(until([&] { return tipShown("材料不足"); }, 10)) << "the server's refusal was not shown";
  EXPECT_FALSE(opened("TipGetWayView")) << "material in the bag is not sent to its sources";
  EXPECT_EQ(bag.countOf(roadRole, 4090101), 3);
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_XINGMING).size(), 1u) << "a refused exchange made a piece";
}

}  // namespace

namespace {

// The replace pop-up of a worn slot shows the worn piece as its first row,
// with no button, and pages the slot's spare pieces, largest item type first,
// each named with its level and attributes; a piece on the second page is
// put on and the pop-up closes before the server answers.
TEST_F(SpecialEquipRoadTest, TheReplacePopUpPagesEverySparePieceOfItsSlot) {
  gameserver::ModuleRecord tower;
  tower.ints[1] = 15;
  server.setModule(roadRole, MT::MODULE_TYPE_MONSTER_TOWER, tower);
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING_EQUIP, 1, 7011001);
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 1, 7011001);
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 2, 7012001);
  const int64_t last = bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 3, 7011001);
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 4, 7012001);
  bag.put(roadRole, PT::PACKAGE_TYPE_XINGMING, 5, 7022001);  // another slot's piece
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([] {
    return game::LegendTotemController::bagPieces().size() == 5 && game::LegendTotemController::wornPieces().size() == 1;
  }));
  closeOffers();
  if (until([&] { return opened("XingMingGetNew"); }, 1)) core::UI::instance().close("XingMingGetNew");
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_NO_FATAL_FAILURE(openFromMenu("sysBtn17", "LegendTotemBaseView"));
  ASSERT_TRUE(until([&] { return opened("XingMingView"); }, 10));
  // The worn cell chooses its piece; the replace button offers the slot's spare pieces.
  ASSERT_TRUE(host.click("XingMingView/cell_1"));
  ASSERT_TRUE(host.click("XingMingView/btn_change"));
  ASSERT_TRUE(until([&] { return opened("XingMingChangTips"); }, 10)) << "the worn slot's spare pieces are not offered";
  ASSERT_NO_FATAL_FAILURE(checkLayout({"XingMingChangTips"}));
  auto* tips = view<game::XingMingChangTips>("XingMingChangTips");
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(host.get("XingMingChangTips/cur/lab").getText(), "当前装备");
  EXPECT_NE(host.get("XingMingChangTips/cur/name").getText().find("星命·微光 Lv.1"), std::string::npos)
      << host.get("XingMingChangTips/cur/name").getText();
  ASSERT_EQ(tips->candidates().size(), 4u) << "only the slot's own pieces are candidates";
  const std::vector<int64_t> order = {tips->candidates()[0].get("item_type").asInt(), tips->candidates()[1].get("item_type").asInt(),
                                      tips->candidates()[2].get("item_type").asInt(), tips->candidates()[3].get("item_type").asInt()};
  EXPECT_EQ(order, (std::vector<int64_t>{7012001, 7012001, 7011001, 7011001})) << "largest item type first";
  EXPECT_EQ(host.get("XingMingChangTips/offer_page").getText(), "1/2");
  for (int row = 1; row <= 3; ++row) {
    const std::string r = "XingMingChangTips/row_" + std::to_string(row);
    EXPECT_TRUE(host.get(r).isVisible()) << row;
    EXPECT_NE(host.get(r + "/attr").getText(), "") << "a candidate's attributes are listed";
  }
  EXPECT_NE(host.get("XingMingChangTips/row_1/name").getText().find("星命·一 Lv.1"), std::string::npos);
  ASSERT_TRUE(host.click("XingMingChangTips/offer_next"));
  EXPECT_EQ(host.get("XingMingChangTips/offer_page").getText(), "2/2");
  EXPECT_TRUE(host.get("XingMingChangTips/row_1").isVisible());
  EXPECT_FALSE(host.get("XingMingChangTips/row_2").isVisible());
  ASSERT_TRUE(host.click("XingMingChangTips/row_1/btn_put"));
  EXPECT_FALSE(opened("XingMingChangTips")) << "the pop-up waits for the server";
  ASSERT_TRUE(until([&] { return server.count("equip_fight_soul") == 1; }, 10));
  EXPECT_EQ(server.received("equip_fight_soul")[0].args.at(0).asInt(), last);
  ASSERT_TRUE(until([&] { return game::LegendTotemController::wornPieces()[1].id == last; })) << "the piece was not worn";
}

}  // namespace
