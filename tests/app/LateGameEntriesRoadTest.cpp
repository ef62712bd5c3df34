// The spirit stove, the artifact window and the shop in the client booted as
// main boots it, against the stand-in: each opens from its button on the
// main screen's panel; and an artifact raised in the martial souls'
// artifact page shows its level in the artifact window, raised there again,
// and back in the soul window at the level the artifact window left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ClientBootFixture.h"
#include "core/utils/WebUtil.h"
#include "qvgame/WuHun/view/WuHunViews.h"
#include "qvgame/WuHun/constData/WuHunConst.h"
#include "core/utils/Common.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/Follow/FollowController.h"
#include "qvgame/VipService/VipServiceController.h"
#include "qvgame/shenqi/shenqiController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/Artifacts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mall.h"
#include "tools/gameserver/MartialSouls.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/SpiritStove.h"
#include "tools/gameserver/Welfare.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kMaterial = 4100101;  // the first artifact's material in both windows

class LateGameEntriesRoadTest : public apptest::ClientBootFixture {
 protected:
  LateGameEntriesRoadTest() : ClientBootFixture("lategameacc", {0, "神器客", 11, 100, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    gameserver::MartialSouls::Record r;
    r.level = 100;  // the soul stage the artifact rows ask
    souls.setRecord(roadRole, r);
    bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kMaterial, 30);
  }
  // The panel's button of a feature (the panel holds every button the HUD lists).
  qv::Widget* featureButton(int sysId) {
    for (int i = 1; i <= 64; ++i)
      if (qv::Widget* b = host.find("panelBtn" + std::to_string(i)); b && b->getIntParam("sys_id") == sysId) return b;
    return nullptr;
  }
  void openFromPanel(int sysId, const std::string& window) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    qv::Widget* b = nullptr;
    ASSERT_TRUE(until([&] { return (b = featureButton(sysId)) != nullptr && b->isVisible(); }, 10))
        << "no button of feature " << sysId << " on the main screen";
    host.tapAt(b->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << "the button of feature " << sysId << " opened no " << window;
    expectOnScreen({window.c_str()});
  }
  void closeWindow(const std::string& window) {
    core::UI::instance().close(window);
    ASSERT_TRUE(until([&] { return !opened(window); }, 10));
  }
  void openSoulArtifacts() {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
    // The menu stays open after a window it opened closes.
    if (!menuOpen_) {
      ASSERT_TRUE(host.click("change_menu"));
      until([] { return false; }, 0.4);
      menuOpen_ = true;
    }
    ASSERT_TRUE(host.click("sysBtn15")) << "the menu offers no martial-soul entry";
    ASSERT_TRUE(until([&] { return opened("wuhun_faqi"); }, 10));
    core::View* v = core::UI::instance().getOpenedUI("WuHunBaseView");
    ASSERT_NE(v, nullptr);
    qv::Widget* tab = v->ui()->getChild("pageRBtn3");
    ASSERT_NE(tab, nullptr);
    host.tapAt(tab->getWorldCenter());
    ASSERT_TRUE(until([&] { return opened("wuhun_shenqi"); }, 10)) << "the soul window has no artifact page";
  }
  std::string text(const std::string& path) { return host.find(path) ? host.get(path).getText() : std::string(); }
  bool menuOpen_ = false;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  gameserver::ArtifactLevels artifactLevels;
  gameserver::MartialSouls souls{server, bag, artifactLevels};
  gameserver::Artifacts artifacts{server, bag, shop, records, artifactLevels};
  gameserver::SpiritStove stove{server, bag};
  gameserver::Mall mall{server, bag, shop};
  gameserver::Welfare welfare{server, bag, shop};
  gameserver::Recharge recharge{server, bag, shop};
  bool tipShown(const std::string& t) {
    const auto tips = game::TipController::instance().tips();
    return std::find(tips.begin(), tips.end(), t) != tips.end();
  }
};

