// Other players and looks in the client booted as main boots it: a tap on a
// scripted player of the town, "查看" in the player menu opens his sheet
// from the server's three-message answer and every page switches; the
// dress-up window's fashion page activates and wears a skin that the world
// then draws, its title page shows a title over the head, and its
// display settings hide a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "app/TownBotFixture.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/chengwei/chengweiController.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/friend/FriendController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/killerConst.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/role/constData/RoleConsts.h"
#include "qvgame/role/view/RolePages.h"
#include "qvgame/rank/view/rankView.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/ride/view/RideGrowthViews.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/role/other/RoleOtherController.h"
#include "qvgame/role/other/view/RoleOtherView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/scene_objects/PlayerSo.h"
#include "core/utils/Color.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/native/SceneNode.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/set/view/PlayerShowSetView.h"
#include "qvgame/tip/view/PlayerMenuView.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/zhuangban/zhuangbanController.h"
#include "core/UIUtil.h"
#include "core/utils/Common.h"
#include "core/uiutil/ItemMarks.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Chat.h"
#include "tools/gameserver/Friends.h"
#include "tools/gameserver/Inspect.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/Skins.h"
#include "tools/gameserver/Titles.h"
#include "tools/gameserver/World.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
using apptest::kTownBot;
constexpr int64_t kSkinItem = 2010101;  // the first weapon skin's item

class LooksRoadTest : public apptest::TownBotFixture {
 protected:
  LooksRoadTest() : TownBotFixture("looksacc", {0, "看客", 11, 80, 1}) {}
  apptest::GeneratedArtFirst art_;  // the previews load their figures' parts
  void SetUp() override {
    TownBotFixture::SetUp();
    gameserver::Ranks::install(server);
  }
  gameserver::Bag bag{server};
  gameserver::Chat chat{server, server.teams()};
  gameserver::Friends friends{server};
  gameserver::Inspect inspect{server, bag};
  gameserver::Skins skins{server, bag};
  gameserver::Titles titles{server};

  // The road's own items, put before the client boots.
  void seedBeforeBoot() override {
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 5, kSkinItem, 5);
    bag.put(roadRole, PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 1101061);
  }
  // The menu's button of an entry.
  std::string entry(game::PlayerMenuUI::Entry e) { return "playMenu/entry" + std::to_string(static_cast<int>(e)); }
  void openSystemMenu() {
    ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
    ASSERT_TRUE(host.click("change_menu"));
    until([] { return false; }, 0.4);
  }
};

