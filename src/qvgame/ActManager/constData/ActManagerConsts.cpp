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

}  // namespace game::ActManagerConsts
