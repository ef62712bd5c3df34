/*
 * Looks the single toolkit instance up in the current Runtime.
 */
#include "core/UIUtil.h"

#include "core/base/Runtime.h"

namespace core {

UIUtil& UIUtil::instance() { return Runtime::current().get<UIUtil>(); }

}  // namespace core
