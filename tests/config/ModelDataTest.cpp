// Frame and effect rows with their family fall-backs.
#include <gtest/gtest.h>

#include "config/ModelData.h"
#include "core/managers/TableFixture.h"

using core::Value;

class ModelDataTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("frame",
               "-- keys: id\n{\n"
               "  [2050151] = { offsetY = 1 },\n"   // combo model, profession 1, tier 5, sex 1
               "  [2050252] = { offsetY = 2 },\n"   // profession 2, tier 5, sex 2
               "  [2050212] = { offsetY = 3 },\n"   // profession 2, tier 1, sex 2: a row of its own
               "  [2010000] = { offsetY = 4 },\n"   // the family of bodies
               "  [2010002] = { offsetY = 5 },\n"
               "}");
    writeTable("effect", "-- keys: id\n{ [3001] = { name = \"ring\" }, [300105] = { name = \"ring east\" } }");
  }
};

TEST_F(ModelDataTest, AModelWithoutARowTakesItsFamilysRow) {
  struct Case {
    int64_t id;
    int64_t offsetY;  // 0: nothing
  };
  const Case cases[] = {
      {2050111, 1},  // tier 1 without a row: tier 5 of profession 1, sex 1
      {2050131, 1},
      {2050222, 2},  // tier 2 of profession 2, sex 2
      {2050212, 3},  // a row of its own: no fall-back
      {2010001, 4},  // another family: the id with its last three digits 0
      {2010002, 5},
      {2010999, 4},
      {2050242, 2},  // tier 4 of profession 2, sex 2
      {2050341, 0},  // profession 3 has no tier-5 row
      {2060001, 0},  // no shared row either
  };
  for (const Case& c : cases) {
    Value row = ConfigManager::getFrame(c.id);
    EXPECT_EQ(row["offsetY"].asInt(), c.offsetY) << c.id;
    EXPECT_EQ(row.isNil(), c.offsetY == 0) << c.id;
  }
  EXPECT_EQ(ConfigManager::getResFrameConfig(2010001)["offsetY"].asInt(), 4);
  try {
    ConfigManager::getResFrameConfig(Value());
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "resId is nil!");
  }
}

TEST_F(ModelDataTest, AnEffectWithoutARowTakesTheRowOfItsBase) {
  EXPECT_EQ(ConfigManager::getEffect(300105)["name"].asString(), "ring east");
  EXPECT_EQ(ConfigManager::getEffect(300103)["name"].asString(), "ring");
  EXPECT_EQ(ConfigManager::getEffect(3001)["name"].asString(), "ring");
  EXPECT_TRUE(ConfigManager::getEffect(400103).isNil());
}
