// Divine power, the holy equipment and the star lodges in the client booted
// as main boots it: the character window's holy button opens the holy
// window, whose first type is activated (the layer going only once the
// stand-in reports the level); the compose tab makes a level-1 holy piece
// from its materials, which a double tap in the bag then wears; the
// character window's lodge button raises the first lodge with star essence;
// the sheet of a scripted player shows his lodges.
#include <gtest/gtest.h>

#include "core/utils/Color.h"

#include "app/TownBotFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/NoviceGuide/view/GuideViews.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/ShengZhuang/view/SZComposeViews.h"
#include "qvgame/ShengZhuang/view/ShengZhuangViews.h"
#include "qvgame/XingXiu/XingXiuController.h"
#include "qvgame/XingXiu/view/XingXiuViews.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/global/TransportUtil.h"
#include "platform/qv/ScrollView.h"
#include "core/managers/ConfigManager.h"
#include "config/ItemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Combine.h"
#include "tools/gameserver/HolyEquip.h"
#include "tools/gameserver/Inspect.h"
#include "tools/gameserver/LegendEquip.h"
#include "tools/gameserver/StarLodges.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;

class HolyLodgeRoadTest : public apptest::ClientBootFixture {
 protected:
  HolyLodgeRoadTest() : ClientBootFixture("holyroad", {0, "圣装者", 11, 80, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Combine combine{server, bag};
  gameserver::LegendEquip legend{server, bag};
  gameserver::Inspect inspect{server, bag};
  gameserver::HolyEquip holy{server, bag};
  gameserver::StarLodges lodges{server, bag};

  void layoutSound(std::initializer_list<const char*> names) {
    std::vector<const qv::Widget*> shown;
    for (const char* name : names) {
      core::View* v = core::UI::instance().getOpenedUI(name);
      ASSERT_NE(v, nullptr) << name;
      shown.push_back(v->ui());
    }
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  void tapTab(const std::string& window, int tab, const std::string& page) {
    core::View* v = core::UI::instance().getOpenedUI(window);
    ASSERT_NE(v, nullptr) << window;
    qv::Widget* button = v->ui()->getChild("pageRBtn" + std::to_string(tab));
    ASSERT_NE(button, nullptr);
    host.tapAt(button->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page;
  }
  void clickAndWait(const std::string& widget, const std::string& window) {
    ASSERT_TRUE(host.click(widget)) << widget;
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << window;
  }
  size_t worn(int64_t package) {
    const auto* g = game::BagController::instance()->getItemDatasByPackageType(package);
    return g ? g->size() : 0;
  }
};

TEST_F(HolyLodgeRoadTest, DivinePowerRisesAHolyPieceIsComposedAndWornAndALodgeLevelsUp) {
  // A full first god-soul set at level 1, the first divine power's material and a holy piece's.
  for (int64_t slot = 1; slot <= 8; ++slot) bag.put(roadRole, PT::PACKAGE_TYPE_SH_QL, slot, 10100010 + slot * 1000);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 10, 4080151, 1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 11, 4080171, 2);
  lodges.set(roadRole, {{}, 120});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_SH_QL) == 8 && bagCtrl->getItemCount(4080171) == 2; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  // The character window's holy button; the divine-power page shows its first type unactivated.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shengzhuang", "ShengZhuangBaseView"));
  ASSERT_TRUE(until([&] { return opened("ShenLiView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"ShengZhuangBaseView", "ShenLiView"}));
  ASSERT_TRUE(until([&] { return host.get("ShenLiView/activeLayer").isVisible(); }));
  EXPECT_EQ(host.get("ShenLiView/activeLayer/text").getText(), "可以激活");
  // The panel stands in the star row's place: no star lies under it; the
  // tab of the type shown is a switch already on.
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(host.get("ShenLiView/star_" + std::to_string(i)).isVisible()) << i;
  EXPECT_FALSE(host.get("ShenLiView/tab_1").isEnabled());

  // Activation: the layer stays until the stand-in reports the level.
  ASSERT_TRUE(host.click("ShenLiView/activeLayer/btn_active"));
  ASSERT_TRUE(until([&] { return game::ShengZhuangController::get_sl_level(1) == 1; })) << "the level-up was not answered";
  EXPECT_EQ(holy.levels(roadRole).at(1), 1);
  EXPECT_EQ(bag.countOf(roadRole, 4080151), 0);
  ASSERT_TRUE(until([&] { return !host.get("ShenLiView/activeLayer").isVisible(); }));
  auto* powers = dynamic_cast<game::ShenLiView*>(core::UI::instance().getOpenedUI("ShenLiView"));
  ASSERT_NE(powers, nullptr);
  EXPECT_EQ(powers->starBursts(), 1) << "the type's rise lights its first star with the burst";
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(host.get("ShenLiView/star_" + std::to_string(i)).isVisible()) << i;
  // The tab's stage tag is the stage's picture, shown only from stage 1.
  EXPECT_EQ(host.get("ShenLiView/tab_1/stage").getPicture(), "a_jie_1.png");
  EXPECT_TRUE(host.get("ShenLiView/tab_1/stage").isVisible());
  EXPECT_FALSE(host.get("ShenLiView/tab_2/stage").isVisible()) << "a power at level 0 has no stage tag";
  // The first activation of a power announces it; a tap on the notice closes it.
  ASSERT_TRUE(until([&] { return opened("guide_force_active"); }, 10)) << "the activation was not announced";
  ASSERT_NO_FATAL_FAILURE(layoutSound({"guide_force_active"}));
  auto* notice = dynamic_cast<game::guide_force_active*>(core::UI::instance().getOpenedUI("guide_force_active"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), 1);
  EXPECT_EQ(host.get("guide_force_active/icon").getPicture(), "ygsz_icon_1.png");
  EXPECT_EQ(host.get("guide_force_active/img_des").getPicture(), "ygsz_desc_1.png");
  ASSERT_TRUE(host.click("guide_force_active/imgbg"));
  ASSERT_TRUE(until([&] { return !opened("guide_force_active"); }, 10));

  // The god-soul tab: with no slot chosen its right side shows only the
  // hint, none of its views' cells; a worn slot chosen shows the upgrade view.
  ASSERT_NO_FATAL_FAILURE(tapTab("ShengZhuangBaseView", 2, "SZShenHunView"));
  EXPECT_TRUE(host.get("SZShenHunView/right/hint").isVisible());
  EXPECT_FALSE(host.get("SZShenHunView/right/upView").isVisible());
  EXPECT_FALSE(host.get("SZShenHunView/right/singleView").isVisible());
  for (const char* cell : {"right/upView/worn", "right/upView/material", "right/upView/target", "right/singleView/single"})
    EXPECT_NE(host.find(std::string("SZShenHunView/") + cell), nullptr) << cell << " stands outside its view";
  ASSERT_TRUE(host.click("SZShenHunView/slot_1"));
  ASSERT_TRUE(until([&] { return host.get("SZShenHunView/right/upView").isVisible(); }, 3)) << "the worn slot shows no upgrade";
  EXPECT_FALSE(host.get("SZShenHunView/right/hint").isVisible());
  EXPECT_FALSE(host.get("SZShenHunView/right/singleView").isVisible());

  // The compose tab: the first set's first slot, composed from its two fragments.
  ASSERT_NO_FATAL_FAILURE(tapTab("ShengZhuangBaseView", 4, "SZComposeBaseView"));
  ASSERT_TRUE(until([&] { return opened("SZComposeView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"ShengZhuangBaseView", "SZComposeBaseView", "SZComposeView"}));
  auto* compose = dynamic_cast<game::SZComposeView*>(core::UI::instance().getOpenedUI("SZComposeView"));
  ASSERT_NE(compose, nullptr);
  ASSERT_TRUE(until([&] { return compose->shownPiece() == 11101010; }));
  EXPECT_EQ(compose->tipText(), "");
  ASSERT_TRUE(host.click("SZComposite/btn_compose"));
  ASSERT_TRUE(until([&] { return server.count("item_formula") == 1; }));
  EXPECT_EQ(server.received("item_formula").at(0).args.at(0).asInt(), 11101010);
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(11101010) == 1; })) << "the compose was not accepted";
  EXPECT_EQ(bag.countOf(roadRole, 4080171), 0);

  // A double tap in the bag wears it into the first holy package, behind the god-soul gate.
  core::UI::instance().close("ShengZhuangBaseView");
  core::UI::instance().close("RoleBaseView");
  ASSERT_TRUE(until([&] { return !opened("ShengZhuangBaseView") && !opened("RoleBaseView"); }, 10));
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_NO_FATAL_FAILURE(clickAndWait("sysBtn2", "newBagView"));
  core::UI::instance().close("showSkillAndEquipTip");
  const auto shown = bagCtrl->getBagShowItemData(1);
  size_t cell = 0;
  while (cell < shown.size() && shown[cell].get("item_type").asInt() != 11101010) ++cell;
  ASSERT_LT(cell, shown.size());
  ASSERT_TRUE(host.click("cell" + std::to_string(cell + 1)));
  ASSERT_TRUE(host.click("cell" + std::to_string(cell + 1)));
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_SJ_QL) == 1; })) << "the holy piece was not worn";
  EXPECT_EQ(server.received("wear_equip").at(0).args.at(0).asInt(), PT::PACKAGE_TYPE_SJ_QL);
  EXPECT_EQ(bag.package(roadRole, PT::PACKAGE_TYPE_SJ_QL).at(1).type, 11101010);
  core::UI::instance().close("bagBaseView");
  ASSERT_TRUE(until([&] { return !opened("newBagView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));

  // The character window's lodge button: the first lodge is raised with essence.
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 10));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_xingxiu", "XingXiuBaseView"));
  ASSERT_TRUE(until([&] { return opened("XingXiu"); }, 10));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"XingXiuBaseView", "XingXiu"}));
  ASSERT_TRUE(until([&] { return host.get("XingXiu/progress/count").getText() == "120/50"; }));
  auto* lodgePage = dynamic_cast<game::XingXiu*>(core::UI::instance().getOpenedUI("XingXiu"));
  ASSERT_NE(lodgePage, nullptr);
  EXPECT_TRUE(lodgePage->progressGlows()) << "the essence pays for the next level";
  ASSERT_TRUE(host.click("XingXiu/btn_up"));
  ASSERT_TRUE(until([&] { return game::XingXiuController::getXingXiuLevel(1) == 1; })) << "the lodge level-up was not answered";
  EXPECT_EQ(lodges.of(roadRole).levels.at(1), 1);
  EXPECT_EQ(lodges.of(roadRole).essence, 70);
  ASSERT_TRUE(until([&] { return host.get("XingXiu/progress/count").getText() == "70/100"; }));
  EXPECT_FALSE(lodgePage->progressGlows()) << "70 of 100 does not pay for the next level";
  EXPECT_EQ(host.get("XingXiu/stage").getText(), "1阶");
}

// A refused activation keeps the activation layer: the page shows the
// shortfall and the stand-in sees nothing.
TEST_F(HolyLodgeRoadTest, AnActivationWithoutItsMaterialKeepsTheLayer) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shengzhuang", "ShengZhuangBaseView"));
  ASSERT_TRUE(until([&] { return opened("ShenLiView") && host.get("ShenLiView/activeLayer").isVisible(); }, 10));
  game::TipController::instance().clear();
  ASSERT_TRUE(host.click("ShenLiView/activeLayer/btn_active"));
  ASSERT_TRUE(until([&] {
    const auto tips = game::TipController::instance().tips();
    return !tips.empty() && tips.back() == "道具不足";
  }, 10));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("sl_power_up_level"), 0u);
  EXPECT_TRUE(host.get("ShenLiView/activeLayer").isVisible()) << "a refused activation looks activated";
  EXPECT_EQ(game::ShengZhuangController::get_sl_level(1), 0);
}

