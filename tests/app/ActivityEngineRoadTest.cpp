// The activity engine's event windows in the client booted as main boots it,
// against the stand-in whose calendar its options and its GM command move:
// on server day 3 the main screen's goal button opens today's goal, whose
// treasure-hunt gift is claimed once and whose badge then goes out; on day 10
// the same button opens the daily goal at its second stage; on merge day 1
// the first-merge window's login gift is claimed; at 21:30 on merge day 3
// the boss tab wears its badge; in the dragon-boat season the entry is
// highlighted and a liveness reward is claimed; on merge day 1 a special-ring
// offer is ordered and paid, a gift pack bought, a sacrifice submitted and the
// spender ranked; a cross-server boss's kill opens its gift, claimed once.
// The stand-in sees each claim and refuses a repeated one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ClientBootFixture.h"
#include "app/WindowCrawler.h"
#include "core/RedDot/RedDotManager.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/CrossServerAct/view/ActTypeBSSL.h"
#include "qvgame/DragonBoat/DragonBoatController.h"
#include "qvgame/DragonBoat/view/DragonBoatFTView.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/JinRiMuBiao/view/ActTypeHHZP.h"
#include "qvgame/JinRiMuBiao/view/ActTypeJRMB.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/BaseActView.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
using gameserver::ActivityModules;
using gameserver::ServerCalendar;

class ActivityEngineRoadTest : public apptest::ClientBootFixture {
 protected:
  ActivityEngineRoadTest() : ClientBootFixture("actengine", {0, "活动客", 11, 100, 1}) {}

  // The stand-in's options, as its command line gives them.
  void options(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("gameserver")};
    for (auto& a : args) argv.push_back(a.data());
    ServerCalendar::Settings s;
    std::string error;
    for (int i = 1; i < static_cast<int>(argv.size()); ++i)
      ASSERT_TRUE(ServerCalendar::parseOption(static_cast<int>(argv.size()), argv.data(), i, s, error) && error.empty())
          << argv[i] << ": " << error;
    ASSERT_TRUE(calendar.apply(s, error)) << error;
  }
  void gmSays(const std::string& words) {
    core::Network::instance().sendMsg("talk", {Value(int64_t{gameserver::Gm::kChannel}), Value(""), Value(words), Value(int64_t{0})});
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  qv::Widget* inView(const std::string& view, const std::string& child) {
    core::View* v = core::UI::instance().getOpenedUI(view);
    return v && v->ui() ? v->ui()->getChild(child) : nullptr;
  }
  bool badge(int id) {
    const auto* row = core::RedDotManager::instance().row(id);
    return row && row->result;
  }
  bool hasBadge(qv::Widget* w) { return w && w->getChild("red_dot") != nullptr; }
  // The state of row n of an open reward-list page (-1: no such row).
  int64_t rowState(const std::string& page, int64_t n) {
    auto* p = dynamic_cast<game::ActRewardListPage*>(core::UI::instance().getOpenedUI(page));
    return p && p->rows().get(n).isTable() ? p->rows().get(n).get("state").asInt(-1) : -1;
  }
  // The button text of row n of the open treasure-hunt gift list ("" without the row).
  std::string huntButton(int n) {
    qv::Widget* r = inView("ActTypeCZXBList", "row_" + std::to_string(n));
    qv::Widget* b = r ? r->getChild("btn_lq") : nullptr;
    return b && b->getChild("btn_lab") ? b->getChild("btn_lab")->getText() : "";
  }
  // The row id at list place n of the open treasure-hunt gift list (0: none).
  int64_t huntRowId(int n) {
    auto* p = dynamic_cast<game::BaseActView2*>(core::UI::instance().getOpenedUI("ActTypeCZXBList"));
    return p && p->configData.isTable() ? p->configData.get(int64_t{n}).get("module_type_id").asInt(0) : 0;
  }
  void claimHunt(int n) {
    const size_t before = claims();
    tap(inView("ActTypeCZXBList", "row_" + std::to_string(n))->getChild("btn_lq"));
    ASSERT_TRUE(until([&] { return claims() > before; }, 10)) << "the claim never reached the server";
  }
  // The refusals of executeSpecialEvent the client was told, by text id.
  size_t claims() const { return server.count("executeSpecialEvent"); }
  // Opens the panel button of a feature and waits for the window.
  void openByButton(int sysId, const std::string& window) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    qv::Widget* button = nullptr;
    ASSERT_TRUE(until([&] { return (button = panelButton(sysId)) != nullptr && button->isVisible(); }, 10))
        << "no button of feature " << sysId;
    tap(button);
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << "the button opened no " << window;
  }
  // Taps row n's button on an open page and waits for the server to have it.
  void claimRow(const std::string& page, int64_t n) {
    const size_t before = claims();
    qv::Widget* b = nullptr;
    ASSERT_TRUE(until([&] { return (b = inView(page, "row" + std::to_string(n))) != nullptr; }, 10)) << "no row " << n;
    ASSERT_NE(b = b->getChild("btn_get"), nullptr);
    tap(b);
    ASSERT_TRUE(until([&] { return claims() > before; }, 10)) << "the claim never reached the server";
  }
  // Sends the same claim again, as a second tap would, and waits for the refusal.
  void expectRepeatRefused() {
    const auto last = server.received("executeSpecialEvent").back();
    const size_t failsBefore = server.count("executeSpecialEvent"), refusedBefore = refusedTaken();
    core::Network::instance().sendMsg("executeSpecialEvent", last.args);
    ASSERT_TRUE(until([&] { return server.count("executeSpecialEvent") > failsBefore; }, 10));
    ASSERT_TRUE(until([&] { return refusedTaken() > refusedBefore; }, 10)) << "the repeated claim was not refused";
  }

  void SetUp() override {
    ClientBootFixture::SetUp();
    gm->grant(roadRole);
    web.setOnPaid([this](const webserver::PaidOrder& o) { return recharge.credit(o.roleId, o.orderId, o.itemId, o.yuan); });
    families.watchRecharge(recharge);
    families.keepWheelWinners(records);
  }
  int64_t mergeKey(int64_t key) {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_MERGE_SRV_ALL);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }

  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  ServerCalendar calendar{server};
  ActivityModules modules{server, calendar};
  gameserver::EventFamilies families{server, modules, bag, shop};
  gameserver::Recharge recharge{server, bag, shop};
  std::shared_ptr<gameserver::Gm> gm = [this] {
    auto g = gameserver::Gm::install(server);
    calendar.installGmCommand(g);
    families.installGmCommand(g);
    return g;
  }();
  // How often the client was told "已领取" by the activity service.
  size_t refusedTaken() const {
    size_t n = 0;
    for (const auto& t : game::TipController::instance().shown())
      n += t.kind == game::TipKind::SystemMsg && static_cast<int64_t>(t.number) == ActivityModules::kMsgTaken;
    return n;
  }
};

