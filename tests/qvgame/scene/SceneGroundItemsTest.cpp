// Ground items re-announced for the drop feature, rewards flown to the bag on
// the rings around the player, gatherable objects and their gatherer.
#include "qvgame/scene/SceneGroundItems.h"

#include "core/base/EventBus.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneHelpersFixture.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"

namespace {

using core::Value;
using scene::SceneGroundItems;

// Two listeners on the event bus stand in for the drop feature: what `ground` announces lands in
// `drops` and what it withdraws in `removed`, both in order of arrival. The tests therefore check
// the announcements themselves, not a state inside SceneGroundItems.
class SceneGroundItemsTest : public SceneHelpers {
 protected:
  void SetUp() override {
    SceneHelpers::SetUp();
    // interactive() below names the type 1000003, so this row's key and that value have to change
    // together.
    writeTable("InteractiveTypeData", "{ [1000003] = { id = 1000003, type = 3, range = 1, look = 6002003, name = \"铁矿\" } }");
    auto& bus = core::EventBus::instance();
    // The address of `drops` serves as the key for both listeners. TearDown has to pass the same
    // key, or the removal finds nothing.
    bus.addEventListener(core::Event::AddSceneDrops, core::HandlerKey::token(&drops),
                         [this](const Value& r) { drops.push_back(r); });
    bus.addEventListener(core::Event::RemoveSceneDrop, core::HandlerKey::token(&drops),
                         [this](const Value& id) { removed.push_back(id.asInt()); });
  }
  // The bus is shared by the whole process and the listeners hold `this`, so they must go before
  // the fixture does. Left in place, the next test's announcements would call into a destroyed
  // object.
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::AddSceneDrops, core::HandlerKey::token(&drops));
    core::EventBus::instance().removeEventListener(core::Event::RemoveSceneDrop, core::HandlerKey::token(&drops));
    SceneHelpers::TearDown();
  }
  // Only the id varies, so two calls with one id carry equal values. The replacement test relies
  // on that: a different object afterwards cannot come from different data.
  core::NetMessage interactive(int64_t id) {
    return message("mapinteractive_in_view", {Value(id), Value(1000003), Value(6), Value(2), Value(0), Value(0), Value(0)});
  }
  std::vector<Value> drops;
  std::vector<int64_t> removed;
  SceneGroundItems ground{access};
};

// Within a ring x runs from -r to r and, for each x, y does the same, keeping just the pairs where
// one of the two reaches the ring's edge.
TEST_F(SceneGroundItemsTest, TheRingOffsetsRunRingByRingAlongEachRingsBorder) {
  const auto& ring = SceneGroundItems::ringOffsets();
  EXPECT_EQ(ring[0], std::make_pair(-1, -1));
  EXPECT_EQ(ring[1], std::make_pair(-1, 0));
  EXPECT_EQ(ring[2], std::make_pair(-1, 1));
  EXPECT_EQ(ring[3], std::make_pair(0, -1));
  EXPECT_EQ(ring[4], std::make_pair(0, 1)) << "the centre is no ring cell";
  EXPECT_EQ(ring[8], std::make_pair(-2, -2)) << "ring 2 starts after the 8 cells of ring 1";
  // Rings 1 to 4 hold 8, 16, 24 and 32 cells; the list ends 20 cells into ring 5.
  EXPECT_EQ(ring[80], std::make_pair(-5, -5));
  // The column x = -5 is all border and takes the 11 indexes 80 to 90. Each inner column then
  // gives two cells, y = -5 and y = 5, so x = -4 has 91 and 92, x = -1 has 97 and 98, and 99 falls
  // on (0, -5).
  EXPECT_EQ(ring[91], std::make_pair(-4, -5)) << "inside a ring only its border";
  EXPECT_EQ(ring[99], std::make_pair(0, -5));
  // A set drops duplicates, so equal sizes mean that no cell is offered twice.
  std::set<std::pair<int, int>> distinct(ring.begin(), ring.end());
  EXPECT_EQ(distinct.size(), ring.size());
}

// Types {A, B} with counts {2, 1}: three records on the first ring cells; a
// type without a count flies nothing; past 100 records nothing more shows.
TEST_F(SceneGroundItemsTest, ItemsFlownToTheBagAreNumberedAndPlacedAroundThePlayer) {
  ground.fly_item_to_bag(message("fly_item_to_bag", {Value(0), Value::array({Value(2101001), Value(2101002), Value(2101003)}),
                                                      Value::array({Value(2), Value(1)})}));
  // An ASSERT, since the loop below indexes `drops` by the wanted records.
  ASSERT_EQ(drops.size(), 3u);
  // Id, type and cell. The player stands on (3, 3), so the offsets (-1, -1), (-1, 0) and (-1, 1)
  // give (2, 2), (2, 3) and (2, 4). Ids and offsets run on from one type to the next instead of
  // starting over.
  const std::vector<std::tuple<int64_t, int64_t, int, int>> want = {
      {100000, 2101001, 2, 2}, {100001, 2101001, 2, 3}, {100002, 2101002, 2, 4}};
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& [id, type, gx, gy] = want[i];
    EXPECT_EQ(drops[i].get("mapitem_id").asInt(), id);
    EXPECT_EQ(drops[i].get("itemtype").asInt(), type);
    EXPECT_EQ(drops[i].get("pos_x").asInt(), gx);
    EXPECT_EQ(drops[i].get("pos_y").asInt(), gy);
    EXPECT_TRUE(drops[i].get("isfly").asBool());
    EXPECT_EQ(drops[i].get("type").asInt(), 1);
    EXPECT_EQ(drops[i].get("showDelay").asInt(), 2);
  }
  // Emptied so that front() below is the first record of the second call.
  drops.clear();
  // 130 are asked for but there are 100 ring offsets, so the last 30 get no record.
  ground.playFlyEffect({2101001}, {130});
  ASSERT_EQ(drops.size(), 100u);
  EXPECT_EQ(drops.front().get("mapitem_id").asInt(), 100000) << "each call numbers afresh";
}

