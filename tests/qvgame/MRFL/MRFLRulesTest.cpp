// The daily rebate's reward states from the server's record: reached and
// unclaimed rows first, then rows to come, then claimed ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/managers/TableFixture.h"
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
using game::MRFLController;
namespace MT = GameConsts::MODULE_TYPE;
namespace RC = game::MRFLConst;

// The two ladders' rows by day (an empty list for none) and a fresh record.
class MRFLFixture : public TableFixture {
 protected:
  void writeLadders(const std::vector<int>& daily, const std::vector<int>& vip) {
    std::string rows = "-- keys: group type\n{\n";
    for (int t = 1; t <= 2; ++t) {
      rows += "  [" + std::to_string(t) + "] = {\n";
      for (int d : t == 1 ? daily : vip)
        rows += "    { type = " + std::to_string(t) + ", day_num = " + std::to_string(d) + ", prize_item = {3}, prize_num = {1} },\n";
      rows += "  },\n";
    }
    writeTable("DailyrebateData", rows + "}\n");
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_DAILY_REBATE);
  }
  void TearDown() override {
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_DAILY_REBATE);
    TableFixture::TearDown();
  }
  void set(int64_t k, int64_t v) { game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_DAILY_REBATE, k, Value(v)); }
};

class MRFLRulesTest : public MRFLFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeLadders({1, 2, 3, 4, 5, 6, 7, 8}, {});
  }
};

TEST_F(MRFLRulesTest, ReachedRowsComeFirstThenRowsToComeThenClaimedOnes) {
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_DAILY)) << "no record: nothing claimable";
  set(0, 5);
  set(1, 0b101);  // days 1 and 3 claimed
  std::vector<int64_t> order;
  std::vector<int> states;
  for (const auto& r : MRFLController::sortedRows(MRFLController::getMixData(RC::LADDER_DAILY))) {
    order.push_back(r.day_num);
    states.push_back(r.state);
  }
  EXPECT_EQ(order, (std::vector<int64_t>{2, 4, 5, 6, 7, 8, 1, 3}));
  EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2}));
  EXPECT_TRUE(MRFLController::checkRedDot(RC::LADDER_DAILY));
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_VIP)) << "a ladder without rows";
  EXPECT_FALSE(MRFLController::judgeIsHaveGet(1, 0)) << "no ladder";
}

// Ladders of days 1, 3, 5 and 7, as the shipped table has: the bits of the
// days between them are never set, so they hold nothing back.
class MRFLSparseLaddersTest : public MRFLFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeLadders({1, 3, 5, 7}, {1, 3, 5, 7});
  }
};

TEST_F(MRFLSparseLaddersTest, TheEntryStaysUntilEveryRewardOfBothLaddersIsClaimed) {
  const int64_t rows = 0b1010101;  // days 1, 3, 5 and 7
  const struct {
    int64_t daily, vip;
    bool open;
  } cases[] = {
      {0, 0, true},                             // nothing claimed
      {rows, 0, true},                          // the VIP ladder waits
      {rows, rows & ~int64_t{0b100}, true},     // VIP day 3 waits
      {rows, rows, false},                      // every reward taken, the other days' bits clear
      {(int64_t{1} << 30) - 1, rows, false},    // extra bits change nothing
      {rows & ~int64_t{1}, (int64_t{1} << 30) - 1, true},  // daily day 1 waits
  };
  for (const auto& c : cases) {
    set(1, c.daily);
    set(2, c.vip);
    EXPECT_EQ(game::MRFLController::checkMRFLOpen(), c.open) << c.daily << " " << c.vip;
  }
}

}  // namespace
