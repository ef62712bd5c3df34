// The comparison of the ranking titles held before and after a title list:
// gains and losses grouped by ranking series; titles that are no ranking
// titles take no part.
#include <gtest/gtest.h>

#include "qvgame/chengwei/model/chengweiModel.h"

namespace {

using game::TitleChange;
using game::TitleChangeTable;

std::optional<int64_t> series(int64_t id) {
  switch (id) {
    case 3: return 1;
    case 4: return 2;
    case 5: return 2;
    default: return std::nullopt;
  }
}

TEST(TitleCompare, GainsAndLossesAreGroupedBySeries) {
  struct Case {
    const char* what;
    std::vector<int64_t> before, after;
    TitleChangeTable expected;
  };
  const Case cases[] = {
      {"nothing changes", {1, 3}, {3, 1}, {}},
      {"a gain", {1}, {1, 3}, {{1, {TitleChange{3, 1}}}}},
      {"a loss", {4, 1}, {1}, {{2, {TitleChange{4, 2}}}}},
      {"gain and loss in one series", {4}, {5}, {{2, {TitleChange{5, 1}, TitleChange{4, 2}}}}},
      {"plain titles take no part", {1, 2}, {7}, {}},
      {"two series at once", {3}, {4}, {{1, {TitleChange{3, 2}}}, {2, {TitleChange{4, 1}}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::compareRankTitles(c.before, c.after, series), c.expected) << c.what;
}

}  // namespace
