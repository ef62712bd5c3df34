// The daily-task windows in the headless host: the experience panel's
// attempts, pages and gates, the buy window's count limits and prices, the
// information window's accept confirmation by the star level it first read
// and its state pages, and the bounty page's order and buttons.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "config/TaskDungeonBossData.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/task/taskController.h"
#include "qvgame/task/view/HudExpTask.h"
#include "qvgame/task/view/RewardTask.h"
#include "qvgame/task/view/taskWindows.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace TC = game::taskConst;

constexpr int64_t kExpNpc = 10230;

class TaskViewsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Hud);
    game->initController(game::ModuleId::task);
    game->initController(game::ModuleId::RiChangFuBen);
    ASSERT_NE(task(), nullptr);
    me().setAttr("level", Value(60));
    game::TipController::instance().clear();
  }
  void TearDown() override {
    for (const char* v : {"HudExpTask", "taskBuyView", "taskInfoView", "RewardTask"}) core::UI::instance().close(v);
    host.tick(0.1);
  }
  static game::taskController* task() { return game::taskController::instance(); }
  static game::MainPlayData& me() { return game::MainPlayData::instance(); }
  static void arrive(int64_t type, std::initializer_list<std::pair<int64_t, int64_t>> kv) {
    me().setModuleInfoToNil(type);
    for (auto [k, v] : kv) me().setLocalModuleInfo(type, k, Value(static_cast<long long>(v)));
    core::EventBus::instance().dispatchEvent(
        core::Event::ModuleInfoChange,
        Value::table({{"type", Value(static_cast<long long>(type))}, {"IntValues", me().getModuleData(type)}}));
  }
  template <class V>
  std::shared_ptr<V> open(const std::string& name, std::vector<Value> args = {}) {
    auto v = std::dynamic_pointer_cast<V>(core::UI::instance().open(name, nullptr, std::move(args)));
    host.tick(0.1);
    return v;
  }
  std::vector<std::string> tips() { return game::TipController::instance().floatingTips(); }
  bool shown(game::BaseView& v, const std::string& name) {
    qv::Widget* w = v.widget(name);
    return w && w->isVisible();
  }
  std::string text(game::BaseView& v, const std::string& name) {
    qv::Widget* w = v.widget(name);
    return w ? w->getText() : "";
  }
  std::shared_ptr<GameMode> game;
};

// The wiring fills the daily tasks' reads of other features that exist: the
// bounty's gear task counts the bag (it read 0 while unset), the job change,
// the store-review flag and the follow-account gift. Only the free-gift event,
// which is not built, answers as none.
TEST_F(TaskViewsTest, TheWiringFillsTheReadsOfFeaturesThatExist) {
  const auto& s = game::taskController::services();
  EXPECT_TRUE(s.countBagEquipAtLeast);
  EXPECT_TRUE(s.jobChangeProgress);
  EXPECT_TRUE(s.reviewBuild);
  EXPECT_TRUE(s.followAccountOffered);
  EXPECT_TRUE(s.followAccountTaken);
  EXPECT_EQ(s.countBagEquipAtLeast(0), 0) << "no bag yet: nothing counted";
}

TEST_F(TaskViewsTest, TheExperiencePanelShowsTheDaysAttemptsAndThePageOfTheState) {
  auto panel = open<game::HudExpTask>("HudExpTask", {Value(kExpNpc)});
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->moduleType(), MT::MODULE_TYPE_EXP_TASK);
  EXPECT_FALSE(shown(*panel, "task_state_1")) << "nothing shows before the first push";

  arrive(MT::MODULE_TYPE_EXP_TASK, {{0, game::GameData::instance().getCurrentDay()}, {1, 2}});
  EXPECT_EQ(text(*panel, "remain"), "今日剩余次数:<font color='#00ff00'>3/5</font>");
  EXPECT_TRUE(shown(*panel, "task_state_1"));
  EXPECT_FALSE(shown(*panel, "task_state_2"));
  EXPECT_EQ(panel->taskId(), 300101) << "no current task: the default";
  EXPECT_FALSE(panel->awards().empty());

  // A record of the other daily type leaves the panel as it is.
  arrive(MT::MODULE_TYPE_MASTER_TASK, {{0, game::GameData::instance().getCurrentDay()}});
  EXPECT_TRUE(shown(*panel, "task_state_1"));

  // No attempt left: accepting tells why and sends nothing.
  arrive(MT::MODULE_TYPE_EXP_TASK, {{0, game::GameData::instance().getCurrentDay()}, {1, 5}});
  EXPECT_EQ(text(*panel, "remain"), "今日剩余次数:<font color='#ff0000'>0/5</font>");
  ASSERT_TRUE(host.click("aceptBtn"));
  host.tick(0.1);
  EXPECT_EQ(tips(), std::vector<std::string>{"今日的任务次数已经用完，提升VIP等级获得额外次数"});
}