TEST_F(ActivityEngineRoadTest, TodaysGoalOnDayThreeThenTheDailyGoalOnDayTen) {
  ASSERT_NO_FATAL_FAILURE(options({"--open-date", "today-2"}));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerStartDay() == 3; }, 10));
  // Ten treasure hunts: the first row of the gift ladder can be claimed and the tab wears its badge.
  gmSays("@jrmb hunts 10");
  ASSERT_TRUE(until([&] { return badge(50002); }, 10)) << "no treasure-hunt badge with a row reached";

  ASSERT_NO_FATAL_FAILURE(openByButton(5900, "JinRiMuBiao"));
  expectOnScreen({"JinRiMuBiao"});
  for (const std::string& f : apptest::composedFaults(host, "JinRiMuBiao")) ADD_FAILURE() << f;
  qv::Widget* tab2 = inView("JinRiMuBiao", "tab2");
  ASSERT_NE(tab2, nullptr);
  EXPECT_TRUE(until([&] { return hasBadge(tab2); }, 10)) << "the treasure-hunt tab shows no badge";
  // The first tab is timed by its slot: running, with its countdown text.
  auto* mgr = game::ActManagerController::instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_NE(mgr->getActOpenTime(game::ActManagerConsts::JRMB_ACT_TYPE, 1).second.find("剩余"), std::string::npos);
  tap(tab2);
  ASSERT_TRUE(until([&] { return huntButton(1) == "领取奖励"; }, 10)) << "the treasure-hunt list shows no claimable first row";
  EXPECT_EQ(huntButton(2), "前往寻宝") << "twenty hunts are not reached";
  EXPECT_EQ(mgr->getCurMoudleIndex(), 103) << "claims carry the module id of the tab's slot";

  ASSERT_NO_FATAL_FAILURE(claimHunt(1));
  const auto claim = server.received("executeSpecialEvent").back();
  EXPECT_EQ(claim.args.at(0).asInt(), game::ActManagerConsts::JRMB_EVENT);
  EXPECT_EQ(claim.args.at(1).asInt(), 103);
  EXPECT_EQ(claim.args.at(2).asInt(), 1);
  ASSERT_TRUE(until([&] { return !badge(50002); }, 10)) << "the badge stayed after the claim";
  EXPECT_TRUE(until([&] { return !hasBadge(tab2); }, 10));
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES)->ints.at(2), 1);
  EXPECT_TRUE(until([&] { return huntRowId(20) == 1; }, 10)) << "the claimed row goes to the end";
  EXPECT_TRUE(until([&] { return huntButton(1) == "前往寻宝"; }, 10)) << "the first row now is the unreached second";
  ASSERT_NO_FATAL_FAILURE(expectRepeatRefused());
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES)->ints.at(2), 1);
  core::UI::instance().close("JinRiMuBiao");
  ASSERT_TRUE(until([&] { return !opened("JinRiMuBiao"); }, 10));

  // Day 10: the same button opens the daily goal, its treasure-hunt tab at stage 2.
  gmSays("@calendar open today-9");
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerStartDay() == 10; }, 10));
  ASSERT_NO_FATAL_FAILURE(openByButton(5900, "MeiRiMuBiao"));
  expectOnScreen({"MeiRiMuBiao"});
  EXPECT_FALSE(opened("JinRiMuBiao"));
  EXPECT_EQ(game::JinRiMuBiaoController::getTheCZXBStage(), 2);
  qv::Widget* mrmbTab2 = inView("MeiRiMuBiao", "tab2");
  ASSERT_NE(mrmbTab2, nullptr);
  tap(mrmbTab2);
  ASSERT_TRUE(until([&] { return huntRowId(15) == 35 && huntRowId(16) == 0; }, 10))
      << "the second stage's fifteen rows are not listed";
  EXPECT_EQ(huntRowId(1), 21);
  // Stage 2's first row wants 15 hunts: its button leads to the hunt, and the server refuses the claim
  // of its place sent anyway.
  EXPECT_EQ(huntButton(1), "前往寻宝");
  const size_t before = claims();
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(game::ActManagerConsts::MRMB_EVENT),
                                                            Value(static_cast<long long>(mgr->getCurMoudleIndex())),
                                                            Value(int64_t{1}), Value("")});
  ASSERT_TRUE(until([&] { return claims() > before; }, 10));
  ASSERT_TRUE(until([&] {
    for (const auto& t : game::TipController::instance().shown())
      if (t.kind == game::TipKind::SystemMsg && static_cast<int64_t>(t.number) == ActivityModules::kMsgShort) return true;
    return false;
  }, 10)) << "an unreached row was not refused";
  // The new stage counts and claims afresh (key 0 its stage), and nothing was paid.
  const auto hunt = server.module(roadRole, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES);
  EXPECT_EQ(hunt->ints.at(0), 2);
  EXPECT_EQ(hunt->ints.count(2) ? hunt->ints.at(2) : 0, 0) << "an unreached row was paid";

  // The third tab: the daily goal's hunt stages, the next one claimed once its hunts are made.
  qv::Widget* mrmbTab3 = inView("MeiRiMuBiao", "tab3");
  ASSERT_NE(mrmbTab3, nullptr);
  tap(mrmbTab3);
  auto stageButton = [&] {
    qv::Widget* b = inView("ActTypeCZXB", "btn_jump");
    return b && b->getChild("lab1") ? b->getChild("lab1")->getText() : std::string();
  };
  ASSERT_TRUE(until([&] { return stageButton() == "前往寻宝"; }, 10)) << "the stage page shows no unreached first stage";
  EXPECT_TRUE(inView("ActTypeCZXB", "xb_view_2")->isVisible()) << "day 10 shows the first stage's view";
  gmSays("@jrmb hunts 60");
  ASSERT_TRUE(until([&] { return stageButton() == "领取奖励"; }, 10)) << "sixty hunts do not reach the first stage";
  EXPECT_TRUE(until([&] { return badge(50011); }, 10)) << "the stage page's badge is out";
  const size_t beforeStage = claims();
  tap(inView("ActTypeCZXB", "btn_jump"));
  ASSERT_TRUE(until([&] { return claims() > beforeStage; }, 10)) << "the stage claim never reached the server";
  const auto stageClaim = server.received("executeSpecialEvent").back();
  EXPECT_EQ(stageClaim.args.at(1).asInt(), 804) << "the stage page's slot";
  EXPECT_EQ(stageClaim.args.at(2).asInt(), 1) << "the next stage";
  ASSERT_TRUE(until([&] { return stageButton() == "前往寻宝"; }, 10)) << "the panel did not move on to the second stage";
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_DAILY_TARGET_RANK)->ints.at(2), 1);
  EXPECT_EQ(inView("ActTypeCZXB", "label_des")->getText(), "100");
  EXPECT_TRUE(until([&] { return !badge(50011); }, 10)) << "the badge stayed after the claim";
}

