// The new-player guide, the achievements and medals and the growth guide in
// the client booted as main boots it, against the stand-in game server: a
// fresh role reaching a forced feature's level sees the forced window, the
// arrow leads it into the feature and the guide's flag is stored, so the next
// login shows nothing; achievements are claimed and the medal upgraded on the
// server's word; the growth guide opens from the character window and leads
// into a feature; the first-recharge invitation shows once at its level.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/RedDot/RedDotManager.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/NoviceGuide/view/GuideViews.h"
#include "qvgame/achieve/achieveController.h"
#include "qvgame/achieve/view/achieveViews.h"
#include "qvgame/chengzhangbd/view/chengzhangbaodian.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Achievements.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Pets.h"
#include "tools/gameserver/World.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;
using game::NoviceController;

class GuidanceRoadTest : public apptest::ClientBootFixture {
 protected:
  explicit GuidanceRoadTest(int64_t level = 9) : ClientBootFixture("guideroad", {0, "引路人", 11, level, 1}) {}
  // The role reaches the next level as a fight's experience would take it there.
  void levelUp(int times = 1) {
    server.withWorld([&](gameserver::World& w) {
      gameserver::World::Player* p = w.mutablePlayerByRole(roadRole);
      ASSERT_NE(p, nullptr);
      for (int i = 0; i < times; ++i) {
        const int64_t need = ConfigManager::getConfig("LevelExpData").get(p->level).get("exp").asInt();
        gameserver::Combat::addExperience(w, *p, std::max<int64_t>(need - p->exp, 1));
      }
    });
  }
  void closeTips() {
    if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  }
  qv::Widget* find(const std::string& view, const std::string& name) {
    core::View* v = core::UI::instance().getOpenedUI(view);
    return v && v->ui() ? v->ui()->getChild(name) : nullptr;
  }
  bool tap(const std::string& view, const std::string& name) {
    qv::Widget* w = find(view, name);
    if (!w) return false;
    host.tapAt(w->getWorldCenter());
    return true;
  }
  void relogin() {
    core::Network::instance().disconnect();
    game::GlobalController::instance().relogin();
    game::GlobalController::instance().openLoginView(0);
    ASSERT_TRUE(until([&] { return opened("LoginView"); }));
    if (until([&] { return opened("loginNoticeView"); }, 2)) {
      ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));
    }
    ASSERT_TRUE(host.click("startBtn"));
    ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); }));
    ASSERT_TRUE(host.click("startbtn"));
    ASSERT_TRUE(until([&] { return game::LoginController::instance().getIsInScene() && opened("HudMainNew"); }));
  }
  NoviceController& guide() { return *NoviceController::instance(); }
  // Guides the role has done before this road, beside those the stand-in keeps.
  void presetGuides(std::initializer_list<int64_t> ids) {
    gameserver::ModuleRecord done = server.module(roadRole, MT::MODULE_TYPE_GUIDE_TAG).value_or(gameserver::ModuleRecord{});
    for (int64_t id : ids) done.ints[id] = 1;
    server.setModule(roadRole, MT::MODULE_TYPE_GUIDE_TAG, done);
  }
  int64_t storedFlag(int64_t type, int64_t key) {
    const auto rec = server.module(roadRole, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Achievements achievements{server, shop};
  gameserver::Pets pets{server, bag};
};

TEST_F(GuidanceRoadTest, TheForcedGuideLeadsIntoTheStoveOnceAndItsFlagComesBack) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NE(NoviceController::instance(), nullptr);
  ASSERT_TRUE(until([&] { return guide().initialised(); })) << "the guide's record never came";
  closeTips();
  // Level 9: the blood-jade stove (feature 202, level 10) is announced on the main screen.
  ASSERT_TRUE(until([&] { return opened("guide_main_notice"); }, 5));
  EXPECT_EQ(host.get("guide_main_notice/level_bg/level").getText(), "1");
  EXPECT_FALSE(opened("guide_force_open"));
  // Below total level 150 the notice holds the map corner: closed, the corner brings it back
  // and keeps the activity line hidden.
  core::UI::instance().close("guide_main_notice");
  ASSERT_TRUE(until([&] { return opened("guide_main_notice"); }, 3)) << "the corner did not bring the notice back";
  qv::Widget* line = find("HudMainNew", "act_info");
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isVisible()) << "the activity line stood beside the notice";

  // Level 10: the forced window; a tap on it follows its link into the stove's second page.
  ASSERT_NO_FATAL_FAILURE(levelUp());
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getLevel() == 10; }));
  ASSERT_TRUE(until([&] { return opened("guide_force_open"); }, 5)) << "no forced window at the open level";
  EXPECT_FALSE(opened("guide_main_notice")) << "the notice outlived its level";
  auto* forced = dynamic_cast<game::guide_force_open*>(core::UI::instance().getOpenedUI("guide_force_open"));
  ASSERT_NE(forced, nullptr);
  EXPECT_EQ(forced->rowId(), 1);
  EXPECT_EQ(find("guide_force_open", "icon")->getPicture(), "force_head_1.png");
  ASSERT_TRUE(tap("guide_force_open", "imgbg"));
  ASSERT_TRUE(until([&] { return !opened("guide_force_open") && opened("ShenluBaseView"); }, 5));

  // The arrow points at the page's guided button, with the flashing frame.
  ASSERT_TRUE(until([&] { return guide().guiding() && guide().currentRecord()->id == 202 && opened("guidearrowview"); }, 5));
  auto* arrow = dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
  ASSERT_NE(arrow, nullptr);
  qv::Widget* act = find("ShenluView", "act_btn");
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(until([&] { return arrow->target() == act; }, 3));
  EXPECT_TRUE(act->isVisible());
  EXPECT_EQ(storedFlag(MT::MODULE_TYPE_GUIDE_TAG, 202), 0);

  // The guided tap: the arrow goes, the window closes by itself and the flag is the server's.
  host.tapAt(act->getWorldCenter());
  ASSERT_TRUE(until([&] { return !opened("guidearrowview"); }, 3));
  ASSERT_TRUE(until([&] { return !opened("ShenluBaseView"); }, 10)) << "the guided window stayed";
  ASSERT_TRUE(until([&] { return storedFlag(MT::MODULE_TYPE_GUIDE_TAG, 202) == 1; }, 5)) << "the flag never reached the server";
  EXPECT_FALSE(guide().guiding());
  EXPECT_EQ(guide().pendingTimers(), 0u);
  EXPECT_TRUE(NoviceController::hasGuide(202));

  // The next login: the flag comes back from the server; no forced window, no arrow.
  ASSERT_NO_FATAL_FAILURE(relogin());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  EXPECT_TRUE(NoviceController::hasGuide(202)) << "the flag did not come back";
  EXPECT_EQ(game::MainPlayData::instance().getLevel(), 10) << "the role lost its level";
  EXPECT_FALSE(until([&] { return opened("guide_force_open"); }, 2)) << "the forced window came again";
  game::TransportUtil::instance().split_event_by_str("@use,3,202,2");
  ASSERT_TRUE(until([&] { return opened("ShenluView"); }, 5));
  EXPECT_FALSE(until([&] { return opened("guidearrowview"); }, 1)) << "a done guide pointed again";
  EXPECT_FALSE(find("ShenluView", "guide_layer")->isVisible());
}

