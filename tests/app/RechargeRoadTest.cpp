// Recharging and the welfare hall in the client booted as main boots it,
// against the stand-in game server and web back end: the main screen's
// recharge button opens the first-recharge gift, whose button leads to the
// privileges window's recharge page; a package is ordered, the desktop's
// order view pays it, the web back end tells the game server, the diamonds
// rise on the main screen and the gift is claimed; then the welfare hall
// pays the login day's recharge reward, signs the player in and an online
// reward is claimed.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "app/ClientBootFixture.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Calendar.h"
#include "core/utils/WebUtil.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/MRFL/view/MeiRiFanLiView.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/fuli/fuliController.h"
#include "qvgame/fuli/view/fuliViews.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/investment/investmentController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tequan/view/tequanViews.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyRebate.h"
#include "tools/gameserver/Investment.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Welfare.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;

// The day the road's clock starts on.
int64_t today() {
  const core::calendar::Fields f =
      core::calendar::localFields(static_cast<double>(apptest::RoadStepper::startMs()) / 1000.0);
  return f.year * 10000LL + f.month * 100 + f.day;
}

class RechargeRoadTest : public apptest::ClientBootFixture {
 protected:
  RechargeRoadTest() : ClientBootFixture("payacc", {0, "充值客", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    web.setOnPaid([this](const webserver::PaidOrder& o) { return recharge.credit(o.roleId, o.orderId, o.itemId, o.yuan); });
    // Ten minutes online today already: the first online reward (five minutes) is due.
    gameserver::ModuleRecord online;
    online.ints = {{0, today()}, {11, 600}};
    server.setModule(roadRole, MT::MODULE_TYPE_ONLINE_TIME, online);
  }
  // The main screen's first-row button of a menu entry, or null.
  qv::Widget* menuButton(int id) {
    auto* list = dynamic_cast<qv::ListView*>(host.find("list1"));
    if (!list) return nullptr;
    for (int i : list->getVisibleIndices())
      if (qv::Widget* item = list->getVisitItem(i); item && item->isVisible() && item->getIntParam("id") == id) return item;
    for (qv::Widget* item : list->getItems())
      if (item->isVisible() && item->getIntParam("id") == id) return item;
    return nullptr;
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  void waveAwayTheWearOffer() {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  }
  size_t ordersAsked() const {
    size_t n = 0;
    for (const auto& r : web.requests()) n += r.path.rfind(core::WebUtil::PATH_ORDER, 0) == 0;
    return n;
  }
  // The open windows lie on the screen, their touchable parts not over one another.
  int64_t moduleKey(int64_t type, int64_t key) {
    auto rec = server.module(roadRole, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Welfare welfare{server, bag, shop};
  gameserver::Privileges privileges{server, recharge, shop};
  gameserver::Investment investment{server, bag, shop};
  gameserver::DailyRebate rebate{server, recharge, bag, shop};
};

TEST_F(RechargeRoadTest, ARechargeIsPaidCreditedAndTheGiftClaimedThenTheHallSignsInAndPaysOnlineTime) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* state = game::chongzhiController::instance();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->getChongZhiState(), game::chongzhiConst::STATE_FIRST_GIFT);
  const std::string before = host.get("have_diamond").getText();

  // The recharge button opens the gift; before any recharge its button leads to the recharge page.
  waveAwayTheWearOffer();
  ASSERT_TRUE(host.click("shouchongIcon"));
  ASSERT_TRUE(until([&] { return opened("firstCharge"); }, 3));
  EXPECT_EQ(host.get("firstCharge/btn_charge/btnName").getPicture(), "sc_txt4.png");
  ASSERT_TRUE(host.click("firstCharge/btn_charge"));
  ASSERT_TRUE(until([&] { return opened("tequanCzPage"); }, 3)) << "the privileges window did not open on its recharge page";
  auto* window = dynamic_cast<game::tequanBaseView*>(core::UI::instance().getOpenedUI("tequanBaseView"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->curSelcetIndex(), game::tequanConst::PAGECZ);
  expectOnScreen({"tequanBaseView"});
  // A boss screen's call: the privileges page, its buy button flashing.
  game::tequanController::openTequanView(game::tequanConst::PAGETQ);
  ASSERT_TRUE(until([&] { return opened("tequanVipPage"); }, 3));
  auto* vipPage = dynamic_cast<game::tequanVipPage*>(core::UI::instance().getOpenedUI("tequanVipPage"));
  ASSERT_NE(vipPage, nullptr);
  EXPECT_FALSE(vipPage->buyButtonFlashing());
  game::tequanController::addBuyBtnFalsh();
  EXPECT_TRUE(vipPage->buyButtonFlashing());
  game::tequanController::openTequanView(game::tequanConst::PAGECZ);
  ASSERT_TRUE(until([&] { return window->curSelcetIndex() == game::tequanConst::PAGECZ; }, 3));

  // Order the six-yuan package and pay it in the order view.
  ASSERT_TRUE(host.click("tequanCzPage/pack1/btn_buy"));
  ASSERT_TRUE(until([&] { return opened("tequanPayView"); }, 5))
      << "no order came back (" << ordersAsked() << " orders asked)";
  expectOnScreen({"tequanPayView"});
  ASSERT_TRUE(host.click("tequanPayView/btn_pay"));
  ASSERT_TRUE(until([&] { return state->isCharge(); }, 5)) << "the paid order was not credited";
  EXPECT_EQ(state->getMoudelData(game::chongzhiConst::KEY_TOTAL), 600);
  EXPECT_EQ(state->getMoudelData(game::chongzhiConst::KEY_TODAY_YUAN), 6);
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 600);
  ASSERT_TRUE(until([&] { return host.get("have_diamond").getText() != before; }, 3)) << "the diamonds did not rise";
  EXPECT_TRUE(until([&] { return !opened("tequanPayView"); }, 3));
  EXPECT_EQ(host.get("tequanCzPage/s_total").getText(), "累计充值：6元");
  // Seeing today's recharge, the client marked the login day on the server.
  EXPECT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_LOGIN_CHARGE, 1) == 1; }, 3));

  // Today's first charge pays once; its button stays taken afterwards.
  ASSERT_TRUE(host.click("tequanCzPage/btn_daily"));
  ASSERT_TRUE(until([&] { return opened("MeiRiShouChong"); }, 3));
  expectOnScreen({"MeiRiShouChong"});
  // The first day's reward, its price label and the fixed second reward; the claim replaces the packages.
  EXPECT_EQ(host.get("MeiRiShouChong/lab_price").getText(), "1100");
  EXPECT_EQ(host.get("MeiRiShouChong/get_item1/name").getText(), "活动宝箱");
  EXPECT_EQ(host.get("MeiRiShouChong/get_item1/count").getText(), "x1");
  EXPECT_EQ(host.get("MeiRiShouChong/get_item2/name").getText(), "每日首充礼盒");
  EXPECT_FALSE(host.get("MeiRiShouChong/effect_btn").isVisible());
  EXPECT_FALSE(host.get("MeiRiShouChong/rechargePage").isVisible());
  EXPECT_EQ(host.get("MeiRiShouChong/btn_charge/lab1").getPicture(), "lingqujiangli.png");
  const int64_t boxes = bag.countOf(roadRole, 3190001);
  ASSERT_TRUE(host.click("MeiRiShouChong/btn_charge"));
  ASSERT_TRUE(until([&] { return state->isGetAward(); }, 5)) << "the daily first charge was not paid";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_DEPOSIT, 100), 1);
  EXPECT_EQ(bag.countOf(roadRole, 3190001), boxes + 1);
  EXPECT_EQ(bag.countOf(roadRole, 5022010), 1) << "the second reward the window shows was not paid";
  ASSERT_TRUE(until([&] { return !opened("MeiRiShouChong"); }, 3));
  ASSERT_TRUE(host.click("tequanCzPage/btn_daily"));
  ASSERT_TRUE(until([&] { return opened("MeiRiShouChong"); }, 3));
  EXPECT_EQ(host.get("MeiRiShouChong/btn_charge").getText(), "已领取") << "the claim button came back after its claim";
  core::UI::instance().close("MeiRiShouChong");

  // The gift is claimable now, and claimed.
  EXPECT_TRUE(state->check_FirstRed());
  ASSERT_TRUE(until([&] { return host.get("firstCharge/btn_charge/btnName").getPicture() == "sc_txt5.png"; }, 3));
  expectOnScreen({"firstCharge"});
  core::UI::instance().close("tequanBaseView");
  ASSERT_TRUE(until([&] { return !opened("tequanBaseView"); }, 3));
  ASSERT_TRUE(host.click("firstCharge/btn_charge"));
  ASSERT_TRUE(until([&] { return !opened("firstCharge"); }, 5)) << "the gift window stayed after the claim";
  EXPECT_TRUE(state->hasGetAll_hl());
  EXPECT_EQ(bag.countOf(roadRole, 3190003), 1);
  // With the gift taken the button leads to today's recharge tiers, some of which wait.
  EXPECT_EQ(state->getChongZhiState(), game::chongzhiConst::STATE_DAILY);

  // The welfare button opens the hall on the sign-in page, which signs the player in.
  waveAwayTheWearOffer();
  ASSERT_TRUE(until([&] { return menuButton(game::HudDefine::MOUDLE_MRFL) != nullptr; }, 3)) << "no welfare button";
  tap(menuButton(game::HudDefine::MOUDLE_MRFL));
  // It opens on the login days, whose first day has its recharge reward waiting.
  ASSERT_TRUE(until([&] { return opened("fuli_servenDayView"); }, 3));
  ASSERT_TRUE(until([&] { return host.get("fuli_servenDayView/btn_award_2/lab1").getPicture() == "sign_getaward.png"; }, 3));
  expectOnScreen({"fuliBaseView"});
  auto* loginDays = dynamic_cast<game::fuli_servenDayView*>(core::UI::instance().getOpenedUI("fuli_servenDayView"));
  ASSERT_NE(loginDays, nullptr);
  EXPECT_TRUE(loginDays->tileGlows(1));
  EXPECT_FALSE(loginDays->tileGlows(2)) << "day 2 is not reached";
  EXPECT_EQ(host.get("fuli_servenDayView/extra_tip").getText(), game::loginChargeTip(true));
  EXPECT_TRUE(host.get("fuli_servenDayView/btn_award_1").isVisible());
  EXPECT_TRUE(core::UIUtil::isFlashing(host.find("fuli_servenDayView/btn_award_2/flashimg")));
  ASSERT_TRUE(host.click("fuli_servenDayView/btn_award_2"));
  ASSERT_TRUE(until([&] { return host.get("fuli_servenDayView/hasget_txt_2").isVisible(); }, 5));
  EXPECT_FALSE(host.get("fuli_servenDayView/btn_award_2").isVisible());
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_LOGIN_DAYS, 6), 1);
  // Its login reward too: the day's tile then reads claimed and glows no more.
  ASSERT_TRUE(host.click("fuli_servenDayView/btn_award_1"));
  ASSERT_TRUE(until([&] { return host.get("fuli_servenDayView/hasget_txt_1").isVisible(); }, 5));
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_LOGIN_DAYS, 2), 1);
  EXPECT_TRUE(host.get("fuli_servenDayView/s_gridView/day1/tag").isVisible());
  EXPECT_FALSE(loginDays->tileGlows(1));
  // A day not reached: its claim is refused on the client.
  ASSERT_TRUE(host.click("fuli_servenDayView/s_gridView/day2"));
  EXPECT_EQ(loginDays->selectedDay(), 2);
  // The selected day's title picture is its row's.
  EXPECT_EQ(host.get("fuli_servenDayView/img_logday").getPicture(),
            ConfigManager::getConfig("CumulativeLoginData", core::Value(int64_t{2})).get("tab_text_resources").toText());
  EXPECT_FALSE(host.get("fuli_servenDayView/btn_award_1").isVisible());
  EXPECT_EQ(host.get("fuli_servenDayView/extra_tip").getText(), game::loginChargeTip(false));
  auto* hall = dynamic_cast<game::fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"));
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->selectPage(game::fuliConst::ENTRY_SIGN));
  ASSERT_TRUE(until([&] { return opened("fuli_signView"); }, 3));
  auto* fuli = game::fuliController::instance();
  ASSERT_TRUE(until([&] { return fuli->isSignToday(); }, 5)) << "opening the page did not sign in";
  expectOnScreen({"fuliBaseView"});
  EXPECT_EQ(fuli->getHasSignDay(), 1);
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_SIGN_IN, 100), 1);
  ASSERT_TRUE(until([&] { return host.get("fuli_signView/s_sign_times").getText() == "1"; }, 3));
  // The sign-in showed day 1's reward on its pop-up; the day now reads signed and pulses no more.
  ASSERT_TRUE(until([&] { return opened("fuli_sign_tip"); }, 3)) << "no sign-in reward pop-up";
  expectOnScreen({"fuli_sign_tip"});
  EXPECT_TRUE(host.find("fuli_sign_tip/s_listView/prize1"));
  EXPECT_FALSE(host.get("fuli_sign_tip/viptxt").isVisible()) << "day 1 has no VIP double";
  ASSERT_TRUE(host.click("fuli_sign_tip/btn2"));
  ASSERT_TRUE(until([&] { return !opened("fuli_sign_tip") && !host.find("fuli_sign_tip"); }, 3));
  ASSERT_TRUE(until([&] { return host.get("fuli_signView/day1/has_sign").isVisible(); }, 3));
  EXPECT_TRUE(host.get("fuli_signView/day1/icon").isGrey());
  EXPECT_FALSE(host.get("fuli_signView/day1/frame").isVisible());
  EXPECT_FALSE(host.get("fuli_signView/day2/frame").isVisible()) << "tomorrow pulses before its day";
  EXPECT_EQ(host.get("fuli_signView/day7/tag").getPicture(), "sign_double_3.png");
  // A tier not yet reached previews its reward with its count.
  ASSERT_TRUE(host.click("fuli_signView/probg_1/awardbox"));
  ASSERT_TRUE(until([&] { return opened("fuli_sign_tip"); }, 3));
  EXPECT_EQ(host.get("fuli_sign_tip/viptxt").getText(), "累计签到2次");
  EXPECT_EQ(host.get("fuli_sign_tip/title_img").getPicture(), "ui/title/leiji_sign.png");
  ASSERT_TRUE(host.click("fuli_sign_tip/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("fuli_sign_tip"); }, 3));

  // The online page: the first reward is due and is claimed; its tile sinks to the end.
  ASSERT_TRUE(hall->selectPage(game::fuliConst::ENTRY_ONLINE));
  ASSERT_TRUE(until([&] { return opened("fuli_onlineView"); }, 3));
  auto* online = dynamic_cast<game::fuli_onlineView*>(core::UI::instance().getOpenedUI("fuli_onlineView"));
  ASSERT_NE(online, nullptr);
  ASSERT_TRUE(until([&] { return host.find("fuli_onlineView/award1/btn2") && host.get("fuli_onlineView/award1/btn2").isVisible(); }, 3));
  expectOnScreen({"fuliBaseView"});
  EXPECT_TRUE(core::UIUtil::isFlashing(host.find("fuli_onlineView/award1/btn2/flashimg")));
  EXPECT_EQ(host.get("fuli_onlineView/award1/item_1/icon").getPicture(), core::UIUtil::getItemIcon(5010001));
  EXPECT_EQ(host.get("fuli_onlineView/award1/item_1/count").getText(), "5");
  EXPECT_FALSE(host.get("fuli_onlineView/award1/item_2").isVisible());
  EXPECT_TRUE(host.get("fuli_onlineView/btn_award").isGrey()) << "no online hours last week";
  const int64_t potions = bag.countOf(roadRole, 5010001);
  ASSERT_TRUE(host.click("fuli_onlineView/award1/btn2"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_ONLINE_TIME, 1) == 1; }, 5)) << "the claim was not granted";
  ASSERT_TRUE(until([&] { return !online->tileIds().empty() && online->tileIds().back() == 1; }, 3)) << "the claimed tile did not sink";
  EXPECT_TRUE(until([&] { return host.get("fuli_onlineView/award1/hasetPic").isVisible(); }, 3));
  EXPECT_FALSE(host.get("fuli_onlineView/award1/btn2").isVisible()) << "a claim button came back after its claim";
  EXPECT_EQ(bag.countOf(roadRole, 5010001), potions + 5);
}

