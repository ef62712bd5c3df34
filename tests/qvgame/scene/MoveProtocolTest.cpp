#include "qvgame/scene/MoveProtocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/MoveKey.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace {

using scene::MoveProtocol;
using scene::StepPoint;
using scene::StepPointPtr;
constexpr int RUN = BattleConsts::ROLE_MOVE_TYPE_RUN;
constexpr int RIGHT = BattleConsts::DIRECTION_RIGHT;
constexpr int64_t kMe = 7;

// A scene view that records what the controller asks of it.
struct RecordingView : scene::SceneViewPort {
  void onServerEntityMove(int64_t, double, double, int, int) override {}
  bool hasActor(int64_t) const override { return true; }
  void stopActor(int64_t id, int dir) override { stops.push_back({id, dir}); }
  void actorIdle(int64_t) override {}
  void actorMoveToOne(int64_t, int) override {}
  void mainPlayerTryMovePath() override { ++repaths; }
  void stopMainPlayerMove() override { ++walkStops; }
  bool mainPlayerIsMoving() const override { return false; }
  std::vector<std::pair<int64_t, int>> stops;
  int repaths = 0, walkStops = 0;
};

struct Sent {
  int dir, type;
  uint32_t key;
  int64_t counter;
};

class MoveProtocolTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    writeTable("MapData", "{ [1001] = { id = 1001, mapdoc = \"field\", type = 1, is_safe = 0, flag = 0 } }");
    writeTable("PortalData", "{}");
    writeTable("RegionData", "{}");
    writeTable("SceneEffectConfig", "{}");
    // Row 2 (from the top) has a wall at column 5.
    drawMap("field", {"..........", "..........", ".....#....", "..........", ".........."});
    game::MainPlayData::instance().mapId = 1001;
    game::MainPlayData::instance().playerId = kMe;
    model->setMainPlayerData(core::Value::table({{"role_id", kMe}, {"name", "阿青"}, {"look", 11}, {"pos_x", 1}, {"pos_y", 3}}));
    model->enterScene(1001, 72, 48);
    move.setMask(kMe, 4242);
  }

  StepPointPtr cell(int gx, int gy) {
    const core::Point p = model->getSceneInfo()->getPixelByGrid(gx, gy);
    return std::make_shared<StepPoint>(StepPoint{p.x, p.y, 0});
  }
  // The scheduler runs `ms` of walk clock in ticks of `stepMs`.
  void elapse(int64_t ms, int64_t stepMs = 1) {
    for (int64_t t = 0; t < ms; t += stepMs) {
      clock += stepMs;
      core::TimerManager::instance().update(static_cast<double>(stepMs) / 1000.0);
    }
  }
  int64_t readingOf(const Sent& s) const { return movekey::readingOf(s.key, move.mask(), clock); }

  int64_t clock = 5'000'000;
  std::vector<Sent> sent;
  RecordingView view;
  MoveProtocol move{MoveProtocol::Env{
      .walkClock = [this] { return clock; },
      .sendMove = [this](int d, int t, uint32_t k, int64_t c) { sent.push_back({d, t, k, c}); },
      .view = [this] { return &view; },
      .model = [this] { return model; },
      .mainPlayerId = [] { return kMe; },
      .footstep = nullptr}};
};