TEST_F(ActivityEngineRoadTest, TheFirstMergeLoginGiftAndTheBossTabAtHalfPastNine) {
  ASSERT_NO_FATAL_FAILURE(options({"--open-date", "today-40", "--merge-date", "today"}));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() == 1; }, 10));
  ASSERT_TRUE(until([&] { return badge(50021); }, 10)) << "no login-gift badge on merge day 1";
  ASSERT_NO_FATAL_FAILURE(openByButton(8700, "MergeServerActView"));
  expectOnScreen({"MergeServerActView"});
  for (const std::string& f : apptest::composedFaults(host, "MergeServerActView")) ADD_FAILURE() << f;
  qv::Widget* tab1 = inView("MergeServerActView", "tab1");
  ASSERT_NE(tab1, nullptr);
  EXPECT_TRUE(until([&] { return hasBadge(tab1); }, 10));
  qv::Widget* gift = nullptr;
  ASSERT_TRUE(until([&] { return (gift = inView("ActTypeDLYL", "btn_lq")) && gift->getChild("lab")->getText() == "领取奖励"; }, 10))
      << "no login gift to claim";
  const size_t before = claims();
  tap(gift);
  ASSERT_TRUE(until([&] { return claims() > before; }, 10)) << "the claim never reached the server";
  EXPECT_EQ(server.received("executeSpecialEvent").back().args.at(2).asInt(), 1) << "today's gift is claimed as row 1";
  ASSERT_TRUE(until([&] { return !badge(50021) && !hasBadge(tab1); }, 10)) << "the badge stayed after the claim";
  EXPECT_TRUE(until([&] { return gift->getChild("lab")->getText() == "已领取" && !gift->isEnabled(); }, 10));
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_MERGE_SRV_PER_DAY)->ints.at(6), 1);
  ASSERT_NO_FATAL_FAILURE(expectRepeatRefused());

  // Merge day 3 at 21:30: the day's merge boss stands and the boss tab wears its badge.
  qv::Widget* tab10 = inView("MergeServerActView", "tab10");
  ASSERT_NE(tab10, nullptr);
  EXPECT_FALSE(hasBadge(tab10));
  gmSays("@calendar merge today-2");
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() == 3; }, 10));
  gmSays("@calendar clock " + std::to_string(ServerCalendar::dateOf(server.clockMillis())) + "213000");
  ASSERT_TRUE(until([&] { return badge(50030); }, 15)) << "no boss badge at 21:30 on merge day 3";
  EXPECT_TRUE(until([&] { return hasBadge(tab10); }, 10));
}

