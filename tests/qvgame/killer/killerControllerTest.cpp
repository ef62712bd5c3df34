// The divine runes' readings of records and tables: a rune's premium
// attributes keep their ordinals in the record's own list (the replacement
// names them by it) while attributes of unknown keys are left out; the
// stars of an attribute come from its slot's row for the job; and the
// worthwhile-replacement check.
#include <gtest/gtest.h>

#include "config/AttributeConsts.h"
#include "core/managers/TableFixture.h"
#include "qvgame/killer/killerController.h"

namespace {

using core::Value;
using game::killerController;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kRune = 8013001;  // slot 1

class KillerControllerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("TextureAttrData", R"(-- keys: group
{
  [1] = {
    { attr_type = 0, prof = 1, min_attr_value = 10, max_attr_value = 210 },
    { attr_type = 1, prof = 1, min_attr_value = 10, max_attr_value = 210 },
    { attr_type = 1, prof = 2, min_attr_value = 100, max_attr_value = 300 },
    { attr_type = 3, prof = 1, min_attr_value = 10, max_attr_value = 210 },
  },
})");
  }
  static Value rune(std::initializer_list<int64_t> attrs) {
    Value list = Value::array();
    for (int64_t a : attrs) list.push(L(a));
    return Value::table({{"item_type", L(kRune)}, {"item_id", L(7)}, {"attrs", list}});
  }
};

TEST_F(KillerControllerTest, AttributesKeepTheirOrdinalsInTheRecordsList) {
  const int unknown = static_cast<int>(AttributeConsts::StaticTongLingAttr.size()) + 5;
  ASSERT_EQ(AttributeConsts::tongLingEntry(unknown), nullptr);
  // An unknown key first: the known ones are still the second and third of the list.
  const auto attrs = killerController::getShenWenAttrValues(rune({50'000 + unknown, 110'000, 210'001}));
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[0].ordinal, 2);
  EXPECT_EQ(attrs[0].attrKey, 1);
  EXPECT_EQ(attrs[0].value, 110);
  EXPECT_EQ(attrs[0].star, 10);
  EXPECT_EQ(attrs[1].ordinal, 3);
  EXPECT_EQ(attrs[1].attrKey, 2);
  EXPECT_EQ(attrs[1].star, 20);
  EXPECT_EQ(killerController::getShenWenStar(rune({50'000 + unknown, 110'000, 210'001})), 30);
  EXPECT_EQ(killerController::getShenwenMaxStar(rune({110'000, 210'001})), 20);
  EXPECT_EQ(killerController::getShenWenStar(Value()), std::nullopt);
}

TEST_F(KillerControllerTest, StarsComeFromTheSlotsRowForTheJob) {
  struct Case {
    int64_t attrType, value, job, stars;
  } cases[] = {
      {1, 110, 1, 10},
      {1, 110, 2, 1},   // the mage's range starts at 100
      {1, 200, 2, 10},
      {5, 999, 1, 1},   // no row: one star
  };
  for (const Case& c : cases)
    EXPECT_EQ(killerController::getShenWenAttrStar(kRune, c.attrType, c.value, c.job), c.stars)
        << "type " << c.attrType << " value " << c.value << " job " << c.job;
}

TEST_F(KillerControllerTest, AReplacementIsWorthwhileOnlyWhenAnAllowedAttributeHasMoreStars) {
  // Main: key 1 at 5 stars (60), key 2 at 8 stars (90 rounds to 8).
  const Value main = rune({60'000, 90'001});
  struct Case {
    const char* what;
    Value secondary;
    bool worth;
  } cases[] = {
      {"a key the main lacks beats its weakest", rune({70'003}), true},
      {"a key the main lacks, weaker than all of its", rune({30'003}), false},
      {"nothing to offer", rune({}), false},
      {"the same key with more stars", rune({150'001}), true},
      {"the same key with fewer stars", rune({20'001}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(killerController::checkCanExchange(main, c.secondary), c.worth) << c.what;
  EXPECT_FALSE(killerController::checkCanExchange(rune({}), rune({150'001}))) << "a main rune without attributes";
  EXPECT_FALSE(killerController::checkCanExchange(Value(), rune({150'001})));
}

}  // namespace
