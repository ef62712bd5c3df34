// The prayer window's prices: free for everybody, free for the player's VIP
// level only when it reaches the row's level, else the row's price; and the
// countdown to the critical prayer.
#include <gtest/gtest.h>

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

}  // namespace
