/*
 * Holds the map lists in the current runtime and returns them by reference, so callers share and
 * change one table.
 */
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"

#include "core/base/Runtime.h"

namespace game::RiChangFuBenConst {

namespace {
struct Tables {
  std::map<int, std::vector<int64_t>> fbMapId;
};
}  // namespace

std::map<int, std::vector<int64_t>>& FB_MAP_ID() { return core::Runtime::current().get<Tables>().fbMapId; }

}  // namespace game::RiChangFuBenConst
