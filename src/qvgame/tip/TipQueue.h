// The floating tips and the marquee of the tip service: floating tips stay
// kTipSeconds each, at most kMaxFloatingTips at once (older ones make room for
// newer ones); marquee lines run one at a time for kRunTipSeconds each. The
// queue runs on the game-wide frame scheduler while it holds anything and
// tells its owner when the last floating tip or marquee line has gone.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"

namespace game {

class TipQueue {
 public:
  static constexpr double kTipSeconds = 1.5;
  static constexpr size_t kMaxFloatingTips = 3;
  // A marquee line crosses its strip in this time, whatever its length.
  static constexpr double kRunTipSeconds = 5.0;
  // Marquee lines waiting behind the running one; a newer line makes room by
  // dropping the oldest waiting one.
  static constexpr size_t kMaxWaitingRunTips = 20;
  // Characters of a tip kept and shown: a marquee line runs a few screens at most.
  static constexpr size_t kMaxTipChars = 512;
  // The text's first kMaxTipChars characters.
  static std::string cut(const std::string& text);

  struct FloatingTip {
    std::string text;
    double left;  // seconds it stays
  };

  TipQueue() = default;
  ~TipQueue();
  TipQueue(const TipQueue&) = delete;
  TipQueue& operator=(const TipQueue&) = delete;

  // Called when the last floating tip, or the last marquee line, has gone.
  std::function<void()> onFloatingGone, onRunTipsGone;

  void addFloating(const std::string& text);
  void addRunTip(const std::string& text);

  // The floating tips on screen now, oldest first.
  const std::deque<FloatingTip>& floating() const { return floating_; }
  std::vector<std::string> floatingTexts() const;
  // The marquee line running now ("" for none) and the lines waiting.
  std::string runningTip() const { return runTips_.empty() ? "" : runTips_.front(); }
  size_t waitingRunTips() const { return runTips_.empty() ? 0 : runTips_.size() - 1; }
  // How far the running marquee line has come, 0 to 1.
  double runTipProgress() const { return runTips_.empty() ? 0 : 1 - runLeft_ / kRunTipSeconds; }

  // One frame of dt seconds.
  void tick(double dt);

 private:
  void ensureTicking();

  std::deque<FloatingTip> floating_;
  std::deque<std::string> runTips_;
  double runLeft_ = 0;
  core::TimerId ticker_ = core::kNoTimer;
};

}  // namespace game