// A player with three sign-ins this month signs the fourth on opening the
// page; the first tier's box then carries its claim effect, and a tap on it
// is paid by the server, which marks it claimed and takes the effect away.
TEST_F(RechargeRoadTest, AReachedSignInTierGlowsAndIsClaimedFromItsBox) {
  gameserver::ModuleRecord sign;
  sign.ints = {{0, today()}, {100, 3}};
  server.setModule(roadRole, MT::MODULE_TYPE_SIGN_IN, sign);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  ASSERT_TRUE(until([&] { return menuButton(game::HudDefine::MOUDLE_MRFL) != nullptr; }, 3)) << "no welfare button";
  tap(menuButton(game::HudDefine::MOUDLE_MRFL));
  ASSERT_TRUE(until([&] { return opened("fuliBaseView"); }, 3));
  auto* hall = dynamic_cast<game::fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"));
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->selectPage(game::fuliConst::ENTRY_SIGN));
  ASSERT_TRUE(until([&] { return opened("fuli_signView"); }, 3));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_SIGN_IN, 100) == 4; }, 5)) << "opening the page did not sign in";
  ASSERT_TRUE(until([&] { return opened("fuli_sign_tip"); }, 3));
  ASSERT_TRUE(host.click("fuli_sign_tip/btn2"));
  auto* page = dynamic_cast<game::fuli_signView*>(core::UI::instance().getOpenedUI("fuli_signView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return host.get("fuli_signView/day4/has_sign").isVisible(); }, 3));
  EXPECT_TRUE(page->tierGlows(1));
  EXPECT_FALSE(page->tierGlows(2)) << "the second tier wants seven sign-ins";
  const int64_t boxes = bag.countOf(roadRole, 3190001);
  ASSERT_TRUE(host.click("fuli_signView/probg_1/awardbox"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_SIGN_IN, 101) == 1; }, 5)) << "the tier was not paid";
  ASSERT_TRUE(until([&] { return host.get("fuli_signView/probg_1/hasGet").isVisible(); }, 3));
  EXPECT_FALSE(page->tierGlows(1)) << "a claimed tier kept its effect";
  EXPECT_TRUE(host.get("fuli_signView/probg_1/awardbox").isGrey());
  EXPECT_EQ(bag.countOf(roadRole, 3190001), boxes + 1);
  EXPECT_FALSE(opened("fuli_sign_tip")) << "a reached tier is claimed, not previewed";
}

