#include "core/base/Logging.h"

#include <atomic>

#include "core/utils/Utility.h"
#include "platform/qv/Logger.h"

namespace core {

namespace {
std::atomic<bool> silenced{false};
}

bool releasePrintSilenced() { return silenced.load(); }
void setReleasePrintSilenced(bool s) { silenced.store(s); }

std::string errorMessageText(const Value& msg) {
  if (msg.isTable()) return table::print(msg);
  return detail::joinLogText(msg);
}

void writeErrorLine(const std::string& msg, const std::string* further) {
  qv::Logger::getSingleton().logEvent(msg, qv::LL_ERROR);
  // The console and the native log are one sink here, so the message itself
  // is not printed a second time; further arguments reach the console only.
  if (further) release_print(msg, *further);
}

}  // namespace core
