// Experience refining uses only the pills a refining delivers: a pill that
// arrives from elsewhere while the window is open stays in the bag.
#include <gtest/gtest.h>

#include "core/base/Class.h"
#include "core/base/Runtime.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/lianzhi/lianzhiController.h"
#include "qvgame/lianzhi/view/lianzhiexp.h"

namespace {

TEST(LianzhiPills, OnlyTheRefiningsOwnPillsAreUsedAndEachOnce) {
  core::Runtime::rebuild();
  auto c = core::create<game::lianzhiController>(game::ModuleId::lianzhi);
  EXPECT_EQ(c->takeDelivered(4020101, 20), 0) << "nothing asked: a pill from elsewhere stays";
  c->expectPills(4020101, 15);
  EXPECT_EQ(c->takeDelivered(4020102, 4), 0) << "another grade";
  EXPECT_EQ(c->takeDelivered(4020101, 0), 0) << "a deleted record";
  EXPECT_EQ(c->takeDelivered(4020101, 20), 15) << "a stack of 5 held plus 15 delivered: the 15";
  EXPECT_EQ(c->takeDelivered(4020101, 5), 0) << "used once";
  c->expectPills(4020102, 8);
  c->forgetPills();
  EXPECT_EQ(c->takeDelivered(4020102, 8), 0) << "a closed window forgets";
  EXPECT_EQ(game::lianzhiSaleText(59), "5.9折") << "never the picture font's letters as text";
  EXPECT_EQ(game::lianzhiSaleText(80), "8.0折");
  core::Runtime::rebuild();
}

}  // namespace
