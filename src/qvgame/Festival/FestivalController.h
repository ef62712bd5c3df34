// The holiday events, as far as the daily tasks and the inventory ask them:
// whether the double-task holiday is open and the award multiple it gives,
// and whether a holiday item's jump link has outlived its event. The holiday
// feature keeps no running event yet, so every holiday is closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "qvgame/hud/TransportUtil.h"

namespace game {

struct FestivalController {
  static bool is_task_double_open() { return false; }
  static int get_task_double() { return is_task_double_open() ? 2 : 1; }

  // For a jump link into the holiday events: false while a running holiday
  // event lists the item, true otherwise (the item is used directly). No
  // value for links elsewhere and for malformed links.
  static std::optional<bool> check_use_item_out_time(std::string_view link, int64_t /*itemType*/) {
    const std::optional<TransportUtil::Link> l = TransportUtil::parseLink(link);
    if (!l) return std::nullopt;
    const int64_t group = l->id / 100;
    if (group < TransportUtil::SYS_FESTIVAL || group > TransportUtil::SYS_FESTIVAL_3) return std::nullopt;
    return true;  // no holiday event runs, so none lists the item
  }
};

}  // namespace game
