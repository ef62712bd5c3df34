// The merge treasure-hunt showcase: the player's figure in the showcased
// weapon and fashion of their sex, the player's own weapon when only a
// fashion is shown, and the looping effect when neither is.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/ActPages/view/ActTypeHFXB.h"

namespace {

using core::Value;
using core::EffectShows;
using game::ActTypeHFXB;

// The weapon here, 110201, differs from the showcased one, so a case shows which of the two the
// figure took.
EffectShows::RoleLook player() {
  EffectShows::RoleLook p;
  p.body = 100201;
  p.weapon = 110201;
  p.wing = 30002;
  return p;
}

// Showcase ids carry an offset of 100000000 that the figure's ids lack: 101401151 becomes weapon
// 1401151. The cloth text holds one id per sex, split by a bar, so sex 2 takes 101402103, which
// lands in the hat field as 1402103. Body and wing stay the player's own.
TEST(ShowcasePage, AFigureWearsTheShowcaseOfThePlayersSex) {
  const Value both = Value::table({{"weapon", Value(int64_t{101401151})}, {"cloth", Value("101402102|101402103")}});
  const struct {
    Value record;
    int64_t sex, weapon, hat;
  } cases[] = {
      {both, 1, 1401151, 1402102},
      {both, 2, 1401151, 1402103},
      {Value::table({{"cloth", Value("101402102|101402103")}}), 1, 110201, 1402102},  // the player's own weapon
      {Value::table({{"weapon", Value(int64_t{101401151})}}), 2, 1401151, 0},
  };
  for (const auto& c : cases) {
    const auto s = ActTypeHFXB::showOf(c.record, player(), c.sex);
    ASSERT_TRUE(s.figure) << c.sex;
    EXPECT_EQ(s.figure->body, 100201);
    EXPECT_EQ(s.figure->wing, 30002);
    EXPECT_EQ(s.figure->weapon, c.weapon);
    EXPECT_EQ(s.figure->hat, c.hat);
    EXPECT_EQ(s.y, ActTypeHFXB::kFigureY);
    EXPECT_EQ(s.effect, 0);
  }
  // With a showcase but no player look there is nothing to dress, and the page must not fall back
  // to the effect either.
  EXPECT_FALSE(ActTypeHFXB::showOf(both, std::nullopt, 1).figure) << "no look of the player, no figure";
  EXPECT_EQ(ActTypeHFXB::showOf(both, std::nullopt, 1).effect, 0) << "and no effect in its place";
}

// A record with only a background path counts as having no showcase. The default effect keeps the
// 100000000 offset, and an absent position reads as 0 and 200. The second record replaces all
// three values, its effect id being used as given.
TEST(ShowcasePage, WithoutAShowcaseTheEffectPlays) {
  const auto byDefault = ActTypeHFXB::showOf(Value::table({{"bgPath", Value("ui/thirdMeg/hfxbBg.jpg")}}), player(), 1);
  EXPECT_FALSE(byDefault.figure);
  EXPECT_EQ(byDefault.effect, 1413012 + 100000000);
  EXPECT_EQ(byDefault.x, 0);
  EXPECT_EQ(byDefault.y, 200);
  const auto own = ActTypeHFXB::showOf(
      Value::table({{"effectId", Value(int64_t{100040053})}, {"posX", Value(int64_t{5})}, {"posY", Value(int64_t{160})}}), player(), 1);
  EXPECT_EQ(own.effect, 100040053);
  EXPECT_EQ(own.x, 5);
  EXPECT_EQ(own.y, 160);
}

}  // namespace
