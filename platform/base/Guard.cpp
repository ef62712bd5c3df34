#include "platform/base/Guard.h"

#include "platform/base/Error.h"
#include "platform/base/Log.h"

namespace platform {

namespace {
FailureHandler& handler() {
  static FailureHandler h;
  return h;
}
}  // namespace

void setFailureHandler(FailureHandler h) { handler() = std::move(h); }

void reportFailure(std::exception_ptr e) {
  if (handler()) {
    try {
      handler()(e);
      return;
    } catch (...) {
      // A failing handler must not take the caller down; fall back to the log.
    }
  }
  FailureInfo info = describe(e);
  log::write(log::Level::Error, info.message + "\n" + info.backtrace);
}

}  // namespace platform
