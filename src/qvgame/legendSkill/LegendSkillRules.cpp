#include "qvgame/legendSkill/LegendSkillRules.h"

#include <algorithm>

#include "qvgame/legendSkill/constData/LegendSkillConst.h"

namespace game::LegendSkillRules {

using core::Value;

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
    const int64_t type = g == getters.end() ? LegendSkillConst::GETTER_SERVER_COUNT : g->second[c];
    out[c].need = need[c];
    out[c].have = read ? read(type, need[c]) : 0;
    if (type == LegendSkillConst::GETTER_SIGNETS) out[c].need = 6;
  }
  return out;
}

int64_t metCount(const std::array<Condition, 4>& c) {
  return std::count_if(c.begin(), c.end(), [](const Condition& x) { return x.met(); });
}

Gate judgeJobChange(int64_t made, int64_t rows, const std::array<Condition, 4>& c, int64_t coins, int64_t price) {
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
  int64_t sum = 0;
  for (int64_t t = 1; t <= 6; ++t)
    for (int64_t l = 1; l <= at[t - 1]; ++l) sum += levels.get(t).get(l).get("req_tf").asInt();
  return sum;
}

}  // namespace game::LegendSkillRules
