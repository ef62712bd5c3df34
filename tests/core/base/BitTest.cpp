#include "core/base/Bit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

namespace bit = core::bit;

TEST(CoreBit, OperationsByTheDigitRule) {
  const double p40 = std::pow(2.0, 40);
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"and", bit::andOp(12, 10), 8},
      {"or", bit::orOp(12, 10), 14},
      {"xor", bit::xorOp(12, 10), 6},
      {"and wide", bit::andOp(p40 + 1, 1), 1},
      {"xor wide", bit::xorOp(p40, 1), p40 + 1},
      {"or near 2^53", bit::orOp(std::pow(2.0, 52), 1), std::pow(2.0, 52) + 1},
      {"xor negative", bit::xorOp(1, -6), 1},
      {"and zero", bit::andOp(0, 7), 0},
      {"not 0", bit::notOp(0), -1},
      {"not 5", bit::notOp(5), -6},
      {"lshift", bit::lShiftOp(3, 4), 48},
      {"lshift wide", bit::lShiftOp(1, 40), p40},
      {"rshift", bit::rShiftOp(48, 4), 3},
      {"rshift negative", bit::rShiftOp(-1, 1), -1},
      {"fraction in and", bit::andOp(3.5, 1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // Numbers without digits give 0 instead of halving forever.
  EXPECT_EQ(bit::andOp(INFINITY, 1), 0);
  EXPECT_EQ(bit::xorOp(NAN, 1), 0);
  EXPECT_FALSE(bit::boolAndOp(12, 3));
  EXPECT_TRUE(bit::boolAndOp(12, 4));
}

using Change = std::tuple<int, int>;

struct Recorder {
  std::vector<Change> changes;
  std::shared_ptr<core::bitNew> make() {
    return core::create<core::bitNew>([this](int flag, int digit) { changes.emplace_back(flag, digit); });
  }
};

TEST(CoreBitNew, LoadsReportChangedFlagsHighestFirst) {
  Recorder r;
  auto set = r.make();
  set->setNums({5});
  EXPECT_EQ(r.changes, (std::vector<Change>{{3, 1}, {1, 1}}));
  EXPECT_EQ(set->getBits(1), 1);
  EXPECT_EQ(set->getBits(2), 0);
  EXPECT_EQ(set->getBits(3), 1);
  r.changes.clear();
  set->setNums({4});
  EXPECT_EQ(r.changes, (std::vector<Change>{{1, 0}}));
  r.changes.clear();
  set->setNums({4});
  EXPECT_TRUE(r.changes.empty());
}

TEST(CoreBitNew, FlagKIsBitKMinusOneOfWordCeilKOver32) {
  Recorder r;
  auto set = r.make();
  set->setNums({0, 1});  // a first load of 0 decodes nothing
  EXPECT_EQ(r.changes, (std::vector<Change>{{33, 1}}));
  EXPECT_EQ(set->getBits(33), 1);
  EXPECT_EQ(set->getBits(1), 0);
  auto high = r.make();
  high->setNums({2147483648.0, 3});  // bit 31 of word 1; bits 0 and 1 of word 2
  for (int k : {32, 33, 34}) EXPECT_EQ(high->getBits(k), 1) << k;
  for (int k : {31, 35, 64}) EXPECT_EQ(high->getBits(k), 0) << k;
}

TEST(CoreBitNew, DecodingEdges) {
  auto all = core::create<core::bitNew>();
  all->setNums({std::pow(2.0, 32)});
  for (int k = 1; k <= 32; ++k) EXPECT_EQ(all->getBits(k), 1) << k;
  EXPECT_EQ(core::bitNew::d2b(-5), core::bitNew::Digits{});
  EXPECT_EQ(core::bitNew::d2b(1.75)[31], 1);
  EXPECT_EQ(core::bitNew::d2b(1.75)[30], 0);
  auto never = core::create<core::bitNew>();
  for (int k : {0, 1, 32, 100}) EXPECT_EQ(never->getBits(k), 0) << k;
}

TEST(CoreBitNew, SetAndClearWorkOnDecodedWordsOnly) {
  Recorder r;
  auto set = r.make();
  set->setBits(1);  // word 1 never decoded
  EXPECT_EQ(set->getBits(1), 0);
  set->setNums({1});
  r.changes.clear();
  set->setBits(2);
  set->deletBits(1);
  EXPECT_EQ(set->getBits(2), 1);
  EXPECT_EQ(set->getBits(1), 0);
  EXPECT_TRUE(r.changes.empty());
  EXPECT_EQ(set->num(1), 1);  // the loaded value is unchanged
}

}  // namespace
