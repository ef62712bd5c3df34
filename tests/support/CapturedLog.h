// The log lines written while it lives, from any thread: a stand-in server's
// I/O thread logs while the test's thread does, so lines are kept under a lock
// and read as copies.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Log.h"

struct LogLine {
  platform::log::Level level;
  std::string text;
};

class CapturedLog {
 public:
  CapturedLog();
  ~CapturedLog();
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::vector<LogLine> lines() const;
  std::vector<std::string> texts() const;
  bool contains(const std::string& part) const;
  // Lines holding `part`.
  size_t count(const std::string& part) const;
  void clear();

 private:
  mutable std::mutex mu_;
  std::vector<LogLine> lines_;
  int id_ = 0;
};