// The day's record usually comes at entry, long before the player talks to
// the NPC: the panel opened after it shows it at once, not empty pages.
TEST_F(TaskViewsTest, AnExperiencePanelOpenedAfterItsRecordShowsItAtOnce) {
  arrive(MT::MODULE_TYPE_EXP_TASK, {{0, game::GameData::instance().getCurrentDay()}, {1, 1}});
  auto panel = open<game::HudExpTask>("HudExpTask", {Value(kExpNpc)});
  ASSERT_TRUE(panel);
  EXPECT_EQ(text(*panel, "remain"), "今日剩余次数:<font color='#00ff00'>4/5</font>");
  EXPECT_TRUE(shown(*panel, "task_state_1"));
  EXPECT_FALSE(panel->awards().empty());
}

// A VIP's extra free attempts count in the day's total and in what is left.
TEST_F(TaskViewsTest, TheExperiencePanelCountsTheVipsExtraAttempts) {
  me().setAttr("vipLevel", Value(3));
  auto panel = open<game::HudExpTask>("HudExpTask", {Value(kExpNpc)});
  ASSERT_TRUE(panel);
  arrive(MT::MODULE_TYPE_EXP_TASK, {{0, game::GameData::instance().getCurrentDay()}, {1, 2}});
  EXPECT_EQ(text(*panel, "remain"), "今日剩余次数:<font color='#00ff00'>4/6</font>");
  arrive(MT::MODULE_TYPE_EXP_TASK, {{0, game::GameData::instance().getCurrentDay()}, {1, 6}});
  EXPECT_EQ(text(*panel, "remain"), "今日剩余次数:<font color='#ff0000'>0/6</font>");
  me().setAttr("vipLevel", Value(0));
}

TEST_F(TaskViewsTest, OneKeyAndQuickFinishingAreGatedByVipOrReincarnation) {
  auto panel = open<game::HudExpTask>("HudExpTask", {Value(kExpNpc)});
  ASSERT_TRUE(panel);
  struct Case {
    int64_t vip, metem;
    bool passes;
  };
  for (const Case& c : {Case{0, 0, false}, Case{TC::EXP_TASK_NEED_VIP, 0, true}, Case{0, TC::EXP_TASK_NEED_LEVEL, true},
                        Case{TC::EXP_TASK_NEED_VIP - 1, TC::EXP_TASK_NEED_LEVEL - 1, false}}) {
    SCOPED_TRACE(std::to_string(c.vip) + "/" + std::to_string(c.metem));
    me().setAttr("vipLevel", Value(static_cast<long long>(c.vip)));
    me().setAttr("metemLevel", Value(static_cast<long long>(c.metem)));
    EXPECT_EQ(panel->passesGate(), c.passes);
  }
}

