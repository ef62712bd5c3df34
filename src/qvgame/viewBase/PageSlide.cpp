#include "qvgame/viewBase/PageSlide.h"

#include <algorithm>
#include <cmath>

namespace game {

void PageSlide::scroll(BaseView& view, const std::vector<qv::Widget*>& slots, int from, int to, double seconds, Arrived arrived) {
  if (timer_) {
    // Heading on: the slots go back to their places first.
    place(0);
    view.killTimer(timer_);
    timer_ = 0;
  } else {
    slots_.clear();
    for (qv::Widget* w : slots)
      if (w) slots_.push_back({engine::Weak<qv::Widget>(w), w->getPositionX(), w->getAlpha()});
    // One slot's width, from the distance between the first two slots.
    step_ = slots_.size() >= 2 ? std::fabs(slots_[1].x - slots_[0].x) : 0;
  }
  from_ = from;
  to_ = to;
  elapsed_ = 0;
  seconds_ = std::max(0.0, seconds);
  arrived_ = std::move(arrived);
  if (from_ == to_ || seconds_ <= 0) {
    if (arrived_ && from_ != to_) arrived_(view, to_);
    return;
  }
  // The slide lives in its view, whose timers end with it; it moves every
  // frame, timed by the scheduler's clock.
  started_ = core::TimerManager::instance().getCurrentTime();
  timer_ = view.setTimer(kFrame, [this](BaseView& v, double) {
    elapsed_ = core::TimerManager::instance().getCurrentTime() - started_;
    if (elapsed_ < seconds_) return place(static_cast<float>(elapsed_ / seconds_));
    place(0);
    v.killTimer(timer_);
    timer_ = 0;
    if (arrived_) arrived_(v, to_);
  });
}

void PageSlide::stop(BaseView& view) {
  if (!timer_) return;
  place(0);
  view.killTimer(timer_);
  timer_ = 0;
}

void PageSlide::place(float progress) {
  // Towards the left for a later page, the right for an earlier one.
  const float dir = to_ > from_ ? -1.0f : 1.0f;
  for (Slot& s : slots_)
    if (qv::Widget* w = s.widget.get()) {
      w->setPositionX(s.x + dir * step_ * progress);
      w->setAlpha(s.alpha * (1.0f - progress));
    }
}

}  // namespace game