class GuidanceRoadTest40 : public GuidanceRoadTest {
 protected:
  GuidanceRoadTest40() : GuidanceRoadTest(39) {}
  // The stove's forced opening of level 10 is behind this role.
  void SetUp() override {
    GuidanceRoadTest::SetUp();
    presetGuides({202});
  }
};

// Level 40: the first-recharge invitation once; the achievement of level 10 is
// claimed from the become-stronger list; the medal's first level is bought,
// the second, without points, opens the get-item window instead.
TEST_F(GuidanceRoadTest40, AchievementsClaimAndTheMedalUpgradesOnTheServersWord) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  closeTips();
  EXPECT_FALSE(opened("guide_shouchong_view"));
  ASSERT_NO_FATAL_FAILURE(levelUp());
  ASSERT_TRUE(until([&] { return opened("guide_shouchong_view"); }, 5)) << "no first-recharge invitation at 40";
  ASSERT_NO_FATAL_FAILURE(levelUp());
  ASSERT_TRUE(until([&] { return !opened("guide_shouchong_view"); }, 5)) << "the invitation stayed past its check";
  ASSERT_NO_FATAL_FAILURE(levelUp());
  EXPECT_FALSE(until([&] { return opened("guide_shouchong_view"); }, 1)) << "the invitation came twice in one login";

  // The server finished the level achievements; the badge lights the become-stronger button.
  auto* achieve = game::achieveController::instance();
  ASSERT_NE(achieve, nullptr);
  ASSERT_TRUE(until([&] { return achieve->get_achieve_check(); }, 5));
  ASSERT_TRUE(until([&] { return core::RedDotManager::instance().row(200)->result; }, 5));
  ASSERT_TRUE(until([&] { return find("HudMainNew", "btn_bianqiang") && find("HudMainNew", "btn_bianqiang")->isVisible(); }, 5))
      << "the become-stronger button stayed hidden";
  ASSERT_TRUE(tap("HudMainNew", "btn_bianqiang"));
  ASSERT_TRUE(until([&] { return opened("guide_be_strong"); }, 3));
  qv::Widget* row = find("guide_be_strong", "jump1");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->getChild("name")->getText(), "成就可领取");
  host.tapAt(row->getWorldCenter());
  ASSERT_TRUE(until([&] { return opened("achieveView"); }, 5));

  // The page shows chapter 1, whose level achievement waits; the claim is the server's.
  auto* page = dynamic_cast<game::achieveView*>(core::UI::instance().getOpenedUI("achieveView"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentChapter(), 1);
  qv::Widget* item = find("achieveView", "achieve10001");
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->getChild("item_des")->getText().find("(10/10)"), std::string::npos) << item->getChild("item_des")->getText();
  const size_t before = server.count("take_achieve_award");
  host.tapAt(item->getChild("btn_lq")->getWorldCenter());
  ASSERT_TRUE(until([&] { return achievements.claimed(roadRole, 10001); }, 5));
  EXPECT_EQ(server.count("take_achieve_award"), before + 1);
  ASSERT_TRUE(until([&] { return achieve->get_achieve_finish_access_by_id(10001)->first && achieve->get_achieve_score() == 10; }, 5));
  ASSERT_TRUE(until([&] { return host.get("achieveView/lab_cur_score").getText().find("10") != std::string::npos; }, 3));

  // The medal tab: the first level costs the ten points; the second has none to pay with.
  core::View* window = core::UI::instance().getOpenedUI("achieveBaseView");
  ASSERT_NE(window, nullptr);
  host.tapAt(window->ui()->getChild("pageRBtn2")->getWorldCenter());
  ASSERT_TRUE(until([&] { return opened("medalView"); }, 5));
  ASSERT_TRUE(tap("medalView", "upLevelBtn"));
  ASSERT_TRUE(until([&] { return achievements.medalLevel(roadRole) == 1 && achieve->get_medal_level() == 1; }, 5));
  EXPECT_EQ(achievements.score(roadRole), 0);
  ASSERT_TRUE(until([&] { return find("medalView", "xin1") && find("medalView", "xin1")->getPicture() == "xinxin_b_1.png"; }, 3));
  const size_t ups = server.count("up_medal_level");
  ASSERT_TRUE(tap("medalView", "upLevelBtn"));
  ASSERT_TRUE(until([&] { return opened("TipGetWayView"); }, 3)) << "no get-item window without points";
  host.tick(0.1);
  EXPECT_EQ(server.count("up_medal_level"), ups) << "an upgrade without points went to the server";
  EXPECT_EQ(achievements.medalLevel(roadRole), 1);
}