TEST_F(LateGameEntriesRoadTest, TheStoveTheArtifactWindowAndTheShopOpenFromTheMainScreen) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openFromPanel(201, "ShenluBaseView"));
  ASSERT_NO_FATAL_FAILURE(closeWindow("ShenluBaseView"));
  ASSERT_NO_FATAL_FAILURE(openFromPanel(7200, "ShenqiBaseView"));
  ASSERT_TRUE(until([&] { return opened("shenqiView"); }, 10));
  EXPECT_EQ(host.get("shenqiView/bg").getPicture(), "ui/jpg/shenqiBg.png") << "the page picture";
  // The attribute table: a row per attribute with the steps' share beside it; the first artifact, not yet
  // activated, previews its first level.
  EXPECT_NE(host.get("shenqiView/s_curDest").getText().find("生    命"), std::string::npos) << host.get("shenqiView/s_curDest").getText();
  EXPECT_NE(host.get("shenqiView/s_curDest").getText().find("0.00%"), std::string::npos) << "the fifth row is a percentage";
  EXPECT_NE(host.get("shenqiView/curJinjieDest").getText().find("进阶+(0)"), std::string::npos);
  EXPECT_NE(host.get("shenqiView/s_nextDest").getText().find("金攻击</font> <font color='#00e500'>57143<"), std::string::npos)
      << host.get("shenqiView/s_nextDest").getText();
  // The page names where its materials are won; its link leads to the activity and closes the window.
  auto* ways = dynamic_cast<qv::RichText*>(host.find("shenqiView/get_way_type"));
  ASSERT_NE(ways, nullptr);
  EXPECT_NE(ways->getPlainText().find("击杀野外怪物"), std::string::npos) << ways->getPlainText();
  ASSERT_NO_FATAL_FAILURE(tapLink("shenqiView/gotoLab", "1"));
  ASSERT_TRUE(until([&] { return !opened("ShenqiBaseView"); }, 10)) << "the link left the window open";
  ASSERT_NO_FATAL_FAILURE(openFromPanel(2501, "newMallBaseView"));
  ASSERT_NO_FATAL_FAILURE(closeWindow("newMallBaseView"));
}

