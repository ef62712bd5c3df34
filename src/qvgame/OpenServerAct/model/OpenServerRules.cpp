/*
 * Works out from plain records which prizes of the event can be claimed. Claims are packed one bit
 * per prize, and bitSet is the single test that the flag lists, bossState and slotAnswer rest on;
 * intOf reads an absent record as 0, so missing data looks like nothing earned and nothing
 * claimed. The states from tierStates are the input nextCanGet expects, while slotAnswer pairs a
 * threshold test with a claim test for the rows of one red slot. Nothing is remembered between
 * calls, and sortRows is the one function that changes its argument.
 */
#include "qvgame/OpenServerAct/model/OpenServerRules.h"

#include <algorithm>

#include "core/utils/Utility.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"

namespace game::OpenServerRules {

using core::Value;
namespace C = OpenServerActConst;

// Callers pass id - 1, so a row without an id asks for bit -1; the range test answers false,
// meaning unclaimed, instead of shifting by a negative amount.
bool bitSet(int64_t value, int64_t bit) { return bit >= 0 && bit < 63 && ((value >> bit) & 1) != 0; }

std::vector<int> flagsOf(int64_t value, size_t n) {
  std::vector<int> out(n, 0);
  for (size_t k = 0; k < n; ++k) out[k] = bitSet(value, static_cast<int64_t>(k)) ? 1 : 0;
  return out;
}

int64_t intOf(const Value& record, int64_t key) { return record.isTable() ? record.get(key).asInt() : 0; }

int64_t threshold(const Value& row) {
  const Value c = row.get("condition_value");
  return c.isTable() ? c.get(1).asInt() : c.asInt();
}

std::vector<int> tierStates(const Value& tiers, const Value& deposit) {
  std::vector<int> out;
  if (!tiers.isTable()) return out;
  const size_t n = tiers.size();
  const int64_t today = intOf(deposit, 4);
  // Counting stops at the first unmet tier, so tiers must be in ascending order of threshold. With
  // thresholds 10, 50, 100 and a recharge of 60, reached is 2; if key 101 is present the states
  // are 2, 1, 0.
  size_t reached = 0;
  while (reached < n && tiers.get(static_cast<int64_t>(reached + 1)).get("condition_value1").asInt() <= today) ++reached;
  for (size_t i = 1; i <= n; ++i) {
    if (i > reached) out.push_back(0);
    else out.push_back(deposit.isTable() && !deposit.get(static_cast<int64_t>(100 + i)).isNil() ? 2 : 1);
  }
  return out;
}

// Two passes, so a claimable tier wins over an unreached one wherever it stands: 2, 1, 0 gives
// tier 2, 2, 2, 0 gives tier 3, and a list with everything claimed gives nothing.
std::optional<int> nextCanGet(const std::vector<int>& states) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i] == 1) return static_cast<int>(i + 1);
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i] == 0) return static_cast<int>(i + 1);
  return std::nullopt;
}

void sortRows(Value& rows, const std::vector<int>& flags) {
  if (!rows.isTable()) return;
  std::vector<Value> list;
  for (size_t i = 1; i <= rows.size(); ++i) {
    Value r = rows.get(static_cast<int64_t>(i));
    // Flags are matched by position, before the sort. The rows must therefore arrive in the order
    // the flags were built for; passing an already sorted list would mark the wrong rows.
    if (r.isTable()) r.set("is_have_get", Value(int64_t{i <= flags.size() ? flags[i - 1] : 0}));
    list.push_back(r);
  }
  std::stable_sort(list.begin(), list.end(), [](const Value& a, const Value& b) {
    const int64_t fa = a.get("is_have_get").asInt(), fb = b.get("is_have_get").asInt();
    if (fa != fb) return fa < fb;
    return a.get("module_type_id").asInt() < b.get("module_type_id").asInt();
  });
  Value sorted = Value::array();
  for (Value& r : list) sorted.push(r);
  rows = sorted;
}

// Bounds are trimmed instead of rejected: rows 11 to 20 of a 15-row list give the five rows 11 to
// 15. Deep copies keep later writes, such as the is_have_get of sortRows, out of the source.
Value rowRange(const Value& rows, int64_t from, int64_t to) {
  Value out = Value::array();
  if (!rows.isTable()) return out;
  for (int64_t i = std::max<int64_t>(1, from); i <= to && i <= static_cast<int64_t>(rows.size()); ++i)
    out.push(core::table::deepCopy(rows.get(i)));
  return out;
}

