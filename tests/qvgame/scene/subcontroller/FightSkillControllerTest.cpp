// The skill presentation: what casts and results of the main player and of
// others show (attack actions, cast, fight and hit effects, numbers, the
// fire-sword strike, the fire talisman, the thunder chain), where effects are
// placed by their type, and the live-effect cap under a burst of casts.
#include "qvgame/scene/subcontroller/FightSkillController.h"

#include <gtest/gtest.h>

#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/subcontroller/SkillEffectFixture.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace {

using namespace combat_test;
using game::FightSkillController;
namespace SC = game::SkillConsts;

// Drives FightSkillController with casts and results and checks what lands in the effect view, on
// the fake actors and in the fly texts. SetUp writes a small skill table, makes the controller,
// connects FlyTextUtil to the fake world and places another player and four monsters; the tests
// then call the controller directly and step frames where time matters. The FlyTextUtil host keeps
// lambdas that use the fixture, so TearDown has to take it away again.
class FightSkillTest : public SkillEffectTest {
 protected:
  static constexpr int64_t kOther = 20, kTargetA = 31, kTargetB = 32, kTargetC = 33, kTargetD = 34;
  static constexpr int64_t kAreaSkill = 20011, kCastSkill = 9001;

  void SetUp() override {
    SkillEffectTest::SetUp();
    // Builds one skill group with a single level 1 entry: id 9001 with the fields "seffect = 3211"
    // becomes [9001] = { { id = 9001, level = 1, seffect = 3211 } }.
    auto row = [](int64_t id, const std::string& fields) {
      return "  [" + std::to_string(id) + "] = { { id = " + std::to_string(id) + ", level = 1, " + fields + " } },\n";
    };
    // The rows differ in what the tests need: kAreaSkill has no cast effect and no cast time,
    // kCastSkill has both (3401, then 3211 after 500 ms), and 60001 names 3211 twice, so a count
    // tells how many of its effects were started.
    write("config/MagicTypeData.txt",
          "-- keys: group id\n{\n" + row(SC::MAGA_THUNDER, "seffect = 3209, teffect = 5002, ieffect = 0, intone_ms = 0") +
              row(SC::MAGICPRIEST_FIRE, "seffect = 3401, teffect = 5002, ieffect = 0, intone_ms = 0") +
              row(kAreaSkill, "seffect = 3211, teffect = 5002, ieffect = 0, intone_ms = 0") +
              row(kCastSkill, "seffect = 3211, teffect = 5002, ieffect = 3401, intone_ms = 500") +
              row(SC::MAGIC_NORMALATTACK, "seffect = 0, teffect = 0, ieffect = 0") +
              row(60001, "seffect = 3211, teffect = 0, ieffect = 3211") +
              row(SC::MAGICWARRIOR_FIRESWORD, "cd_ms = 10000, seffect = 0, teffect = 0, ieffect = 0") + "}\n");
    ctrl = core::create<FightSkillController>();
    ctrl->setSkillView(view.get());
    textLayer = engine::Node::create();
    FlyTextUtil::setHost({[this] { return textLayer.get(); },
                          [this](int64_t id) -> std::optional<core::Point> {
                            if (auto vo = world->getActorVo(id)) return vo->getPosition();
                            return std::nullopt;
                          },
                          [] { return FakeCombat::kMe; }});
    other = world->player(kOther, {0, 0});
    // The view's getActorSo() does not create actors, so each one that should act or be hit is
    // made here through so().
    world->so(kOther);
    world->so(FakeCombat::kMe);
    for (int64_t t : {kTargetA, kTargetB, kTargetC, kTargetD}) {
      // The x positions lie 48 apart (31 gives 1488, 32 gives 1536), which lets the thunder test
      // tell bursts apart by where they are.
      world->monster(t, {double(t) * 48, 100});
      world->so(t);
    }
  }
  void TearDown() override {
    // Texts and host go first, while the layer and the world they use still exist; ctrl was given
    // the view, so it is released before the base fixture ends.
    FlyTextUtil::clear();
    FlyTextUtil::setHost({});
    ctrl.reset();
    SkillEffectTest::TearDown();
  }
  std::vector<int> effectRows() const override {
    auto rows = SkillEffectTest::effectRows();
    for (int id : {100032, 100901, 200013, 200014, 300112, 100092}) rows.push_back(id);
    return rows;
  }
  std::vector<int> effectSheets() const override {
    auto ids = SkillEffectTest::effectSheets();
    for (int id : {200013, 200014, 300112, 100092}) ids.push_back(id);
    // These two effects have a sheet per direction, numbered id * 100 + direction: 100032 facing 7
    // is 10003207. Directions 1 to 3 get no sheet; the fire-sword test faces 1 and expects 7.
    for (int d : {0, 4, 5, 6, 7}) {
      ids.push_back(100032 * 100 + d);
      ids.push_back(100901 * 100 + d);
    }
    return ids;
  }
  // Live effects by their animation id.
  std::map<int, int> live() const {
    // Built anew on each call, so live()[id] reads 0 for an effect that is not live and changes
    // nothing in the view.
    std::map<int, int> out;
    for (auto& [e, type] : view->liveEffects()) ++out[e->animation()->getEffectId()];
    return out;
  }

