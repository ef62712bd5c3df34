// The blessing's confirmation and automatic blessing: it stops and asks at
// the threshold, never buys with diamonds at or above it, waits for each
// weapon update, and stops at the top.
#include <gtest/gtest.h>

#include "qvgame/lucky/LuckyRules.h"

namespace {

using game::LuckyRules::Act;
using game::LuckyRules::State;

// These tests call the blessing rules as plain functions over a State filled by hand, and compare
// the act, tip and oil of the returned step. The cases put the threshold at luck 6 and the top at
// 9. The automatic tests keep one State and change it between ticks, so each check depends on the
// fields set above it.
State withOil(int64_t luck) {
  State s;
  s.weapon = true;
  s.luck = luck;
  s.oilId = 77;
  return s;
}

TEST(BlessingConfirmation, OneBlessingAsksFromTheThreshold) {
  struct Case {
    const char* what;
    State s;
    Act act;
    const char* tip;
  };
  State none;
  // The top case has a weapon and an oil, so only luck 9 can explain its stop.
  State top = withOil(9);
  const Case cases[] = {{"no weapon", none, Act::Stop, "没有穿戴武器"},
                        {"at the top", top, Act::Stop, "幸运已提升到最大等级"},
                        {"below the threshold", withOil(5), Act::Send, ""},
                        {"at the threshold", withOil(6), Act::Ask, ""},
                        {"above it", withOil(8), Act::Ask, ""}};
  for (const Case& c : cases) {
    const auto step = game::LuckyRules::blessOnce(c.s);
    EXPECT_EQ(step.act, c.act) << c.what;
    EXPECT_EQ(step.tip, c.tip) << c.what;
  }
}

TEST(BlessingConfirmation, AutomaticBlessingStopsAndAsksUntilConfirmed) {
  State s = withOil(5);
  EXPECT_EQ(game::LuckyRules::tick(s).act, Act::Send);
  // Luck is still 5, which would send again; the pending blessing has to win over that.
  s.inFlight = true;
  EXPECT_EQ(game::LuckyRules::tick(s).act, Act::Wait) << "the next blessing waits for the weapon's update";
  s.inFlight = false;
  s.luck = 6;
  EXPECT_EQ(game::LuckyRules::tick(s).act, Act::Ask) << "the fresh luck reached the threshold";
  s.confirmed = true;
  const auto on = game::LuckyRules::tick(s);
  EXPECT_EQ(on.act, Act::Send);
  EXPECT_EQ(on.oilId, 77);
  // The confirmation given above is still set, so the top must be tested before it.
  s.luck = 9;
  EXPECT_EQ(game::LuckyRules::tick(s).act, Act::Stop) << "nothing is asked at the top";
}

TEST(BlessingConfirmation, DiamondsBuyOilOnlyWithAutomaticBuyingAndBelowTheThreshold) {
  State s;
  s.weapon = true;
  s.luck = 3;
  s.diamonds = 1000;
  const auto noBuy = game::LuckyRules::tick(s);
  EXPECT_EQ(noBuy.act, Act::Stop);
  EXPECT_EQ(noBuy.tip, "祝福油不足，无法祝福");
  s.autoBuy = true;
  const auto buy = game::LuckyRules::tick(s);
  EXPECT_EQ(buy.act, Act::Send);
  // No owned oil is named: id 0 together with autoBuy marks a step that pays with diamonds.
  EXPECT_EQ(buy.oilId, 0);
  EXPECT_TRUE(buy.autoBuy);
  s.luck = 6;
  s.confirmed = true;
  EXPECT_EQ(game::LuckyRules::tick(s).act, Act::Stop) << "no diamonds spent at the threshold, confirmed or not";
  s.luck = 3;
  // 1000 diamonds were enough at this same luck, 50 are not.
  s.diamonds = 50;
  const auto poor = game::LuckyRules::tick(s);
  EXPECT_EQ(poor.act, Act::Stop);
  EXPECT_EQ(poor.tip, "") << "a stop for diamonds shows no tip";
  s.diamonds = 0;
  EXPECT_EQ(game::LuckyRules::startAuto(s).tip, "钻石不足");
}

}  // namespace
