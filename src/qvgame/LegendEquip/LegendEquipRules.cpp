/*
 * Works out the legend equipment's numbers from plain arguments, without touching the bag: item
 * types, exchange offers, suit scans, refining costs and god equipment steps. The free functions
 * keep nothing between calls. RefineLocks does hold state, and follow() must be given the piece
 * and its attribute count before toggle() can accept a slot. godStep() and godStepTip() work as a
 * pair: the first picks the levels, the second says whether a press may send.
 */
#include "qvgame/LegendEquip/LegendEquipRules.h"

#include <algorithm>

#include "qvgame/LegendEquip/constData/LegendEquipConst.h"
#include "core/utils/Arith.h"

namespace game::LegendEquipRules {

namespace LC = LegendEquipConst;

// The digits read family, two for position, two for level, one for job and sex: family 14,
// position 6, level 3 and digit 1 fold to position 5 and give 1405031. A level of 100 would spill
// into the position.
int64_t itemTypeFor(int64_t position, int64_t level, int64_t family, int64_t job, int64_t sex, int64_t playerJob,
                    int64_t playerSex) {
  if (LC::THE_EQUIP_NONE_SEX_REQ(job) == 0) job = playerJob;
  if (sex != 1 && sex != 2) sex = playerSex;
  int64_t digit = position == LC::LEGEND_EQUIP_POSITION_ARMOR ? LC::THE_LEGEND_EQUIP_TAIL_NUM(sex, job)
                                                             : LC::THE_EQUIP_NONE_SEX_REQ(job);
  // The fold comes after the digit is chosen and before the no-job lookup, so that set is tested
  // with the left twin's position.
  if (position == 6 || position == 8 || position == 29 || position == 31) --position;
  if (LC::RX_EQUIP_SECOND_STAGE_NOJOB().count(position)) digit = 0;
  return family * 100000 + position * 1000 + level * 10 + digit;
}

bool canShow(const core::Value& row, const ServerDays& days) {
  if (!row.isTable()) return false;
  const int64_t begin = row.get("begin_days").asInt(), times = row.get("merge_times").asInt(),
                worldLv = row.get("req_world_lv").asInt();
  if (days.openDay < begin) return false;
  // With merge_times 1 and req_world_lv 3, a server merged once waits for merge day 3, while one
  // merged twice is past this test on any merge day.
  return days.mergeCount > times || (days.mergeCount == times && days.mergeDay >= worldLv);
}

SuitScan scanSuit(const std::vector<int64_t>& positions, const std::map<int64_t, int64_t>& wornLevels,
                  std::optional<int64_t> next) {
  SuitScan scan;
  // The running level: lowered by each counted piece, taken as 1 while no
  // piece has counted yet; each piece's name is drawn at the level reached.
  int64_t running = 100;
  for (int64_t p : positions) {
    SuitPiece piece;
    piece.position = p;
    const auto it = wornLevels.find(p);
    const int64_t level = it == wornLevels.end() ? 0 : it->second;
    piece.counted = level >= 1 && (!next || level >= *next);
    if (piece.counted) {
      ++scan.count;
      running = std::min(running, level);
    }
    // With a next level this overwrites the minimum just taken. Without one, worn levels 5, 3 and
    // none draw the pieces at 5, 3 and 3.
    if (next) running = *next;
    if (running == 100) running = 1;
    piece.level = running;
    scan.pieces.push_back(piece);
  }
  scan.level = running == 100 ? 1 : running;
  scan.complete = scan.count >= static_cast<int64_t>(positions.size());
  return scan;
}

SuitScan scanOutfit(const std::vector<int64_t>& positions, const std::map<int64_t, OutfitPiece>& worn, int64_t floorLevel,
                    std::optional<int64_t> next) {
  SuitScan scan;
  int64_t lowest = 0;
  bool any = false;
  for (int64_t p : positions) {
    SuitPiece piece;
    piece.position = p;
    const auto it = worn.find(p);
    const OutfitPiece w = it == worn.end() ? OutfitPiece{} : it->second;
    piece.counted = w.converted && (!next || w.level >= *next);
    piece.level = w.level;
    if (piece.counted) ++scan.count;
    // Unconverted and missing pieces lower the minimum too, a missing one standing at 0: levels 4,
    // none and 6 with a floor of 1 give suit level 1.
    lowest = any ? std::min(lowest, w.level) : w.level;
    any = true;
    scan.pieces.push_back(piece);
  }
  scan.level = std::max(next ? *next : (any ? lowest : 1), floorLevel);
  for (SuitPiece& piece : scan.pieces) piece.level = std::max(next ? *next : piece.level, floorLevel);
  scan.complete = scan.count >= static_cast<int64_t>(positions.size());
  return scan;
}

int64_t keepSelected(const std::vector<int64_t>& ids, int64_t selected) {
  if (std::find(ids.begin(), ids.end(), selected) != ids.end()) return selected;
  return ids.empty() ? 0 : ids.front();
}

void RefineLocks::follow(int64_t itemId, int activated) {
  // Clamping before the comparison lets a count above five match the held 5, so the locks survive
  // a repeated call.
  activated = std::clamp(activated, 0, kSlots);
  if (itemId == itemId_ && activated == activated_) return;
  itemId_ = itemId;
  activated_ = activated;
  for (int j = 0; j < kSlots; ++j) states_[static_cast<size_t>(j)] = j < activated ? Unlocked : Inactive;
}

void RefineLocks::clear() { follow(0, 0); }

bool RefineLocks::toggle(int slot) {
  if (slot < 1 || slot > kSlots) return false;
  State& s = states_[static_cast<size_t>(slot - 1)];
  if (s == Inactive) return false;
  if (s == Locked) {
    s = Unlocked;
    return true;
  }
  // Three activated slots accept two locks; a piece with a single attribute accepts none.
  if (locked() >= activated_ - 1) return false;
  s = Locked;
  return true;
}

RefineLocks::State RefineLocks::state(int slot) const {
  if (slot < 1 || slot > kSlots) return Inactive;
  return states_[static_cast<size_t>(slot - 1)];
}

int RefineLocks::locked() const {
  return static_cast<int>(std::count(states_.begin(), states_.end(), Locked));
}

std::vector<int64_t> RefineLocks::list() const {
  std::vector<int64_t> out;
  for (int j = 0; j < activated_; ++j) out.push_back(states_[static_cast<size_t>(j)] == Locked ? 1 : 0);
  return out;
}

RefineCost refineCost(const core::Value& table, int64_t posKey, int64_t k, int64_t m) {
  RefineCost cost;
  if (!table.isTable()) return cost;
  const core::Value items = table.get("x_reset_consume_it").get(posKey);
  if (!items.isTable() || items.get(1).asInt() == 0) return cost;
  // The reset count and the lock surcharge are summed, and both reset items then carry that same
  // sum.
  int64_t first = k > 0 ? table.get("x_reset_consume_num").get(k).asInt() : 0;
  if (m > 0) first += table.get("x_lock_consume_num").get(m).asInt();
  for (int64_t i = 1; i <= 2; ++i)
    if (const int64_t t = items.get(i).asInt(); t > 0) cost.items.emplace_back(t, first);
  const int64_t common = table.get("cl_costItem").asInt();
  if (common > 0) cost.items.emplace_back(common, k > 0 ? table.get("cl_ss_num").get(k).asInt() : 0);
  return cost;
}

int64_t premiumStars(int64_t value, int64_t minValue, int64_t maxValue) {
  if (maxValue <= minValue) return 10;
  const int64_t above = std::max<int64_t>(value - minValue, 0);
  // The percentage is truncated before the tenth is rounded up: 145 in [100, 200] is 45 percent
  // and 5 stars, while 21 in [0, 200] is 10 percent and 1 star.
  const int64_t percent = above * 100 / (maxValue - minValue);
  return std::min<int64_t>(core::divUp(percent, 10), 10);
}

GodStep godStep(int place, int64_t wornLevel, int64_t topLevel) {
  GodStep step;
  if (place <= 1) {
    step.compose = true;
    step.target = 1;
    return step;
  }
  // Worn 3 of 10 gives target 4 from 3; worn 10 gives target 10 with atTop set. topLevel must be
  // at least 1, or the clamp below gets crossed bounds.
  step.target = std::min(wornLevel + 1, topLevel);
  step.from = std::clamp<int64_t>(step.target - 1, 1, topLevel);
  step.atTop = step.target == topLevel && wornLevel >= topLevel;
  return step;
}

std::string godStepTip(const GodStep& step, bool fromWorn, const std::string& fromName, int64_t owned, int64_t need,
                       const std::string& materialName, const std::string& topTip) {
  if (step.atTop) return topTip;
  if (owned < need) return materialName + "不足";
  if (!step.compose && !fromWorn) return "穿戴" + fromName + "才能合成";
  return "";
}

std::vector<int64_t> openPositions(const std::vector<int64_t>& positions, const std::map<int64_t, int64_t>& openDays,
                                   int64_t serverDay) {
  std::vector<int64_t> out;
  for (int64_t p : positions) {
    const auto it = openDays.find(p);
    if (it == openDays.end() || serverDay >= it->second) out.push_back(p);
  }
  return out;
}

GodLevels godLevels(int64_t kind, std::optional<int64_t> wornLevel, int64_t maxLevel) {
  GodLevels g;
  g.first = kind == 1 ? 0 : 1;
  const int64_t all = std::max<int64_t>(1, maxLevel - g.first + 1);
  if (!wornLevel) return g;
  // Armour worn at level 3 gives 3 + 2 - 1 = 4 entries, levels 1 to 4; a weapon worn at level 0
  // gives 2, levels 0 and 1.
  g.count = static_cast<int>(std::clamp<int64_t>(*wornLevel + 2 - g.first, 1, all));
  return g;
}

}  // namespace game::LegendEquipRules
