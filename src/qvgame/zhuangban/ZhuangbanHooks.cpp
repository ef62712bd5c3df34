#include "qvgame/zhuangban/ZhuangbanHooks.h"

namespace game {

HookList<void(int64_t, const SkinSlots&)>& ZhuangbanHooks::otherLooksArrived() {
  static HookList<void(int64_t, const SkinSlots&)> list;
  return list;
}

}  // namespace game
