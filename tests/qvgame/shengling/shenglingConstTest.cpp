// The holy spirit an NPC stands for: the last digit of its id, and none for
// a digit past the six spirits.
#include <gtest/gtest.h>

#include "qvgame/shengling/constData/shenglingConst.h"

namespace {

TEST(shenglingConst, AnNpcNamesASpiritOnlyByADigitFromOneToSix) {
  namespace C = game::shenglingConst;
  EXPECT_EQ(C::spiritOfNpc(98001), 1);
  EXPECT_EQ(C::spiritOfNpc(98006), 6);
  for (int64_t npc : {98000, 98007, 98009, 0, -98003}) EXPECT_FALSE(C::spiritOfNpc(npc).has_value()) << npc;
  EXPECT_EQ(C::skillOf(3), 1000303);
  EXPECT_EQ(C::SHENGLING_EFFECT(6), 99842);
}

}  // namespace
