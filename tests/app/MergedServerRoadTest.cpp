// The merged-server event windows in the client booted as main boots it,
// against the stand-in whose calendar its options move: merged once, on
// merge day 8, the merge weeks' window shows only the tabs of its days, a
// discount line is bought, the recharge wheel stops on the server's slot and
// a puzzle piece is lit; merged twice, on merge day 1, the login gift is
// claimed, a recharge earns a lucky-dial draw on the server's slot, and at
// 21:30 the merge boss's tab sends the player to the boss; merged three
// times, the lucky pool's draw grows both lists (a map change repeats
// nothing), a recharge group is claimed and the welfare boss challenged; on
// merge day 8 the tomb is searched, reset after a confirmation, cleared and
// gone down, and an accumulated-recharge gift claimed; merged once, on merge
// day 15, the third week's ladders claim and lead to the recharge window, the
// crystal wheel stops on the server's slot, the rich man's marker walks to the
// server's cell, and the multiple and luxury continuous recharges are claimed.
// The stand-in sees each request.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ClientBootFixture.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/ActManager/view/ActTypeCZDZP.h"
#include "qvgame/ActManager/view/ActTypeGMTB.h"
#include "qvgame/ActManager/view/ActTypeHLPT.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/ActPages/view/ActTypeHFXB.h"
#include "qvgame/ActPages/view/ActTypeXYJC.h"
#include "qvgame/ActPages/view/ActTypeXYLP.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/SecondMergeAct/SecondMergeActController.h"
#include "qvgame/ThirdMergeAct/ThirdMergeActController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/MergedServerEvents.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace AC = game::ActManagerConsts;
using gameserver::ServerCalendar;

class MergedServerRoadTest : public apptest::ClientBootFixture {
 protected:
  MergedServerRoadTest() : ClientBootFixture("mergedacc", {0, "合服客", 11, 100, 1}) {}

