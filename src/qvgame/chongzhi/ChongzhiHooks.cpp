#include "qvgame/chongzhi/ChongzhiHooks.h"

namespace game {

HookList<void()>& ChongzhiHooks::depositChanged() {
  static HookList<void()> list;
  return list;
}

HookSlot<void()>& ChongzhiHooks::openRechargePage() {
  static HookSlot<void()> slot;
  return slot;
}

}  // namespace game