// The character window's growth button opens the growth guide, whose way
// leads on (the window's own first-time guide is behind this role).
TEST_F(GuidanceRoadTest40, TheGrowthGuideOpensFromTheCharacterWindowAndLeadsOn) {
  presetGuides({2400});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  closeTips();
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 5));
  ASSERT_TRUE(tap("RoleView", "btn_bianqiang"));
  ASSERT_TRUE(until([&] { return opened("chengzhangbaodian") && !opened("RoleBaseView"); }, 5));
  auto* growth = dynamic_cast<game::chengzhangbaodian*>(core::UI::instance().getOpenedUI("chengzhangbaodian"));
  ASSERT_NE(growth, nullptr);
  EXPECT_EQ(growth->currentPage(), 1);
  EXPECT_EQ(growth->wayCount(), 6u);
  EXPECT_EQ(find("chengzhangbaodian", "pic_13")->getPicture(), "ui/jpg/bianqian_2.jpg");
  EXPECT_EQ(find("chengzhangbaodian", "page1")->getChild("name")->getText(), "我要升级");
  // Page 2 changes the picture; the page already chosen rebuilds nothing.
  ASSERT_TRUE(tap("chengzhangbaodian", "page2"));
  ASSERT_TRUE(until([&] { return growth->currentPage() == 2; }, 3));
  EXPECT_EQ(find("chengzhangbaodian", "pic_13")->getPicture(), "ui/jpg/bianqian_1.jpg");
  const int rebuilds = growth->rebuilds();
  ASSERT_TRUE(tap("chengzhangbaodian", "page2"));
  host.tick(0.1);
  EXPECT_EQ(growth->rebuilds(), rebuilds);
  // Page 1's first way: the daily tasks' window, and the guide closes.
  ASSERT_TRUE(tap("chengzhangbaodian", "page1"));
  ASSERT_TRUE(until([&] { return growth->currentPage() == 1; }, 3));
  qv::Widget* way = find("chengzhangbaodian", "way1");
  ASSERT_NE(way, nullptr);
  EXPECT_EQ(way->getChild("title")->getText(), "日常任务");
  EXPECT_TRUE(way->getChild("star_5")->isVisible());
  EXPECT_FALSE(find("chengzhangbaodian", "way4")->getChild("star_4")->isVisible()) << "a three-star way shows four";
  host.tapAt(way->getChild("btn1")->getWorldCenter());
  ASSERT_TRUE(until([&] { return !opened("chengzhangbaodian") && opened("RewardTask"); }, 5)) << "the way led nowhere";
}

