// The daily rebate's reward states from the server's record: reached and
// unclaimed rows first, then rows to come, then claimed ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/EventBus.h"
#include "core/managers/TableFixture.h"
#include "qvgame/ModuleDefine.h"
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
  void SetUp() override {
    TableFixture::SetUp();
    ctrl = core::create<MRFLController>(game::ModuleId::MRFL);
    ctrl->init();
  }
  void TearDown() override {
    ctrl->withdraw();
    ctrl.reset();
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_DAILY_REBATE);
    TableFixture::TearDown();
  }
  void set(int64_t k, int64_t v) { game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_DAILY_REBATE, k, Value(v)); }
  // A record of that type changed, as the connection announces it.
  static void changed(int64_t type) {
    core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange, Value::table({{"type", Value(type)}}));
  }
  static std::vector<int> states(int64_t ladder) {
    std::vector<int> out;
    for (const auto& r : MRFLController::getMixData(ladder)) out.push_back(r.state);
    return out;
  }
  std::shared_ptr<MRFLController> ctrl;
};

class MRFLRulesTest : public MRFLFixture {
 protected:
  void SetUp() override {
    MRFLFixture::SetUp();
    writeLadders({1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3});
  }
};

TEST_F(MRFLRulesTest, ReachedRowsComeFirstThenRowsToComeThenClaimedOnes) {
  set(0, 5);
  set(1, 0b101);  // days 1 and 3 claimed
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_DAILY)) << "before the first update nothing is claimable";
  EXPECT_FALSE(MRFLController::judgeIsCanGet(2, RC::LADDER_DAILY).has_value()) << "the rows are not loaded yet";
  changed(MT::MODULE_TYPE_DAILY_REBATE);
  EXPECT_EQ(MRFLController::judgeIsCanGet(2, RC::LADDER_DAILY), std::optional<int>(RC::STATE_CAN_GET));
  EXPECT_EQ(MRFLController::judgeIsCanGet(3, RC::LADDER_DAILY), std::optional<int>(RC::STATE_TAKEN));
  EXPECT_FALSE(MRFLController::judgeIsCanGet(9, RC::LADDER_DAILY).has_value()) << "no row of that day";
  std::vector<int64_t> order;
  std::vector<int> states;
  for (const auto& r : MRFLController::sortedRows(MRFLController::getMixData(RC::LADDER_DAILY))) {
    order.push_back(r.day_num);
    states.push_back(r.state);
  }
  EXPECT_EQ(order, (std::vector<int64_t>{2, 4, 5, 6, 7, 8, 1, 3}));
  EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2}));
  EXPECT_TRUE(MRFLController::checkRedDot(RC::LADDER_DAILY));
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_VIP)) << "no VIP days counted";
  for (int64_t i = 1; i <= 30; ++i) EXPECT_FALSE(MRFLController::judgeIsHaveGet(i, 0)) << "no ladder, day " << i;
}

// The states are kept between record changes: the deposit record moves the
// VIP ladder alone, and a record change of another kind moves nothing.
TEST_F(MRFLRulesTest, TheDepositRecordRecomputesOnlyTheVipLadder) {
  changed(MT::MODULE_TYPE_DAILY_REBATE);
  set(0, 2);  // daily days
  set(3, 2);  // VIP days
  changed(MT::MODULE_TYPE_DEPOSIT);
  EXPECT_EQ(states(RC::LADDER_VIP), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(states(RC::LADDER_DAILY), (std::vector<int>(8, RC::STATE_NOT_REACHED))) << "the daily ladder kept its states";
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_DAILY));
  EXPECT_TRUE(MRFLController::checkRedDot(RC::LADDER_VIP));
  changed(MT::MODULE_TYPE_DAILY_TARGET_RANK);
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_DAILY));
  changed(MT::MODULE_TYPE_DAILY_REBATE);
  EXPECT_TRUE(MRFLController::checkRedDot(RC::LADDER_DAILY));
  // The model's reset drops the rows; the next update reads them again.
  ctrl->getModel()->dtor();
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_VIP));
  ctrl->updateCanGet2();
  EXPECT_TRUE(MRFLController::checkRedDot(RC::LADDER_VIP));
}

class MRFLEmptyLadderTest : public MRFLFixture {
 protected:
  void SetUp() override {
    MRFLFixture::SetUp();
    writeLadders({1, 2}, {});
  }
};

TEST_F(MRFLEmptyLadderTest, ALadderWithoutRowsListsNothing) {
  set(3, 30);
  changed(MT::MODULE_TYPE_DAILY_REBATE);
  EXPECT_TRUE(MRFLController::getMixData(RC::LADDER_VIP).empty());
  EXPECT_FALSE(MRFLController::checkRedDot(RC::LADDER_VIP));
}

// Ladders of days 1, 3, 5 and 7, as the shipped table has: the bits of the
// days between them are never set, so they hold nothing back.
class MRFLSparseLaddersTest : public MRFLFixture {
 protected:
  void SetUp() override {
    MRFLFixture::SetUp();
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
