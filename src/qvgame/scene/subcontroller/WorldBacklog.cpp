#include "qvgame/scene/subcontroller/WorldBacklog.h"

namespace scene {

WorldBacklog::~WorldBacklog() { stopTicking(); }

void WorldBacklog::startFrame() {
  // The director is never destroyed: found once, it stays.
  if (!director_) director_ = engine::Director::getInstance();
  const std::uint64_t frame = director_->getTotalFrames();
  if (frame == frame_) return;
  frame_ = frame;
  spent_ = 0;
  // A span left open belongs to the frame gone (its time spans the frame's
  // end), and is dropped.
  spanLeft_ = 0;
}

void WorldBacklog::openSpan() {
  const double left = kBudgetSeconds - spent_;
  int length = 1;
  if (perMessage_ > 0 && left > 0) {
    const double fits = left / (4 * perMessage_);
    length = fits >= kMaxSpan ? kMaxSpan : fits >= 1 ? int(fits) : 1;
  }
  spanStart_ = now();
  spanLeft_ = spanLength_ = length;
}

void WorldBacklog::closeSpan(double end) {
  const int ran = spanLength_ - spanLeft_;
  spanLeft_ = 0;
  if (ran <= 0 || !(end > spanStart_)) return;
  spent_ += end - spanStart_;
  perMessage_ = (end - spanStart_) / ran;
}

void WorldBacklog::handle(const core::NetMessage& m, bool own, const Handler* handler) {
  if (!handler) return;
  if (mayGoNow([own] { return own; })) {
    runNow([&] { (*handler)(m); });
    return;
  }
  queue(m, handler);
}

void WorldBacklog::queue(const core::NetMessage& m, const Handler* handler) {
  if (waiting_.size() >= kMaxWaiting) {
    // Memory stays bounded: the oldest goes now, whatever this frame has spent.
    Waiting oldest = std::move(waiting_.front());
    waiting_.pop_front();
    timedRun(oldest.message, *oldest.handler, now());
  }
  waiting_.push_back({m, handler});
  ensureTicking();
}

void WorldBacklog::work() {
  newFrameCheck();
  // At least one a frame, so the backlog always moves. Each message begins
  // where the one before ended: one clock reading a message.
  // A span still open ends where the backlog's own work begins.
  bool first = true;
  double at = 0;
  while (!waiting_.empty() && (first || budgetLeft())) {
    if (first) {
      at = now();
      if (spanLeft_ > 0) closeSpan(at);
    }
    first = false;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    at = timedRun(next.message, *next.handler, at);
  }
}

void WorldBacklog::flush() {
  double at = waiting_.empty() && spanLeft_ == 0 ? 0 : now();
  if (spanLeft_ > 0) closeSpan(at);
  while (!waiting_.empty()) {
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    at = timedRun(next.message, *next.handler, at);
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
