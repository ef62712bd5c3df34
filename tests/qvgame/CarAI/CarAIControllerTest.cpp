// The escort cart's AI: follow mode pulls the cart from 3 to 6 cells, and
// auto-escort travels stop and go to the hand-in NPC, where it hands in
// once. A scripted world: cells of 48 by 32 pixels, a cart that moves one
// cell per accepted step, a player that walks one cell per tick toward its
// goal, both driven by the game-wide scheduler.
#include "qvgame/CarAI/CarAIController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace {

using core::Value;
using game::CarAIController;

core::Point px(int gx, int gy) { return {gx * 48.0 + 24, gy * 32.0 + 16}; }

struct Road : game::CarAIWorld {
  bool cart = true, shown = true;
  core::GridPos cartCell{0, 0}, me{0, 0};
  std::optional<core::GridPos> walkGoal;
  bool noPath = false;
  Value npc = Value::table({{"map_id", 5}, {"posx", 20}, {"posy", 0}});
  std::vector<std::string> asked;
  int moves = 0;

  void say(const std::string& s) { asked.push_back(s); }
  // The player's walk: one cell a tick along the row toward its goal.
  void walkOn() {
    if (!walkGoal) return;
    if (me.x < walkGoal->x) ++me.x;
    if (me.x > walkGoal->x) --me.x;
    if (me == *walkGoal) walkGoal.reset();
  }

  std::optional<game::CarAICart> ownCart() const override {
    if (!cart) return std::nullopt;
    return game::CarAICart{88, px(cartCell.x, cartCell.y), 0.5};
  }
  bool hasMainPlayer() const override { return shown; }
  core::Point mainPlayerPosition() const override { return px(me.x, me.y); }
  bool mainPlayerIdle() const override { return !walkGoal; }
  void mainPlayerIdleNow() override {
    say("player stops");
    walkGoal.reset();
  }
  void stopMovePathAndNoIdle() override {
    say("path ends");
    walkGoal.reset();
  }
  void mainPlayerMoveTo(int mapId, double x, double, int radius) override {
    say("walk " + std::to_string(mapId) + " r" + std::to_string(radius));
    walkGoal = core::GridPos{static_cast<int>(x / 48), me.y};
  }
  std::optional<core::GridPos> cellOf(core::Point p) const override {
    return core::GridPos{static_cast<int>(p.x / 48), static_cast<int>(p.y / 32)};
  }
  std::optional<core::Point> pixelOnMap(int, int gx, int gy) const override { return px(gx, gy); }
  std::optional<int> firstStepDir(core::Point from, core::Point to) const override {
    if (noPath || from == to) return std::nullopt;
    return to.x > from.x ? 2 : 6;
  }
  void sendCartMove(int64_t id, int dir) override {
    ++moves;
    say("cart " + std::to_string(id) + " dir " + std::to_string(dir));
    cartCell.x += dir == 2 ? 1 : -1;  // the server's move answer
  }
  void cartIdle(int64_t) override { say("cart idle"); }
  bool cartInRadius(int mapId, int gx, int gy, int r) const override {
    return mapId == 5 && std::abs(cartCell.x - gx) <= r && std::abs(cartCell.y - gy) <= r;
  }
  Value npcConfig(int64_t id) const override { return id == game::yabiaoConst::Commit_Miss_NpcId ? npc : Value(); }
  void setGuaJiStata(bool on) override { say(on ? "button on" : "button off"); }
  void addMainEffect(int id) override { say("effect+ " + std::to_string(id)); }
  void removeMainEffect(int id) override { say("effect- " + std::to_string(id)); }
  void showTip(const std::string& t) override { say("tip " + t); }
  void triggerNpc(int64_t id) override { say("trigger " + std::to_string(id)); }
  int64_t curCarLevel() const override { return 3; }
  bool hasBuyInsurance() const override { return true; }
  void showResultView(int64_t level, bool insured) override {
    say("result " + std::to_string(level) + (insured ? " insured" : ""));
  }
};

class CarAIControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    road = std::make_shared<Road>();
    CarAIController::setWorld(road);
    car = core::create<CarAIController>(game::ModuleId::CarAI);
    core::EventBus::instance().addEventListener(core::Event::YaBiao_Route_End, core::HandlerKey::token(this),
                                                [this](const Value&) { ++routeEnds; });
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::YaBiao_Route_End, core::HandlerKey::token(this));
    car.reset();
    CarAIController::setWorld(nullptr);
    core::Runtime::rebuild();
  }
  // One timer step of the cart (its step time is 0.5 s), then the player's walk.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      core::TimerManager::instance().update(0.51);
      road->walkOn();
    }
  }
  std::shared_ptr<CarAIController> car;
  std::shared_ptr<Road> road;
  int routeEnds = 0;
};

// Follow mode: no step within 2 cells, a step from 3 to 6, the cart left
// behind beyond 6; nothing without a cart.
TEST_F(CarAIControllerTest, FollowModePullsTheCartFromThreeToSixCells) {
  struct Case {
    core::GridPos cart, me;
    bool step;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, false}, {{0, 0}, {3, 0}, true},  {{0, 0}, {0, 3}, true},
      {{0, 0}, {6, 6}, true},  {{0, 0}, {7, 0}, false}, {{5, 5}, {5, 5}, false},
  };
  car->createFollowTimer();
  ASSERT_TRUE(car->following());
  for (const Case& c : cases) {
    road->cartCell = c.cart;
    road->me = c.me;
    road->moves = 0;
    tick();
    EXPECT_EQ(road->moves, c.step ? 1 : 0) << "player at (" << c.me.x << ", " << c.me.y << ")";
  }
  road->cart = false;
  road->me = {3, 0};
  road->asked.clear();
  tick();
  EXPECT_TRUE(road->asked.empty());
}

