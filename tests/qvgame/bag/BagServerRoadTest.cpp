// The inventory against the stand-in game server: the bag arrives on world
// entry, and wearing, using, picking up and recycling go to the server and
// come back as item synchronisation; the server refuses what is not the
// role's, does not fit or has no room.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../../core/net/ConnectionFixture.h"
#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

// The role's attributes as the server reports them.
struct AttributeWatch : core::SocketListener {
  std::map<int64_t, int64_t> last;
  AttributeWatch() {
    bindSocketHandler("role_attribute", [this](const core::NetMessage& m) {
      last[m.get("type").asInt()] = m.get("value").asInt();
    });
    bindSocketHandler("role_attributes", [this](const core::NetMessage& m) {
      const Value t = m.get("type"), v = m.get("value");
      for (size_t i = 1; i <= t.size(); ++i)
        last[t.get(static_cast<int64_t>(i)).asInt()] = v.get(static_cast<int64_t>(i)).asInt();
    });
  }
};

class BagRoadTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    server = std::make_unique<gameserver::Bag>(home);
    home.addHandler("pick_item", [this](gameserver::FeatureContext& ctx, const core::NetMessage& m) {
      refusal = server->giveItem(ctx, m.get("mapitem_id").asInt(), 3);
    });
    ctrl = core::create<game::BagController>(game::ModuleId::Bag);
    ctrl->init();
    auto& net = core::Network::instance();
    for (const char* name : {"role_attribute", "role_attributes"})
      net.registerCtrlSocketLister(&attrs, *home.server2client().idOf(name));
    core::EventBus::instance().addEventListener(core::Event::RecycleEquipResult, core::HandlerKey::unique(),
                                                [this](const Value& r) { recycled = r.get("flag").asInt(); });
    potion = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, 5010001, 5);
    staff = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, 1001014);
    sword = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, 1001011);
    server->setHp(roleId, 100);
    game::MainPlayData::instance().setAttr("level", Value(50));
  }
  void TearDown() override {
    core::Network::instance().unregisterCtrl(&attrs);
    ctrl->withdraw();
    ctrl.reset();
    ConnectionFixture::TearDown();
  }
  // The round trip, then the store's batched events.
  void answer() {
    settle();
    run(0.4, 0.05);
  }
  Value first(int64_t type) {
    auto list = ctrl->getItemDataByTypeId(type);
    return list.empty() ? Value() : list.front();
  }

  std::unique_ptr<gameserver::Bag> server;
  std::shared_ptr<game::BagController> ctrl;
  AttributeWatch attrs;
  std::optional<std::string> refusal;
  int64_t recycled = -1;
  int64_t potion = 0, staff = 0, sword = 0;
};

TEST_F(BagRoadTest, TheBagArrivesOnWorldEntryAndWearingMovesAPieceToItsSlot) {
  enterWorld();
  answer();
  EXPECT_EQ(ctrl->getBagData().size(), 3u);
  EXPECT_EQ(ctrl->getItemCount(5010001), 5);
  EXPECT_EQ(ctrl->getClientCapacity(), 40);
  const int64_t powerBefore = attrs.last[AttributeConsts::_ROLEATTRIB_COMBAT_POWER];

  ctrl->equipPutOn(first(1001014));
  answer();
  EXPECT_FALSE(ctrl->getEquipDataByPos(1).isNil());
  EXPECT_EQ(ctrl->getEquipDataByPos(1).get("item_id").asInt(), staff);
  EXPECT_TRUE(first(1001014).isNil());
  EXPECT_GT(attrs.last[AttributeConsts::_ROLEATTRIB_COMBAT_POWER], powerBefore);

  // The warrior's sword: the client refuses it and sends nothing; sent anyway,
  // the server refuses it too.
  ctrl->equipPutOn(first(1001011));
  settle();
  EXPECT_EQ(home.count("wear_equip"), 1u);
  core::Network::instance().sendMsg("wear_equip", {Value(PT::PACKAGE_TYPE_EQUIP_NORMAL), Value(1), Value(sword)});
  answer();
  EXPECT_EQ(ctrl->getEquipDataByPos(1).get("item_id").asInt(), staff);
  EXPECT_FALSE(first(1001011).isNil());

  // Taking off needs a free grid.
  server->setCapacity(roleId, 2);
  ctrl->equipPutOff(ctrl->getEquipDataByPos(1));
  answer();
  EXPECT_FALSE(ctrl->getEquipDataByPos(1).isNil()) << "a full bag keeps the piece worn";
}

