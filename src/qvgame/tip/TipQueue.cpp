/*
 * Puts shortened texts into two lists and counts their time down in tick, driven by one frame
 * callback that is registered with the first tip and removes itself once both lists are empty.
 * Each floating tip carries its own time left, while the marquee has a single counter for its
 * front line.
 */
#include "qvgame/tip/TipQueue.h"

#include <algorithm>

#include "core/base/Runtime.h"
#include "platform/qv/String.h"

namespace game {

TipQueue::~TipQueue() {
  // The scheduler may already be gone when the runtime is torn down; its
  // entries die with it then.
  if (ticker_ == core::kNoTimer || !core::Runtime::current().has<core::TimerManager>()) return;
  core::TimerManager::instance().removeEachFrame(ticker_, true);
}

std::string TipQueue::cut(const std::string& text) { return qv::firstChars(text, kMaxTipChars); }

void TipQueue::addFloating(const std::string& text) {
  floating_.push_back({cut(text), kTipSeconds});
  while (floating_.size() > kMaxFloatingTips) floating_.pop_front();
  ensureTicking();
}

void TipQueue::addRunTip(const std::string& text) {
  // Only an idle marquee starts the clock here; a line already running keeps the time it has left.
  if (runTips_.empty()) runLeft_ = kRunTipSeconds;
  // Entry 0 is running, so entry 1 is the oldest waiting line: at 21 entries it goes and the new
  // one makes 21 again.
  if (runTips_.size() > kMaxWaitingRunTips) runTips_.erase(runTips_.begin() + 1);
  runTips_.push_back(cut(text));
  ensureTicking();
}

std::vector<std::string> TipQueue::floatingTexts() const {
  std::vector<std::string> out;
  for (const auto& f : floating_) out.push_back(f.text);
  return out;
}

void TipQueue::ensureTicking() {
  if (ticker_ != core::kNoTimer) return;
  ticker_ = core::TimerManager::instance().addEachFrame([this](double dt) {
    tick(dt);
    // Tested after tick, so a tip added by one of the gone callbacks keeps the ticker alive.
    if (floating_.empty() && runTips_.empty()) {
      ticker_ = core::kNoTimer;
      return core::FrameResult::Remove;
    }
    return core::FrameResult::Keep;
  });
}

void TipQueue::tick(double dt) {
  const bool hadFloating = !floating_.empty(), hadRunTip = !runTips_.empty();
  for (auto& f : floating_) f.left -= dt;
  // Later tips may have been shown for less time than earlier ones left.
  floating_.erase(std::remove_if(floating_.begin(), floating_.end(), [](const FloatingTip& f) { return f.left <= 0; }),
                  floating_.end());
  if (!runTips_.empty()) {
    runLeft_ -= dt;
    if (runLeft_ <= 0) {
      runTips_.pop_front();
      runLeft_ = kRunTipSeconds;
    }
  }
  if (hadFloating && floating_.empty() && onFloatingGone) onFloatingGone();
  if (hadRunTip && runTips_.empty() && onRunTipsGone) onRunTipsGone();
}

}  // namespace game
