// The draw, sacrifice and rename pages of the merge and cross-server windows
// in the client booted as main boots it, against the stand-in whose calendar
// its options move, each page reached by its window's button and its tab.
// Merged once: package 71 is paid through the order view and its pack reads
// "已购买", a second day's recharge reaches the rebate's first stage, which is
// claimed, sacrificial items are submitted up to the day's limit and the
// mystery gift is claimed once. Merged twice: a recharge earns a spin, the
// wheel stops on the stand-in's slot and collects, a milestone is claimed.
// Merged three times: the recharge wheel draws, the lucky jar draws on the
// outer ring and then the inner one (its records grow), an egg is smashed
// after a task pays its luck, a refresh is confirmed at its shown price, and
// a name that needs trimming renames the role. On the cross server the wheel
// draws once and ten times, and a later recharge replays nothing. The
// stand-in saw each request.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActTypeLCFL.h"
#include "qvgame/ActPages/view/ActTypeLCZP.h"
#include "qvgame/ActPages/view/ActTypeSWBK.h"
#include "qvgame/ActPages/view/ActTypeXYJC.h"
#include "qvgame/ActPages/view/ActTypeXYLP.h"
#include "qvgame/ActPages/view/ActTypeXYZP.h"
#include "qvgame/CrossServerAct/CrossServerActController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DrawPages.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/MergedServerEvents.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace AC = game::ActManagerConsts;
using gameserver::ServerCalendar;

class DrawPagesRoadTest : public apptest::ClientBootFixture {
 protected:
  DrawPagesRoadTest() : ClientBootFixture("drawacc", {0, "合服!客", 11, 100, 1}) {}

