// What the parts of the UI helper toolkit (core/UIUtil.h) share: the award
// and item entry records, the award types and the fight panel's options.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Weak.h"
#include "platform/qv/Widget.h"
#include "platform/qv/Actions.h"

namespace core {

class UIUtil;

class View;

// An award as the data tables and the server give it.
struct Award {
  int64_t type = 0;  // a currency or point type, or an item type
  int64_t id = 0;    // the item type id; 0 for a currency
  double num = 0;
};

// An item entry made from parallel award lists.
struct ItemEntry {
  int64_t item_type = 0;
  double item_num = 0;
  bool operator==(const ItemEntry& o) const { return item_type == o.item_type && item_num == o.item_num; }
};

// What the game constants say about one award type.
struct AwardTypeInfo {
  std::string name;                            // the currency's display name; empty for item types
  std::string icon;                            // its icon picture; empty for none
  std::function<double(int64_t level)> count;  // multiplier by the player's level, or none
};

// Options of the fight-power panel.
struct FightOptions {
  std::vector<int64_t> newAttrIds{};
  bool hasNewAttrIds = false;
  float offy = 0;
  std::optional<std::string> fightBg{};  // default "zhandoulibg_a1.png"; "" for none
  bool is_show_up = false;
};

}  // namespace core