TEST_F(ActivityEngineRoadTest, TheDragonBoatLivenessRewardInItsSeason) {
  ASSERT_NO_FATAL_FAILURE(options({"--clock", "20180616100000"}));
  gameserver::ModuleRecord liveness;
  liveness.ints[0] = 20180616;  // a daily record: today's
  liveness.ints[100] = 60;
  server.setModule(roadRole, MT::MODULE_TYPE_LIVENESS, liveness);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* boat = game::DragonBoatController::instance();
  ASSERT_NE(boat, nullptr);
  ASSERT_TRUE(until([&] { return game::DragonBoatController::getDGIsOpen(); }, 10)) << "the season is not open";
  ASSERT_TRUE(until([&] { return boat->checkRedDot(); }, 10)) << "no reward to claim at liveness 60";
  qv::Widget* button = nullptr;
  ASSERT_TRUE(until([&] {
    auto* list = dynamic_cast<qv::ListView*>(host.find("list1"));
    if (!list) return false;
    for (int i : list->getVisibleIndices())
      if (qv::Widget* item = list->getVisitItem(i); item && item->isVisible() && item->getIntParam("id") == game::HudDefine::MOUDLE_DWHD)
        button = item;
    return button != nullptr;
  }, 10)) << "no dragon-boat button on the main screen" << [&] {
    std::string ids;
    if (auto* list = dynamic_cast<qv::ListView*>(host.find("list1")))
      for (int i : list->getVisibleIndices())
        if (qv::Widget* item = list->getVisitItem(i)) ids += std::to_string(item->getIntParam("id")) + (item->isVisible() ? "+ " : "- ");
    return ids;
  }();
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  tap(button);
  ASSERT_TRUE(until([&] { return opened("DragonBoatFTView"); }, 10));
  expectOnScreen({"DragonBoatFTView"});
  auto* view = dynamic_cast<game::DragonBoatFTView*>(core::UI::instance().getOpenedUI("DragonBoatFTView"));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(until([&] { return view->shownRows().size() == 4; }, 10));
  qv::Widget* row = inView("DragonBoatFTView", "db_row1");
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->getChild("lab_progress")->getText().find("(30/30)"), std::string::npos);
  EXPECT_NE(inView("DragonBoatFTView", "db_row3")->getChild("lab_progress")->getText().find("(60/90)"), std::string::npos);
  const size_t before = claims();
  tap(row->getChild("btn_get"));
  ASSERT_TRUE(until([&] { return claims() > before; }, 10));
  const auto claim = server.received("executeSpecialEvent").back();
  EXPECT_EQ(claim.args.at(0).asInt(), 900000125);
  EXPECT_EQ(claim.args.at(1).asInt(), 1);
  EXPECT_EQ(claim.args.at(2).asInt(), 1);
  ASSERT_TRUE(until([&] { return view->shownRows().size() == 4 && view->shownRows().back() == 1; }, 10))
      << "the claimed row did not sort to the end";
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_DUANWU_FESTIVAL)->ints.at(1), 1);
  EXPECT_TRUE(boat->checkRedDot()) << "the 60 row is still to claim";
  ASSERT_NO_FATAL_FAILURE(expectRepeatRefused());

  // The season's first day begins at midnight: the entry is highlighted for half a minute
  // (the highlight's own badge row, under the entry's badge).
  gmSays("@calendar clock 20180614235955");
  ASSERT_TRUE(until([&] { return !game::DragonBoatController::getDGIsOpen(); }, 10));
  EXPECT_FALSE(badge(50051));
  ASSERT_TRUE(until([&] { return game::DragonBoatController::getDGIsOpen() && boat->effectSecondsLeft() > 0; }, 20))
      << "the first day's midnight started no highlight";
  const auto* highlight = core::RedDotManager::instance().row(50051);
  ASSERT_NE(highlight, nullptr) << "the highlight has no badge row";
  EXPECT_EQ(highlight->cfg.parent_id.value_or(0), 50050) << "the highlight's row lights the entry's";
  EXPECT_EQ(highlight->cfg.checkfunc, "checkDWFT2");
}

