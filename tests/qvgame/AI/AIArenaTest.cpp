// Auto-battle in a small arena: a simulated world driven by one tick(dt)
// (the game-wide scheduler with automatic play's timer, then the arena's
// walks, attacks and the scripted server answers due this tick), with the
// real target rules and drop controller over a combat world of value
// objects. Drops are taken before monsters, a drop the server keeps refusing
// is tried three times, corpses are dug, and the battle ends its work only
// when nothing is left.
#include "qvgame/AI/AIController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "qvgame/AI/model/AIModel.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/subcontroller/FakeCombat.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace {

using namespace combat_test;
using core::Value;
using game::AIController;
namespace SC = game::SkillConsts;

// The arena: the main player walks at 240 px/s, an attack keeps it busy for
// 0.5 s, a monster dies after `hp` hits and leaves one copper drop where it
// stood; the server answers a pickup on the next tick (or refuses it).
class Arena : public game::AIWorld {
 public:
  explicit Arena(FakeCombat& c) : combat(c) {}

  FakeCombat& combat;
  std::vector<std::string> events;
  std::map<int64_t, int> hp;
  std::set<int64_t> refusedDrops, shownCorpses;
  int64_t nextDropId = 900;
  bool publicCd = false;

  struct Walk {
    core::Point goal;
    std::function<void(bool)> arrive;
    int64_t dropId = 0;
  };
  std::optional<Walk> walk;
  double busy = 0;
  std::vector<int64_t> pickRequests;

  core::Point me() const { return combat.me->getPosition(); }

  // One frame of the arena after the scheduler's tick.
  void step(double dt) {
    busy = std::max(0.0, busy - dt);
    for (int64_t id : std::exchange(pickRequests, {})) {
      if (refusedDrops.count(id)) {
        events.push_back("refused " + std::to_string(id));
        continue;
      }
      events.push_back("picked " + std::to_string(id));
      game::DropController::onRemoveDropHandler(id);
    }
    if (!walk) return;
    const core::Point p = me(), g = walk->goal;
    const double d = std::hypot(g.x - p.x, g.y - p.y), s = 240 * dt;
    if (d > s) {
      combat.me->setPosition(p.x + (g.x - p.x) * s / d, p.y + (g.y - p.y) * s / d);
      return;
    }
    combat.me->setPosition(g.x, g.y);
    Walk done = std::move(*walk);
    walk.reset();
    // The stop answer on a drop's cell asks for the drop.
    if (done.dropId) pickRequests.push_back(done.dropId);
    if (done.arrive) done.arrive(false);
  }

  void monsterAt(int64_t id, core::Point at, int hits) {
    combat.monster(id, at, 0, 3001)->setHp(100);
    hp[id] = hits;
  }

  // --- AIWorld ---
  bool hasMainPlayerData() const override { return true; }
  int64_t mainPlayerLevel() const override { return 100; }
  bool hasMainPlayer() const override { return true; }
  bool mainPlayerIdle() const override { return !walk && busy <= 0; }
  int64_t mainPlayerId() const override { return FakeCombat::kMe; }
  core::Point mainPlayerPosition() const override { return me(); }
  int64_t mainPlayerTargetId() const override { return combat.so(FakeCombat::kMe).target.value_or(0); }
  bool isPublicCd() const override { return publicCd; }
  int profession() const override { return 1; }
  void moveTo(double x, double y, int, std::function<void(bool)> arrive) override {
    const core::Point p = me();
    if (std::hypot(x - p.x, y - p.y) < 1) {
      events.push_back("already at drop");
      if (arrive) arrive(true);
      return;
    }
    int64_t dropId = 0;
    for (const auto& [id, d] : game::DropController::drops())
      if (d->getPosition() == core::Point{x, y}) dropId = id;
    events.push_back("walk to drop " + std::to_string(dropId));
    walk = Walk{{x, y}, std::move(arrive), dropId};
  }
  void castSkill(int64_t skillId, int64_t targetId) override {
    events.push_back("cast " + std::to_string(skillId) + " at " + std::to_string(targetId));
    combat.so(FakeCombat::kMe).target = targetId;
    busy = 0.5;
    if (--hp[targetId] > 0) return;
    // The server's death report and the drop it leaves.
    const core::Point at = combat.getActorVo(targetId)->getPosition();
    combat.forget(targetId);
    combat.so(FakeCombat::kMe).target.reset();
    events.push_back("killed " + std::to_string(targetId));
    dropAt(nextDropId++, at);
  }
  void dropAt(int64_t id, core::Point at) {
    game::DropController::addSceneDrop(Value::table({{"mapitem_id", id},
                                                     {"type", SceneConsts::DROP_TYPE::DT_COPPER},
                                                     {"itemtype", 0},
                                                     {"data", 1}}));
    game::DropController::drops().at(id)->setPosition(at.x, at.y);
  }
  bool isAttackableMonster(int64_t id) const override { return game::TargetController::checkIsMonsterCanAttack(id); }
  std::optional<int64_t> nearestMonster() const override { return game::TargetController::getNearestMonster(); }
  std::optional<int64_t> nearestMonsterById(int64_t c) const override {
    return game::TargetController::getNearestMonsterById(c);
  }
  std::shared_ptr<DropVo> nearestDrop() const override { return game::TargetController::getNearestDrop(); }
  std::shared_ptr<DropVo> listedDrop(int64_t id) const override {
    const auto& listed = game::DropController::getDropDatas();
    auto it = listed.find(id);
    return it == listed.end() ? nullptr : it->second;
  }
  void pickUp(DropVo& drop) override {
    events.push_back("ask pick " + std::to_string(drop.getId()));
    pickRequests.push_back(drop.getId());
  }
  bool hasActorSo(int64_t id) const override { return shownCorpses.count(id) != 0; }
  void digCorpse(int64_t id) override { events.push_back("dig " + std::to_string(id)); }
  std::optional<game::AITarget> target(int64_t id) const override {
    auto vo = combat.getActorVo(id);
    if (!vo) return std::nullopt;
    game::AITarget t;
    t.isMonster = true;
    t.position = vo->getPosition();
    return t;
  }
};

class AIArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    combat = std::make_shared<FakeCombat>();
    scene::setCombatWorld(combat);
    combat->me->setPosition(100, 100);
    combat->so(FakeCombat::kMe);
    // Every kind of drop is picked up automatically.
    Value pickAll = Value::table({{game::setConst::SQ_GET_ID, 1}});
    for (int64_t k : game::setConst::CHECK_BTN_INDEX_TO_ID2) pickAll.set(k, 1);
    game::DropController::onSetDropChange(pickAll);
    arena = std::make_shared<Arena>(*combat);
    AIController::setWorld(arena);
  }
  void TearDown() override {
    AIController::setWorld(nullptr);
    game::DropController::clearSceneDrop();
    game::DropController::dtor();
    scene::setCombatWorld(nullptr);
    arena.reset();
    combat.reset();
    engine::AutoreleasePool::instance().drain();
    core::Runtime::rebuild();
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      core::TimerManager::instance().update(kFrame);
      arena->step(kFrame);
    }
  }
  bool happened(const std::string& e) const {
    return std::find(arena->events.begin(), arena->events.end(), e) != arena->events.end();
  }
  size_t indexOf(const std::string& e) const {
    return std::find(arena->events.begin(), arena->events.end(), e) - arena->events.begin();
  }
  static constexpr double kFrame = 1.0 / 30;
  std::shared_ptr<FakeCombat> combat;
  std::shared_ptr<Arena> arena;
};

// Two monsters: the nearer is fought to death, its drop is walked to and
// taken before the second monster is attacked; then the second, its drop,
// and the step reports that nothing is left while state 1 stays on.
TEST_F(AIArenaTest, TheBattleKillsEachMonsterAndTakesItsDropBeforeTheNext) {
  arena->monsterAt(201, {160, 100}, 3);
  arena->monsterAt(202, {400, 100}, 2);
  AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  tick(300);
  const std::vector<std::string> expected = {
      "cast 100 at 201", "cast 100 at 201", "cast 100 at 201", "killed 201", "walk to drop 900", "picked 900",
      "cast 100 at 202", "cast 100 at 202", "killed 202", "walk to drop 901", "picked 901",
  };
  EXPECT_EQ(arena->events, expected);
  EXPECT_EQ(AIController::getAIStata(), game::AI_STATA_KILLLMONSTER);
  EXPECT_TRUE(AIController::killEffect());
  EXPECT_EQ(AIController::_killMonster(0), std::optional<bool>(true));
}

