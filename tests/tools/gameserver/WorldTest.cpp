// The stand-in game server's world on the shipped tables and maps: what it
// places, and how it judges the client's steps.
#include "tools/gameserver/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvgame/scene/MoveKey.h"
#include "qvgame/scene/model/consts/BattleConsts.h"

namespace {

using core::Value;
using gameserver::World;
using Cell = World::Cell;
namespace B = BattleConsts;

struct Sent {
  std::string name;
  std::vector<Value> args;
};

class WorldTest : public ::testing::Test {
 protected:
  static World& world() {
    static World w(CLIENT_RES_DIR);
    return w;
  }
  World::Send recorder() {
    return [this](const std::string& n, const std::vector<Value>& a) { sent.push_back({n, a}); };
  }
  // Role 7 of move value 4242 enters the town at `at`.
  void enterTown(std::optional<Cell> at) {
    sent.clear();
    world().enter(1, kRole, 4242, 101, 1001, at, recorder());
  }
  World::Verdict step(int dir, int64_t readingMs, int64_t counter, int type = B::ROLE_MOVE_TYPE_RUN,
                      std::optional<uint32_t> key = std::nullopt) {
    sent.clear();
    const uint32_t k = key.value_or(movekey::key(readingMs, movekey::mask(kRole, 4242)));
    return world().onMove(1, {Value(int64_t{dir}), Value(int64_t{type}), Value(int64_t{k}), Value(counter)}, readingMs,
                          recorder());
  }
  Cell cell() const {
    const World::Player* p = world().player(1);
    return p ? p->cell : Cell{-1, -1};
  }

  static constexpr int64_t kRole = 7;
  static constexpr int64_t kNow = 1'767'225'600'000;
  std::vector<Sent> sent;
};

TEST_F(WorldTest, TheTablesPlaceNpcsMonstersAndExitsOnWalkableCells) {
  const World::Map* town = world().map(101);
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->entry, (Cell{20, 12}));
  EXPECT_GE(town->npcs.size(), 5u);
  ASSERT_EQ(town->exits.size(), 1u);
  EXPECT_EQ(town->exits[0].cell, (Cell{38, 14}));
  EXPECT_EQ(town->exits[0].toMap, 102);
  EXPECT_TRUE(town->monsters.empty());
  const World::Map* field = world().map(102);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->monsters.size(), 5u + 4 + 4 + 1 + 1 + 2);
  for (const auto& m : field->monsters) EXPECT_TRUE(field->walkable(m.cell)) << m.monsterType;
  // Entering sends the map, then what stands in it.
  enterTown(std::nullopt);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].name, "enter_map");
  EXPECT_EQ(sent[0].args[1].asInt(), 20);
  EXPECT_EQ(sent[0].args[2].asInt(), 12);
  EXPECT_EQ(sent[0].args[3].asInt(), 101);
  EXPECT_EQ(sent.size(), 1 + town->npcs.size());
}

// The step rule: each case starts from its cell with one accepted step
// 300 ms before (so the spacing is judged), then sends one more.
TEST_F(WorldTest, EveryStepIsJudgedByTheClientsOwnRule) {
  struct Case {
    const char* what;
    Cell from;
    int dir;
    int64_t afterMs;     // since the previous step
    bool forgedKey;
    World::Verdict verdict;
    const char* answer;  // the message the server answers with
    Cell at;             // where the server has the player afterwards
  };
  const Case cases[] = {
      {"a step right", {20, 12}, B::DIRECTION_RIGHT, 300, false, World::Verdict::Accepted, "move_to", {21, 12}},
      {"a step down (rows grow downwards)", {20, 12}, B::DIRECTION_DOWN, 300, false, World::Verdict::Accepted, "move_to", {20, 13}},
      {"spaced 269 ms is enough", {20, 12}, B::DIRECTION_UP, 269, false, World::Verdict::Accepted, "move_to", {20, 11}},
      {"spaced 200 ms is too fast", {20, 12}, B::DIRECTION_RIGHT, 200, false, World::Verdict::PushedBack, "kick_back", {20, 12}},
      {"a key of another login", {20, 12}, B::DIRECTION_RIGHT, 300, true, World::Verdict::PushedBack, "kick_back", {20, 12}},
      {"into the well", {20, 13}, B::DIRECTION_DOWN, 300, false, World::Verdict::Echoed, "move_to", {20, 13}},
      {"cutting the well's corner", {17, 14}, B::DIRECTION_RIGHT_UP, 300, false, World::Verdict::Echoed, "move_to", {17, 14}},
      {"a diagonal in the open", {17, 13}, B::DIRECTION_LEFT_UP, 300, false, World::Verdict::Accepted, "move_to", {16, 12}},
      {"off the map's wall", {1, 1}, B::DIRECTION_LEFT, 300, false, World::Verdict::Echoed, "move_to", {1, 1}},
  };
  int64_t now = kNow;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now += 10'000;
    enterTown(c.from);
    ASSERT_EQ(cell(), c.from);
    // A first step and its way back, so a previous step exists.
    const int back = (c.dir + 4) % 8;
    ASSERT_EQ(step(c.dir, now - 1000, 1), c.verdict == World::Verdict::Echoed ? World::Verdict::Echoed : World::Verdict::Accepted);
    if (c.verdict != World::Verdict::Echoed) { ASSERT_EQ(step(back, now - c.afterMs, 2), World::Verdict::Accepted); }
    ASSERT_EQ(cell(), c.from);
    std::optional<uint32_t> forged;
    if (c.forgedKey) forged = movekey::key(now, movekey::mask(kRole + 1, 4242));
    EXPECT_EQ(step(c.dir, now, 3, B::ROLE_MOVE_TYPE_RUN, forged), c.verdict);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, c.answer);
    EXPECT_EQ(cell(), c.at);
    // The answer carries the cell the server holds.
    const size_t xAt = sent[0].name == "kick_back" ? 2 : 1;
    EXPECT_EQ(sent[0].args[xAt].asInt(), c.at.x);
    EXPECT_EQ(sent[0].args[xAt + 1].asInt(), c.at.y);
    if (sent[0].name == "move_to") { EXPECT_EQ(sent[0].args[5].asInt(), 3) << "the echo names the client's counter"; }
  }
}

TEST_F(WorldTest, AStopIsEchoedWithCounterZeroAndAnExitTakesThePlayerAcross) {
  enterTown(Cell{37, 14});
  const int64_t kNow = WorldTest::kNow + 1'000'000;
  EXPECT_EQ(step(B::DIRECTION_RIGHT, kNow, 0, 0), World::Verdict::Accepted);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args[4].asInt(), 0);
  EXPECT_EQ(sent[0].args[5].asInt(), 0);
  EXPECT_EQ(step(B::DIRECTION_RIGHT, kNow + 300, 1), World::Verdict::Accepted);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[1].name, "enter_map");
  EXPECT_EQ(sent[1].args[3].asInt(), 102);
  EXPECT_EQ(world().player(1)->mapId, 102);
  EXPECT_EQ(cell(), (Cell{3, 5}));
  // The monsters within sight of the arrival cell, and no other.
  size_t monsters = 0, inSight = 0;
  for (const auto& s : sent) monsters += s.name == "monster_info";
  for (const auto& m : world().map(102)->monsters) inSight += World::distance(m.cell, Cell{3, 5}) <= World::kSightCells;
  EXPECT_EQ(monsters, inSight);
  // The login's key still holds on the new map.
  EXPECT_EQ(step(B::DIRECTION_RIGHT, kNow + 600, 1), World::Verdict::Accepted);
}

}  // namespace