TEST_F(LateGameEntriesRoadTest, AnArtifactRaisedInOneWindowShowsItsLevelInTheOther) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // The soul window's artifact page activates the first artifact.
  ASSERT_NO_FATAL_FAILURE(openSoulArtifacts());
  // Inactive: no stage picture; the artifacts carry no skill, so no skill line is drawn.
  EXPECT_FALSE(host.get("wuhun_shenqi/s_jie").isVisible());
  EXPECT_EQ(text("wuhun_shenqi/skillLab"), "");
  // The strip names each artifact by its picture, the chosen one in its selected form.
  EXPECT_EQ(host.get("wuhun_shenqi/sq1/name").getPicture(), "sq_name_12.png");
  EXPECT_EQ(host.get("wuhun_shenqi/sq2/name").getPicture(), "sq_name_21.png");
  // The chosen cell wears the selected frame, the others the plain one; its model is on show.
  EXPECT_EQ(host.get("wuhun_shenqi/sq1").getPicture(), "sq_jzk2.png");
  EXPECT_EQ(host.get("wuhun_shenqi/sq2").getPicture(), "sq_jzk1.png");
  if (auto* artifacts = dynamic_cast<game::WuHunArtifactPage*>(core::UI::instance().getOpenedUI("wuhun_shenqi")))
    EXPECT_EQ(artifacts->modelShown(), 1);
  else
    ADD_FAILURE() << "no artifact page";
  EXPECT_EQ(text("wuhun_shenqi/desLab"), core::Common::lang(game::WuHunConst::ARTIFACT_DESCRIPTION_TEXT));
  EXPECT_FALSE(text("wuhun_shenqi/desLab").empty());
  ASSERT_TRUE(host.click("wuhun_shenqi/btn_up"));
  if (auto* artifacts = dynamic_cast<game::WuHunArtifactPage*>(core::UI::instance().getOpenedUI("wuhun_shenqi")))
    EXPECT_EQ(artifacts->successes(), 1) << "the success effect waits for the server";
  ASSERT_TRUE(until([&] { return artifactLevels.level(roadRole, 1) == 1; }, 10)) << "the soul window did not activate it";
  ASSERT_TRUE(until([&] { return text("wuhun_shenqi/nameLab").find(" 1阶") != std::string::npos; }, 10)) << text("wuhun_shenqi/nameLab");
  ASSERT_TRUE(host.get("wuhun_shenqi/s_jie").isVisible());
  EXPECT_EQ(host.get("wuhun_shenqi/s_jie").getPicture(), "a_sw_stage_1.png");
  ASSERT_NO_FATAL_FAILURE(closeWindow("WuHunBaseView"));

  // The artifact window shows level 1 and raises it to 2.
  ASSERT_NO_FATAL_FAILURE(openFromPanel(7200, "ShenqiBaseView"));
  ASSERT_TRUE(until([&] { return opened("shenqiView"); }, 10));
  ASSERT_TRUE(until([&] { return text("shenqiView/s_curLevel") == "1"; }, 10)) << "the artifact window reads " << text("shenqiView/s_curLevel");
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("shenqiView/s_upLevelBtn"));
  ASSERT_TRUE(until([&] { return artifactLevels.level(roadRole, 1) == 2; }, 10)) << "the artifact window did not raise it";
  ASSERT_TRUE(until([&] { return text("shenqiView/s_curLevel") == "2"; }, 10)) << text("shenqiView/s_curLevel");
  ASSERT_NO_FATAL_FAILURE(closeWindow("ShenqiBaseView"));

  // Back in the soul window the artifact stands at 2, and its next raise goes to 3.
  ASSERT_NO_FATAL_FAILURE(openSoulArtifacts());
  ASSERT_TRUE(until([&] { return text("wuhun_shenqi/nameLab").find(" 2阶") != std::string::npos; }, 10))
      << "the soul window lost the artifact window's raise: " << text("wuhun_shenqi/nameLab");
  ASSERT_TRUE(host.click("wuhun_shenqi/btn_up"));
  ASSERT_TRUE(until([&] { return artifactLevels.level(roadRole, 1) == 3; }, 10));
  ASSERT_TRUE(until([&] { return game::shenqiController::instance()->getCurLevel(1) == 3; }, 10))
      << "the artifact window's state did not follow the soul window's raise";
  EXPECT_EQ(bag.countOf(roadRole, kMaterial), 30 - 1 - 2 - 2) << "the soul window's first and third rows cost 1 and 2, the artifact window's raise 2";
}

// The follow reward's button on the main screen opens its window with the
// channel's account and rewards; an empty code is refused there, a wrong one
// by the server, the code word gives the reward once, and the button goes.
TEST_F(LateGameEntriesRoadTest, TheFollowRewardIsTakenWithItsCodeWordAndItsButtonGoes) {
  welfare.addFollowCode("GZYL2026");
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::FollowController::check_open(); }, 10));
  qv::Widget* b = nullptr;
  for (int i = 1; i <= 64 && !b; ++i)
    if (qv::Widget* w = host.find("panelBtn" + std::to_string(i)); w && w->getPicture() == "btn_gzyl.png") b = w;
  ASSERT_NE(b, nullptr) << "no follow button on the main screen";
  ASSERT_TRUE(until([&] { return b->isVisible(); }, 10));
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  host.tapAt(b->getWorldCenter());
  ASSERT_TRUE(until([&] { return opened("follow"); }, 10)) << "the follow button opened no window";
  expectOnScreen({"follow"});
  EXPECT_EQ(text("follow/nameLab"), "官方服务号");
  EXPECT_FALSE(host.get("follow/item1/icon").getPicture().empty());
  EXPECT_FALSE(host.get("follow/item2/icon").getPicture().empty());
  EXPECT_TRUE(host.get("follow/item3/icon").getPicture().empty()) << "a slot without a reward keeps its empty frame";
  EXPECT_EQ(host.get("follow/item2/count").getText(), "2");
  EXPECT_EQ(host.get("follow/cImg").getPicture(), "ui/follow/gzh_1.png");
  ASSERT_TRUE(host.click("follow/getBtn"));
  EXPECT_TRUE(tipShown("请输入正确的激活码"));
  EXPECT_EQ(server.count("activity_code"), 0u) << "an empty code went out";
  host.get("follow/inputBox").setText("WRONG");
  ASSERT_TRUE(host.click("follow/getBtn"));
  ASSERT_TRUE(until([&] { return server.count("activity_code") == 1; }, 10));
  EXPECT_EQ(server.received("activity_code")[0].args.at(0).asInt(), 2);
  EXPECT_TRUE(game::FollowController::check_open()) << "a wrong code took the reward";
  host.get("follow/inputBox").setText("GZYL2026");
  ASSERT_TRUE(host.click("follow/getBtn"));
  ASSERT_TRUE(until([&] { return !game::FollowController::check_open(); }, 10)) << "the code word gave no reward";
  EXPECT_EQ(bag.countOf(roadRole, 4190001), 2);
  closeWindow("follow");
  ASSERT_TRUE(until([&] { return !b->isVisible(); }, 10)) << "the follow button stayed after the reward";
}

