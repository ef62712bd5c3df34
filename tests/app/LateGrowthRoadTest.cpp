// The official rank, synthesis, the equipment collection and the holy
// spirits in the client booted as main boots it, against the stand-in
// server: the menu opens the official-rank window, whose button raises the
// rank on the server and puts its stage over the player's head; the menu's
// synthesis window makes a skill book; the collection window claims the
// first prize of its stage; the ranking page opens the holy-spirit window.
#include <gtest/gtest.h>

#include "platform/qv/ScrollView.h"

#include <algorithm>


#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "core/utils/Common.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/set/setController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/GuanZhi/view/GuanZhiViews.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/collectSuite/collectSuiteController.h"
#include "qvgame/collectSuite/view/collectSuite.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "core/uiutil/Badges.h"
#include "qvgame/lunhui/lunhuiController.h"
#include "qvgame/lunhui/view/lunhuiNewView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/lunhui/view/lunhuiViews.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/shengling/view/shenglingViews.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Inspect.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/Collection.h"
#include "tools/gameserver/Combine.h"
#include "tools/gameserver/HolySpirits.h"
#include "tools/gameserver/Official.h"
#include "tools/gameserver/Reincarnation.h"
#include "tools/gameserver/Synthesis.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;

class LateGrowthRoadTest : public apptest::ClientBootFixture {
 protected:
  LateGrowthRoadTest() : ClientBootFixture("lateroad", {0, "官运亨通", 11, 150, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Combine combine{server, bag};
  gameserver::Official official{server, bag};
  gameserver::Synthesis synthesis{server, bag};
  gameserver::Collection collection{server, bag};
  gameserver::HolySpirits spirits{server};
  gameserver::Reincarnation reincarnation{server, bag};
  gameserver::Inspect inspect{server, bag};
  void SetUp() override {
    ClientBootFixture::SetUp();
    // The scripted players hold official levels; the official ranking ranks
    // the levels the official feature keeps.
    server.withWorld([](gameserver::World& w) { gameserver::Bots::populate(w); });
    gameserver::Ranks::install(server, {{9, [this](int64_t id) { return official.level(id); }}});
  }

  void openMenuEntry(int id, const std::string& window) {
    ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
    auto shown = [](const qv::Widget* w) {
      for (; w; w = w->getParentWidget())
        if (!w->isVisible()) return false;
      return true;
    };
    if (!shown(host.find("sysBtn" + std::to_string(id)))) {
      ASSERT_TRUE(host.click("change_menu"));
      until([] { return false; }, 0.4);
    }
    ASSERT_TRUE(host.click("sysBtn" + std::to_string(id))) << "the menu offers no entry " << id;
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << window;
  }
  void expectSoundLayout(const std::vector<std::string>& names) {
    std::vector<const qv::Widget*> trees;
    for (const std::string& n : names)
      if (auto* v = core::UI::instance().getOpenedUI(n)) trees.push_back(v->ui());
    for (const std::string& fault : qv::layoutFaults(trees, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  const gameserver::Received* last(const std::string& name) {
    static gameserver::Received kept;
    const auto all = server.received(name);
    if (all.empty()) return nullptr;
    kept = all.back();
    return &kept;
  }
};

TEST_F(LateGrowthRoadTest, TheRankRisesOverTheHeadABookIsMadeAPrizeClaimedAndTheSpiritsShown) {
  official.setRecord(roadRole, {0, 250, 0, 0, {}});
  bag.put(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 1101131);
  bag.put(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL, 2, 1102131);
  bag.put(roadRole, PT::PACKAGE_TYPE_EQUIP_NORMAL, 3, 1103131);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 5, 5101010, 3);  // a skill book's pages
  bag.put(roadRole, PT::PACKAGE_TYPE_OFFICIAL, 1, 1801010);    // a worn piece of the first official suit
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 6, 1110010);     // a combo-suit piece
  spirits.give(1, {424242, 3, "云游客"});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* gz = game::GuanZhiController::instance();
  ASSERT_NE(gz, nullptr);
  ASSERT_TRUE(until([&] { return gz->getGuanzhiData().isTable(); })) << "the official record never arrived";
  EXPECT_EQ(game::GuanZhiController::get_gz_level(), 0);
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");

  // --- the official rank: the menu opens its window on the main page ---
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(20, "GuanZhiBaseView"));
  ASSERT_TRUE(until([&] { return opened("GuanZhiView"); }, 10));
  expectSoundLayout({"GuanZhiBaseView", "GuanZhiView"});
  EXPECT_EQ(host.get("GuanZhiView/upLevelValue").getText(), "250/100");
  // Before the first level: the first level's attributes under stage 0, no fight, no pip, the bar below empty.
  EXPECT_EQ(host.get("GuanZhiView/s_cur_stage").getPicture(), "ui/gz_name/a_gz_stage_0.png");
  EXPECT_EQ(host.get("GuanZhiView/s_curAttr").getText(),
            ConfigManager::getTheAttrFormatStr({game::GuanZhiController::levelRow(1).get("attribute_id").asInt()}));
  EXPECT_EQ(host.get("GuanZhiView/right").getIntParam("fight"), 0);
  EXPECT_NE(host.find("GuanZhiView/right/_fightBg"), nullptr) << "the fight badge stands on the right panel";
  EXPECT_DOUBLE_EQ(host.as<qv::ProgressBar>("GuanZhiView/upLevelPb").getValue(), -25);
  EXPECT_NE(host.get("GuanZhiView/gy_get_view/lab_des").getText().find("再升<font color='#08aa00'>1等</font>"), std::string::npos);
  // The help and the ways to get feat.
  ASSERT_TRUE(host.click("GuanZhiView/s_help_btn"));
  {
    auto& tips = game::TipController::instance();
    ASSERT_FALSE(tips.shown().empty());
    EXPECT_EQ(tips.shown().back().kind, game::TipKind::TextTips);
    EXPECT_EQ(tips.shown().back().text, core::Common::lang(47));
    EXPECT_FALSE(tips.shown().back().text.empty());
    tips.closeConfirm(tips.openDialogs().back());
    ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 5));
    ASSERT_TRUE(host.click("GuanZhiView/gzProBG/get_way_type"));
    ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10));
    ASSERT_NE(tips.getWayWindow(), nullptr);
    EXPECT_EQ(tips.getWayWindow()->id, 101);
  }
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  {
    // Every task row shows the icon of the money it pays beside the sum.
    auto& tasks = host.as<qv::ListView>("GuanZhiView/s_task_list");
    ASSERT_FALSE(tasks.getItems().empty());
    for (qv::Widget* row : tasks.getItems()) {
      const int64_t type = row->getIntParam("type");
      core::Value rows = ConfigManager::getConfig("OfficialTaskData", core::Value(type));
      if (rows.isTable() && rows.get("type").isNil()) rows = rows.get(int64_t{1});
      ASSERT_NE(row->getChild("awardIcon"), nullptr);
      EXPECT_EQ(row->getChild("awardIcon")->getPicture(), core::UIUtil::getItemIcon(rows.get("award_money_type").asInt())) << type;
      EXPECT_FALSE(row->getChild("awardIcon")->getPicture().empty()) << type;
      EXPECT_EQ(row->getChild("gxz_num")->getText(), std::to_string(rows.get("award_official_scr").asInt())) << type;
    }
  }
  ASSERT_TRUE(host.click("GuanZhiView/upLevelBtn"));
  ASSERT_TRUE(until([&] { return game::GuanZhiController::get_gz_level() == 1; })) << "the rise was not accepted";
  EXPECT_EQ(server.count("guanzhi_level_up"), 1u);
  EXPECT_EQ(official.record(roadRole).feat, 150) << "the server charges its own price";
  ASSERT_TRUE(until([&] { return host.get("GuanZhiView/upLevelValue").getText() == "150/200"; }))
      << "the page did not redraw from the new record";
  // The first stage reached: the stage-up pop-up names it with its pictures and the share it suppresses.
  ASSERT_TRUE(until([&] { return opened("GuanZhiUpShowView"); }, 10)) << "no stage-up pop-up";
  EXPECT_EQ(host.get("GuanZhiUpShowView/curStage").getPicture(), "ga_level_1.png");
  EXPECT_EQ(host.get("GuanZhiUpShowView/imgDes").getPicture(), "ga_des_1.png");
  EXPECT_NE(host.get("GuanZhiUpShowView/labDes2").getText().find("的玩家！"), std::string::npos);
  EXPECT_GT(host.get("GuanZhiUpShowView/showIcon").getNumberOfRunningWidgetActions(), 0u) << "the icon does not bob";
  expectSoundLayout({"GuanZhiUpShowView"});
  core::UI::instance().close("GuanZhiUpShowView");
  ASSERT_TRUE(until([&] { return !opened("GuanZhiUpShowView"); }, 10));
  EXPECT_EQ(host.get("GuanZhiView/s_cur_stage").getPicture(), "ui/gz_name/a_gz_stage_1.png");
  EXPECT_EQ(host.get("GuanZhiView/right").getIntParam("fight"),
            config::fightCapacity(game::GuanZhiController::levelRow(1).get("attribute_id").asInt()));
  {
    // The player's own figure stands on the page.
    const auto look = game::GuanZhiController::playerLook();
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(host.get("GuanZhiView/roleImg").getIntParam("body"), look->body);
    EXPECT_EQ(host.get("GuanZhiView/roleImg").getIntParam("weapon"), look->weapon);
    // The strip of stage names starts at the first stage and lights the current one.
    auto& strip = host.as<qv::ListView>("GuanZhiView/s_gz_list");
    ASSERT_GE(strip.getItems().size(), 2u);
    EXPECT_EQ(strip.getItems()[0]->getChild("gz_name")->getPicture(), "stage_1_n.png");
    EXPECT_EQ(strip.getItems()[0]->getPicture(), "gz_yl_s.png");
    EXPECT_EQ(strip.getItems()[1]->getPicture(), "gz_yl_n.png");
  }
  // The reached grade's pip glows; the next one does not.
  EXPECT_NE(host.find("GuanZhiView/gz_lv_1/effect79993"), nullptr);
  EXPECT_EQ(host.find("GuanZhiView/gz_lv_2/effect79993"), nullptr);
  // The stage stands over the player's head in the world.
  auto* sv = scene::SceneView::instance();
  ASSERT_NE(sv, nullptr);
  ASSERT_TRUE(until([&] {
    auto* me = sv->getMainPlayer();
    scene::TitleRo* t = me ? me->title() : nullptr;
    qv::Widget* row = t ? t->getRow(scene::TitleRo::OfficialRank) : nullptr;
    return row && row->isVisible() && row->getPicture() == "ui/gz_name/a_gz_stage_1.png";
  })) << "no rank row over the player";
  // The first stage's seal is claimed once the stage is reached.
  ASSERT_TRUE(until([&] { return host.find("GuanZhiView/gy_get_view/get_btn")->isVisible(); }));
  ASSERT_TRUE(host.click("GuanZhiView/gy_get_view/get_btn"));
  ASSERT_TRUE(until([&] {
    return game::MainPlayData::instance().getModuleData(MT::MODULE_TYPE_OFFICIAL_LEVEL_PRIZE).get(int64_t{1}).asInt() == 1;
  })) << "the seal was not given: " << server.count("takeOfficialLevelPrize") << " asked";
  // Asking for a level the feat does not pay for sends nothing: the ways to get feat show.
  ASSERT_TRUE(host.click("GuanZhiView/upLevelBtn"));
  EXPECT_TRUE(until([&] { return opened("TipGetWayView"); }, 10));
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  EXPECT_EQ(server.count("guanzhi_level_up"), 1u);
  // The preview lists every stage by its first level's rank name.
  ASSERT_TRUE(host.click("GuanZhiView/gz_yl"));
  ASSERT_TRUE(until([&] { return opened("GuanZhiYLView"); }, 10));
  expectSoundLayout({"GuanZhiYLView"});
  EXPECT_EQ(host.get("GuanZhiYLView/s_task_list/stage1/gz_stage_name").getText(), "从九品");
  EXPECT_EQ(host.get("GuanZhiYLView/s_task_list/stage1/gz_name").getPicture(), "stage_1_n.png");
  EXPECT_EQ(host.find("GuanZhiYLView/s_task_list/stage21"), nullptr) << "a hundred levels make twenty stages";
  ASSERT_TRUE(host.click("GuanZhiYLView/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("GuanZhiYLView"); }, 10));

  // The honorific-title page: the worn piece's attributes and power, and the
  // ten stages, a touch on one showing its pieces.
  ASSERT_TRUE(host.click("baseBigWin/conTabs/pageRBtn3"));
  ASSERT_TRUE(until([&] { return opened("GuanZhiEquipView"); }, 10));
  expectSoundLayout({"GuanZhiBaseView", "GuanZhiEquipView"});
  auto* titlePage = dynamic_cast<game::GuanZhiEquipView*>(core::UI::instance().getOpenedUI("GuanZhiEquipView"));
  ASSERT_NE(titlePage, nullptr);
  EXPECT_EQ(titlePage->activeCount(), 1);
  {
    // One attribute row per worn attribute: the name, and the value centred.
    auto& attrs = host.as<qv::ListView>("GuanZhiEquipView/attr_list");
    ASSERT_FALSE(attrs.getItems().empty());
    EXPECT_NE(attrs.getItems()[0]->getChild("lab_attr")->getText().find("#a57e59"), std::string::npos);
    const std::string value = attrs.getItems()[0]->getChild("lab_val")->getText();
    EXPECT_EQ(value.rfind("<font align = 'center'>", 0), 0u) << value;
    EXPECT_NE(value.find("<font color='#e2cfbd'>"), std::string::npos) << value;
  }
  const auto total = game::GuanZhiController::getWornTotal();
  EXPECT_GT(total.fight, 0);
  EXPECT_EQ(host.get("GuanZhiEquipView/fight_bg").getIntParam("fight"), total.fight);
  EXPECT_NE(host.find("GuanZhiEquipView/fight_bg/_fightBg"), nullptr) << "the fight badge stands in its place";
  EXPECT_EQ(host.get("GuanZhiEquipView/s_equip/equip_1").getPicture(), core::UIUtil::getItemIcon(1801010)) << "the worn piece's icon";
  EXPECT_NE(host.get("GuanZhiEquipView/lab_req").getText().find("<font color='#ff0000'>穿戴" +
                                                                  game::GuanZhiController::suitOfStage(1).get("name").toText() + "：1/10</font>"),
            std::string::npos)
      << "the wear line names the next stage's suit: " << host.get("GuanZhiEquipView/lab_req").getText();
  EXPECT_FALSE(game::GuanZhiController::suitOfStage(1).get("name").toText().empty());
  // The help, and the ways to get official equipment beside the link.
  ASSERT_TRUE(host.click("GuanZhiEquipView/btn_help"));
  EXPECT_EQ(game::TipController::instance().shown().back().text, core::Common::lang(234));
  game::TipController::instance().closeConfirm(game::TipController::instance().openDialogs().back());
  ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 5));
  ASSERT_TRUE(host.click("GuanZhiEquipView/btn_link"));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10));
  EXPECT_EQ(game::TipController::instance().getWayWindow()->id, 10121);
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  EXPECT_TRUE(host.get("GuanZhiEquipView/stage_list/stage1/arrow").isVisible());
  EXPECT_TRUE(host.get("GuanZhiEquipView/stage_list/stage2/icon").isGrey()) << "a stage above the title reads grey";
  ASSERT_TRUE(host.click("GuanZhiEquipView/stage_list/stage3"));
  EXPECT_EQ(titlePage->shownStage(), 3);
  EXPECT_EQ(titlePage->activeCount(), 0);
  EXPECT_EQ(host.get("GuanZhiEquipView/equip_bg").getPicture(), "ui/gz_name/equip_3.png");
  EXPECT_EQ(host.get("GuanZhiEquipView/s_equip/equip_6").getPicture(), "equip_5.png") << "slot 6 shares slot 5's placeholder";
  expectSoundLayout({"GuanZhiBaseView", "GuanZhiEquipView"});
  EXPECT_TRUE(host.get("GuanZhiEquipView/stage_list/stage3/arrow").isVisible());
  EXPECT_FALSE(host.get("GuanZhiEquipView/stage_list/stage1/arrow").isVisible());
  // The shown stage's row holds the raise's checks: no piece of it worn, a tip and nothing sent.
  ASSERT_TRUE(host.get("GuanZhiEquipView/btn_action").isVisible()) << "the title is below the top";
  {
    const size_t sent = server.count("up_official_title");
    ASSERT_TRUE(host.click("GuanZhiEquipView/btn_action"));
    EXPECT_EQ(server.count("up_official_title"), sent);
    const auto& tips = game::TipController::instance().shown();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back().text, "请穿戴全部套装部件");
  }
  // A swipe moves one stage on its first movement: leftwards on, rightwards back.
  ASSERT_TRUE(host.drag("GuanZhiEquipView/touch_node", -60, 0));
  EXPECT_EQ(titlePage->shownStage(), 4) << "a leftward swipe did not show the next stage";
  ASSERT_TRUE(host.drag("GuanZhiEquipView/touch_node", 60, 0));
  EXPECT_EQ(titlePage->shownStage(), 3) << "a rightward swipe did not show the previous stage";
  EXPECT_EQ(host.get("GuanZhiEquipView/equip_bg").getPicture(), "ui/gz_name/equip_3.png");

  // The task notice, asked for by its name: the grade's condition and award,
  // the grade kept in the settings, closed by itself after six seconds; a
  // touch on it opens the official window.
  const core::Value grade = ConfigManager::getConfig("OfficialTaskData", core::Value(1)).get(1);
  ASSERT_TRUE(grade.isTable());
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touched" : "left alone");
    core::UI::instance().open("GuanZhiAchieve");
    ASSERT_TRUE(until([&] { return opened("GuanZhiAchieve"); }, 10));
    auto* notice = dynamic_cast<game::GuanZhiAchieve*>(core::UI::instance().getOpenedUI("GuanZhiAchieve"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(host.get("GuanZhiAchieve/s_award").getText(), "");
    notice->updateInfo(grade);
    EXPECT_EQ(host.get("GuanZhiAchieve/s_condition").getText(), "角色等级达到60级");
    EXPECT_EQ(host.get("GuanZhiAchieve/s_award").getText(),
              "<font>荣耀值+200  " + ConfigManager::getItemName(core::Value(4010002)) + "+1</font>");
    EXPECT_EQ(game::setController::instance()->getSetData().get(game::setConst::GZ_TASK_NOTICE_ID + 1).asInt(), 1);
    expectSoundLayout({"GuanZhiAchieve"});
    if (touch) {
      ASSERT_TRUE(host.click("GuanZhiAchieve/base_bg"));
      ASSERT_TRUE(until([&] { return !opened("GuanZhiAchieve"); }, 1));
      EXPECT_TRUE(opened("GuanZhiBaseView"));
    } else {
      EXPECT_FALSE(until([&] { return !opened("GuanZhiAchieve"); }, 5)) << "closed before six seconds";
      ASSERT_TRUE(until([&] { return !opened("GuanZhiAchieve"); }, 2));
      ASSERT_TRUE(until([&] { return host.find("GuanZhiAchieve") == nullptr; }, 2)) << "the closed notice stays drawn";
    }
  }
  ASSERT_TRUE(host.click("baseBigWin/conTabs/pageRBtn1"));
  ASSERT_TRUE(until([&] { return opened("GuanZhiView"); }, 10));

  // The ranking page lists the scripted players' ranks, draws each of the
  // top three's figure from what an inspection of them answers, and opens
  // the holy spirits.
  ASSERT_TRUE(host.click("baseBigWin/conTabs/pageRBtn2"));
  ASSERT_TRUE(until([&] { return opened("GuanZhiRankView"); }, 10));
  auto* rankPage = dynamic_cast<game::GuanZhiRankView*>(core::UI::instance().getOpenedUI("GuanZhiRankView"));
  ASSERT_NE(rankPage, nullptr);
  ASSERT_TRUE(until([&] { return rankPage->queried()[2] != 0; }, 10)) << "the page did not ask for the top three";
  for (int place = 1; place <= 3; ++place) {
    SCOPED_TRACE(place);
    const std::string node = "GuanZhiRankView/rank_view_base/rank_order_" + std::to_string(place) + "/effectNode_" + std::to_string(place);
    const int64_t holder = rankPage->queried()[static_cast<size_t>(place - 1)];
    std::string name;
    int64_t look = 0;
    server.withWorld([&](gameserver::World& w) {
      if (const auto* p = w.playerByRole(holder)) name = p->name, look = p->look;
    });
    ASSERT_FALSE(name.empty()) << "place " << place << " holds no player of the world";
    EXPECT_EQ(host.get("GuanZhiRankView/rank_view_base/rank_order_" + std::to_string(place) + "/rank_name").getText(), name);
    ASSERT_TRUE(until([&] { return host.find(node + "/figure") != nullptr; }, 10)) << "no figure for " << name;
    // Without a body skin the figure wears the holder's clothes (a dress made
    // for both sexes in the body of the holder's sex), or the bare body of the holder's sex.
    const int64_t sex = look == 0 ? 1 : look % 10;
    int64_t body = 2010000 + sex;
    if (const auto* looks = gameserver::Bots::looksOf(holder)) {
      const auto worn = looks->packages.find(PT::PACKAGE_TYPE_EQUIP_NORMAL);
      if (worn != looks->packages.end() && worn->second.count(2)) {
        const core::Value dress = ConfigManager::getItemData(core::Value(worn->second.at(2)));
        body = dress.get("animation").asInt() + (dress.get("gender_require").asInt() == 0 ? sex : 0);
      }
    }
    if (game::RoleController::getSkillShow(holder, 2) <= 0) {
      EXPECT_EQ(host.get(node).getIntParam("body"), body);
    }
  }
  // The first place's seal shows its tip.
  ASSERT_TRUE(host.click("GuanZhiRankView/rank_view_base/rank_order_1/gyIconNode"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the seal shows no tip";
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));
  // Every ranking update asks again for the three figures.
  const size_t asked = server.count("query_player_info");
  EXPECT_GE(asked, 3u);
  game::RankController::instance()->query_rank_info(game::RankConst::RANK_TYPE::RANK_TYPE_OFFICIAL, 1, 3);
  ASSERT_TRUE(until([&] { return server.count("query_player_info") >= asked + 3; }, 10))
      << "the update did not ask for the holders again";
  EXPECT_EQ(host.get("GuanZhiRankView/bg").getPicture(), "ui/jpg/gz_rank_bg.jpg");
  ASSERT_TRUE(host.click("GuanZhiRankView/s_rule_btn"));
  EXPECT_EQ(game::TipController::instance().shown().back().text, core::Common::lang(49));
  game::TipController::instance().closeConfirm(game::TipController::instance().openDialogs().back());
  ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 5));
  // The ranking button leads to the whole official ranking on the leaderboard.
  ASSERT_TRUE(host.click("GuanZhiRankView/s_rank_btn"));
  ASSERT_TRUE(until([&] { return opened("rankView"); }, 10)) << "the leaderboard did not open";
  core::UI::instance().close("rankView");
  ASSERT_TRUE(until([&] { return !opened("rankView"); }, 10));
  if (!opened("GuanZhiRankView")) {
    core::UI::instance().open("GuanZhiBaseView", nullptr, {core::Value(int64_t{2})});
    ASSERT_TRUE(until([&] { return opened("GuanZhiRankView"); }, 10));
  }
  ASSERT_TRUE(host.click("GuanZhiRankView/btn_shengling"));
  ASSERT_TRUE(until([&] { return opened("shenglingview"); }, 10)) << "the holy-spirit window";
  expectSoundLayout({"shenglingview"});
  const auto holders = spirits.holders();
  ASSERT_EQ(holders.count(1), 1u);
  ASSERT_TRUE(until([&] { return host.get("shenglingview/s_playername").getText() == "S.1" + holders.at(1).name; }))
      << host.get("shenglingview/s_playername").getText();
  EXPECT_EQ(host.get("shenglingview/s_level").getText(), "Lv." + std::to_string(holders.at(1).level));
  // The selected spirit's button wears its lit name picture, the others their plain one.
  EXPECT_EQ(host.get("shenglingview/bgImg").getPicture(), "ui/jpg/shengling_bg.png");
  EXPECT_EQ(host.get("shenglingview/s_shenglinglist/spirit_1/name").getPicture(), "sl_btnname11.png");
  EXPECT_EQ(host.get("shenglingview/s_shenglinglist/spirit_6/name").getPicture(), "sl_btnname62.png");
  EXPECT_EQ(host.get("shenglingview/s_shenglinglist/spirit_3/icon").getPicture(), "sl_icon_3s.png");
  EXPECT_EQ(host.get("shenglingview/sl_name").getPicture(), "sl_name1.png");
  auto* window = dynamic_cast<game::shenglingview*>(core::UI::instance().getOpenedUI("shenglingview"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->effectShown(), 1);
  ASSERT_TRUE(host.click("shenglingview/s_shenglinglist/spirit_6"));
  EXPECT_EQ(host.get("shenglingview/s_playername").getText(), "虚位以待");
  EXPECT_EQ(host.get("shenglingview/s_level").getText(), "");
  EXPECT_EQ(host.get("shenglingview/s_shenglinglist/spirit_1/name").getPicture(), "sl_btnname12.png");
  EXPECT_EQ(host.get("shenglingview/s_shenglinglist/spirit_6/name").getPicture(), "sl_btnname61.png");
  EXPECT_EQ(host.get("shenglingview/sl_name").getPicture(), "sl_name6.png");
  EXPECT_EQ(window->effectShown(), 6) << "switching spirits leaves one spirit's effect";
  expectSoundLayout({"shenglingview"});
  core::UI::instance().close("shenglingview");
  // The title notice: the title's picture, the weakening and what the level adds.
  core::UI::instance().open("GuanZhiZHNew");
  ASSERT_TRUE(until([&] { return opened("GuanZhiZHNew"); }, 10));
  if (auto* notice = dynamic_cast<game::GuanZhiZHNew*>(core::UI::instance().getOpenedUI("GuanZhiZHNew")))
    notice->updateInfo(core::Value::table({{"level", core::Value(int64_t{1})}}));
  EXPECT_EQ(host.get("GuanZhiZHNew/titleName").getPicture(), "title_zh_1b.png");
  EXPECT_EQ(host.get("GuanZhiZHNew/labAttrName").getText(), game::GuanZhiController::titleGain(1).names);
  EXPECT_NE(host.get("GuanZhiZHNew/labAttrValue").getText().find("<font color='#46b038'>+</font>"), std::string::npos);
  expectSoundLayout({"GuanZhiZHNew"});
  ASSERT_TRUE(host.click("GuanZhiZHNew/btnOk"));
  ASSERT_TRUE(until([&] { return !opened("GuanZhiZHNew"); }, 10));
  // The wear offer of a better piece: its icon, its name at size 20, a fixed power without a backdrop, room for one premium line.
  core::UI::instance().open("GuanZhiGetNew");
  ASSERT_TRUE(until([&] { return opened("GuanZhiGetNew"); }, 10));
  auto* offer = dynamic_cast<game::GuanZhiGetNew*>(core::UI::instance().getOpenedUI("GuanZhiGetNew"));
  ASSERT_NE(offer, nullptr);
  offer->updateViewInfo(core::Value::table({{"item_type", core::Value(int64_t{1802010})}, {"item_id", core::Value(int64_t{777})},
                                            {"attrs", core::Value::array()}}));
  EXPECT_EQ(host.get("GuanZhiGetNew/itemBG/icon").getPicture(), core::UIUtil::getItemIcon(1802010));
  EXPECT_EQ(host.get("GuanZhiGetNew/fightBG/_fightBg").getPicture(), "");
  EXPECT_FALSE(host.get("GuanZhiGetNew/attrValue").isVisible()) << "no premium attribute, no premium block";
  EXPECT_EQ(offer->premiumLines(), 1);
  EXPECT_EQ(host.get("GuanZhiGetNew/imgBG").getHeight(), 325 + 19);
  expectSoundLayout({"GuanZhiGetNew"});
  ASSERT_TRUE(host.click("GuanZhiGetNew/btnClose"));
  ASSERT_TRUE(until([&] { return !opened("GuanZhiGetNew"); }, 10));
  core::UI::instance().close("GuanZhiBaseView");
  ASSERT_TRUE(until([&] { return !opened("GuanZhiBaseView"); }, 10));

  // --- synthesis: the skill-book page makes the book from the bag's pages ---
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(21, "heChengBaseView"));
  ASSERT_TRUE(until([&] { return opened("heChengUpLevelView"); }, 10));
  expectSoundLayout({"heChengBaseView", "heChengUpLevelView"});
  // The help names the page last switched to: text 45 for page 1, 46 for page 3.
  auto& helpTips = game::TipController::instance();
  const auto expectHeChengHelp = [&](const std::string& page, int64_t text) {
    const size_t dialogs = helpTips.openDialogs().size();
    ASSERT_TRUE(host.click(page + "/btn_help"));
    ASSERT_EQ(helpTips.openDialogs().size(), dialogs + 1);
    EXPECT_EQ(helpTips.dialog(helpTips.openDialogs().back())->text, core::Common::lang(text)) << page;
    helpTips.closeConfirm(helpTips.openDialogs().back());
  };
  ASSERT_NO_FATAL_FAILURE(expectHeChengHelp("heChengUpLevelView", 45));
  ASSERT_TRUE(host.click("baseBigWin2/conTabs/pageRBtn3"));
  ASSERT_TRUE(until([&] { return opened("heChengSkillBook"); }, 10));
  ASSERT_TRUE(until([&] { return host.find("heChengSkillBook/grid/tile_1")->isVisible(); }));
  EXPECT_EQ(host.get("heChengSkillBook/grid/tile_1/itemtitle").getText(), "疾风诀·真");
  EXPECT_EQ(host.get("heChengSkillBook/grid/tile_1/item_bg").getPicture(), "book_5101011.png") << "the book's own icon";
  const qv::Widget* bookMarker = host.find("heChengSkillBook/grid/tile_1/item_bg/arrow");
  EXPECT_TRUE(!bookMarker || !bookMarker->isVisible()) << "a skill book has no upgrade marker";
  ASSERT_NO_FATAL_FAILURE(expectHeChengHelp("heChengSkillBook", 46));
  ASSERT_TRUE(host.click("heChengSkillBook/grid/tile_1/btn_uplevel"));
  auto* bagc = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagc->getItemCount(5101011) == 1; })) << "the book was not made";
  EXPECT_EQ(bagc->getItemCount(5101010), 0);
  ASSERT_NE(last("item_formula"), nullptr);
  EXPECT_EQ(last("item_formula")->args.at(0).asInt(), 5101011);
  // The advance page's button waits for the twenty-first reincarnation.
  EXPECT_FALSE(host.get("baseBigWin2/conTabs/pageRBtn2").isVisible());
  // The decomposition page turns a held combo-suit piece into fragments.
  ASSERT_TRUE(host.click("baseBigWin2/conTabs/pageRBtn4"));
  ASSERT_TRUE(until([&] { return opened("lianJiEquipFjView"); }, 10));
  expectSoundLayout({"heChengBaseView", "lianJiEquipFjView"});
  ASSERT_TRUE(until([&] { return host.find("lianJiEquipFjView/grid/tile_1")->isVisible(); }, 10));
  EXPECT_EQ(host.get("lianJiEquipFjView/grid/tile_1/itemtitle").getText(), "连击战剑·一阶");
  const int64_t fragments = bagc->getItemCount(gameserver::Synthesis::kFragment);
  ASSERT_TRUE(host.click("lianJiEquipFjView/grid/tile_1/btn_uplevel"));
  ASSERT_TRUE(until([&] { return bagc->getItemCount(1110010) == 0; }, 10)) << "the piece was not decomposed";
  ASSERT_TRUE(until([&] { return bagc->getItemCount(gameserver::Synthesis::kFragment) == fragments + 5; }, 10));
  // None left: refused on the page, nothing asked.
  const size_t resolves = server.count("item_resolve");
  ASSERT_TRUE(host.click("lianJiEquipFjView/grid/tile_1/btn_uplevel"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("item_resolve"), resolves);
  core::UI::instance().close("heChengBaseView");
  ASSERT_TRUE(until([&] { return !opened("heChengBaseView"); }, 10));

  // --- the equipment collection: three fitting pieces claim the first prize ---
  ASSERT_TRUE(until([&] { return game::collectSuiteController::getModuleData(0) == 1; })) << "no collection stage";
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(22, "collectSuite"));
  expectSoundLayout({"collectSuite"});
  ASSERT_TRUE(until([&] { return game::collectSuiteController::instance()->curPro() == 3; }));
  EXPECT_TRUE(host.find("collectSuite/s_aitem1/getBtn")->isEnabled());
  EXPECT_FALSE(host.find("collectSuite/s_aitem2/getBtn")->isEnabled()) << "five pieces are not worn";
  // The stage's title picture, the prizes' item icons, the jump panel of the timed stages.
  EXPECT_EQ(host.get("collectSuite/l_title").getPicture(), "tzsj_state_1.png");
  auto* collection = dynamic_cast<game::collectSuite*>(core::UI::instance().getOpenedUI("collectSuite"));
  ASSERT_NE(collection, nullptr);
  ASSERT_GT(collection->prizeItem(1), 0);
  EXPECT_EQ(host.get("collectSuite/s_aitem1/icon").getPicture(), core::UIUtil::getItemIcon(collection->prizeItem(1)));
  EXPECT_TRUE(host.get("collectSuite/jumplayer1").isVisible());
  EXPECT_FALSE(host.get("collectSuite/jumplayer2").isVisible());
  EXPECT_EQ(host.get("collectSuite/jumplayer1/jpicon2").getPicture(), "btn_boss.png");
  EXPECT_TRUE(until([&] { return collection->barGlows(); }, 3)) << "the bar's glow never came";
  // The frame's title; the bar is set ten times 0.2 s apart to the value of three pieces (f(10 - 3) = 7.1).
  EXPECT_EQ(host.get("baseBigWin/lblTitle").getText(), "官  职");
  EXPECT_TRUE(until([&] { return !collection->barSetting(); }, 3)) << "the bar's timer never ended";
  EXPECT_DOUBLE_EQ(collection->barShown(), 7.1);
  // A slot without a fitting piece shows the stage's show piece of the
  // player's job, greyed (widgets 2 and 3 trade slots).
  int64_t greyed = 0;
  const int64_t job = game::MainPlayData::instance().job;
  for (int64_t i = 1; i <= 10; ++i) {
    if (!host.get("collectSuite/equip_item_" + std::to_string(i)).isGrey()) continue;
    ++greyed;
    const int64_t slot = i == 2 ? 3 : i == 3 ? 2 : i;
    EXPECT_EQ(collection->shownAt(i), 1000000 + slot * 10000 + job * 1000 + 100) << "widget " << i;
    EXPECT_EQ(host.get("collectSuite/equip_item_" + std::to_string(i)).getPicture(),
              core::UIUtil::getItemIcon(collection->shownAt(i))) << "widget " << i;
  }
  EXPECT_EQ(greyed, 7) << "three of the ten slots hold fitting pieces";
  // A worn fitting piece shows its own icon and its tips, without action buttons.
  int64_t worn = 0;
  for (int64_t i = 1; i <= 10 && !worn; ++i)
    if (collection->shownAt(i) > 0 && !host.get("collectSuite/equip_item_" + std::to_string(i)).isGrey()) {
      worn = i;
      EXPECT_EQ(host.get("collectSuite/equip_item_" + std::to_string(i)).getPicture(),
                core::UIUtil::getItemIcon(collection->shownAt(i)));
    }
  ASSERT_GT(worn, 0) << "no worn piece shown";
  ASSERT_TRUE(host.click("collectSuite/equip_item_" + std::to_string(worn)));
  ASSERT_TRUE(until([&] { return opened("TipItemView") || opened("TipEquipView") || opened("showSkillAndEquipTip"); }, 3))
      << "a tapped piece shows no tips";
  for (const char* tip : {"TipItemView", "TipEquipView"})
    if (opened(tip)) core::UI::instance().close(tip);
  const int64_t stones = bagc->getItemCount(4010002);
  ASSERT_TRUE(host.click("collectSuite/s_aitem1/getBtn"));
  ASSERT_TRUE(until([&] { return game::collectSuiteController::getModuleData(2) == 1; })) << "the prize was not claimed";
  EXPECT_TRUE(until([&] { return bagc->getItemCount(4010002) > stones; }));
  ASSERT_TRUE(until([&] { return host.get("collectSuite/s_aitem1/getBtn/lab1").getText() == "已领取"; }));
  EXPECT_FALSE(host.find("collectSuite/s_aitem1/getBtn")->isEnabled());
  // A prize the pieces do not reach is refused by the server too.
  core::Network::instance().sendMsg("collectsuite_takePrize", {core::Value(int64_t{2})});
  until([&] { return server.count("collectsuite_takePrize") == 2; }, 10);
  until([] { return false; }, 0.3);
  EXPECT_EQ(game::collectSuiteController::getModuleData(2), 1);
  // A jump icon follows its link and the collection makes way.
  ASSERT_TRUE(host.click("collectSuite/jumplayer1/jpicon4"));
  ASSERT_TRUE(until([&] { return opened("newMallBaseView"); }, 10)) << "the shop's icon did not open the shop";
  EXPECT_TRUE(until([&] { return !opened("collectSuite"); }, 10)) << "the collection stayed open";
}

