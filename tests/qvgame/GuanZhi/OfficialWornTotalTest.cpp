// The honorific-title page's total: every worn official piece's set and its
// premium values key by key, a complete suit's set, the title's set, and the
// power of them all.
#include <gtest/gtest.h>

#include <string>

#include "config/AttributeConsts.h"
#include "core/managers/TableFixture.h"
#include "platform/engine/Ref.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class OfficialWornTotalTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ name_color = 1, value = 0 }");
    // Stage-1 pieces of slots 1 to 10, each granting 10 hit points.
    std::string items;
    for (int slot = 1; slot <= 10; ++slot) {
      const int t = 1800000 + slot * 1000 + 10;
      items += "[" + std::to_string(t) + "] = { itemtype = " + std::to_string(t) + ", value = 1, attribute_id = 1260000001 },\n";
    }
    writeTable("ItemTypeData", "-- keys: id itemtype\n{\n" + items + "}");
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1 }");
    // The weights of profession 1: a hit point weighs one.
    writeTable("AttributeData0", "-- keys: id id\n{ [1] = { id = 1, max_hp = 10000 } }");
    writeTable("AttributeData126", R"(-- keys: id id
{
  [1260000001] = { id = 1260000001, max_hp = 10 },
  [1260000050] = { id = 1260000050, max_hp = 500 },
  [1260000070] = { id = 1260000070, max_hp = 7000 },
})");
    // A suit row holds one column per profession.
    writeTable("SuitTypeData", "-- keys: id\n{ [220001] = { { profession = 1, name = \"一阶官服\", attribute_id = 1260000050 },"
                               " { profession = 2, name = \"一阶官服\", attribute_id = 1260000050 },"
                               " { profession = 4, name = \"一阶官服\", attribute_id = 1260000050 } } }");
    writeTable("OfficialTitleData",
               "-- keys: id level\n{ [1] = { level = 1, req_exp = 300, attribute_id = 1260000070, name = \"校尉\", des_power = 500 } }");
    auto& me = game::MainPlayData::instance();
    me.job = 1;
    me.setAttr("official_title_level", L(0));
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
  }
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    bag->withdraw();
    bag.reset();
    TableFixture::TearDown();
  }
  void wear(int64_t slot, std::vector<int64_t> attrs = {}) {
    Value a = Value::array();
    for (int64_t x : attrs) a.push(L(x));
    bag->model().synchro_item_info(Value::table({{"type", L(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_SYNCHRO)},
                                                 {"package_type", L(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_OFFICIAL)},
                                                 {"grid", L(slot)},
                                                 {"item_id", L(100 + slot)},
                                                 {"item_type", L(1800000 + slot * 1000 + 10)},
                                                 {"count", L(1)},
                                                 {"flag", L(0)},
                                                 {"data", Value::array()},
                                                 {"attrs", a}}));
  }
  std::shared_ptr<game::BagController> bag;
};

TEST_F(OfficialWornTotalTest, PiecesPremiumValuesSuitsAndTheTitleAddUp) {
  // A premium key the profession's weights leave out, so that only the sets weigh.
  int code = 0;
  while (AttributeConsts::StaticTongLingAttr.at(static_cast<size_t>(code)).key == "max_hp") ++code;
  const auto& premium = AttributeConsts::StaticTongLingAttr.at(static_cast<size_t>(code));
  EXPECT_EQ(game::GuanZhiController::getWornTotal().fight, 0) << "nothing worn";

  // Two pieces with the same premium key: their values add up.
  wear(1, {30 * 1000 + code});
  wear(2, {12 * 1000 + code, 5 * 1000 + 999});
  auto total = game::GuanZhiController::getWornTotal();
  EXPECT_EQ(total.attrs.get("max_hp").asInt(), 20);
  EXPECT_EQ(total.attrs.get(premium.key).asInt(), 42) << premium.key;
  EXPECT_EQ(total.fight, 20) << "the pieces' sets weigh their hit points";

  // The whole suit of the stage adds the suit's set.
  for (int slot = 3; slot <= 10; ++slot) wear(slot);
  total = game::GuanZhiController::getWornTotal();
  EXPECT_EQ(total.attrs.get("max_hp").asInt(), 100 + 500);
  EXPECT_EQ(total.fight, 600);

  // The honorific title held adds its own set.
  game::MainPlayData::instance().setAttr("official_title_level", L(1));
  total = game::GuanZhiController::getWornTotal();
  EXPECT_EQ(total.attrs.get("max_hp").asInt(), 100 + 500 + 7000);
  EXPECT_EQ(total.fight, 7600);
  game::MainPlayData::instance().setAttr("official_title_level", L(0));
}

}  // namespace