// Where the channel's purchases go through the official account the follow
// reward gives way to the account's own offer: its button does not stand.
TEST_F(LateGameEntriesRoadTest, TheFollowRewardStandsAsideWhilePurchasesGoThroughTheOfficialAccount) {
  welfare.addFollowCode("GZYL2026");
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::FollowController::check_open(); }, 10));
  qv::Widget* b = nullptr;
  for (int i = 1; i <= 64 && !b; ++i)
    if (qv::Widget* w = host.find("panelBtn" + std::to_string(i)); w && w->getPicture() == "btn_gzyl.png") b = w;
  ASSERT_NE(b, nullptr) << "no follow button on the main screen";
  ASSERT_TRUE(until([&] { return b->isVisible(); }, 10));
  // The web back end's pay switch says this account may not pay in the game.
  ASSERT_TRUE(core::WebUtil::hooks().onPaySwitch);
  core::WebUtil::hooks().onPaySwitch(false, 0);
  EXPECT_FALSE(game::FollowController::check_open());
  EXPECT_TRUE(until([&] { return !b->isVisible(); }, 10)) << "the follow button stood beside the official account";
  core::WebUtil::hooks().onPaySwitch(true, 0);
  EXPECT_TRUE(until([&] { return b->isVisible(); }, 10)) << "the follow button did not come back with in-game payment";
}

// A player whose recharges reach the channel's level finds the VIP customer
// service on the main screen, badged until its window is first shown; the
// window shows the contact number and copies it.
TEST_F(LateGameEntriesRoadTest, TheVipCustomerServiceStandsOnTheMainScreenForAPlayerWhoRechargedEnough) {
  gameserver::ModuleRecord deposit;
  deposit.ints = {{1, 300000}, {3, 3000}};
  server.setModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT, deposit);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::VipServiceController::checkServiceOpen(); }, 10)) << "the deposit record did not arrive";
  qv::Widget* b = nullptr;
  ASSERT_TRUE(until([&] {
    for (int i = 1; i <= 64 && !b; ++i)
      if (qv::Widget* w = host.find("panelBtn" + std::to_string(i)); w && w->getPicture() == "btn_vipkf.png" && w->isVisible()) b = w;
    return b != nullptr;
  }, 10)) << "no VIP customer-service button on the main screen";
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  host.tapAt(b->getWorldCenter());
  ASSERT_TRUE(until([&] { return opened("VipService"); }, 10)) << "the button opened no window";
  expectOnScreen({"VipService"});
  EXPECT_EQ(text("VipService/qqLab"), "专属客服：800123456");
  EXPECT_EQ(text("VipService/copyBtn"), "复 制");
  EXPECT_FALSE(host.get("VipService/ewmImg").isVisible()) << "a row without a QR code shows none";
  ASSERT_TRUE(host.click("VipService/copyBtn"));
  EXPECT_TRUE(until([&] { return tipShown("复制成功"); }, 5));
  closeWindow("VipService");
}

}  // namespace
