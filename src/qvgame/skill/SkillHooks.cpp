// The skills' hooks into the shared floor and the hosting features.
#include "qvgame/skill/SkillHooks.h"

#include "qvgame/bag/BagHooks.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace game {

HookList<void()>& SkillHooks::breaksChanged() {
  static HookList<void()> list;
  return list;
}

CLIENT_HOOKS(skill) {
  // A job skill book asks its job changes before it may be used.
  BagHooks::bookJobChanges().set([](int64_t itemType) -> int64_t {
    const auto& books = SkillConsts::PRO_SKILL_BOOK_LIMIT();
    const auto it = books.find(itemType);
    return it == books.end() ? 0 : it->second;
  });
}

}  // namespace game