  std::shared_ptr<FightSkillController> ctrl;
  std::shared_ptr<PlayerVo> other;
  engine::RefPtr<engine::Node> textLayer;
};

TEST_F(FightSkillTest, HiddenCastsOfOthersStillShowTheirResults) {
  // The setting covers the cast only; results come separately through magicDamage() and must still
  // show.
  ctrl->setIsShowEffect(false);
  ctrl->useSkillServer(kOther, kTargetA, 3, 4, SC::MAGA_THUNDER, 1);
  EXPECT_TRUE(world->so(kOther).attacks.empty()) << "no attack action";
  EXPECT_EQ(view->liveCount(), 0u) << "no cast or fight effect";

  const std::vector<int64_t> targets = {kTargetA, kTargetB, kTargetC, kTargetD};
  ctrl->magicDamage(kOther, 3, 4, SC::MAGA_THUNDER, 1, targets, {10, 20, 30, 40}, {0, 0, 1, 0});
  EXPECT_EQ(FlyTextUtil::count(), 4u) << "every target's number";
  for (int64_t t : targets) EXPECT_EQ(world->so(t).hurts, 1);
  EXPECT_EQ(live()[5002], 4) << "the hit of every target";
  // Three hops, each leaving when the one before arrives (0.15 s each): one
  // hop in flight at a time, and a burst on the second, third and fourth target.
  std::set<std::pair<float, float>> bursts;
  // Each pass looks before it steps, so a hop that starts with the damage is seen too. The 60
  // frames have to outlast three hops, 0.45 s in all.
  for (int f = 0; f < 60; ++f) {
    int hops = 0;
    for (auto& [e, type] : view->liveEffects()) {
      const int id = e->animation()->getEffectId();
      hops += id == FightSkillController::kThunderHop;
      if (id == FightSkillController::kThunderBurst)
        bursts.insert({e->getNode()->getPosition().x, e->getNode()->getPosition().y});
    }
    EXPECT_LE(hops, 1) << "frame " << f;
    frame();
  }
  // A burst stays live over several frames, and the set of positions counts it once; four targets
  // less the first give 3.
  EXPECT_EQ(bursts.size(), 3u);
  EXPECT_EQ(live().count(FightSkillController::kThunderHop), 0u) << "the chain ended after the last target";
}

TEST_F(FightSkillTest, ShownCastsOfOthersPlayTheAttackActionTowardTheCastCell) {
  ctrl->setIsShowEffect(true);
  ctrl->useSkillServer(kOther, kTargetA, 3, 4, kAreaSkill, 1);
  // Also guards the index below, since attacks and attackPoints grow together.
  ASSERT_EQ(world->so(kOther).attacks, std::vector<int64_t>{kAreaSkill});
  EXPECT_EQ(world->so(kOther).attackPoints[0], world->getPixelByGrid(3, 4));
  auto effects = view->liveEffects();
  // The row's ieffect is 0 and its teffect belongs to magicDamage(), which leaves only the fight
  // effect 3211.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].first->getNode()->getParent(), back.get()) << "a ground effect under the actors";
  EXPECT_EQ(effects[0].first->getNode()->getPosition(), engine::Vec2(3 * 48 + 24, 4 * 32 + 16));

  // An attacker not in the scene model shows nothing; one thunder target makes no chain.
  ctrl->useSkillServer(999, kTargetA, 3, 4, kAreaSkill, 1);
  EXPECT_EQ(view->liveCount(), 1u);
  ctrl->magicDamage(kOther, 3, 4, SC::MAGA_THUNDER, 1, {kTargetA}, {5}, {0});
  EXPECT_EQ(live().count(FightSkillController::kThunderHop), 0u);
}