// The character window's reincarnation page leads to the six paths: the page
// shows the path that levels next and its cost in six-path power; the
// level-up is asked of the server, which raises that path and sends the
// record back; without the power the page refuses and asks nothing.
TEST_F(LateGrowthRoadTest, TheSixPathsRiseOnTheServersRecordAndAShortPowerIsRefused) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  reincarnation.setPower(roadRole, 150);
  auto* paths = game::lunhuiController::instance();
  ASSERT_NE(paths, nullptr);
  ASSERT_TRUE(until([&] { return paths->power() == 150; }, 10)) << "no six-path record from the server";
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 10));
  ASSERT_TRUE(host.click("pageRBtn3"));
  ASSERT_TRUE(until([&] { return opened("role_zhuansheng"); }, 10));
  ASSERT_TRUE(host.click("role_zhuansheng/btn_liudao"));
  ASSERT_TRUE(until([&] { return opened("lunhuiView"); }, 10)) << "the six-paths window did not open";
  expectSoundLayout({"lunhuiBaseView", "lunhuiView"});
  EXPECT_EQ(host.get("lunhuiView/s_curName").getPicture(), "lh_name1.png");
  EXPECT_EQ(host.get("lunhuiView/left_scene").getPicture(), "ui/jpg/lunhui_bg.png");
  EXPECT_EQ(host.get("lunhuiView/itemBtn1/icon").getPicture(), "lh_bt2.png") << "a path at level 0 shows the dark icon";
  EXPECT_EQ(host.get("lunhuiView/level_item_1").getPicture(), "lh_bg_point1.png");
  EXPECT_NE(host.get("lunhuiView/s_item_req").getText().find("150/100"), std::string::npos)
      << host.get("lunhuiView/s_item_req").getText();
  EXPECT_TRUE(core::Badges::isFlashing(host.find("lunhuiView/btn_lvup/flashimg"))) << "the paid-for level-up does not pulse";
  // Path 1 rises first; then path 2 is the one that levels next.
  ASSERT_TRUE(host.click("lunhuiView/btn_lvup"));
  ASSERT_TRUE(until([&] { return paths->getAllLevel()[0] == 1; }, 10)) << "path 1 did not rise";
  EXPECT_EQ(reincarnation.record(roadRole).power, 50);
  ASSERT_TRUE(until([&] { return host.get("lunhuiView/s_curName").getPicture() == "lh_name2.png"; }, 10));
  // The risen path's button: its name plate, lit icon and tier; the mark moved to the path shown.
  EXPECT_EQ(host.get("lunhuiView/itemBtn1/name").getPicture(), "lh_dz11.png");
  EXPECT_EQ(host.get("lunhuiView/itemBtn1/icon").getPicture(), "lh_bt1.png");
  EXPECT_EQ(host.get("lunhuiView/itemBtn1/tier").getPicture(), "lh_levels1.png");
  EXPECT_EQ(host.get("lunhuiView/s_curLevelB").getPicture(), "lh_levelBig1.png");
  EXPECT_NE(host.get("lunhuiView/itemBtn2").getChild("effect99868"), nullptr);
  EXPECT_EQ(host.get("lunhuiView/itemBtn1").getChild("effect99868"), nullptr) << "the mark stayed on the risen path";
  EXPECT_FALSE(host.get("lunhuiView/s_fight").getChildWidgets().empty()) << "no power panel";
  auto* page = dynamic_cast<game::lunhuiView*>(core::UI::instance().getOpenedUI("lunhuiView"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->levelUps(), 1);
  EXPECT_FALSE(host.get("lunhuiView/s_curDest").getText().empty())
      << "no attributes for the risen path";
  // 50 of 100: refused on the page, nothing asked.
  ASSERT_TRUE(page->refusal().has_value());
  EXPECT_EQ(*page->refusal(), "六道神力不足");
  EXPECT_FALSE(core::Badges::isFlashing(host.find("lunhuiView/btn_lvup/flashimg"))) << "a short power still pulses";
  const size_t asked = server.count("uplevel_recurrent");
  auto& tips = game::TipController::instance();
  const size_t before = tips.shown().size();
  ASSERT_TRUE(host.click("lunhuiView/btn_lvup"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("uplevel_recurrent"), asked);
  // The refusal also shows where six-path power is found, and the page lists those ways itself.
  bool ways = false;
  for (size_t i = before; i < tips.shown().size(); ++i)
    ways = ways || (tips.shown()[i].kind == game::TipKind::GetItem && tips.shown()[i].number == 8);
  EXPECT_TRUE(ways) << "the short power did not show where to find it";
  EXPECT_NE(host.get("lunhuiView/s_get_reslab").getText().find("击杀野外怪物"), std::string::npos)
      << host.get("lunhuiView/s_get_reslab").getText();
  // The server refuses a rise the power does not pay for, whatever the client sends.
  core::Network::instance().sendMsg("uplevel_recurrent", {core::Value(0)});
  ASSERT_TRUE(until([&] { return server.count("uplevel_recurrent") == asked + 1; }, 10));
  until([] { return false; }, 0.3);
  EXPECT_EQ(reincarnation.record(roadRole).paths[1], 0) << "the server raised a path the power does not pay for";
  // The recharge button leaves the six paths for the recharge page.
  ASSERT_TRUE(host.click("TipGetWayView/btnClose"));
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 5));
  ASSERT_TRUE(host.click("lunhuiView/addYBBtn"));
  ASSERT_TRUE(until([&] { return opened("tequanBaseView") && !opened("lunhuiBaseView"); }, 10))
      << "the recharge button did not lead to the recharge page";
}