// With no task taken, the buy window buys the attempts of its own kind: the
// prestige window names the prestige task, not the experience task.
TEST_F(TaskViewsTest, TheBuyWindowNamesItsOwnKindsTaskWhenNoneIsTaken) {
  const int64_t today = game::GameData::instance().getCurrentDay();
  struct Case {
    int64_t type, current, want;
  };
  for (const Case& c : {Case{MT::MODULE_TYPE_EXP_TASK, 0, 300101}, Case{MT::MODULE_TYPE_MASTER_TASK, 0, 400101},
                        Case{MT::MODULE_TYPE_MASTER_TASK, 400102, 400102}}) {
    SCOPED_TRACE(c.type);
    arrive(c.type, {{0, today}, {3, c.current}});
    task()->buyRCTask(c.type);
    host.tick(0.1);
    auto* buy = dynamic_cast<game::taskBuyView*>(core::UI::instance().getOpenedUI("taskBuyView"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->taskId(), c.want);
  }
}

TEST_F(TaskViewsTest, TheBuyWindowBuysOneToTenAndPricesThem) {
  arrive(MT::MODULE_TYPE_EXP_TASK, {{0, game::GameData::instance().getCurrentDay()}, {1, 2}});
  task()->buyRCTask(MT::MODULE_TYPE_EXP_TASK);
  host.tick(0.1);
  auto* buy = dynamic_cast<game::taskBuyView*>(core::UI::instance().getOpenedUI("taskBuyView"));
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(text(*buy, "s_count"), "10");
  EXPECT_EQ(text(*buy, "s_times"), "7/10") << "three remaining";
  EXPECT_EQ(buy->price().total(), 10 * TC::RC_BUY_PRICE().at(MT::MODULE_TYPE_EXP_TASK).second);
  ASSERT_FALSE(buy->awards().empty());
  const double each = buy->awards().front().num / 10;

  ASSERT_TRUE(host.click("addBtn"));
  EXPECT_EQ(text(*buy, "s_count"), "10") << "never above ten";
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(host.click("jianBtn"));
  EXPECT_EQ(text(*buy, "s_count"), "1") << "never below one";
  EXPECT_DOUBLE_EQ(buy->awards().front().num, each) << "the awards follow the count";

  // Coins short: the shortage is told and the window stays.
  me().setAttr("money", Value(0));
  me().setAttr("moneyBind", Value(0));
  ASSERT_TRUE(host.click("jianBtn"));
  ASSERT_TRUE(host.click("doBtn"));
  host.tick(0.1);
  EXPECT_EQ(buy->price().refusal, game::TaskPrice::currencyName(3) + "不足");
  EXPECT_TRUE(core::UI::instance().isOpened("taskBuyView"));
}

TEST_F(TaskViewsTest, TheInformationWindowAsksBeforeAcceptingALowStarTaskByItsFirstStar) {
  struct Case {
    int64_t firstStar, laterStar;
    bool asks;
  };
  for (const Case& c : {Case{9, 10, true}, Case{10, 9, false}}) {
    SCOPED_TRACE(c.firstStar);
    game::TipController::instance().clear();
    auto info = open<game::taskInfoView>("taskInfoView", {Value(kExpNpc)});
    ASSERT_TRUE(info);
    const int64_t today = game::GameData::instance().getCurrentDay();
    arrive(MT::MODULE_TYPE_EXP_TASK, {{0, today}, {4, c.firstStar}});
    arrive(MT::MODULE_TYPE_EXP_TASK, {{0, today}, {4, c.laterStar}});
    EXPECT_EQ(info->firstStar(), c.firstStar);
    EXPECT_EQ(info->shownState(), TC::RC_TASK_STATE_ACPET);
    EXPECT_TRUE(shown(*info, "s_aceptState"));
    const size_t dialogs = game::TipController::instance().shown().size();
    ASSERT_TRUE(host.click("aceptBtn"));
    host.tick(0.1);
    EXPECT_EQ(game::TipController::instance().shown().size() > dialogs, c.asks);
    core::UI::instance().close("taskInfoView");
    host.tick(0.1);
  }
}

TEST_F(TaskViewsTest, TheBountyPageOrdersTasksAndShowsTheButtonsOfTheSelectedOne) {
  const int64_t today = game::GameData::instance().getCurrentDay();
  arrive(MT::MODULE_TYPE_METEM_TASK, {{0, today}, {3, 20}, {101, 60}});
  // The bounty page's own link opens it (the tracker row leads a guild member
  // to the page inside the guild window: a road follows that one).
  EXPECT_EQ(ConfigManager::getTask(Value(1400000)).get("link").toText(), "@use,3,1302,3");
  game::TransportUtil::instance().split_event_by_str("@use,3,3002,1");
  host.tick(0.1);
  auto* page = dynamic_cast<game::RewardTask*>(core::UI::instance().getOpenedUI("RewardTask"));
  ASSERT_NE(page, nullptr) << "the bounty page's link leads to it";
  ASSERT_FALSE(page->rows().empty());
  EXPECT_EQ(page->rows().front().id, 3) << "the finished task first";
  EXPECT_FALSE(shown(*page, "btn_go"));
  EXPECT_TRUE(shown(*page, "btn_finish"));
  EXPECT_TRUE(shown(*page, "award_1")) << "the ladder";

  // Claimed: it moves to the end and the selection shows the task that moved up.
  arrive(MT::MODULE_TYPE_METEM_TASK, {{0, today}, {3, 20}, {100, 4}, {101, 80}});
  EXPECT_EQ(page->rows().back().id, 3);
  EXPECT_EQ(page->selected(), 1);
  EXPECT_TRUE(shown(*page, "btn_go"));
  EXPECT_FALSE(shown(*page, "btn_finish"));
  EXPECT_EQ(text(*page, "s_curScore"), "80");

  // Below VIP 3 the quick button offers the privileges and sends nothing.
  me().setAttr("vipLevel", Value(2));
  const size_t dialogs = game::TipController::instance().shown().size();
  ASSERT_TRUE(host.click("btn_quick"));
  host.tick(0.1);
  EXPECT_GT(game::TipController::instance().shown().size(), dialogs);
  EXPECT_EQ(game::RewardTask::progressText(page->rows().back(), 20).find("#00ff00") != std::string::npos, true);
}

}  // namespace
