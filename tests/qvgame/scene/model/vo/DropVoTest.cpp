// Ground items: protection, names and effects, pickups and automatic
// collection, with the messages read back by the stand-in game server.
#include "qvgame/scene/model/vo/DropVo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/net/Network.h"
#include "platform/kj/CNetWork.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "tools/gameserver/GameServer.h"

namespace {

using core::Value;
using namespace SceneConsts::DROP_TYPE;

class DropVoTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    writeTable("ItemBaseData", "{ name = \"\", animation = 0, gender_require = 0, name_color = 1, level_require = 0, color_effect = 0 }");
    writeTable("ItemTypeData",
               "{ [1101001] = { itemtype = 1101001, name = \"铁剑\", name_color = 3, level_require = 12, color_effect = 2 },"
               "  [2101001] = { itemtype = 2101001, name = \"药水\" } }");
  }
  void TearDown() override {
    if (bag_) bag_->withdraw();
    bag_.reset();
    SceneWorld::TearDown();
  }
  // The bag as the server reports it: its capacity and occupied grids.
  void bagRoom(int capacity, int used) {
    if (!bag_) {
      bag_ = core::create<game::BagController>(game::ModuleId::Bag);
      bag_->init();
    }
    game::BagModel& m = bag_->model();
    m.reset();
    constexpr int kBag = GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL;
    m.package_base_info(Value::table({{"package_type", kBag}, {"capacity", capacity}}));
    m.package_size_begin(kBag, used);
    m.package_size_end(kBag);
  }
  std::shared_ptr<game::BagController> bag_;
  static Value drop(int64_t id, int type, int64_t item, double ownerTimeout = 0) {
    return Value::table({{"mapitem_id", id}, {"type", type}, {"itemtype", item}, {"data", 1},
                         {"pos_x", 1}, {"pos_y", 1}, {"idOwner", 7}, {"ownerTimeout", ownerTimeout}});
  }

  // A connection to the stand-in server, pumped until a condition holds.
  void connect() {
    server_.start();
    auto& net = core::Network::instance();
    net.setSocket(&sock_);
    net.init();
    net.connect("127.0.0.1", server_.port());
    ASSERT_TRUE(pumpUntil([&] { return sock_.getConnected(); }));
  }
  bool pumpUntil(const std::function<bool()>& pred) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      sock_.poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
  void disconnect() {
    core::Network::instance().disconnect();
    core::Network::instance().setSocket(nullptr);
    server_.stop();
  }

  gameserver::GameServer server_;
  KJ::CNetWork sock_;
};

TEST_F(DropVoTest, ProtectionNamesAndEffects) {
  const double now = game::GameData::instance().getServerTime();
  auto free = core::create<DropVo>(drop(1, DT_ITEM, 1101001, now));
  EXPECT_EQ(free->idOwner, 0);  // protection already over: no timer
  EXPECT_EQ(free->getName(), "铁剑");
  EXPECT_EQ(free->getLevel(), 12);
  EXPECT_EQ(free->getDropColor(), 3);
  EXPECT_EQ(free->getEffectId(), 99883);
  EXPECT_EQ(free->getDropClientType(), 1);

  const int64_t offersBefore = game::DropController::offers();
  auto guarded = core::create<DropVo>(drop(2, DT_ITEM, 2101001, now + 30));
  EXPECT_EQ(guarded->idOwner, 7);
  EXPECT_EQ(guarded->getEffectId(), 0);  // item effect index 0
  for (int i = 0; i < 29 * 60; ++i) frame();
  EXPECT_EQ(guarded->idOwner, 7);
  for (int i = 0; i < 2 * 60; ++i) frame();
  EXPECT_EQ(guarded->idOwner, 0);
  EXPECT_EQ(game::DropController::offers(), offersBefore + 1);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(game::DropController::offers(), offersBefore + 1);

  // A removed drop is never offered later.
  auto removed = core::create<DropVo>(drop(3, DT_COPPER, 0, now + 1));
  EXPECT_EQ(removed->getName(), "金币");
  EXPECT_EQ(removed->getEffectId(), 99894);
  removed->destroy();
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(game::DropController::offers(), offersBefore + 1);

  auto exclusive = core::create<DropVo>(drop(4, DT_ZS_YUANBAO, 1101001, now));
  EXPECT_EQ(exclusive->getEffectId(), 79978);  // by its kind, whatever its item
  EXPECT_EQ(exclusive->getDropClientType(), 500);
}

