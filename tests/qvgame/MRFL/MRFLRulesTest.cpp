// The daily rebate's reward states from the server's record: reached and
// unclaimed rows first, then rows to come, then claimed ones.
#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
using game::MRFLController;
namespace MT = GameConsts::MODULE_TYPE;
namespace RC = game::MRFLConst;

class MRFLRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    std::string rows = "-- keys: group type\n{\n  [1] = {\n";
    for (int d = 1; d <= 8; ++d)
      rows += "    { type = 1, day_num = " + std::to_string(d) + ", prize_item = {3}, prize_num = {1} },\n";
    rows += "  },\n  [2] = {\n  },\n}\n";
    writeTable("DailyrebateData", rows);
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_DAILY_REBATE);
  }
  void TearDown() override {
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_DAILY_REBATE);
    TableFixture::TearDown();
  }
  void set(int64_t k, int64_t v) { game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_DAILY_REBATE, k, Value(v)); }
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

TEST_F(MRFLRulesTest, TheEntryStaysUntilEveryBitOfBothLaddersIsSet) {
  const int64_t all = (int64_t{1} << 30) - 1;
  const struct {
    int64_t daily, vip;
    bool open;
  } cases[] = {{0, 0, true}, {all, 0, true}, {all, all - 1, true}, {all, all, false}, {all | (int64_t{1} << 31), all, false}};
  for (const auto& c : cases) {
    set(1, c.daily);
    set(2, c.vip);
    EXPECT_EQ(MRFLController::checkMRFLOpen(), c.open) << c.daily << " " << c.vip;
  }
}

}  // namespace