// A jump link's page: two digits are the tab and its entry (13: divine
// power type 3), one digit the tab alone, so 10 is the first tab, not a tenth.
TEST_F(HolyLodgeRoadTest, AJumpLinkOpensTheHolyWindowOnItsTabAndEntry) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  struct Case {
    const char* link;
    const char* page;
    int tab, type;
  } cases[] = {{"@use,3,14500,13", "ShenLiView", 1, 3}, {"@use,3,14500,2", "SZShenHunView", 2, 0},
               {"@use,3,14500,10", "ShenLiView", 1, 1}, {"@use,3,14500,4", "SZComposeView", 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    core::UI::instance().close("ShengZhuangBaseView");
    ASSERT_TRUE(until([&] { return !opened("ShengZhuangBaseView"); }, 10));
    game::TransportUtil::instance().split_event_by_str(c.link);
    ASSERT_TRUE(until([&] { return opened("ShengZhuangBaseView") && opened(c.page); }, 10));
    auto* window = dynamic_cast<game::ShengZhuangBaseView*>(core::UI::instance().getOpenedUI("ShengZhuangBaseView"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->curSelcetIndex(), c.tab);
    if (c.type) {
      EXPECT_EQ(dynamic_cast<game::ShenLiView*>(core::UI::instance().getOpenedUI("ShenLiView"))->currentType(), c.type);
    }
  }
}

// The showcase tab's suit button shows the holy light, greyed while the set
// is not worn; its skill button: a copy of the player casts the holy
// armour's skill beside its summon, drawn in the showcase alone; the world's
// actors stay as they were.
TEST_F(HolyLodgeRoadTest, TheSkillShowcaseCastsBesideItsSummonOutsideTheWorld) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  SceneModel* world = game::SceneController::instance()->model();
  ASSERT_NE(world, nullptr);
  const size_t actors = world->getAllEntity().size();
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shengzhuang", "ShengZhuangBaseView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("ShengZhuangBaseView", 3, "SZNewShengJiaView"));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"ShengZhuangBaseView", "SZNewShengJiaView"}));
  // The suit button: the holy light of an unworn set is greyed, each bonus line under the guild's tag.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("SZNewShengJiaView/btn_suit", "ShengZhuangEquipSuit"));
  EXPECT_EQ(host.get("LegendEquipSuit/viewBG_2/suitName").getText(), "[青龙1]青龙圣光");
  EXPECT_EQ(host.get("LegendEquipSuit/viewBG_2/suitName").getTextColour(), core::Color::COLOR_ITEM[6]) << "in the top quality's colour";
  const std::string suit = host.get("LegendEquipSuit/viewBG_2/showList").getText();
  EXPECT_NE(suit.find("<font color='#edb14d'>当前效果</font>"), std::string::npos) << suit;
  EXPECT_NE(suit.find("<font color=#e8c816>[行会]</font>   "), std::string::npos) << suit;
  EXPECT_EQ(suit.find("#46b038"), std::string::npos) << "nothing is worn, so nothing is lit: " << suit;
  // The suit's skill stands under the text with its icon, its name and what it does.
  EXPECT_EQ(host.get("LegendEquipSuit/viewBG_2/skill_block/icon").getPicture(), "ui/skill/1001100.png");
  const std::string skill = host.get("LegendEquipSuit/viewBG_2/skill_block/des").getText();
  EXPECT_NE(skill.find("[青龙圣光]"), std::string::npos) << skill;
  EXPECT_NE(skill.find("召唤青龙之灵"), std::string::npos) << skill;
  ASSERT_NO_FATAL_FAILURE(layoutSound({"ShengZhuangEquipSuit"}));
  core::UI::instance().close("ShengZhuangEquipSuit");
  ASSERT_TRUE(until([&] { return !opened("ShengZhuangEquipSuit"); }, 10));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("SZNewShengJiaView/btn_skill", "SZShengJiaSkillShow"));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"SZShengJiaSkillShow"}));
  auto* show = dynamic_cast<game::SZShengJiaSkillShow*>(core::UI::instance().getOpenedUI("SZShengJiaSkillShow"));
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->casts(), 1);
  EXPECT_EQ(host.get("SZShengJiaSkillShow/skill_name").getText(), "青龙之灵");
  EXPECT_NE(host.get("SZShengJiaSkillShow/skill_desc").getText(), "");
  EXPECT_EQ(show->summonLook(), 5009001) << "the summon stands beside the caster";
  ASSERT_TRUE(host.click("SZShengJiaSkillShow/btn_again"));
  EXPECT_EQ(show->casts(), 2);
  EXPECT_EQ(world->getAllEntity().size(), actors) << "the showcase put actors into the world";
  EXPECT_EQ(world->getActor(200), nullptr);
  EXPECT_EQ(world->getActor(201), nullptr);
  ASSERT_TRUE(host.click("SZShengJiaSkillShow/btn_close"));
  ASSERT_TRUE(until([&] { return !opened("SZShengJiaSkillShow"); }, 10));
  EXPECT_EQ(world->getAllEntity().size(), actors);
}