// A drop already on the ground comes before any monster; a drop the server
// keeps refusing is tried three times (on arrival, then by the step's own
// request a second after) and then left, and the monster is fought.
TEST_F(AIArenaTest, ARefusedDropIsTriedThreeTimesThenLeftForTheMonsters) {
  arena->monsterAt(201, {130, 100}, 1);
  arena->dropAt(800, {300, 100});
  arena->refusedDrops.insert(800);
  AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  tick(400);
  EXPECT_LT(indexOf("walk to drop 800"), indexOf("cast 100 at 201"));
  EXPECT_EQ(game::DropController::drops().at(800)->getHavaGet(), 3);
  EXPECT_EQ(std::count(arena->events.begin(), arena->events.end(), "refused 800"), 6)
      << "each try: the stop answer's request and the step's own one";
  EXPECT_TRUE(happened("killed 201"));
  EXPECT_TRUE(happened("picked 900"));
}

// A drop under the player: no walk, one try counted, the pickup asked at
// once and a wait of one second; a drop that vanishes while walked to lets
// the next idle tick go on at once.
TEST_F(AIArenaTest, ADropUnderThePlayerIsAskedForAtOnceAndAVanishedOneFreesTheStep) {
  arena->dropAt(800, {100, 100});
  arena->refusedDrops.insert(800);
  AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  tick();
  EXPECT_EQ(arena->events, (std::vector<std::string>{"already at drop", "ask pick 800", "refused 800"}));
  EXPECT_EQ(game::DropController::drops().at(800)->getHavaGet(), 1);
  EXPECT_DOUBLE_EQ(AIController::aiData().get("pick").asNumber(), 1.0);

  game::DropController::clearSceneDrop();
  arena->events.clear();
  arena->dropAt(801, {400, 100});
  AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  tick();
  ASSERT_EQ(arena->events, (std::vector<std::string>{"walk to drop 801"}));
  game::DropController::onRemoveDropHandler(801);
  EXPECT_NEAR(AIController::aiData().get("pick").asNumber(), 0.2 - (1 - 0.5), 1e-9);
  EXPECT_TRUE(AIController::aiData().get("pickTarget").isNil());
}

// A remembered corpse is dug before monsters are fought, at 0.2 s spacing,
// also while its object is missing; once removed the battle goes on.
TEST_F(AIArenaTest, CorpsesAreDugBeforeMonstersUntilTheyLeaveTheList) {
  arena->monsterAt(201, {130, 100}, 5);
  AIController::addBoss(301);
  arena->shownCorpses.insert(301);
  AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  tick(30);  // one second: a dig every 0.2 s
  EXPECT_EQ(std::count(arena->events.begin(), arena->events.end(), "dig 301"), 5);
  EXPECT_FALSE(happened("cast 100 at 201"));
  EXPECT_EQ(AIController::getBossSo(), std::optional<int64_t>(301));
  arena->shownCorpses.clear();
  EXPECT_EQ(AIController::getBossSo(), std::nullopt);
  arena->events.clear();
  tick(12);
  EXPECT_TRUE(arena->events.empty()) << "a corpse without its object holds the step";
  AIController::deleteBoss(301);
  tick(8);
  EXPECT_TRUE(happened("cast 100 at 201"));
}

// What the battle step answers: nothing while it has work or waits, true
// only with nothing at all to do.
TEST_F(AIArenaTest, TheBattleStepAnswersTrueOnlyWithNothingLeft) {
  EXPECT_EQ(AIController::_killMonster(0), std::optional<bool>(true));
  arena->publicCd = true;
  arena->monsterAt(201, {130, 100}, 5);
  EXPECT_EQ(AIController::_killMonster(0), std::nullopt) << "the public cooldown waits";
  EXPECT_TRUE(arena->events.empty());
  arena->publicCd = false;
  arena->busy = 1;
  EXPECT_EQ(AIController::_killMonster(0), std::nullopt) << "a busy player counts nothing down";
  arena->busy = 0;
  EXPECT_EQ(AIController::_killMonster(0), std::nullopt);
  EXPECT_EQ(arena->events, (std::vector<std::string>{"cast 100 at 201"}));
}

// The current target, when an attackable monster, is kept even with a
// nearer one about; without one the nearest is attacked.
TEST_F(AIArenaTest, TheCurrentTargetComesBeforeTheNearest) {
  arena->monsterAt(201, {130, 100}, 9);
  arena->monsterAt(202, {400, 100}, 9);
  combat->so(FakeCombat::kMe).target = 202;
  AIController::_killMonster(0);
  EXPECT_EQ(arena->events.back(), "cast 100 at 202");
  combat->so(FakeCombat::kMe).target.reset();
  arena->busy = 0;
  AIController::_killMonster(0);
  EXPECT_EQ(arena->events.back(), "cast 100 at 201");
}

}  // namespace