TEST_F(ActivityEngineRoadTest, TheFirstMergeRingOfferIsPaidAndAGiftPackBoughtThenTheSpendingRanks) {
  ASSERT_NO_FATAL_FAILURE(options({"--open-date", "today-40", "--merge-date", "today"}));
  shop.setMoney(roadRole, gameserver::Purse::kIngots, 500);
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 1, 5025401, 2);  // two sacrificial items
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() == 1; }, 10));
  ASSERT_NO_FATAL_FAILURE(openByButton(8700, "MergeServerActView"));

  // The special-ring offer: its button orders recharge package 71; paying the order brings the offer.
  qv::Widget* tab2 = inView("MergeServerActView", "tab2");
  ASSERT_NE(tab2, nullptr);
  tap(tab2);
  ASSERT_TRUE(until([&] { return opened("ActTypeKFTHS") && host.find("ActTypeKFTHS/leftBG/btnBuy/lab")->getText() == "68元购买"; }, 10))
      << "no offer to buy";
  tap(host.find("ActTypeKFTHS/leftBG/btnBuy"));
  ASSERT_TRUE(until([&] { return opened("tequanPayView"); }, 10)) << "the offer ordered nothing";
  ASSERT_TRUE(host.click("tequanPayView/btn_pay"));
  ASSERT_TRUE(until([&] { return mergeKey(11) == 1; }, 10)) << "the paid order did not bring the offer";
  EXPECT_TRUE(until([&] { return host.find("ActTypeKFTHS/leftBG/btnBuy/lab")->getText() == "已购买"; }, 10))
      << "the offer still shows for sale";
  EXPECT_EQ(host.find("ActTypeKFTHS/rightBG/btnBuy/lab")->getText(), "128元购买");
  EXPECT_EQ(mergeKey(9), 68) << "the week's recharge total";
  EXPECT_GT(bag.countOf(roadRole, 4190003), 0);
  if (opened("tequanPayView")) core::UI::instance().close("tequanPayView");
  ASSERT_TRUE(until([&] { return !opened("tequanPayView"); }, 10));

  // The offer's reward proposes itself for wearing; the player waves it away.
  auto waveAway = [] {
    if (core::UI::instance().isOpened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  };
  ASSERT_TRUE(until([&] { return waveAway(), !opened("showSkillAndEquipTip"); }, 10));

  // The gift packs' tab, the last one: pack 1 for 98 ingots, once.
  qv::Widget* tab11 = inView("MergeServerActView", "tab11");
  ASSERT_NE(tab11, nullptr);
  tap(tab11);
  ASSERT_TRUE(until([&] { return opened("HFHD_GiftPacks") && rowState("HFHD_GiftPacks", 1) == 0; }, 10));
  ASSERT_NO_FATAL_FAILURE(claimRow("HFHD_GiftPacks", 1));
  ASSERT_TRUE(until([&] { return rowState("HFHD_GiftPacks", 1) == 1; }, 10)) << "the pack still shows for sale";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 500 + 68 * 100 - 98);
  ASSERT_NO_FATAL_FAILURE(expectRepeatRefused());

  // The sacrifice: one of the bag's sacrificial items is submitted for its points.
  ASSERT_TRUE(until([&] { return waveAway(), !opened("showSkillAndEquipTip"); }, 10));
  qv::Widget* tab6 = inView("MergeServerActView", "tab6");
  ASSERT_NE(tab6, nullptr);
  tap(tab6);
  ASSERT_TRUE(until([&] { return opened("ActTypeSZJS") && host.find("ActTypeSZJS/entry_1/count")->getText() == "2"; }, 10))
      << "the bag's sacrificial item is not offered";
  {
    const size_t before = claims();
    tap(host.find("ActTypeSZJS/btnGet"));
    ASSERT_TRUE(until([&] { return claims() > before; }, 10)) << "the submission never reached the server";
  }
  EXPECT_EQ(server.received("executeSpecialEvent").back().args.at(2).asInt(), 5025401) << "submitted by item type";
  ASSERT_TRUE(until([&] { return mergeKey(6) == gameserver::EventFamilies::kSacrificePoints; }, 10));
  EXPECT_EQ(bag.countOf(roadRole, 5025401), 1);

  // The consumption ranking lists the player first.
  ASSERT_TRUE(until([&] { return waveAway(), !opened("showSkillAndEquipTip"); }, 10));
  qv::Widget* tab8 = inView("MergeServerActView", "tab8");
  ASSERT_NE(tab8, nullptr);
  tap(tab8);
  ASSERT_TRUE(until([&] {
    qv::Widget* first = host.find("ActTypeXFSL/player_view_base/playerName");
    return first && first->getText() == "活动客" && host.find("ActTypeXFSL/myRank")->getText().find(">1<") != std::string::npos;
  }, 10)) << "the ranking does not list the player first";
}

