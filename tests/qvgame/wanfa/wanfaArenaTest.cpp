// The arena's record as the rest of the client reads it: a record is there
// even without the server's (place 0), the challenges left stay within the
// day's five whatever the record says, and each reward's badge follows its
// own keys (the career one only for a band better than the one taken). An
// opponent of the challenge list takes its new combat power from an
// attribute message; other actors' messages change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AttributeConsts.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/wanfa/wanfaController.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using core::Value;
using game::wanfaController;
constexpr int64_t kRecord = GameConsts::MODULE_TYPE::MODULE_TYPE_ARENA;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// The player's records and arenaOpponents outlive a test, one in a singleton and the other in a
// static, so TearDown clears both.
class WanfaArenaTest : public TableFixture {
 protected:
  // The bands join without a gap: place 3 is in band 3, place 9 in band 4, place 21 in band 5.
  // Places 1 and 2 and places past 1000 are in no band, which the last case below uses with place
  // 2000.
  void SetUp() override {
    TableFixture::SetUp();
    // Career bands: a lower id is a better band.
    writeTable("ArenaCareerPrizeData",
               "{\n"
               "  [3] = { id = 3, begin_rank = 3, end_rank = 3, gold = 600, presige = 300 },\n"
               "  [4] = { id = 4, begin_rank = 4, end_rank = 10, gold = 400, presige = 200 },\n"
               "  [5] = { id = 5, begin_rank = 11, end_rank = 1000, gold = 50, presige = 20 },\n"
               "}\n");
  }
  void TearDown() override {
    game::MainPlayData::instance().setModuleInfoToNil(kRecord);
    wanfaController::arenaOpponents.clear();
    TableFixture::TearDown();
  }
};

TEST_F(WanfaArenaTest, TheRecordIsNeverAbsentAndTheRewardBadgesFollowTheirKeys) {
  // The three flags are the badges of the first win, the daily and the career reward, in the order
  // of checkJinji1 to checkJinji3.
  struct Case {
    const char* what;
    std::vector<std::pair<int64_t, int64_t>> keys;
    int64_t rank, left;
    bool firstWin, daily, career;
  };
  using W = wanfaController;
  // For the career badge, best place 9 is band 4, which is already taken, so it stays dark; best
  // place 3 is band 3, better than the taken 4, so it lights. A used count of 9 leaves 0, not 5 -
  // 9 = -4.
  for (const Case& c : {
           Case{"no record", {}, 0, 5, false, false, false},
           Case{"on the ladder, nothing taken", {{W::kArenaRankKey, 21}, {W::kArenaBestKey, 21}}, 21, 5, false, true, true},
           Case{"a win today", {{W::kArenaRankKey, 9}, {W::kArenaBestKey, 9}, {W::kArenaWonKey, 1}, {W::kArenaUsedKey, 2}}, 9, 3, true, true, true},
           Case{"all taken today", {{W::kArenaRankKey, 9}, {W::kArenaBestKey, 9}, {W::kArenaWonKey, 1}, {W::kArenaFirstWinTakenKey, 1},
                                    {W::kArenaDailyTakenKey, 1}, {W::kArenaCareerTakenKey, 4}}, 9, 5, false, false, false},
           Case{"a better band than the one taken", {{W::kArenaRankKey, 3}, {W::kArenaBestKey, 3}, {W::kArenaCareerTakenKey, 4}}, 3, 5, false, true, true},
           Case{"a used count past the day's", {{W::kArenaRankKey, 30}, {W::kArenaUsedKey, 9}}, 30, 0, false, true, false},
           Case{"a best place past every band", {{W::kArenaRankKey, 2000}, {W::kArenaBestKey, 2000}}, 2000, 5, false, true, false},
       }) {
    auto& me = game::MainPlayData::instance();
    // The keys of the case before must go first: best place 3 and taken band 4 of the fifth case,
    // if left in place, would light the career badge in the sixth, which expects it dark.
    me.setModuleInfoToNil(kRecord);
    for (const auto& [k, v] : c.keys) me.setLocalModuleInfo(kRecord, k, L(v));
    const Value info = wanfaController::get_user_arena_rank_info();
    ASSERT_TRUE(info.isTable()) << c.what;
    // The fallback -1 is expected by no case, so a missing field can't pass for a real 0.
    EXPECT_EQ(info.get("rank").asInt(-1), c.rank) << c.what;
    EXPECT_EQ(info.get("left").asInt(-1), c.left) << c.what;
    EXPECT_EQ(wanfaController::checkJinji1(), c.firstWin) << c.what;
    EXPECT_EQ(wanfaController::checkJinji2(), c.daily) << c.what;
    EXPECT_EQ(wanfaController::checkJinji3(), c.career) << c.what;
  }
}

TEST_F(WanfaArenaTest, AnOpponentTakesItsNewCombatPowerFromItsAttributeMessage) {
  wanfaController::arenaOpponents = {{5, 0, "紫霞道人", 125000, 11}, {4, 9001, "对手", 70000, 21}};
  const auto message = [](int64_t role, std::vector<int64_t> types, std::vector<int64_t> values) {
    Value t = Value::array(), v = Value::array();
    for (int64_t x : types) t.push(L(x));
    for (int64_t x : values) v.push(L(x));
    return Value::table({{"role_id", L(role)}, {"type", t}, {"value", v}});
  };
  constexpr int64_t kCombat = AttributeConsts::_ROLEATTRIB_COMBAT_POWER;
  // The lists pair up by index: the combat type stands second here, so its value is 88000 and not
  // the 50 before it.
  wanfaController::updateTargetPlayer(message(9001, {1, kCombat}, {50, 88000}));
  EXPECT_EQ(wanfaController::arenaOpponents[1].combat, 88000);
  wanfaController::updateTargetPlayer(message(9002, {kCombat}, {1}));
  // Id 0 equals the robot's stored id, so a plain comparison of ids would give the robot a combat
  // power of 1.
  wanfaController::updateTargetPlayer(message(0, {kCombat}, {1}));
  EXPECT_EQ(wanfaController::arenaOpponents[0].combat, 125000) << "a robot is no actor";
  EXPECT_EQ(wanfaController::arenaOpponents[1].combat, 88000) << "another actor's message";
  // Combat power comes first and has a value; type 1 has none, and must not make the whole message
  // void.
  wanfaController::updateTargetPlayer(message(9001, {kCombat, 1}, {99000}));
  EXPECT_EQ(wanfaController::arenaOpponents[1].combat, 99000) << "the lists are read as far as both go";
}

}  // namespace
