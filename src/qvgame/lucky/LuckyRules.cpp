#include "qvgame/lucky/LuckyRules.h"

#include <utility>

namespace game::LuckyRules {

namespace {
Step step(Act act, std::string tip = {}, int64_t oilId = 0, bool autoBuy = false) {
  Step st;
  st.act = act;
  st.tip = std::move(tip);
  st.oilId = oilId;
  st.autoBuy = autoBuy;
  return st;
}
}  // namespace

Step blessOnce(const State& s) {
  if (!s.weapon) return step(Act::Stop, "没有穿戴武器");
  if (s.luck >= MaxLuckyValue) return step(Act::Stop, "幸运已提升到最大等级");
  if (s.inFlight) return step(Act::Wait);
  if (s.luck >= kThreshold) return step(Act::Ask, "", s.oilId, s.autoBuy);
  return step(Act::Send, "", s.oilId, s.autoBuy);
}

Step startAuto(const State& s) {
  if (!s.weapon) return step(Act::Stop);
  if (s.autoBuy && s.diamonds <= 0 && s.oilId == 0) return step(Act::Stop, "钻石不足");
  return step(Act::Send);
}

Step tick(const State& s) {
  if (!s.weapon) return step(Act::Stop);
  if (s.luck >= MaxLuckyValue) return step(Act::Stop);
  // One blessing at a time: the next waits for the weapon's update, so the
  // threshold and the top are tested on the luck the server gave.
  if (s.inFlight) return step(Act::Wait);
  if (s.oilId == 0) {
    if (!s.autoBuy) return step(Act::Stop, "祝福油不足，无法祝福");
    if (s.diamonds < static_cast<double>(s.oilPrice)) return step(Act::Stop);
    // Diamonds buy oil only below the threshold; at it automatic blessing stops.
    if (s.luck >= kThreshold) return step(Act::Stop);
    return step(Act::Send, "", 0, true);
  }
  if (!s.confirmed && s.luck >= kThreshold) return step(Act::Ask, "", s.oilId, s.autoBuy);
  return step(Act::Send, "", s.oilId, s.autoBuy);
}

}  // namespace game::LuckyRules
