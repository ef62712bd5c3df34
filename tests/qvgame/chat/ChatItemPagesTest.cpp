// The tool menu's item pages over the bag's store: the worn equipment and
// the wing and mount gear, filled slots only, in the pages' slot order.
#include <gtest/gtest.h>

#include <vector>

#include "core/managers/TableFixture.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
// Serves both as the player's id in MainPlayData and as the role_id of each record put in, so the
// two always agree.
constexpr int64_t kMe = 7;

// Fills a real bag controller through its model's item records and reads the pages back from the
// chat controller. The HUD is set up before the bag and taken down after it.
class ChatItemPagesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ItemBaseData", "-- keys: record\n{ prof_require = 0, gender_require = 0, level_require = 0, name_color = 1 }");
    // The only item type in the table, and the one put() uses, so test items differ only in
    // package, slot and id.
    writeTable("ItemTypeData", "-- keys: id itemtype\n{ [1001011] = { itemtype = 1001011, name = \"剑\" } }");
    game::MainPlayData::instance().playerId = kMe;
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
  }
  void TearDown() override {
    // Both controllers are withdrawn while both still exist; only then are the references dropped,
    // ahead of the base fixture's own teardown.
    bag->withdraw();
    hud->withdraw();
    bag.reset();
    hud.reset();
    TableFixture::TearDown();
  }
  // An item whose id tells where it lies: package x 1000 + slot.
  void put(int64_t package, int64_t slot) {
    bag->model().synchro_item_info(Value::table({{"type", Value(int64_t{IT::ITEM_INFO_ADD})}, {"role_id", Value(kMe)},
                                                 {"package_type", Value(package)}, {"grid", Value(slot)},
                                                 {"item_id", Value(package * 1000 + slot)}, {"item_type", Value(int64_t{1001011})},
                                                 {"flag", Value(0)}, {"data", Value::array()}}));
  }
  // Keeps the order of the list, so comparing the result checks the sequence as well as which
  // items are there.
  static std::vector<int64_t> ids(const std::vector<Value>& items) {
    std::vector<int64_t> out;
    for (const Value& i : items) out.push_back(i.get("item_id").asInt());
    return out;
  }
  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<game::BagController> bag;
};

TEST_F(ChatItemPagesTest, TheWornPagesListFilledSlotsInThePagesOrder) {
  const int64_t E = PT::PACKAGE_TYPE_EQUIP_NORMAL, L = PT::PACKEGE_TYPE_lEGEND_EQUIP;
  // Slots go in neither ascending nor in the expected order: 10, 1, 12 must come back as 12, 1,
  // 10, which insertion order or sorting could not give.
  for (int64_t slot : {10, 1, 12, 11}) put(E, slot);  // 11 (special ring) is not a page slot of the worn gear
  for (int64_t slot : {17, 2, 3, 22, 24}) put(L, slot);
  put(PT::PACKAGE_TYPE_DRAGON_STAMP, 4);
  put(PT::PACKEGE_TYPE_MASSACRE_EQUIP, 2);
  put(PT::PACKEGE_TYPE_TEXTURE, 1);
  put(PT::PACKAGE_TYPE_NORMAL, 1);  // the bag is page 1's
  auto& chat = game::ChatController::instance();
  // Thirteen items went in and eleven are expected: slot 11 of the worn gear and the bag's item
  // are left out.
  EXPECT_EQ(ids(chat.getChatUserEquips()),
            (std::vector<int64_t>{E * 1000 + 12, E * 1000 + 1, E * 1000 + 10, L * 1000 + 22, L * 1000 + 3, L * 1000 + 2,
                                  L * 1000 + 24, L * 1000 + 17, PT::PACKEGE_TYPE_MASSACRE_EQUIP * 1000 + 2,
                                  PT::PACKAGE_TYPE_DRAGON_STAMP * 1000 + 4, PT::PACKEGE_TYPE_TEXTURE * 1000 + 1}));

  const int64_t W = PT::PACKAGE_TYPE_WING_EQUIP, H = PT::PACKEGE_TYPE_HORSE_EQUIP;
  for (int64_t slot : {6, 1, 4}) put(W, slot);
  for (int64_t slot : {5, 2, 9}) put(H, slot);  // 9 is no page slot
  // The two packages are interleaved, mount slot 2 standing between wing slots 4 and 6, so joining
  // one package's list to the other's would fail. The worn gear put in above is still stored and
  // must not appear.
  EXPECT_EQ(ids(chat.getChatWingHorseEquips()),
            (std::vector<int64_t>{W * 1000 + 1, W * 1000 + 4, H * 1000 + 2, W * 1000 + 6, H * 1000 + 5}));
}

}  // namespace
