/*
 * Tells whether the run counts as a release and carries out restarts in two steps: restartGame()
 * only sets a flag, and runPendingRestart() later acts on it. The bridge facts live in the Runtime
 * and go with it, while the flag and the entry sit in a function static that outlives the rebuild.
 */
#include "core/base/Lifecycle.h"

#include "core/settings/Config.h"
#include "core/base/ErrorHandler.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"

namespace core {

namespace {

// The SDK bridge's facts, per run: a restart loads the bridge again.
struct SdkBridgeState {
  bool loaded = false;
  SdkBridgeFacts facts;
};

struct RestartState {
  std::function<void()> entry;
  bool pending = false;
};

RestartState& restart() {
  static RestartState s;
  return s;
}

}  // namespace

void setSdkBridgeLoaded(SdkBridgeFacts facts) {
  auto& s = Runtime::current().get<SdkBridgeState>();
  s.loaded = true;
  s.facts = std::move(facts);
}

bool isRelese() {
  auto& s = Runtime::current().get<SdkBridgeState>();
  if (s.loaded) {
    if (s.facts.windows) return s.facts.writablePath.find("public") != std::string::npos;
    return true;
  }
  if (Config::isLoaded()) return Config::instance().text("channel") != "0";
  return false;
}

void setEntry(std::function<void()> entry) { restart().entry = std::move(entry); }

void restartGame() {
  log_info("restart requested");
  restart().pending = true;
}

bool restartPending() { return restart().pending; }

bool runPendingRestart() {
  if (!restart().pending) return false;
  // Cleared before the entry runs, so a restart requested by the entry itself stays pending for
  // the next call.
  restart().pending = false;
  Runtime::rebuild();
  installGlobalErrorHandler();
  if (restart().entry) {
    // Runs a copy, so the entry may call setEntry() without destroying the function being
    // executed.
    std::function<void()> entry = restart().entry;
    pcall(entry);
  }
  return true;
}

}  // namespace core
