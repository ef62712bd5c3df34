// The HUD controller against the stand-in game server: an NPC of the starter
// town gives a task through its dialogue, the server's progress completes
// it and the hand-in ends it; the shortcut slots the player sets are kept by
// the server and come back on the next login; the reset has its cooldown.
#include "qvgame/hud/HudController.h"

#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/ShortCuts.h"
#include "tools/gameserver/Tasks.h"

namespace {

using core::Value;
namespace D = game::HudDefine;

class HudControllerTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
  }
  bool tipShown(const std::string& text) {
    for (const auto& s : game::TipController::instance().shown())
      if (s.text == text) return true;
    return false;
  }
  std::shared_ptr<game::HudController> hud;
};

TEST_F(HudControllerTest, AStarterTownNpcGivesATaskWhoseProgressAndHandInFollowTheServer) {
  enterWorld();
  game::HudModel& m = hud->model();
  // Too far from the trainer: the server refuses the talk.
  home.clearReceived();
  hud->trigger_npc(10229);
  settle();
  EXPECT_EQ(home.count("trigger_npc"), 1u);
  EXPECT_EQ(m.getDialog(), nullptr);

  ASSERT_TRUE(home.placeRole(roleId, 24, 19));
  hud->trigger_npc(10229);
  ASSERT_TRUE(pumpUntil([&] { return m.getDialog() && !m.getCurEvents().empty(); }));
  settle();
  EXPECT_EQ(m.getDialog()->taskid, 100101);
  EXPECT_EQ(m.getDialog()->taskname, "初入江湖");
  EXPECT_EQ(m.getDialog()->txt, "少侠初来乍到，先去村外教训一只野狼，试试身手吧。");
  EXPECT_EQ(m.getCurEvents()[0].type, gameserver::Tasks::kEventAccept);
  EXPECT_EQ(m.getTaskById(100101), nullptr) << "offered, not yet accepted";

  // The dialogue window's accept button.
  hud->send_task_event(1);
  ASSERT_TRUE(pumpUntil([&] { return m.getTaskById(100101) != nullptr; }));
  EXPECT_EQ(m.getTaskById(100101)->state, D::TASKSTATE_ING);
  EXPECT_EQ(m.getOrder(), std::vector<int64_t>{100101});
  EXPECT_EQ(m.getMainTaskId(), 100101);
  EXPECT_EQ(hud->npcMark(10229), 1) << "in progress at the taking NPC";
  // Automatic play's idle prompt runs the main quest below the auto-run level only.
  std::vector<int64_t> runs;
  auto& services = game::HudController::services();
  const auto keep = services.aiRunTask;
  services.aiRunTask = [&](int64_t id) { runs.push_back(id); };
  const Value level0 = game::MainPlayData::instance().attr("level");
  for (int64_t level : {D::AutoRun_MainTask_Level - 1, D::AutoRun_MainTask_Level}) {
    game::MainPlayData::instance().setAttr("level", Value(level));
    hud->showZhuXianEffect();
  }
  services.aiRunTask = keep;
  game::MainPlayData::instance().setAttr("level", level0);
  EXPECT_EQ(runs, std::vector<int64_t>{100101});

  ASSERT_TRUE(home.tasks().progress(roleId, 100101, 1));
  ASSERT_TRUE(pumpUntil([&] { return m.getTaskIsFinish(100101); }));
  EXPECT_EQ(m.getTaskById(100101)->target_data, std::vector<int64_t>{1});
  EXPECT_EQ(hud->npcMark(10229), 2);

  hud->trigger_npc(10229);
  ASSERT_TRUE(pumpUntil([&] { return !m.getCurEvents().empty() && m.getCurEvents()[0].type == gameserver::Tasks::kEventHandIn; }));
  EXPECT_EQ(m.dialogText("阿丽"), "做得好，阿丽。");
  hud->send_task_event(1);
  ASSERT_TRUE(pumpUntil([&] { return m.getTaskById(100101) == nullptr; }));
  EXPECT_TRUE(m.getTaskIsFinishById(100101));
  EXPECT_EQ(home.tasks().finished(roleId), std::set<int64_t>{100101});

  // A choice the open dialogue did not offer is refused by the server: it
  // hands in and takes nothing (the next main quest, held at the hand-in,
  // stays as it was).
  settle();
  const bool nextHeld = m.getTaskById(100102) != nullptr;
  home.clearReceived();
  core::Network::instance().sendMsg("task_event", {Value(7)});
  settle();
  EXPECT_EQ(m.getTaskById(100102) != nullptr, nextHeld);
  EXPECT_FALSE(m.getTaskIsFinishById(100102));
  EXPECT_EQ(home.tasks().finished(roleId), std::set<int64_t>{100101});
}

