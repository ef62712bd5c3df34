// What an event family offers the activity manager. A family controller (a
// feature controller published under the name of its registration row's
// field 2) implements this besides its BaseController; the manager reaches it
// through that global.
#pragma once

#include <optional>

#include "core/base/Value.h"

namespace game {

class ActFamily {
 public:
  virtual ~ActFamily() = default;
  // Builds the data of a tab (the selected tab when none is given) and hands
  // it to ActManagerController::updateTheChildView.
  virtual void updateTheMoudelData(std::optional<int> tab) = 0;
  // The family's open check (field 4 of its registration row): true while
  // the tab is available now.
  virtual bool check_need_close(int tab) = 0;
  // Recomputes a tab's badge from the tab's prize rows (a deep copy); asked
  // when a first-login badge of the tab is cleared.
  virtual void updateTheChildRed(int tab, const core::Value& rows) {
    (void)tab;
    (void)rows;
  }
  // Whether something can be claimed at a tab or slot (as the family numbers
  // its flags); asked by the badge predicates.
  virtual bool check_red_dot(int index) = 0;
  // Recomputes the claim flags that check_red_dot answers.
  virtual void judge_is_can_get_client(int slot) { (void)slot; }
};

}  // namespace game