  void SetUp() override {
    ClientBootFixture::SetUp();
    gm->grant(roadRole);
    web.setOnPaid([this](const webserver::PaidOrder& o) { return recharge.credit(o.roleId, o.orderId, o.itemId, o.yuan); });
    families.watchRecharge(recharge);
    merged.watchRecharge(recharge);
    draws.watchRecharge(recharge);
    gameserver::Ranks::install(server, gameserver::DrawPages::rechargeRanks(server));
  }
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
  void onMerge(int64_t count, int64_t day = 1) {
    ASSERT_NO_FATAL_FAILURE(options({"--open-date", "today-90", "--merge-date", day == 1 ? "today" : "today-" + std::to_string(day - 1),
                                     "--merge-count", std::to_string(count)}));
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    auto& g = game::GameData::instance();
    ASSERT_TRUE(until([&] { return g.getServerMergetDay() == day && g.getServerMergetCnt() == count; }, 10));
  }
  void gmSays(const std::string& words) {
    core::Network::instance().sendMsg("talk", {Value(int64_t{gameserver::Gm::kChannel}), Value(""), Value(words), Value(int64_t{0})});
  }
  void tap(qv::Widget* w) {
    ASSERT_NE(w, nullptr);
    host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2)));
  }
  qv::Widget* inView(const std::string& view, const std::string& child) {
    core::View* v = core::UI::instance().getOpenedUI(view);
    return v && v->ui() ? v->ui()->getChild(child) : nullptr;
  }
  std::string text(const std::string& path) { return host.find(path) ? host.find(path)->getText() : "<none>"; }
  template <class P>
  P* page(const std::string& name) {
    return dynamic_cast<P*>(core::UI::instance().getOpenedUI(name));
  }
  void waveAway() {
    for (const char* v : {"showSkillAndEquipTip", "tequanPayView"})
      if (opened(v)) core::UI::instance().close(v);
  }
  void openByButton(int sysId, const std::string& window) {
    waveAway();
    qv::Widget* button = nullptr;
    // The event buttons stand at the end of the map corner's panel.
    auto find = [&]() -> qv::Widget* {
      for (int i = 1; i <= 64; ++i)
        if (qv::Widget* b = host.find("panelBtn" + std::to_string(i)); b && b->getIntParam("sys_id") == sysId) return b;
      return nullptr;
    };
    ASSERT_TRUE(until([&] { return (button = find()) != nullptr && button->isVisible(); }, 10)) << "no button " << sysId;
    tap(button);
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << "the button opened no " << window;
  }
  void selectTab(const std::string& window, int tab, const std::string& pageName) {
    waveAway();
    qv::Widget* t = inView(window, "tab" + std::to_string(tab));
    ASSERT_NE(t, nullptr) << "no tab " << tab;
    ASSERT_TRUE(t->isVisible()) << "tab " << tab << " is hidden";
    tap(t);
    ASSERT_TRUE(until([&] { return opened(pageName); }, 10)) << "tab " << tab << " opened no " << pageName;
    // The page is drawn composed in its window once its record has come.
    until([] { return false; }, 0.2);
    expectOnScreen({window.c_str(), pageName.c_str()});
  }
  size_t claims() const { return server.count("executeSpecialEvent"); }
  // The last executeSpecialEvent as (event, module, index, text).
  std::tuple<int64_t, int64_t, int64_t, std::string> lastClaim() {
    const auto all = server.received("executeSpecialEvent");
    if (all.empty()) return {0, 0, 0, ""};
    const auto& a = all.back().args;
    return {a.at(0).asInt(), a.at(1).asInt(), a.at(2).asInt(), a.at(3).asString()};
  }
  void tapAndSend(qv::Widget* b) {
    ASSERT_NE(b, nullptr);
    waveAway();
    const size_t before = claims();
    tap(b);
    ASSERT_TRUE(until([&] { return claims() > before; }, 10)) << "the request never reached the server";
  }
  int64_t serverKey(int64_t type, int64_t key) {
    auto rec = server.module(roadRole, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  int64_t clientKey(int64_t type, int64_t key) { return game::MainPlayData::instance().getModuleData(type).get(key).asInt(0); }
  void rechargeAndWait(int64_t package, int64_t type, int64_t key, int64_t atLeast) {
    gmSays("@recharge " + std::to_string(package));
    ASSERT_TRUE(until([&] { return serverKey(type, key) >= atLeast; }, 10)) << "the recharge earned nothing";
    ASSERT_TRUE(until([&] { return clientKey(type, key) >= atLeast; }, 10));
  }
  bool tipShown(const std::string& text) {
    for (const std::string& t : game::TipController::instance().floatingTips())
      if (t == text) return true;
    return false;
  }

  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  ServerCalendar calendar{server};
  gameserver::ActivityModules modules{server, calendar};
  gameserver::EventFamilies families{server, modules, bag, shop};
  gameserver::MergedServerEvents merged{server, modules, bag, shop, records};
  gameserver::DrawPages draws{server, modules, bag, shop};
  gameserver::Recharge recharge{server, bag, shop};
  std::shared_ptr<gameserver::Gm> gm = [this] {
    auto g = gameserver::Gm::install(server);
    calendar.installGmCommand(g);
    families.installGmCommand(g);
    merged.installGmCommand(g);
    g->addCommand("recharge", [this](gameserver::FeatureContext& ctx, const std::vector<std::string>& words) {
      recharge.gmCommand(ctx, words);
    });
    return g;
  }();
};

TEST_F(DrawPagesRoadTest, MergedOnceThePackIsBoughtTheRebateClaimedAndTheSacrificePaysItsGift) {
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 1, 5025401, 3);
  ASSERT_NO_FATAL_FAILURE(onMerge(1));
  ASSERT_NO_FATAL_FAILURE(openByButton(8700, "MergeServerActView"));

  // The opening sale: pack 1 is package 71, paid in the order view.
  ASSERT_NO_FATAL_FAILURE(selectTab("MergeServerActView", 2, "ActTypeKFTHS"));
  ASSERT_TRUE(until([&] { return text("ActTypeKFTHS/leftBG/btnBuy/lab") == "68元购买"; }, 10)) << text("ActTypeKFTHS/leftBG/btnBuy/lab");
  EXPECT_EQ(text("ActTypeKFTHS/rightBG/btnBuy/lab"), "128元购买");
  EXPECT_EQ(text("ActTypeKFTHS/leftBG/fight_num"), "128000");
  EXPECT_NE(text("ActTypeKFTHS/leftBG/lab_des").find("特戒·麻痹"), std::string::npos);
  ASSERT_TRUE(host.click("ActTypeKFTHS/leftBG/btnBuy"));
  ASSERT_TRUE(until([&] { return opened("tequanPayView"); }, 10)) << "the pack ordered nothing";
  ASSERT_TRUE(host.click("tequanPayView/btn_pay"));
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 11) == 1; }, 10)) << "the paid order did not mark the pack";
  ASSERT_TRUE(until([&] { return text("ActTypeKFTHS/leftBG/btnBuy/lab") == "已购买"; }, 10)) << text("ActTypeKFTHS/leftBG/btnBuy/lab");
  EXPECT_FALSE(host.find("ActTypeKFTHS/leftBG/btnBuy")->isEnabled());
  EXPECT_EQ(text("ActTypeKFTHS/rightBG/btnBuy/lab"), "128元购买");
  waveAway();

  // The rebate: one recharge day is short of stage 1 (two days); the button leads to recharging.
  ASSERT_NO_FATAL_FAILURE(selectTab("MergeServerActView", 4, "ActTypeLCFL"));
  ASSERT_TRUE(until([&] { return text("ActTypeLCFL/btnGet/lab") == "前往充值"; }, 10)) << text("ActTypeLCFL/btnGet/lab");
  EXPECT_EQ(text("ActTypeLCFL/itemShow_1/des"), "1/2");
  // The next day's recharge is the second recharge day: stage 1 comes into view, claimable.
  core::UI::instance().close("MergeServerActView");
  gmSays("@calendar clock " + std::to_string(ServerCalendar::dateOf(server.clockMillis() + 86400000)) + "100000");
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() == 2; }, 15)) << "the day did not turn";
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_MERGE_SRV_ALL, 3, 2));
  ASSERT_NO_FATAL_FAILURE(openByButton(8700, "MergeServerActView"));
  ASSERT_NO_FATAL_FAILURE(selectTab("MergeServerActView", 4, "ActTypeLCFL"));
  ASSERT_TRUE(until([&] { return text("ActTypeLCFL/btnGet/lab") == "可领取"; }, 10)) << text("ActTypeLCFL/btnGet/lab");
  EXPECT_EQ(page<game::ActTypeLCFL>("ActTypeLCFL")->stage(), 1);
  EXPECT_TRUE(host.find("ActTypeLCFL/itemShow_1/red")->isVisible());
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeLCFL/btnGet")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HEFU_EVENT);
  EXPECT_EQ(std::get<2>(lastClaim()), 1) << "the stage's module_type_id";
  ASSERT_TRUE(until([&] { return (serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 5) & 2) != 0; }, 10)) << "the stage was not paid";
  ASSERT_TRUE(until([&] { return host.find("ActTypeLCFL/itemShow_1/flag")->isVisible(); }, 10)) << "stage 1 shows no claimed mark";
  EXPECT_EQ(text("ActTypeLCFL/btnGet/lab"), "前往充值") << "stage 2 is in view and not reached";

  // The sacrifice: three submissions (the day's limit), each granting one previewed item; then the gift, once.
  ASSERT_NO_FATAL_FAILURE(selectTab("MergeServerActView", 6, "ActTypeSZJS"));
  ASSERT_TRUE(until([&] { return text("ActTypeSZJS/label_show") == "0/100"; }, 10)) << text("ActTypeSZJS/label_show");
  EXPECT_TRUE(host.find("ActTypeSZJS/show_1")->isVisible()) << "the preview is empty";
  for (int k = 1; k <= 3; ++k) {
    ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeSZJS/btnGet")));
    EXPECT_EQ(std::get<2>(lastClaim()), 5025401) << "submitted by item type";
    const std::string shown = std::to_string(40 * k) + "/100";
    ASSERT_TRUE(until([&] { return text("ActTypeSZJS/label_show") == shown; }, 10)) << text("ActTypeSZJS/label_show");
  }
  EXPECT_EQ(bag.countOf(roadRole, 5025401), 0);
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeSZJS/awardBox")));
  EXPECT_EQ(std::get<2>(lastClaim()), 1);
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 13) == ServerCalendar::dateOf(server.clockMillis()); }, 10));
  ASSERT_TRUE(until([&] { return clientKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 13) != 0; }, 10));
  // A second tap asks nothing and says why.
  const size_t before = claims();
  waveAway();
  tap(host.find("ActTypeSZJS/awardBox"));
  ASSERT_TRUE(until([&] { return tipShown("每天只能领取一次神秘大礼"); }, 10));
  EXPECT_EQ(claims(), before);
}