// On the fifteenth login day with every earlier login reward taken, the
// login page selects day 15 by itself and pages its row to the end; the
// arrows then page back one page at a time.
TEST_F(RechargeRoadTest, TheFifteenthLoginDayIsSelectedByItselfAtTheRowsEnd) {
  gameserver::ModuleRecord login;
  login.ints = {{1, 14}, {2, (1 << 14) - 1}};
  server.setModule(roadRole, MT::MODULE_TYPE_LOGIN_DAYS, login);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  ASSERT_TRUE(until([&] { return menuButton(game::HudDefine::MOUDLE_MRFL) != nullptr; }, 3)) << "no welfare button";
  tap(menuButton(game::HudDefine::MOUDLE_MRFL));
  ASSERT_TRUE(until([&] { return opened("fuli_servenDayView"); }, 3));
  auto* page = dynamic_cast<game::fuli_servenDayView*>(core::UI::instance().getOpenedUI("fuli_servenDayView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return page->selectedDay() == 15; }, 3)) << "day 15 was not selected";
  EXPECT_EQ(page->page(), 2);
  EXPECT_TRUE(host.get("fuli_servenDayView/btn_next").isGrey());
  EXPECT_TRUE(page->tileGlows(15));
  EXPECT_FALSE(page->tileGlows(14)) << "a claimed day glows";
  EXPECT_EQ(host.get("fuli_servenDayView/txt_loginday").getText(), "累计登录天数:15天");
  ASSERT_TRUE(host.click("fuli_servenDayView/btn_back"));
  EXPECT_EQ(page->page(), 1);
  EXPECT_FALSE(host.get("fuli_servenDayView/btn_next").isGrey());
  ASSERT_TRUE(host.click("fuli_servenDayView/btn_back"));
  EXPECT_EQ(page->page(), 0);
  EXPECT_TRUE(host.get("fuli_servenDayView/btn_back").isGrey());

  // The last of the fifteen login rewards taken, the hall drops its entry
  // and shows its first entry left, the sign-in.
  page->selectDay(15);
  ASSERT_TRUE(host.click("fuli_servenDayView/btn_award_1"));
  ASSERT_TRUE(until([&] { return !opened("fuli_servenDayView"); }, 5)) << "the emptied fifteen-day page stayed";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_LOGIN_DAYS, 2), (1 << 15) - 1);
  ASSERT_TRUE(until([&] { return opened("fuli_signView"); }, 3)) << "the hall did not fall back to its first entry";
  auto* hall = dynamic_cast<game::fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"));
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->curSelcetIndex(), game::fuliConst::ENTRY_SIGN);
}

