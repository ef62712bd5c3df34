/*
 * Pure functions over plain numbers and one table row: the target functions pick the next tier,
 * badge() weighs that target against the player's means, and hotBloodSet() judges the set. They
 * keep no state.
 */
#include "qvgame/ShenZhuang/ShenZhuangRules.h"

#include <algorithm>

#include "qvgame/ShenZhuang/constData/ShenZhuangConst.h"

namespace game::ShenZhuangRules {

namespace SC = ShenZhuangConst;

Target targetOf(int64_t entry, int64_t wornGodType, int64_t wornId) {
  Target t;
  t.position = SC::positionOf(entry);
  if (wornGodType != 0) {
    t.tier = SC::tierOf(wornGodType) + 1;
    t.itemId = wornId;
    t.top = t.tier > SC::topTier();
  } else {
    // With nothing worn, position 1 starts at tier 0 and the others at tier 1; itemId keeps its
    // default of 1.
    t.tier = t.position == 1 ? 0 : 1;
  }
  return t;
}

Target hotBloodTargetOf(int64_t entry, int64_t wornHotBloodType, int64_t wornId) {
  Target t;
  t.position = SC::hotBloodPositionOf(entry);
  if (wornHotBloodType != 0) {
    t.tier = SC::tierOf(wornHotBloodType) + 1;
    t.itemId = wornId;
  } else {
    t.tier = SC::STAGE_RX_FIRST;
  }
  t.top = t.tier > SC::STAGE_RX_NUM;
  return t;
}

bool levelMet(const core::Value& row, int64_t rebirths, int64_t level) {
  const int64_t req = row.get("req_level").asInt();
  // A req_level of 2000 asks for 2 rebirths and ignores the level; 80 asks for level 80.
  return req >= 1000 ? rebirths >= req / 1000 : level >= req;
}

bool badge(const Target& t, const core::Value& row, const BadgeFacts& f) {
  if (f.level < SC::kLevelNeeded || f.holdsHotBlood || t.top || !row.isTable()) return false;
  return f.fragments >= row.get("req_item_num").asInt() && levelMet(row, f.rebirths, f.level);
}

SetState hotBloodSet(int kind, const std::map<int64_t, int64_t>& tiers) {
  SetState s;
  const int64_t last = kind == 1 ? 2 : 10;
  // Starting at 7 caps the set tier: pieces of tiers 7 and 6 give 6, two of tier 8 give 7.
  int64_t tier = 7;
  for (int64_t slot = 1; slot <= last; ++slot) {
    const auto it = tiers.find(slot);
    if (it == tiers.end()) continue;
    ++s.count;
    tier = std::min(tier, it->second);
  }
  s.active = s.count == last;
  s.tier = s.active ? tier : 6;
  return s;
}

}  // namespace game::ShenZhuangRules
