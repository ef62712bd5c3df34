/*
 * Computes the tower's floor numbers and the lottery's draws, cycles and wheel angles. Most of it
 * is plain arithmetic on the values passed in; prizes come from the configuration, and only
 * Lottery keeps state, the last record seen.
 */
#include "qvgame/tower/TowerRules.h"

#include <algorithm>
#include <cmath>

#include "config/TaskDungeonBossData.h"
#include "core/utils/Arith.h"

namespace game::tower {

FloorName convertTheShow(int64_t n) {
  if (n <= 0) return {0, 0};
  // Floor 20 is heaven 2, layer 10; floor 21 is heaven 3, layer 1.
  return {core::divUp(n, 10), n % 10 == 0 ? 10 : n % 10};
}

std::string floorText(int64_t n) {
  const FloorName f = convertTheShow(n);
  return std::to_string(f.heaven) + "重天" + std::to_string(f.layer) + "层";
}

int64_t nextFloor(int64_t highest, int64_t floors) { return std::min(floors, std::max<int64_t>(0, highest) + 1); }

// Ten floors earn one draw: highest 37 with 1 used leaves 2.
int64_t drawsLeft(int64_t highest, int64_t used) { return highest / 10 - used; }

// Draws 0 to 9 give cycle 1, 10 gives 2, and from 90 on it stays 10.
int64_t cycleOf(int64_t used) { return std::min<int64_t>(10, std::max<int64_t>(0, used) / 10 + 1); }

std::vector<int64_t> stageLayers(int64_t floor) {
  const int64_t layer = convertTheShow(floor).layer;
  const int64_t top = layer <= 6 ? 6 : 10;
  std::vector<int64_t> out;
  for (int64_t l = top; l > top - 6; --l) out.push_back(l);
  return out;
}

double spinTurn(double current, int64_t slot) {
  current = std::fmod(current, 360.0);
  if (current < 0) current += 360.0;
  const double target = 36.0 * static_cast<double>(slot - 1);
  // From 90 degrees to slot 3 (72) the turn is 702, which ends at 792, or 72.
  return current > target ? 720.0 - current + target : 360.0 - current + target;
}

std::map<int64_t, Prize> cyclePrizes(int64_t cycle) {
  std::map<int64_t, Prize> out;
  const core::Value rows = ConfigManager::getLuckyTttData().get(cycle);
  for (int64_t s = 1; s <= SLOTS; ++s) {
    const core::Value r = rows.get(s);
    if (r.isTable()) out[s] = {r.get("itemtype").asInt(), r.get("itemnum").asInt()};
  }
  return out;
}

std::optional<Lottery::Draw> Lottery::detect(const Record& now, int64_t usedNow) {
  std::optional<Draw> found;
  for (size_t k = 0; k < now.size() && !found; ++k)
    if (now[k] != snap_[k] && now[k] > 0) {
      const int64_t slot = std::min<int64_t>(now[k], SLOTS);
      // usedNow already includes this draw: at 10, the prize comes from cycle 1, though the next
      // draw belongs to cycle 2.
      const auto prizes = cyclePrizes(cycleOf(usedNow - 1));
      if (auto it = prizes.find(slot); it != prizes.end()) found = Draw{slot, it->second};
    }
  snap_ = now;
  return found;
}

}  // namespace game::tower
