// The prayer window's prices: free for everybody, free for the player's VIP
// level only when it reaches the row's level, else the row's price; and the
// countdown to the critical prayer.
#include <gtest/gtest.h>

#include "../../core/utils/ClockFixture.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

#include "qvgame/praymoney/praymoneyController.h"
#include "qvgame/praymoney/view/praylucky.h"

namespace {

using core::Value;

Value row(int64_t price, int64_t freeVip) {
  return Value::table({{"spend_gold", Value(price)}, {"free_req_vip", Value(freeVip)}, {"award_num", Value(10)}});
}

TEST(PrayPrice, AVipRowIsFreeOnlyFromItsOwnVipLevel) {
  struct Case {
    const char* what;
    Value row;
    int64_t vip;
    bool free;
    int64_t kept;
    const char* shown;
  } cases[] = {
      {"free for everybody", row(0, 0), 0, true, 0, "<font color = '#00ff00' >本次免费</font >"},
      {"a VIP-3 row for a VIP-1 player: charged, not shown free", row(20, 3), 1, false, 20,
       "<font color = '#00ff00' >20</font ><font color = '#ea009a' >(VIP免费)</font >"},
      {"a VIP-3 row for a VIP-3 player", row(20, 3), 3, true, 0,
       "<font color = '#00ff00' >免费</font ><font color = '#ea009a' >(VIP免费)</font >"},
      {"a VIP row for a player without VIP", row(20, 1), 0, false, 20,
       "<font color = '#00ff00' >20</font ><font color = '#ea009a' >(VIP免费)</font >"},
      {"a plain row", row(30, 0), 9, false, 30, "30"},
  };
  for (const Case& c : cases) {
    const game::PrayPrice p = game::prayPriceOf(c.row, c.vip);
    EXPECT_EQ(p.free, c.free) << c.what;
    EXPECT_EQ(p.price, c.kept) << c.what;
    EXPECT_EQ(game::prayPriceText(p), c.shown) << c.what;
  }
  EXPECT_FALSE(game::prayPriceOf(Value(), 9).known) << "no row: no price";
  EXPECT_EQ(game::prayPriceText(game::prayPriceOf(Value(), 9)), "");
}

TEST(PrayCritical, EveryFifthPrayerIsTheCriticalOne) {
  const std::pair<int64_t, int64_t> cases[] = {{0, 4}, {3, 1}, {4, 0}, {5, 4}, {9, 0}, {49, 0}};
  for (auto [done, togo] : cases) EXPECT_EQ(game::prayToCritical(done), togo) << done;
}

// Today's prayer counts and invitation flags: a record of another day reads
// 0 throughout; a record without its date is read as it stands.
class PrayRecordTest : public testing_clock::ClockTest {
 protected:
  static void set(int type, int64_t key, int64_t v) { game::MainPlayData::instance().setLocalModuleInfo(type, key, Value(v)); }
  static constexpr int kPray = GameConsts::MODULE_TYPE::MODULE_TYPE_PRAY_EVENT;
  static constexpr int kFlags = GameConsts::MODULE_TYPE::MODULE_TYPE_PRAYlUCKY;
};

TEST_F(PrayRecordTest, AnotherDaysRecordReadsNothing) {
  using game::praymoneyController;
  EXPECT_EQ(praymoneyController::getMoudelData(1), 0) << "no record";
  set(kPray, 1, 45);
  set(kPray, 4, 9000);
  EXPECT_EQ(praymoneyController::getMoudelData(1), 45) << "no date: read as it stands";
  set(kPray, 0, 20260315);
  EXPECT_EQ(praymoneyController::getMoudelData(1), 45);
  EXPECT_EQ(praymoneyController::getMoudelData(4), 9000);
  EXPECT_EQ(praymoneyController::getMoudelData(3), 0) << "an absent key";
  set(kPray, 0, 20260314);
  for (int64_t key : {1, 2, 3, 4}) EXPECT_EQ(praymoneyController::getMoudelData(key), 0) << "yesterday, key " << key;

  // Each altar's flag counts on the day its own time key falls on.
  set(kFlags, 1, 1);
  set(kFlags, 3, 1);
  set(kFlags, 0, static_cast<int64_t>(testing_clock::kSunday10h) - 3600);
  set(kFlags, 2, static_cast<int64_t>(testing_clock::kSunday10h) - 86400);
  EXPECT_EQ(praymoneyController::getTagModule_L(1), 1);
  EXPECT_EQ(praymoneyController::getTagModule_R(3), 0) << "the ingot altar's invitation was yesterday";
}

}  // namespace
