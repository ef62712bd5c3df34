// The experience jade's short number form, and how the window writes it:
// never the picture font's letters as text.
#include <gtest/gtest.h>

#include "qvgame/jianyanYu/jianyanYuController.h"

namespace {

using game::jianyanYuController;

TEST(JadeNumbersTest, TheShortFormAndItsShownText) {
  const struct {
    int64_t exp;
    const char* form;
    const char* shown;
  } cases[] = {
      {99999, "99999", "99999"},
      {250000, "25w", "25万"},
      {150000000, "1d5y", "1.5亿"},
      {199500000, "2d0y", "2.0亿"},  // the raise carries into the whole number
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jianyanYuController::FormatBigNum(c.exp), c.form) << c.exp;
    EXPECT_EQ(jianyanYuController::shownBigNum(c.exp), c.shown) << c.exp;
  }
}

}  // namespace
