// The third-week family's model: for each of the thirty tabs the record its
// page shows (mixData, with the rows the reward-list page lists), and each
// tab's badge, either stored when the player's module data change or
// computed when the badge system asks.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/base/Value.h"

namespace game {

class ThirdWeekActModel {
 public:
  // The stage record of the activity (read on first need and again after a
  // merge-count change) and the prize rows of a tab (a deep copy; empty when none).
  core::Value rowsOf(int tab);
  void resetTheActConfig() { actConfigData_ = core::Value(); }
  // Re-reads the copy of the second merge event's record.
  void updateMoudleData();
  const core::Value& secondMoudleData() const { return secondMoudleData_; }

  // The tab's record for its page.
  core::Value buildMix(int tab);
  // The stored badge: recomputed by judge (false outside the tab's window,
  // tab 17 excepted), answered by checkRedDot.
  void judge_is_can_get_client(int tab, bool xylcOpen);
  bool check_red_dot(int tab) const;
  // The computed badge of tabs 1, 2, 8-11, 13 and 16 (false for the others);
  // tabs from 3 light only on merge days 15 to 21 inside their window.
  bool check_thrid_week_red_dot(int tab);
  void reset();
  // The lucky continuous recharge's badge: a score reward reached and not taken, or today's
  // recharge at the current tier's charge with that tier not taken.
  static bool xylcRed();
  // Writes the lucky continuous recharge's page fields (track, tiers, level, points, claims,
  // today's recharge) into a page record.
  static void writeLuckyRecharge(core::Value& mix);

  // The rules, exposed for their tests.
  // Discount lines: the rows (by position) shown for b1/b2 purchases on a day offset d.
  static std::pair<int64_t, int64_t> discountRows(int64_t dayOffset, int64_t b1, int64_t b2);
  // Throws left on the rich-man board (0 without a valid cost per throw).
  static int64_t richManRemain(int64_t recharged, int64_t perThrow, int64_t used);
  // 1 not due, 2 claimable, 3 claimed.
  static int64_t multiDailyState(int64_t claimedKey8, int64_t rechargedToday);
  static int64_t multiSevenState(int64_t claimedKey9, int64_t rechargeDays);

 private:
  static bool windowOpen(int tab);
  std::optional<bool> storedRule(int tab, const core::Value& rows, bool xylcOpen);
  std::optional<bool> computedRule(int tab, const core::Value& rows);
  core::Value actConfigData_;
  core::Value secondMoudleData_ = core::Value::table();
  std::map<int, bool> ThirdWeekActTab_;
};

}  // namespace game
