/*
 * Holds the single listener list, created on first use.
 */
#include "qvgame/shenqi/shenqiHooks.h"

namespace game {

HookList<void()>& shenqiHooks::stateChanged() {
  static HookList<void()> list;
  return list;
}

}  // namespace game
