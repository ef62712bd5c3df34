// Job change, talents, legend skills and the combo strike in the client
// booted as main boots it: the tracker lists the job change; the character
// sheet's job-change button opens the job-change window, whose page's
// preview plays the step's skill on a stage of its own and whose button
// makes the change the stand-in accepts; the character sheet's talent
// button opens the legend-skill window on its talent tab, one talent is
// raised and all are reset for ingots; its awakening tab learns the
// awakened level the job change taught; its skill tab raises a skill one
// level; the main screen's combo button casts the combo strike. The system
// menu opens the combo window, whose button raises the combo once.
#include <gtest/gtest.h>

#include "platform/qv/RichText.h"

#include "platform/qv/ScrollView.h"

#include "core/utils/Common.h"

#include <set>

#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/utils/Color.h"
#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/Widgets.h"
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/LianJi/view/LianJiEquipView.h"
#include "qvgame/LianJi/view/LianJiViews.h"
#include "qvgame/tip/TipController.h"
#include "config/MagicData.h"
#include "core/UIUtil.h"
#include "core/uiutil/Badges.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/legendSkill/view/LegendAdvancedViews.h"
#include "qvgame/legendSkill/view/LegendSkillSetView.h"
#include "qvgame/legendSkill/view/LegendSkillViews.h"
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ComboSuit.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/LegendSkills.h"
#include "tools/gameserver/Mall.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ShortCuts.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kJobChangeRow = 1500000;

