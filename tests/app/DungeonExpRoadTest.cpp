// The experience dungeon in the client booted as main boots it: its NPC's
// window challenges the first difficulty, whose wave the automatic fight
// kills; the claim leads back to the town, where the NPC offers the run's
// experience at one, two or three times (twice asks VIP 1 of a VIP 0 role
// and sends nothing; once is free) before its own window; the cleared difficulty is then
// swept (asked first while a new difficulty is open) until no attempt is
// left, after which a press sends nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "core/base/EventBus.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/RiChangFuBen/view/ExpFuben.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/fubenExpView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "core/UIUtil.h"
#include "platform/qv/RichMarkup.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/ExpDungeon.h"

namespace {

using core::Value;
constexpr int64_t kTown = 101;

class DungeonExpRoadTest : public apptest::ClientBootFixture {
 protected:
  DungeonExpRoadTest() : ClientBootFixture("expfbacc", {0, "历练者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::ExpDungeon exp{server};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  // The role's level and experience on the server.
  std::pair<int64_t, int64_t> growth() {
    std::pair<int64_t, int64_t> g;
    server.withWorld([&](gameserver::World& w) {
      if (const auto* p = w.playerByRole(roadRole)) g = {p->level, p->exp};
    });
    return g;
  }
  game::ExpFuben* window() { return dynamic_cast<game::ExpFuben*>(core::UI::instance().getOpenedUI("ExpFuben")); }
  void talkToTheNpc() {
    ASSERT_TRUE(server.placeRole(roadRole, 15, 8));
    server.clearReceived();
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::ExpDungeon::kNpc));
    ASSERT_TRUE(until([&] { return window() && window()->received(); }, 5)) << "the NPC opened no window";
    auto* hud = game::HudController::instance();
    ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
    EXPECT_GE(server.count("query_module_info"), 1u) << "the window asks for its record";
  }
  bool tipShown(const std::string& text) {
    const auto tips = game::TipController::instance().tips();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
};

TEST_F(DungeonExpRoadTest, ChallengeClaimThenSweepUntilNoAttemptIsLeft) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkToTheNpc());
  ASSERT_NE(host.find("ExpFuben/rows/row10/t2"), nullptr) << "ten difficulties";
  EXPECT_FALSE(host.find("ExpFuben/btn_sweep")->isVisible()) << "nothing cleared: no sweep";
  EXPECT_NE(host.find("ExpFuben/lab_left")->getText().find(">2</font>次"), std::string::npos)
      << host.find("ExpFuben/lab_left")->getText();

