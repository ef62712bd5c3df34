// The robberies the mining record keeps count only on the day the record
// names: a record of another day leaves every robbery of today and no owner
// robbed; the count is bounded by the day's robberies whatever it says; and
// the robbery window tells the share of the miner's grade (at least one).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/wanfa/view/wkViews.h"
#include "qvgame/wanfa/wanfaController.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using core::Value;
using game::wanfaController;
constexpr int64_t kRecord = GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO;
constexpr int64_t kToday = 20454;  // a day, in days of the server's clock

class WanfaRobberiesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    auto& gd = game::GameData::instance();
    gd.serverTime = static_cast<double>(kToday * 86400 + 3600);
    gd.curHeartTime = static_cast<int64_t>(std::floor(platform::clocks().wallSeconds()));
  }
  void record(int64_t day, int64_t robbed, const std::vector<int64_t>& owners) {
    auto& me = game::MainPlayData::instance();
    me.setLocalModuleInfo(kRecord, wanfaController::kRobDayKey, Value(static_cast<long long>(day)));
    me.setLocalModuleInfo(kRecord, wanfaController::kRobbedKey, Value(static_cast<long long>(robbed)));
    for (size_t i = 0; i < owners.size(); ++i)
      me.setLocalModuleInfo(kRecord, wanfaController::kRobOwnersKey + static_cast<int64_t>(i),
                            Value(static_cast<long long>(owners[i])));
  }
};

TEST_F(WanfaRobberiesTest, TheRobberiesCountOnlyOnTheRecordsDayAndWithinTheDaysNumber) {
  struct Case {
    const char* what;
    int64_t day, robbed;
    std::vector<int64_t> owners;
    int64_t left;
    bool ownerRobbed;  // owner 77
  };
  for (const Case& c : {Case{"today, one", kToday, 1, {77}, 2, true},
                        Case{"today, all three", kToday, 3, {5, 6, 77}, 0, true},
                        Case{"yesterday's record", kToday - 1, 3, {5, 6, 77}, 3, false},
                        Case{"a count past the day's", kToday, 9, {77, 1, 2, 3}, 0, true},
                        Case{"an owner past the count", kToday, 1, {5, 77}, 2, false}}) {
    game::MainPlayData::instance().setModuleInfoToNil(kRecord);
    record(c.day, c.robbed, c.owners);
    EXPECT_EQ(wanfaController::getHasWKCnt(), c.left) << c.what;
    EXPECT_EQ(wanfaController::isLuoDuo(77), c.ownerRobbed) << c.what;
  }
}

TEST_F(WanfaRobberiesTest, WithoutARecordEveryRobberyIsLeft) {
  EXPECT_EQ(wanfaController::getHasWKCnt(), wanfaController::kRobsADay);
  EXPECT_FALSE(wanfaController::isLuoDuo(77));
}

TEST_F(WanfaRobberiesTest, TheWindowTellsTheShareOfTheMinersGrade) {
  writeTable("MinerTypeData",
             "{ [3] = { id = 3, name = \"大师矿工\", prize_ids = { 4190002, 5190001 }, prize_amouts = { 10, 2 } } }");
  writeTable("ItemBaseData", "{}");
  writeTable("ItemTypeData", "{ [4190002] = { id = 4190002, name = \"矿石\" }, [5190001] = { id = 5190001, name = \"<金>\" } }");
  core::Runtime::rebuild();
  const Value miner = Value::table({{"nameOwner", Value("邻家")}, {"type", Value(2000003LL)}});
  EXPECT_EQ(game::wkRobView::robText(miner), "邻家的大师矿工，抢夺可得：矿石×3、&lt;金&gt;×1");
}

}  // namespace