  void SetUp() override {
    ClientBootFixture::SetUp();
    gm->grant(roadRole);
    families.watchRecharge(recharge);
    merged.watchRecharge(recharge);
  }
  // The calendar as the stand-in's command line gives it.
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
  void onMerge(int64_t count, int64_t day) {
    ASSERT_NO_FATAL_FAILURE(options({"--open-date", "today-90", "--merge-date", day == 1 ? "today" : "today-" + std::to_string(day - 1),
                                     "--merge-count", std::to_string(count)}));
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    auto& g = game::GameData::instance();
    ASSERT_TRUE(until([&] { return g.getServerMergetDay() == day && g.getServerMergetCnt() == count; }, 10))
        << "the client never saw merge " << count << " day " << day;
  }
  void gmSays(const std::string& words) {
    core::Network::instance().sendMsg("talk", {Value(int64_t{gameserver::Gm::kChannel}), Value(""), Value(words), Value(int64_t{0})});
  }
  void tap(qv::Widget* w) { host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2))); }
  qv::Widget* inView(const std::string& view, const std::string& child) {
    core::View* v = core::UI::instance().getOpenedUI(view);
    return v && v->ui() ? v->ui()->getChild(child) : nullptr;
  }
  template <class P>
  P* page(const std::string& name) {
    return dynamic_cast<P*>(core::UI::instance().getOpenedUI(name));
  }
  int64_t rowState(const std::string& name, int64_t n) {
    auto* p = page<game::ActRewardListPage>(name);
    return p && p->rows().get(n).isTable() ? p->rows().get(n).get("state").asInt(-1) : -1;
  }
  std::string rowText(const std::string& name, int64_t n, const char* field) {
    auto* p = page<game::ActRewardListPage>(name);
    return p && p->rows().get(n).isTable() ? p->rows().get(n).get(field).asString() : "";
  }
  int64_t serverKey(int64_t type, int64_t key) {
    auto rec = server.module(roadRole, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  size_t claims() const { return server.count("executeSpecialEvent"); }
  // The last executeSpecialEvent the stand-in saw, as (event, index, text).
  std::tuple<int64_t, int64_t, std::string> lastClaim() {
    const auto all = server.received("executeSpecialEvent");
    if (all.empty()) return {0, 0, ""};
    const auto& a = all.back().args;
    return {a.at(0).asInt(), a.at(2).asInt(), a.at(3).asString()};
  }
  void openByButton(int sysId, const std::string& window) {
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    qv::Widget* button = nullptr;
    // The event buttons stand at the end of the map corner's panel.
    auto find = [&]() -> qv::Widget* {
      for (int i = 1; i <= 64; ++i)
        if (qv::Widget* b = host.find("panelBtn" + std::to_string(i)); b && b->getIntParam("sys_id") == sysId) return b;
      return nullptr;
    };
    ASSERT_TRUE(until([&] { return (button = find()) != nullptr && button->isVisible(); }, 10))
        << "no button of feature " << sysId;
    tap(button);
    ASSERT_TRUE(until([&] { return opened(window); }, 10)) << "the button opened no " << window;
  }
  void selectTab(const std::string& window, int tab, const std::string& pageName) {
    qv::Widget* t = inView(window, "tab" + std::to_string(tab));
    ASSERT_NE(t, nullptr) << "no tab " << tab;
    ASSERT_TRUE(t->isVisible()) << "tab " << tab << " is hidden";
    // The wear offer of a prize just won stands over the window; the player closes it first.
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    tap(t);
    ASSERT_TRUE(until([&] { return opened(pageName); }, 10)) << "tab " << tab << " opened no " << pageName;
  }
  // Taps a button and waits for the stand-in to have the request.
  void tapAndSend(qv::Widget* b) {
    ASSERT_NE(b, nullptr);
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
    const size_t before = claims();
    tap(b);
    ASSERT_TRUE(until([&] { return claims() > before; }, 10)) << "the request never reached the server";
  }
  void claimRow(const std::string& name, int64_t n) {
    qv::Widget* row = nullptr;
    ASSERT_TRUE(until([&] { return (row = inView(name, "row" + std::to_string(n))) != nullptr; }, 10)) << "no row " << n;
    ASSERT_NO_FATAL_FAILURE(tapAndSend(row->getChild("btn_get")));
  }
  void rechargeAndWait(int64_t package, int64_t type, int64_t key, int64_t atLeast) {
    gmSays("@recharge " + std::to_string(package));
    ASSERT_TRUE(until([&] { return serverKey(type, key) >= atLeast; }, 10)) << "the recharge earned nothing";
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getModuleData(type).get(key).asInt(0) >= atLeast; }, 10));
  }

  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  ServerCalendar calendar{server};
  gameserver::ActivityModules modules{server, calendar};
  gameserver::EventFamilies families{server, modules, bag, shop};
  gameserver::MergedServerEvents merged{server, modules, bag, shop, records};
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

