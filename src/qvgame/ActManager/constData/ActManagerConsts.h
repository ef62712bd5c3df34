// The activity manager's constants: the registry of activity families.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace game::ActManagerConsts {

// One activity type's registration.
struct ActRegistration {
  // One row per tab, in tab order; the manager reads `uiName`, the UI name
  // of the tab's page.
  std::vector<core::Value> tabs;
  // The global name of the family controller that owns the activity type.
  std::string family;
  // The event id that pages send as the first argument of a claim.
  int64_t claimEvent = 0;
  // The family controller's open check of a tab; none: every tab is closed.
  std::string openCheck;
};

// Activity type to its registration. Families add their rows at start-up.
std::map<int, ActRegistration>& ACT_REGESTER_TAB();

}  // namespace game::ActManagerConsts

namespace game::MeiRiMuBiaoConst {
// The inspection mode of the activity ranking pages.
inline constexpr int64_t MRMB_REQU_TYPE = 301;
}  // namespace game::MeiRiMuBiaoConst
