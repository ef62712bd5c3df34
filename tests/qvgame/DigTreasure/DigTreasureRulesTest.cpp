// Treasure digging's reading of the treasure-map record: sites by level,
// cells as y * 1000 + x, the library's box costs.
#include <gtest/gtest.h>

#include "core/base/Runtime.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
using game::DigTreasureController;

// Writes treasure-map entries into the local player record and reads them back through the digging
// controller's static functions, so each expectation ties record keys to a rule. The runtime is
// rebuilt around each test. Within a test the order of writes matters, because later checks still
// see the earlier entries.
class DigTreasureRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Runtime::rebuild(); }
  void TearDown() override { core::Runtime::rebuild(); }
  void set(int64_t k, int64_t v) { game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_TREASURE_MAP_INFO, k, Value(v)); }
};

TEST_F(DigTreasureRulesTest, ACellIsReadFromTheRightAndTheBoxCostsStopAtTheSixth) {
  set(12, 45 * 1000 + 12);
  // Key 12 holds 45012; the remainder by 1000 is x = 12 and the quotient y = 45, returned with x
  // first.
  EXPECT_EQ(DigTreasureController::getPosBylevel(2), (std::pair<int64_t, int64_t>{12, 45}));
  EXPECT_EQ(DigTreasureController::getOneKeyNeedCnt(), 0) << "no library level: nothing";
  set(10000, 1);
  // Each pair is the boxes gathered and the next one's cost, gathered + 1 capped at six.
  const std::pair<int64_t, int64_t> cases[] = {{0, 1}, {2, 3}, {5, 6}, {6, 6}, {9, 6}};
  for (auto [gathered, cost] : cases) {
    set(10001, gathered);
    EXPECT_EQ(DigTreasureController::getCurCaiJiNeedCnt(), cost) << gathered << " gathered";
  }
  // 21 is 1 + 2 + 3 + 4 + 5 + 6, although the gathered count is still 9 from the loop.
  EXPECT_EQ(DigTreasureController::getOneKeyNeedCnt(), 21);
  EXPECT_TRUE(DigTreasureController::hasGetNoneAward());
  set(1003, 1);
  EXPECT_FALSE(DigTreasureController::hasGetNoneAward());
  EXPECT_TRUE(DigTreasureController::hasGetAward(3));
}

TEST_F(DigTreasureRulesTest, TreasureMapsStayWhileTheDiggingWindowIsLoaded) {
  EXPECT_TRUE(DigTreasureController::canHandleItem(5025103).first);
  DigTreasureController::setWindowLoaded(true);
  EXPECT_EQ(DigTreasureController::canHandleItem(5025103), (std::pair<bool, std::string>{false, "挖宝中不能操作藏宝图"}));
  EXPECT_TRUE(DigTreasureController::canHandleItem(5010001).first) << "not a treasure map";
  DigTreasureController::setWindowLoaded(false);
  EXPECT_TRUE(DigTreasureController::canHandleItem(5025103).first);
}

}  // namespace
