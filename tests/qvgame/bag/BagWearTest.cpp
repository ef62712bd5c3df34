// Wearing and taking off by family, against the stand-in's connection: each
// family goes to its own package and slot, or is refused by its own gate with
// its tip and nothing sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../core/net/ConnectionFixture.h"
#include "core/managers/ConfigManager.h"
#include "tests/qvgame/bag/OwnTables.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;

// The rows are chosen against the player that SetUp makes: prof_require 2 and gender_require 2
// clash with job 1 and sex 1, and value 15 meets a metemLevel of 0. Changing a value here, or the
// player there, moves a row from the sent cases to the refused ones or back.
const char* kItems = R"(-- keys: id itemtype
{
  [1001011] = { itemtype = 1001011, name = "剑" },
  [1001014] = { itemtype = 1001014, name = "法杖", prof_require = 2 },
  [1002011] = { itemtype = 1002011, name = "女装", gender_require = 2 },
  [6101001] = { itemtype = 6101001, name = "马鞍" },
  [6001011] = { itemtype = 6001011, name = "翼羽" },
  [1503041] = { itemtype = 1503041, name = "印记", value = 0 },
  [1503051] = { itemtype = 1503051, name = "高阶印记", value = 15 },
  [1601011] = { itemtype = 1601011, name = "杀神套", value = 15 },
  [1705010] = { itemtype = 1705010, name = "龙印", value = 15 },
  [1704010] = { itemtype = 1704010, name = "低阶龙印" },
  [1807010] = { itemtype = 1807010, name = "官印", value = 1 },
  [1812010] = { itemtype = 1812010, name = "高官印", value = 1 },
  [1802010] = { itemtype = 1802010, name = "重官印", value = 5 },
  [9103010] = { itemtype = 9103010, name = "星宿" },
  [10103010] = { itemtype = 10103010, name = "神魂" },
  [11103010] = { itemtype = 11103010, name = "圣甲" },
  [5025101] = { itemtype = 5025101, name = "藏宝图" },
}
)";

class BagWearTest : public nettest::ConnectionFixture {
 protected:
  // The tables are written and put in use before the base SetUp and before the controller is
  // created. The player's job, sex and levels come last, after settle(), so that whatever is
  // handled while entering the world runs before them and the cases start from these values.
  void SetUp() override {
    write("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1, "
                          "red_pot = 0, value = 0 }\n");
    write("ItemTypeData", kItems);
    write("function_open", "-- keys: id\n{ }\n");
    write("EquipmentRecyclingData", "-- keys: id item_type\n{ }\n");
    write("AttributeData104", "-- keys: id id\n{ }\n");
    tables_.use();
    ConnectionFixture::SetUp();
    ctrl = core::create<game::BagController>(game::ModuleId::Bag);
    ctrl->init();
    enterWorld();
    settle();
    auto& me = game::MainPlayData::instance();
    me.job = 1;
    me.sex = 1;
    me.setAttr("level", Value(50));
    me.setAttr("metemLevel", Value(0));
  }
  // The controller is withdrawn and released first, while the connection of the base fixture still
  // stands.
  void TearDown() override {
    ctrl->withdraw();
    ctrl.reset();
    ConnectionFixture::TearDown();
  }
  void write(const std::string& name, const std::string& text) { tables_.write(name, text); }
  // A record of the player's in a package of the client's store.
  Value put(int64_t package, int64_t grid, int64_t type) {
    // Each call takes a new item id, the first being 501, so a request can be matched to its own
    // record. The record goes in through synchro_item_info, the store's own entry for item
    // records, with no flag set and no data pairs.
    Value r = Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                            {"role_id", Value(roleId)},
                            {"package_type", Value(package)},
                            {"grid", Value(grid)},
                            {"item_id", Value(++nextId)},
                            {"item_type", Value(type)},
                            {"flag", Value(0)},
                            {"data", Value::array()}});
    ctrl->model().synchro_item_info(r);
    return r;
  }
  // What one request sent: the message's arguments as integers, or the last tip.
  std::string outcome(const std::string& message) {
    // Settling first lets a request just made arrive before the received list is read. A sent
    // message wins over a tip, so a tip result also proves that no such message was sent. Only the
    // last message counts, which is why looping tests clear the list before each case.
    settle();
    auto sent = home.received(message);
    if (!sent.empty()) {
      std::string s = message;
      for (const Value& a : sent.back().args) s += " " + std::to_string(a.asInt());
      return s;
    }
    auto tips = game::TipController::instance().tips();
    return tips.empty() ? std::string("nothing") : "tip " + tips.back();
  }

  std::shared_ptr<game::BagController> ctrl;
  OwnTables tables_{"bag_wear"};
  int64_t nextId = 500;
};

