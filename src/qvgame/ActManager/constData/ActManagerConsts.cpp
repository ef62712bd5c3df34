#include "qvgame/ActManager/constData/ActManagerConsts.h"

#include "core/base/Runtime.h"

namespace game::ActManagerConsts {

namespace {
struct Registry {
  std::map<int, ActRegistration> rows;
};
}  // namespace

std::map<int, ActRegistration>& ACT_REGESTER_TAB() { return core::Runtime::current().get<Registry>().rows; }

}  // namespace game::ActManagerConsts
