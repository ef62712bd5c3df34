// The collection's arrow on the main screen and its day mark, in the headless
// host with the production wiring: the arrow points in stage 1 while a prize
// can be claimed, or, before the day's mark, once every daily duty is done
// (the main-line task, the experience and prestige tasks, the material
// dungeons, no demon-valley task); the request goes to the HUD every time.
// Opening the window with the duties done writes the mark and asks for it again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/MessageWatch.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "qvgame/hud/model/HudModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/collectSuite/collectSuiteController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
// Name and id are matched through the server-to-client table, so the handlers get the same shape
// as from the network. An unknown name records a test failure and yields id 0 with a null row
// instead of stopping. The values are positional and must follow the order of the message's
// fields.
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  const auto& table = core::ScriptInit::instance().server2client();
  const auto id = table.idOf(name);
  EXPECT_TRUE(id.has_value()) << name;
  core::NetMessage m;
  m.id = id.value_or(0);
  m.row = id ? table.row(*id) : nullptr;
  m.values = std::move(values);
  return m;
}
// Keys and values are parallel lists: keys {0, 1} with values {today, 2} set key 0 to today and
// key 1 to 2. The record is parsed directly, without a connection, and carries the player's own
// id.
void moduleRecord(int64_t type, const std::vector<int64_t>& keys, const std::vector<int64_t>& values) {
  game::MainPlayData::instance().parseModuleInfo(
      message("module_info", {L(game::MainPlayData::instance().playerId), L(type), ints(keys), ints(values), Value::array(), Value::array()}));
}

// What the player has done today; each field left as it stands is done.
struct Day {
  // The cases use designated initializers, so each names just the field that differs. Those
  // initializers must keep the declaration order, so a new field belongs where existing cases
  // still compile.
  bool mainLineFinished = true;
  int64_t expLeft = 0;                    // experience tasks left today
  std::optional<int64_t> masterLeft = 0;  // prestige tasks left; none: no record arrived
  bool lastDungeonEntered = true;
  bool demonValleyTask = false;
  int64_t marks = 0;
  int64_t stage = 1;
};

// Each test gets its own game mode and an empty packet log; `live` then puts the controllers into
// a described day.
class collectSuiteArrowTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    // The wiring goes in before the controllers are made, and the collection's controller comes
    // last, after the ones whose duties it reads.
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::task, game::ModuleId::FuBen, game::ModuleId::RiChangFuBen,
                   game::ModuleId::collectSuite})
      game->initController(id);
    ASSERT_NE(suite(), nullptr);
    // 138 is the lowest level at which the feature shows; at 137 the rules hide it.
    game::MainPlayData::instance().setAttr("level", Value(138));
    // The watcher captures this fixture, so TearDown has to take it off before the fixture is
    // destroyed.
    core::setSendWatcher([this](int64_t id, const std::vector<Value>& args) { sent.push_back({id, args}); });
  }
  void TearDown() override {
    core::setSendWatcher(nullptr);
    // Closing here also covers a test that stopped at a failed ASSERT with the window still open;
    // the tick gives the close a frame to run in.
    core::UI::instance().close("collectSuite");
    host.tick(0.1);
  }
  static game::collectSuiteController* suite() { return game::collectSuiteController::instance(); }

  // Feeds the whole day through the handlers the server's messages use. State carries over between
  // calls in one test, so each duty is written in its open or its done form, not just when it is
  // open. Its ASSERT leaves only this function, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void live(const Day& d) {
    auto* hud = game::HudController::instance();
    // The finished list goes in first because it does not recompute the arrow by itself; the
    // updates after it do.
    hud->finish_zx_id(message("finish_zx_id", {ints(d.mainLineFinished ? std::vector<int64_t>{game::collectSuiteController::kMainLineTask}
                                                                        : std::vector<int64_t>{})}));
    const int64_t today = game::GameData::instance().getCurrentDay();
    // Key 1 the tasks done, key 2 the tasks granted beyond the day's own.
    const auto own = game::RiChangFuBenController::instance()->getTheAllTimeByType(4);
    ASSERT_TRUE(own.has_value());
    // Done is the day's own number less what is left. With expLeft 1 the record says one fewer
    // than the own number and nothing granted beyond it, so exactly one task remains.
    moduleRecord(MT::MODULE_TYPE_EXP_TASK, {0, 1, 2}, {today, static_cast<int64_t>(*own) - d.expLeft, 0});
    // With no value, nothing is sent and an earlier call's prestige record would still stand. The
    // case without a record therefore has to be the first one in its test.
    if (d.masterLeft) moduleRecord(MT::MODULE_TYPE_MASTER_TASK, {0, 1, 2}, {today, 0, *d.masterLeft});
    const auto maps = game::RiChangFuBenController::instance()->getTheFBMapTabByType(1);
    // One entry for each material dungeon, so three maps would give {1, 1, 1}. Zeroing just the
    // last shows that a single dungeon not entered keeps the duties open. The table must list at
    // least one map for `back()` to be valid.
    std::vector<int64_t> times(maps.size(), 1);
    if (!d.lastDungeonEntered) times.back() = 0;
    game::fubenController::instance()->user_fb_info(
        message("user_fb_info", {ints(maps), ints(times), ints(std::vector<int64_t>(maps.size(), 0))}));
    // Both branches are needed: the tracker entry set by one case would otherwise stay and keep
    // the next case's duties open.
    if (d.demonValleyTask)
      hud->setKeyJieData(game::FubenConst::FMG_TASK_ID);
    else
      hud->_removeKeJie(game::FubenConst::FMG_TASK_ID);
    // The mark is dated like the other daily records: key 0 holds the day and key 1 the count.
    moduleRecord(MT::MODULE_TYPE_MARKTAG, {0, 1}, {game::GameData::instance().getCurrentDay(), d.marks});
    moduleRecord(MT::MODULE_TYPE_EQUIP_COLLECT, {0, 1, 2}, {d.stage, 0, 0});
  }
  // Gives the packets in sending order, each with its arguments. A name without a packet id
  // matches nothing and gives an empty list.
  std::vector<std::pair<int64_t, std::vector<Value>>> sentNamed(const std::string& name) const {
    std::vector<std::pair<int64_t, std::vector<Value>>> out;
    const auto id = core::PacketID(name);
    for (const auto& s : sent)
      if (id && s.first == *id) out.push_back(s);
    return out;
  }
  std::shared_ptr<GameMode> game;
  std::vector<std::pair<int64_t, std::vector<Value>>> sent;
};

