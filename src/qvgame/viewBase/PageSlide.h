// The scroll of a row of fixed slots from one page to the next, the way a
// paged list scrolls: over the scroll's time the slots glide a slot's width
// towards the page they leave by and fade; then they stand back in place and
// the new page is reported, when the owner draws its slots and sets its
// arrows. A turn asked during a scroll heads on from the page being scrolled
// to, and the scroll starts again from there.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Weak.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class PageSlide {
 public:
  using Arrived = std::function<void(BaseView& view, int page)>;
  // Starts a scroll of the slots (left to right) from page `from` to page `to`.
  void scroll(BaseView& view, const std::vector<qv::Widget*>& slots, int from, int to, double seconds, Arrived arrived);
  // The page a running scroll heads for.
  std::optional<int> heading() const { return timer_ ? std::optional<int>(to_) : std::nullopt; }
  // Drops a running scroll; the slots stand back in place and nothing is reported.
  void stop(BaseView& view);

 private:
  void place(float progress);
  struct Slot {
    engine::Weak<qv::Widget> widget;
    float x = 0, alpha = 1;
  };
  std::vector<Slot> slots_;
  core::TimerId timer_ = 0;
  int from_ = 0, to_ = 0;
  static constexpr double kFrame = 1.0 / 60;
  double started_ = 0, elapsed_ = 0, seconds_ = 0;
  float step_ = 0;
  Arrived arrived_;
};

}  // namespace game