TEST_F(MergedServerRoadTest, MergedOnceDayEightDiscountLineRechargeWheelAndPuzzle) {
  ASSERT_NO_FATAL_FAILURE(onMerge(1, 8));
  // 98 yuan: ingots for the line, one wheel draw (50 yuan each), three lights (30 yuan each).
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, 21, 3));
  ASSERT_NO_FATAL_FAILURE(openByButton(11200, "ThirdWeekActView"));
  // Day 8 shows the second week's tabs, the wheel and the first merge's puzzle, not the third week's.
  for (int tab : {3, 5, 19, 28}) EXPECT_TRUE(inView("ThirdWeekActView", "tab" + std::to_string(tab))->isVisible()) << tab;
  for (int tab : {8, 10, 18, 23}) EXPECT_FALSE(inView("ThirdWeekActView", "tab" + std::to_string(tab))->isVisible()) << tab;

  // The discount line: its first offer bought, the line moves to its second.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 5, "ActTypeMRLB"));
  qv::Widget* line = nullptr;
  ASSERT_TRUE(until([&] {
    line = inView("ActTypeMRLB", "ladder_1");
    return line && line->isVisible() && line->getChild("btn_lq")->getChild("lab")->getText() == "购买";
  }, 10)) << "no offer to buy";
  EXPECT_EQ(line->getChild("goldpic_2")->getChild("value")->getText(), "10") << "the first offer's price";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(line->getChild("btn_lq")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HFCZ_ACT_TYPE_MODULE_TYPE);
  EXPECT_EQ(std::get<1>(lastClaim()), 1);
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_SECOND_MERGE_EVENT, 4) == 1; }, 10)) << "the line was not sold";
  EXPECT_TRUE(until([&] { return inView("ActTypeMRLB", "ladder_1")->getChild("goldpic_2")->getChild("value")->getText() == "20"; }, 10))
      << "the line still shows its first offer";

  // The recharge wheel: the arrow comes to rest on the slot the server drew.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 19, "ActTypeCZDZP"));
  auto* wheel = page<game::ActTypeCZDZP>("ActTypeCZDZP");
  ASSERT_TRUE(until([&] { return inView("ActTypeCZDZP", "s_leftCnt")->getText() == "1"; }, 10)) << "no draw left shown";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeCZDZP", "s_startBtn")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HFHD_ACT_TYPE_MODULE_TYPE1);
  int64_t slot = 0;
  ASSERT_TRUE(until([&] { return (slot = serverKey(MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, 20)) != 0; }, 10));
  ASSERT_TRUE(until([&] { return wheel->shownIndex() == slot && !wheel->spinning(); }, 10)) << "the wheel never stopped";
  const double rest = std::fmod(inView("ActTypeCZDZP", "s_arrow")->getRotation(), 360.0);
  EXPECT_NEAR(rest, game::ActTypeCZDZP::slotAngle(slot), 0.5) << "the arrow rests off the server's slot " << slot;
  EXPECT_TRUE(inView("ActTypeCZDZP", "aItem_" + std::to_string(slot))->getChild("gettag")->isVisible());

  // The puzzle: a touch above the centre lights piece 1, and the server's prize is recorded on it.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 28, "ActTypeHLPT"));
  EXPECT_EQ(wheel->shownIndex(), -1) << "hidden, the wheel still keeps its arrow's slot: shown again it would spin";
  qv::Widget* mid = nullptr;
  ASSERT_TRUE(until([&] { return (mid = inView("ActTypeHLPT", "midPanel")) && inView("ActTypeHLPT", "lab_num")->getText() != ""; }, 10));
  const size_t before = claims();
  host.tapAt(mid->convertToWorldSpace(engine::Vec2(game::ActTypeHLPT::kCentreX, game::ActTypeHLPT::kCentreY + 40)));
  ASSERT_TRUE(until([&] { return claims() > before; }, 10)) << "the light never reached the server";
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HFHD_ACT_TYPE_MODULE_TYPE3);
  EXPECT_EQ(std::get<1>(lastClaim()), 1);
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, 11) != 0; }, 10));
  EXPECT_TRUE(until([&] { return page<game::ActTypeHLPT>("ActTypeHLPT")->litCount() == 1; }, 10));
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, 21), 2);
}

