// The third merge's second-week model: the stage record, each tab's claimable
// flag and each tab's page data.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/base/Value.h"

namespace game {

class ThirdMergeSCWeekModel {
 public:
  struct Flags {
    bool is_open = false, is_hhlc_open = false, is_xylc_open = false;
  };
  void reset();
  core::Value buildMix(int tab, const Flags& f);
  void judge_is_can_get_client(int tab, const Flags& f);
  bool check_red_dot(int tab) const;

  // The rules, exposed for their tests.
  // Shovels: one per ten treasure hunts, less those spent.
  static int64_t shovels(int64_t hunts, int64_t spent) { return hunts / 10 - spent; }
  // A recharge-gift row's shares: recharge over the row's need, at most its limit (0 without a need).
  static int64_t shares(int64_t recharge, int64_t need, int64_t limit);
  // The god-king treasury's first stage shown for the first unclaimed stage s (0: all claimed) of n.
  static int64_t treasuryStart(int64_t firstUnclaimed, int64_t stages);

 private:
  core::Value rowsOf(int tab);
  std::optional<bool> rule(int tab, const core::Value& rows, const Flags& f);
  core::Value actConfigData_;
  std::map<int, bool> ThirdMergeSCTabs_;
};

}  // namespace game
