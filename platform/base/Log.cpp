#include "platform/base/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace platform::log {

namespace {

struct State {
  std::mutex mutex;
  // Held while captures run: one line at a time reaches them, and removing a
  // capture waits for a line another thread is handing it. Recursive, since a
  // capture may log.
  std::recursive_mutex delivery;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
  std::map<int, Sink> captures;
  int nextCapture = 1;
  // Read without the lock: every repeated line asks it first.
  std::atomic<Level> level{Level::Debug};
  bool consoleOn = true;

  State() {
    console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger = std::make_shared<spdlog::logger>("client", console);
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::warn);
  }
};

State& state() {
  static State* s = new State();  // lives to the end of the process, past static destructors
  return *s;
}

spdlog::level::level_enum toSpd(Level l) {
  switch (l) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

}  // namespace

void write(Level l, std::string_view text) {
  State& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (l < s.level) return;
    if (s.consoleOn || s.logger->sinks().size() > 1) s.logger->log(toSpd(l), "{}", text);
    if (s.captures.empty()) return;
  }
  std::lock_guard<std::recursive_mutex> deliver(s.delivery);
  std::map<int, Sink> captures;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    captures = s.captures;  // a capture may add or remove captures
  }
  std::string line(text);
  for (auto& [id, sink] : captures) sink(l, line);
}

void setLevel(Level l) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().level.store(l, std::memory_order_relaxed);
}

Level level() { return state().level.load(std::memory_order_relaxed); }

void openFile(const std::string& path) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 4 * 1024 * 1024, 3);
  s.logger->sinks().push_back(file);
}

void setConsole(bool on) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.consoleOn = on;
  s.console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

int addCapture(Sink sink) {
  State& s = state();
  std::lock_guard<std::recursive_mutex> deliver(s.delivery);
  std::lock_guard<std::mutex> lock(s.mutex);
  int id = s.nextCapture++;
  s.captures[id] = std::move(sink);
  return id;
}

void removeCapture(int id) {
  State& s = state();
  std::lock_guard<std::recursive_mutex> deliver(s.delivery);
  std::lock_guard<std::mutex> lock(s.mutex);
  s.captures.erase(id);
}

}  // namespace platform::log
