// The holiday events, as far as the daily tasks and the inventory ask them:
// whether the double-task holiday is open and the award multiple it gives,
// and whether a holiday item's jump link has outlived its event. The holiday
// feature keeps no running event yet, so every holiday is closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/Value.h"
#include "qvgame/hud/TransportUtil.h"

namespace game {

// The holiday modules by type.
namespace FestivalConst {
inline constexpr int64_t MODULE_TYPE_BOSS = 42001;  // the festival bosses
}  // namespace FestivalConst

struct FestivalController {
  // The running festival's row of a holiday module (nothing while no festival
  // runs), the type of the festival holding it (0: none), the module's stage
  // (1 when the festival tells none) and the day since the festival began.
  static core::Value get_module_cfg(int64_t /*moduleType*/) { return core::Value(); }
  static int64_t get_module_actType(int64_t /*moduleType*/) { return 0; }
  static int64_t get_festival_step(int64_t /*moduleType*/) { return 1; }
  static int64_t get_open_day(int64_t /*festivalType*/) { return 1; }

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
