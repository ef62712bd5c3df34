#include "qvgame/ActManager/constData/ActManagerConsts.h"

#include "core/base/Runtime.h"

namespace game::ActManagerConsts {

namespace {
// The tables live in the runtime object: a restart rebuilds them empty and
// the families fill them again when they are initialised.
struct Registry {
  std::map<int, ActRegistration> rows;
  std::map<int, IndexMapping> mappings;
  std::map<int, std::map<int, bool>> firstRed;
};
Registry& registry() { return core::Runtime::current().get<Registry>(); }
}  // namespace

std::map<int, ActRegistration>& ACT_REGESTER_TAB() { return registry().rows; }
std::map<int, IndexMapping>& ACT_INDEX_TO_MOUDLE_MAPPING() { return registry().mappings; }
std::map<int, std::map<int, bool>>& ACT_FIRST_RED_TABS() { return registry().firstRed; }

const std::map<int, bool>& ACT_TYPE_TO_VIEW() {
  static const std::map<int, bool> views{{1, true}, {2, true}, {3, true}, {4, true}};
  return views;
}

// The recharge rankings: the cross-server event's and the first merge's,
// numbered after the rank service's activity rankings.
const std::map<int, int64_t>& ACT_CZPM_RANK() {
  static const std::map<int, int64_t> ranks{{CROSS_SERVER_ACT_TYPE, 107}, {HEFU_ACT_TYPE, 108}};
  return ranks;
}

int64_t czpmRankOf(int actType) {
  auto it = ACT_CZPM_RANK().find(actType);
  return it == ACT_CZPM_RANK().end() ? 0 : it->second;
}

}  // namespace game::ActManagerConsts