// The maps whose drops collect themselves: the instance maps of the bosses,
// the tower, the realms and the library, not 422 beside them nor the field.
TEST_F(DropVoTest, OnlyTheCollectionMapsCollectTheirDrops) {
  bagRoom(10, 0);
  const std::pair<int64_t, bool> cases[] = {{408, true},  {410, true},  {418, true},  {419, false}, {420, true},
                                            {422, false}, {424, true},  {427, true},  {430, true},  {434, true},
                                            {435, false}, {442, true},  {481, true},  {102, false}, {250, false}};
  int64_t id = 500;
  for (const auto& [map, collects] : cases) {
    game::MainPlayData::instance().mapId = map;
    auto d = core::create<DropVo>(drop(id++, DT_COPPER, 0));
    EXPECT_EQ(d->autoGet, collects) << "map " << map;
    EXPECT_EQ(d->isfly, collects) << "map " << map;
    DropVo::clear();
  }
}

// In a collection map with two free slots: three equipment drops (major kind
// 1) arrive and the first two are collected automatically; two drops of one
// other item type reserve one slot together. Twelve automatically collected
// drops arriving one by one go out as 5, 5 and 2 ids; then the collection
// state is empty. A drop that is not collected automatically reports nothing.
TEST_F(DropVoTest, AutomaticCollectionReservesSlotsAndReportsInFives) {
  game::MainPlayData::instance().mapId = 410;
  bagRoom(10, 8);
  std::vector<std::shared_ptr<DropVo>> drops;
  for (int i = 0; i < 3; ++i) drops.push_back(core::create<DropVo>(drop(10 + i, DT_ITEM, 1101001)));
  EXPECT_TRUE(drops[0]->autoGet);
  EXPECT_TRUE(drops[1]->autoGet);
  EXPECT_FALSE(drops[2]->autoGet);
  EXPECT_FALSE(drops[2]->isfly);
  EXPECT_EQ(DropVo::collection().reservedSlots, 2);
  DropVo::clear();
  auto potion1 = core::create<DropVo>(drop(20, DT_ITEM, 2101001));
  auto potion2 = core::create<DropVo>(drop(21, DT_ITEM, 2101001));
  EXPECT_TRUE(potion1->autoGet && potion2->autoGet);
  EXPECT_EQ(DropVo::collection().reservedSlots, 1);
  DropVo::clear();

  connect();
  drops.clear();
  for (int i = 0; i < 12; ++i) drops.push_back(core::create<DropVo>(drop(100 + i, DT_COPPER, 0)));
  drops[2]->getAll();
  for (auto& d : drops) {
    EXPECT_TRUE(d->autoGet);
    if (d != drops[2]) d->getAll();
  }
  ASSERT_TRUE(pumpUntil([&] { return server_.received("quick_pick").size() == 3; }));
  auto sent = server_.received("quick_pick");
  EXPECT_EQ(sent[0].args.at(0).size(), 5u);
  EXPECT_EQ(sent[0].args.at(0).get(1).asInt(), 102);
  EXPECT_EQ(sent[1].args.at(0).size(), 5u);
  EXPECT_EQ(sent[2].args.at(0).size(), 2u);
  EXPECT_EQ(DropVo::collection().pending, 0);
  EXPECT_TRUE(DropVo::collection().waiting.empty());
  EXPECT_TRUE(DropVo::collection().countedTypes.empty());

  // Outside the collection maps: a plain drop, picked up one by one.
  game::MainPlayData::instance().mapId = 1001;
  auto plain = core::create<DropVo>(drop(200, DT_ITEM, 1101001));
  EXPECT_FALSE(plain->autoGet);
  plain->getAll();
  plain->getSelf();
  bagRoom(10, 10);  // full: item pickups are refused here
  plain->getSelf();
  EXPECT_TRUE(logged("背包容量不足,拾取失败"));
  auto coins = core::create<DropVo>(drop(201, DT_COPPER, 0));
  coins->getSelf();  // money goes to the server also with a full bag
  ASSERT_TRUE(pumpUntil([&] { return server_.received("pick_item").size() == 2; }));
  auto picks = server_.received("pick_item");
  EXPECT_EQ(picks[0].args.at(0).asInt(), 200);
  EXPECT_EQ(picks[1].args.at(0).asInt(), 201);
  EXPECT_EQ(server_.received("quick_pick").size(), 3u);
  disconnect();
}

}  // namespace