// A step that comes too soon after the last one is held back until 275 ms
// after it; the caller hears the delay, and the held step carries the walk
// clock of the moment it leaves.
TEST_F(MoveProtocolTest, StepSpacing) {
  struct Case {
    int64_t after;                 // ms after the previous step
    std::optional<double> delay;   // what the call answers
  };
  for (const Case c : {Case{100, 0.175}, Case{0, 0.275}, Case{268, 0.007}, Case{269, std::nullopt}, Case{900, std::nullopt}}) {
    SCOPED_TRACE(c.after);
    sent.clear();
    move.clearLastTime();
    ASSERT_FALSE(move.sendMapPlayermove(RIGHT, RUN, cell(2, 3)).has_value());
    ASSERT_EQ(sent.size(), 1u);
    const int64_t first = readingOf(sent[0]);
    clock += c.after;
    const auto delay = move.sendMapPlayermove(RIGHT, RUN, cell(3, 3));
    ASSERT_EQ(delay.has_value(), c.delay.has_value());
    if (!delay) {
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(readingOf(sent[1]) - first, c.after);
      continue;
    }
    EXPECT_NEAR(*delay, *c.delay, 1e-9);
    EXPECT_EQ(sent.size(), 1u) << "held, not sent at once";
    elapse(275 - c.after + 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NEAR(static_cast<double>(readingOf(sent[1]) - first), 275, 2) << "the walk clock is read again when it leaves";
    EXPECT_EQ(sent[1].counter, sent[0].counter + 1);
  }
}

TEST_F(MoveProtocolTest, TwoStepsHeldAgainstOneLastStepBothLeaveAbout275msAfterIt) {
  move.sendMapPlayermove(RIGHT, RUN, cell(2, 3));
  elapse(50);
  EXPECT_NEAR(*move.sendMapPlayermove(RIGHT, RUN, cell(3, 3)), 0.225, 1e-9);
  elapse(50);
  EXPECT_NEAR(*move.sendMapPlayermove(RIGHT, RUN, cell(4, 3)), 0.175, 1e-9);
  elapse(180);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(readingOf(sent[1]), readingOf(sent[2]));
  EXPECT_EQ((std::vector<int64_t>{sent[0].counter, sent[1].counter, sent[2].counter}), (std::vector<int64_t>{1, 2, 3}));
}

// A held step is judged again when its timer runs: the walk clock set back
// meanwhile (a push-back resynchronises it) must not let it leave closer than
// the server's spacing to the step it was held behind.
TEST_F(MoveProtocolTest, AHeldStepStillKeepsTheSpacingWhenTheWalkClockWasSetBack) {
  ASSERT_FALSE(move.sendMapPlayermove(RIGHT, RUN, cell(2, 3)).has_value());
  const int64_t first = readingOf(sent[0]);
  clock += 100;
  ASSERT_TRUE(move.sendMapPlayermove(RIGHT, RUN, cell(3, 3)).has_value());
  clock -= 20;  // resynchronised: the walk clock reads 20 ms less
  elapse(177);
  EXPECT_EQ(sent.size(), 1u) << "left " << clock - first << " ms after the step it was held behind";
  elapse(40);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_GE(readingOf(sent[1]) - first, movekey::kMinSpacingMs);
}

TEST_F(MoveProtocolTest, AStopCarriesCounterZeroAndLeavesTheCountAlone) {
  move.sendMapPlayermove(RIGHT, RUN, cell(2, 3));
  clock += 10;
  move.sendStopMove(RIGHT);
  ASSERT_EQ(sent.size(), 2u);
  // The wire's move modes: a stop is 0, a running step 1, a teleport 2.
  EXPECT_EQ(sent[0].type, 1);
  EXPECT_EQ(sent[1].type, 0);
  EXPECT_EQ(sent[0].type, GameConsts::MOVE_MODE::MOVEMODE_RUN);
  EXPECT_EQ(sent[1].type, GameConsts::MOVE_MODE::MOVEMODE_STOP);
  EXPECT_EQ(MoveProtocol::MOVEMODE_TELEPORT, GameConsts::MOVE_MODE::MOVEMODE_TELEPORTATION);
  EXPECT_EQ(GameConsts::MOVE_MODE::MOVEMODE_TELEPORTATION, 2);
  EXPECT_EQ(sent[1].counter, 0);
  EXPECT_EQ(move.counter(), 1);
  EXPECT_EQ(readingOf(sent[1]), clock);
  clock += 300;
  move.sendMapPlayermove(RIGHT, RUN, cell(3, 3));
  EXPECT_EQ(sent.back().counter, 2);
}

// Echoes the client cannot match (a counter beyond what was sent, or a step
// not stored since the map entry) push the player back and block steps for
// a second, after which the walk re-paths.
TEST_F(MoveProtocolTest, AnUnmatchedEchoBlocksForASecondAndPushesBack) {
  struct Case {
    const char* what;
    bool reenter;  // the map was entered again after the steps
    int64_t index;
  };
  for (const Case c : {Case{"echo index 3 with 2 sent", false, 3}, Case{"echo after a new map entry", true, 1}}) {
    SCOPED_TRACE(c.what);
    sent.clear();
    view = RecordingView{};
    move.clearLastTime();
    move.sendMapPlayermove(RIGHT, RUN, cell(2, 3));
    clock += 300;
    move.sendMapPlayermove(RIGHT, RUN, cell(3, 3));
    if (c.reenter) move.onEnterMap();
    move.checkEcho(c.index, 1, 3, RIGHT);
    EXPECT_EQ(move.counter(), 0);
    EXPECT_TRUE(move.canNotMove());
    ASSERT_EQ(view.stops.size(), 1u);
    EXPECT_EQ(view.stops[0], (std::pair<int64_t, int>{kMe, RIGHT}));
    const core::Point back = model->getSceneInfo()->getPixelByGrid(1, 3);
    EXPECT_EQ(model->getMainPlayer()->getPosition().x, back.x);
    EXPECT_EQ(model->getMainPlayer()->getPosition().y, back.y);
    // No step leaves during the block; the walk is stopped instead.
    const size_t before = sent.size();
    clock += 300;
    EXPECT_FALSE(move.trySendMapPlayermove(RIGHT, RUN, cell(2, 3)).has_value());
    EXPECT_EQ(sent.size(), before);
    EXPECT_EQ(view.walkStops, 1);
    elapse(990, 10);
    EXPECT_TRUE(move.canNotMove());
    EXPECT_EQ(view.repaths, 0);
    elapse(30, 10);
    EXPECT_FALSE(move.canNotMove());
    EXPECT_EQ(view.repaths, 1);
  }
}

// An echo of a stored step one cell off corrects that step and the later
// ones in place along their own directions (a blocked cell keeps the step on
// the previous one), puts the player on the last step and walks on: no block.
TEST_F(MoveProtocolTest, AOneCellOffEchoIsCorrectedInPlaceWithoutABlock) {
  std::vector<StepPointPtr> steps = {cell(2, 3), cell(3, 3), cell(4, 3), cell(5, 3)};
  for (const auto& s : steps) {
    move.sendMapPlayermove(RIGHT, RUN, s);
    clock += 300;
  }
  // The server saw step 2 one row up (row 2, column 3): step 3 goes to (4, 2),
  // step 4 would be (5, 2), a wall, so it stays on step 3's point.
  move.checkEcho(2, 3, 2, RIGHT);
  auto at = [&](int gx, int gy) { return model->getSceneInfo()->getPixelByGrid(gx, gy); };
  EXPECT_EQ(steps[1]->x, at(3, 2).x);
  EXPECT_EQ(steps[1]->y, at(3, 2).y);
  EXPECT_EQ(steps[2]->x, at(4, 2).x);
  EXPECT_EQ(steps[2]->y, at(4, 2).y);
  EXPECT_EQ(steps[3]->x, at(4, 2).x) << "the wall cell is not entered";
  EXPECT_EQ(steps[3]->y, at(4, 2).y);
  EXPECT_FALSE(move.canNotMove());
  EXPECT_EQ(move.counter(), 4);
  EXPECT_EQ(model->getMainPlayer()->getPosition().x, at(4, 2).x);
  EXPECT_EQ(model->getMainPlayer()->getPosition().y, at(4, 2).y);
  EXPECT_EQ(view.repaths, 1);
  // An exact echo changes nothing.
  view = RecordingView{};
  move.checkEcho(3, 4, 2, RIGHT);
  EXPECT_TRUE(view.stops.empty());
  EXPECT_EQ(view.repaths, 0);
}

// The server's push-back of the main player blocks until the next tick only.
TEST_F(MoveProtocolTest, APushBackBlocksUntilTheNextTick) {
  move.onMainPlayerKickBack();
  EXPECT_TRUE(move.canNotMove());
  elapse(16, 16);
  EXPECT_FALSE(move.canNotMove());
  EXPECT_EQ(view.repaths, 1);
}

TEST_F(MoveProtocolTest, TheResetLiftsTheBlockAndDropsHeldStepsButKeepsTheLastMoveTime) {
  move.sendMapPlayermove(RIGHT, RUN, cell(2, 3));
  const int64_t last = move.lastMoveTime();
  clock += 10;
  ASSERT_TRUE(move.sendMapPlayermove(RIGHT, RUN, cell(3, 3)).has_value());
  move.onMoveError(false);
  move.reset();
  EXPECT_FALSE(move.canNotMove());
  EXPECT_EQ(move.counter(), 0);
  EXPECT_EQ(move.mask(), 0u);
  EXPECT_EQ(move.lastMoveTime(), last);
  EXPECT_EQ(move.pendingSends(), 0u);
  elapse(400, 10);
  EXPECT_EQ(sent.size(), 1u) << "a held step does not leave after the reset";
}

// The key the server checks: the walk-clock reading is recovered with the
// same mask, also across the 32-bit wrap.
TEST(MoveKeyTest, TheServerRecoversTheReadingWithTheSameMask) {
  const uint32_t mask = movekey::mask(7, 4242);
  EXPECT_NE(mask, movekey::mask(8, 4242));
  EXPECT_NE(mask, movekey::mask(7, 4243));
  for (int64_t reading : {int64_t{5'000'000}, (int64_t{1} << 32) - 3, (int64_t{1} << 32) + 5, int64_t{1'767'000'000'123}}) {
    SCOPED_TRACE(reading);
    EXPECT_EQ(movekey::readingOf(movekey::key(reading, mask), mask, reading + 900), reading);
    EXPECT_EQ(movekey::readingOf(movekey::key(reading, mask), mask, reading - 900), reading);
    EXPECT_NE(movekey::readingOf(movekey::key(reading, mask), movekey::mask(8, 4242), reading), reading);
  }
}

}  // namespace
