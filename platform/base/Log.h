// The native logger (spdlog). Lines go to the console and, once a file is
// opened, to the log file; tests attach a capture to read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void write(Level level, std::string_view text);
// Lines below this level are dropped (default Debug).
void setLevel(Level level);
Level level();
// Adds a rotating log file beside the console.
void openFile(const std::string& path);
// Console output on or off (tests switch it off to keep their output short).
void setConsole(bool on);

// A capture receives every line written while it lives, on the writing thread,
// one line at a time; once removeCapture returns it is called no more.
using Sink = std::function<void(Level, const std::string&)>;
int addCapture(Sink sink);
void removeCapture(int id);

}  // namespace platform::log
