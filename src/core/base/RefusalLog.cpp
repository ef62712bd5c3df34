#include "core/base/RefusalLog.h"

#include "core/base/Runtime.h"
#include "platform/base/RepeatLog.h"

namespace core {

namespace {
// One per runtime: a restart starts with no kinds counted.
struct RefusalLog {
  platform::log::RepeatLog log{kRefusalsWrittenPerSecond};
};
RefusalLog& refusals() { return Runtime::current().get<RefusalLog>(); }
}  // namespace

void writeRefusal(std::string_view kind, std::string_view text) {
  refusals().log.write(platform::log::Level::Error, kind, text);
}
void flushRefusals() { refusals().log.flush(); }
size_t pendingRefusals() { return refusals().log.pending(); }

}  // namespace core