TEST_F(FightSkillTest, TheFireTalismanFliesToEveryTargetAndHitsLater) {
  // Value object and actor are both gone, while the id is still in the target list passed below.
  world->forget(kTargetD);  // off screen: no flight, no number
  ctrl->magicDamage(kOther, 0, 0, SC::MAGICPRIEST_FIRE, 1, {kTargetA, kTargetB, kTargetC, kTargetD}, {1, 2, 3, 4},
                    {0, 0, 0, 0});
  EXPECT_EQ(live()[3401], 3) << "three flights at once";
  EXPECT_EQ(FlyTextUtil::count(), 0u);
  // Just past the 0.3 s delay; the check before it shows that no number appears while the
  // talismans set out.
  frames(0.32);
  EXPECT_EQ(FlyTextUtil::count(), 3u) << "the numbers 0.3 s later";
  EXPECT_EQ(world->so(kTargetA).hurts, 1);
}

TEST_F(FightSkillTest, TheWarriorsNormalAttackShowsTheFireSwordWhenCharged) {
  game::MainPlayData::instance().job = 1;
  other->job = 1;
  ctrl->setIsShowEffect(true);
  // Facing 1 is drawn with the mirrored sheet 7, so the ids expected below end in 7.
  world->so(kOther).dir = 1;
  ctrl->useSkillServer(kOther, kTargetA, 1, 1, SC::MAGIC_NORMALATTACK, 1);
  EXPECT_EQ(live()[FightSkillController::kWarriorAttackEffect * 100 + 7], 1);
  EXPECT_EQ(view->liveEffects()[0].first->getNode()->getParent(), world->so(kOther).node.get()) << "on the body";

  // The mask is a list of doubles; this one has only the fire-sword status bit set, which makes
  // the next strike the charged one.
  other->setStatusMask({double(1u << ObjectConsts::STATUS_TYPE::STATUS_FIRESWORD)});
  ctrl->useSkillServer(kOther, kTargetA, 1, 1, SC::SERVER_ATTACK_SHOW_SKILL, 1);
  EXPECT_EQ(live()[FightSkillController::kFireSwordEffect * 100 + 7], 1) << "the charged strike, facing mirrored";
  // No frame has passed since the first cast, so its strike is still live; a count of 1 means the
  // second cast added none.
  EXPECT_EQ(live()[FightSkillController::kWarriorAttackEffect * 100 + 7], 1) << "no second plain strike";
}

TEST_F(FightSkillTest, TheLegendSkillShowsOnlyTheActionForOthersAndTheBannerForTheMainPlayer) {
  ctrl->setIsShowEffect(true);
  ctrl->useSkillServer(kOther, kTargetA, 2, 2, 60001, 1);
  EXPECT_EQ(world->so(kOther).attacks.size(), 1u);
  // The row names two effects, yet neither starts for another player even with effects shown.
  EXPECT_EQ(view->liveCount(), 0u);
  ctrl->useSkillServer(FakeCombat::kMe, kTargetA, 2, 2, 60001, 1);
  EXPECT_TRUE(world->so(FakeCombat::kMe).attacks.empty()) << "shown already when the player cast it";
  // Cast and fight effect share the id 3211 in this row, so a count of 2 would mean the cast
  // effect had played as well.
  EXPECT_EQ(live()[3211], 1) << "its fight effect";
}

