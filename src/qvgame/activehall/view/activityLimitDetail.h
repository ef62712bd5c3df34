// The limited-time page's texts and its detail panel: a row's level and time
// texts for the list, and the panel that shows the chosen row's character,
// level, hours, rules and prizes (one tile per prize in a centred row, a tap
// on a tile tells what the item is).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "platform/qv/Widget.h"

namespace game {

class BaseView;

namespace activityLimitTexts {
// "%d级", or "%d转" with the rebirths once the requirement is above 999.
std::string levelText(int64_t levelLimit);
// The list's time of a row: "每天" or "每周" and its weekdays, then the start.
std::string listTime(const core::Value& row);
// The siege's time: "周" with the day it is fought on and "20:00". On the
// fourth open-server day (or the sixth merged one) that is today; otherwise
// the first of its weekdays from today on, or its first weekday.
std::string siegeTime(const core::Value& row, int weekday, int64_t openDay, int64_t mergeDay);
// The row's hours, "start-end".
std::string hours(const core::Value& row);
}  // namespace activityLimitTexts

class activityLimitDetail {
 public:
  static constexpr float kTileStep = 85;
  // `panel` holds npcName, level, time, the ScrollView1 with dest, the marker
  // s_itemStart and the first prize tile award1.
  activityLimitDetail(BaseView& owner, qv::Widget* panel);

  // Fills the panel from an activity row; a nil row empties it.
  void show(const core::Value& row);
  // The prizes shown, in tile order.
  const std::vector<int64_t>& prizes() const { return prizes_; }
  qv::Widget* tile(size_t k) const { return k < tiles_.size() ? tiles_[k] : nullptr; }

 private:
  void showRules(const std::string& markup);
  void showAward(const core::Value& items);
  qv::Widget* tileAt(size_t k);
  BaseView& owner_;
  qv::Widget* panel_;
  std::vector<qv::Widget*> tiles_;
  std::vector<int64_t> prizes_;
};

}  // namespace game
