// The inner-power jade writes its amount in short words, never in the number
// font's letters.
#include <gtest/gtest.h>

#include "qvgame/neigongyu/view/neigongyuView.h"

namespace {

TEST(NeigongyuAmountTest, AmountsAreWrittenInShortWords) {
  const struct {
    int64_t amount;
    const char* shown;
  } cases[] = {{99999, "99999"}, {100000, "10万"}, {250000, "25万"}, {150000000, "1.5亿"}, {100000000, "1.0亿"}};
  for (const auto& c : cases) EXPECT_EQ(game::neigongyuView::amountText(c.amount), c.shown) << c.amount;
}

}  // namespace