TEST_F(BagWearTest, EachFamilyGoesToItsPackageOrItsGateRefuses) {
  struct Case {
    int64_t type;
    std::string expected;  // "ID" stands for the record's item id
  } cases[] = {
      {1001011, "wear_equip 2 1 ID"},
      {1001014, "tip 非本职业装备"},
      {1002011, "tip 装备穿戴性别不正确"},
      {6101001, "tip 请先激活坐骑"},
      {6001011, "tip 请先激活翅膀"},
      {1503041, "wear_equip 15 3 ID"},  // a signet of no stage, in its signet slot
      {1503051, "tip 杀神等级不足2阶"},
      {1601011, "tip 杀神等级不足2阶"},
      {1705010, "tip 杀神等级不足2阶"},
      {1704010, "wear_equip 20 4 ID"},  // a dragon seal of no stage, in its seal slot
      {1807010, "wear_equip 19 7 ID"},
      {1802010, "tip 官职等级未达到从九品"},
      {9103010, "tip 星宿位置未解锁"},
      {10103010, "wear_equip 24 3 ID"},
      {11103010, "wear_equip 28 3 ID"},
  };
  // Pieces of earlier cases are not removed from the store, so each case puts its piece in a bag
  // grid of its own.
  int64_t grid = 1;
  for (const Case& c : cases) {
    // Both records are emptied, or a refused case could report the message of the case before it,
    // and a silent one its tip.
    home.clearReceived();
    game::TipController::instance().clear();
    const Value r = put(PT::PACKAGE_TYPE_NORMAL, grid++, c.type);
    ctrl->equipPutOn(r);
    std::string want = c.expected;
    // The id is known only once put() has run. The sixth case gets id 506, so "wear_equip 15 3 ID"
    // becomes "wear_equip 15 3 506"; tips hold no "ID" and are compared as written.
    if (auto at = want.find("ID"); at != std::string::npos) want.replace(at, 2, std::to_string(r.get("item_id").asInt()));
    EXPECT_EQ(outcome("wear_equip"), want) << c.type;
  }
}

// An official piece of a further page is sent with its slot within the page.
TEST_F(BagWearTest, OfficialGearOfALaterPageGoesToItsSlotWithinThePage) {
  put(PT::PACKAGE_TYPE_OFFICIAL, 17, 1807010);  // the first page's slot taken
  const Value r = put(PT::PACKAGE_TYPE_NORMAL, 1, 1812010);
  ctrl->equipPutOn(r);
  const std::string sent = outcome("wear_equip");
  // This asserts rather than expects because the parse below relies on the prefix: a tip or
  // "nothing" has no number at that place and would make stoll throw.
  ASSERT_EQ(sent.rfind("wear_equip 19 ", 0), 0u) << sent;
  // The prefix "wear_equip 19 " is 14 characters long, so the slot starts at index 14, and stoll
  // stops at the space before the item id.
  const int64_t slot = std::stoll(sent.substr(14));
  EXPECT_GE(slot, 1);
  EXPECT_LE(slot, 10);
}

TEST_F(BagWearTest, TakingOffSendsTheGridOfEachFamilysPackage) {
  // The pieces are put straight into the worn packages, so no wearing comes first. The expected
  // message holds package and grid, without the item id that wear_equip carries.
  struct Case {
    int64_t package, type;
    std::string expected;
  } cases[] = {
      {PT::PACKAGE_TYPE_EQUIP_NORMAL, 1001011, "unwear_equip 2 1"},
      {PT::PACKEGE_TYPE_STAMP_EQUIP, 1503041, "unwear_equip 15 3"},
      {PT::PACKAGE_TYPE_SH_QL, 10103010, "unwear_equip 24 3"},
      {PT::PACKAGE_TYPE_SJ_QL, 11103010, "unwear_equip 28 3"},
  };
  for (const Case& c : cases) {
    home.clearReceived();
    // The grid must agree with the last number of the expected message: 1 for the sword, 3 for the
    // other families.
    const int64_t grid = c.type == 1001011 ? 1 : 3;
    ctrl->equipPutOff(put(c.package, grid, c.type));
    EXPECT_EQ(outcome("unwear_equip"), c.expected) << c.type;
  }
}

// While the player digs, treasure maps are neither stored nor deleted.
TEST_F(BagWearTest, TreasureMapsStayPutWhileDigging) {
  const Value map = put(PT::PACKAGE_TYPE_NORMAL, 1, 5025101);
  game::DigTreasureController::setWindowLoaded(true);  // as the digging window does while loaded
  ctrl->del_item(map);
  EXPECT_EQ(outcome("del_item"), "tip 挖宝中不能操作藏宝图");
  // The flag is static and outlives this test's controller, so it has to be off again before other
  // tests run.
  game::DigTreasureController::setWindowLoaded(false);
  ctrl->del_item(map);
  // The earlier tip is not cleared, yet cannot hide the result, since outcome() looks for the
  // message first.
  EXPECT_EQ(outcome("del_item"), "del_item " + std::to_string(map.get("item_id").asInt()));
}

// The rule is a static function of the medal's value, so this runs without the fixture's
// connection or tables. In 203 the hundreds give the pieces and the rest the stage: 2 pieces of
// stage 3. Likewise 102 asks for 1 piece of stage 2, and 1 has no hundreds, so the tip is empty.
// 10000 does not follow that split: it asks for 12 pieces of stage 1.
TEST(BagMedalRule, AMedalAsksItsWornGodEquipmentByStage) {
  struct Case {
    int64_t value;
    std::string tip;
  } cases[] = {
      {1, ""},  // no piece needed
      {203, "穿戴2件3阶热血神装可穿戴"},
      {10000, "穿戴12件1阶热血神装可穿戴"},
      {102, "穿戴1件2阶热血神装可穿戴"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::BagController::medalShortfall(c.value), c.tip) << c.value;
}

}  // namespace
