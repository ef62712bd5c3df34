// WorldBacklog: the world messages of the scene that wait for a later frame.
// Each frame may spend kBudgetSeconds on them; once this frame's share is
// spent, or while others wait, a message about another actor waits behind
// them, in order, and later frames work the backlog off within their share.
// The main player's own messages never wait, nor do other features'
// (heartbeat, chat: they never reach the scene), so a burst of thousands of
// actors stalls neither the frame nor what does not depend on it. Before a
// change of map what waits is handled at once (it belongs to the map left);
// a reset forgets it.
//
// Reading the clock costs about as much as a third of a small message, so
// messages handed straight in are timed in spans: while they are cheap
// against what is left of the share, one reading opens a span and one closes
// it up to kMaxSpan messages later, and the whole span is charged (what runs
// between them, their decoding above all, with it: a share never charged
// less than its messages took). A span is never longer than a quarter of
// what is left of the share at the cost the last span showed, so a frame
// never runs far past its share; slow messages are each timed on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "core/base/ErrorHandler.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"

namespace scene {

class WorldBacklog {
 public:
  using Handler = std::function<void(const core::NetMessage&)>;
  // A frame's share for the scene's world messages.
  static constexpr double kBudgetSeconds = 0.004;
  // Messages that may wait; beyond, the oldest is handled at once to make room.
  static constexpr size_t kMaxWaiting = 32768;
  // The most messages handed straight in that one span of clock readings holds.
  static constexpr int kMaxSpan = 64;

  WorldBacklog() = default;
  ~WorldBacklog();
  WorldBacklog(const WorldBacklog&) = delete;
  WorldBacklog& operator=(const WorldBacklog&) = delete;

  // Hands `m` to `handler` now, or queues it. `own` marks the main player's
  // own messages; `handler` must outlive the backlog.
  void handle(const core::NetMessage& m, bool own, const Handler* handler);
  // handle in two halves, for a gate that calls the message's handler
  // itself: whether a message may go now (the caller then runs it through
  // runNow), else the caller queues it. `own()` tells whether it is one of
  // the main player's own; it is asked only when the message would wait
  // otherwise.
  template <class Own>
  bool mayGoNow(Own&& own) {
    newFrameCheck();
    return (waiting_.empty() && budgetLeft()) || own();
  }
  // Runs one message handed straight in, through `f`, within a span.
  template <class F>
  void runNow(F&& f) {
    if (spanLeft_ == 0) openSpan();
    core::pcall(std::forward<F>(f));
    if (spanLeft_ > 0 && --spanLeft_ == 0) closeSpan(now());
  }
  // Queues a message that may not go now, behind those waiting.
  void queue(const core::NetMessage& m, const Handler* handler);
  // One frame's share of the backlog (the backlog's own each-frame tick calls it).
  void work();
  // Handles everything that waits, now.
  void flush();
  // Forgets what waits (the way back to login, a reset).
  void clear();
  size_t waiting() const { return waiting_.size(); }

 private:
  struct Waiting {
    core::NetMessage message;
    const Handler* handler;
  };
  // Starts this frame's share when a new frame has begun.
  void newFrameCheck() {
    if (!director_ || director_->getTotalFrames() != frame_) startFrame();
  }
  void startFrame();
  void openSpan();
  // Charges the open span up to the reading `end`.
  void closeSpan(double end);
  bool budgetLeft() const { return spent_ < kBudgetSeconds; }
  static double now() { return platform::clocks().monotonicSeconds(); }
  // Adds the time since `start` to this frame's share and gives the reading.
  double charge(double start) {
    const double end = now();
    if (end > start) spent_ += end - start;
    return end;
  }
  // Runs one message begun at `start` (a clock reading); the reading at its end.
  double timedRun(const core::NetMessage& m, const Handler& handler, double start) {
    core::pcall([&] { handler(m); });
    return charge(start);
  }
  void ensureTicking();
  void stopTicking();

  std::deque<Waiting> waiting_;
  engine::Director* director_ = nullptr;  // the one director, found on first use
  std::uint64_t frame_ = ~std::uint64_t(0);
  double spent_ = 0;
  // The open span: its first reading, the messages it still takes and has taken.
  double spanStart_ = 0;
  int spanLeft_ = 0;
  int spanLength_ = 0;
  // What a message cost in the last span closed (0: none closed yet).
  double perMessage_ = 0;
  core::TimerId ticker_ = core::kNoTimer;
  std::weak_ptr<void> tickerLife_;
  core::TimerManager* timers_ = nullptr;
};

}  // namespace scene
