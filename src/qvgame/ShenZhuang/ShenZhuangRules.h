// The god equipment's rules that need no window: the upgrade an entry asks
// for (its target tier and the piece named), whether an upgrade row's level
// condition holds, the badge of an entry, and the hot-blood set state.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/base/Value.h"

namespace game::ShenZhuangRules {

struct Target {
  int64_t position = 0;
  int64_t tier = 0;    // the tier asked for
  int64_t itemId = 1;  // the worn piece's id, 1 when the slot holds none
  bool top = false;    // the worn piece is at the top tier
};
// `wornGodType`/`wornId`: the god piece worn in the entry's slot (0 when none).
Target targetOf(int64_t entry, int64_t wornGodType, int64_t wornId);

// The hot-blood upgrade an entry asks for: the worn hot-blood piece's tier + 1
// with its id, or the first hot-blood tier with id 1 when the slot holds none.
Target hotBloodTargetOf(int64_t entry, int64_t wornHotBloodType, int64_t wornId);

// rebirths and level of the player against a row's req_level (1000 and more: rebirths).
bool levelMet(const core::Value& row, int64_t rebirths, int64_t level);

struct BadgeFacts {
  int64_t level = 0, rebirths = 0;
  bool holdsHotBlood = false;  // for the entry's slot
  int64_t fragments = 0;
};
// The entry's badge: false below level 50, with a hot-blood piece held, at the
// top tier, and when the upgrade table has no row for the target (an empty
// table shows nothing to do).
bool badge(const Target& t, const core::Value& row, const BadgeFacts& f);

// The hot-blood set of slots 1-2 (kind 1) or 1-10 (kind 2): active, set tier, count.
struct SetState {
  bool active = false;
  int64_t tier = 6, count = 0;
};
SetState hotBloodSet(int kind, const std::map<int64_t, int64_t>& hotBloodTierBySlot);

}  // namespace game::ShenZhuangRules