TEST_F(HudControllerTest, ShortcutSlotsAreKeptByTheServerAndComeBackOnTheNextLogin) {
  enterWorld();
  game::HudModel& m = hud->model();
  constexpr int64_t kSkill = 10008, kBox = core::UIUtil::SKILL_BOX;
  hud->setOneShortCustSkill(2, kBox, kSkill);
  ASSERT_TRUE(pumpUntil([&] { return m.getCutData(2) && m.getCutData(2)->value == kSkill; }));
  // Moving it to slot 4 clears slot 2 first, then asks for slot 4.
  home.clearReceived();
  hud->setOneShortCustSkill(4, kBox, kSkill);
  ASSERT_TRUE(pumpUntil([&] { return m.getCutData(4) && m.getCutData(4)->value == kSkill; }));
  settle();
  auto sent = home.received("short_cut");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].args[0].asInt(), 2);
  EXPECT_EQ(sent[0].args[2].asInt(), 0);
  EXPECT_EQ(sent[1].args[0].asInt(), 4);
  EXPECT_EQ(game::MainPlayData::instance().shortCuts.at(4).second, kSkill);
  // The warrior's attack-type slot is no bar slot: no ShortCutsInfo for it.
  int infos = 0;
  core::EventBus::instance().addEventListener(core::Event::ShortCutsInfo, core::HandlerKey::token(this), [&] { ++infos; });
  core::Network::instance().sendMsg("short_cut", {Value(game::SkillConsts::SHORTCUT_WARRIORMAGIC), Value(kBox), Value(3)});
  ASSERT_TRUE(pumpUntil([&] { return game::MainPlayData::instance().warriorAtkType == 3; }));
  EXPECT_EQ(infos, 0);
  // A slot the bar does not have is refused and not kept.
  core::Network::instance().sendMsg("short_cut", {Value(50), Value(kBox), Value(kSkill)});
  settle();
  EXPECT_EQ(home.shortCuts().slots(roleId).count(50), 0u);
  // Nor does the client keep a slot number past the last slot it has.
  home.push("short_cuts", {Value::array({Value(int64_t{5000}), Value(int64_t{3})}),
                           Value::array({Value(kBox), Value(kBox)}), Value::array({Value(kSkill), Value(kSkill)})});
  ASSERT_TRUE(pumpUntil([&] { return m.getCutData(3).has_value(); }));
  EXPECT_FALSE(m.getCutData(5000).has_value());
  EXPECT_EQ(game::MainPlayData::instance().shortCuts.count(5000), 0u);

  // The next login: a fresh tracker and table, filled from the server.
  world->enterMaps = 0;
  game::GlobalController::instance().relogin();
  EXPECT_FALSE(m.getCutData(4).has_value());
  enterWorld();
  ASSERT_TRUE(pumpUntil([&] { return m.getCutData(4).has_value(); }));
  EXPECT_EQ(m.getCutData(4)->value, kSkill);
  EXPECT_EQ(m.getCutData(2)->value, 0);
  EXPECT_TRUE(m.getHaveSetSkill(kSkill));
}