// The armour page raises the piece of the set shown: a piece chosen in the
// first set is not sent with the second set's package.
TEST_F(HolyLodgeRoadTest, TheArmourPageSendsOnlyAPieceOfTheSetShown) {
  for (int64_t slot = 1; slot <= 8; ++slot) bag.put(roadRole, PT::PACKAGE_TYPE_SH_QL, slot, 10100010 + slot * 1000);
  const int64_t helm = bag.put(roadRole, PT::PACKAGE_TYPE_SJ_QL, 1, 11101010);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 10, 4080171, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_SJ_QL) == 1; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_shengzhuang", "ShengZhuangBaseView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("ShengZhuangBaseView", 3, "SZNewShengJiaView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("SZNewShengJiaView/btn_armour", "SZShengJiaView"));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"SZShengJiaView"}));
  auto* page = dynamic_cast<game::SZShengJiaView*>(core::UI::instance().getOpenedUI("SZShengJiaView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(host.click("SZShengJiaView/cell_1"));
  EXPECT_EQ(page->chosenId(), helm);
  ASSERT_TRUE(host.click("SZShengJiaView/set_2"));
  EXPECT_EQ(page->chosenId(), 0) << "the first set's piece is kept for the second set";
  // The sets are named by their pictures; the set not yet open shows none. The suit view names the set shown.
  EXPECT_EQ(host.get("SZShengJiaView/set_1/name").getPicture(), "a_ygsz_h1.png");
  EXPECT_FALSE(host.get("SZShengJiaView/set_5/name").isVisible());
  EXPECT_EQ(host.get("SZShengJiaView/suitView/icon").getPicture(), "a_ygsz_h2.png");
  game::TipController::instance().clear();
  ASSERT_TRUE(host.click("SZShengJiaView/btn_up"));
  ASSERT_FALSE(game::TipController::instance().tips().empty());
  EXPECT_EQ(game::TipController::instance().tips().back(), "请穿戴部件");
  // Back on the first set the worn helm goes up a level with its fragment.
  ASSERT_TRUE(host.click("SZShengJiaView/set_1"));
  ASSERT_TRUE(host.click("SZShengJiaView/cell_1"));
  ASSERT_TRUE(host.click("SZShengJiaView/btn_up"));
  ASSERT_TRUE(until([&] { return server.count("item_upgrade") == 1; }));
  const auto sent = server.received("item_upgrade").at(0).args;
  EXPECT_EQ(sent.at(0).asInt(), PT::PACKAGE_TYPE_SJ_QL);
  EXPECT_EQ(sent.at(1).asInt(), helm);
  ASSERT_TRUE(until([&] { return bag.package(roadRole, PT::PACKAGE_TYPE_SJ_QL).at(1).type == 11101020; }));
  EXPECT_EQ(server.count("item_upgrade"), 1u);
}

// The decompose page keeps the player's picks by piece and asks first; the
// upgrade page follows its chosen piece when the list is rebuilt.
TEST_F(HolyLodgeRoadTest, DecomposeKeepsThePicksAndAsksAndTheUpgradeFollowsItsPiece) {
  bag.put(roadRole, PT::PACKAGE_TYPE_STARS, 1, 9201020);
  const int64_t second = bag.put(roadRole, PT::PACKAGE_TYPE_STARS, 2, 9202010);
  const int64_t a = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 10, 9201010);
  const int64_t b = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 11, 9201020);
  const int64_t c = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 12, 9201010);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 13, 4080125, 5);
  lodges.set(roadRole, {{{1, 11}}, 0});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_STARS) == 2 && game::XingXiuController::getXingXiuLevel(1) == 11; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_xingxiu", "XingXiuBaseView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("XingXiuBaseView", 3, "XingXiuFJ"));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"XingXiuBaseView", "XingXiuFJ"}));
  auto* fj = dynamic_cast<game::XingXiuFJ*>(core::UI::instance().getOpenedUI("XingXiuFJ"));
  ASSERT_NE(fj, nullptr);
  ASSERT_TRUE(until([&] { return fj->candidates().size() == 3; }));
  // The player takes the second piece back, then decomposes the rest after the question.
  ASSERT_TRUE(host.click("XingXiuFJ/cand_2"));
  EXPECT_EQ(fj->selectedIds(), (std::vector<int64_t>{a, c}));
  ASSERT_TRUE(host.click("XingXiuFJ/btn_decompose"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10)) << "decomposing asks first";
  EXPECT_EQ(server.count("equipment_recycling"), 0u);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return server.count("equipment_recycling") == 1; }));
  const auto ids = server.received("equipment_recycling").at(0).args.at(1);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids.get(int64_t{1}).asInt() + ids.get(int64_t{2}).asInt(), a + c);
  ASSERT_TRUE(until([&] { return fj->candidates().size() == 1; }));
  EXPECT_TRUE(fj->selectedIds().empty()) << "the piece taken back is picked again after the refresh";
  EXPECT_TRUE(bag.itemOf(roadRole, PT::PACKAGE_TYPE_NORMAL, b).has_value());

  // The upgrade page: the second lodge slot's piece chosen, the first slot emptied.
  ASSERT_NO_FATAL_FAILURE(tapTab("XingXiuBaseView", 2, "XingXiuUp"));
  ASSERT_NO_FATAL_FAILURE(layoutSound({"XingXiuBaseView", "XingXiuUp"}));
  auto* up = dynamic_cast<game::XingXiuUp*>(core::UI::instance().getOpenedUI("XingXiuUp"));
  ASSERT_NE(up, nullptr);
  ASSERT_TRUE(host.click("XingXiuUp/row_2"));
  EXPECT_EQ(up->chosenId(), second);
  auto* bagCtrl = game::BagController::instance();
  bagCtrl->equipPutOff(game::XingXiuController::getXingXiuEquip(PT::PACKAGE_TYPE_STARS, 1));
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_STARS) == 1; }));
  until([] { return false; }, 0.5);
  EXPECT_EQ(up->chosenId(), second) << "the choice stayed with the row, not the piece";
  EXPECT_EQ(host.get("XingXiuUp/row_1/title").getText(), ConfigManager::getItemName(core::Value(int64_t{9202010})));
  ASSERT_TRUE(host.click("XingXiuUp/btn_compose"));
  ASSERT_TRUE(until([&] { return server.count("item_upgrade") == 1; }));
  EXPECT_EQ(server.received("item_upgrade").at(0).args.at(1).asInt(), second);
  ASSERT_TRUE(until([&] { return bag.package(roadRole, PT::PACKAGE_TYPE_STARS).at(2).type == 9202020; }));
}

