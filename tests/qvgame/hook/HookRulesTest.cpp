// The hang-up record as the page reads it: the state of the button and the
// rewards shown (types 7 and 14, then the extras; key 5 never).
#include <gtest/gtest.h>

#include "qvgame/hook/HookController.h"
#include "qvgame/hook/view/HookViews.h"

namespace {

using core::Value;

// Runs the pairs through the record's own parser, so every case depends on the decoding the game
// uses. An empty list still parses a table and gives the idle record.
game::HookRecord parsed(std::initializer_list<std::pair<int64_t, int64_t>> keys) {
  Value ints = Value::table();
  for (auto [k, v] : keys) ints.set(core::Key(k), Value(v));
  game::HookRecord m;
  m.parserData(ints);
  return m;
}

TEST(HookRecord, TheButtonFollowsTheHangUpAndThePendingReward) {
  struct Case {
    const char* what;
    game::HookRecord m;
    const char* label;
    size_t shown;
  } cases[] = {
      {"idle", parsed({}), "开始挂机", 0},
      {"hanging up", parsed({{0, 1000}, {1, 1001}}), "停止挂机", 0},
      {"hanging up with rewards", parsed({{0, 1000}, {1, 1001}, {2, 500}, {3, 100}}), "领取奖励", 2},
      {"rewards waiting, key 2 at 0: pending but nothing to show", parsed({{2, 0}}), "领取奖励", 0},
      {"an extra reward, and key 5 which is never shown", parsed({{2, 10}, {5, 99}, {7, 3}}), "领取奖励", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::hookButtonText(c.m.isOffline(), c.m.isAward()), c.label) << c.what;
    EXPECT_EQ(game::hookAwards(c.m).size(), c.shown) << c.what;
  }
  // Four keys give three rewards, because key 5 adds none. Keys 2 and 7 both become type 7, so the
  // first and last entries are told apart by position and amount: 10 comes first, 3 last.
  const auto awards = game::hookAwards(parsed({{2, 10}, {3, 4}, {5, 99}, {7, 3}}));
  ASSERT_EQ(awards.size(), 3u);
  EXPECT_EQ(awards[0].type, 7);
  EXPECT_EQ(awards[0].item, 5) << "experience";
  EXPECT_EQ(awards[1].type, 14);
  EXPECT_EQ(awards[2].type, 7);
  EXPECT_EQ(awards[2].amount, 3);
  // Started at 1000 and read at 1090 gives 90; without key 0 the result is 0, not the whole 1090.
  EXPECT_EQ(parsed({{0, 1000}}).getHookTime(1090), 90);
  EXPECT_EQ(parsed({}).getHookTime(1090), 0);
}

}  // namespace