// A cart step without a path, or with the player beyond 7 cells, makes
// the cart idle; a vanished cart ends auto-escort.
TEST_F(CarAIControllerTest, ACartStepWithoutAPathIdlesTheCart) {
  road->noPath = true;
  road->me = {3, 0};
  car->sendMoveProtcal(px(3, 0).x, px(3, 0).y);
  road->noPath = false;
  car->sendMoveProtcal(px(8, 0).x, px(8, 0).y);
  EXPECT_EQ(road->asked, (std::vector<std::string>{"cart idle", "cart idle"}));
}

// Auto-escort starts only with the cart within 4 cells; a second start
// changes nothing; stopping while only following does nothing.
TEST_F(CarAIControllerTest, AutoEscortStartsOnlyWithTheCartNear) {
  road->me = {5, 0};
  car->autoRotuYaBiao();
  EXPECT_EQ(road->asked, (std::vector<std::string>{"tip 镖车距离太远"}));
  EXPECT_FALSE(car->isAutoRuteNow());
  road->cart = false;
  road->asked.clear();
  car->autoRotuYaBiao();
  EXPECT_EQ(road->asked, (std::vector<std::string>{"tip 镖车距离太远"}));

  road->cart = true;
  car->createFollowTimer();
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  road->asked.clear();
  car->stopAutoRoute();
  EXPECT_TRUE(road->asked.empty());
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_KILLLMONSTER);

  road->me = {4, 4};
  car->autoRotuYaBiao();
  EXPECT_TRUE(car->isAutoRuteNow());
  EXPECT_FALSE(car->following());
  EXPECT_EQ(road->asked, (std::vector<std::string>{"button off", "effect+ 99983"}));
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_NONE);
  road->asked.clear();
  car->autoRotuYaBiao();
  EXPECT_TRUE(road->asked.empty());

  car->stopAutoRoute();
  EXPECT_FALSE(car->isAutoRuteNow());
  EXPECT_TRUE(car->following());
  EXPECT_EQ(road->asked, (std::vector<std::string>{"path ends", "button off", "effect- 99983"}));
}

// The convoy: the player sets off with the cart beside it, keeps its walk
// with the cart 2 or 3 cells behind, stops for it at 4, goes back for it
// beyond 6; with the cart within 3 cells of the NPC it hands in once, and
// the same tick still sends one cart step.
TEST_F(CarAIControllerTest, TheConvoyGoesStopAndGoAndHandsInOnce) {
  car->autoRotuYaBiao();
  ASSERT_TRUE(car->isAutoRuteNow());
  road->asked.clear();
  tick();
  EXPECT_EQ(road->asked, (std::vector<std::string>{"walk 5 r1", "cart idle"}))
      << "side by side: the player sets off, the cart on the player's cell stands";

  // Cart 3 behind: the walk goes on, no new one; 4 behind: the player stops.
  for (auto [behind, stops] : {std::pair{2, false}, std::pair{3, false}, std::pair{4, true}}) {
    road->walkGoal = core::GridPos{19, 0};
    road->cartCell = {0, 0};
    road->me = {behind, 0};
    road->asked.clear();
    core::TimerManager::instance().update(0.51);
    const bool stopped = std::find(road->asked.begin(), road->asked.end(), "player stops") != road->asked.end();
    EXPECT_EQ(stopped, stops) << behind << " behind";
    EXPECT_EQ(std::count(road->asked.begin(), road->asked.end(), "walk 5 r1"), 0);
  }
  // Beyond 6: back to the cart.
  road->cartCell = {0, 0};
  road->me = {7, 0};
  road->asked.clear();
  core::TimerManager::instance().update(0.51);
  EXPECT_EQ(road->asked, (std::vector<std::string>{"player stops", "walk 0 r2", "cart 88 dir 2"}))
      << "7 cells away still pulls the cart";

  // Arrival: the cart within 3 cells of the NPC's cell on its map.
  road->walkGoal.reset();
  road->cartCell = {17, 0};
  road->me = {18, 0};
  road->asked.clear();
  core::TimerManager::instance().update(0.51);
  EXPECT_EQ(road->asked, (std::vector<std::string>{"walk 5 r1", "trigger " + std::to_string(game::yabiaoConst::Commit_Miss_NpcId),
                                                   "result 3 insured", "path ends", "button off", "effect- 99983",
                                                   "cart 88 dir 2"}));
  EXPECT_EQ(routeEnds, 1);
  EXPECT_FALSE(car->isAutoRuteNow());
  road->asked.clear();
  tick(3);
  EXPECT_EQ(routeEnds, 1);
}

// Without the hand-in NPC's row the convoy has no destination: the player
// walks nowhere by itself and nothing is handed in.
TEST_F(CarAIControllerTest, WithoutTheNpcsRowNothingIsHandedIn) {
  road->npc = Value();
  car->autoRotuYaBiao();
  ASSERT_TRUE(car->isAutoRuteNow());
  road->cartCell = {19, 0};
  road->me = {19, 0};
  road->asked.clear();
  tick(3);
  EXPECT_EQ(std::count(road->asked.begin(), road->asked.end(), "walk 5 r1"), 0);
  EXPECT_EQ(routeEnds, 0);
  EXPECT_TRUE(car->isAutoRuteNow());
  road->cart = false;
  tick();
  EXPECT_FALSE(car->isAutoRuteNow()) << "a vanished cart ends auto-escort";
}

}  // namespace