// A player three days into a run of recharge days who has not recharged
// today meets the daily first charge's guide pop-up on entering the world;
// the showing is counted on the server, and a tap on it leads to the window,
// which offers today's packages.
TEST_F(RechargeRoadTest, ARunOfRechargeDaysMeetsTheGuidePopUpWhichLeadsToTheDailyFirstCharge) {
  gameserver::ModuleRecord deposit;
  deposit.ints = {{0, today() - 1}, {98, 3}};
  server.setModule(roadRole, MT::MODULE_TYPE_DEPOSIT, deposit);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return opened("MeiRiShouChongYinDao"); }, 5)) << "the guide pop-up did not show";
  expectOnScreen({"MeiRiShouChongYinDao"});
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_MEIRICHARGETIP, 1) == 1; }, 3)) << "the showing was not counted";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_MEIRICHARGETIP, 0), today());
  EXPECT_EQ(host.get("MeiRiShouChongYinDao/s_title_pic").getPicture(), "ui/jpg/dowp_tip_1.png");
  EXPECT_EQ(host.get("MeiRiShouChongYinDao/s_item/count").getText(), "3");
  waveAwayTheWearOffer();
  ASSERT_TRUE(host.click("MeiRiShouChongYinDao/bg"));
  ASSERT_TRUE(until([&] { return opened("MeiRiShouChong") && !opened("MeiRiShouChongYinDao"); }, 3));
  expectOnScreen({"MeiRiShouChong"});
  EXPECT_EQ(host.get("MeiRiShouChong/lab_day").getText(), "连续充值第3天");
  EXPECT_TRUE(host.get("MeiRiShouChong/effect_btn").isVisible());
  EXPECT_TRUE(host.get("MeiRiShouChong/rechargePage").isVisible());
  EXPECT_FALSE(host.get("MeiRiShouChong/btn_charge").isVisible());
  // Before today's recharge the way leads to the privileges window's recharge page.
  ASSERT_TRUE(host.click("MeiRiShouChong/effect_btn"));
  ASSERT_TRUE(until([&] { return opened("tequanCzPage") && !opened("MeiRiShouChong"); }, 3));
}

// The first-recharge bubble offers itself on the entry into the world to a
// role that has never recharged, and its tap leads to the first-recharge
// gift; a role that has recharged is not invited.
TEST_F(RechargeRoadTest, TheFirstRechargeBubbleInvitesOnEntryAndLeadsToTheGift) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return opened("hudSCTips"); }, 3)) << "the entry offered no first-recharge bubble";
  until([] { return false; }, 0.7);  // the bubble grows to its size
  EXPECT_FLOAT_EQ(host.get("hudSCTips/wt1").getScale(), 1);
  // It floats beneath the windows and covers none of the main screen's buttons.
  EXPECT_LT(core::UIDefine::instance().row("hudSCTips")->order.value_or(core::UI_ORDER_FRAME), core::UI_ORDER_FULLSCREEN);
  const engine::Rect bubble = host.get("hudSCTips/wt1").getWorldRect();
  std::function<void(qv::Widget*)> walk = [&](qv::Widget* w) {
    if (!w->isVisible()) return;
    if (w->isTouchEnabled() && w->getWorldRect().intersectsRect(bubble)) ADD_FAILURE() << "the bubble covers " << w->getPath();
    for (qv::Widget* c : w->getChildWidgets()) walk(c);
  };
  core::View* main = core::UI::instance().getOpenedUI("HudMainNew");
  ASSERT_TRUE(main && main->ui());
  walk(main->ui());
  expectOnScreen({"hudSCTips"});
  waveAwayTheWearOffer();
  ASSERT_TRUE(host.click("hudSCTips/wt1"));
  ASSERT_TRUE(until([&] { return opened("firstCharge") && !opened("hudSCTips"); }, 3));
  EXPECT_EQ(host.get("firstCharge/btn_charge/btnName").getPicture(), "sc_txt4.png");
}

// A recharge made while the bubble stands ends its invitation.
TEST_F(RechargeRoadTest, ARechargeEndsTheFirstRechargeBubblesInvitation) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return opened("hudSCTips"); }, 3));
  ASSERT_TRUE(recharge.credit(roadRole, "bubble1", 2, 30));
  EXPECT_TRUE(until([&] { return !opened("hudSCTips"); }, 3)) << "the bubble still invites a player who recharged";
}

TEST_F(RechargeRoadTest, NoFirstRechargeBubbleForARoleThatRecharged) {
  gameserver::ModuleRecord deposit;
  deposit.ints = {{1, 600}, {3, 6}};
  server.setModule(roadRole, MT::MODULE_TYPE_DEPOSIT, deposit);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::chongzhiController::instance() && game::chongzhiController::instance()->isCharge(); }, 3));
  EXPECT_FALSE(until([&] { return opened("hudSCTips"); }, 2)) << "a role that recharged was invited to the first recharge";
}