class LegendSkillRoadTest : public apptest::ClientBootFixture {
 protected:
  LegendSkillRoadTest() : ClientBootFixture("legendskillroad", {0, "转职者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::LegendSkills legend{server, shop};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Privileges privileges{server, recharge, shop};
  gameserver::ShortCuts shortcuts{server};

  game::MainPlayData& me() { return game::MainPlayData::instance(); }
  template <class V>
  V* view(const std::string& name) {
    return dynamic_cast<V*>(core::UI::instance().getOpenedUI(name));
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
  std::set<int64_t> worldActors() {
    std::set<int64_t> ids;
    auto* scene = game::SceneController::instance();
    for (const auto& [id, vo] : scene->getAllMonstersVo()) ids.insert(id);
    for (const auto& [id, vo] : scene->getAllPlayersVoList()) ids.insert(id);
    return ids;
  }
  int64_t skillLevel(int64_t id) {
    const game::SkillVo* vo = game::SkillController::instance()->getSkillInfo(id);
    return vo ? vo->getLevel() : 0;
  }
};

TEST_F(LegendSkillRoadTest, AJobChangeATalentRaisedAndResetAndTheComboStrikeFromItsButton) {
  legend.setProgress(roadRole, 1, 1);  // the server counted the first step's boss kills
  legend.vipOf = [this](int64_t roleId) { return privileges.lockedVip(roleId); };
  legend.record(roadRole).comboLevel = 1;
  legend.record(roadRole).skillExp[10001] = 150;  // enough for the first skill's second level
  legend.record(roadRole).skillExp[10012] = 100;  // and for the awakened level of 10012
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  auto* skills = game::LegendSkillController::instance();
  ASSERT_NE(skills, nullptr);
  ASSERT_TRUE(until([&] { return skills->get_gift_info().has_value() && game::LianJiController::getDoubleHitLevel() == 1; }))
      << "the talents and the combo record never arrived: talents " << skills->get_gift_info().has_value()
      << ", combo level " << game::LianJiController::getDoubleHitLevel() << ", combo controller "
      << (game::LianJiController::instance() != nullptr);
  EXPECT_EQ(skills->getZZPro(), 4);

  // The tracker lists the job change with its progress; the sheet's job-change button opens the window.
  game::HudTaskView* tracker = nullptr;
  ASSERT_TRUE(until([&] {
    tracker = game::HudController::instance()->getActivityParent();
    return tracker && tracker->rowText(kJobChangeRow);
  })) << "the tracker never listed the job change";
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_zhuanzhi", "ChangeJobBaseView"));
  ASSERT_TRUE(until([&] { return opened("ChangeJobView"); }, 10)) << "the window shows no job-change page";
  auto* page = view<game::ChangeJobView>("ChangeJobView");
  ASSERT_NE(page, nullptr);
  for (const std::string& fault : qv::layoutFaults({core::UI::instance().getOpenedUI("ChangeJobBaseView")->ui(), page->ui()},
                                                   qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  EXPECT_EQ(page->shownStep(), 1);
  // The page asks for the server-counted progress on opening and shows it once it comes, whole line green.
  EXPECT_GE(server.count("query_module_info"), 1u);
  ASSERT_TRUE(until([&] { return host.get("ChangeJobView/cj_cond3").getText().find("(1/1)") != std::string::npos; }, 10))
      << host.get("ChangeJobView/cj_cond3").getText();
  EXPECT_EQ(host.get("ChangeJobView/cj_cond3").getText().rfind("<font color='#00ff00'>", 0), 0u)
      << host.get("ChangeJobView/cj_cond3").getText();
  EXPECT_TRUE(page->refusal().empty()) << page->refusal();
  // The first step's pictures: its number and stage, no title before it, the title it gives.
  {
    const std::string job = std::to_string(game::MainPlayData::instance().job);
    EXPECT_EQ(host.get("ChangeJobView/imgCurTime").getPicture(), "a_zz_time_1.png");
    EXPECT_EQ(host.get("ChangeJobView/imgCurName").getPicture(), "a_zz_" + job + "_1.png");
    EXPECT_FALSE(host.get("ChangeJobView/img_cur_name").isVisible());
    EXPECT_EQ(host.get("ChangeJobView/img_next_name").getPicture(), "a_job_" + job + "_1.png");
  }
  // The step's cost against the coins held, and what it grants.
  EXPECT_NE(host.get("ChangeJobView/moneyRec").getText().find("需要金币:"), std::string::npos);
  EXPECT_NE(host.get("ChangeJobView/moneyRec").getText().find("/50000"), std::string::npos);
  EXPECT_TRUE(host.get("ChangeJobView/desIcon_2").isVisible());
  EXPECT_EQ(host.get("ChangeJobView/desIcon_2").getText(), "获得转职天赋:2");
  EXPECT_FALSE(host.get("ChangeJobView/desIcon_3").isVisible()) << "the step unlocks no phantom";
  EXPECT_EQ(host.get("ChangeJobView/desIcon_1").getText(), "") << "the step unlocks no item";
  // The step's attributes for the profession, and its award item.
  EXPECT_NE(host.get("ChangeJobView/attrDes_1").getText().find("<font color='#a57e59'>"), std::string::npos);
  EXPECT_TRUE(host.get("ChangeJobView/awardItem").isVisible());
  EXPECT_EQ(host.get("ChangeJobView/awardItem/name").getText(), "改名卡");
  EXPECT_FALSE(host.get("ChangeJobView/awardItem2").isVisible()) << "the step grants no skill book";
  // A tap on the award shows the item's tip.
  ASSERT_TRUE(host.click("ChangeJobView/awardItem"));
  EXPECT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "the award item shows no tip";
  core::UI::instance().close("TipItemView");
  // The page looks one job change further ahead, without its button, and back.
  ASSERT_TRUE(host.get("ChangeJobView/btn_right").isVisible());
  EXPECT_FALSE(host.get("ChangeJobView/btn_left").isVisible());
  ASSERT_TRUE(host.click("ChangeJobView/btn_right"));
  EXPECT_EQ(page->shownStep(), 2);
  EXPECT_FALSE(host.get("ChangeJobView/btn_up").isVisible());
  EXPECT_FALSE(host.get("ChangeJobView/btn_right").isVisible()) << "never two steps ahead";
  EXPECT_TRUE(host.get("ChangeJobView/img_cur_name").isVisible()) << "the second step shows the title before it";
  EXPECT_EQ(host.get("ChangeJobView/imgCurTime").getPicture(), "a_zz_time_2.png");
  EXPECT_NE(host.get("ChangeJobView/moneyRec").getText().find("/100000"), std::string::npos);
  ASSERT_TRUE(host.click("ChangeJobView/btn_left"));
  EXPECT_EQ(page->shownStep(), 1);
  EXPECT_TRUE(host.get("ChangeJobView/btn_up").isVisible());
  // Every condition met: each shows its done mark and no way to meet it.
  for (int c = 1; c <= 4; ++c) {
    EXPECT_TRUE(host.get("ChangeJobView/cj_done" + std::to_string(c)).isVisible()) << c;
    EXPECT_FALSE(host.get("ChangeJobView/cj_go" + std::to_string(c)).isVisible()) << c;
  }

  // The coins are no condition of the page: the change is asked, and the server refuses it for want of coins.
  ASSERT_TRUE(host.click("ChangeJobView/btn_up"));
  ASSERT_TRUE(until([&] { return server.count("turn_post") == 1u; }, 10)) << "the page kept the change to itself";
  EXPECT_EQ(legend.record(roadRole).jobChanges, 0) << "the stand-in made a change the coins do not cover";
  EXPECT_TRUE(opened("ChangeJobBaseView"));

  // The step's skill plays on the page's own stage by itself, cast again every second; the world's actors stay as they were.
  ASSERT_TRUE(page->stage().running()) << "the unlocked skill's preview does not play";
  EXPECT_EQ(page->stage().skill(), 10008);
  const int castsAtOpen = page->stage().casts();
  ASSERT_TRUE(until([&] { return page->stage().casts() >= castsAtOpen + 2; }, 10)) << "the skill was not cast again";
  const std::set<int64_t> before = worldActors();
  // The skill's icon, name and description; a tap shows its tips at level 1.
  {
    const core::Value rec = ConfigManager::getSkillData(10008, 1);
    EXPECT_EQ(host.get("ChangeJobView/unlock_skill/name").getText(), rec.get("name").toText());
    EXPECT_FALSE(host.get("ChangeJobView/unlock_skill/icon").getPicture().empty()) << "the unlocked skill has no icon";
    EXPECT_NE(host.get("ChangeJobView/skill_des").getText().find("<font align=center>"), std::string::npos);
    // The description stands in its scrolling area, from its first line; the area holds all of it.
    auto& area = host.as<qv::ScrollView>("ChangeJobView/ScrollView1");
    auto& des = host.as<qv::RichText>("ChangeJobView/ScrollView1/skill_des");
    EXPECT_EQ(des.getParentWidget(), area.getInnerContainer());
    EXPECT_GE(area.getInnerContainerSize().height, des.getTextHeight());
    EXPECT_FLOAT_EQ(area.getScrollOffset(), 0);
    EXPECT_FLOAT_EQ(des.getPosition().y + des.getHeight() / 2, area.getInnerContainerSize().height) << "the text does not start at the top";
  }
  ASSERT_TRUE(host.click("ChangeJobView/unlock_skill"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "the unlocked skill shows no tips";
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 10));

  // With the coins the change is asked once and the stand-in makes it; the cost line follows the purse.
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, 60000); });
  ASSERT_TRUE(until([&] { return me().getMoney() >= 60000; }));
  ASSERT_TRUE(until([&] { return host.get("ChangeJobView/moneyRec").getText().find("/50000") != std::string::npos &&
                                 host.get("ChangeJobView/moneyRec").getText().find("#09c300") != std::string::npos; }, 10))
      << host.get("ChangeJobView/moneyRec").getText();
  ASSERT_TRUE(host.click("ChangeJobView/btn_up"));
  ASSERT_TRUE(until([&] { return me().getTheTurnpostTimes() == 1; })) << "the change was not accepted";
  EXPECT_EQ(server.count("turn_post"), 2u);
  EXPECT_EQ(legend.record(roadRole).jobChanges, 1);
  ASSERT_TRUE(until([&] { return !opened("ChangeJobBaseView"); }, 10)) << "the window stays after the change";
  // The new title comes in the title-obtained pop-up, with the attributes it grants.
  ASSERT_TRUE(until([&] { return opened("RankTitleChange"); }, 10)) << "no pop-up for the new title";
  EXPECT_TRUE(host.find("RankTitleChange/gainLayer")->isVisible());
  EXPECT_FALSE(host.get("RankTitleChange/gainLayer/attrText").getText().empty()) << "the title's attributes are not shown";
  core::UI::instance().close("RankTitleChange");
  ASSERT_TRUE(until([&] { return skillLevel(10008) >= 1 && skills->talentPoints() == 2; }))
      << "the step's skill and talent points did not arrive";
  EXPECT_EQ(worldActors(), before) << "closing the preview removed actors of the world";
  // The next step wants level 65: the stand-in refuses a change asked anyway.
  core::Network::instance().sendMsg("turn_post", {});
  ASSERT_TRUE(until([&] { return server.count("turn_post") == 3; }));
  until([] { return false; }, 0.3);
  EXPECT_EQ(legend.record(roadRole).jobChanges, 1);

  EXPECT_TRUE(skills->checkGiftRed()) << "the new talent points raise a talent, yet no badge";
  // The sheet, opened again, shows the new state; its talent button opens the talents; talent 1 is raised once.
  core::UI::instance().close("RoleBaseView");
  ASSERT_TRUE(until([&] { return !opened("RoleBaseView") && host.find("RoleView/btn_tianfu") == nullptr; }, 10))
      << "the sheet was not taken down";
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  // The job change opened an awakening: the sheet's badge shows it.
  EXPECT_TRUE(skills->checkRedAwaken());
  qv::Widget* badge = core::UI::instance().getOpenedUI("RoleView")->ui()->getChild("s_awakenRed");
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(until([&] { return badge->isVisible(); }, 10)) << "the sheet does not show the awakening";
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_tianfu", "LegendSkillBaseView"));
  ASSERT_TRUE(until([&] { return opened("PlayerGiftView"); }, 10)) << "the window did not open on its talent tab";
  for (const std::string& fault :
       qv::layoutFaults({core::UI::instance().getOpenedUI("LegendSkillBaseView")->ui(), core::UI::instance().getOpenedUI("PlayerGiftView")->ui()},
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  auto* gifts = view<game::PlayerGiftView>("PlayerGiftView");
  ASSERT_NE(gifts, nullptr);
  ASSERT_TRUE(until([&] { return gifts->drawn(); }));
  EXPECT_EQ(host.get("PlayerGiftView/gv_points").getText(), "剩余天赋点：2");
  ASSERT_TRUE(host.click("PlayerGiftView/gv_talent1"));
  ASSERT_TRUE(until([&] { return skills->talentLevel(1) == 1; })) << "the raise was not accepted";
  EXPECT_EQ(legend.record(roadRole).talents[0], 1);
  EXPECT_EQ(skills->talentPoints(), 1);
  EXPECT_GE(gifts->effects(), 1);
  EXPECT_NE(host.get("PlayerGiftView/gv_talent1").getText().find("Lv.1"), std::string::npos);
  // The page's head: the job-change stage, the raised talent's power and the two summaries.
  EXPECT_EQ(host.get("PlayerGiftView/gv_stage").getText(), "转职Ⅰ");
  EXPECT_TRUE(host.get("PlayerGiftView/gv_stageImg").isVisible());
  EXPECT_EQ(host.get("PlayerGiftView/gv_stageImg").getPicture(),
            "a_zz_" + std::to_string(game::MainPlayData::instance().job) + "_1.png");
  // The raised talent wears its mark; level 2 waits for a job change, so it does not pulse.
  EXPECT_TRUE(host.get("PlayerGiftView/gv_talent1/act").isVisible());
  EXPECT_FALSE(host.get("PlayerGiftView/gv_talent2/act").isVisible());
  EXPECT_FALSE(core::Badges::isFlashing(host.find("PlayerGiftView/gv_talent1/flashimg")));
  ASSERT_TRUE(until([&] { return host.get("PlayerGiftView/gv_fight").getText() != "战力 0"; }, 10))
      << host.get("PlayerGiftView/gv_fight").getText();
  EXPECT_NE(host.get("PlayerGiftView/gv_sum1").getText().find("<br/>战士压制Lv.1<br/>法师压制Lv.0<br/>道士压制Lv.0"),
            std::string::npos)
      << host.get("PlayerGiftView/gv_sum1").getText();
  EXPECT_NE(host.get("PlayerGiftView/gv_sum2").getText().find("<br/>战士抗性Lv.0<br/>法师抗性Lv.0<br/>道士抗性Lv.0"),
            std::string::npos);
  auto& helpTips = game::TipController::instance();
  const size_t dialogs = helpTips.openDialogs().size();
  ASSERT_TRUE(host.click("PlayerGiftView/gv_help"));
  ASSERT_EQ(helpTips.openDialogs().size(), dialogs + 1) << "the help did not open";
  EXPECT_EQ(helpTips.dialog(helpTips.openDialogs().back())->text, core::Common::lang(168));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10));
  ASSERT_TRUE(helpTips.press(helpTips.openDialogs().back(), 1));
  // Gone from the screen, not only closed, before the next dialog opens.
  ASSERT_TRUE(until([&] { return helpTips.openDialogs().size() == dialogs && host.find("TipDialogView") == nullptr; }, 10))
      << "the help stayed open";
  EXPECT_NE(host.get("PlayerGiftView/gv_desc").getText(), "");
  // Level 2 wants a second job change: the page says so and sends nothing.
  ASSERT_TRUE(host.click("PlayerGiftView/gv_talent1"));
  EXPECT_EQ(server.count("gift_up_level"), 1u);

  // The reset asks first, then the stand-in refunds the point for the ingots.
  server.withWorld([&](gameserver::World& w) { gameserver::Purse(shop).setIngots(w, roadRole, 300); });
  ASSERT_TRUE(host.click("PlayerGiftView/gv_reset"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10));
  EXPECT_EQ(server.count("reset_gift"), 0u) << "the reset went before the confirmation";
  EXPECT_NE(host.get("TipDialogView/rtContent").getText().find("元宝重置天赋?<br/>(所有天赋点全部返还)"), std::string::npos);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return skills->talentLevel(1) == 0 && skills->talentPoints() == 2; })) << "the reset was not made";
  EXPECT_EQ(server.count("reset_gift"), 1u);
  EXPECT_EQ(gameserver::Purse(shop).ingots(roadRole), 100);
  // With nothing spent the page still asks and sends: the stand-in refuses and says why.
  ASSERT_TRUE(until([&] { return host.find("TipDialogView") == nullptr; }, 10));
  ASSERT_TRUE(host.click("PlayerGiftView/gv_reset"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10)) << "a reset with nothing spent was not asked";
  const size_t seen = helpTips.shown().size();
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return server.count("reset_gift") == 2u; })) << "the page kept the reset from the server";
  EXPECT_TRUE(until([&] { return helpTips.shown().size() > seen; }, 10)) << "the refusal was not said";
  EXPECT_EQ(gameserver::Purse(shop).ingots(roadRole), 100);

  // The awakening tab opens on the first row not learnt (10012 at level 2, taught by the first job
  // change); its button asks for the next level, and the stand-in's answer turns it to learnt.
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendSkillBaseView", 3, "SkillAwakenView"));
  auto* awaken = view<game::SkillAwakenView>("SkillAwakenView");
  ASSERT_NE(awaken, nullptr);
  EXPECT_EQ(awaken->selected(), 1);
  EXPECT_EQ(awaken->stage().skill(), 10012) << "the preview plays the row's skill";
  EXPECT_EQ(worldActors(), before) << "the awakening preview changed the world's actors";
  EXPECT_EQ(host.get("SkillAwakenView/aw_btn").getText(), "学 习");
  ASSERT_TRUE(host.click("SkillAwakenView/aw_btn"));
  ASSERT_TRUE(until([&] { return skillLevel(10012) == 2; })) << "the awakening was not learnt";
  ASSERT_EQ(server.received("learn_magic").size(), 1u);
  EXPECT_EQ(server.received("learn_magic")[0].args.at(1).asInt(), 2);
  ASSERT_TRUE(until([&] { return host.get("SkillAwakenView/aw_btn").getText() == "已学习"; })) << "the row stays unlearnt";
  EXPECT_FALSE(host.get("SkillAwakenView/aw_btn").isEnabled());
  EXPECT_GE(awaken->effects(), 1);
  // The second row wants a second job change: the page says so and sends nothing.
  // The selection mark moves with the tap; the names stay as they are.
  EXPECT_TRUE(host.get("SkillAwakenView/aw_skill1/select").isVisible());
  ASSERT_TRUE(host.click("SkillAwakenView/aw_skill2"));
  EXPECT_TRUE(host.get("SkillAwakenView/aw_skill2/select").isVisible());
  EXPECT_FALSE(host.get("SkillAwakenView/aw_skill1/select").isVisible());
  EXPECT_EQ(host.get("SkillAwakenView/aw_skill2").getText().find("【"), std::string::npos);
  EXPECT_TRUE(host.get("SkillAwakenView/aw_skill2/icon").isGrey()) << "an unlearnt row's icon is not greyed";
  ASSERT_TRUE(host.click("SkillAwakenView/aw_btn"));
  EXPECT_EQ(server.count("learn_magic"), 1u) << "an awakening the job changes do not cover was asked";

  // The skill tab: the first skill holds the experience of its next level, so the badge shows;
  // its button raises it once; the level after wants more experience and is not asked for.
  EXPECT_TRUE(skills->checkRed()) << "a skill that can level gives no badge";
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendSkillBaseView", 1, "LegendSkillView"));
  auto* skillPage = view<game::LegendSkillView>("LegendSkillView");
  ASSERT_NE(skillPage, nullptr);
  EXPECT_EQ(skillPage->selectedSkill(), 10001);
  ASSERT_TRUE(until([&] { return skillLevel(10001) == 1; }));
  EXPECT_NE(host.get("LegendSkillView/ls_exp").getText().find("150/100"), std::string::npos);
  // The first raisable skill is chosen on opening. Each entry shows its skill's icon, name, level and
  // its experience against the next level's need: the figures as they are, the bar full at the need.
  EXPECT_TRUE(host.get("LegendSkillView/ls_skill1/select").isVisible());
  EXPECT_FALSE(host.get("LegendSkillView/ls_skill2/select").isVisible());
  EXPECT_EQ(host.get("LegendSkillView/ls_skill1/exp").getText(), "150/100");
  EXPECT_EQ(host.as<qv::ProgressBar>("LegendSkillView/ls_skill1/bar").getPercent(), 100);
  EXPECT_EQ(host.get("LegendSkillView/ls_skill1/lv").getText(), "1级");
  EXPECT_EQ(host.get("LegendSkillView/ls_skill1/name").getText(), ConfigManager::getSkillData(10001, 1).get("name").toText());
  EXPECT_FALSE(host.get("LegendSkillView/ls_skill1/icon").getPicture().empty()) << "the skill entry has no icon";
  EXPECT_EQ(host.get("LegendSkillView/ls_btn").getText(), "升 级");
  // Where skill experience comes from: the text opens the links of its get-way row.
  ASSERT_NO_FATAL_FAILURE(tapLink("LegendSkillView/ls_getFrom", ""));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "the get-way links did not open";
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  ASSERT_TRUE(host.click("LegendSkillView/ls_btn"));
  ASSERT_TRUE(until([&] { return skillLevel(10001) == 2; })) << "the raise was not accepted";
  const auto learnt = server.received("learn_magic");
  ASSERT_EQ(learnt.size(), 2u);
  EXPECT_EQ(learnt[1].args.at(0).asInt(), 10001);
  EXPECT_EQ(learnt[1].args.at(1).asInt(), 2) << "the next level, not the first";
  EXPECT_EQ(legend.record(roadRole).skillExp[10001], 50) << "the level took its experience";
  ASSERT_TRUE(until([&] { return host.get("LegendSkillView/ls_skill1/lv").getText() == "2级"; }))
      << "the list did not redraw";
  // Level 2 after the job change opens the first extra attribute: its row offers it, with the badge.
  ASSERT_TRUE(until([&] { return host.get("LegendSkillView/ls_attrBtn1").isEnabled(); })) << "the first attribute is not offered";
  for (const std::string& fault :
       qv::layoutFaults({core::UI::instance().getOpenedUI("LegendSkillBaseView")->ui(), skillPage->ui()},
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  // The automatic-cast switches (every skill casts itself until switched off): the basic skill
  // offers none; switching one of the two area skills on switches the other off, and the whole
  // status goes to the server at each switch.
  EXPECT_FALSE(host.get("LegendSkillView/ls_auto1").isVisible());
  ASSERT_TRUE(host.get("LegendSkillView/ls_auto4").isVisible());
  auto& status = game::SkillController::instance()->model();
  EXPECT_TRUE(host.as<qv::Checkbox>("LegendSkillView/ls_auto4").isChecked());
  const size_t statusSent = server.count("set_module_data");
  ASSERT_TRUE(host.click("LegendSkillView/ls_auto4"));
  EXPECT_FALSE(status.isStatus(10012));
  EXPECT_EQ(skillPage->selectedSkill(), 10012) << "the switch selects its entry first";
  EXPECT_FALSE(host.as<qv::Checkbox>("LegendSkillView/ls_auto4").isChecked());
  EXPECT_TRUE(status.isStatus(10009)) << "switching off touches no other skill";
  ASSERT_TRUE(host.click("LegendSkillView/ls_auto4"));
  EXPECT_TRUE(status.isStatus(10012));
  EXPECT_FALSE(status.isStatus(10009)) << "the turn-taker stays on";
  EXPECT_FALSE(host.as<qv::Checkbox>("LegendSkillView/ls_auto3").isChecked());
  EXPECT_TRUE(host.as<qv::Checkbox>("LegendSkillView/ls_auto4").isChecked());
  ASSERT_TRUE(host.click("LegendSkillView/ls_auto3"));
  EXPECT_TRUE(status.isStatus(10009));
  EXPECT_FALSE(status.isStatus(10012));
  EXPECT_TRUE(until([&] { return server.count("set_module_data") >= statusSent + 5; }, 10)) << "the switches were not sent";
  ASSERT_TRUE(host.click("LegendSkillView/ls_skill1"));
  EXPECT_TRUE(skills->checkRed()) << "an attribute to activate gives no badge";
  EXPECT_FALSE(host.get("LegendSkillView/ls_attrBtn2").isEnabled()) << "the second wants level 4";
  EXPECT_NE(host.get("LegendSkillView/ls_attrHead").getText().find("2/2"), std::string::npos);
  EXPECT_EQ(host.get("LegendSkillView/ls_attr1").getText().find("技能伤害提升5%") != std::string::npos, true);
  host.click("LegendSkillView/ls_attrBtn2");
  ASSERT_TRUE(host.click("LegendSkillView/ls_attrBtn1"));
  ASSERT_TRUE(until([&] { return game::LegendSkillController::getCurActIndex(10001, 1) == 1; })) << "the attribute was not activated";
  EXPECT_EQ(server.count("active_turn_post_attr"), 1u) << "the closed second row sent a request";
  ASSERT_TRUE(until([&] { return host.get("LegendSkillView/ls_attrBtn1").getText() == "已激活"; })) << "the row did not redraw";
  EXPECT_FALSE(host.get("LegendSkillView/ls_attrBtn1").isEnabled());
  EXPECT_NE(host.get("LegendSkillView/ls_attrHead").getText().find("2/4"), std::string::npos) << "the header names the next slot";
  EXPECT_FALSE(skills->getSkillHaveAttrCanAct(10001));
  // The second slot asked anyway, below its level, is refused by the stand-in.
  core::Network::instance().sendMsg("active_turn_post_attr", {Value(int64_t{10001}), Value(int64_t{2})});
  ASSERT_TRUE(until([&] { return server.count("active_turn_post_attr") == 2; }));
  until([] { return false; }, 0.3);
  EXPECT_EQ(game::LegendSkillController::getCurActIndex(10001, 2), 0);
  ASSERT_TRUE(host.click("LegendSkillView/ls_btn"));
  EXPECT_EQ(server.count("learn_magic"), 2u) << "a level the experience does not cover was asked";
  // A level asked past the next one is refused by the stand-in.
  core::Network::instance().sendMsg("learn_magic", {Value(int64_t{10001}), Value(int64_t{4})});
  ASSERT_TRUE(until([&] { return server.count("learn_magic") == 3; }));
  until([] { return false; }, 0.3);
  EXPECT_EQ(skillLevel(10001), 2);

  // The legend tab: the legend skill is learnt at level 30; its first addition asks for VIP 1 first.
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendSkillBaseView", 4, "LegendAdvancedSkill"));
  auto* advanced = view<game::LegendAdvancedSkill>("LegendAdvancedSkill");
  ASSERT_NE(advanced, nullptr);
  for (const std::string& fault :
       qv::layoutFaults({core::UI::instance().getOpenedUI("LegendSkillBaseView")->ui(), advanced->ui()},
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  EXPECT_EQ(host.get("LegendAdvancedSkill/btn_up").getText(), "已学习");
  EXPECT_FALSE(host.get("LegendAdvancedSkill/btn_up").isEnabled());
  ASSERT_NO_FATAL_FAILURE(clickAndWait("LegendAdvancedSkill/item_1", "TipActiveView"));
  for (const std::string& fault : qv::layoutFaults({core::UI::instance().getOpenedUI("TipActiveView")->ui()},
                                                   qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  EXPECT_NE(host.get("TipActiveView/needGroup/vipLab").getText().find("vip1"), std::string::npos);
  EXPECT_EQ(host.get("TipActiveView/moneyGroup/moneyLab").getText(), "588");
  ASSERT_TRUE(host.click("TipActiveView/btn_active"));
  EXPECT_TRUE(opened("TipActiveView")) << "the tip closed on a VIP level too low";
  EXPECT_EQ(server.count("legend_magic_addtion"), 0u);
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10)) << "no notice of the VIP level";
  core::UI::instance().close("TipDialogView");
  ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 10));
  // Another caller's record in the open tip, without a VIP level and with its own action: the
  // earlier requirement is not kept, and the action runs instead of a request.
  {
    game::ActiveTip other;
    other.id = 7;
    int64_t ran = 0;
    other.callback = [&ran](int64_t id) { ran = id; };
    skills->showActiveTips(other);
    auto* tipView = view<game::TipActiveView>("TipActiveView");
    ASSERT_NE(tipView, nullptr);
    EXPECT_EQ(tipView->vipNeeded(), 0);
    EXPECT_EQ(host.get("TipActiveView/needGroup/vipLab").getText(), "");
    ASSERT_TRUE(host.click("TipActiveView/btn_active"));
    EXPECT_EQ(ran, 7);
    ASSERT_TRUE(until([&] { return !opened("TipActiveView"); }, 10));
    EXPECT_EQ(server.count("legend_magic_addtion"), 0u) << "a record with its own action sent the addition";
  }
  ASSERT_NO_FATAL_FAILURE(clickAndWait("LegendAdvancedSkill/item_1", "TipActiveView"));
  ASSERT_TRUE(recharge.credit(roadRole, "legend-vip", 6, 648));
  ASSERT_TRUE(until([&] { return me().getVip() >= 1; })) << "the VIP level did not follow the recharge";
  const int64_t ingots = gameserver::Purse(shop).ingots(roadRole);
  ASSERT_TRUE(host.click("TipActiveView/btn_active"));
  ASSERT_TRUE(until([&] { return me().getModuleData(181).get(int64_t{1}).asInt() == 1; })) << "the addition was not activated";
  EXPECT_EQ(server.count("legend_magic_addtion"), 1u);
  EXPECT_EQ(gameserver::Purse(shop).ingots(roadRole), ingots - 588) << "the stand-in took the price";
  EXPECT_FALSE(opened("TipActiveView"));
  ASSERT_TRUE(until([&] { return advanced->effects() == 1; })) << "the addition played no success effect";
  // An active addition shows what it does.
  ASSERT_NO_FATAL_FAILURE(clickAndWait("LegendAdvancedSkill/item_1", "TipTextAttrView"));
  EXPECT_NE(host.get("TipTextAttrView/attrText").getText().find("传说技能造成的伤害增加50%"), std::string::npos);
  core::UI::instance().close("TipTextAttrView");
  // Asked again, the stand-in refuses an active addition.
  core::Network::instance().sendMsg("legend_magic_addtion", {Value(int64_t{1})});
  ASSERT_TRUE(until([&] { return server.count("legend_magic_addtion") == 2; }));
  until([] { return false; }, 0.3);
  EXPECT_EQ(gameserver::Purse(shop).ingots(roadRole), ingots - 588);
  EXPECT_EQ(advanced->effects(), 1);

  core::UI::instance().close("LegendSkillBaseView");
  core::UI::instance().close("RoleBaseView");
  ASSERT_TRUE(until([&] { return !opened("RoleBaseView") && !opened("RoleView"); }, 10));

  // The combo button casts the combo strike at a monster beside the player.
  const auto place = server.placeOf(roadRole);
  ASSERT_TRUE(place.has_value());
  int64_t monster = 0;
  for (int dx : {1, -1, 2, -2})
    if (!monster)
      server.withWorld([&](gameserver::World& w) {
        monster = w.placeStayingMonster(place->mapId, 1020102, {place->x + dx, place->y});
      });
  ASSERT_NE(monster, 0);
  ASSERT_TRUE(until([&] { return skillLevel(game::LegendSkillConst::LEGNED_SKILL_ID) == 1 &&
                                 game::SceneController::instance()->getAllMonstersVo().size() > 0; }));
  qv::Widget* button = host.find("LjBtn");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(until([&] { return button->isVisible() && button->isEnabled(); }, 10)) << "the combo button is not offered";
  auto strikes = [&] {
    size_t n = 0;
    for (const auto& r : server.received("magic_attack")) n += r.args.at(3).asInt() == game::LegendSkillConst::LEGNED_SKILL_ID;
    return n;
  };
  ASSERT_TRUE(host.click("LjBtn"));
  ASSERT_TRUE(realTime([&] { return strikes() >= 1; }, 10)) << "the combo strike was never cast";
}

// A character past the combo window's opening level.
class ComboRoadTest : public apptest::ClientBootFixture {
 protected:
  ComboRoadTest() : ClientBootFixture("comboroad", {0, "连击者", 11, 70, 1}) {
    suit.comboLevelOf = [this](int64_t id) { return legend.record(id).comboLevel; };
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::LegendSkills legend{server, shop};
  gameserver::ComboSuit suit{server, bag};
  gameserver::Mall mall{server, bag, shop};

  int64_t wornType(int64_t grid) {
    const auto worn = bag.package(roadRole, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL);
    auto it = worn.find(grid);
    return it == worn.end() ? 0 : it->second.type;
  }
  bool tipShown(const std::string& text) {
    for (const std::string& t : game::TipController::instance().tips())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ComboRoadTest, TheMenuOpensTheComboWindowWhoseButtonRaisesTheComboOnce) {
  legend.record(roadRole).comboLevel = 1;
  legend.record(roadRole).comboExp = 20;  // the second level's crystals, no more
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::LianJiController::getDoubleHitLevel() == 1; })) << "the combo record never arrived";
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn14")) << "the menu offers no combo entry";
  ASSERT_TRUE(until([&] { return opened("LianJiSkillView"); }, 10)) << "the combo window shows no skill page";
  for (const std::string& fault :
       qv::layoutFaults({core::UI::instance().getOpenedUI("LianJiBaseView")->ui(), core::UI::instance().getOpenedUI("LianJiSkillView")->ui()},
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  EXPECT_TRUE(game::LianJiController::instance()->checkRedDotSkill());
  EXPECT_NE(host.get("LianJiSkillView/lj_exp").getText().find(" 20/20<"), std::string::npos);
  EXPECT_NE(host.get("LianJiSkillView/lj_req").getText().find(" 70级/60级<"), std::string::npos);
  // Level 1: stage one, step one, the first marker lit and the second marked next; the pictures of the page.
  EXPECT_TRUE(host.get("LianJiSkillView/lj_stageGroup").isVisible());
  EXPECT_FALSE(host.get("LianJiSkillView/lj_tens").isVisible());
  EXPECT_EQ(host.get("LianJiSkillView/lj_units").getPicture(), "s-1.png");
  EXPECT_EQ(host.get("LianJiSkillView/lj_step").getPicture(), "s-1.png");
  EXPECT_NE(host.get("LianJiSkillView/lj_mark1").getChild("effect99959"), nullptr);
  EXPECT_NE(host.get("LianJiSkillView/lj_mark2").getChild("effect99956"), nullptr);
  EXPECT_EQ(host.get("LianJiSkillView/lj_mark3").getChildWidgets().size(), 0u);
  EXPECT_EQ(host.get("LianJiSkillView/lj_left").getPicture(), "ui/jpg/lj_bg2.jpg");
  EXPECT_NE(host.get("LianJiSkillView/lj_name").getPicture().find("lj_"), std::string::npos);
  EXPECT_NE(host.get("LianJiSkillView/lj_getway").getText().find("vip_dian.png"), std::string::npos);
  // The level's power stands on the fight panel.
  {
    qv::Widget* power = host.get("LianJiSkillView/lj_fight").getChild("_fightValue");
    ASSERT_NE(power, nullptr) << "no fight panel";
    const int64_t attr = game::LianJiController::levelRow(game::LianJiController::getDoubleHitLevel()).get("attribute_id").asInt();
    EXPECT_NE(power->getText().find(std::to_string(config::fightCapacity(attr))), std::string::npos) << power->getText();
  }

  ASSERT_TRUE(host.click("LianJiSkillView/lj_up"));
  ASSERT_TRUE(until([&] { return game::LianJiController::getDoubleHitLevel() == 2; })) << "the level-up was not accepted";
  EXPECT_EQ(server.count("up_doublehit"), 1u);
  EXPECT_EQ(legend.record(roadRole).comboExp, 0);
  ASSERT_TRUE(until([&] { return host.get("LianJiSkillView/lj_exp").getText().find(" 0/30<") != std::string::npos; }))
      << "the page did not redraw from the new record";
  EXPECT_EQ(host.get("LianJiSkillView/lj_step").getPicture(), "s-2.png");
  EXPECT_NE(host.get("LianJiSkillView/lj_mark2").getChild("effect99959"), nullptr) << "the second step lights";
  EXPECT_EQ(host.get("LianJiSkillView/lj_mark2").getChild("effect99956"), nullptr);
  EXPECT_NE(host.get("LianJiSkillView/lj_mark3").getChild("effect99956"), nullptr);
  EXPECT_FALSE(game::LianJiController::instance()->checkRedDotSkill());
  // Without the crystals the page says so and asks nothing.
  ASSERT_TRUE(host.click("LianJiSkillView/lj_up"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("up_doublehit"), 1u) << "a level the crystals do not cover was asked";
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "no way to the crystals was offered";
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  // Held, the button repeats its checks on the long-touch timer: the way to the crystals comes again, nothing is sent.
  ASSERT_TRUE(host.touchBegin("LianJiSkillView/lj_up"));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "holding the button repeated nothing";
  host.touchEnd();
  EXPECT_EQ(server.count("up_doublehit"), 1u);
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  EXPECT_FALSE(until([&] { return opened("TipGetWayView"); }, 1)) << "the repeat went on after the touch ended";
  // The combo magic of the stage: its damage on players and monsters (ten times), its three moves.
  EXPECT_NE(host.get("LianJiSkillView/lj_desc").getText().find("120%+5000"), std::string::npos) << host.get("LianJiSkillView/lj_desc").getText();
  EXPECT_NE(host.get("LianJiSkillView/lj_desc").getText().find("1200%+50000"), std::string::npos);
  EXPECT_NE(host.get("LianJiSkillView/lj_desc").getText().find("破灭决第一式可使目标僵直"), std::string::npos) << "the warrior's last line";
  EXPECT_FALSE(host.get("LianJiSkillView/lj_move3").getPicture().empty());
  // A quick buy is paid at the server's price and counted against the offer's daily limit.
  server.withWorld([&](gameserver::World& w) { gameserver::Purse(shop).setIngots(w, roadRole, 100); });
  ASSERT_TRUE(until([&] { return host.get("LianJiSkillView/lj_gold").getText() == "100"; }, 10)) << "the ingots were not shown";
  EXPECT_EQ(host.get("LianJiSkillView/buy_1/price").getText(), "20");
  {
    // The money of each offer by its icon: ingots, or bound ingots.
    const core::Value offers = ConfigManager::getGetWayConfig(core::Value(int64_t{5})).get("buyType").get(int64_t{1});
    for (int64_t r = 1; r <= 2 && r <= static_cast<int64_t>(offers.size()); ++r)
      EXPECT_EQ(host.get("LianJiSkillView/buy_" + std::to_string(r) + "/money").getPicture(),
                offers.get(r).get("moneyType").asInt() == 2 ? "bangdingyuanbao_b.png" : "yuanbao_b.png")
          << r;
    // The offer's item is named in its quality's colour.
    const int64_t item = ConfigManager::getConfig("QuickBuyData", offers.get(int64_t{1}).get("id")).get("itemtype").asInt();
    const int64_t q = ConfigManager::getItemData(core::Value(item)).get("name_color").asInt(1);
    EXPECT_EQ(host.get("LianJiSkillView/buy_1/name").getTextColour(), core::Color::COLOR_ITEM[q]);
  }
  ASSERT_TRUE(host.click("LianJiSkillView/buy_1/btn_buy"));
  ASSERT_TRUE(until([&] { return bag.countOf(roadRole, 4010001) == 1; }, 10)) << "the offer was not sold";
  EXPECT_EQ(server.received("quick_buy").back().args.at(0).asInt(), 2) << "the request names the offer";
  EXPECT_EQ(gameserver::Purse(shop).ingots(roadRole), 80);
  EXPECT_TRUE(until([&] { return host.get("LianJiSkillView/lj_gold").getText() == "80"; }, 10));
  EXPECT_TRUE(until([&] { return host.as<qv::RichText>("LianJiSkillView/buy_1/left").getPlainText() == "9"; }, 10))
      << "the purchases left did not follow: " << host.get("LianJiSkillView/buy_1/left").getText();
  core::UI::instance().close("LianJiBaseView");
  ASSERT_TRUE(until([&] { return !opened("LianJiSkillView"); }, 10));
}

// The equipment tab (chosen when no combo level can be taken): the worn
// pieces by their tiles (the second tile the helmet), the suit's state, a
// piece raised a tier with fragments the server takes, an empty slot refused
// on the page, and a piece taken off from its tip.
TEST_F(ComboRoadTest, TheEquipmentTabRaisesAWornPieceAndTakesTheHelmetOffFromTheSecondTile) {
  constexpr int64_t kWeapon1 = 1110010, kWeapon2 = 1110020, kHelmet1 = 1130010, kClothes1 = 1120010, kFragment = 4050204;
  legend.record(roadRole).comboLevel = 1;  // no crystals: the skill tab has nothing to take
  bag.put(roadRole, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 1, kWeapon1);
  bag.put(roadRole, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL, 3, kHelmet1);
  bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 30, kFragment, 5);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::LianJiController::getDoubleHitLevel() == 1; })) << "the combo record never arrived";
  auto* combo = game::LianJiController::instance();
  ASSERT_TRUE(until([&] { return combo->checkRedDotEquip(); }, 10)) << "the weapon's raise lights no badge";
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn14"));
  ASSERT_TRUE(until([&] { return opened("LianJiEquipView"); }, 10)) << "the combo window did not choose the equipment tab";
  for (const std::string& fault :
       qv::layoutFaults({core::UI::instance().getOpenedUI("LianJiBaseView")->ui(), core::UI::instance().getOpenedUI("LianJiEquipView")->ui()},
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  auto icon = [&](int tile) { return host.find("LianJiEquipView/equip_" + std::to_string(tile) + "/icon"); };
  EXPECT_EQ(icon(2)->getPicture(), core::UIUtil::getItemIcon(kHelmet1)) << "the second tile shows grid 3";
  EXPECT_EQ(icon(3)->getPicture(), core::UIUtil::getItemIcon(kClothes1));
  EXPECT_TRUE(icon(3)->isGrey()) << "nothing worn in grid 2";
  EXPECT_FALSE(icon(1)->isGrey());
  // An empty slot stands on the default item backdrop, a worn piece on the tile's own frame.
  EXPECT_EQ(host.get("LianJiEquipView/equip_3").getPicture(), std::string(GameConsts::DEFAULE_ITEM_BG));
  EXPECT_EQ(host.get("LianJiEquipView/equip_1").getPicture(), "item_a3.png");
  EXPECT_NE(host.get("LianJiEquipView/attr_panel/attr_text").getText().find("(2/10)"), std::string::npos);
  // An incomplete suit stands the tier-1 figure, its weapon above it; the toggle's face leads to the upgrade.
  const int64_t sex = game::MainPlayData::instance().sex;
  EXPECT_EQ(host.get("LianJiEquipView/figure").getPicture(), "ui/lianji/" + std::to_string(11100100 + sex) + ".png");
  EXPECT_EQ(host.get("LianJiEquipView/weapon").getPicture(), "ui/lianji/" + std::to_string(111001000 + sex) + ".png");
  EXPECT_EQ(host.get("LianJiEquipView/mid_bg").getPicture(), "ui/jpg/lj_bg.jpg");
  EXPECT_EQ(host.get("LianJiEquipView/btn_mode").getPicture(), "lj_ep_up.png");
  EXPECT_FALSE(host.get("LianJiEquipView/fight").getChildWidgets().empty()) << "no power panel";
  EXPECT_NE(host.get("LianJiEquipView/get_way").getText().find("vip_dian.png"), std::string::npos);

  // The upgrade view: the weapon, its next tier and the five fragments.
  ASSERT_TRUE(host.click("LianJiEquipView/btn_mode"));
  auto* page = dynamic_cast<game::LianJiEquipView*>(core::UI::instance().getOpenedUI("LianJiEquipView"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mode(), 2);
  EXPECT_EQ(host.get("LianJiEquipView/btn_mode").getPicture(), "lj_back.png");
  ASSERT_TRUE(host.click("LianJiEquipView/equip_1"));
  EXPECT_NE(host.get("LianJiEquipView/up_panel/cost").getText().find("5/5"), std::string::npos)
      << host.get("LianJiEquipView/up_panel/cost").getText();
  ASSERT_TRUE(host.click("LianJiEquipView/up_panel/btn_up"));
  ASSERT_TRUE(until([&] { return wornType(1) == kWeapon2; }, 10)) << "the server did not raise the weapon";
  EXPECT_EQ(bag.countOf(roadRole, kFragment), 0);
  ASSERT_TRUE(until([&] { return host.get("LianJiEquipView/up_panel/cost").getText().find("0/10") != std::string::npos; }, 10))
      << "the page did not follow the raised piece: " << host.get("LianJiEquipView/up_panel/cost").getText();
  EXPECT_TRUE(until([&] { return !combo->checkRedDotEquip(); }, 10)) << "the badge stays lit without fragments";
  // Without the fragments the page asks nothing; an empty slot is refused.
  const size_t raises = server.count("item_upgrade");
  ASSERT_TRUE(host.click("LianJiEquipView/up_panel/btn_up"));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 10)) << "no way to the fragments was offered";
  core::UI::instance().close("TipGetWayView");
  ASSERT_TRUE(until([&] { return !opened("TipGetWayView"); }, 10));
  ASSERT_TRUE(host.click("LianJiEquipView/equip_4"));
  EXPECT_EQ(page->chosenGrid(), 4);
  ASSERT_TRUE(host.click("LianJiEquipView/up_panel/btn_up"));
  EXPECT_TRUE(until([&] { return tipShown("当前部位未穿戴装备"); }, 10));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("item_upgrade"), raises);

  // Back to the attributes: the second tile's tip takes the helmet off (grid 3).
  ASSERT_TRUE(host.click("LianJiEquipView/btn_mode"));
  ASSERT_TRUE(host.click("LianJiEquipView/equip_2"));
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(until([&] { return tips.itemTipWindow() != nullptr; }, 10)) << "no tip for the helmet";
  ASSERT_TRUE(tips.pressItemTip(1)) << "the tip offers no take-off";
  ASSERT_TRUE(until([&] { return wornType(3) == 0; }, 10)) << "the helmet was not taken off";
  EXPECT_EQ(bag.countOf(roadRole, kHelmet1), 1);
  EXPECT_TRUE(until([&] { return icon(2)->isGrey(); }, 10)) << "the page did not redraw the emptied tile";
  EXPECT_EQ(host.get("LianJiEquipView/equip_2").getPicture(), std::string(GameConsts::DEFAULE_ITEM_BG));
  core::UI::instance().close("LianJiBaseView");
}

