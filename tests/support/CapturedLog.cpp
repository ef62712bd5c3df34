/*
 * Registers a log capture for the object's lifetime and stores its lines under mu_, which the
 * readers also hold while they copy or search.
 */
#include "CapturedLog.h"

CapturedLog::CapturedLog() {
  id_ = platform::log::addCapture([this](platform::log::Level l, const std::string& text) {
    std::lock_guard<std::mutex> lock(mu_);
    lines_.push_back(LogLine{l, text});
  });
}

CapturedLog::~CapturedLog() { platform::log::removeCapture(id_); }

std::vector<LogLine> CapturedLog::lines() const {
  std::lock_guard<std::mutex> lock(mu_);
  return lines_;
}

std::vector<std::string> CapturedLog::texts() const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

// Takes no lock itself: count does, and a std::mutex must not be locked twice by one thread.
bool CapturedLog::contains(const std::string& part) const { return count(part) > 0; }

size_t CapturedLog::count(const std::string& part) const {
  std::lock_guard<std::mutex> lock(mu_);
  size_t n = 0;
  for (const auto& l : lines_) n += l.text.find(part) != std::string::npos;
  return n;
}

void CapturedLog::clear() {
  std::lock_guard<std::mutex> lock(mu_);
  lines_.clear();
}