TEST_F(BagRoadTest, APotionHealsAndLeavesOneLessInTheStack) {
  enterWorld();
  answer();
  ASSERT_EQ(attrs.last[AttributeConsts::_ROLEATTRIB_HP], 100);
  ctrl->useItem(first(5010001));
  answer();
  EXPECT_GT(attrs.last[AttributeConsts::_ROLEATTRIB_HP], 100);
  EXPECT_EQ(ctrl->getItemCount(5010001), 4);
  // A count above the stack, or an item the role does not hold, is refused.
  core::Network::instance().sendMsg("use_item", {Value(potion), Value(9), Value(0)});
  core::Network::instance().sendMsg("use_item", {Value(424242), Value(0), Value(0)});
  answer();
  EXPECT_EQ(ctrl->getItemCount(5010001), 4);
}

// The items the automatic use reads besides the plain potions: a healing
// potion restores HP (and MP), a scroll is used up without an attribute change.
TEST_F(BagRoadTest, HealingPotionsAndScrollsAreUsedUp) {
  struct Case {
    int64_t itemType;
    bool heals;
  } cases[] = {{5071001, true}, {5061001, false}, {5061002, false}};
  int64_t grid = 10;
  for (const Case& c : cases) server->put(roleId, PT::PACKAGE_TYPE_NORMAL, grid++, c.itemType, 2);
  enterWorld();
  answer();
  for (const Case& c : cases) {
    server->setHp(roleId, 100);
    attrs.last.erase(AttributeConsts::_ROLEATTRIB_HP);
    ctrl->useItem(first(c.itemType));
    answer();
    EXPECT_EQ(ctrl->getItemCount(c.itemType), 1) << c.itemType;
    EXPECT_EQ(attrs.last.count(AttributeConsts::_ROLEATTRIB_HP) == 1, c.heals) << c.itemType;
    if (c.heals) { EXPECT_GT(attrs.last[AttributeConsts::_ROLEATTRIB_HP], 100); }
  }
}

TEST_F(BagRoadTest, APickedUpDropAppearsAndAFullBagRefusesIt) {
  enterWorld();
  answer();
  core::Network::instance().sendMsg("pick_item", {Value(4030001)});
  answer();
  EXPECT_FALSE(refusal.has_value());
  EXPECT_EQ(ctrl->getItemCount(4030001), 3);
  core::Network::instance().sendMsg("pick_item", {Value(4030001)});  // onto the same stack
  answer();
  EXPECT_EQ(ctrl->getItemCount(4030001), 6);
  EXPECT_EQ(ctrl->getBagData().size(), 4u);
  server->setCapacity(roleId, 4);
  core::Network::instance().sendMsg("pick_item", {Value(4030002)});
  answer();
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(*refusal, gameserver::Bag::kBagFull);
  EXPECT_EQ(ctrl->getItemCount(4030002), 0);
}

TEST_F(BagRoadTest, TidyingPacksTheBagByItemType) {
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 9, 1001011);
  enterWorld();
  answer();
  core::Network::instance().sendMsg("tidy_pacakge", {Value(PT::PACKAGE_TYPE_NORMAL), Value(0)});
  answer();
  std::vector<std::pair<int64_t, int64_t>> grids;
  for (const auto& [g, r] : ctrl->getBagData()) grids.emplace_back(g, r.get("item_type").asInt());
  const std::vector<std::pair<int64_t, int64_t>> want = {{1, 1001011}, {2, 1001011}, {3, 1001014}, {4, 5010001}};
  EXPECT_EQ(grids, want);
  EXPECT_EQ(ctrl->getItemCount(5010001), 5);
}

TEST_F(BagRoadTest, RecyclingRemovesThePiecesAndGrantsTheRewards) {
  enterWorld();
  answer();
  ctrl->sendRecycle({sword, 424242});  // one piece is not the role's: nothing happens
  answer();
  EXPECT_EQ(recycled, 0);
  EXPECT_FALSE(first(1001011).isNil());
  ctrl->sendRecycle({sword});
  answer();
  EXPECT_EQ(recycled, 1);
  EXPECT_TRUE(first(1001011).isNil());
  EXPECT_EQ(ctrl->getItemCount(4010001), 1);
  EXPECT_EQ(attrs.last[AttributeConsts::_ROLEATTRIB_MONEY_BIND], 100);
}

}  // namespace