TEST_F(DrawPagesRoadTest, MergedTwiceARechargeSpinsTheWheelAndPaysAMilestone) {
  ASSERT_NO_FATAL_FAILURE(onMerge(2));
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_MERGE_SRV_ALL, 9, 98));
  ASSERT_NO_FATAL_FAILURE(openByButton(12700, "SecondMergeActView"));
  ASSERT_NO_FATAL_FAILURE(selectTab("SecondMergeActView", 5, "ActTypeXYLP"));
  auto* wheel = page<game::ActTypeXYLP>("ActTypeXYLP");
  ASSERT_TRUE(until([&] { return text("ActTypeXYLP/numLab").find("1次") != std::string::npos; }, 10)) << text("ActTypeXYLP/numLab");
  EXPECT_EQ(text("ActTypeXYLP/poolLab"), "00000000");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYLP/btnStart")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::SECOND_MERGE_EVENT);
  EXPECT_EQ(std::get<2>(lastClaim()), game::ActTypeXYLP::kDrawIndex);
  ASSERT_TRUE(until([&] { return text("ActTypeXYLP/poolLab") == "00000050"; }, 10)) << "the pool shows " << text("ActTypeXYLP/poolLab");
  int64_t slot = 0;
  ASSERT_TRUE(until([&] { return (slot = serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 16)) != 0 || serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 14) == 1; }, 10));
  // The arrow stops on the server's slot and the page collects.
  ASSERT_TRUE(until([&] { return std::get<2>(lastClaim()) == game::ActTypeXYLP::kCollectIndex; }, 10)) << "no collect after the spin";
  EXPECT_FALSE(wheel->spinning());
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 16), 0) << "the collect was not taken";
  const int drawn = wheel->curIdx();
  EXPECT_NEAR(host.find("ActTypeXYLP/arrow")->getRotation(), game::ActTypeXYLP::slotRotation(drawn), 0.01);
  // The milestones are a list of the family's rows, one row each; the first (one spin) is now claimable.
  EXPECT_EQ(wheel->milestoneRows(), static_cast<int>(wheel->configData.size()));
  ASSERT_TRUE(until([&] { return text("ActTypeXYLP/row_1/btn/lab") == "领取" && host.find("ActTypeXYLP/row_1/red")->isVisible(); }, 10));
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYLP/row_1/btn")));
  EXPECT_EQ(std::get<2>(lastClaim()), 1) << "the milestone row's module_type_id less one";
  ASSERT_TRUE(until([&] { return (serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 15) & 2) != 0; }, 10)) << "the milestone was not paid";
  // Unclaimed rows sort first: the claimed milestone moves to the end of the list, marked.
  ASSERT_TRUE(until([&] {
    for (int k = 1; k <= wheel->milestoneRows(); ++k)
      if (text("ActTypeXYLP/row_" + std::to_string(k) + "/btn/lab") == "已领取") return k > 1;
    return false;
  }, 10)) << "no milestone shows claimed after the unclaimed ones";
  // A second spin, left mid-turn: the page still collects.
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(2, MT::MODULE_TYPE_MERGE_SRV_ALL, 9, 128));
  ASSERT_TRUE(until([&] { return text("ActTypeXYLP/numLab").find("1次") != std::string::npos; }, 10)) << text("ActTypeXYLP/numLab");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYLP/btnStart")));
  ASSERT_TRUE(until([&] { return wheel->spinning(); }, 10)) << "the second spin did not start";
  ASSERT_NO_FATAL_FAILURE(selectTab("SecondMergeActView", 1, "ActTypeDLYL"));
  ASSERT_TRUE(until([&] { return std::get<2>(lastClaim()) == game::ActTypeXYLP::kCollectIndex; }, 10)) << "the hidden page lost its collect";
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 16) == 0; }, 10));
  ASSERT_NO_FATAL_FAILURE(selectTab("SecondMergeActView", 5, "ActTypeXYLP"));
  wheel = page<game::ActTypeXYLP>("ActTypeXYLP");
  // No spin left: the button says so and sends nothing.
  const size_t before = claims();
  tap(host.find("ActTypeXYLP/btnStart"));
  ASSERT_TRUE(until([&] { return tipShown("剩余次数不足"); }, 10));
  EXPECT_EQ(claims(), before);
}