// Holding the six-paths level-up button asks again and again while the
// finger stays, each rise paid by the server; letting go stops the asking.
TEST_F(LateGrowthRoadTest, HoldingTheSixPathsLevelUpRaisesPathAfterPath) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  reincarnation.setPower(roadRole, 1000);
  auto* paths = game::lunhuiController::instance();
  ASSERT_NE(paths, nullptr);
  ASSERT_TRUE(until([&] { return paths->power() == 1000; }, 10));
  core::UI::instance().open("lunhuiBaseView");
  ASSERT_TRUE(until([&] { return opened("lunhuiView"); }, 10));
  EXPECT_EQ(host.get("lunhuiView/longtips").getText(), "长按按钮可连续升级");
  ASSERT_TRUE(host.touchBegin("lunhuiView/btn_lvup"));
  ASSERT_TRUE(until([&] { return paths->getAllLevel()[2] == 1; }, 10)) << "holding the button raised no third path";
  host.touchEnd();
  until([] { return false; }, 0.3);
  const size_t asked = server.count("uplevel_recurrent");
  until([] { return false; }, 1);
  EXPECT_EQ(server.count("uplevel_recurrent"), asked) << "the button went on asking after the finger lifted";
  EXPECT_EQ(reincarnation.record(roadRole).power, 1000 - 100 * static_cast<int64_t>(asked));
}

