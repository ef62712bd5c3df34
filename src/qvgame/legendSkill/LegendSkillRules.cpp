/*
 * Judges job changes, talents, skill levels and extra attributes purely from the values passed in,
 * keeping no state between calls. A job change runs from thresholds() through conditions(), which
 * asks the caller's reader for progress, to metCount() and judgeJobChange(). The judge functions
 * return at the first requirement that fails, so the order of their checks decides which refusal
 * is reported when several apply.
 */
#include "qvgame/legendSkill/LegendSkillRules.h"

#include <algorithm>

#include "qvgame/global/model/constData/LegendSkillConst.h"

namespace game::LegendSkillRules {

using core::Value;

// With 10 rows, 3 made gives step 4 and 10 made stays at 10; the outer max keeps the step at 1
// even when there are no rows.
int64_t nextStep(int64_t made, int64_t rows) { return std::max<int64_t>(1, std::min(made + 1, rows)); }

std::array<int64_t, 4> thresholds(const Value& row) {
  return {row.get("level_require").asInt(), row.get("req_monster_layer").asInt(), row.get("req_kill_boss_times").asInt(),
          row.get("target_level").asInt()};
}

std::array<Condition, 4> conditions(const Value& row, int64_t step, const Reader& read) {
  std::array<Condition, 4> out{};
  const auto& getters = LegendSkillConst::TURN_TIMES_CONDITION();
  const auto g = getters.find(step);
  const std::array<int64_t, 4> need = thresholds(row);
  for (size_t c = 0; c < 4; ++c) {
    // A step without an entry in the getter table has all four conditions read from the server's
    // count.
    const int64_t type = g == getters.end() ? LegendSkillConst::GETTER_SERVER_COUNT : g->second[c];
    out[c].need = need[c];
    out[c].have = read ? read(type, need[c]) : 0;
    // Replaced after the read, so the reader still receives the row's threshold while met()
    // compares with the six slots.
    if (type == LegendSkillConst::GETTER_SIGNETS) out[c].need = 6;
  }
  return out;
}

int64_t metCount(const std::array<Condition, 4>& c) {
  return std::count_if(c.begin(), c.end(), [](const Condition& x) { return x.met(); });
}

Condition shownCondition(Condition c, bool first) {
  // Division drops the remainder: 2999 of 3000 becomes 2 of 3, still unmet.
  if (first && c.need >= 1000) {
    c.have /= 1000;
    c.need /= 1000;
  }
  return c;
}

Gate judgeJobChange(int64_t made, int64_t rows, const std::array<Condition, 4>& c, int64_t coins, int64_t price) {
  // Tested first because nextStep() stays on the last row, whose conditions may well be met
  // already.
  if (made >= rows) return Gate::AtLast;
  if (metCount(c) < 4) return Gate::ConditionsUnmet;
  if (coins < price) return Gate::CoinsShort;
  return Gate::Ok;
}

std::string gateTip(Gate g) {
  switch (g) {
    case Gate::AtLast: return "已满级";
    case Gate::ConditionsUnmet: return "转职条件未达成";
    case Gate::CoinsShort: return "金币不足";
    case Gate::Ok: break;
  }
  return "";
}

TalentGate judgeTalent(const Value& next, int64_t jobChanges, int64_t points) {
  if (!next.isTable()) return TalentGate::AtTop;
  if (jobChanges < next.get("req_turnpost_times").asInt()) return TalentGate::NeedsJobChange;
  if (points < next.get("req_tf").asInt()) return TalentGate::PointsShort;
  return TalentGate::Ok;
}

int64_t spentPoints(const Value& levels, const std::array<int64_t, 6>& at) {
  // Levels {2, 0, 0, 0, 0, 0} add up rows 1 and 2 of type 1 and nothing else.
  int64_t sum = 0;
  for (int64_t t = 1; t <= 6; ++t)
    for (int64_t l = 1; l <= at[t - 1]; ++l) sum += levels.get(t).get(l).get("req_tf").asInt();
  return sum;
}

int64_t topLevel(const core::Value& rows) {
  // Counting ends at the first gap, so rows 1, 2 and 4 give 2.
  int64_t top = 0;
  while (rows.get(top + 1).isTable()) ++top;
  return top;
}

core::Value nextLevelRow(const core::Value& rows, int64_t level) {
  const int64_t top = topLevel(rows);
  if (top == 0) return rows;
  return rows.get(std::max<int64_t>(1, std::min(top, level + 1)));
}

LearnStep judgeLearn(const core::Value& rows, const SkillState& s) {
  // The floor of 1 lets a skill without numbered rows be learnt once: level 0 passes, level 1 is
  // at the top.
  if (s.level >= std::max<int64_t>(1, topLevel(rows))) return LearnStep::AtTop;
  const core::Value next = nextLevelRow(rows, s.level);
  const int64_t jobs = next.get("req_turnpost_times").asInt(), item = next.get("req_itemtype").asInt();
  if (jobs != 0 && s.jobChanges < jobs) return LearnStep::NeedsJobChange;
  if (item != 0 && s.itemsHeld < next.get("req_item_num").asInt()) return LearnStep::NeedsItem;
  if (s.exp < next.get("exp").asInt()) return LearnStep::ExpShort;
  // A first level that wants a job change and an item is learnt by using the item.
  if (s.level == 0 && jobs != 0 && item != 0) return LearnStep::UseItem;
  return LearnStep::Send;
}

LearnGate judgeLearnRequest(const core::Value& rows, const SkillState& s, int64_t asked, int64_t playerLevel) {
  const core::Value row = rows.get(asked);
  // Only the very next level is accepted: at level 3 that is 4, so repeating the request once 4 is
  // reached is refused.
  if (asked != learnTarget(s.level) || !row.isTable()) return LearnGate::NotLearnable;
  if (playerLevel < row.get("req_level").asInt()) return LearnGate::LevelShort;
  if (s.jobChanges < row.get("req_turnpost_times").asInt()) return LearnGate::NeedsJobChange;
  if (s.exp < row.get("exp").asInt()) return LearnGate::ExpShort;
  if (row.get("req_itemtype").asInt() > 0 && s.itemsHeld < row.get("req_item_num").asInt()) return LearnGate::ItemShort;
  return LearnGate::Ok;
}

AttrGate judgeAttr(const std::vector<int64_t>& reqLevels, int slot, int64_t skillLevel, int64_t jobChanges, int64_t activeBits) {
  // The range check must stay ahead of the bit test and of the index slot - 1 into reqLevels.
  if (slot < 1 || slot > static_cast<int>(reqLevels.size()) || slot > 32) return AttrGate::NoSuchSlot;
  if (attrActive(activeBits, slot)) return AttrGate::Active;
  if (jobChanges < 1) return AttrGate::NeedsJobChange;
  if (skillLevel < reqLevels[static_cast<size_t>(slot - 1)]) return AttrGate::LevelShort;
  return AttrGate::Ok;
}

bool anyAttrOpen(const std::vector<int64_t>& reqLevels, int slots, int64_t skillLevel, int64_t jobChanges, int64_t activeBits) {
  for (int i = 1; i <= slots; ++i)
    if (judgeAttr(reqLevels, i, skillLevel, jobChanges, activeBits) == AttrGate::Ok) return true;
  return false;
}

// Goes by the highest active slot, not the first free one: with 4 slots and bits 101 it gives 4,
// and with all four active it stays at 4.
int headerAttrSlot(int slots, int64_t activeBits) {
  int highest = 0;
  for (int i = 1; i <= slots; ++i)
    if (attrActive(activeBits, i)) highest = i;
  return std::min(std::max(1, highest + 1), std::max(1, slots));
}

}  // namespace game::LegendSkillRules
