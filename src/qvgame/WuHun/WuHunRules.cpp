/*
 * Answers the martial souls' questions from the values passed in, without reading the player, the
 * bag or the network. The slot search is the base: firstFreeSlot feeds hasEmptySlot, which
 * together with lowestWornQuality decides both isBetter and preselectForRecycle. For the same
 * soul, worn map and level those two give opposite answers. RecyclePicks alone keeps state from
 * one call to the next.
 */
#include "qvgame/WuHun/WuHunRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qvgame/WuHun/constData/WuHunConst.h"
#include "core/utils/Arith.h"

namespace game::WuHunRules {

std::pair<int64_t, int64_t> stageAndStar(int64_t level) {
  if (level <= 0) return {0, 0};
  // A full ten closes a stage and does not open the next: level 20 is stage 2 with 10 stars, level
  // 21 is stage 3 with 1.
  const int64_t stage = core::divUp(level, 10);
  const int64_t star = level % 10 == 0 ? 10 : level % 10;
  return {stage, star};
}

// A slot opens at its level exactly: slot 3 is locked at level 9 and open at 10.
bool slotLocked(int64_t slot, int64_t level) { return level < WuHunConst::UnLockGrid(slot); }

int64_t firstFreeSlot(const Worn& worn, int64_t level) {
  for (int64_t slot = 1; slot <= WuHunConst::EquipGridNum; ++slot)
    if (!slotLocked(slot, level) && !worn.count(slot)) return slot;
  return 0;
}

bool hasEmptySlot(const Worn& worn, int64_t level) { return firstFreeSlot(worn, level) > 0; }

int64_t lowestWornQuality(const Worn& worn) {
  std::optional<int64_t> low;
  for (const auto& [slot, soul] : worn) {
    // Entries under a key outside the soul slots must not pull the lowest quality down.
    if (slot < 1 || slot > WuHunConst::EquipGridNum) continue;
    const int64_t q = qualityDigit(soul.type);
    if (!low || q < *low) low = q;
  }
  return low.value_or(0);
}

int64_t bestQuality(const std::vector<Soul>& souls, int64_t kind) {
  int64_t best = 0;
  for (const Soul& s : souls)
    if (kindOf(s.type) == kind) best = std::max(best, qualityDigit(s.type));
  return best;
}

bool isBetter(const Soul& bagSoul, const Worn& worn, int64_t level) {
  if (hasEmptySlot(worn, level)) return true;
  return qualityDigit(bagSoul.type) > lowestWornQuality(worn);
}

bool canGainStar(int64_t star, const StarCost& cost, int64_t held) {
  if (star >= WuHunConst::MAX_STAR) return false;
  return held >= cost.count;
}

bool canAdvanceArtifact(int64_t level, const std::vector<ArtifactStep>& rows, int64_t held, int64_t soulLevel) {
  // The level reached is also the index of the next level's row: at level 2 the cost is rows[2],
  // level 3. A level equal to the row count has no next row.
  if (level < 0 || level >= static_cast<int64_t>(rows.size())) return false;
  const ArtifactStep& next = rows[static_cast<size_t>(level)];
  return held >= next.count && soulLevel >= next.soulLevel;
}

int64_t artifactSkillLevel(int64_t level) {
  if (level < 3) return 1;
  if (level < 5) return 2;
  if (level < 7) return 3;
  if (level < 9) return 4;
  return 5;
}

// The first artifact level that gives skill level k, so 2 needs 3 and 5 needs 9. A k above 5 is
// held at 5.
int64_t artifactLevelForSkill(int64_t k) { return std::clamp<int64_t>(k, 1, 5) * 2 - 1; }

void RecyclePicks::rebuild(const std::vector<Candidate>& candidates, bool fresh) {
  if (fresh) clear();
  std::set<int64_t> listed;
  order_.clear();
  for (const Candidate& c : candidates) {
    listed.insert(c.id);
    order_.push_back(c.id);
    // The insert succeeds on the first listing alone, so a default pick the player took away is
    // not set again by a later rebuild.
    if (seen_.insert(c.id).second && c.preselect) picked_.insert(c.id);
  }
  // A soul no longer listed (recycled, worn, gone) loses its pick and is
  // chosen afresh should it come back.
  for (auto it = picked_.begin(); it != picked_.end();) it = listed.count(*it) ? std::next(it) : picked_.erase(it);
  for (auto it = seen_.begin(); it != seen_.end();) it = listed.count(*it) ? std::next(it) : seen_.erase(it);
}

void RecyclePicks::toggle(int64_t id) {
  if (!seen_.count(id)) return;
  // Erasing returns 0 when the id was not picked; then it is picked instead.
  if (!picked_.erase(id)) picked_.insert(id);
}

std::vector<int64_t> RecyclePicks::pickedIds() const {
  std::vector<int64_t> ids;
  for (int64_t id : order_)
    if (picked_.count(id)) ids.push_back(id);
  return ids;
}

void RecyclePicks::clear() {
  order_.clear();
  seen_.clear();
  picked_.clear();
}

bool preselectForRecycle(const Soul& bagSoul, const Worn& wornOfKind, int64_t level) {
  if (hasEmptySlot(wornOfKind, level)) return false;
  return qualityDigit(bagSoul.type) <= lowestWornQuality(wornOfKind);
}

std::vector<std::vector<int64_t>> batches(const std::vector<int64_t>& ids, size_t size) {
  std::vector<std::vector<int64_t>> out;
  // A step of 0 would keep the loop below from ever ending.
  if (size == 0) return out;
  // 250 ids with a size of 100 give batches of 100, 100 and 50.
  for (size_t i = 0; i < ids.size(); i += size)
    out.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(i),
                     ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), i + size)));
  return out;
}

std::string hms(double seconds) {
  // Part seconds are dropped and negative times show as zero: 3725.9 becomes 01:02:05.
  const int64_t s = std::max<int64_t>(0, static_cast<int64_t>(std::floor(seconds)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
}

}  // namespace game::WuHunRules
