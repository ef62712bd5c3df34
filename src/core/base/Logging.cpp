#include "core/base/Logging.h"

#include <atomic>

namespace core {

namespace {
std::atomic<bool> silenced{false};
}

bool releasePrintSilenced() { return silenced.load(); }
void setReleasePrintSilenced(bool s) { silenced.store(s); }

}  // namespace core