std::vector<int> rechargeRunFlags(const Value& startServer) {
  std::vector<int> out = flagsOf(intOf(startServer, 6), 30);
  const std::vector<int> more = flagsOf(intOf(startServer, 7), 30);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// Ids 1 to 7 give 1 to 7, id 8 starts again at 1 and id 14 gives 7, so after the caller subtracts
// 1 the bit stays within 0..6.
int64_t growthFlag(int64_t rowId) {
  const int64_t p = rowId % 7;
  return p == 0 ? 7 : p;
}

int bossState(int64_t i, const Value& bossTarget, const Value& firstKill) {
  const bool killed = intOf(bossTarget, i) > 0, first = intOf(firstKill, i) > 0;
  const bool inRange = i >= 1 && i <= 20;
  const bool killTaken = inRange && bitSet(intOf(bossTarget, 100), i - 1);
  const bool firstTaken = inRange && bitSet(intOf(bossTarget, 101), i - 1);
  // Something to claim outranks the other states. A boss whose kill prize is taken but whose first
  // kill has not happened falls through to 1, since state 2 needs both prizes earned and taken.
  if ((killed && !killTaken) || (first && !firstTaken)) return 0;
  if (killed && first && killTaken && firstTaken) return 2;
  return 1;
}

SlotAnswer slotAnswer(int slot, const Value& rows, const SlotInputs& in) {
  SlotAnswer a;
  // The claim test runs only on rows that passed the first test, so it may rely on what that test
  // checked. Rows that are not tables are skipped, and an empty list leaves both answers false.
  auto each = [&](auto&& qualifies, auto&& claimable) {
    for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
      const Value r = rows.get(static_cast<int64_t>(i));
      if (!r.isTable() || !qualifies(r)) continue;
      a.qualified = true;
      if (claimable(r)) a.claimable = true;
    }
  };
  const Value& ss = in.startServer;
  auto id = [](const Value& r) { return r.get("module_type_id").asInt(); };
  switch (slot) {
    case 2:
      // A gift pack is claimed when its bit of key 2 is set.
      each([&](const Value& r) { return threshold(r) <= in.gold; },
           [&](const Value& r) { return !bitSet(intOf(ss, 2), id(r) - 1); });
      break;
    case 3:
      // The value-gift page reads keys 4 and 5 as purchase counts of its two groups. At exactly 3
      // the free fourth offer is next; at 4 it has been taken and the flag drops.
      each([](const Value&) { return true; }, [&](const Value&) { return intOf(ss, 4) == 3 || intOf(ss, 5) == 3; });
      break;
    case 4:
      each(
          [&](const Value& r) {
            const int64_t c = r.get("condition_value1").asInt();
            // Keeps the index inside both constant tables, and keeps the claim key below within
            // 11..17.
            if (c < 1 || c > 7) return false;
            const int64_t have = in.statistic ? in.statistic(C::dataToType[static_cast<size_t>(c)]) : 0;
            return in.serverDay >= C::KFJJ_OPEN_LOCK[static_cast<size_t>(c)] && threshold(r) <= have;
          },
          [&](const Value& r) {
            const int64_t c = r.get("condition_value1").asInt();
            // Each category has its own key: category 3, row id 17 has flag 3, so bit 2 of key 13
            // is tested.
            return !bitSet(intOf(ss, 10 + c), growthFlag(id(r)) - 1);
          });
      break;
    case 5: {
      const std::vector<int> flags = rechargeRunFlags(ss);
      each([&](const Value& r) { return threshold(r) <= intOf(in.deposit, kRechargeDayCount); },
           [&](const Value& r) {
             // The range test comes first to keep the index within the 60 flags; an id outside it
             // has no flag and counts as unclaimed.
             const int64_t k = id(r);
             return k < 1 || k > 60 || flags[static_cast<size_t>(k - 1)] != 1;
           });
      break;
    }
    case 6: {
      a.qualified = true;
      // Accepts either a list, whose first row is the gift, or the gift row itself.
      const Value gift = rows.isTable() && rows.get(1).isTable() ? rows.get(1) : rows;
      a.claimable = gift.isTable() && intOf(in.deposit, 3) >= threshold(gift) && intOf(ss, 8) == 0;
      break;
    }
    case 7:
      each([](const Value&) { return true; },
           [&](const Value& r) { return bossState(id(r), in.bossTarget, in.bossFirstKill) == 0; });
      break;
    case 9:
    case 10: {
      // As many flags as the race has rows: no row counts as claimable by its id alone.
      const int64_t have = slot == 9 ? in.allLevel : in.power;
      const int64_t key = slot == 9 ? 18 : 19;
      each([&](const Value& r) { return threshold(r) <= have; },
           [&](const Value& r) { return !bitSet(intOf(ss, key), id(r) - 1); });
      break;
    }
    default:
      break;  // slots 1 and 8 have no rule
  }
  return a;
}

// Subtracting today's sum leaves what was paid earlier. On day 2, 3600 in total with 3000 today
// leaves 600, so stage 2; 3000 in total with 3000 today leaves 0, so stage 1.
std::optional<int> showStage(int64_t serverDay, int64_t totalCents, int64_t todayCents) {
  if (serverDay == 1) return 1;
  if (serverDay == 2) return totalCents - todayCents > 0 ? 2 : 1;
  return std::nullopt;
}

}  // namespace game::OpenServerRules
