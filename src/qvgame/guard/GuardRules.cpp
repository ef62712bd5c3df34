/*
 * Answers the guardians' questions from table rows and item types handed in, and holds no state,
 * so its functions can be called in any order. nextRow and the view's last-level checks rest on
 * lastLevel's count, while suitInfo reads tiers out of item type digits and yields the piece that
 * suitItemTypes starts from.
 */
#include "qvgame/guard/GuardRules.h"

#include <algorithm>
#include <cmath>

#include "qvgame/guard/constData/GuardConst.h"
#include "core/utils/Arith.h"

namespace game::GuardRules {

using core::Value;

int64_t lastLevel(const Value& rows) {
  if (!rows.isTable()) return 0;
  // Rows count from 1 without a gap: with rows 1, 2 and 4 the result is 2.
  int64_t n = 0;
  while (rows.get(n + 1).isTable()) ++n;
  return n;
}

Value nextRow(const Value& rows, int64_t level) {
  const int64_t last = lastLevel(rows);
  if (last == 0) return Value();
  return rows.get(std::clamp<int64_t>(level + 1, 1, last));
}

Stage stageOf(int64_t level) {
  if (level <= 0) return {};
  const int64_t stage = core::divUp(level, 10);
  const int64_t step = level % 10 == 0 ? 10 : level % 10;
  return {stage, step};
}

SuitState suitInfo(int64_t type, const std::map<int64_t, int64_t>& worn, std::optional<int64_t> forceLevel) {
  SuitState s;
  // Above any tier digit, so part 1 sets it. A missing part counts as tier 1 with item type 0, and
  // on equal tiers the earlier part stays.
  int64_t lowest = 100;
  for (int64_t part = 1; part <= GuardConst::kParts; ++part) {
    const auto it = worn.find(part);
    const int64_t tier = it == worn.end() ? 1 : GuardConst::tierOfPiece(it->second);
    if (tier < lowest) {
      lowest = tier;
      s.lowestItemType = it == worn.end() ? 0 : it->second;
    }
  }
  // A forced tier changes the tier and the count, but lowestItemType still comes from the worn
  // pieces.
  const int64_t tier = forceLevel.value_or(lowest);
  for (const auto& [part, itemType] : worn)
    if (part >= 1 && part <= GuardConst::kParts && GuardConst::tierOfPiece(itemType) >= tier) ++s.count;
  s.tier = std::min<int64_t>(tier, 10);
  s.active = s.count >= GuardConst::kParts;
  const std::string name = GuardConst::nameOf(type);
  s.heading = "<font color='#d4b75e'>" + std::to_string(s.tier) + "阶" + name + "守护</font>";
  s.heading += s.active ? "<font color='#09c300'>(已激活)</font>"
                        : "<font color='#e00000'>(" + std::to_string(s.count) + "/8)</font>";
  return s;
}

std::pair<int64_t, int64_t> suitItemTypes(int64_t type, bool active, int64_t lowestItemType) {
  const int64_t base = active && lowestItemType != 0 ? lowestItemType : GuardConst::firstPiece(type);
  return {base, base + 100};
}

int partAtTouch(double x, double y) {
  // A touch at (230, 125) has angle 0, so r is 337.5, the sector is 8 and the part is 3.
  const double a = std::atan2(y - 125, x - 130) * 180.0 / M_PI;
  double r = std::fmod(360.0 - (a + 22.5), 360.0);
  if (r < 0) r += 360.0;
  const int sector = static_cast<int>(std::ceil(r / 45.0));
  static const int kParts[9] = {1, 4, 5, 6, 7, 8, 1, 2, 3};
  return kParts[std::clamp(sector, 0, 8)];
}

std::optional<std::string> levelUpRefusal(int64_t type, const Asking& a) {
  if (a.mergeDay <= 0) return "合服后开启守护系统";
  if (a.allLevel < 3000) return "3转开启守护系统";
  if (a.last == 0 || a.level >= a.last) return GuardConst::nameOf(type) + "守护已满级";
  if (a.have < a.need) return "道具不足";
  return std::nullopt;
}

int64_t scaled(int64_t value, std::optional<int64_t> percent) {
  if (!percent) return value;
  return static_cast<int64_t>(std::floor(static_cast<double>(value) * static_cast<double>(*percent) / 100.0));
}

}  // namespace game::GuardRules
