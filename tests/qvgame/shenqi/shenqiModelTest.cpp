// The artifact window's state follows the martial souls' artifact record:
// the levels it lists are taken and the others kept (a record that reports
// one artifact does not take the others' levels away), the steps come whole
// from their own message, and the reset empties both.
#include "qvgame/shenqi/model/shenqiModel.h"

#include <gtest/gtest.h>

#include "core/base/Class.h"

namespace {

TEST(shenqiModelTest, LevelsMergeStepsAreReplacedAndTheResetEmptiesBoth) {
  auto model = core::create<game::shenqiModel>();
  model->setLevels({{1, 3}, {2, 1}});
  model->setSteps({{1, 2}});
  model->setLevels({{2, 5}});
  EXPECT_EQ(model->getCurLevel(1), 3) << "an artifact the record leaves out lost its level";
  EXPECT_EQ(model->getCurStep(1), 2) << "a level record took a step away";
  EXPECT_EQ(model->getCurLevel(2), 5);
  EXPECT_EQ(model->getCurLevel(7), 0);
  model->setSteps({{2, 1}});
  EXPECT_EQ(model->getCurStep(1), 0) << "the steps' record is whole";
  EXPECT_EQ(model->getCurStep(2), 1);
  EXPECT_EQ(model->getCurLevel(1), 3);
  model->dtor();
  EXPECT_EQ(model->getCurLevel(1), 0);
  EXPECT_EQ(model->getCurStep(2), 0);
}

}  // namespace
