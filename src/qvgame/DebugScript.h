// The developer script of desktop builds, run by the key F5: it (re)defines
// the name sweep autosaybb and opens the martial-soul stone award window.
// The script is a routine built into the client, not code loaded from a file.
//
// The name sweep pairs every adjective of the random-name tables with the
// nouns of its list (men's, then women's), one test chat line every 0.5 s;
// an adjective whose last character already took every noun once is
// skipped after that character's second adjective.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/managers/TimerManager.h"

namespace game {

class NameSweep {
 public:
  // One step: at most one line sent; the name sent, if any.
  std::optional<std::string> tick();
  bool ended() const { return kind_ > 3; }
  int kind() const { return kind_; }

 private:
  int kind_ = 2;
  int64_t adjective_ = 1;
  int64_t noun_ = 1;
  std::map<std::string, int64_t> lastCharCount_;
};

struct DebugScript {
  // The key F5.
  static void run();
  // Starts a name sweep on its own 0.5 s timer; available once run() ran.
  static void autosaybb();
  static bool autosaybbDefined();
  // Sweeps started and not yet ended.
  static int runningSweeps();
};

}  // namespace game
