// Rounding-up division and scaled products on the server's numbers: the
// same results as the usual forms wherever those do not wrap, and the right
// ones at the ends of the range.
#include "core/utils/Arith.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
constexpr int64_t kBottom = std::numeric_limits<int64_t>::min();

TEST(Arith, DivUpIsTheUsualFormAndRightAtTheTop) {
  struct Case {
    int64_t v, d, want;
  } cases[] = {
      {0, 10, 0},      {1, 10, 1},         {10, 10, 1},           {11, 10, 2},
      {-5, 10, 0},     {-15, 10, 0},       {9, 9, 1},             {10, 9, 2},
      {kTop, 10, kTop / 10 + 1},           {kTop - 8, 10, kTop / 10},
      {kTop, 1, kTop}, {kTop, 10000000, kTop / 10000000 + 1},     {kBottom, 10, kBottom / 10 + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::divUp(c.v, c.d), c.want) << c.v << " / " << c.d;
    if (c.v <= kTop - (c.d - 1)) EXPECT_EQ(core::divUp(c.v, c.d), (c.v + (c.d - 1)) / c.d) << c.v;
  }
}

TEST(Arith, MulDivUpWorksInWideNumbersAndHoldsAtTheEnds) {
  struct Case {
    int64_t a, b, d, want;
  } cases[] = {
      {100, 90, 100, 90},   {101, 90, 100, 91}, {1, 10, 100, 1}, {0, 50, 100, 0},
      {kTop, 50, 100, kTop / 2 + 1},            {kTop, kTop, 100, kTop},
      {kTop, -kTop, 100, kBottom},              {-101, 90, 100, -90},
  };
  for (const Case& c : cases) EXPECT_EQ(core::mulDivUp(c.a, c.b, c.d), c.want) << c.a << " * " << c.b << " / " << c.d;
}

TEST(Arith, TimesAndSumsOfTheServersNumbersAreHeldAtTheEnds) {
  struct Case {
    int64_t a, b, scale, want;
  } cases[] = {
      // A start plus days, and rebirths as levels, in range: the plain sum.
      {1700000000, 7, 86400, 1700000000 + 7 * 86400}, {1700000000, -1, 86400, 1700000000 - 86400},
      {45, 3, 1000, 3045},                            {0, 0, 86400, 0},
      // Days or rebirths a hostile server sends at the ends of the range.
      {1700000000, kTop, 86400, kTop},                {1700000000, kBottom, 86400, kBottom},
      {kTop, 1, 86400, kTop},                         {kBottom, -1, 86400, kBottom},
      {kTop, -1, 86400, kTop - 86400},                {kBottom, 1, 86400, kBottom + 86400},
      {kTop, kTop, kTop, kTop},                       {kBottom, kBottom, kTop, kBottom},
      {kTop / 2, kTop / 2 / 1000 + 1, 1000, kTop},    {807, kTop / 1000, 1000, kTop},  // exactly the top
      {808, kTop / 1000, 1000, kTop},  // one past it, held
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::plusTimes(c.a, c.b, c.scale), c.want) << c.a << " + " << c.b << " * " << c.scale;
    if (c.a == 0) EXPECT_EQ(core::timesHeld(c.b, c.scale), c.want) << c.b << " * " << c.scale;
  }
  struct Product {
    int64_t a, b, want;
  } products[] = {
      {3, 1000, 3000},    {-3, 1000, -3000},  {kTop / 1000, 1000, kTop / 1000 * 1000},
      {kTop / 1000 + 1, 1000, kTop},          {kBottom, 2, kBottom},  {kBottom, -1, kTop},
      {-kTop, 86400, kBottom},                {kTop, 0, 0},           {0, kBottom, 0},
  };
  for (const Product& p : products) EXPECT_EQ(core::timesHeld(p.a, p.b), p.want) << p.a << " * " << p.b;
  static_assert(core::plusTimes(kTop, 1, 1) == kTop && core::timesHeld(kTop, 2) == kTop, "usable in constants");
}

}  // namespace
