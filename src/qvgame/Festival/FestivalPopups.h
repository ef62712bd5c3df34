// What the holiday controller hands its open pages and pop-ups: the typed
// faces of the views its messages reach (the wish results, the jigsaw's
// prize, the dice's number).
#pragma once

#include <cstdint>
#include <vector>

namespace game {

// The wishes' result pop-up: the pool entries won.
class FestivalWishResult {
 public:
  virtual ~FestivalWishResult() = default;
  virtual void updateViewInfo(const std::vector<int64_t>& ids) = 0;
};

// The jigsaw's prize pop-up.
class FestivalPrizeShow {
 public:
  virtual ~FestivalPrizeShow() = default;
  virtual void updateViewInfo(int64_t itemType, int64_t itemNum) = 0;
};

// The dice page: the number rolled.
class FestivalDiceBoard {
 public:
  virtual ~FestivalDiceBoard() = default;
  virtual void showEffect(int64_t number) = 0;
};

}  // namespace game