TEST_F(SceneGroundItemsTest, GroundItemsAreReannouncedUnchanged) {
  ground.mapitem_in_view(message("mapitem_in_view", {Value(41), Value(2101001), Value(4), Value(5), Value(1), Value(3)}));
  ground.mapitem_disappear(message("mapitem_disappear", {Value(41)}));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].get("mapitem_id").asInt(), 41);
  EXPECT_EQ(drops[0].get("data").asInt(), 3);
  EXPECT_EQ(removed, std::vector<int64_t>{41});
  // The request goes over the real socket, so it is read back through sent(), which waits until
  // the server has it.
  SceneGroundItems::sendPickItem(41);
  auto picks = sent("pick_item");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].args[0].asInt(), 41);
}

// A second record for an id replaces the object; another gatherer's mark
// survives a removal by someone else; the bar follows the gathering.
TEST_F(SceneGroundItemsTest, GatherableObjectsAndTheirGatherer) {
  ground.mapinteractive_in_view(interactive(1000001));
  auto first = model->getInteractiveVo(1000001);
  ASSERT_NE(first, nullptr);
  ground.mapinteractive_in_view(interactive(1000001));
  auto second = model->getInteractiveVo(1000001);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The count shows that the second record took the first one's place under the id and was not
  // added beside it.
  EXPECT_EQ(model->getAllInteractiveVo().size(), 1u);

  ground.mapinteractive_add_flag(1000001, 31, "甲");
  // The id decides: 32 is not the gatherer on record, so 31 stays. The next call names 31 and sets
  // the gatherer back to 0.
  ground.mapinteractive_remove_falg(1000001, 32, "乙");
  EXPECT_EQ(second->getGathererId(), 31);
  ground.mapinteractive_remove_falg(1000001, 31, "甲");
  EXPECT_EQ(second->getGathererId(), 0);
  // The view is told after all three calls, also after the removal that changed nothing. The whole
  // list is compared, so the two in-view messages must not leave a line of their own.
  EXPECT_EQ(view.lines, (std::vector<std::string>{"flag 1000001", "flag 1000001", "flag 1000001"}));

  auto hud = core::create<game::HudController>(game::ModuleId::Hud);
  // The bar's controller has to be published before the gathering message arrives, and it is taken
  // out again below so that later tests do not find it.
  game::Globals::instance().publish("HudController", hud);
  ground.mapinteractive_active(message("mapinteractive_active", {Value(1000001), Value(2500)}));
  // The message carries 2500 and the bar shows 2.5 seconds, a division by 1000.
  EXPECT_DOUBLE_EQ(hud->caiJiSeconds(), 2.5);
  ground.mapinteractive_interrput(message("mapinteractive_interrput", {Value(1000001)}));
  EXPECT_DOUBLE_EQ(hud->caiJiSeconds(), 0);
  game::Globals::instance().remove("HudController");

  ground.mapinteractive_disappear(message("mapinteractive_disappear", {Value(1000001)}));
  EXPECT_EQ(model->getInteractiveVo(1000001), nullptr);
}

// The drop controller keeps the announced drops: the main player's stop on
// a drop's cell asks for it, another player's stop on an unowned drop takes
// it out of automatic pick-up, a removal or leaving the map lets it go.
TEST_F(SceneGroundItemsTest, TheDropControllerKeepsTheAnnouncedDrops) {
  // Must come before the items are announced: the controller learns of drops through the bus, and
  // an announcement made before it listens is lost to it.
  game::DropController::listen();
  ground.mapitem_in_view(message("mapitem_in_view", {Value(41), Value(0), Value(4), Value(5), Value(2), Value(100)}));
  ground.mapitem_in_view(message("mapitem_in_view", {Value(43), Value(0), Value(6), Value(5), Value(2), Value(100)}));
  auto drop = game::DropController::dropOn(4, 5);
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->isRegisterToAoi());
  game::DropController::doGetDrop(4, 5);
  // No drop lies on (1, 1), so this stop sends nothing and a single request is expected below.
  game::DropController::doGetDrop(1, 1);
  auto picks = sent("pick_item");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].args[0].asInt(), 41);
  EXPECT_EQ(drop->getHavaGet(), 1);
  // 901 is not the main player, whose id is 7, and (6, 5) is the cell of item 43.
  game::DropController::setCantDrop(901, 6, 5);
  EXPECT_TRUE(game::DropController::isCantDrop(43));
  ground.mapitem_disappear(message("mapitem_disappear", {Value(41)}));
  EXPECT_EQ(game::DropController::dropOn(4, 5), nullptr);
  // `drop` still refers to the object after the controller has let it go, which is how its
  // registration can be checked here.
  EXPECT_FALSE(drop->isRegisterToAoi());
  // Item 43 is still held at this point. The controller's state is static, so clearing it also
  // keeps the drop from reaching the next test.
  game::DropController::clearSceneDrop();
  EXPECT_TRUE(game::DropController::drops().empty());
}

}  // namespace