// The six-paths page leads to the combo-suit reincarnation page: the first
// worn slot in tile order is chosen with path 1's tier and the material it
// needs; the rise is asked of the server, whose slot levels light the
// stars; without the material the page refuses and asks nothing.
TEST_F(LateGrowthRoadTest, AWornComboPieceRisesOnTheReincarnationPageAndAShortMaterialIsRefused) {
  constexpr int64_t kHelmet = 1130010, kMaterial = 4010002;
  bag.put(roadRole, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 3, kHelmet);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 30, kMaterial, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  reincarnation.setPower(roadRole, 100);
  auto* paths = game::lunhuiController::instance();
  ASSERT_TRUE(until([&] { return paths->power() == 100; }, 10)) << "no six-path record from the server";
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 10));
  ASSERT_TRUE(host.click("pageRBtn3"));
  ASSERT_TRUE(until([&] { return opened("role_zhuansheng"); }, 10));
  ASSERT_TRUE(host.click("role_zhuansheng/btn_liudao"));
  ASSERT_TRUE(until([&] { return opened("lunhuiView"); }, 10));
  ASSERT_TRUE(host.click("lunhuiView/btn_lvup"));
  ASSERT_TRUE(until([&] { return paths->getAllLevel()[0] == 1; }, 10)) << "path 1 did not rise";
  ASSERT_TRUE(host.click("lunhuiView/btn_lunhui_new"));
  ASSERT_TRUE(until([&] { return opened("lunhui_new"); }, 10)) << "the combo-suit reincarnation page did not open";
  expectSoundLayout({"lunhui_new"});
  auto* page = dynamic_cast<game::lunhui_new*>(core::UI::instance().getOpenedUI("lunhui_new"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selected(), 3) << "the helmet is the first worn slot";
  EXPECT_FALSE(host.find("lunhui_new/equip_item_2/icon")->isGrey()) << "the second tile shows the helmet";
  EXPECT_TRUE(host.find("lunhui_new/equip_item_1/icon")->isGrey());
  // The selection glow sits on the helmet's tile only; the figure stands on its scene, tier 1 with no full suit.
  EXPECT_NE(host.get("lunhui_new/equip_item_2").getChild("effect99880"), nullptr);
  EXPECT_EQ(host.get("lunhui_new/equip_item_1").getChild("effect99880"), nullptr);
  EXPECT_EQ(host.get("lunhui_new/panle_mid_bg").getPicture(), "ui/jpg/lj_bg.jpg");
  const int64_t sex = game::MainPlayData::instance().sex;
  EXPECT_EQ(host.get("lunhui_new/img_body").getPicture(), "ui/lianji/" + std::to_string(11100100 + sex) + ".png");
  EXPECT_EQ(host.get("lunhui_new/img_weapon").getPicture(), "ui/lianji/" + std::to_string(111001000 + sex) + ".png");
  EXPECT_NE(host.get("lunhui_new/s_liudaolv").getText().find("1重"), std::string::npos) << host.get("lunhui_new/s_liudaolv").getText();
  EXPECT_NE(host.get("lunhui_new/s_itemnum").getText().find("1/1"), std::string::npos) << host.get("lunhui_new/s_itemnum").getText();
  EXPECT_FALSE(page->refusal().has_value());
  // At level 0 the power panel reads the first level's set, as the current attributes do (with values 0).
  EXPECT_EQ(host.get("lunhui_new/s_fight").getIntParam("attr"),
            game::lunhuiController::slotRows(3).get(int64_t{1}).get("attribute_id").asInt());
  // A touch on an empty slot keeps the selection.
  ASSERT_TRUE(host.click("lunhui_new/equip_item_1"));
  EXPECT_EQ(page->selected(), 3);
  ASSERT_TRUE(host.click("lunhui_new/btn_uplevel"));
  ASSERT_TRUE(until([&] { return reincarnation.record(roadRole).slots[2] == 1; }, 10)) << "the server did not raise the slot";
  ASSERT_TRUE(until([&] { return paths->slotLevel(3) == 1; }, 10));
  ASSERT_TRUE(until([&] { return host.find("lunhui_new/s_starsBg/star_1")->getPicture() == "xing_new.png"; }, 10))
      << "the page did not follow the new slot level";
  EXPECT_EQ(host.find("lunhui_new/s_starsBg/star_2")->getPicture(), "xing_bg_new.png");
  EXPECT_FALSE(host.get("lunhui_new/s_fight").getChildWidgets().empty()) << "no power panel";
  // Level 2 wants tier 2 and two of the material: refused on the page, nothing asked.
  ASSERT_TRUE(until([&] { return page->refusal().has_value(); }, 10));
  EXPECT_EQ(*page->refusal(), "材料不足");
  const size_t asked = server.count("uplevel_newlunhui");
  ASSERT_TRUE(host.click("lunhui_new/btn_uplevel"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("uplevel_newlunhui"), asked);
  core::UI::instance().close("lunhui_new");
}

// Without a worn combo-suit piece the page selects nothing; its button, holding
// no refusal, names slot 1, and the server refuses a slot with nothing worn.
TEST_F(LateGrowthRoadTest, WithoutAWornComboPieceTheReincarnationPageAsksForSlotOneAndTheServerRefuses) {
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 30, 4010002, 5);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  reincarnation.setPower(roadRole, 100);
  auto* paths = game::lunhuiController::instance();
  ASSERT_TRUE(until([&] { return paths->power() == 100; }, 10)) << "no six-path record from the server";
  core::UI::instance().open("lunhui_new");
  ASSERT_TRUE(until([&] { return opened("lunhui_new"); }, 10));
  // Nothing is selected and the cost lines have not run: no refusal, the request names slot 1.
  ASSERT_TRUE(host.click("lunhui_new/btn_uplevel"));
  ASSERT_TRUE(until([&] { return server.count("uplevel_newlunhui") == 1u; }, 10));
  until([] { return false; }, 0.3);
  EXPECT_EQ(paths->slotLevel(1), 0) << "the server raised a slot with no piece worn";
  EXPECT_EQ(reincarnation.record(roadRole).slots[0], 0);
  core::UI::instance().close("lunhui_new");
}

}  // namespace
