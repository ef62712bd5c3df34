// The status icons of the three heads: which statuses of an actor show (those
// whose status row has an icon), one list item drawn for a status, and the
// status window opened for the actor when an icon is tapped.
#pragma once

#include <cstdint>
#include <vector>

class ObjectVo;
namespace qv {
class Widget;
}

namespace game {

struct HudStatusIcons {
  // The ids of the actor's statuses that have an icon.
  static std::vector<int64_t> shown(const ObjectVo& vo);
  // Draws the status's icon at its natural size on the item; a status without
  // a row or an icon is logged ("Status error id ====") and the item stays empty.
  static bool fill(qv::Widget* item, int64_t statusId);
  // Opens "StatusBar" for the actor.
  static void openStatusBar(int64_t roleId);
};

}  // namespace game
