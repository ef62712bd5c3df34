#include "qvgame/scene/subcontroller/WorldBacklog.h"

#include "core/base/ErrorHandler.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"

namespace scene {

WorldBacklog::~WorldBacklog() { stopTicking(); }

void WorldBacklog::newFrameCheck() {
  const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
  if (frame == frame_) return;
  frame_ = frame;
  spent_ = 0;
}

namespace {

double now() { return platform::clocks().monotonicSeconds(); }

// Runs one message begun at `start` (a clock reading), adds its time to
// `spent` and gives the reading at its end.
double timedRun(const core::NetMessage& m, const WorldBacklog::Handler& handler, double start, double& spent) {
  core::pcall([&] { handler(m); });
  const double end = now();
  spent += end - start;
  return end;
}

}  // namespace

void WorldBacklog::run(const core::NetMessage& m, const Handler& handler) { timedRun(m, handler, now(), spent_); }

void WorldBacklog::handle(const core::NetMessage& m, bool own, const Handler* handler) {
  if (!handler) return;
  newFrameCheck();
  if (own || (waiting_.empty() && budgetLeft())) {
    run(m, *handler);
    return;
  }
  if (waiting_.size() >= kMaxWaiting) {
    // Memory stays bounded: the oldest goes now, whatever this frame has spent.
    Waiting oldest = std::move(waiting_.front());
    waiting_.pop_front();
    run(oldest.message, *oldest.handler);
  }
  waiting_.push_back({m, handler});
  ensureTicking();
}

void WorldBacklog::work() {
  newFrameCheck();
  // At least one a frame, so the backlog always moves. Each message begins
  // where the one before ended: one clock reading a message.
  bool first = true;
  double at = 0;
  while (!waiting_.empty() && (first || budgetLeft())) {
    if (first) at = now();
    first = false;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    at = timedRun(next.message, *next.handler, at, spent_);
  }
}

void WorldBacklog::flush() {
  double at = waiting_.empty() ? 0 : now();
  while (!waiting_.empty()) {
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    at = timedRun(next.message, *next.handler, at, spent_);
  }
  stopTicking();
}

void WorldBacklog::clear() {
  waiting_.clear();
  stopTicking();
}

void WorldBacklog::ensureTicking() {
  if (ticker_ != core::kNoTimer && !tickerLife_.expired()) return;
  timers_ = &core::TimerManager::instance();
  tickerLife_ = timers_->lifeToken();
  ticker_ = timers_->addEachFrame([this](double) {
    work();
    if (!waiting_.empty()) return core::FrameResult::Keep;
    ticker_ = core::kNoTimer;
    return core::FrameResult::Remove;
  });
}

void WorldBacklog::stopTicking() {
  if (ticker_ != core::kNoTimer && !tickerLife_.expired()) timers_->removeEachFrame(ticker_, true);
  ticker_ = core::kNoTimer;
}

}  // namespace scene
