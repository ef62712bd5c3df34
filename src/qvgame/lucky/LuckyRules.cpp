#include "qvgame/lucky/LuckyRules.h"

namespace game::LuckyRules {

Step blessOnce(const State& s) {
  if (!s.weapon) return {Act::Stop, "没有穿戴武器"};
  if (s.luck >= MaxLuckyValue) return {Act::Stop, "幸运已提升到最大等级"};
  if (s.inFlight) return {Act::Wait};
  if (s.luck >= kThreshold) return {Act::Ask, "", s.oilId, s.autoBuy};
  return {Act::Send, "", s.oilId, s.autoBuy};
}

Step startAuto(const State& s) {
  if (!s.weapon) return {Act::Stop};
  if (s.autoBuy && s.diamonds <= 0 && s.oilId == 0) return {Act::Stop, "钻石不足"};
  return {Act::Send};
}

Step tick(const State& s) {
  if (!s.weapon) return {Act::Stop};
  if (s.luck >= MaxLuckyValue) return {Act::Stop};
  // One blessing at a time: the next waits for the weapon's update, so the
  // threshold and the top are tested on the luck the server gave.
  if (s.inFlight) return {Act::Wait};
  if (s.oilId == 0) {
    if (!s.autoBuy) return {Act::Stop, "祝福油不足，无法祝福"};
    if (s.diamonds < static_cast<double>(s.oilPrice)) return {Act::Stop};
    // Diamonds buy oil only below the threshold; at it automatic blessing stops.
    if (s.luck >= kThreshold) return {Act::Stop};
    return {Act::Send, "", 0, true};
  }
  if (!s.confirmed && s.luck >= kThreshold) return {Act::Ask, "", s.oilId, s.autoBuy};
  return {Act::Send, "", s.oilId, s.autoBuy};
}

}  // namespace game::LuckyRules