TEST_F(HudControllerTest, TheShortcutResetWaitsFiveSecondsBetweenRuns) {
  enterWorld();
  double now = 100;
  game::HudController::services().deviceSeconds = [&] { return now; };
  home.clearReceived();
  hud->resetShortCustSkill();
  settle();
  EXPECT_EQ(home.count("short_cut"), static_cast<size_t>(D::ROLE_SHORTCUST_NUM));
  now = 103;
  hud->resetShortCustSkill();
  settle();
  EXPECT_TRUE(tipShown("操作太频繁，请2秒后重试"));
  EXPECT_EQ(home.count("short_cut"), static_cast<size_t>(D::ROLE_SHORTCUST_NUM));
  now = 105;
  hud->resetShortCustSkill();
  settle();
  EXPECT_EQ(home.count("short_cut"), 2u * D::ROLE_SHORTCUST_NUM);
  game::HudController::services().deviceSeconds = nullptr;
}

TEST_F(HudControllerTest, NpcFunctionGateByRebirthLevelServerDayAndMergeDay) {
  auto& player = game::MainPlayData::instance();
  auto& gd = game::GameData::instance();
  struct Case {
    D::NpcFuncData row;
    int64_t level, rebirth, openDay, mergeDay;
    bool opens;
    std::string tip;
  };
  const Case cases[] = {
      {{"v", 2005, 0, 0, "", false}, 1, 2, 1, 0, true, ""},
      {{"v", 2005, 0, 0, "", false}, 99, 1, 1, 0, false, "2转开启"},
      {{"v", 50, 3, 10, "", false}, 60, 0, 5, 0, true, ""},  // the merge day is not tested once the day passes
      {{"v", 50, 0, 0, "", false}, 40, 0, 5, 0, false, "50级开启"},
      {{"v", 1, 8, 0, "", false}, 40, 0, 5, 0, false, "3天后开启"},
      {{"v", 1, 0, 10, "", false}, 40, 0, 5, 0, false, "合服后开启"},
      {{"v", 1, 0, 10, "", false}, 40, 0, 5, 4, false, "6天后开启"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    player.setAttr("level", Value(c.level));
    player.setAttr("metemLevel", Value(c.rebirth));
    gd.openDay = c.openDay;
    gd.mergeDay = c.mergeDay;
    gd.mergeTime = 0;
    EXPECT_EQ(hud->isShowView(c.row), c.opens);
    if (!c.tip.empty()) { EXPECT_TRUE(tipShown(c.tip)); }
  }
}

}  // namespace

namespace {

TEST_F(HudControllerTest, TheJailKeeperOffersToBuyRemoversForThePkValueAndKeepsRedNamesIn) {
  enterWorld();
  auto& tips = game::TipController::instance();
  struct Case {
    int64_t pk;
    int buy;
    bool leaves;
  };
  for (const Case& c : {Case{1250, 3, false}, Case{250, 3, true}, Case{1000, 10, false}}) {
    SCOPED_TRACE(c.pk);
    game::MainPlayData::instance().setAttr("level", Value(40));
    game::MainPlayData::instance().setAttr("pk", Value(c.pk));
    const int before = tips.topConfirm();
    home.push("task_talk", {Value(20301), Value(0), Value("")});
    ASSERT_TRUE(pumpUntil([&] { return tips.topConfirm() != before && tips.topConfirm() != 0; }));
    const int box = tips.topConfirm();
    EXPECT_EQ(tips.dialog(box)->title, "监狱看守");
    auto refusals = [&] {
      return std::count_if(tips.shown().begin(), tips.shown().end(),
                           [](const auto& s) { return s.text == "您暂时不能离开监狱"; });
    };
    const auto refusedBefore = refusals();
    tips.press(box, 1);  // 离开监狱
    EXPECT_EQ(refusals() - refusedBefore, c.leaves ? 0 : 1);
    home.push("task_talk", {Value(20301), Value(0), Value("")});
    ASSERT_TRUE(pumpUntil([&] { return tips.topConfirm() != 0; }));
    tips.press(tips.topConfirm(), 2);  // 消除红名: none in the bag
    ASSERT_NE(tips.numWindow(), nullptr);
    EXPECT_EQ(tips.numWindow()->num, c.buy);
  }
}

}  // namespace
