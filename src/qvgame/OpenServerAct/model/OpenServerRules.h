// The open-server family's rules over plain inputs: claim flags packed into
// integers, the daily-recharge tier states, the sort of prize rows, the
// value gifts of a day, the red slots' claimable tests and the sky
// blessing's stage. The model feeds them the player's records.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Value.h"

namespace game::OpenServerRules {

// Flag k (from 1) = bit k-1 of `value`, `n` flags.
std::vector<int> flagsOf(int64_t value, size_t n);
// Bit `bit` of `value` (0 for a bit outside 0..62).
bool bitSet(int64_t value, int64_t bit);
// An integer of a module record by key, 0 when absent.
int64_t intOf(const core::Value& record, int64_t key);
// The deposit record's recharge days (the server's count of consecutive days with a recharge).
inline constexpr int64_t kRechargeDayCount = 98;
// The open-server record's key of the seven-day recharge's claimed days (bit d - 1 for day d).
inline constexpr int64_t kSevenDayClaims = 20;
// The open-server record's key of the cumulative recharge's claimed rows (bit id - 1).
inline constexpr int64_t kCumulativeClaims = 21;
// The open-server record's key of the best gifts claimed (bit id - 1).
inline constexpr int64_t kBestGiftClaims = 23;
// Entry 1 of a row's condition list (a plain number is taken as it stands).
int64_t threshold(const core::Value& row);

// The states of today's tiers: 0 threshold not met, 1 claimable, 2 claimed.
// Reached tiers are the leading ones whose threshold (condition_value1, yuan)
// is at most deposit key 4; tier n is claimed while key 100+n is present.
std::vector<int> tierStates(const core::Value& tiers, const core::Value& deposit);
// The first claimable tier, else the first not reached, else nothing.
std::optional<int> nextCanGet(const std::vector<int>& states);

// Each row (in its order) gets is_have_get = flags[i] (0 past the end); the
// rows are then ordered unclaimed first, ties by module_type_id.
void sortRows(core::Value& rows, const std::vector<int>& flags);
// Copies of the rows from..to (1-based, inclusive) that exist.
core::Value rowRange(const core::Value& rows, int64_t from, int64_t to);
// The 60 consecutive-recharge flags: key 6 bits 0..29, then key 7 bits 0..29.
std::vector<int> rechargeRunFlags(const core::Value& startServer);
// Growth-race row's flag position: id mod 7, 0 read as 7.
int64_t growthFlag(int64_t rowId);

// What a red slot reads.
struct SlotInputs {
  core::Value startServer, deposit, bossTarget, bossFirstKill;
  int64_t gold = 0;        // gold with bound gold
  int64_t allLevel = 0;    // rebirth level x 1000 + level
  int64_t power = 0;
  int64_t serverDay = 1;
  std::function<int64_t(int64_t statistic)> statistic;  // the engine's player statistics
};
struct SlotAnswer {
  bool qualified = false;  // some row qualifies (slot 6: always)
  bool claimable = false;  // a qualifying row can be claimed now
};
// The slot's qualifying rows and whether one of them can be claimed.
SlotAnswer slotAnswer(int slot, const core::Value& rows, const SlotInputs& in);
// Whole-server boss row i's state: 0 something to claim, 1 not done, 2 done.
int bossState(int64_t i, const core::Value& bossTarget, const core::Value& firstKill);

// The sky blessing's gift stage: 1 on day 1; on day 2, 2 when the player
// recharged before today, else 1; nothing on other days.
std::optional<int> showStage(int64_t serverDay, int64_t totalCents, int64_t todayCents);

}  // namespace game::OpenServerRules