// The sheet of the town's scripted warrior, from the player menu: his lodge
// page reads his levels, which stay his and leave the player's own alone.
class HolyLodgeSheetRoadTest : public apptest::TownBotFixture {
 protected:
  HolyLodgeSheetRoadTest() : TownBotFixture("holysheet", {0, "观星者", 11, 80, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Inspect inspect{server, bag};
  gameserver::HolyEquip holy{server, bag};
  gameserver::StarLodges lodges{server, bag};
  void seedBeforeBoot() override { lodges.set(roadRole, {{{1, 3}}, 0}); }
};

TEST_F(HolyLodgeSheetRoadTest, AScriptedPlayersLodgesComeWithHisSheetAndStayHis) {
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  ASSERT_TRUE(until([&] { return game::XingXiuController::getXingXiuLevel(1) == 3; })) << "the player's own lodges at entry";
  ASSERT_NO_FATAL_FAILURE(tapTheBot());
  game::PlayerMenuView* menu = openBotMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(host.click("playMenu/entry1"));
  ASSERT_TRUE(until([&] { return opened("RoleOtherView"); }, 10)) << "the sheet did not open";
  ASSERT_TRUE(until([&] { return game::XingXiuController::getXingXiuPlayerData(apptest::kTownBot, 1) == 21; }));
  EXPECT_EQ(game::XingXiuController::getXingXiuPlayerData(apptest::kTownBot, 2), 20);
  EXPECT_EQ(game::XingXiuController::getXingXiuLevel(1), 3) << "another player's levels are not the player's own";
  ASSERT_TRUE(host.click("RoleOtherView/pageBtn4"));
  ASSERT_TRUE(until([&] { return host.get("RoleOtherView/lab_xx_level").getText() == "3阶 1星"; }));
}

}  // namespace

namespace {

// The compose page's menu: each slot opens under it its levels up to the
// worn one and one more (a piece worn at level 7 lists eight), opening shows
// the worn piece's next level with the first level highlighted, the level-1
// entry of a worn slot shows the compose of a new level-1 piece, and a second
// tap on the open slot closes it.
TEST_F(HolyLodgeRoadTest, TheComposeMenuOpensEverySlotsLevelsAndClosesAgain) {
  for (int64_t slot = 1; slot <= 8; ++slot) bag.put(roadRole, PT::PACKAGE_TYPE_SH_QL, slot, 10100010 + slot * 1000);
  bag.put(roadRole, PT::PACKAGE_TYPE_SJ_QL, 1, 11101010);
  bag.put(roadRole, PT::PACKAGE_TYPE_SJ_QL, 2, 11102070);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return worn(PT::PACKAGE_TYPE_SJ_QL) == 2; }));
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  game::TransportUtil::instance().split_event_by_str("@use,3,14500,4");
  ASSERT_TRUE(until([&] { return opened("SZComposeView"); }, 10));
  auto* page = dynamic_cast<game::SZComposeView*>(core::UI::instance().getOpenedUI("SZComposeView"));
  ASSERT_NE(page, nullptr);
  auto* list = dynamic_cast<qv::ListView*>(host.find("SZComposite/menu_list"));
  ASSERT_NE(list, nullptr);
  // The first slot, worn at level 1, opens on its next level with its two levels listed.
  ASSERT_TRUE(until([&] { return page->shownPiece() == 11101020; })) << page->shownPiece();
  EXPECT_EQ(page->openSlot(), 1);
  EXPECT_EQ(list->getItems().size(), 8u + 2);
  EXPECT_TRUE(host.get("SZComposite/upPanel").isVisible());

  ASSERT_TRUE(host.click("SZComposite/slotItem_2"));
  EXPECT_EQ(page->openSlot(), 2);
  EXPECT_EQ(list->getItems().size(), 8u + 8) << "a piece worn at level 7 lists levels 1 to 8";
  EXPECT_EQ(page->shownPiece(), 11102080) << "opening shows the worn piece's next level";
  EXPECT_EQ(page->levelId(), 201);
  EXPECT_TRUE(host.get("SZComposite/levelItem_201/select").isVisible());
  EXPECT_TRUE(host.get("SZComposite/levelItem_207/worn").isVisible());
  EXPECT_FALSE(host.get("SZComposite/levelItem_208/worn").isVisible());
  EXPECT_TRUE(host.get("SZComposite/upPanel").isVisible());
  ASSERT_NO_FATAL_FAILURE(layoutSound({"ShengZhuangBaseView", "SZComposeBaseView", "SZComposeView"}));

  struct Case {
    int id;
    int64_t piece;
    bool compose;
  } cases[] = {{201, 11102010, true}, {208, 11102080, false}, {207, 11102070, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(host.click("SZComposite/levelItem_" + std::to_string(c.id)));
    EXPECT_EQ(page->shownPiece(), c.piece);
    EXPECT_EQ(host.get("SZComposite/composePanel").isVisible(), c.compose);
    EXPECT_TRUE(host.get("SZComposite/levelItem_" + std::to_string(c.id) + "/select").isVisible());
  }

  // A second tap closes the slot: its levels leave the list and the piece shown stays.
  ASSERT_TRUE(host.click("SZComposite/slotItem_2"));
  EXPECT_EQ(list->getItems().size(), 8u);
  EXPECT_EQ(page->shownPiece(), 11102070);
}

}  // namespace
