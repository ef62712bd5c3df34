// The novice maps' panels in the headless host: the siege marks exactly the
// defender its value 1 names and forgets the value (so a later message
// marks nothing again), never reads that value as an end time, and its
// map's script runs only while the player is on it; the trial's panel takes
// its goal and boss from the map's task (the default boss without a row)
// and reaches its goal at a boss's death, with the guide's word.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/mainXSLC.h"
#include "qvgame/fuben/view/mainXSLCSC.h"
#include "qvgame/global/model/MainPlayData.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
core::NetMessage mapParam(int64_t map, std::initializer_list<int64_t> types, std::initializer_list<int64_t> values) {
  const auto& table = core::ScriptInit::instance().server2client();
  const auto id = table.idOf("map_param");
  core::NetMessage m;
  m.id = id.value_or(0);
  m.row = id ? table.row(*id) : nullptr;
  m.values = {L(map), ints(types), ints(values), ints({}), Value::array()};
  return m;
}

class NoviceMapPanelsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::RiChangFuBen})
      game->initController(id);
    ASSERT_NE(fb(), nullptr);
  }
  void TearDown() override {
    for (const char* v : {"mainXSLC", "mainXSLCSC", "guide_text_tip", "FubenEnterEffect"}) core::UI::instance().close(v);
    host.tick(0.1);
  }
  static game::fubenController* fb() { return game::fubenController::instance(); }
  void goTo(int64_t mapId) {
    fb()->onMapChange(Value::table({{"mapId", L(mapId)}}));
    host.tick(0.05);
  }
  std::string label(game::BaseView& v, const std::string& path) {
    qv::Widget* w = v.widgetAt(path);
    return w ? w->getText() : std::string("<none>");
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(NoviceMapPanelsTest, TheSiegeMarksOnlyTheDefenderItsValueNamesAndForgetsIt) {
  goTo(423);
  auto* p = dynamic_cast<game::mainXSLCSC*>(fb()->currentPanel());
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(core::UI::instance().isOpened("FubenEnterEffect")) << "the arrival curtain";
  EXPECT_EQ(label(*p, "lab3/s_name"), "南门守将 (0/1)");

  struct Case {
    int64_t value;
    std::vector<bool> marked;  // lab1 .. lab4 afterwards
  } cases[] = {
      {1020101, {false, false, false, false}},  // another monster marks nothing
      {4230053, {false, false, true, false}},
      {4230051, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fb()->map_param(mapParam(423, {1}, {c.value}));
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(p->marked(game::mainXSLCSC::kDefenders[i]), c.marked[i]) << "lab" << i + 1;
      EXPECT_NE(label(*p, "lab" + std::to_string(i + 1) + "/s_name").find(c.marked[i] ? "(1/1)" : "(0/1)"),
                std::string::npos);
    }
  }
  EXPECT_EQ(fb()->model().value(423, 1), 0) << "a marked defender's value is forgotten";
  EXPECT_EQ(fb()->model().getActivityTime(game::FubenConst::ACTIVITY_XIN_SCZB), 0)
      << "a monster type is never an end time";
  // A later message without value 1 marks nothing more.
  fb()->map_param(mapParam(423, {2}, {7}));
  EXPECT_FALSE(p->marked(4230052));
  EXPECT_FALSE(p->marked(4230054));
}

TEST_F(NoviceMapPanelsTest, TheSiegesScriptRunsOnlyOnItsMapAndHandsOverToTheMainQuest) {
  goTo(101);
  EXPECT_FALSE(fb()->specialScripts().running());
  goTo(423);
  EXPECT_EQ(fb()->specialScripts().specialId(), 423);
  EXPECT_TRUE(fb()->specialScripts().running());
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  host.tick(0.05);
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_NONE) << "the script keeps automatic play off";
  goTo(423);  // the same map again starts the script afresh
  EXPECT_TRUE(fb()->specialScripts().running());
  goTo(101);
  EXPECT_FALSE(fb()->specialScripts().running());
  EXPECT_EQ(fb()->specialScripts().specialId(), 0);
  EXPECT_EQ(fb()->currentPanel(), nullptr);
}

TEST_F(NoviceMapPanelsTest, TheTrialReadsItsTaskAndReachesItsGoalWhenABossFalls) {
  goTo(47600);
  auto* p = dynamic_cast<game::mainXSLC*>(fb()->currentPanel());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bossName(), "山寨头目");
  EXPECT_EQ(label(*p, "s_dest"), "击败山寨头目，再沿路走出试炼之地");
  EXPECT_EQ(label(*p, "mapName"), "新手试炼");
  EXPECT_EQ(label(*p, "s_name"), "山寨头目 (0/1)");
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_KILLLMONSTER);
  core::EventBus::instance().dispatchEvent(core::Event::BOSSDIE, Value());
  host.tick(0.05);
  EXPECT_EQ(label(*p, "s_name"), "山寨头目 (1/1)");
  ASSERT_TRUE(core::UI::instance().isOpened("guide_text_tip"));
  goTo(101);
  EXPECT_FALSE(core::UI::instance().isOpened("mainXSLC"));

  // A map without a dungeon row keeps the default boss and no goal.
  core::UI::instance().open("mainXSLC", nullptr, {L(game::FubenConst::ACTIVITY_XSLC), L(999)});
  auto* bare = dynamic_cast<game::mainXSLC*>(core::UI::instance().getOpenedUI("mainXSLC"));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->bossName(), "藏经使者");
  EXPECT_EQ(label(*bare, "s_name"), "藏经使者 (0/1)");
  EXPECT_EQ(label(*bare, "s_dest"), "");
}

}  // namespace