TEST_F(collectSuiteArrowTest, TheArrowPointsInTheFirstStageOnceEveryDutyIsDoneBeforeTheMark) {
  // The two expectations are separate because done duties are not enough: with marks 1 or stage 2
  // allDone stays true while the arrow is off.
  struct Case {
    const char* what;
    Day day;
    bool allDone;
    bool arrow;
  } cases[] = {
      {"no prestige record yet: ten left", {.masterLeft = std::nullopt}, false, false},
      {"every duty done", {}, true, true},
      {"the main-line task open", {.mainLineFinished = false}, false, false},
      {"an experience task left", {.expLeft = 1}, false, false},
      {"a prestige task left", {.masterLeft = 1}, false, false},
      {"a material dungeon not entered", {.lastDungeonEntered = false}, false, false},
      {"a demon-valley task on the tracker", {.demonValleyTask = true}, false, false},
      {"the day already marked", {.marks = 1}, true, false},
      {"the second stage", {.stage = 2}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(live(c.day));
    EXPECT_EQ(game::collectSuiteController::isFinishiAllTask(), c.allDone);
    const Value& req = suite()->lastArrowRequest();
    ASSERT_TRUE(req.isTable()) << "the request is handed to the HUD, shown or not";
    EXPECT_EQ(req.get("isShow").asBool(), c.arrow);
    // The button, offsets and direction are checked in the hidden cases too, since the request
    // differs only in isShow.
    EXPECT_EQ(req.get("btnModuleId").asInt(), game::HudDefine::MOUDLE_TEJIE);
    EXPECT_EQ(req.get("offx").asInt(), -5);
    EXPECT_EQ(req.get("offy").asInt(), -55);
    EXPECT_EQ(req.get("moveDir").asInt(), 1);
  }
}

TEST_F(collectSuiteArrowTest, ATaskUpdateOfTheHudRecomputesTheArrow) {
  // Every other duty is done, so the main-line task alone holds the arrow back.
  ASSERT_NO_FATAL_FAILURE(live({.mainLineFinished = false}));
  ASSERT_FALSE(suite()->lastArrowRequest().get("isShow").asBool());
  // The main line's end is the HUD's alone: no record the collection follows moves.
  auto* hud = game::HudController::instance();
  hud->finish_zx_id(message("finish_zx_id", {ints({game::collectSuiteController::kMainLineTask})}));
  // Still false although the duties are now complete: the last request is a stored one, made
  // before the list changed.
  ASSERT_FALSE(suite()->lastArrowRequest().get("isShow").asBool());
  game::TaskEntry e;
  e.taskid = game::collectSuiteController::kMainLineTask;
  // The update only triggers the new computation; that the task is finished comes from the list
  // sent above.
  hud->updateTask(e);
  EXPECT_TRUE(suite()->lastArrowRequest().get("isShow").asBool());
}

TEST_F(collectSuiteArrowTest, OpeningTheWindowWithEveryDutyDoneMarksTheDayOnceMoreAndAsksForTheMark) {
  // With marks 2 one write of 3 is expected; with the main-line task open the window still opens
  // but writes nothing.
  struct Case {
    Day day;
    size_t writes;
  } cases[] = {{{.marks = 2}, 1}, {{.mainLineFinished = false}, 0}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(live(c.day));
    // Cleared after the day is set up, so only packets caused by opening the window are counted.
    sent.clear();
    core::UI::instance().open("collectSuite");
    host.tick(0.05);
    ASSERT_TRUE(core::UI::instance().isOpened("collectSuite"));
    const auto writes = sentNamed("set_module_data");
    ASSERT_EQ(writes.size(), c.writes);
    if (c.writes) {
      const auto& args = writes.front().second;
      ASSERT_EQ(args.size(), 5u);
      EXPECT_EQ(args[0].asInt(), MT::MODULE_TYPE_MARKTAG);
      // Positions in these tables count from 1: keys {0, 1} sit at 1 and 2, and the day and the
      // new count sit at the same positions in the values.
      EXPECT_EQ(args[1].get(1).asInt(), 0);
      EXPECT_EQ(args[1].get(2).asInt(), 1);
      EXPECT_EQ(args[2].get(1).asInt(), game::GameData::instance().getCurrentDay());
      EXPECT_EQ(args[2].get(2).asInt(), c.day.marks + 1) << "the count read before the write, one up";
      const auto asks = sentNamed("query_module_info");
      ASSERT_FALSE(asks.empty()) << "the mark is asked for again";
      // Opening may send other queries, so the last one is compared.
      EXPECT_EQ(asks.back().second.at(0).asInt(), MT::MODULE_TYPE_MARKTAG);
    }
    // The next case needs a real opening, which a window left open would not give.
    core::UI::instance().close("collectSuite");
    host.tick(0.05);
  }
}

}  // namespace