  // The challenge: one event of the NPC's dialogue into the dungeon.
  server.clearReceived();
  ASSERT_TRUE(host.click("ExpFuben/btn_challenge"));
  EXPECT_FALSE(opened("ExpFuben")) << "the challenge closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == gameserver::ExpDungeon::kMap && curMap() == gameserver::ExpDungeon::kMap; },
                       10))
      << "not in the experience dungeon";
  EXPECT_EQ(server.count("task_event"), 1u);
  EXPECT_EQ(exp.used(roadRole), 1);

  // The automatic fight clears the wave; the reward window's claim leads home.
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(realTime([&] { return tips.fbResultWindow() != nullptr && opened("TipFbResultView"); }, 45))
      << "the wave was not cleared";
  EXPECT_EQ(exp.cleared(roadRole), 1);
  ASSERT_TRUE(host.click("TipFbResultView/btnRight"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_TRUE(until([] { return !game::fubenController::isInFuben(); }, 3)) << "the dungeon left behind";

  // The run's experience waits: the NPC offers the claim in place of its window.
  ASSERT_TRUE(until([&] { return exp.waiting(roadRole) == exp.clearExp(1); }, 3));
  ASSERT_TRUE(server.placeRole(roadRole, 15, 8));
  server.clearReceived();
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::ExpDungeon::kNpc));
  ASSERT_TRUE(until([&] { return opened("fubenExpView"); }, 5)) << "no claim window";
  EXPECT_FALSE(opened("ExpFuben")) << "the claim comes first";
  auto* claim = dynamic_cast<game::fubenExpView*>(core::UI::instance().getOpenedUI("fubenExpView"));
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->waiting(), exp.clearExp(1));
  struct Row {
    int multi;
    const char* price;
  } rows[] = {{1, "免费领取"}, {2, ">5000</font>"}, {3, ">10000</font>"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.multi);
    const std::string base = "fubenExpView/btnList/row" + std::to_string(r.multi) + "/";
    EXPECT_EQ(host.find(base + "exp")->getText(),
              "经验:" + core::UIUtil::getFormatNum(static_cast<double>(exp.clearExp(1) * r.multi)).toText());
    EXPECT_NE(host.find(base + "price")->getText().find(r.price), std::string::npos) << host.find(base + "price")->getText();
  }
  // Twice asks VIP 1: a confirmation, nothing sent, the window stays.
  ASSERT_TRUE(host.click("fubenExpView/btnList/row2/btn"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "no VIP confirmation";
  EXPECT_NE(host.find("TipDialogView/rtContent")->getText().find("VIP等级达到VIP1才可领取"), std::string::npos);
  EXPECT_NE(host.find("TipDialogView/btnRight")->getText().find("前往升级"), std::string::npos);
  EXPECT_EQ(server.count("take_copy_exp"), 0u);
  EXPECT_TRUE(opened("fubenExpView"));
  ASSERT_TRUE(host.click("TipDialogView/btnLeft"));
  ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 3));
  // Once is free: the claim goes, the window closes, the experience arrives and the record is cleared.
  const auto beforeClaim = growth();
  ASSERT_TRUE(host.click("fubenExpView/btnList/row1/btn"));
  EXPECT_FALSE(opened("fubenExpView"));
  ASSERT_TRUE(until([&] { return exp.waiting(roadRole) == 0; }, 5)) << "the claim was not taken";
  EXPECT_EQ(server.count("take_copy_exp"), 1u);
  const auto afterClaim = growth();
  EXPECT_TRUE(afterClaim.first > beforeClaim.first || afterClaim.second == beforeClaim.second + exp.clearExp(1));
  ASSERT_TRUE(until([] {
    return game::MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY).get(1).asInt() == 0;
  }, 5)) << "the client's record still holds the claimed experience";

  // The sweep stands beside the challenge now; the second difficulty is open
  // to a level 60 role, so the sweep of the first asks first.
  ASSERT_NO_FATAL_FAILURE(talkToTheNpc());
  ASSERT_TRUE(until([&] { return host.find("ExpFuben/btn_sweep")->isVisible(); }, 3));
  EXPECT_NE(host.find("ExpFuben/rows/row1/t1")->getText().find("#f6d456"), std::string::npos) << "cleared colours";
  EXPECT_NE(host.find("ExpFuben/rows/row2/t1")->getText().find("#a96922"), std::string::npos);
  const auto before = growth();
  server.clearReceived();
  ASSERT_TRUE(host.click("ExpFuben/btn_sweep"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "a sweep below an open difficulty asks first";
  EXPECT_EQ(server.count("user_sao_dang_exp_fb"), 0u);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return exp.used(roadRole) == 2; }, 5)) << "the sweep";
  EXPECT_EQ(server.count("user_sao_dang_exp_fb"), 1u);
  const auto after = growth();
  EXPECT_TRUE(after.first > before.first || after.second >= before.second + exp.clearExp(1)) << "the sweep's experience";

  // The talk brings the window back with no attempt left: a press tells so and sends nothing.
  ASSERT_TRUE(until([&] { return window() && window()->received(); }, 5)) << "the window came back";
  ASSERT_TRUE(until([&] { return host.find("ExpFuben/lab_left")->getText().find(">0</font>次") != std::string::npos; }, 3));
  server.clearReceived();
  ASSERT_TRUE(host.click("ExpFuben/btn_sweep"));
  ASSERT_TRUE(host.click("ExpFuben/btn_challenge"));
  until([] { return false; }, 0.3);
  EXPECT_TRUE(tipShown("今日次数已用完，提升vip获得更多次数"));
  EXPECT_EQ(server.count("user_sao_dang_exp_fb"), 0u);
  EXPECT_EQ(server.count("task_event"), 0u);
  EXPECT_EQ(exp.used(roadRole), 2);
}