// The growth guide's first opening guides itself: the arrow on the second
// goal's tab, the turn to it and the arrow on its first way; closing the
// window stores the guide's flag, and the next opening shows no arrow.
TEST_F(GuidanceRoadTest40, TheGrowthGuidesFirstOpeningShowsItselfOnce) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  closeTips();
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 5));
  ASSERT_TRUE(tap("RoleView", "btn_bianqiang"));
  ASSERT_TRUE(until([&] { return opened("chengzhangbaodian") && opened("guidearrowview"); }, 5)) << "no arrow at the first opening";
  auto* growth = dynamic_cast<game::chengzhangbaodian*>(core::UI::instance().getOpenedUI("chengzhangbaodian"));
  auto* arrow = dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
  ASSERT_TRUE(growth && arrow);
  EXPECT_EQ(arrow->target(), find("chengzhangbaodian", "page2"));
  EXPECT_EQ(growth->currentPage(), 1);
  // The guide turns to the second goal by itself and points at its first way.
  ASSERT_TRUE(until([&] { return growth->currentPage() == 2; }, 5)) << "the guide did not turn the page";
  ASSERT_TRUE(until([&] {
    auto* a = dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
    return a && a->target() == find("chengzhangbaodian", "way1");
  }, 3)) << "the arrow did not move to the way";
  EXPECT_EQ(find("chengzhangbaodian", "pic_13")->getPicture(), "ui/jpg/bianqian_1.jpg");
  EXPECT_EQ(storedFlag(MT::MODULE_TYPE_GUIDE_TAG, 2400), 0);
  // Closing the window ends the guide; the flag is the server's.
  growth->close();
  ASSERT_TRUE(until([&] { return !opened("chengzhangbaodian") && !opened("guidearrowview"); }, 3));
  ASSERT_TRUE(until([&] { return storedFlag(MT::MODULE_TYPE_GUIDE_TAG, 2400) == 1; }, 5)) << "the flag never reached the server";
  // The next opening stays on the first goal without an arrow.
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 5));
  ASSERT_TRUE(tap("RoleView", "btn_bianqiang"));
  ASSERT_TRUE(until([&] { return opened("chengzhangbaodian"); }, 5));
  growth = dynamic_cast<game::chengzhangbaodian*>(core::UI::instance().getOpenedUI("chengzhangbaodian"));
  ASSERT_NE(growth, nullptr);
  EXPECT_FALSE(until([&] { return opened("guidearrowview"); }, 3)) << "a done guide pointed again";
  EXPECT_EQ(growth->currentPage(), 1) << "a done guide turned the page";
}

// A new role: its first login brings the pet's forced window, which after
// three seconds leads into the pet window with the arrow on the first
// activation; the guided tap closes the window, the flag is the server's and
// the next login brings no forced window.
class GuidanceRoadTestNew : public GuidanceRoadTest {
 protected:
  GuidanceRoadTestNew() : GuidanceRoadTest(1) {}
};