TEST_F(LooksRoadTest, TheSheetOfATappedPlayerOpensFromThePlayerMenuAndEveryPageSwitches) {
  game::shachengController::hzEquips.clear();  // the castle's store outlives a login
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  ASSERT_NO_FATAL_FAILURE(tapTheBot());
  ASSERT_TRUE(until([&] {
    qv::Widget* head = host.find("iconBg_playerHead");
    return head && head->isVisible();
  }, 3));
  ASSERT_TRUE(host.click("iconBg_playerHead"));
  ASSERT_TRUE(until([&] { return opened("playMenu"); }, 3));
  auto* menu = dynamic_cast<game::PlayerMenuView*>(core::UI::instance().getOpenedUI("playMenu"));
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->shownEntries().empty());
  EXPECT_EQ(menu->shownEntries().front(), game::PlayerMenuUI::CheckInfo);
  EXPECT_EQ(host.get("playMenu/entry1/title").getText(), "查看");
  ASSERT_TRUE(host.click("playMenu/entry1"));
  ASSERT_TRUE(until([&] { return server.count("query_player_info") == 1; }));
  const auto asked = server.received("query_player_info").at(0).args;
  EXPECT_EQ(asked.at(0).asInt(), kTownBot);
  EXPECT_EQ(asked.at(2).asInt(), game::RoleOtherConsts::CK_ROLE_INFO);
  ASSERT_TRUE(until([&] { return opened("RoleOtherView"); }, 5)) << "the sheet did not open";
  auto* sheet = dynamic_cast<game::RoleOtherView*>(core::UI::instance().getOpenedUI("RoleOtherView"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->shownRole(), kTownBot);
  EXPECT_EQ(host.get("RoleOtherView/lab_name").getText(), "云游客");
  EXPECT_EQ(host.get("RoleOtherView/lab_guild").getText(), "青龙会");
  // The office and ranking figures got his equipment with the god-gear
  // weapon in place of the worn one; the sheet keeps the worn weapon. The
  // castle keeps gear only while its overview is open, and it is closed.
  EXPECT_EQ(game::shachengController::hzEquips.count(kTownBot), 0u);
  ASSERT_EQ(game::kuafuController::lcEquips.count(kTownBot), 1u);
  EXPECT_EQ(game::kuafuController::lcEquips.at(kTownBot).item(1, 1)->item_type, 1101061);
  EXPECT_EQ(game::GuanZhiController::holderEquips.count(kTownBot), 1u);
  // The worn weapon on the normal page with its advance and battle levels,
  // its luck for the tip and its profession mark; his medal is not shown there.
  EXPECT_FALSE(host.get("RoleOtherView/equip1/icon").getPicture().empty());
  EXPECT_EQ(host.get("RoleOtherView/equip1").getIntParam("jjlv"), 3);
  EXPECT_EQ(host.get("RoleOtherView/equip1").getIntParam("tl_lv"), 1);
  EXPECT_EQ(host.get("RoleOtherView/equip1").getIntParam("lucky"), 2);
  EXPECT_TRUE(host.get("RoleOtherView/equip1/job_icon").isVisible());
  EXPECT_EQ(host.get("RoleOtherView/equip1/job_icon").getPicture(), "job_1.png");
  EXPECT_EQ(host.get("RoleOtherView/equip1").getPicture(), "item_a1.png");
  EXPECT_FALSE(host.get("RoleOtherView/legend9").isVisible()) << "a worn medal shows on his legend page only";
  // His legend weapon stands in the first extra cell with its super level.
  EXPECT_EQ(host.get("RoleOtherView/extra1").getIntParam("superLv"), 2);
  // The legend page has its own fourteen cells by the own sheet's map: the
  // god gear in two columns, the medal at the top right, the five beads.
  ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  EXPECT_EQ(sheet->pageType(), 1);
  for (int n = 1; n <= game::RoleOtherView::kEquipCells; ++n)
    EXPECT_FALSE(host.get("RoleOtherView/equip" + std::to_string(n)).isVisible()) << "normal gear cell " << n;
  EXPECT_FALSE(host.get("RoleOtherView/guanyin").isVisible());
  for (int n = 1; n <= game::RoleOtherView::kLegendCells; ++n) {
    SCOPED_TRACE(n);
    auto& cell = host.get("RoleOtherView/legend" + std::to_string(n));
    const int64_t pos = game::RoleConsts::ROLE_VIEW_POS_CHANGE_TAB()[static_cast<size_t>(n - 1)];
    EXPECT_TRUE(cell.isVisible());
    EXPECT_EQ(cell.getIntParam("index"), 4);
    EXPECT_EQ(cell.getIntParam("grid"), pos);
    if (pos != game::BagConst::POSITION_MEDAL_EQUIP) {
      const int64_t shown = pos == 6 ? 5 : pos == 8 ? 7 : pos;
      EXPECT_EQ(cell.getChild("icon")->getPicture(), "sz_equip_" + std::to_string(shown) + ".png");
      EXPECT_EQ(cell.getPicture(), "item_a2.png");
    }
  }
  // His medal, worn, frameless; its tap opens the medal's tip.
  EXPECT_EQ(host.get("RoleOtherView/legend9/icon").getPicture(), ConfigManager::getItemIcon(core::Value(1422001)));
  EXPECT_EQ(host.get("RoleOtherView/legend9").getPicture(), "");
  ASSERT_TRUE(host.click("RoleOtherView/legend9"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 2));
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, 1422001);
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 2));
  // An empty bead opens nothing.
  ASSERT_TRUE(host.click("RoleOtherView/legend10"));
  EXPECT_FALSE(until([&] { return opened("TipItemView"); }, 0.3)) << "an empty legend cell opened a tip";
  for (int page : sheet->shownPages()) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(host.click("RoleOtherView/pageBtn" + std::to_string(page)));
    EXPECT_EQ(sheet->page(), page);
    EXPECT_TRUE(host.get("RoleOtherView/page" + std::to_string(page)).isVisible());
  }
  // The mount page draws the mount's gear; the wing page its own.
  ASSERT_TRUE(host.click("RoleOtherView/pageBtn2"));
  EXPECT_EQ(host.get("RoleOtherView/gear1").getIntParam("item_type"), 0);
  EXPECT_EQ(host.get("RoleOtherView/gear1").getIntParam("index"), 6);
  // His mount's tier name.
  EXPECT_EQ(host.get("RoleOtherView/img_name").getPicture(),
            "horse_" + std::to_string(game::rideController::getJieByBigLevel(12)) + ".png");
  EXPECT_TRUE(host.get("RoleOtherView/btn_horse/select").isVisible());
  ASSERT_TRUE(host.click("RoleOtherView/btn_wing"));
  EXPECT_EQ(host.get("RoleOtherView/gear1").getIntParam("index"), 5);
  EXPECT_TRUE(host.get("RoleOtherView/btn_wing/select").isVisible()) << "the chosen selector carries the marker";
  EXPECT_FALSE(host.get("RoleOtherView/btn_horse/select").isVisible());
  // The wing's model is shown; the divine gear's empty first position is named with its prefix.
  ASSERT_TRUE(host.click("RoleOtherView/btn_kind"));
  EXPECT_EQ(host.get("RoleOtherView/btn_kind").getPicture(), "btn_wing_sz.png");
  EXPECT_EQ(host.get("RoleOtherView/gear1").getText(), "神.羽翎");
  EXPECT_EQ(host.get("RoleOtherView/gear1/icon").getPicture(), "item_1_wing.png") << "an empty position shows its placeholder";
  ASSERT_TRUE(host.click("RoleOtherView/btn_kind"));
  // His wing piece's tip carries the suit text counted over his own pieces:
  // two orange ones of his four (the viewer wears no wing gear at all).
  ASSERT_TRUE(host.click("RoleOtherView/gear1"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 2));
  {
    const auto* tip = game::TipController::instance().itemTipWindow();
    EXPECT_EQ(tip->item_type, 6051011);
    std::string lines;
    for (const std::string& l : tip->lines) lines += l + "\n";
    EXPECT_NE(lines.find("套装效果（2/2）"), std::string::npos) << lines;
    EXPECT_NE(lines.find("<font color='#d4b75e'>金翼一</font>"), std::string::npos) << lines;
    EXPECT_NE(lines.find("<font color='#d4b75e'>金翼二</font>"), std::string::npos) << lines;
  }
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 2));
  // The bot's worn skin came with his view: the sheet's figure and the scene use it.
  EXPECT_GT(game::zhuangbanController::getSkillShow(kTownBot, 1), 0);
  // His skill books came with the inspection: the mount book, then the wing book.
  ASSERT_TRUE(host.click("RoleOtherView/btn_horse"));
  EXPECT_EQ(host.get("RoleOtherView/xinfa_1").getIntParam("book"), 5101010);
  EXPECT_EQ(host.get("RoleOtherView/xinfa_1/lv").getText(), "LV:2");
  // His book opens the tip of its skill at his book's level.
  ASSERT_TRUE(host.click("RoleOtherView/xinfa_1"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 2));
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->kind, "skill");
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, game::rideController::getMagicTypeOfBook(5101010, 2));
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->lines.at(0), "等级：2");
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 2));
  ASSERT_TRUE(host.click("RoleOtherView/btn_wing"));
  EXPECT_EQ(host.get("RoleOtherView/xinfa_1").getIntParam("book"), 0);
  EXPECT_EQ(host.get("RoleOtherView/xinfa_2").getIntParam("book"), 5102010);

  // Back on the equipment page: the treasure row of the normal page shows
  // his mount and his first spirit stove (level 15, stage 2).
  ASSERT_TRUE(host.click("RoleOtherView/pageBtn1"));
  while (sheet->pageType() != 2) ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  // The page types follow the own sheet's order, the ancient holy page as
  // read when the sheet opened and the killer page's feature at each tap.
  {
    auto& gate = game::TransportUtil::instance();
    const bool holy = gate.is_open_sys(core::Value(game::RoleOtherView::kHolyFeature));
    const bool killer = gate.is_open_sys(core::Value(game::RoleConsts::KillerPageSys));
    int expected = 2;
    for (int tap = 0; tap < 4; ++tap) {
      expected = game::RoleView::nextPageType(expected, holy, sheet->secondMerge(), killer);
      ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
      EXPECT_EQ(sheet->pageType(), expected) << "tap " << tap;
      if (expected == 3) {
        // The killer page's own cells: ten of the slaughter suit by the
        // suit's position map, his piece in the first, and five dragon seals,
        // the empty third with its silhouette.
        for (int n = 1; n <= game::RoleOtherView::kKillerCells; ++n) {
          auto& cell = host.get("RoleOtherView/killer" + std::to_string(n));
          EXPECT_TRUE(cell.isVisible()) << n;
          EXPECT_EQ(cell.getIntParam("grid"), game::killerConst::KILLER_VIEW_CHANGE_POS_TAB[static_cast<size_t>(n)]) << n;
        }
        EXPECT_EQ(host.get("RoleOtherView/killer1/icon").getPicture(), ConfigManager::getItemIcon(core::Value(7022001)));
        EXPECT_EQ(host.get("RoleOtherView/killer6/icon").getPicture(), "equip_2.png");
        EXPECT_FALSE(host.get("RoleOtherView/equip1").isVisible());
        EXPECT_FALSE(host.get("RoleOtherView/legend9").isVisible()) << "a worn medal shows on his legend page only";
        auto& seal = host.get("RoleOtherView/seal3");
        EXPECT_TRUE(seal.isVisible());
        EXPECT_EQ(seal.getIntParam("grid"), 3);
        if (!sheet->otherEquipment().item(seal.getIntParam("index"), 3))
          EXPECT_EQ(host.get("RoleOtherView/seal3/icon").getPicture(), "longyin_bg3_2.png");
      }
    }
    while (sheet->pageType() != 2) ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  }
  // The normal page's extra cells show his legend weapon, armour and rings,
  // each labelled while its position is empty.
  const char* const extraLabels[] = {"神剑", "神甲", "麻痹", "复活", "诅咒", "护体"};
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    const std::string cell = "RoleOtherView/extra" + std::to_string(n);
    EXPECT_TRUE(host.get(cell).isVisible());
    EXPECT_EQ(host.get(cell).getIntParam("index"), 4);
    const bool worn = !host.get(cell + "/icon").getPicture().empty();
    EXPECT_EQ(host.get(cell + "/lab").getText(), worn ? "" : extraLabels[n - 1]);
  }
  EXPECT_EQ(host.get("RoleOtherView/extra1").getIntParam("grid"), game::BagConst::POSITION_WEAPON);
  // The right column starts with the helmet; an empty position shows its silhouette.
  EXPECT_EQ(host.get("RoleOtherView/equip6").getIntParam("grid"), 3);
  for (int n = 1; n <= 10; ++n) {
    auto& cell = host.get("RoleOtherView/equip" + std::to_string(n));
    const int64_t grid = cell.getIntParam("grid");
    const int64_t shown = grid == 6 ? 5 : grid == 8 ? 7 : grid;
    if (!sheet->otherEquipment().item(1, grid))
      EXPECT_EQ(cell.getChild("icon")->getPicture(), "equip_" + std::to_string(shown) + ".png") << "cell " << n;
  }
  EXPECT_EQ(host.get("RoleOtherView/treasure1/icon").getPicture(), "horse_icon_" + std::to_string(game::rideController::getJieByBigLevel(12)) + ".png");
  EXPECT_EQ(host.get("RoleOtherView/treasure3/icon").getPicture(), "icon/shenlu/1_2.png");
  EXPECT_TRUE(host.get("RoleOtherView/treasure4/bg").isVisible()) << "a stove he lacks shows its placeholder";
  // His mount's cell opens the mount tip at his tier; his first stove its tip; a stove he lacks nothing.
  ASSERT_TRUE(host.click("RoleOtherView/treasure1"));
  ASSERT_TRUE(until([&] { return opened("HorstTip"); }, 3)) << "no tip for his mount";
  {
    auto* tip = dynamic_cast<game::HorstTip*>(core::UI::instance().getOpenedUI("HorstTip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->shownTier(), game::rideController::getJieByBigLevel(12));
  }
  core::UI::instance().close("HorstTip");
  ASSERT_TRUE(until([&] { return !opened("HorstTip"); }, 2));
  ASSERT_TRUE(host.click("RoleOtherView/treasure3"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "no tip for his spirit stove";
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 2));
  ASSERT_TRUE(host.click("RoleOtherView/treasure4"));
  EXPECT_FALSE(until([&] { return opened("TipItemView"); }, 0.3)) << "a stove he lacks opened a tip";
  // He holds no official seal and no top place: the seal cell says so.
  ASSERT_TRUE(host.click("RoleOtherView/guanyin"));
  const auto& said = game::TipController::instance().tips();
  EXPECT_NE(std::find(said.begin(), said.end(), "暂未装备官印"), said.end());
  // His worn weapon's tip.
  ASSERT_TRUE(host.click("RoleOtherView/equip1"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 2));
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, 1001051);
  core::UI::instance().close("TipItemView");

  // The constellation page shows his level of the first constellation
  // (21: stage 3, star 1), the soul page his first artifact lit only.
  const std::vector<int> pages = sheet->shownPages();
  ASSERT_EQ(std::count(pages.begin(), pages.end(), 4), 1) << "the constellation page is open at this level";
  ASSERT_EQ(std::count(pages.begin(), pages.end(), 5), 1) << "the soul page is open at this level";
  {
    ASSERT_TRUE(host.click("RoleOtherView/pageBtn4"));
    EXPECT_EQ(host.get("RoleOtherView/lab_xx_level").getText(), "3阶 1星");
    EXPECT_EQ(host.get("RoleOtherView/xx_stage").getPicture(), "a_sw_stage_3.png");
    EXPECT_EQ(host.get("RoleOtherView/xx_bg").getPicture(), "ui/jpg/role_xingxiu_bg_1.jpg");
    for (int r = 1; r <= 10; ++r)
      EXPECT_EQ(host.get("RoleOtherView/ring" + std::to_string(r) + "/lit").isVisible(), r == 1) << "ring " << r;
  }
  {
    ASSERT_TRUE(host.click("RoleOtherView/pageBtn5"));
    // His magic weapon is level 11: the cell that opens at 10 is free, the
    // one that opens at 20 locked.
    ASSERT_TRUE(host.click("RoleOtherView/soulTab1"));
    EXPECT_EQ(host.get("RoleOtherView/soul3/lab").getText(), "已解锁");
    EXPECT_EQ(host.get("RoleOtherView/soul4/lab").getText(), "法器2阶10星解锁");
    EXPECT_EQ(host.get("RoleOtherView/soul4/icon").getPicture(), "lock_horse.png");
    EXPECT_EQ(host.get("RoleOtherView/soul4").getIntParam("index"), 0) << "a locked cell opens nothing";
    // His worn soul shows the soul's own tip, without the player's buttons.
    ASSERT_TRUE(host.click("RoleOtherView/soul1"));
    ASSERT_TRUE(until([&] { return opened("wuhun_equip_tip"); }, 10)) << "no soul tip for his soul";
    EXPECT_FALSE(host.get("wuhun_equip_tip/s_leftBtn").isVisible());
    // The head: a soul fits every job, sex and level.
    EXPECT_EQ(host.get("wuhun_equip_tip/txt_job").getText(), "通 用");
    EXPECT_EQ(host.get("wuhun_equip_tip/txt_level").getText(), "无级别");
    EXPECT_NE(host.get("wuhun_equip_tip/name").getText(), "");
    core::UI::instance().close("wuhun_equip_tip");
    // The summed attributes of every soul he wears.
    ASSERT_TRUE(host.click("RoleOtherView/soulAttr"));
    ASSERT_TRUE(until([&] { return opened("wuhun_equip_attrTip"); }, 10)) << "no attribute tip for his souls";
    EXPECT_FALSE(host.get("wuhun_equip_attrTip/s_attr_des").getText().empty());
    for (const std::string& fault : qv::layoutFaults({core::UI::instance().getOpenedUI("wuhun_equip_attrTip")->ui()},
                                                     qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
    core::UI::instance().close("wuhun_equip_attrTip");
    ASSERT_TRUE(host.click("RoleOtherView/soulTab3"));
    // Level 11 is stage 2: its name picture.
    EXPECT_EQ(host.get("RoleOtherView/fq_name").getPicture(), "s_fq_name2.png");
    EXPECT_TRUE(host.get("RoleOtherView/sq1").isEnabled());
    EXPECT_FALSE(host.get("RoleOtherView/sq2").isEnabled());
  }
}

TEST_F(LooksRoadTest, AfterTheSecondMergeTheLegendPageSplitsIntoTheGodGearSubPages) {
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  // The server reports its second merge.
  server.push("systemdata_info", {core::Value(int64_t{GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT}),
                                  core::Value::array({core::Value(int64_t{1})}), core::Value::array({core::Value(int64_t{2})}),
                                  core::Value::array(), core::Value::array()});
  ASSERT_TRUE(until([] { return game::RoleController::checkSecondStage(); }, 3));
  ASSERT_NO_FATAL_FAILURE(tapTheBot());
  auto* menu = openBotMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(host.click(entry(game::PlayerMenuUI::CheckInfo)));
  ASSERT_TRUE(until([&] { return opened("RoleOtherView"); }, 5));
  auto* sheet = dynamic_cast<game::RoleOtherView*>(core::UI::instance().getOpenedUI("RoleOtherView"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(host.get("RoleOtherView/subBtn1").isVisible()) << "no sub-pages on the normal page";
  ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  ASSERT_EQ(sheet->pageType(), 1);
  for (int k = 1; k <= game::RoleOtherView::kSubPages; ++k)
    EXPECT_TRUE(host.get("RoleOtherView/subBtn" + std::to_string(k)).isVisible()) << k;
  // Sub-page 1: the god gear with the figure, and the shield, hat, cloak and mask cells labelled.
  // Entries 1 to 9 of the legend cells, worn or not; the beads move to their sub-page.
  EXPECT_EQ(sheet->legendSlot(1), (std::pair<int64_t, int64_t>{4, 3}));
  for (int n = 1; n <= game::RoleOtherView::kLegendCells; ++n)
    EXPECT_EQ(host.get("RoleOtherView/legend" + std::to_string(n)).isVisible(), n <= 9) << "legend cell " << n;
  EXPECT_FALSE(host.get("RoleOtherView/equip1").isVisible());
  EXPECT_FALSE(host.get("RoleOtherView/equip10").isVisible());
  EXPECT_EQ(host.get("RoleOtherView/extra1/lab").getText(), "盾牌");
  EXPECT_TRUE(host.get("RoleOtherView/extra1/get").isVisible()) << "an empty shield cell shows its obtain overlay";
  EXPECT_FALSE(host.get("RoleOtherView/extra5/get").isVisible());
  EXPECT_TRUE(host.get("RoleOtherView/figure").isVisible());
  // The special-ring sub-page: seven slots, the seventh without a frame.
  ASSERT_TRUE(host.click("RoleOtherView/subBtn4"));
  EXPECT_EQ(host.get("RoleOtherView/equip6").getPicture(), "item_a2.png");
  EXPECT_TRUE(host.get("RoleOtherView/equip7").isVisible());
  EXPECT_EQ(host.get("RoleOtherView/equip7").getPicture(), "");
  // The five-element sub-page hides the figure and the name plate.
  ASSERT_TRUE(host.click("RoleOtherView/subBtn3"));
  EXPECT_FALSE(host.get("RoleOtherView/figure").isVisible());
  EXPECT_FALSE(host.get("RoleOtherView/lab_name").isVisible());
  EXPECT_FALSE(host.get("RoleOtherView/extra1").isVisible());
  // The killer-god sub-page: the slaughter suit and the six footprints, his
  // first dragon seal in the first, the empty sixth with its own placeholder.
  EXPECT_FALSE(host.get("RoleOtherView/killer_effect").isVisible());
  ASSERT_TRUE(host.click("RoleOtherView/subBtn5"));
  EXPECT_FALSE(host.get("RoleOtherView/extra1/get").isVisible()) << "the overlay is the god-gear sub-page's";
  EXPECT_TRUE(host.get("RoleOtherView/killer_effect").isVisible()) << "the killer-god layer's effect";
  EXPECT_FALSE(host.get("RoleOtherView/killer_effect").getChildren().empty());
  EXPECT_EQ(host.get("RoleOtherView/equip1").getIntParam("index"), 8);
  EXPECT_EQ(host.get("RoleOtherView/equip6").getIntParam("grid"), 2) << "the suit's position map";
  for (int n = 1; n <= game::RoleOtherView::kLegendCells; ++n)
    EXPECT_FALSE(host.get("RoleOtherView/legend" + std::to_string(n)).isVisible()) << "legend cell " << n;
  EXPECT_EQ(host.get("RoleOtherView/extra1/lab").getText(), "寒冰足迹");
  EXPECT_EQ(host.get("RoleOtherView/extra1").getIntParam("index"), PT::PACKAGE_TYPE_DRAGON_STAMP);
  EXPECT_FALSE(host.get("RoleOtherView/extra1/icon").getPicture().empty());
  EXPECT_EQ(host.get("RoleOtherView/extra6/icon").getPicture(), "longyin_bg6_2.png");
  EXPECT_TRUE(host.get("RoleOtherView/lab_name").isVisible());
  // Leaving the legend page returns to sub-page 1 next time; no killer page after the second merge.
  ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  EXPECT_NE(sheet->pageType(), 3);
  EXPECT_EQ(sheet->subPage(), 1);
  EXPECT_FALSE(host.get("RoleOtherView/subBtn1").isVisible());
}

// His ancient holy page: the holy armour with its part effects, and the
// toggle to his first god-soul set, each soul with its tier and the tip of
// its item alone.
TEST_F(LooksRoadTest, TheAncientHolyPageOfAnotherPlayerTogglesBetweenHisHolyArmourAndGodSouls) {
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  ASSERT_NO_FATAL_FAILURE(tapTheBot());
  ASSERT_NE(openBotMenu(), nullptr);
  ASSERT_TRUE(host.click(entry(game::PlayerMenuUI::CheckInfo)));
  ASSERT_TRUE(until([&] { return opened("RoleOtherView"); }, 5));
  auto* sheet = dynamic_cast<game::RoleOtherView*>(core::UI::instance().getOpenedUI("RoleOtherView"));
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(until([&] { return sheet->shownRole() == kTownBot; }, 5));
  EXPECT_FALSE(host.get("RoleOtherView/backToSH").isVisible()) << "the toggle belongs to the holy page";
  for (int i = 0; i < 4 && sheet->pageType() != 4; ++i) ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  ASSERT_EQ(sheet->pageType(), 4) << "the ancient holy page is open at this level";
  ASSERT_TRUE(sheet->holyShown());
  EXPECT_TRUE(host.get("RoleOtherView/backToSH").isVisible());
  EXPECT_EQ(host.get("RoleOtherView/backToSH").getPicture(), "a_role_shenhun.png");
  EXPECT_EQ(host.get("RoleOtherView/equip1").getIntParam("index"), PT::PACKAGE_TYPE_SJ_QL);
  EXPECT_EQ(sheet->holyEffectParts(), std::vector<int64_t>{1}) << "only his worn part carries its effect";
  EXPECT_FALSE(host.get("RoleOtherView/equip1/icontag").isVisible());

  ASSERT_TRUE(host.click("RoleOtherView/backToSH"));
  EXPECT_FALSE(sheet->holyShown());
  EXPECT_EQ(host.get("RoleOtherView/backToSH").getPicture(), "a_role_shengzhuang.png");
  EXPECT_TRUE(sheet->holyEffectParts().empty()) << "the holy armour's effects leave with its layer";
  EXPECT_EQ(host.get("RoleOtherView/equip1").getIntParam("index"), PT::PACKAGE_TYPE_SH_QL);
  EXPECT_EQ(host.get("RoleOtherView/equip1/icon").getPicture(), ConfigManager::getItemIcon(core::Value(int64_t{10101010})));
  EXPECT_TRUE(host.get("RoleOtherView/equip1/icontag").isVisible());
  EXPECT_EQ(host.get("RoleOtherView/equip1/icontag").getPicture(), "a_jie_1.png");
  EXPECT_FALSE(host.get("RoleOtherView/equip2/icontag").isVisible()) << "an empty soul cell has no tier";
  EXPECT_TRUE(host.get("RoleOtherView/equip2/icon").getPicture().empty());
  ASSERT_TRUE(host.click("RoleOtherView/equip1"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().itemTipWindow() != nullptr; }, 2));
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, 10101010);
  core::UI::instance().close("TipItemView");

  // The toggle stays as left across the page switches of one opening.
  ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  EXPECT_FALSE(host.get("RoleOtherView/backToSH").isVisible());
  for (int i = 0; i < 4 && sheet->pageType() != 4; ++i) ASSERT_TRUE(host.click("RoleOtherView/btn_switch"));
  EXPECT_FALSE(sheet->holyShown());
  ASSERT_TRUE(host.click("RoleOtherView/backToSH"));
  EXPECT_EQ(sheet->holyEffectParts(), std::vector<int64_t>{1});
}

TEST_F(LooksRoadTest, ThePlayerMenusEntriesActAndTheLeaderboardAndFriendWindowOpenTheirOwnSets) {
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  ASSERT_NO_FATAL_FAILURE(tapTheBot());
  using E = game::PlayerMenuUI::Entry;
  // A friend request to the bot.
  ASSERT_NE(openBotMenu(), nullptr);
  ASSERT_TRUE(host.click(entry(E::AddFriend)));
  ASSERT_TRUE(until([&] { return server.count("user_friend_apply") == 1; }));
  EXPECT_EQ(server.received("user_friend_apply").at(0).args.at(0).asInt(), kTownBot);
  EXPECT_FALSE(opened("playMenu"));
  // A private chat with him opens the chat window on the private list.
  ASSERT_NE(openBotMenu(), nullptr);
  ASSERT_TRUE(host.click(entry(E::PrivateChat)));
  ASSERT_TRUE(until([&] { return opened("ChatView"); }, 3)) << "the chat window did not open";
  core::UI::instance().close("ChatView");
  // On the black list: the friend window's black-list section then offers
  // him with its own short menu.
  ASSERT_NE(openBotMenu(), nullptr);
  ASSERT_TRUE(host.click(entry(E::BlackName)));
  ASSERT_TRUE(until([&] { return game::FriendController::isBlack(kTownBot); })) << "the server did not black-list him";
  ASSERT_NO_FATAL_FAILURE(openSystemMenu());
  ASSERT_TRUE(host.click("sysBtn11"));
  ASSERT_TRUE(until([&] { return opened("FriendView"); }, 3));
  ASSERT_TRUE(host.click("friendView/btn3"));
  auto* rows = dynamic_cast<qv::ListView*>(host.find("friendView/friendGird"));
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(until([&] { return rows->getItemCount() == 1; }, 3));
  qv::Widget* row = rows->getVisitItem(0);
  ASSERT_NE(row, nullptr);
  host.tapAt(row->convertToWorldSpace(engine::Vec2(row->getWidth() / 2 + 40, row->getHeight() / 2)));
  ASSERT_TRUE(until([&] { return opened("playMenu"); }, 3));
  EXPECT_EQ(game::TipController::instance().menuSet(), game::PlayerMenuUI::kBlackSet);
  auto* menu = dynamic_cast<game::PlayerMenuView*>(core::UI::instance().getOpenedUI("playMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->shownEntries(), (std::vector<E>{E::CheckInfo, E::CopyName}));
  core::UI::instance().close("playMenu");
  core::UI::instance().close("maillBaseView");
  core::UI::instance().close("FriendView");

  // The leaderboard's first card opens the leaderboard's set (the system
  // menu may still be out).
  qv::Widget* panel = host.find("hudrSystem/corner/wt1");
  if (!panel || !panel->isVisible()) {
    ASSERT_NO_FATAL_FAILURE(openSystemMenu());
  }
  ASSERT_TRUE(host.click("sysBtn10"));
  ASSERT_TRUE(until([&] { return opened("rankView"); }, 3));
  auto* rank = dynamic_cast<game::rankView*>(game::RankController::instance()->getView("rankView"));
  ASSERT_NE(rank, nullptr);
  ASSERT_TRUE(until([&] { return rank->cardPlayer(1) != 0; }, 3));
  ASSERT_TRUE(host.click("card1"));
  ASSERT_TRUE(until([&] { return opened("playMenu"); }, 3));
  EXPECT_EQ(game::TipController::instance().menuSet(), game::PlayerMenuUI::kRankSet);
  EXPECT_EQ(game::TipController::instance().menuPlayer(), rank->cardPlayer(1));
  menu = dynamic_cast<game::PlayerMenuView*>(core::UI::instance().getOpenedUI("playMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->shownEntries(), (std::vector<E>{E::CheckInfo, E::AddFriend, E::PrivateChat, E::CopyName}));
}

TEST_F(LooksRoadTest, ASkinATitleAndAHiddenLookOfTheDressUpWindowReachTheWorld) {
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  ASSERT_NO_FATAL_FAILURE(openSystemMenu());
  ASSERT_TRUE(host.click("sysBtn12"));
  ASSERT_TRUE(until([&] { return opened("zhuangbanView"); }, 3)) << "the dress-up window's fashion page";
  {
    core::View* window = core::UI::instance().getOpenedUI("zhuangbanBaseView");
    ASSERT_NE(window, nullptr);
    qv::Widget* title = window->widget("lblTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getText(), "角    色");
  }
  auto* scene = game::SceneController::instance();
  auto me = scene->getMainPlayerVo();
  ASSERT_NE(me, nullptr);
  // Skin 1 (a weapon look) is first in the list and can be activated.
  ASSERT_EQ(host.get("zhuangbanView/btn_action").getText(), "激 活");
  {
    // The four cards name their own skin items, and the selected skin's
    // fight power stands clear of the action button.
    std::set<std::string> names;
    const engine::Rect list = host.get("zhuangbanView/skinList").getWorldRect();
    for (int i = 1; i <= 4; ++i) {
      const std::string name = host.get("zhuangbanView/tile" + std::to_string(i) + "/name").getText();
      EXPECT_FALSE(name.empty()) << "card " << i;
      EXPECT_TRUE(names.insert(name).second) << "two cards are named " << name;
      // A page's four cards show whole in the list's box.
      const engine::Rect card = host.get("zhuangbanView/tile" + std::to_string(i)).getWorldRect();
      EXPECT_TRUE(card.getMinX() >= list.getMinX() - 1 && card.getMaxX() <= list.getMaxX() + 1)
          << "card " << i << " is cut by the list's edge";
    }
    EXPECT_EQ(host.get("zhuangbanView/lab_title").getText(), host.get("zhuangbanView/tile1/name").getText());
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
      return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
    };
    const engine::Rect button = host.get("zhuangbanView/btn_action").getWorldRect();
    for (const char* part : {"_fightBg", "_fightImg", "_fightValue"}) {
      qv::Widget* w = host.find(std::string("zhuangbanView/fight/") + part);
      ASSERT_NE(w, nullptr) << part;
      EXPECT_FALSE(overlap(w->getWorldRect(), button)) << part << " lies over the action button";
    }
  }
  // Its attributes are coloured lines in a rich text, and the button pulses while it can be activated.
  EXPECT_STREQ(host.get("zhuangbanView/attr1").getTypeName(), "RichText");
  EXPECT_NE(host.get("zhuangbanView/attr1").getText().find("<font"), std::string::npos);
  {
    qv::Widget* pulse = host.get("zhuangbanView/btn_action").getChild("flashimg");
    EXPECT_TRUE(pulse && pulse->isVisible()) << "the activation does not pulse";
    // The pulse's frame keeps clear of the fight plate too, and the cost line
    // names the item after its own caption, not as a second title.
    if (pulse)
      for (const char* part : {"_fightBg", "_fightImg", "_fightValue"})
        if (qv::Widget* w = host.find(std::string("zhuangbanView/fight/") + part)) {
          const engine::Rect a = w->getWorldRect(), b = pulse->getWorldRect();
          EXPECT_FALSE(a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY())
              << part << " lies over the button's pulse";
        }
    qv::Widget* caption = host.get("zhuangbanView/lab_cost").getChild("caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getText(), "消耗：");
    // The activation's cost names the skin's item with its count.
    const auto first = game::zhuangbanController::skinRow(1, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(host.get("zhuangbanView/lab_cost").getText(),
              host.get("zhuangbanView/tile1/name").getText() + "*" + std::to_string(first->req_num));
  }
  // The preview's figure loads its pictures (none fails as a model without any).
  {
    qv::Widget* preview = host.find("zhuangbanView/preview");
    ASSERT_NE(preview, nullptr);
    std::vector<AnimationNode*> figures;
    for (engine::Node* n : preview->getChildren())
      if (auto* a = dynamic_cast<AnimationNode*>(n)) figures.push_back(a);
    ASSERT_FALSE(figures.empty()) << "the preview shows no figure";
    ASSERT_TRUE(until([&] {
      for (AnimationNode* a : figures)
        if (!a->getAnimationSet() || a->getAnimationSet()->getLoader()->getLoadState() != FrameAnimationLoader::LOADED) return false;
      return true;
    }, 5)) << "a piece of the preview's figure has no pictures";
  }
  // The preview wears each skin's look from models that are drawn: every
  // look of the skin table names a model with pictures.
  for (int64_t skin : game::zhuangbanController::dressUpList())
    if (const auto row = game::zhuangbanController::skinRow(skin, 1)) {
      const int64_t model = row->type == 2 ? row->look + 1 : row->look;
      EXPECT_TRUE(std::filesystem::exists(CLIENT_BINARY_DIR "/art/model/" + std::to_string(model) + "/" + std::to_string(model) + "01.png"))
          << "skin " << skin << " wears look " << model << ", which has no pictures";
    }
  // A skin that can be activated marks its tile, the skins tab (badge 939)
  // and the system menu's button (its parent row), and no other tab.
  {
    core::View* window = core::UI::instance().getOpenedUI("zhuangbanBaseView");
    ASSERT_NE(window, nullptr);
    auto tab = [&](int i) { return window->widget("pageRBtn" + std::to_string(i)); };
    ASSERT_NE(tab(1), nullptr);
    ASSERT_TRUE(until([&] { return tab(1)->getChild("red_dot") != nullptr; }, 3)) << "the skins tab shows no badge";
    EXPECT_NE(host.get("zhuangbanView/tile1").getChild("red_dot"), nullptr) << "the skin's tile shows no badge";
    EXPECT_NE(host.get("sysBtn12").getChild("red_dot"), nullptr) << "the system menu's dress-up button shows no badge";
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(tab(i)->getChild("red_dot"), nullptr) << "tab " << i;
  }
  ASSERT_TRUE(host.click("zhuangbanView/btn_action"));
  ASSERT_TRUE(until([&] { return skins.of(roadRole).own.count(1) == 1; }));
  ASSERT_TRUE(until([&] { return game::zhuangbanController::instance()->model().level(1) == 1; }));
  {
    // The selected skin's attributes stand in two columns, the names and the
    // values centred; the total lists the activated skin's lines below its
    // caption; a skin without a skill shows the note in the skill's place.
    auto digits = [](const std::string& t) { return t.find_first_of("0123456789") != std::string::npos; };
    auto plain = [](std::string t) {
      for (size_t a; (a = t.find('<')) != std::string::npos;) t.erase(a, t.find('>', a) - a + 1);
      return t;
    };
    const std::string name1 = host.get("zhuangbanView/attrName1").getText(), value1 = host.get("zhuangbanView/attr1").getText();
    EXPECT_FALSE(plain(name1).empty()) << name1;
    EXPECT_FALSE(digits(plain(name1))) << "a value in the name column: " << name1;
    EXPECT_EQ(value1.rfind("<font align='center'>", 0), 0u) << value1;
    EXPECT_TRUE(digits(plain(value1))) << value1;
    EXPECT_EQ(plain(value1).find(plain(name1)), std::string::npos) << "the name in the value column: " << value1;
    ASSERT_TRUE(until([&] { return !host.get("zhuangbanView/total1").getText().empty(); }, 3)) << "no total after activation";
    EXPECT_EQ(host.get("zhuangbanView/total").getText(), "总属性");
    EXPECT_NE(host.get("zhuangbanView/skill").isVisible(), host.get("zhuangbanView/skillNote").isVisible());
    for (const std::string& fault :
         qv::layoutFaults(*host.find("zhuangbanView"), qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  // With more of the item in the bag it levels and is worn.
  ASSERT_TRUE(until([&] { return host.get("zhuangbanView/btn_action").getText() == "升 级"; }, 3));
  ASSERT_TRUE(host.click("zhuangbanView/btn_action"));
  ASSERT_TRUE(until([&] { return game::zhuangbanController::getSkillShow(roadRole, 1) > 0; }, 5));
  EXPECT_EQ(skins.of(roadRole).own.at(1), 2);
  const int64_t look = game::zhuangbanController::skinRow(1, 1)->look;
  EXPECT_EQ(me->getWeaponModelId(), look) << "the world draws the worn skin";

  // The title page: the owned title is put over the head.
  ASSERT_TRUE(host.click("pageRBtn2"));
  ASSERT_TRUE(until([&] { return opened("chengweiBaseView") && host.find("chengweiBaseView/title1"); }, 3));
  EXPECT_FALSE(host.get("chengweiBaseView/title1/look").getChildren().empty()) << "the title's look does not play in its row";
  ASSERT_TRUE(host.click("chengweiBaseView/title1/btn1"));
  ASSERT_TRUE(until([&] { return me->getTitleId() == 1; }, 5)) << "the title is not shown over the head";
  EXPECT_EQ(host.get("chengweiBaseView/title1/btn1").getText(), "取消");
  // The timed title counts down.
  ASSERT_TRUE(host.click("chengweiBaseView/title2/btn1"));
  ASSERT_TRUE(until([&] { return me->getTitleId() == 2; }, 5));
  EXPECT_NE(host.get("chengweiBaseView/timeLab").getText().find("剩余时间"), std::string::npos);
  // The automatic choice leaves a shown title alone and shows the first owned
  // one when none shows.
  auto* titles = game::chengweiController::instance();
  ASSERT_NE(titles, nullptr);
  const size_t asked = server.count("enable_title");
  titles->AutoUseTitle();
  until([] { return false; }, 0.5);
  EXPECT_EQ(server.count("enable_title"), asked) << "a title already shows";
  ASSERT_TRUE(host.click("chengweiBaseView/title2/btn1"));
  ASSERT_TRUE(until([&] { return me->getTitleId() == 0; }, 5)) << "the shown title was not put away";
  titles->AutoUseTitle();
  ASSERT_TRUE(until([&] { return me->getTitleId() == 1; }, 5)) << "the first owned title was not shown";

  // The display settings: the legend weapon is hidden in the world. Its
  // tile elsewhere carries a legend-set mark, which the settings row leaves out.
  auto& kinds = core::ItemMarks::itemKinds();
  struct Restore {
    core::ItemMarks::ItemKinds saved;
    ~Restore() { core::ItemMarks::itemKinds() = saved; }
  } restore{kinds};
  kinds.szType = [](int64_t t) { return t == 1101061 ? 1 : 0; };
  kinds.equipLevel = [](int64_t) { return 1; };
  ASSERT_TRUE(host.click("pageRBtn3"));
  ASSERT_TRUE(until([&] { return opened("PlayerShowSetView"); }, 3));
  EXPECT_EQ(host.get("PlayerShowSetView/des").getText(), core::Common::lang(192));
  EXPECT_FALSE(core::Common::lang(192).empty());
  ASSERT_TRUE(host.click("PlayerShowSetView/subTab2"));
  ASSERT_TRUE(until([&] { return host.find("PlayerShowSetView/row1/tick") != nullptr; }, 3)) << "no legend weapon row";
  {
    // The row shows the piece as an item tile without its legend-set mark,
    // which the same tile elsewhere carries.
    qv::Widget* icon = host.find("PlayerShowSetView/row1/icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPicture(), core::UIUtil::getItemIcon(1101061));
    EXPECT_EQ(icon->getChild("szIcon"), nullptr) << "the legend-set mark is drawn on the settings row";
    qv::Widget* elsewhere = host.get("PlayerShowSetView/row1").clone("elsewhere");
    game::ItemTiles::draw(elsewhere, core::Value::table({{"item_type", core::Value(1101061)}}));
    EXPECT_NE(elsewhere->getChild("icon")->getChild("szIcon"), nullptr) << "the piece has no legend-set mark to leave out";
    elsewhere->destroy();
  }
  // A tap on the selected sub-tab keeps its list as it stands.
  qv::Widget* listed = host.find("PlayerShowSetView/row1");
  ASSERT_TRUE(host.click("PlayerShowSetView/subTab2"));
  EXPECT_EQ(host.find("PlayerShowSetView/row1"), listed) << "the selected sub-tab's list was built again";
  EXPECT_TRUE(me->getIsShowSZWeapon());
  const size_t sentBefore = server.count("set_module_data");
  ASSERT_TRUE(host.click("PlayerShowSetView/row1/tick"));
  EXPECT_FALSE(me->getIsShowSZWeapon()) << "the look is still drawn";
  // The server learns the settings as the page goes, not at each tick.
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("set_module_data"), sentBefore) << "a tick was sent while the page is open";
  const size_t sceneKeys = me->getSceneSet().size();
  size_t playerKeys = 0;
  if (const core::Table* t = game::MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_PLAYER_SET).tablePtr())
    for (const core::Key& k : t->sortedKeys()) playerKeys += k.isInt() ? 1 : 0;
  ASSERT_GT(sceneKeys, 0u);
  core::UI::instance().close("zhuangbanBaseView");
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET);
    return rec && rec->ints.count(1) && rec->ints.at(1) == 1;
  }, 5)) << "the server did not keep the setting";
  // One message per entry of each record, changed or not.
  EXPECT_TRUE(until([&] { return server.count("set_module_data") >= sentBefore + sceneKeys + playerKeys; }, 2));
  EXPECT_EQ(server.count("set_module_data"), sentBefore + sceneKeys + playerKeys);
}

}  // namespace

namespace {

// In the camp fight mode another player's name is green when he stands in
// the main player's camp and red-orange otherwise; when the main player's own
// camp changes, the names already drawn change with it.
TEST_F(LooksRoadTest, TheOwnCampChangeRecoloursOtherPlayersNames) {
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  auto* scene = game::SceneController::instance();
  scene::SceneView* view = scene::SceneView::instance();
  scene::PlayerSo* bot = nullptr;
  ASSERT_TRUE(until([&] {
    bot = view ? dynamic_cast<scene::PlayerSo*>(view->getActor(kTownBot)) : nullptr;
    return bot && bot->title() && bot->title()->getRow(scene::TitleRo::Name) && scene->getMainPlayerVo();
  }, 10)) << "the scripted player's name is not drawn";
  const auto colour = [&] { return bot->title()->getRow(scene::TitleRo::Name)->getTextColour(); };
  scene->getPlayer(kTownBot)->setCamp(2);
  scene->getMainPlayerVo()->setCamp(1);
  server.push("pk_mode", {core::Value(static_cast<long long>(GameConsts::PK_MODE::PKSAFE_CAMP))});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().pkMode == GameConsts::PK_MODE::PKSAFE_CAMP; }));
  EXPECT_EQ(colour(), core::Color::PKCOLOR) << "another camp";
  scene->getMainPlayerVo()->setCamp(2);
  EXPECT_EQ(colour(), core::Color::GREEN) << "the own camp changed to his";
  scene->getMainPlayerVo()->setCamp(3);
  EXPECT_EQ(colour(), core::Color::PKCOLOR) << "and away again";
}

}  // namespace

namespace {

// The server's status mask of another player: invincible and possessed by
// the killer god, he shows the glow and the god's figure of the shipped
// looks; when the mask clears, both go.
TEST_F(LooksRoadTest, AnInvinciblePossessedPlayerShowsTheGlowAndTheKillerGod) {
  namespace ST = ObjectConsts::STATUS_TYPE;
  namespace Parts = RenderObjectConsts::Parts;
  apptest::GeneratedArtFirst art;
  ASSERT_NO_FATAL_FAILURE(enterBesideTheBot());
  scene::SceneView* view = scene::SceneView::instance();
  scene::PlayerSo* bot = nullptr;
  ASSERT_TRUE(until([&] {
    bot = view ? dynamic_cast<scene::PlayerSo*>(view->getActor(kTownBot)) : nullptr;
    return bot && bot->getRo() && bot->getRo()->getParts(Parts::Body);
  }, 10)) << "the scripted player is not drawn";
  const double word = std::ldexp(1.0, ST::STATUS_UNATKABLE) + std::ldexp(1.0, ST::STATUS_MS_APPEND);
  core::Value mask = core::Value::array();
  mask.push(core::Value(word));
  server.push("status_mask", {core::Value(static_cast<long long>(kTownBot)), mask});
  ASSERT_TRUE(until([&] { return bot->isShowKillerGod(); })) << "the mask did not arrive";
  ASSERT_TRUE(until([&] { return bot->getRo()->getParts(Parts::Killler) != nullptr; })) << "no killer god";
  EXPECT_NE(bot->getRo()->getParts(Parts::Unatkable), nullptr) << "no glow";
  EXPECT_TRUE(bot->isShowKillerGod());
  core::Value none = core::Value::array();
  none.push(core::Value(0.0));
  server.push("status_mask", {core::Value(static_cast<long long>(kTownBot)), none});
  ASSERT_TRUE(until([&] { return bot->getRo()->getParts(Parts::Killler) == nullptr; }));
  EXPECT_EQ(bot->getRo()->getParts(Parts::Unatkable), nullptr);
}

}  // namespace