// The claim window as the NPC opens it while experience waits: each
// multiplier asks its VIP level before anything is sent; at that level the
// claim goes and the server's price decides (a role without diamonds hears
// "钻石不足" and keeps its experience waiting). A second opening refreshes
// the open window, a record without its value claims 0.
TEST_F(DungeonExpRoadTest, TheClaimAsksItsVipLevelAndTheServerPricesIt) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  int64_t vip = 0;
  exp.vipOf = [&vip](int64_t) { return vip; };
  constexpr int64_t kWaiting = 100000;
  exp.setWaiting(roadRole, kWaiting);
  server.withWorld([&](gameserver::World&) { server.lockedSendModule(roadRole, gameserver::ExpDungeon::kRecord); });
  ASSERT_TRUE(until([] {
    return game::MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY).get(1).asInt() ==
           kWaiting;
  }, 5));
  struct Case {
    int64_t vip, multi;
    bool asks;
  } cases[] = {{0, 2, true}, {1, 2, false}, {3, 3, true}, {4, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("VIP " + std::to_string(c.vip) + " at " + std::to_string(c.multi) + " times");
    vip = c.vip;
    game::MainPlayData::instance().setAttr("vipLevel", Value(static_cast<long long>(c.vip)));
    ASSERT_TRUE(server.placeRole(roadRole, 15, 8));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::ExpDungeon::kNpc));
    ASSERT_TRUE(until([&] { return opened("fubenExpView"); }, 5)) << "no claim window";
    const std::string price = host.find("fubenExpView/btnList/row" + std::to_string(c.multi) + "/price")->getText();
    EXPECT_EQ(qv::richMarkupPlainText(price), std::to_string(c.multi == 2 ? 5000 : 10000)) << "no tag drawn as text";
    server.clearReceived();
    const auto said = [] {
      const auto tips = game::TipController::instance().tips();
      return std::count(tips.begin(), tips.end(), std::string("钻石不足"));
    };
    const auto saidBefore = said();
    ASSERT_TRUE(host.click("fubenExpView/btnList/row" + std::to_string(c.multi) + "/btn"));
    if (c.asks) {
      ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "no VIP confirmation";
      EXPECT_NE(host.find("TipDialogView/rtContent")->getText().find("VIP等级达到VIP" + std::to_string(c.multi == 2 ? 1 : 4)),
                std::string::npos);
      EXPECT_EQ(server.count("take_copy_exp"), 0u);
      ASSERT_TRUE(host.click("TipDialogView/btnLeft"));
      ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 3));
      ASSERT_TRUE(host.click("fubenExpView/btnClose"));
    } else {
      EXPECT_FALSE(opened("fubenExpView"));
      ASSERT_TRUE(until([&] { return said() > saidBefore; }, 5)) << "the server's refusal in words";
      EXPECT_EQ(server.count("take_copy_exp"), 1u);
      EXPECT_EQ(exp.waiting(roadRole), kWaiting);
    }
    EXPECT_TRUE(until([&] { return !opened("fubenExpView"); }, 3));
  }

  // Opened again while open: one window, its rows refreshed; no value 1 reads 0.
  const Value values = Value::table({{core::Key(int64_t{1}), Value(static_cast<long long>(7))}});
  game::fubenController::openGetExpView(values);
  auto* claim = dynamic_cast<game::fubenExpView*>(core::UI::instance().getOpenedUI("fubenExpView"));
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->waiting(), 7);
  game::fubenController::openGetExpView(game::MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY));
  EXPECT_EQ(core::UI::instance().getOpenedUI("fubenExpView"), claim) << "the open window is reused";
  EXPECT_EQ(claim->waiting(), kWaiting);
  EXPECT_EQ(host.find("fubenExpView/btnList/row3/exp")->getText(),
            "经验:" + core::UIUtil::getFormatNum(static_cast<double>(kWaiting * 3)).toText());
  claim->updateData(Value::table());
  EXPECT_EQ(claim->waiting(), 0);
}

// The task list carries the dungeon entries a player may take: the daily
// material dungeons and, from level 133, the demon valley, which asks for
// its record at login; once the day's attempts are used it leaves the list.
class DungeonTaskRowsRoadTest : public apptest::ClientBootFixture {
 protected:
  DungeonTaskRowsRoadTest() : ClientBootFixture("fbrowsacc", {0, "巡谷人", 11, 140, 1}) {}
  gameserver::Bag bag{server};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::ExpDungeon exp{server};
};

TEST_F(DungeonTaskRowsRoadTest, TheDungeonEntriesStandInTheTaskList) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* hud = game::HudController::instance();
  EXPECT_TRUE(until([&] { return hud->getTaskById(game::RiChangFuBenConst::MRTASK_ID).has_value(); }, 5))
      << "no material dungeons' row";
  ASSERT_TRUE(until([&] { return hud->getTaskById(game::FubenConst::FMG_TASK_ID).has_value(); }, 5))
      << "no demon valley row";
  EXPECT_EQ(hud->getTaskById(game::FubenConst::FMG_TASK_ID)->name, "伏魔谷");
  EXPECT_EQ(hud->getTaskById(game::FubenConst::FMG_TASK_ID)->state, game::HudDefine::TASKSTATE_KEJIE);
  bool asked = false;
  for (const auto& m : server.received("query_module_info"))
    asked = asked || (!m.args.empty() && m.args[0].asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY);
  EXPECT_TRUE(asked) << "the demon valley's record is asked at login";

  // The day's attempts used up: the row goes with the record.
  server.withWorld([&](gameserver::World&) {
    server.lockedModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY).ints[4] = 99;
    server.lockedSendModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY);
  });
  EXPECT_TRUE(until([&] { return !hud->getTaskById(game::FubenConst::FMG_TASK_ID).has_value(); }, 5))
      << "the row stayed with no attempt left";
}

}  // namespace