TEST_F(GuidanceRoadTestNew, ThePetsForcedWindowLeadsIntoThePetWindowOnce) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  pets.setCoins(roadRole, 5000);
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  ASSERT_TRUE(until([&] { return opened("guide_force_pet"); }, 5)) << "no forced window for the pet";
  EXPECT_FALSE(opened("guide_force_open"));
  ASSERT_TRUE(until([&] { return !opened("guide_force_pet") && opened("petBaseView"); }, 6)) << "the forced window led nowhere";
  ASSERT_TRUE(until([&] { return guide().guiding() && guide().currentRecord()->id == 300 && opened("guidearrowview"); }, 5));
  auto* arrow = dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
  ASSERT_NE(arrow, nullptr);
  qv::Widget* act = find("PetView", "pet_act");
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(until([&] { return arrow->target() == act; }, 3)) << "the arrow missed the page's activation";
  EXPECT_EQ(storedFlag(MT::MODULE_TYPE_GUIDE_TAG, 300), 0);

  // The guided tap activates the pet: the arrow goes, the window closes by itself and the flag is the server's.
  host.tapAt(act->getWorldCenter());
  ASSERT_TRUE(until([&] { return !opened("guidearrowview"); }, 3));
  ASSERT_TRUE(until([&] { return game::PetController::instance()->getPetInfo().level == 1; }, 5)) << "the pet was not activated";
  ASSERT_TRUE(until([&] { return !opened("petBaseView"); }, 10)) << "the guided window stayed";
  ASSERT_TRUE(until([&] { return storedFlag(MT::MODULE_TYPE_GUIDE_TAG, 300) == 1; }, 5)) << "the flag never reached the server";
  EXPECT_FALSE(guide().guiding());

  // The next login: no forced window.
  ASSERT_NO_FATAL_FAILURE(relogin());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  EXPECT_TRUE(NoviceController::hasGuide(300)) << "the flag did not come back";
  EXPECT_FALSE(until([&] { return opened("guide_force_pet"); }, 2)) << "the forced window came again";
}

// Closed before its guided tap, the pet window still ends its guide.
TEST_F(GuidanceRoadTestNew, ThePetWindowClosedAnotherWayStoresTheFlagToo) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  ASSERT_TRUE(until([&] { return opened("petBaseView") && guide().guiding(); }, 10));
  core::UI::instance().close("petBaseView");
  ASSERT_TRUE(until([&] { return storedFlag(MT::MODULE_TYPE_GUIDE_TAG, 300) == 1; }, 5)) << "the flag never reached the server";
  EXPECT_FALSE(opened("guidearrowview"));
  ASSERT_NO_FATAL_FAILURE(relogin());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  EXPECT_FALSE(until([&] { return opened("guide_force_pet"); }, 2)) << "the forced window came again";
}

// Level 59: the level-up to the first reincarnation's level brings the
// reincarnation tip; its feature icons only say they open after reincarnating,
// its third way opens the bosses; a login at that level brings no tip.
class GuidanceRoadTest59 : public GuidanceRoadTest {
 protected:
  GuidanceRoadTest59() : GuidanceRoadTest(59) {}
};

TEST_F(GuidanceRoadTest59, TheReincarnationLevelBringsTheReincarnationTipOnce) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  closeTips();
  EXPECT_FALSE(opened("zhuanshengTip")) << "the tip came before the level";
  ASSERT_NO_FATAL_FAILURE(levelUp());
  ASSERT_TRUE(until([&] { return opened("zhuanshengTip"); }, 5)) << "no reincarnation tip at level 60";
  EXPECT_EQ(find("zhuanshengTip", "bg")->getPicture(), "ui/jpg/zs_tipbg.png");
  ASSERT_TRUE(tap("zhuanshengTip", "sys_icon2"));
  const auto tips = game::TipController::instance().tips();
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "转生后开启");
  EXPECT_TRUE(opened("zhuanshengTip")) << "an icon's tap closed the tip";
  ASSERT_TRUE(tap("zhuanshengTip", "tip3"));
  EXPECT_TRUE(until([&] { return opened("bossView") && !opened("zhuanshengTip"); }, 5)) << "the third way did not lead to the bosses";
  core::UI::instance().close("bossView");

  ASSERT_NO_FATAL_FAILURE(relogin());
  ASSERT_TRUE(until([&] { return guide().initialised(); }));
  EXPECT_FALSE(until([&] { return opened("zhuanshengTip"); }, 2)) << "a login at the level brought the tip";
}

}  // namespace