TEST_F(FightSkillTest, TheMainPlayersOwnCastStartsItsCooldowns) {
  auto skills = core::create<game::SkillController>(game::ModuleId::Skill);
  skills->init();
  game::Globals::instance().publish("SkillController", skills);
  std::vector<int64_t> cds;
  core::EventBus::instance().addEventListener(core::Event::MainPlayerSkillCd, core::HandlerKey::unique(),
                                              [&](const core::Value& e) { cds.push_back(e.get("time").asInt()); });
  // Gives the main player the fire-sword skill at level 1, with no cooldown running, before it is
  // cast.
  core::EventBus::instance().dispatchEvent(
      core::Event::MainPlayerSkillUpdate,
      core::Value::table({{"role_id", FakeCombat::kMe}, {"magic_type", SC::MAGICWARRIOR_FIRESWORD},
                          {"magic_level", 1}, {"magic_exp", 0}, {"magic_cd", 0}}));
  // Drops whatever the update itself announced, so the count below belongs to the cast alone.
  cds.clear();
  ctrl->useSkillClient(FakeCombat::kMe, 0, 0, 0, SC::MAGICWARRIOR_FIRESWORD, 1);
  EXPECT_EQ(cds.size(), 1u) << "its own cooldown starts";
  // Globals outlives the test, so the entry is taken back before the local controller goes.
  game::Globals::instance().publish("SkillController", nullptr);
}

TEST_F(FightSkillTest, PlacementTypesFixTheDelayTheAnchorAndTheContainer) {
  const core::Value record = core::Value::table({{"intone_ms", 500}});
  // A fly effect with a fly-delay entry of 100 and a cast time of 500 starts after 300 ms.
  ctrl->_addEffectToSkillView(1, 3201, kOther, kTargetA, 1, 1, record, false);
  auto* fly = view->liveEffects().at(0).first;
  EXPECT_TRUE(fly->isStartPending());
  // 0.28 s falls short of the 300 ms and 0.28 + 0.05 = 0.33 s is past it, so the two checks
  // bracket the start.
  frames(0.28);
  EXPECT_TRUE(fly->isStartPending());
  frames(0.05);
  EXPECT_FALSE(fly->isStartPending());
  // As a cast effect it starts at once.
  ctrl->_addEffectToSkillView(1, 3201, kOther, kTargetA, 1, 1, record, true);
  for (auto& [e, type] : view->liveEffects()) EXPECT_FALSE(e->isStartPending());
  // Type 7 plays on the target's own body; 8 and above place nothing.
  const size_t before = view->liveCount();
  ctrl->_addEffectToSkillView(7, 3212, kOther, kTargetA, 1, 1, record, false);
  EXPECT_EQ(world->so(kTargetA).tempEffects, std::vector<int>{3212});
  ctrl->_addEffectToSkillView(8, 3212, kOther, kTargetA, 1, 1, record, false);
  EXPECT_EQ(view->liveCount(), before);
  // A ground fight effect listed as drawn in front goes to the front layer.
  ctrl->_addEffectToSkillView(0, 3904, kOther, 0, 10, 20, record, false);
  // Earlier effects may still be live, so all are searched instead of trusting the new one's
  // index.
  bool inFront = false;
  for (auto& [e, type] : view->liveEffects()) inFront |= e->getNode()->getParent() == front.get();
  EXPECT_TRUE(inFront);
}

TEST_F(FightSkillTest, ASkinnedPetShowsItsFightEffectButNoCastEffect) {
  ctrl->setIsShowEffect(true);
  auto pet = world->add<PetVo>(40, Pet);
  // The skin is what suppresses the cast effect 3401 that the skill's row names.
  pet->setField("petSkin", core::Value(3));
  world->so(40);
  ctrl->useSkillServer(40, kTargetA, 2, 2, kCastSkill, 1);
  EXPECT_EQ(live().count(3401), 0u) << "no cast effect";
  // Just over the row's cast time of 500 ms, which still delays the fight effect although no cast
  // effect was shown.
  frames(0.55);
  EXPECT_EQ(live().count(3211), 1u) << "its fight effect after the cast time";
}