// The VIP level rises with the server's recharge total; the privileges
// page buys every card after a confirmation naming the price; the month
// card is a recharge of its own package, and its day's diamonds are claimed
// once, the claim button staying taken.
TEST_F(RechargeRoadTest, TheVipLevelFollowsTheRechargesAllPrivilegesAreBoughtAndTheMonthCardPaysItsDay) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  // A paid order of 648 yuan (its notice stands in for the web back end's): VIP 4 by the table.
  ASSERT_TRUE(recharge.credit(roadRole, "vip-order", 6, 648));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 4; }, 5)) << "the VIP level did not follow";
  const int64_t held = 64800 + 9720;
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() == held; }, 3));

  // The head's VIP button opens the privileges window; its first tab is the privileges page.
  ASSERT_TRUE(host.click("vipBtn_extra"));
  ASSERT_TRUE(until([&] { return opened("tequanBaseView"); }, 3));
  auto* window = dynamic_cast<game::tequanBaseView*>(core::UI::instance().getOpenedUI("tequanBaseView"));
  ASSERT_NE(window, nullptr);
  window->selectPage(static_cast<int>(game::tequanConst::PAGETQ));
  ASSERT_TRUE(until([&] { return opened("tequanVipPage"); }, 3));
  EXPECT_EQ(host.get("tequanVipPage/s_vip").getText(), "VIP4");
  EXPECT_EQ(host.get("tequanVipPage/s_next").getText(), "累计充值648元，再充值1352元可升级至VIP5");
  EXPECT_EQ(host.get("tequanVipPage/card3/state").getText(), "未开通");
  EXPECT_FALSE(game::tequanController::isHasTequan(game::tequanConst::SWEEP_PRIVILEGE));
  expectOnScreen({"tequanBaseView"});

  // Buying all asks first; nothing goes out before the confirmation.
  ASSERT_TRUE(host.click("tequanVipPage/btn_buy_all"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3));
  EXPECT_EQ(server.count("quick_buy_privilege"), 0u);
  const bool right = host.get("TipDialogView/btnRight").getText() == "确定";
  ASSERT_TRUE(host.click(right ? "TipDialogView/btnRight" : "TipDialogView/btnLeft"));
  ASSERT_TRUE(until([&] { return game::tequanController::isHasTequan(game::tequanConst::SWEEP_PRIVILEGE); }, 5))
      << "the privileges were not bought";
  EXPECT_EQ(server.count("quick_buy_privilege"), 1u) << "one request per press";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), held - 18888) << "the server's price";
  for (int id = 1; id <= 3; ++id) EXPECT_GT(moduleKey(MT::MODULE_TYPE_PRIVILEGE, id), 0) << id;
  EXPECT_TRUE(until([&] { return host.get("tequanVipPage/card3/state").getText() == "剩余30天"; }, 3));
  EXPECT_GT(game::tequanController::get_user_privilege_info().get(core::Key(int64_t{1})).asInt(), 0);

  // The month card page: no card yet, so no claim; buying it is a recharge paid in the order view.
  window->selectPage(static_cast<int>(game::tequanConst::PAGEYK));
  ASSERT_TRUE(until([&] { return opened("tequanYkPage"); }, 3));
  EXPECT_FALSE(host.get("tequanYkPage/btn_take").isVisible());
  EXPECT_EQ(host.get("tequanYkPage/s_state").getText(), "尚未开通月卡");
  ASSERT_TRUE(host.click("tequanYkPage/btn_buy"));
  ASSERT_TRUE(until([&] { return opened("tequanPayView"); }, 5)) << "no order for the month card";
  ASSERT_TRUE(host.click("tequanPayView/btn_pay"));
  ASSERT_TRUE(until([&] { return host.get("tequanYkPage/btn_take").isVisible(); }, 5)) << "the card did not start";
  EXPECT_EQ(host.get("tequanYkPage/btn_take").getText(), "领取");
  expectOnScreen({"tequanBaseView"});
  qv::Widget* cardTab = window->pageBtns().at(static_cast<int>(game::tequanConst::PAGEYK));
  EXPECT_TRUE(until([&] { return cardTab->getChild("red_dot") != nullptr && cardTab->getChild("red_dot")->isVisible(); }, 10))
      << "today's diamonds wait without a badge on the month card's tab";
  const int64_t before = shop.money(roadRole, gameserver::Purse::kIngots);
  ASSERT_TRUE(host.click("tequanYkPage/btn_take"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_PRIVILEGE, gameserver::Privileges::kMonthCardTaken) == today(); }, 5));
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), before + 100);
  ASSERT_TRUE(until([&] { return host.get("tequanYkPage/btn_take").getText() == "已领取"; }, 3));
  EXPECT_EQ(host.get("tequanYkPage/s_state").getText(), "月卡剩余30天，今日钻石已领取");
  EXPECT_FALSE(host.get("tequanYkPage/btn_take").isTouchEnabled()) << "the claim button came back after its claim";
  EXPECT_EQ(server.count("take_month_card"), 1u);
  EXPECT_TRUE(until([&] { return cardTab->getChild("red_dot") == nullptr || !cardTab->getChild("red_dot")->isVisible(); }, 10))
      << "the month card's badge stayed after the claim";
}

// A recharge to VIP 2: the head's VIP button, the privileges tab and the
// gifts line light; each level's gift and today's gift are taken once from
// the privileges page at the server's table, and the badges go out.
TEST_F(RechargeRoadTest, TheVipGiftsLightTheVipButtonAndAreTakenOnceEachFromThePrivilegesPage) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  auto lit = [](qv::Widget* w) {
    qv::Widget* dot = w ? w->getChild("red_dot") : nullptr;
    return dot && dot->isVisible();
  };
  qv::Widget* vipButton = host.find("vipBtn");
  ASSERT_NE(vipButton, nullptr);
  EXPECT_FALSE(until([&] { return lit(vipButton); }, 2)) << "the VIP button lit at VIP 0";
  ASSERT_TRUE(recharge.credit(roadRole, "gift-order", 3, 98));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 2; }, 5));
  EXPECT_TRUE(until([&] { return lit(vipButton); }, 10)) << "the VIP gifts wait without a badge on the VIP button";

  ASSERT_TRUE(host.click("vipBtn_extra"));
  ASSERT_TRUE(until([&] { return opened("tequanBaseView"); }, 3));
  auto* window = dynamic_cast<game::tequanBaseView*>(core::UI::instance().getOpenedUI("tequanBaseView"));
  ASSERT_NE(window, nullptr);
  qv::Widget* vipTab = window->pageBtns().at(static_cast<int>(game::tequanConst::PAGETQ));
  EXPECT_TRUE(until([&] { return lit(vipTab); }, 10)) << "the privileges tab is dark while its gifts wait";
  tap(vipTab);
  ASSERT_TRUE(until([&] { return opened("tequanVipPage"); }, 3));
  EXPECT_EQ(host.get("tequanVipPage/gifts/s_gift").getText(), "VIP1礼包：绑定钻石×60　每日礼包：绑定钻石×20");
  EXPECT_EQ(host.get("tequanVipPage/gifts/btn_level_gift").getText(), "领取VIP1礼包");
  EXPECT_TRUE(until([&] { return lit(host.find("btn_level_gift")) && lit(host.find("btn_daily_gift")); }, 10));
  expectOnScreen({"tequanBaseView"});

  const int64_t bound = shop.money(roadRole, gameserver::Purse::kBoundIngots);
  // The lowest level first, then the next; each press one request.
  ASSERT_TRUE(host.click("tequanVipPage/gifts/btn_level_gift"));
  ASSERT_TRUE(until([&] { return host.get("tequanVipPage/gifts/btn_level_gift").getText() == "领取VIP2礼包"; }, 5));
  ASSERT_TRUE(host.click("tequanVipPage/gifts/btn_level_gift"));
  ASSERT_TRUE(until([&] { return host.get("tequanVipPage/gifts/btn_level_gift").getText() == "已领取"; }, 5));
  EXPECT_EQ(server.count("take_vip_gift"), 2u);
  EXPECT_FALSE(host.get("tequanVipPage/gifts/btn_level_gift").isTouchEnabled());
  ASSERT_TRUE(host.click("tequanVipPage/gifts/btn_daily_gift"));
  ASSERT_TRUE(until([&] { return host.get("tequanVipPage/gifts/btn_daily_gift").getText() == "今日已领取"; }, 5));
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kBoundIngots), bound + 60 + 200 + 20) << "the server's table";
  EXPECT_EQ(moduleKey(MT::MODULE_TYPE_PRIVILEGE, gameserver::Privileges::kVipDailyTaken), today());
  EXPECT_EQ(host.get("tequanVipPage/gifts/s_gift").getText(), "等级礼包已全部领取　每日礼包：绑定钻石×20");
  EXPECT_FALSE(host.get("tequanVipPage/gifts/btn_daily_gift").isTouchEnabled());
  EXPECT_TRUE(until([&] { return !lit(vipTab) && !lit(vipButton); }, 10)) << "the badges stayed after the gifts were taken";
}