// The skill-bar tab: a skill and an item dragged from the lists onto slots,
// two slots exchanged, a slot dragged off the bar, a tap that assigns
// nothing, and the reset; the slots follow the stand-in's answers.
TEST_F(LegendSkillRoadTest, TheSkillBarTabPlacesExchangesAndClearsTheSlots) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(until([&] { return skillLevel(10001) == 1; }));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("head_view/icon", "RoleView"));
  ASSERT_NO_FATAL_FAILURE(clickAndWait("RoleView/btn_tianfu", "LegendSkillBaseView"));
  ASSERT_NO_FATAL_FAILURE(tapTab("LegendSkillBaseView", 5, "LegendSkillSetView"));
  auto* bar = view<game::LegendSkillSetView>("LegendSkillSetView");
  ASSERT_NE(bar, nullptr);
  for (const std::string& fault :
       qv::layoutFaults({core::UI::instance().getOpenedUI("LegendSkillBaseView")->ui(), bar->ui()},
                        qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  ASSERT_FALSE(bar->skills().empty());
  EXPECT_EQ(bar->skills().front(), 10001);
  EXPECT_FALSE(host.get("LegendSkillSetView/slot_5").isVisible()) << "the advanced slot shows below level 65";
  auto dragTo = [&](const std::string& from, const std::string& to) {
    const engine::Vec2 a = host.get("LegendSkillSetView/" + from).getWorldCenter(), b = host.get("LegendSkillSetView/" + to).getWorldCenter();
    return host.drag("LegendSkillSetView/" + from, b.x - a.x, b.y - a.y);
  };
  auto held = [&](int slot) {
    const auto all = shortcuts.slots(roadRole);
    const auto it = all.find(slot);
    return it == all.end() ? std::pair<int64_t, int64_t>{0, 0} : it->second;
  };
  auto shown = [&](int slot) {
    const auto it = game::MainPlayData::instance().shortCuts.find(slot);
    return it == game::MainPlayData::instance().shortCuts.end() ? std::pair<int64_t, int64_t>{0, 0} : it->second;
  };
  using Slot = std::pair<int64_t, int64_t>;
  const Slot sword{1, 10001}, scroll{2, 5030001};
  // A tap assigns nothing.
  const size_t before = server.count("short_cut");
  ASSERT_TRUE(host.click("LegendSkillSetView/skill_1"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("short_cut"), before) << "a tap sent an assignment";

  ASSERT_TRUE(dragTo("skill_1", "slot_3"));
  ASSERT_TRUE(until([&] { return shown(3) == sword; })) << "the skill did not reach slot 3: " << server.count("short_cut") << " sent, slot 3 " << shown(3).first << "," << shown(3).second;
  for (int s : {1, 2, 4}) EXPECT_NE(shown(s), sword) << "the skill stays in slot " << s;
  ASSERT_TRUE(dragTo("item_1", "slot_6"));
  ASSERT_TRUE(until([&] { return shown(6) == scroll; })) << "the item did not reach slot 6";

  // Two occupied slots exchange their contents, on the stand-in as on the page.
  ASSERT_TRUE(dragTo("slot_3", "slot_6"));
  ASSERT_TRUE(until([&] { return shown(3) == scroll && shown(6) == sword; })) << "the slots were not exchanged";
  EXPECT_EQ(held(3), scroll);
  EXPECT_EQ(held(6), sword);

  // Off the bar the slot empties, and shows its empty picture.
  ASSERT_TRUE(host.drag("LegendSkillSetView/slot_6", 0, -260));
  ASSERT_TRUE(until([&] { return shown(6).second == 0; })) << "the slot was not emptied";
  EXPECT_EQ(held(6), Slot(0, 0)) << "a slot dragged off the bar is emptied with kind 0";
  EXPECT_EQ(host.get("LegendSkillSetView/slot_6/icon").getPicture(), "a_hud_add.png");

  // The reset empties the bar; a second press at once is refused with a tip.
  ASSERT_TRUE(host.click("LegendSkillSetView/btn_reset"));
  ASSERT_TRUE(until([&] { return shown(3).second == 0 && held(3).second == 0; })) << "the bar was not reset";
  const size_t afterReset = server.count("short_cut");
  ASSERT_TRUE(host.click("LegendSkillSetView/btn_reset"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("short_cut"), afterReset) << "a second reset within five seconds was sent";
}

// A skill record of the main player: a level that differs from the learned one
// moves the skill-level office tasks, the same level does not; the peak skill,
// newly known while the bar holds slots, is asked for slot 5.
TEST_F(LegendSkillRoadTest, ANewSkillLevelMovesTheOfficeTasksAndThePeakSkillAsksForSlotFive) {
  static std::vector<int> heard;
  static const bool listening = [] {
    game::GuanZhiHooks::growthReported().add([](int kind) { heard.push_back(kind); });
    return true;
  }();
  (void)listening;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return skillLevel(10001) == 1; }));
  auto skillTasks = [] { return std::count(heard.begin(), heard.end(), game::GuanZhiConst::GZ_TASK_TYPE_JNDJ); };
  auto skill = [&](int64_t id, int64_t level) {
    server.push("magic_info", {Value(roadRole), Value(id), Value(level), Value(int64_t{0}), Value(int64_t{0})});
  };
  const auto before = skillTasks();
  skill(10001, 2);
  ASSERT_TRUE(until([&] { return skillLevel(10001) == 2; }));
  EXPECT_EQ(skillTasks(), before + 1) << "a raised skill level did not reach the office tasks";
  skill(10001, 2);
  until([] { return false; }, 0.3);
  EXPECT_EQ(skillTasks(), before + 1) << "an unchanged level moved the office tasks";

  // The peak skill goes to slot 5 only once the bar's slots have come.
  ASSERT_TRUE(until([&] { return !me().shortCuts.empty(); })) << "the bar's slots never came";
  auto askedForPeak = [&] {
    for (const auto& r : server.received("short_cut"))
      if (r.args.size() >= 3 && r.args[0].asInt() == 5 && r.args[2].asInt() == game::LegendSkillConst::DianFeng_Skill_Id)
        return true;
    return false;
  };
  EXPECT_FALSE(askedForPeak());
  skill(game::LegendSkillConst::DianFeng_Skill_Id, 1);
  EXPECT_TRUE(until(askedForPeak)) << "the peak skill was not asked for slot 5";
}

}  // namespace