TEST_F(MergedServerRoadTest, MergedOnceDayFifteenTheThirdWeeksLaddersCrystalWheelAndRichMan) {
  ASSERT_NO_FATAL_FAILURE(onMerge(1, 15));
  // 98 yuan: a recharge day of the week and of the luxury continuous recharge, today's
  // multiple-recharge reward, 70 crystals (three of the day's tiers), 16 throws (6 yuan each).
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 3, 1));
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getModuleData(MT::MODULE_TYPE_SECOND_MERGE_MJ).get(100).asInt(0) == 70; }, 10))
      << "the recharge earned no crystals";
  ASSERT_NO_FATAL_FAILURE(openByButton(11200, "ThirdWeekActView"));

  // The recharge-day gifts: the reached row is claimed under the third week's gift event; the
  // next, not reached, leads to the recharge window.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 9, "ActTypeMRCZ"));
  auto button = [&](int row) -> qv::Widget* {
    qv::Widget* r = inView("ActTypeMRCZ", "row_" + std::to_string(row));
    return r ? r->getChild("btn_lq") : nullptr;
  };
  auto label = [&](int row) { return button(row) ? button(row)->getChild("btn_lab")->getText() : std::string(); };
  ASSERT_TRUE(until([&] { return label(1) == "领取奖励" && label(2) == "前往充值"; }, 10)) << label(1) << " / " << label(2);
  ASSERT_NO_FATAL_FAILURE(tapAndSend(button(1)));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::HEFU_TWHD_ACT_TYPE_MODULE_TYPE}, int64_t{1}, std::string()));
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 5) == 0b10; }, 10)) << "the row was not granted";
  ASSERT_TRUE(until([&] { return label(1) == "前往充值" && label(7) == "已领取"; }, 10)) << "the claimed row did not go last";
  tap(button(1));
  ASSERT_TRUE(until([&] { return opened("tequanBaseView"); }, 10)) << "the unmet row led nowhere";
  core::UI::instance().close("tequanBaseView");

  // The crystal wheel: a draw of one takes the slot the server chose; the selector stops there.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 12, "ActTypeMJLP"));
  auto* wheel = page<game::ActTypeMJLP>("ActTypeMJLP");
  ASSERT_TRUE(until([&] { return inView("ActTypeMJLP", "numLab")->getText() == "当前魔晶:70"; }, 10))
      << inView("ActTypeMJLP", "numLab")->getText();
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeMJLP", "btnGetOne")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HFCZ_ACT_TYPE_MODULE_TYPE);
  EXPECT_EQ(server.received("executeSpecialEvent").back().args.at(1).asInt(), 6);
  int taken = 0;
  ASSERT_TRUE(until([&] {
    const int64_t bits = serverKey(MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE, 100);
    for (int i = 1; i <= 14; ++i)
      if (bits == (int64_t{1} << (i - 1))) taken = i;
    return taken != 0;
  }, 10)) << "the server took no slot";
  ASSERT_TRUE(until([&] { return wheel->selector() == taken && !wheel->rolling(); }, 15)) << "the selector never stopped on " << taken;
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_SECOND_MERGE_MJ, 100), 60);
  EXPECT_TRUE(until([&] { return inView("ActTypeMJLP", "numLab")->getText() == "当前魔晶:60"; }, 10));

  // The rich man: a throw the server decides; the marker walks to the cell it names.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 13, "ActTypeTTFW"));
  auto* board = page<game::ActTypeTTFW>("ActTypeTTFW");
  ASSERT_TRUE(until([&] { return inView("ActTypeTTFW", "numLab")->getText().find("16") != std::string::npos; }, 10))
      << "the throws left are not shown";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeTTFW", "btnStart")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::THIRD_WEEK_EVENT);
  int64_t cell = 0;
  ASSERT_TRUE(until([&] { return (cell = serverKey(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, 1)) != 0; }, 10)) << "the marker did not move";
  ASSERT_TRUE(until([&] { return !board->moving() && board->markerCell() == cell + 1; }, 20)) << "the marker never reached cell " << cell;
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, 5), 1);

  // The day's value packs: the first of group 1, paid with the recharge's ingots, under the week's own event.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 10, "ActTypeCZLB"));
  qv::Widget* pack = nullptr;
  ASSERT_TRUE(until([&] { return (pack = inView("ActTypeCZLB", "row_1")) && pack->isVisible() && pack->getChild("btn_lq")->isEnabled(); }, 10))
      << "no pack on offer";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(pack->getChild("btn_lq")));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::THIRD_WEEK_EVENT}, int64_t{1}, std::string()));
  EXPECT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 101) == 1; }, 10)) << "the pack was not sold";

  // Today's multiple-recharge reward, after the recharge; the luxury continuous recharge's first day.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 16, "ActTypeCZDB"));
  ASSERT_TRUE(until([&] { return !inView("ActTypeCZDB", "getBtn")->isGrey(); }, 10)) << "today's reward is not claimable";
  EXPECT_EQ(inView("ActTypeCZDB", "mulLab")->getText(), "1倍");
  EXPECT_EQ(inView("ActTypeCZDB", "superLab")->getText(), "前往充值") << "one recharge day of seven";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeCZDB", "getBtn")));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::THIRD_WEEK_EVENT}, int64_t{1}, std::string()));
  ASSERT_TRUE(until([&] {
    return serverKey(MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 8) == 1 && inView("ActTypeCZDB", "getLab")->getText() == "已领取";
  }, 10)) << "today's reward was not granted";
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdWeekActView", 2, "ActTypeLCHL"));
  qv::Widget* luxury = nullptr;
  ASSERT_TRUE(until([&] {
    luxury = inView("ActTypeLCHL", "row_1");
    return luxury && luxury->getChild("btn_lq")->isEnabled();
  }, 10)) << "the first recharge day is not claimable";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(luxury->getChild("btn_lq")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HHLC_ACT_TYPE_MODULE_TYPE);
  EXPECT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 2) == 0b10; }, 10)) << "the luxury day was not granted";
}