// On the server's third day the recharge page offers the investment plan:
// it is bought after a confirmation at the server's price, today's rebate
// is taken once and the day's badge goes out.
TEST_F(RechargeRoadTest, TheInvestmentPlanIsBoughtOnTheServersThirdDayAndTodaysRebateTakenOnce) {
  constexpr int64_t kThirdDay = 1'767'412'800'000;  // 2026-01-03 12:00 server time (the server opened on the 1st)
  server.setClockMillis(kThirdDay);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  ASSERT_TRUE(recharge.credit(roadRole, "plan-money", 3, 98));  // 9800 + 1080 diamonds
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getGold() == 10880; }, 5));
  auto* plan = game::investmentController::instance();
  ASSERT_NE(plan, nullptr);
  ASSERT_TRUE(until([&] { return plan->chekSysIsOpen(); }, 3)) << "the plan is not offered on the third day";

  // The VIP button opens the privileges window on its recharge page, which leads to the plan.
  ASSERT_TRUE(host.click("vipBtn_extra"));
  ASSERT_TRUE(until([&] { return opened("tequanCzPage"); }, 3));
  ASSERT_TRUE(host.get("tequanCzPage/btn_invest").isVisible());
  ASSERT_TRUE(host.click("tequanCzPage/btn_invest"));
  ASSERT_TRUE(until([&] { return opened("investmentView"); }, 3));
  expectOnScreen({"investmentView"});
  EXPECT_EQ(host.get("investmentView/btn_investment_2").getText(), "立即投资");
  EXPECT_FALSE(host.get("investmentView/btn_investment_2/lab1").isVisible()) << "an unbought plan keeps its offer";
  EXPECT_FALSE(host.get("investmentView/s_titletime_tj/s_txt_time").getText().empty()) << "no countdown to the sale's end";
  // Only the ring plan's page is offered, on its pictures.
  EXPECT_FALSE(host.get("investmentView/rb1").isVisible()) << "the diamond plan's tab is offered";
  EXPECT_FALSE(host.get("investmentView/s_page1").isVisible());
  EXPECT_TRUE(host.get("investmentView/s_page2").isVisible());
  EXPECT_EQ(host.get("investmentView/topbg").getPicture(), "ui/jpg/invest_ring_1.png");
  EXPECT_EQ(host.get("investmentView/img13").getPicture(), "ui/jpg/invest_bg.jpg");
  // Each day shows its reward's icon and count, and the icon tells the item.
  struct DayReward { const char* tile; int64_t item; const char* count; };
  for (const DayReward& d : {DayReward{"tj_day1", 4190004, "x5"}, DayReward{"tj_day3", 4190001, "x2"},
                             DayReward{"tj_day7", 3190005, "x1"}}) {
    const std::string at = std::string("investmentView/") + d.tile + "/item/";
    EXPECT_EQ(host.get(at + "icon").getPicture(), core::UIUtil::getItemIcon(d.item)) << d.tile;
    EXPECT_EQ(host.get(at + "count").getText(), d.count) << d.tile;
  }
  ASSERT_TRUE(host.click("investmentView/tj_day3/item/icon"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "the day's reward showed no tips";
  core::UI::instance().close("TipItemView");

  ASSERT_TRUE(host.click("investmentView/btn_investment_2"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3));
  EXPECT_EQ(server.count("buy_investment"), 0u) << "nothing before the confirmation";
  const bool right = host.get("TipDialogView/btnRight").getText() == "确定";
  ASSERT_TRUE(host.click(right ? "TipDialogView/btnRight" : "TipDialogView/btnLeft"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_RING_INVESTMENT, 0) == 20260103; }, 5)) << "not bought";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 10880 - 688) << "the server's price";
  ASSERT_TRUE(until([&] { return host.get("investmentView/btn_investment_2/lab1").getPicture() == "lingqujiangli.png"; }, 3));
  EXPECT_TRUE(host.get("investmentView/btn_investment_2/lab1").isVisible());
  EXPECT_EQ(host.get("investmentView/btn_investment_2").getText(), "") << "the label picture and words over each other";
  EXPECT_TRUE(host.get("investmentView/tj_day1/item/icon").isEnabled()) << "today's reward greyed before its rebate";
  EXPECT_EQ(plan->todayCanGetAwardIndex(MT::MODULE_TYPE_RING_INVESTMENT), 1);
  EXPECT_TRUE(plan->checkTzRed()) << "today's rebate waits";

  const int64_t scrolls = bag.countOf(roadRole, 4190004);
  ASSERT_TRUE(host.click("investmentView/btn_investment_2"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_RING_INVESTMENT, 1) == 1; }, 5)) << "the rebate was not paid";
  EXPECT_EQ(bag.countOf(roadRole, 4190004), scrolls + 5);
  ASSERT_TRUE(until([&] { return host.get("investmentView/btn_investment_2/lab1").getPicture() == "ylingqujiangli.png"; }, 3));
  EXPECT_TRUE(host.get("investmentView/tj_day1/item/icon").isGrey()) << "today's reward stayed lit after its rebate";
  EXPECT_FALSE(host.get("investmentView/tj_day2/item/icon").isGrey()) << "a day to come greyed";
  EXPECT_EQ(host.get("investmentView/tj_day1/state").getText(), "已领取");
  EXPECT_FALSE(plan->checkTzRed());
  EXPECT_FALSE(host.get("investmentView/btn_investment_2").isTouchEnabled()) << "the claim button came back after its claim";
  EXPECT_EQ(server.count("take_investment_rebate"), 1u);
}

