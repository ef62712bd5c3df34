/*
 * Checks that a value-object class can be looked up by name only after the load steps have run:
 * DropVo is missing before them, afterwards its factory builds a drop from a table, and an unknown
 * name still yields null.
 */
#include "qvgame/scene/init.h"

#include <gtest/gtest.h>

#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/vo/DropVo.h"

namespace {

class SceneInitTest : public SceneWorld {};

// Classes made by name exist once their load step has run.
TEST_F(SceneInitTest, TheValueObjectStepMakesItsClassesReachableByName) {
  EXPECT_EQ(scene::voClass("DropVo"), nullptr);
  for (const auto& step : scene::loadSteps()) step();
  const scene::VoFactory* make = scene::voClass("DropVo");
  ASSERT_NE(make, nullptr);
  auto drop = std::dynamic_pointer_cast<DropVo>((*make)(core::Value::table({{"mapitem_id", 5}, {"type", 2}})));
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->getId(), 5);
  EXPECT_EQ(drop->getName(), "金币");
  EXPECT_EQ(scene::voClass("NoSuchVo"), nullptr);
}

}  // namespace
