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

void WorldBacklog::run(const core::NetMessage& m, const Handler& handler) {
  const double start = platform::clocks().monotonicSeconds();
  core::pcall([&] { handler(m); });
  spent_ += platform::clocks().monotonicSeconds() - start;
}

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
  // At least one a frame, so the backlog always moves.
  bool first = true;
  while (!waiting_.empty() && (first || budgetLeft())) {
    first = false;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    run(next.message, *next.handler);
  }
}

void WorldBacklog::flush() {
  while (!waiting_.empty()) {
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    run(next.message, *next.handler);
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