// The welfare hall's gift-code page takes at most 40 characters and sends
// what was typed, an empty code too; the server refuses an empty or unknown
// code and pays a good one once.
TEST_F(RechargeRoadTest, TheGiftCodePageSendsWhatWasTypedAndTheServerJudgesIt) {
  welfare.addCode("SPRING2026", {7, {3190001}, {2}});
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  ASSERT_TRUE(until([&] { return menuButton(game::HudDefine::MOUDLE_MRFL) != nullptr; }, 3)) << "no welfare button";
  tap(menuButton(game::HudDefine::MOUDLE_MRFL));
  ASSERT_TRUE(until([&] { return opened("fuliBaseView"); }, 3));
  auto* hall = dynamic_cast<game::fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"));
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->selectPage(game::fuliConst::ENTRY_CODE));
  ASSERT_TRUE(until([&] { return opened("fuli_activecodeView"); }, 3));
  expectOnScreen({"fuliBaseView"});
  auto* edit = dynamic_cast<qv::EditBox*>(host.find("fuli_activecodeView/s_input_box"));
  ASSERT_NE(edit, nullptr);
  qv::EditBox& box = *edit;
  EXPECT_EQ(box.getDisplayText(), "请输入激活码序列");
  box.setText(std::string(41, 'A'));
  EXPECT_EQ(box.getText(), std::string(40, 'A')) << "the box took a 41st character";
  // A touch on the box lets the player type through the main screen's typing overlay.
  const game::BaseView::TypingOverlay wired = game::BaseView::typingOverlay();
  ASSERT_TRUE(wired) << "no typing overlay wired";
  qv::EditBox* typedInto = nullptr;
  game::BaseView::typingOverlay() = [&](qv::EditBox* field, game::BaseView*, game::ViewBinding::Callback) { typedInto = field; };
  ASSERT_TRUE(host.click("fuli_activecodeView/s_input_box"));
  game::BaseView::typingOverlay() = wired;
  EXPECT_EQ(typedInto, &box) << "the box opened no typing";

  struct Try { const char* what; std::string code; bool paid; };
  const int64_t boxes = bag.countOf(roadRole, 3190001);
  size_t sent = 0;
  for (const Try& t : {Try{"an empty code", "", false}, Try{"an unknown code", "WINTER", false},
                       Try{"a good code", "SPRING2026", true}, Try{"the good code again", "SPRING2026", false}}) {
    SCOPED_TRACE(t.what);
    const int64_t before = bag.countOf(roadRole, 3190001);
    box.setText(t.code);
    ASSERT_TRUE(host.click("fuli_activecodeView/btn_get"));
    ASSERT_TRUE(until([&] { return server.count("activity_code") == sent + 1; }, 5)) << "the code did not go out";
    const auto msg = server.received("activity_code").at(sent++);
    ASSERT_EQ(msg.args.size(), 2u);
    EXPECT_EQ(msg.args.at(0).asInt(), 1);
    EXPECT_EQ(msg.args.at(1).asString(), t.code);
    EXPECT_EQ(until([&] { return bag.countOf(roadRole, 3190001) > before; }, 1), t.paid);
  }
  EXPECT_EQ(bag.countOf(roadRole, 3190001), boxes + 2) << "the code paid other than once";
}

// The window counts down both plans' sales once a second. When the ring
// plan's sale ends while a bought diamond plan still runs, the window goes;
// when both end together it stays and says so for both, and sells nothing.
class InvestmentSaleEndRoadTest : public RechargeRoadTest, public ::testing::WithParamInterface<std::pair<int64_t, bool>> {};

TEST_P(InvestmentSaleEndRoadTest, TheWindowFollowsTheEndOfBothPlansSales) {
  constexpr int64_t kFourthDay = 1'767'499'200'000;  // 2026-01-04 12:00 server time (the server opened on the 1st)
  const auto [diamondPlanBought, closes] = GetParam();  // the diamond plan's purchase date, 0 for none
  server.setClockMillis(kFourthDay);
  gameserver::ModuleRecord gold;
  gold.ints = {{0, diamondPlanBought}};
  server.setModule(roadRole, MT::MODULE_TYPE_GOLD_INVESTMENT, gold);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  auto* plan = game::investmentController::instance();
  ASSERT_NE(plan, nullptr);
  ASSERT_TRUE(until([&] { return plan->chekSysIsOpen(); }, 5)) << "the plan is not offered on the fourth day";
  ASSERT_TRUE(until([&] {
    return game::investmentController::getModuleData(MT::MODULE_TYPE_GOLD_INVESTMENT, 0) == diamondPlanBought;
  }, 5));
  ASSERT_TRUE(host.click("vipBtn_extra"));
  ASSERT_TRUE(until([&] { return opened("tequanCzPage"); }, 3));
  ASSERT_TRUE(host.click("tequanCzPage/btn_invest"));
  ASSERT_TRUE(until([&] { return opened("investmentView"); }, 3));
  for (const char* label : {"s_titletime_zs", "s_titletime_tj"})
    EXPECT_FALSE(host.get(std::string("investmentView/") + label + "/s_txt_time").getText().empty()) << label;

  // Past the midnight that ends day 4: the ring plan's sale is over.
  server.setClockMillis(kFourthDay + 13 * 3600 * 1000);
  core::Network::instance().sendMsg("heart_beat", {core::Value(20)});
  const double target = static_cast<double>(server.clockMillis()) / 1000 - 5;
  ASSERT_TRUE(until([&] { return game::GameData::instance().getCurServerTime() >= target; }, 10))
      << "the client's server time did not follow";
  if (closes) {
    EXPECT_TRUE(until([&] { return !opened("investmentView"); }, 3)) << "the window stayed past the ring plan's sale";
    EXPECT_TRUE(plan->checkIsOnAct_ZS()) << "the diamond plan's sale ended with the ring plan's";
    return;
  }
  ASSERT_TRUE(until([&] { return host.get("investmentView/s_titletime_tj").getText() == "活动结束"; }, 3));
  EXPECT_EQ(host.get("investmentView/s_titletime_zs").getText(), "活动结束");
  EXPECT_EQ(host.get("investmentView/s_titletime_tj/s_txt_time").getText(), "");
  EXPECT_TRUE(opened("investmentView")) << "the window went with both sales over";
  ASSERT_TRUE(host.click("investmentView/btn_investment_2"));
  EXPECT_FALSE(until([&] { return server.count("buy_investment") > 0; }, 1)) << "an ended sale was bought";
}

INSTANTIATE_TEST_SUITE_P(Plans, InvestmentSaleEndRoadTest,
                         ::testing::Values(std::pair<int64_t, bool>{0, false},          // both end at the close of day 4
                                           std::pair<int64_t, bool>{20260104, true}));  // a diamond plan bought today runs on

