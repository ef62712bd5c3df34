// The level marks of the beast soul's tier pages: each tier page places its
// ten marks in a figure of its own, every mark on the tier's picture and none
// over another.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "qvgame/pet/view/PetGrowthViews.h"

namespace {

// The tier picture's area on the page and a mark's size, as the page's skin lays them out.
constexpr float kLeft = 0, kRight = 400, kBottom = 220, kTop = 420, kMarkW = 70, kMarkH = 30;

TEST(YinHunMarksTest, EveryTierHasItsOwnFigureOfMarksOnItsPictureNoneOverAnother) {
  std::set<std::vector<std::pair<float, float>>> figures;
  for (int64_t tier = 1; tier <= 15; ++tier) {
    SCOPED_TRACE(tier);
    std::vector<std::pair<float, float>> places;
    for (int64_t k = 1; k <= 10; ++k) {
      const auto [x, y] = game::yinhunView::markPlace(tier, k);
      EXPECT_GE(x - kMarkW / 2, kLeft) << k;
      EXPECT_LE(x + kMarkW / 2, kRight) << k;
      EXPECT_GE(y - kMarkH / 2, kBottom) << k;
      EXPECT_LE(y + kMarkH / 2, kTop) << k;
      for (size_t j = 0; j < places.size(); ++j) {
        const bool apart = std::fabs(places[j].first - x) >= kMarkW - 0.01f || std::fabs(places[j].second - y) >= kMarkH - 0.01f;
        EXPECT_TRUE(apart) << "marks " << j + 1 << " and " << k << " overlap";
      }
      places.emplace_back(x, y);
    }
    figures.insert(places);
  }
  EXPECT_EQ(figures.size(), 15u) << "two tiers share a figure";
}

}  // namespace
