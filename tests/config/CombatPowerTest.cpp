/*
 * Checks the combat power number computed from an attribute row or a passed record. Each field is
 * multiplied by the weight of the same field in the profession's row of AttributeData0, divided by
 * 10000 and added up, and the total is floored. A percent field instead counts its share of the
 * player's live attribute, which comes from a source that can be set and cleared. The fixture
 * writes the weights and sample rows and sets profession 1, used wherever no profession is passed.
 */
#include "config/CombatPower.h"

#include <gtest/gtest.h>

#include "config/AttributeData.h"
#include "core/managers/TableFixture.h"

using core::Value;

class CombatPowerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // move_speed has a default here and sp_reduce has none, so the cases meet a missing weight
    // both as 0 and as nil.
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, max_hp = 0, atk_min = 0, atk_max = 0, move_speed = 0 }");
    writeTable("AttributeData0",
               "-- keys: id id\n{\n"
               "  [1] = { id = 1, atk_min = 22500, atk_max = 22500, max_hp = 3333 },\n"
               "  [2] = { id = 2, matk_min = 22500, matk_max = 22500, max_hp = 7500 },\n"
               "  [4] = { id = 4, datk_min = 22500, datk_max = 22500, max_hp = 5000 },\n"
               "}");
    writeTable("AttributeData101",
               "-- keys: id id\n{\n"
               "  [1011001011] = { id = 1011001011, atk_min = 27, atk_max = 53 },\n"
               "  [1010000001] = { id = 1010000001, move_speed = 500 },\n"
               "  [1010000002] = { id = 1010000002, sp_reduce = 500 },\n"
               "  [1010000003] = { id = 1010000003, max_hp = 3 },\n"
               "  [1010000004] = { id = 1010000004, maxhp_percent = 1000 },\n"
               "}");
    ConfigManager::setProfessionSource([] { return 1; });
  }
};

TEST_F(CombatPowerTest, WeighsOwnFieldsByProfession) {
  struct Case {
    const char* what;
    std::optional<int64_t> id;
    std::optional<int> job;
    Value record;
    int64_t power;
  };
  // Flooring happens once, on the sum: with a weight of 2.25, 27 and 53 give 60.75 + 119.25 = 180,
  // where flooring each part would give 179. A nil id gives 0 even with a record, whereas id 0
  // lets the record count.
  const std::vector<Case> cases = {
      {"warrior attack pair", 1011001011, std::nullopt, Value(), 180},  // 60.75 + 119.25
      {"mage has no weight for atk", 1011001011, 2, Value(), 0},
      {"move speed alone", 1010000001, std::nullopt, Value(), 0},
      {"sp reduce alone", 1010000002, std::nullopt, Value(), 0},
      {"floored", 1010000003, std::nullopt, Value(), 0},  // 0.9999
      {"no id, with a record", std::nullopt, std::nullopt, Value::table({{"atk_min", 10000}}), 0},
      {"id 0 with a record", 0, std::nullopt, Value::table({{"atk_min", 10000}}), 22500},
      {"the id field weighs nothing", 0, std::nullopt, Value::table({{"id", 99999}, {"atk_min", 10000}}), 22500},
      {"unknown profession", 1011001011, 3, Value(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(config::fightCapacity(c.id, c.job, c.record), c.power) << c.what;
  // The weights row's own id is zeroed in the shared row.
  EXPECT_EQ(ConfigManager::getAttributeData(1, 1)["id"].asInt(), 0);
  // Two ids weighed apart: the sum of the floored values.
  EXPECT_EQ(config::fightCapacity(1010000003) + config::fightCapacity(1010000003), 0);
  // Six points in one record reach 1, though two rows of three weighed apart stay at 0.
  EXPECT_EQ(config::fightCapacity(0, std::nullopt, Value::table({{"max_hp", 6}})), 1);  // 1.9998
}

TEST_F(CombatPowerTest, PercentBonusCountsTheShareOfTheLiveAttribute) {
  config::setPlayerAttributeSource([](const std::string& key) { return key == "max_hp" ? 30000.0 : 0.0; });
  // 3333 / 10000 * (1000 / 10000) * 30000 = 999.9
  EXPECT_EQ(config::fightCapacity(1010000004), 999);
  // The source outlives a single call, so it is cleared here; without one the live attribute
  // counts as 0 and the bonus vanishes.
  config::setPlayerAttributeSource(nullptr);
  EXPECT_EQ(config::fightCapacity(1010000004), 0);
}