TEST_F(MergedServerRoadTest, MergedTwiceLoginGiftLuckyDialAndTheBossAtHalfPastNine) {
  ASSERT_NO_FATAL_FAILURE(onMerge(2, 1));
  ASSERT_NO_FATAL_FAILURE(openByButton(12700, "SecondMergeActView"));
  EXPECT_FALSE(inView("SecondMergeActView", "tab2")->isVisible()) << "the special rings are never shown";
  // The login gift: today's reward list, claimed once as row 1; its time in its own label.
  qv::Widget* gift = nullptr;
  ASSERT_TRUE(until([&] { return (gift = inView("ActTypeDLYL", "btn_lq")) && gift->getChild("lab")->getText() == "领取奖励"; }, 10))
      << "no login gift to claim";
  EXPECT_FALSE(inView("ActTypeDLYL", "my_act_time")->getText().empty()) << "the gift's time label is empty";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(gift));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::SECOND_MERGE_EVENT}, int64_t{1}, std::string()));
  ASSERT_TRUE(until([&] { return gift->getChild("lab")->getText() == "已领取" && !gift->isEnabled(); }, 10))
      << "the gift still shows claimable";
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 6), 1);

  // 98 yuan earn one dial draw; the dial lands where the server said.
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_MERGE_SRV_ALL, 9, 98));
  ASSERT_NO_FATAL_FAILURE(selectTab("SecondMergeActView", 5, "ActTypeXYLP"));
  ASSERT_TRUE(until([&] { return inView("ActTypeXYLP", "numLab")->getText().find("1次") != std::string::npos; }, 10)) << "no dial draw";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeXYLP", "btnStart")));
  auto* family = game::SecondMergeActController::instance();
  ASSERT_TRUE(until([&] { return family->model().lastDial() != 0; }, 10)) << "no dial result reached the client";
  EXPECT_EQ(std::get<0>(lastClaim()), AC::SECOND_MERGE_EVENT);
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_SRV_ALL, 14) == 1; }, 10));
  auto* dial = page<game::ActTypeXYLP>("ActTypeXYLP");
  EXPECT_TRUE(until([&] { return dial->curIdx() == family->model().lastDial() && !dial->spinning(); }, 10))
      << "the dial did not stop on the server's slot";
  EXPECT_TRUE(until([&] { return inView("ActTypeXYLP", "numLab")->getText().find("0次") != std::string::npos; }, 10))
      << "a draw still shows left";

  // The treasure-hunt showcase: the player's figure in the showcased weapon and fashion; its button
  // leads to the treasure lottery.
  ASSERT_NO_FATAL_FAILURE(selectTab("SecondMergeActView", 11, "ActTypeHFXB"));
  ASSERT_TRUE(until([&] { return inView("ActTypeHFXB", "view_base")->getPicture() == "ui/jpg/a_hfxb_bg_2.png"; }, 10));
  const auto figure = page<game::ActTypeHFXB>("ActTypeHFXB")->shown().figure;
  ASSERT_TRUE(figure.has_value()) << "no figure in the showcase";
  EXPECT_EQ(figure->weapon, 1401151);
  EXPECT_EQ(figure->hat, 1402102 + (game::MainPlayData::instance().sex == 2 ? 1 : 0));
  tap(inView("ActTypeHFXB", "btnGet"));
  ASSERT_TRUE(until([&] { return opened("GeneralTreasure"); }, 10)) << "the showcase led nowhere";
  core::UI::instance().close("GeneralTreasure");
  if (!opened("SecondMergeActView")) ASSERT_NO_FATAL_FAILURE(openByButton(12700, "SecondMergeActView"));
  ASSERT_TRUE(until([&] { return !opened("GeneralTreasure"); }, 10));

  // 21:30: the boss stands; its tab closes the window and asks for the activity teleport.
  gmSays("@calendar clock " + std::to_string(ServerCalendar::dateOf(server.clockMillis())) + "213000");
  ASSERT_TRUE(until([&] { return game::SecondMergeActModel::getTheBossStateByTime() == 5; }, 15));
  // The boss list hears the boss stand.
  ASSERT_TRUE(until([&] { return game::bossController::getCanNotKillBossById(5090011) == 0; }, 15)) << "the boss never stood";
  ASSERT_NO_FATAL_FAILURE(selectTab("SecondMergeActView", 12, "ActTypeHFBOSS"));
  ASSERT_TRUE(until([&] { return inView("ActTypeHFBOSS", "btnJump")->getChild("lab")->getText() == "前往击杀"; }, 15))
      << "the boss is not shown to be killed";
  const size_t teleports = server.count("teleport_event");
  tap(inView("ActTypeHFBOSS", "btnJump"));
  ASSERT_TRUE(until([&] { return server.count("teleport_event") > teleports; }, 10)) << "no teleport asked for";
  EXPECT_EQ(server.received("teleport_event").back().args.at(0).asInt(), 3001);
  EXPECT_TRUE(until([&] { return !opened("SecondMergeActView"); }, 10));
}