TEST_F(ActivityEngineRoadTest, TodaysGoalsLightTheirPartAndTheLuxuryWheelStopsOnTheServersSlot) {
  // One day logged in: the login goal is reached.
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  gameserver::ModuleRecord login;
  login.ints[1] = 1;
  server.setModule(roadRole, MT::MODULE_TYPE_LOGIN_DAYS, login);
  server.withWorld([&](gameserver::World&) { server.lockedSendModule(roadRole, MT::MODULE_TYPE_LOGIN_DAYS); });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LOGIN_DAYS).get(1).asInt(0) == 1; }, 10));
  ASSERT_NO_FATAL_FAILURE(openByButton(5900, "JinRiMuBiao"));
  qv::Widget* tab4 = inView("JinRiMuBiao", "tab4");
  ASSERT_NE(tab4, nullptr);
  tap(tab4);
  ASSERT_TRUE(until([&] { return opened("ActTypeJRMB") && inView("ActTypeJRMB", "goal_8") != nullptr; }, 10))
      << "today's eight goals are not listed";
  qv::Widget* first = inView("ActTypeJRMB", "goal_1");
  ASSERT_TRUE(until([&] { return first->getChild("getBtn")->isVisible(); }, 10)) << "the login goal is not claimable";
  qv::Widget* second = inView("ActTypeJRMB", "goal_2");
  EXPECT_FALSE(second->getChild("getBtn")->isVisible());
  EXPECT_NE(second->getChild("target_txt")->getText().find("(0/5)"), std::string::npos) << second->getChild("target_txt")->getText();
  EXPECT_TRUE(inView("ActTypeJRMB", "part_1")->getChild("icon")->isGrey());
  const size_t before = server.count("take_MRMB_Gift");
  tap(first->getChild("getBtn"));
  ASSERT_TRUE(until([&] { return server.count("take_MRMB_Gift") > before; }, 10)) << "the claim never reached the server";
  EXPECT_EQ(server.received("take_MRMB_Gift").back().args.at(0).asInt(), 1);
  ASSERT_TRUE(until([&] { return first->getChild("s_finishtxt")->isVisible() && !inView("ActTypeJRMB", "part_1")->getChild("icon")->isGrey(); }, 10))
      << "the claimed goal lit no part";
  EXPECT_FALSE(first->getChild("getBtn")->isVisible());
  EXPECT_FALSE(inView("ActTypeJRMB", "get_award")->isVisible()) << "seven goals are still open";
  EXPECT_EQ(game::ActTypeJRMB::progressText(12345, 25000), "(1万/2万)");

  // The luxury wheel: 300 hunts earn a draw; the arrow stops on the slot the server marked, and the
  // winner's line heads the server's list.
  gmSays("@jrmb hunts 300");
  qv::Widget* tab3 = inView("JinRiMuBiao", "tab3");
  ASSERT_NE(tab3, nullptr);
  tap(tab3);
  ASSERT_TRUE(until([&] { return opened("ActTypeHHZP") && inView("ActTypeHHZP", "lab_release")->getText() == "剩余1次"; }, 10))
      << "the wheel shows no draw";
  EXPECT_EQ(inView("ActTypeHHZP", "xb_times")->getText(), "300");
  auto* wheel = dynamic_cast<game::ActTypeHHZP*>(core::UI::instance().getOpenedUI("ActTypeHHZP"));
  ASSERT_NE(wheel, nullptr);
  const size_t draws = claims();
  tap(inView("ActTypeHHZP", "btn_start"));
  ASSERT_TRUE(until([&] { return claims() > draws; }, 10)) << "the draw never reached the server";
  EXPECT_EQ(server.received("executeSpecialEvent").back().args.at(0).asInt(), game::ActManagerConsts::JRMB_EVENT);
  int slot = 0;
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_LUXURY_PLATE);
    for (int i = 1; rec && i <= 6; ++i)
      if (rec->ints.count(i) && rec->ints.at(i) > 0) slot = i;
    return slot != 0;
  }, 10)) << "the server marked no slot";
  ASSERT_TRUE(until([&] { return wheel->lastWon() == slot && !wheel->spinning(); }, 15)) << "the wheel never stopped on " << slot;
  const double rest = std::fmod(inView("ActTypeHHZP", "img_arrow")->getRotation(), 360.0);
  EXPECT_NEAR(rest < 0 ? rest + 360 : rest, std::fmod(60.0 * slot - 90 + 360, 360.0), 0.5);
  EXPECT_TRUE(inView("ActTypeHHZP", "item_" + std::to_string(slot))->getChild("icon")->isGrey());
  ASSERT_TRUE(until([&] { return wheel->winnerRows() == 1; }, 10)) << "the winners' list did not grow";
  qv::Widget* line = inView("ActTypeHHZP", "text");
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->getText().find("活动客"), std::string::npos) << line->getText();
  EXPECT_EQ(inView("ActTypeHHZP", "lab_release")->getText(), "剩余0次");
}