TEST_F(DrawPagesRoadTest, MergedThreeTimesTheWheelJarEggsRefreshAndRename) {
  // Two jar draws earned, ten luck short of the inner ring.
  gameserver::ModuleRecord pool;
  pool.ints = {{1, 2}, {3, 90}};
  server.setModule(roadRole, MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, pool);
  shop.setMoney(roadRole, gameserver::Purse::kIngots, 100);
  ASSERT_NO_FATAL_FAILURE(onMerge(3));
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE, 10, 1));
  ASSERT_NO_FATAL_FAILURE(openByButton(14400, "ThirdMergeActView"));

  // The recharge wheel: a recharge day's draw; the arrow turns to the slot the server won.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 3, "ActTypeLCZP"));
  auto* wheel = page<game::ActTypeLCZP>("ActTypeLCZP");
  ASSERT_TRUE(until([&] { return text("ActTypeLCZP/s_leftCnt") == "1"; }, 10)) << text("ActTypeLCZP/s_leftCnt");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeLCZP/s_startBtn")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HFHD_ACT_TYPE_MOUDEL_TYPE);
  int won = 0;
  ASSERT_TRUE(until([&] {
    for (int s = 1; s <= 7; ++s)
      if (serverKey(MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE, s) != 0) won = s;
    return won != 0;
  }, 10));
  ASSERT_TRUE(until([&] { return wheel->arrowSlot() == won && !wheel->spinning(); }, 10)) << "the arrow never reached slot " << won;
  EXPECT_TRUE(host.find("ActTypeLCZP/aItem_" + std::to_string(won) + "/gettag")->isVisible());
  EXPECT_EQ(text("ActTypeLCZP/s_leftCnt"), "0");

  // The lucky jar: the first draw on the outer ring lifts the luck to the threshold; the second runs inside.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 5, "ActTypeXYJC"));
  auto* jar = page<game::ActTypeXYJC>("ActTypeXYJC");
  ASSERT_TRUE(until([&] { return text("ActTypeXYJC/s_luckyLab") == "90/100"; }, 10)) << text("ActTypeXYJC/s_luckyLab");
  EXPECT_EQ(jar->ring(), 1);
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYJC/s_startBtn")));
  ASSERT_TRUE(until([&] { return !jar->rolling() && jar->lines().size() == 1; }, 15)) << "the first draw left no record";
  EXPECT_EQ(jar->ring(), 2) << "the luck reached the threshold: the inner ring is in use";
  EXPECT_EQ(text("ActTypeXYJC/s_luckyLab"), "100/100");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYJC/s_startBtn")));
  ASSERT_TRUE(until([&] { return !jar->rolling() && jar->lines().size() == 2; }, 15)) << "the second draw left no record";
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 2), 2);
  // Luck that reaches the threshold by a record alone (no run) leaves the page on the outer ring;
  // the next draw is the server's on the inner ring, and the run goes round the inner ring.
  ASSERT_TRUE(until([&] { return jar->ring() == 1; }, 10)) << "the inner draw spent the luck: the outer ring again";
  {
    auto rec = server.module(roadRole, MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL).value_or(gameserver::ModuleRecord{});
    rec.ints[1] += 1;
    rec.ints[3] = 100;
    server.setModule(roadRole, MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, rec);
  }
  gmSays("@recharge 1");
  ASSERT_TRUE(until([&] { return text("ActTypeXYJC/s_luckyLab") == "100/100"; }, 10)) << text("ActTypeXYJC/s_luckyLab");
  EXPECT_EQ(jar->ring(), 1) << "a fill alone does not move the ring";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYJC/s_startBtn")));
  ASSERT_TRUE(until([&] { return jar->rolling() && jar->ring() == 2; }, 10)) << "the run is not on the ring the server drew on";
  ASSERT_TRUE(until([&] { return !jar->rolling() && jar->lines().size() == 3; }, 15));
  EXPECT_NE(jar->lines().front().find("value='"), std::string::npos);
  // Everyone's records: the player's two draws under the player's name.
  ASSERT_TRUE(host.click("ActTypeXYJC/rb2"));
  ASSERT_TRUE(until([&] { return jar->shownTab() == 2 && jar->lines().size() == 3; }, 10));
  EXPECT_NE(jar->lines().front().find("合服!客"), std::string::npos);

  // The eggs: the recharge task's tier pays the luck a smash costs.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 7, "ActTypeXYZD"));
  ASSERT_TRUE(until([&] { return text("ActTypeXYZD/task1/enterBtn/lab") == "领取"; }, 10)) << text("ActTypeXYZD/task1/enterBtn/lab");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYZD/task1/enterBtn")));
  EXPECT_EQ(std::get<1>(lastClaim()), 23);
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG, 100) == 10; }, 10)) << "the task paid no luck";
  ASSERT_TRUE(until([&] { return clientKey(MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG, 100) == 10; }, 10));
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYZD/eggItem_3")));
  EXPECT_EQ(std::get<1>(lastClaim()), 22);
  EXPECT_EQ(std::get<2>(lastClaim()), 3);
  ASSERT_TRUE(until([&] { return host.find("ActTypeXYZD/eggItem_3/bg_2")->isVisible(); }, 10)) << "the egg shows no prize";
  EXPECT_FALSE(host.find("ActTypeXYZD/eggItem_3/bg_1")->isVisible());
  EXPECT_NE(serverKey(MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG, 23), 0);

  // The premium rebate: a refresh asks first, naming its cost, and is charged that.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 6, "ActTypeZPHK"));
  ASSERT_TRUE(until([&] { return text("ActTypeZPHK/s_recharge") == "您已累计充值:104/300元"; }, 10)) << text("ActTypeZPHK/s_recharge");
  EXPECT_FALSE(host.find("ActTypeZPHK/s_getBtn")->isEnabled()) << "the free reward wants its recharge first";
  const int64_t curBefore = std::max<int64_t>(serverKey(MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE, 1), 1);
  auto& tips = game::TipController::instance();
  const size_t sent = claims();
  const int64_t ingots = shop.money(roadRole, gameserver::Purse::kIngots);
  tap(host.find("ActTypeZPHK/s_refreshBtn"));
  int dialog = 0;
  ASSERT_TRUE(until([&] { return (dialog = tips.topConfirm()) != 0; }, 10)) << "the refresh asked nothing";
  EXPECT_EQ(tips.dialog(dialog)->text, "是否花费20元宝刷新当前珍品?");
  EXPECT_EQ(claims(), sent) << "nothing is sent before the player confirms";
  ASSERT_TRUE(tips.press(dialog, 1));
  ASSERT_TRUE(until([&] { return claims() > sent; }, 10));
  EXPECT_EQ(std::get<2>(lastClaim()), 1);
  ASSERT_TRUE(until([&] { return shop.money(roadRole, gameserver::Purse::kIngots) == ingots - 20; }, 10)) << "the refresh was not charged its price: "
      << shop.money(roadRole, gameserver::Purse::kIngots) << " of " << ingots << ", tips " << [&] {
           std::string all;
           for (const auto& t : game::TipController::instance().shown()) all += std::to_string(static_cast<int64_t>(t.number)) + " ";
           return all;
         }();
  EXPECT_NE(serverKey(MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE, 1), curBefore) << "the current reward did not change";

  // The rename: the typed name is trimmed before it goes; the server renames the role.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 15, "activityRename"));
  qv::Widget* field = host.find("activityRename/view_base_1/inputBox");
  ASSERT_NE(field, nullptr);
  field->setText("  新的名字  ");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("activityRename/view_base_1/sureBtn")));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::HFHD_ACT_TYPE_MOUDEL_TYPE}, int64_t{14}, int64_t{1}, std::string("新的名字")));
  std::string renamed;
  ASSERT_TRUE(until([&] {
    server.withWorld([&](gameserver::World& w) {
      if (const auto* p = w.playerByRole(roadRole)) renamed = p->name;
    });
    return renamed == "新的名字";
  }, 10)) << "the server kept " << renamed;
  // Without "!" in the name there is no free rename: the page says so and sends nothing.
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().playerName.asString() == "新的名字"; }, 10));
  field->setText("又一个名字");
  const size_t afterRename = claims();
  tap(host.find("activityRename/view_base_1/sureBtn"));
  ASSERT_TRUE(until([&] { return tipShown("您不符合免费改名条件"); }, 10));
  EXPECT_EQ(claims(), afterRename);
}