TEST_F(MergedServerRoadTest, MergedThreeTimesLuckyPoolRechargeGroupAndWelfareBoss) {
  ASSERT_NO_FATAL_FAILURE(onMerge(3, 1));
  // 98 yuan: one pool draw, a recharge day in groups 1 and 2, 9 boss points.
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 1, 1));
  ASSERT_NO_FATAL_FAILURE(openByButton(14400, "ThirdMergeActView"));
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 5, "ActTypeXYJC"));
  ASSERT_TRUE(until([&] { return inView("ActTypeXYJC", "s_numLab")->getText().find(">1<") != std::string::npos; }, 10)) << "no pool draw";
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeXYJC", "s_startBtn")));
  auto& pool = game::ThirdMergeActController::instance()->model();
  ASSERT_TRUE(until([&] { return pool.myRecords().size() == 1 && pool.serverRecords().size() == 1; }, 10))
      << "the draw grew neither list";
  EXPECT_EQ(serverKey(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 2), 1);
  EXPECT_EQ(records.entries(GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL).size(), 1u);

  // The third merge's showcase has its own background and plays its effect.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 12, "ActTypeHFXB"));
  ASSERT_TRUE(until([&] { return inView("ActTypeHFXB", "view_base")->getPicture() == "ui/thirdMeg/hfxbBg.jpg"; }, 10));
  EXPECT_GT(inView("ActTypeHFXB", "effectNode")->getChildrenCount(), 0u) << "no effect in the showcase";

  // A map change asks for the server's list again; nothing is repeated.
  core::UI::instance().close("ThirdMergeActView");
  const size_t queries = server.count("query_record");
  ASSERT_NO_FATAL_FAILURE(teleportToField(2003));
  ASSERT_TRUE(until([&] { return server.count("query_record") > queries; }, 10));
  // The answer stands in the record store once it has arrived.
  ASSERT_TRUE(until([&] { return game::RecordController::instance()->getRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL).size() == 1; }, 10));
  EXPECT_EQ(pool.serverRecords().size(), 1u) << "the server's list repeats after a map change";
  EXPECT_EQ(pool.myRecords().size(), 1u);

  // A consecutive-recharge group's first day, claimed with its group and day.
  ASSERT_NO_FATAL_FAILURE(openByButton(14400, "ThirdMergeActView"));
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 4, "ActTypeHFLC"));
  qv::Widget* row = nullptr;
  ASSERT_TRUE(until([&] { return (row = inView("ActTypeHFLC", "row1")) && row->getChild("btn_lq")->getText() == "领取奖励"; }, 10));
  ASSERT_NO_FATAL_FAILURE(tapAndSend(row->getChild("btn_lq")));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::HFHD_ACT_TYPE_MOUDEL_TYPE}, int64_t{1}, std::string("1")));
  ASSERT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT, 11) == 1; }, 10));

  // The welfare boss: 9 points cover a challenge of 5; the window closes after it.
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeActView", 8, "ActTypeFLBOSS"));
  ASSERT_TRUE(until([&] { return inView("ActTypeFLBOSS", "s_score")->getText() == "9/30"; }, 10));
  // The boss's name stands under its figure.
  EXPECT_EQ(inView("ActTypeFLBOSS", "modelNode")->getChild("name")->getText(), "福利首领");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeFLBOSS", "tiaozhanBtn")));
  EXPECT_EQ(std::get<0>(lastClaim()), AC::HFHD_ACT_TYPE_MOUDEL_TYPE);
  EXPECT_TRUE(until([&] { return !opened("ThirdMergeActView"); }, 10));
  EXPECT_TRUE(until([&] { return serverKey(MT::MODULE_TYPE_MERGE_THREE_BOSS, 1) == 5; }, 10)) << "the challenge was not taken";
}

