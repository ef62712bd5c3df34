// The combo record belongs to one role: a reset (relogin, role change)
// forgets it, so the next role shows no combo until its own record comes.
#include "qvgame/LianJi/model/LianJiModel.h"

#include <gtest/gtest.h>

#include "core/base/Class.h"

namespace {

TEST(LianJiModel, TheRecordIsCopiedAndForgottenOnReset) {
  auto model = core::create<game::LianJiModel>();
  EXPECT_EQ(model->getDoubleHitLevel(), 0) << "no record yet reads level 0";
  model->set_lianji_data(core::Value::table({{"level", 12}, {"exp", 40}, {"other", 1}}));
  EXPECT_EQ(model->getDoubleHitLevel(), 12);
  EXPECT_EQ(model->getDoubleHitData().get("exp").asInt(), 40);
  EXPECT_TRUE(model->getDoubleHitData().get("other").isNil()) << "only level and exp are kept";
  model->dtor();
  EXPECT_EQ(model->getDoubleHitLevel(), 0);
  EXPECT_TRUE(model->getDoubleHitData().get("exp").isNil());
}

}  // namespace
