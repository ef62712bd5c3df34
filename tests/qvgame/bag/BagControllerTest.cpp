/*
 * Checks how an item type is exchanged for the matching piece of another profession and sex: the
 * fixture writes a small item table, and the test queries equipFor with explicit values, then
 * getMainPlayerEquip, which takes them from the MainPlayData singleton.
 */
#include "qvgame/bag/BagController.h"

#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "qvgame/global/model/MainPlayData.h"

using game::BagController;

class BagControllerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0 }");
    // 1101061, 1101064 and 1101067 serve professions 1, 2 and 4; the 1102 rows split by sex as
    // well. 1103061 stands alone, so a request for profession 2 gives it back unchanged.
    writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [1101061] = { itemtype = 1101061, prof_require = 1 },
  [1101064] = { itemtype = 1101064, prof_require = 2 },
  [1101067] = { itemtype = 1101067, prof_require = 4 },
  [1102062] = { itemtype = 1102062, prof_require = 1, gender_require = 1 },
  [1102063] = { itemtype = 1102063, prof_require = 1, gender_require = 2 },
  [1102065] = { itemtype = 1102065, prof_require = 2, gender_require = 1 },
  [1102066] = { itemtype = 1102066, prof_require = 2, gender_require = 2 },
  [1103061] = { itemtype = 1103061, prof_require = 1 },
  [5010001] = { itemtype = 5010001 },
})");
  }
};

TEST_F(BagControllerTest, OwnProfessionPieces) {
  struct Case {
    int64_t item, profession, sex, expected;
  } cases[] = {
      {1101061, 2, 1, 1101064}, {1101061, 4, 2, 1101067}, {1101064, 1, 1, 1101061},
      {1102062, 2, 2, 1102066},  // a dress: the player's sex too
      {1102066, 1, 1, 1102062},
      {1103061, 2, 1, 1103061},  // no mage piece of this one
      {5010001, 2, 1, 5010001},  // no profession requirement
      {2, 2, 1, 2},              // a currency
  };
  for (const auto& c : cases)
    EXPECT_EQ(BagController::equipFor(c.item, c.profession, c.sex), c.expected) << c.item << " for " << c.profession;
  // Job 4 now comes from the player data, and 1101061 becomes 1101067 as it does with profession 4
  // passed in.
  auto& me = game::MainPlayData::instance();
  me.job = 4;
  me.sex = 1;
  EXPECT_EQ(BagController::getMainPlayerEquip(1101061), 1101067);
}