TEST_F(DrawPagesRoadTest, CrossServerWheelDrawsOnceAndTenTimesAndARechargeReplaysNothing) {
  ASSERT_NO_FATAL_FAILURE(options({"--open-date", "today-60", "--cross-date", "today"}));
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(6, MT::MODULE_TYPE_CROSS_EVENT_2, 1, 64800));
  ASSERT_NO_FATAL_FAILURE(openByButton(8400, "CrossServerActView"));
  // The recharge ranking: the player's 648 yuan hold the first place, asked by the cross-server query.
  const size_t asked = server.count("query_cross_rank");
  ASSERT_NO_FATAL_FAILURE(selectTab("CrossServerActView", 1, "ActTypeCZPM"));
  ASSERT_TRUE(until([&] { return server.count("query_cross_rank") > asked; }, 10)) << "the ranking was not asked for";
  EXPECT_EQ(server.received("query_cross_rank").back().args.at(0).asInt(), gameserver::DrawPages::kCrossRechargeRank);
  ASSERT_TRUE(until([&] { return text("ActTypeCZPM/player_view_base/rank_name") == "合服!客"; }, 10))
      << text("ActTypeCZPM/player_view_base/rank_name");
  EXPECT_NE(text("ActTypeCZPM/myLevel").find("648元"), std::string::npos) << text("ActTypeCZPM/myLevel");
  EXPECT_NE(text("ActTypeCZPM/myRank").find(">1<"), std::string::npos) << text("ActTypeCZPM/myRank");
  EXPECT_EQ(text("ActTypeCZPM/player_view_base/rank_condition"), "(第1名)");
  auto placeName = [&](int row) -> std::string {
    core::View* v = core::UI::instance().getOpenedUI("ActTypeCZPM");
    qv::Widget* r = v && v->ui() ? v->ui()->getChild("row_" + std::to_string(row)) : nullptr;
    return r && r->getChild("rank_name") ? r->getChild("rank_name")->getText() : "<none>";
  };
  EXPECT_TRUE(until([&] { return placeName(1) == "虚位以待"; }, 10)) << "place 2 is free: " << placeName(1);
  EXPECT_EQ(placeName(3), "") << "place 4 shows no name";
  // The login gift: claimed once a day as row 1.
  ASSERT_NO_FATAL_FAILURE(selectTab("CrossServerActView", 3, "ActTypeDLYL"));
  ASSERT_TRUE(until([&] { return text("ActTypeDLYL/view_base/btn_lq/lab") == "领取奖励"; }, 10)) << text("ActTypeDLYL/view_base/btn_lq/lab");
  const size_t claimsBefore = server.count("executeSpecialEvent");
  ASSERT_TRUE(host.click("ActTypeDLYL/view_base/btn_lq"));
  ASSERT_TRUE(until([&] { return server.count("executeSpecialEvent") > claimsBefore; }, 10)) << "the login gift sent nothing";
  EXPECT_EQ(server.received("executeSpecialEvent").back().args.at(2).asInt(), 1);
  ASSERT_TRUE(until([&] { return text("ActTypeDLYL/view_base/btn_lq/lab") == "已领取"; }, 10)) << "the login gift was not paid";
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_CROSS_EVENT_2, 4), 1);
  ASSERT_NO_FATAL_FAILURE(selectTab("CrossServerActView", 2, "ActTypeXYZP"));
  auto* wheel = page<game::ActTypeXYZP>("ActTypeXYZP");
  ASSERT_TRUE(until([&] { return text("ActTypeXYZP/lab_release") == "32"; }, 10)) << text("ActTypeXYZP/lab_release");
  EXPECT_EQ(text("ActTypeXYZP/stage_cost_1"), "20钻石");

  // One draw: the marker runs to the stand-in's tile and the history gains it.
  const size_t before = server.count("cross_event_gambing");
  ASSERT_TRUE(host.click("ActTypeXYZP/btn_once"));
  ASSERT_TRUE(until([&] { return server.count("cross_event_gambing") > before; }, 10));
  EXPECT_EQ(server.received("cross_event_gambing").back().args.at(0).asInt(), 1);
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_CROSS_EVENT_2, 2) == 1; }, 10));
  const int64_t tile = serverKey(MT::MODULE_TYPE_CROSS_EVENT_2, 5);
  ASSERT_TRUE(until([&] { return wheel->shownResults() == 1 && !wheel->running(); }, 10)) << "the single draw was not shown";
  EXPECT_EQ(wheel->marker(), tile);
  auto* family = game::CrossServerActController::instance();
  ASSERT_EQ(family->getXyzpList().size(), 1u);
  EXPECT_EQ(family->getXyzpList().front(), tile);

  // Ten draws: ten results, ten effects, the history ten longer.
  ASSERT_TRUE(until([&] { return !wheel->locked(); }, 10));
  ASSERT_TRUE(host.click("ActTypeXYZP/btn_tenth"));
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_CROSS_EVENT_2, 2) == 11; }, 10)) << "the ten-draw was not made";
  ASSERT_TRUE(until([&] { return wheel->shownResults() == 11 && !wheel->running(); }, 15)) << "the ten results were not shown";
  EXPECT_EQ(family->getXyzpList().size(), 11u);
  EXPECT_EQ(family->getXyzpList().front(), serverKey(MT::MODULE_TYPE_CROSS_EVENT_2, 5)) << "newest first";

  // A later recharge refills the page with the old tile: nothing is played again, the history stays.
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_CROSS_EVENT_2, 1, 64800 + 9800));
  ASSERT_TRUE(until([&] { return text("ActTypeXYZP/lab_release") == "26"; }, 10)) << text("ActTypeXYZP/lab_release");
  EXPECT_FALSE(until([&] { return wheel->running() || wheel->shownResults() != 11; }, 2)) << "a recharge replayed a draw";
  EXPECT_EQ(family->getXyzpList().size(), 11u);
}