// More casts than the view allows live effects: the cap holds at every step
// and every slot comes back when they have played.
TEST_F(FightSkillTest, TheLiveEffectCapHoldsUnderABurstOfCasts) {
  ctrl->setIsShowEffect(true);
  // 300 more than fit, so refusal is tried many times and not just at the edge.
  const int casts = scene::SkillView::kAllowance + 300;
  for (int i = 0; i < casts; ++i) {
    // Each cast has a cell of its own: i = 250 lands on (50, 2). No frame is stepped in the loop,
    // so no effect ends and frees a slot meanwhile.
    ctrl->useSkillServer(kOther, kTargetA, i % 100, i / 100, kAreaSkill, 1);
    ASSERT_LE(view->liveCount(), size_t(scene::SkillView::kAllowance));
  }
  EXPECT_EQ(view->liveCount(), size_t(scene::SkillView::kAllowance));
  EXPECT_EQ(view->canAddCount(), 0);
  frames(0.6);
  EXPECT_EQ(view->liveCount(), 0u);
  // An empty view is not enough: the allowance must be back in full too, or later casts would be
  // refused.
  EXPECT_EQ(view->canAddCount(), scene::SkillView::kAllowance);
  ctrl->useSkillServer(kOther, kTargetA, 500, 500, kAreaSkill, 1);
  EXPECT_EQ(view->liveCount(), 1u) << "casts show again";
}

// Skill ids are the server's to choose: one without a row shows nothing, at
// any size, and its awakened form is never computed past the id range.
TEST_F(FightSkillTest, SkillIdsWithoutARowShowNothingAtAnySize) {
  ctrl->setIsShowEffect(true);
  // Ten times 2^60 no longer fits in an int64_t, nor does ten times either limit, so the range has
  // to be checked before the awakened id is computed.
  for (int64_t id : {int64_t(0), int64_t(-1), int64_t(1) << 60, INT64_MAX, INT64_MIN}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(FightSkillController::awakenedSkillId(id), 0);
    ctrl->useSkillServer(kOther, kTargetA, 3, 4, id, 1);
    ctrl->magicDamage(kOther, 3, 4, id, 1, {kTargetA}, {5}, {0});
  }
  // A skill id in range gets a digit 1 appended: 123 would give 1231.
  EXPECT_EQ(FightSkillController::awakenedSkillId(SC::MAGA_THUNDER), SC::MAGA_THUNDER * 10 + 1);
  // Checked once for all ten calls, two for each of the five ids; no frame was stepped, so nothing
  // could have shown and ended unseen.
  EXPECT_EQ(view->liveCount(), 0u);
}

TEST_F(FightSkillTest, SummonMarksFollowTheVisibilityRuleExceptInAPreview) {
  // The test has not touched the setting yet, so this runs with the one SetUp leaves.
  ctrl->call_someone(kOther, SC::MAGICPRIEST_SUMMON, 2, 3);
  EXPECT_EQ(view->liveCount(), 0u) << "others' summonings are hidden";
  // Tried both before and after effects are turned on, so the missing mark comes from the skill
  // and not from the setting.
  ctrl->call_someone(kOther, kAreaSkill, 2, 3);
  ctrl->setIsShowEffect(true);
  ctrl->call_someone(kOther, kAreaSkill, 2, 3);
  EXPECT_EQ(view->liveCount(), 0u) << "only the summoning skills leave a mark";
  ctrl->call_someone(kOther, SC::MAGICPRIEST_SUMMON2, 2, 3);
  auto marks = view->liveEffects();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].first->getNode()->getParent(), back.get());
  // Cell (2, 3) is centred at (120, 112).
  EXPECT_EQ(marks[0].first->getNode()->getPosition(), engine::Vec2(2 * 48 + 24, 3 * 32 + 16));

  ctrl->setIsShowEffect(false);
  engine::RefPtr<engine::Node> preview = engine::Node::create();
  scene()->addChild(preview.get());
  // With a parent node given, 40 and 50 are pixels in that node; taken as a cell they would become
  // (1944, 1616).
  ctrl->call_someone(kOther, SC::MAGICPRIEST_SUMMON, 40, 50, preview.get());
  ASSERT_EQ(preview->getChildrenCount(), 1u) << "a preview shows it whatever the setting";
  EXPECT_EQ(preview->getChildren()[0]->getPosition(), engine::Vec2(40, 50)) << "the preview's own pixels";
}

}  // namespace