// A day's recharge of 98 yuan counts for both ladders of the daily rebate;
// the recharge page leads to it, it opens on the ladder with a reward to
// claim, and each reward is claimed once.
TEST_F(RechargeRoadTest, ARechargeDayUnlocksBothRebateLaddersEachRewardTakenOnce) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  waveAwayTheWearOffer();
  ASSERT_TRUE(recharge.credit(roadRole, "rebate-day", 3, 98));
  ASSERT_TRUE(until([&] { return game::MRFLController::rechargeDays(game::MRFLConst::LADDER_VIP) == 1; }, 5));
  EXPECT_TRUE(game::MRFLController::checkRedDot(game::MRFLConst::LADDER_DAILY));

  ASSERT_TRUE(host.click("vipBtn_extra"));
  ASSERT_TRUE(until([&] { return opened("tequanCzPage"); }, 3));
  ASSERT_TRUE(host.get("tequanCzPage/btn_rebate").isVisible());
  ASSERT_TRUE(host.click("tequanCzPage/btn_rebate"));
  ASSERT_TRUE(until([&] { return opened("MeiRiFanLiBaseView"); }, 3));
  auto* frame = dynamic_cast<game::MeiRiFanLiBaseView*>(core::UI::instance().getOpenedUI("MeiRiFanLiBaseView"));
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(until([&] { return opened("MeiRiFanLi"); }, 3)) << "no page was chosen";
  expectOnScreen({"MeiRiFanLiBaseView", "MeiRiFanLi"});
  auto* view = dynamic_cast<game::MeiRiFanLi*>(core::UI::instance().getOpenedUI("MeiRiFanLi"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame->titleShown(), "每日返利");
  EXPECT_EQ(frame->curSelcetIndex(), 1) << "it opens on the ladder with a reward to claim";
  EXPECT_EQ(view->ladder(), game::MRFLConst::LADDER_DAILY);
  EXPECT_EQ(host.get("MeiRiFanLi/img_des").getPicture(), "mrcz_zi1.png");
  EXPECT_NE(host.get("MeiRiFanLi/gotoLab").getText().find("商城购买"), std::string::npos)
      << "the ways to get the rebate's materials";
  // Each prize stands in a slot of its own, with its icon and count; a day
  // not yet reached is greyed and keeps the claim label.
  EXPECT_EQ(host.get("MeiRiFanLi/stage_list/day1/con_value").getText(), "1");
  EXPECT_EQ(host.get("MeiRiFanLi/stage_list/day1/item_1/icon").getPicture(), core::UIUtil::getItemIcon(3190001));
  EXPECT_EQ(host.get("MeiRiFanLi/stage_list/day1/item_2/count").getText(), "x5");
  EXPECT_FALSE(host.get("MeiRiFanLi/stage_list/day1/item_3/icon").isVisible()) << "a slot without a prize";
  EXPECT_TRUE(host.get("MeiRiFanLi/stage_list/day3/btn_lq").isGrey());
  EXPECT_EQ(host.get("MeiRiFanLi/stage_list/day3/btn_lq/btn_lab").getText(), "领取奖励");
  ASSERT_TRUE(host.click("MeiRiFanLi/stage_list/day1/item_2/icon"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "a tapped prize shows its tips";
  core::UI::instance().close("TipItemView");

  const int64_t scrolls = bag.countOf(roadRole, 4190004);
  ASSERT_TRUE(host.click("MeiRiFanLi/stage_list/day1/btn_lq"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_DAILY_REBATE, 1) == 1; }, 5)) << "the daily rebate was not paid";
  ASSERT_TRUE(until([&] { return host.get("MeiRiFanLi/stage_list/day1/btn_lq/btn_lab").getText() == "已领取"; }, 3));
  EXPECT_FALSE(host.get("MeiRiFanLi/stage_list/day1/btn_lq").isTouchEnabled());
  EXPECT_FALSE(game::MRFLController::checkRedDot(game::MRFLConst::LADDER_DAILY));

  ASSERT_TRUE(host.click("baseBigWin/conTabs/pageRBtn2"));
  ASSERT_TRUE(until([&] { return view->ladder() == game::MRFLConst::LADDER_VIP; }, 3));
  EXPECT_EQ(host.get("MeiRiFanLi/img_des").getPicture(), "mrcz_zi2.png");
  ASSERT_TRUE(host.click("MeiRiFanLi/stage_list/day1/btn_lq"));
  ASSERT_TRUE(until([&] { return moduleKey(MT::MODULE_TYPE_DAILY_REBATE, 2) == 1; }, 5)) << "the VIP rebate was not paid";
  EXPECT_EQ(bag.countOf(roadRole, 4190004), scrolls + 10);
  EXPECT_EQ(server.count("take_daily_rebate"), 1u);
  EXPECT_EQ(server.count("take_daily_98_rebate"), 1u);
}

// Where the web back end's pay switch bars payment in the game, purchases go
// through the official account: the skill bar shows its icon, which opens
// the window naming the account; the task list carries its gift's row from
// level 30 until the server's record says the gift was received. Where the
// game takes payment there is neither.
TEST_F(RechargeRoadTest, WherePaymentGoesThroughTheOfficialAccountItsIconWindowAndRowLeadThere) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  constexpr int64_t kRow = 1900000;
  auto resend = [&](int64_t taken) {
    server.withWorld([&](gameserver::World&) {
      server.lockedModule(roadRole, MT::MODULE_TYPE_TAKE_ACTIVE_CODE).ints[2] = taken;
      server.lockedSendModule(roadRole, MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
    });
  };
  resend(0);
  ASSERT_TRUE(until([&] { return !game::MainPlayData::instance().getModuleInfo(MT::MODULE_TYPE_TAKE_ACTIVE_CODE).isNil(); }, 5));
  EXPECT_FALSE(hud->getTaskById(kRow).has_value()) << "the row stood where the game takes payment";
  ASSERT_NE(host.find("cqch_icon"), nullptr);
  EXPECT_FALSE(host.find("cqch_icon")->isVisible()) << "the account's icon stood where the game takes payment";

  ASSERT_TRUE(core::WebUtil::hooks().onPaySwitch);
  core::WebUtil::hooks().onPaySwitch(false, 0);
  ASSERT_TRUE(until([&] { return host.find("cqch_icon")->isVisible(); }, 3)) << "no official-account icon";
  waveAwayTheWearOffer();
  ASSERT_TRUE(host.click("cqch_icon"));
  ASSERT_TRUE(until([&] { return opened("payGZH"); }, 3)) << "the icon opened no window";
  expectOnScreen({"payGZH"});
  EXPECT_EQ(host.get("payGZH/nameLab").getText(), game::payGZH::account());
  EXPECT_FALSE(game::payGZH::account().empty()) << "the channel's account is not named";
  ASSERT_TRUE(host.click("payGZH/copyBtn"));
  const auto tips = game::TipController::instance().tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), "复制成功"), tips.end());
  ASSERT_TRUE(host.click("payGZH/closeBtn"));
  EXPECT_TRUE(until([&] { return !opened("payGZH"); }, 3));
  // The special offers' tip leads to the same window.
  game::tequanController::showGZHTips();
  ASSERT_TRUE(until([&] { return opened("payGZH"); }, 3));
  core::UI::instance().close("payGZH");
  ASSERT_TRUE(until([&] { return !opened("payGZH"); }, 3));

  resend(0);
  ASSERT_TRUE(until([&] { return hud->getTaskById(kRow).has_value(); }, 5)) << "no official-account row";
  EXPECT_EQ(hud->getTaskById(kRow)->name, "关注微信");
  resend(1);
  EXPECT_TRUE(until([&] { return !hud->getTaskById(kRow).has_value(); }, 5)) << "the row stayed after the gift";
  core::WebUtil::hooks().onPaySwitch(true, 0);
  EXPECT_TRUE(until([&] { return !host.find("cqch_icon")->isVisible(); }, 3));
}

}  // namespace