TEST_F(MergedServerRoadTest, MergedThreeTimesDayEightTombSearchResetAndDescend) {
  ASSERT_NO_FATAL_FAILURE(onMerge(3, 8));
  gmSays("@merge3 hunts 250");  // 25 shovels
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE;
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getModuleData(T).get(12).asInt(0) == 250; }, 10));
  ASSERT_NO_FATAL_FAILURE(openByButton(14600, "ThirdMergeSCWeekView"));
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeSCWeekView", 7, "ActTypeGMTB"));
  auto* tomb = page<game::ActTypeGMTB>("ActTypeGMTB");
  ASSERT_TRUE(until([&] { return inView("ActTypeGMTB", "numLab")->getText() == "25"; }, 10));

  // A search opens one box of the server's choice.
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeGMTB", "btnSearch")));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::HFHD_ACT_TYPE_MODULE_TYPE4}, int64_t{1}, std::string()));
  ASSERT_TRUE(until([&] { return serverKey(T, 1) + serverKey(T, 2) != 0 && inView("ActTypeGMTB", "numLab")->getText() == "24"; }, 10));

  // The reset asks first; confirmed, it closes the boxes again.
  tap(inView("ActTypeGMTB", "btnReset"));
  auto& tips = game::TipController::instance();
  int dialog = 0;
  ASSERT_TRUE(until([&] { return (dialog = tips.topConfirm()) != 0; }, 10)) << "the reset asked nothing";
  EXPECT_EQ(tips.dialog(dialog)->text, "是否重置古墓?");
  const size_t before = claims();
  ASSERT_TRUE(tips.press(dialog, 1));
  ASSERT_TRUE(until([&] { return claims() > before; }, 10));
  EXPECT_EQ(std::get<1>(lastClaim()), 2);
  ASSERT_TRUE(until([&] { return serverKey(T, 1) + serverKey(T, 2) == 0 && inView("ActTypeGMTB", "numLab")->getText() == "14"; }, 10));

  // Both boxes of floor 1 searched, the button leads down to floor 2.
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(until([&] { return inView("ActTypeGMTB", "btnSearch")->getChild("btn_lab")->getText() == "探索古墓"; }, 10));
    const std::string shovels = std::to_string(14 - k);
    ASSERT_TRUE(until([&] { return inView("ActTypeGMTB", "numLab")->getText() == shovels; }, 10));
    ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeGMTB", "btnSearch")));
  }
  ASSERT_TRUE(until([&] { return tomb->floorCleared(); }, 10)) << "the floor never showed cleared";
  EXPECT_EQ(inView("ActTypeGMTB", "btnSearch")->getChild("btn_lab")->getText(), "进入下层");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(inView("ActTypeGMTB", "btnSearch")));
  EXPECT_EQ(std::get<1>(lastClaim()), 3);
  ASSERT_TRUE(until([&] { return serverKey(T, 10) == 2 && !tomb->floorCleared(); }, 10)) << "the tomb did not go down";

  // The accumulated-recharge gifts: 98 yuan reach the first row, claimed under the weeks' gift event.
  const int64_t TOTAL = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL;
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, TOTAL, 10, 98));
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeSCWeekView", 5, "ActTypeLCDL"));
  auto gift = [&](int row) -> qv::Widget* {
    qv::Widget* r = inView("ActTypeLCDL", "row_" + std::to_string(row));
    return r ? r->getChild("btn_lq") : nullptr;
  };
  ASSERT_TRUE(until([&] { return gift(1) && gift(1)->getChild("btn_lab")->getText() == "领 取"; }, 10));
  EXPECT_EQ(inView("ActTypeLCDL", "s_numLab")->getText(), "98元");
  EXPECT_EQ(gift(2)->getChild("btn_lab")->getText(), "前往充值");
  ASSERT_NO_FATAL_FAILURE(tapAndSend(gift(1)));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::HFHD_ACT_TYPE_MODULE_TYPE4}, int64_t{1}, std::string()));
  ASSERT_TRUE(until([&] { return serverKey(TOTAL, 1) == 1; }, 10)) << "the gift was not granted";
  EXPECT_TRUE(until([&] { return gift(5) && gift(5)->getChild("btn_lab")->getText() == "已领取"; }, 10))
      << "the claimed row did not go last";

  // The recharge gifts: today's 98 yuan earn no share of the 100-yuan row; 196 earn one.
  const int64_t SHARES = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT;
  ASSERT_NO_FATAL_FAILURE(selectTab("ThirdMergeSCWeekView", 4, "ActTypeCZYL"));
  auto share = [&](int row) { return inView("ActTypeCZYL", "row_" + std::to_string(row)); };
  ASSERT_TRUE(until([&] { return share(1) && share(1)->getChild("btn_lq")->getChild("btn_lab")->getText() == "前往充值"; }, 10));
  EXPECT_EQ(inView("ActTypeCZYL", "s_numLab")->getText(), "98元");
  EXPECT_FALSE(share(1)->getChild("redImg")->isVisible());
  ASSERT_NO_FATAL_FAILURE(rechargeAndWait(3, SHARES, 10, 196));
  ASSERT_TRUE(until([&] { return share(1)->getChild("btn_lq")->getChild("btn_lab")->getText() == "领 取"; }, 10));
  EXPECT_TRUE(share(1)->getChild("redImg")->isVisible());
  EXPECT_EQ(share(1)->getChild("redImg")->getChild("nLab")->getText(), "1");
  EXPECT_NE(share(1)->getChild("remainLab")->getText().find("(0/1)"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(tapAndSend(share(1)->getChild("btn_lq")));
  EXPECT_EQ(lastClaim(), std::make_tuple(int64_t{AC::HFHD_ACT_TYPE_MODULE_TYPE4}, int64_t{1}, std::string()));
  ASSERT_TRUE(until([&] { return serverKey(SHARES, 1) == 1; }, 10)) << "the share was not granted";
  ASSERT_TRUE(until([&] { return share(1)->getChild("btn_lq")->getChild("btn_lab")->getText() == "前往充值"; }, 10));
  EXPECT_NE(share(1)->getChild("remainLab")->getText().find("(1/1)"), std::string::npos);
  EXPECT_FALSE(share(1)->getChild("redImg")->isVisible());
}

}  // namespace