TEST_F(ActivityEngineRoadTest, TheCrossServerBossGiftAfterAKill) {
  ASSERT_NO_FATAL_FAILURE(options({"--open-date", "today-60", "--cross-date", "today"}));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openByButton(8400, "CrossServerActView"));
  expectOnScreen({"CrossServerActView"});
  qv::Widget* tab5 = inView("CrossServerActView", "tab5");
  ASSERT_NE(tab5, nullptr);
  tap(tab5);
  // The boss-gift page: one entry per boss, the first not killed selected, its claim greyed.
  ASSERT_TRUE(until([&] { return opened("ActTypeBSSL") && inView("ActTypeBSSL", "boss_3") != nullptr; }, 10))
      << "the boss gifts list no bosses";
  auto* page = dynamic_cast<game::ActTypeBSSL*>(core::UI::instance().getOpenedUI("ActTypeBSSL"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selected(), 1);
  EXPECT_EQ(inView("ActTypeBSSL", "boss_1")->getChild("icon")->getPicture(), "9190301.png");
  EXPECT_FALSE(inView("ActTypeBSSL", "btn_lq")->isTouchEnabled()) << "a boss not killed is claimed";
  EXPECT_FALSE(badge(50045));
  // The second boss falls: it is selected, its gift claimable, its entry badged and the tab too.
  gmSays("@kfhd kill 9190302");
  ASSERT_TRUE(until([&] { return page->selected() == 2 && inView("ActTypeBSSL", "btn_lq")->isTouchEnabled(); }, 10))
      << "the kill did not open the gift";
  EXPECT_TRUE(inView("ActTypeBSSL", "boss_2")->getChild("red")->isVisible());
  EXPECT_TRUE(until([&] { return badge(50045) && hasBadge(tab5); }, 10)) << "no boss-gift badge after the kill";
  // Selecting a boss not killed greys the claim; back on the killed one it is claimable again.
  tap(inView("ActTypeBSSL", "boss_3"));
  ASSERT_TRUE(until([&] { return page->selected() == 3; }, 10));
  EXPECT_FALSE(inView("ActTypeBSSL", "btn_lq")->isTouchEnabled());
  tap(inView("ActTypeBSSL", "boss_2"));
  ASSERT_TRUE(until([&] { return page->selected() == 2 && inView("ActTypeBSSL", "btn_lq")->isTouchEnabled(); }, 10));
  const size_t before = server.count("take_cross_kill_boss_prize");
  tap(inView("ActTypeBSSL", "btn_lq"));
  ASSERT_TRUE(until([&] { return server.count("take_cross_kill_boss_prize") > before; }, 10)) << "the claim never reached the server";
  EXPECT_EQ(server.received("take_cross_kill_boss_prize").back().args.at(0).asInt(), 9190302) << "claimed by the boss's id";
  ASSERT_TRUE(until([&] { return inView("ActTypeBSSL", "boss_2")->getChild("icon")->isGrey(); }, 10))
      << "the claimed boss is not shown claimed";
  // With no boss to claim the first not killed is selected; the claimed one reads claimed.
  EXPECT_EQ(page->selected(), 1);
  tap(inView("ActTypeBSSL", "boss_2"));
  ASSERT_TRUE(until([&] { return page->selected() == 2; }, 10));
  EXPECT_EQ(inView("ActTypeBSSL", "img_des")->getPicture(), "ylingqujiangli.png");
  EXPECT_FALSE(inView("ActTypeBSSL", "btn_lq")->isTouchEnabled());
  EXPECT_TRUE(until([&] { return !badge(50045); }, 10)) << "the badge stayed after the claim";
  EXPECT_EQ(server.module(roadRole, MT::MODULE_TYPE_CROSS_EVENT_1)->strs.at(9190302), "活动客");
  // A second claim is refused with the server's text.
  const size_t refusedBefore = refusedTaken();
  core::Network::instance().sendMsg("take_cross_kill_boss_prize", {Value(int64_t{9190302})});
  ASSERT_TRUE(until([&] { return refusedTaken() > refusedBefore; }, 10)) << "the repeated claim was not refused";
}

}  // namespace