TEST_F(DrawPagesRoadTest, TheLaterWeeksWishABagFlipACardAndDrawTheVault) {
  // The second week: a recharge pays two wishes; a wish opens one bag.
  ASSERT_NO_FATAL_FAILURE(onMerge(3, 8));
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG, 21, 98));
  ASSERT_NO_FATAL_FAILURE(openByButton(14600, "ThirdMergeSCWeekView"));
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeSCWeekView", 6, "ActTypeXYFD"));
  auto unopened = [&] {
    int n = 0;
    for (int64_t b = 11; b <= 20; ++b) n += clientKey(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG, b) == 0;
    return n;
  };
  ASSERT_TRUE(until([&] { return text("ActTypeXYFD/rightItem5/title").find("红色福袋</font>x2") != std::string::npos; }, 10))
      << text("ActTypeXYFD/rightItem5/title");
  EXPECT_TRUE(host.find("ActTypeXYFD/slotItem15")->isVisible());
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeXYFD/s_wishBtn")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HFHD_ACT_TYPE_MODULE_TYPE4);
  ASSERT_TRUE(until([&] { return unopened() == 9; }, 10)) << "the wish opened no bag";
  // A colour's contents open in the box pop-up.
  ASSERT_TRUE(host.click("ActTypeXYFD/rightItem3"));
  ASSERT_TRUE(until([&] { return game::TipController::instance().awardsWindow() != nullptr; }, 10)) << "no contents shown";
  game::TipController::instance().closeBoxAwards();
  core::UI::instance().close("ThirdMergeSCWeekView");

  // The third week: 198 yuan earn the first card (the second wants 200) and three vault crystals.
  gmSays("@calendar clock " + std::to_string(ServerCalendar::dateOf(server.clockMillis() + 7 * 86400000LL)) + "100000");
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() == 15; }, 15)) << "the week did not turn";
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(4, MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD, 10, 198));
  ASSERT_NO_FATAL_FAILURE(openByButton(14600, "ThirdMergeSCWeekView"));
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeSCWeekView", 10, "ActTypeYBKP"));
  ASSERT_TRUE(until([&] { return text("ActTypeYBKP/numLab").find(">1<") != std::string::npos; }, 10)) << text("ActTypeYBKP/numLab");
  EXPECT_EQ(text("ActTypeYBKP/openTips/needLab"), "2") << "card 2 wants 200 yuan";
  // The clock counts down to the end of the server day (the stand-in's clock stands at 10:00).
  EXPECT_TRUE(until([&] { return text("ActTypeYBKP/timeDesc").rfind("<font color='#00ff00'>13时", 0) == 0; }, 10))
      << text("ActTypeYBKP/timeDesc");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeYBKP/openBtn")));
  ASSERT_TRUE(until([&] { return host.find("ActTypeYBKP/card1/num")->isVisible(); }, 10)) << "the card did not turn";
  EXPECT_EQ(text("ActTypeYBKP/card1/num"), std::to_string(serverKey(MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD, 1)));
  const size_t before = claims();
  tap(host.find("ActTypeYBKP/openBtn"));
  ASSERT_TRUE(until([&] { return tipShown("翻牌次数不足"); }, 10));
  EXPECT_EQ(claims(), before);

  // The vault: 198 yuan make three crystals; a draw lands on the slot the server told.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeSCWeekView", 11, "ActTypeSWBK"));
  auto* vault = page<game::ActTypeSWBK>("ActTypeSWBK");
  ASSERT_TRUE(until([&] { return text("ActTypeSWBK/hasLab").find("3/1") != std::string::npos; }, 10)) << text("ActTypeSWBK/hasLab");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(host.find("ActTypeSWBK/openBtn")));
  EXPECT_EQ(std::get<1>(lastClaim()), 4);
  ASSERT_TRUE(until([&] { return !vault->rolling() && serverKey(MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE, 3) == 1; }, 15))
      << "the draw never ended";
  EXPECT_EQ(text("ActTypeSWBK/xb_count"), "1");
  const int at = vault->position();
  EXPECT_TRUE(at >= 1 && at <= 20);
  EXPECT_EQ(host.find("ActTypeSWBK/s_select")->getPositionX(), host.find("ActTypeSWBK/outSlot" + std::to_string(at))->getPositionX());
}

}  // namespace
