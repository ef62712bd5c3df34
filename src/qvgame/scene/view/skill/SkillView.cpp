/*
 * Starts skill effects, tracks them while they play and frees them when they complete. The add
 * functions build the effect data, obtain an effect from allocSkillFromPool and then call play on
 * it; a null result means that the request was refused. Completion goes through a wrapper that
 * first frees the effect and then runs the caller's callback. Freed effects wait in dying_ until
 * the next frame, and a shared alive flag stops late callbacks from touching a SkillView that is
 * gone.
 */
#include "qvgame/scene/view/skill/SkillView.h"

#include "core/managers/TimerManager.h"
#include "platform/base/Clock.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace scene {

namespace SC = game::SkillConsts;

namespace {

double now() { return core::TimerManager::instance().getCurrentTime(); }

// Old repeat entries are forgotten once the cache holds this many.
constexpr size_t kRepeatPrune = 256;

}  // namespace

// The centre, four inner points, four outer points and four diagonals, all in a 3 to 2 ratio of
// width to height (216 to 144, 504 to 336, 288 to 192). The order matters when the allowance runs
// out, as the later points are then dropped.
const std::vector<SkillView::Offset>& SkillView::bossRing() {
  static const std::vector<Offset> ring = {{0, 0},    {216, 0},   {-216, 0},  {0, 144},    {0, -144},
                                           {504, 0},  {-504, 0},  {0, 336},   {0, -336},   {288, 192},
                                           {-288, 192}, {288, -192}, {-288, -192}};
  return ring;
}

const std::vector<SkillView::Spread>& SkillView::mageSpread() {
  static const std::vector<Spread> spread = {{{0, 0}, 0},      {{144, 0}, 0.1},  {{-144, 0}, 0.1},
                                             {{-36, 48}, 0.3}, {{-108, 72}, 0.2}, {{108, 96}, 0.1},
                                             {{-72, -72}, 0.3}, {{72, -72}, 0.2}};
  return spread;
}

SkillView::SkillView() = default;

SkillView::~SkillView() {
  *alive_ = false;
  for (auto& [raw, live] : effectList_) live.effect->destroy();
  for (auto& e : dying_) e->destroy();
}

void SkillView::setNode(engine::Node* backNode, engine::Node* frontNode) {
  backNode_ = backNode;
  frontNode_ = frontNode;
}

// The plain pointers do not keep the effects alive, so the list should be used before any of them
// can end.
std::vector<std::pair<BaseEffect*, int>> SkillView::liveEffects() const {
  std::vector<std::pair<BaseEffect*, int>> out;
  for (const auto& [raw, live] : effectList_) out.emplace_back(raw, live.type);
  return out;
}

// The effect is registered but not started; the caller still has to play it. It holds one unit of
// the allowance until freeSkillToPool is called, by its completion or directly. Both refusals come
// before the count is lowered, so they cost nothing.
std::shared_ptr<BaseEffect> SkillView::allocSkillFromPool(int effectTypeID, EffectData effectData) {
  if (canAddCount_ <= 0) return nullptr;
  if (effectTypeID != SC::EFFECT_FLY && effectTypeID != SC::EFFECT_HIT && effectTypeID != SC::EFFECT_TERRAIN &&
      effectTypeID != SC::EFFECT_DIR)
    return nullptr;
  --canAddCount_;
  // Taken out of the data before the field is replaced by the wrapper, which calls it last. The
  // effect is still valid at that point, because dying_ holds it until the next frame.
  std::function<void(BaseEffect&)> then = std::move(effectData.completeFunc);
  std::weak_ptr<bool> alive = alive_;
  effectData.completeFunc = [this, alive, effectTypeID, then = std::move(then)](BaseEffect& e) {
    if (auto a = alive.lock(); !a || !*a) return;
    freeSkillToPool(&e, effectTypeID);
    if (then) then(e);
  };
  std::shared_ptr<BaseEffect> effect;
  switch (effectTypeID) {
    case SC::EFFECT_FLY: effect = std::make_shared<FlyEffect>(*this, std::move(effectData)); break;
    case SC::EFFECT_HIT: effect = std::make_shared<HitEffect>(*this, std::move(effectData)); break;
    case SC::EFFECT_DIR: effect = std::make_shared<DirEffect>(*this, std::move(effectData)); break;
    default: effect = std::make_shared<TerrainEffect>(*this, std::move(effectData)); break;
  }
  effectList_[effect.get()] = Live{effect, effectTypeID};
  return effect;
}

void SkillView::freeSkillToPool(BaseEffect* skillEffect, int) {
  auto it = effectList_.find(skillEffect);
  // An effect that was already freed is no longer in the list, so a second call does not raise the
  // allowance twice.
  if (it == effectList_.end()) return;
  dying_.push_back(std::move(it->second.effect));
  effectList_.erase(it);
  ++canAddCount_;
  // One burial per frame is enough, however many effects end before it runs.
  if (buryQueued_) return;
  buryQueued_ = true;
  std::weak_ptr<bool> alive = alive_;
  core::TimerManager::instance().delayToNextFrame([this, alive](double) {
    if (auto a = alive.lock(); a && *a) buryDead();
  });
}

// The flag and the list are reset before anything is destroyed, so an effect freed during the loop
// lands in a fresh list and queues a new burial.
void SkillView::buryDead() {
  buryQueued_ = false;
  std::vector<std::shared_ptr<BaseEffect>> dead;
  dead.swap(dying_);
  for (auto& e : dead) e->destroy();
}

bool SkillView::repeated(double key) const {
  auto it = skillCach_.find(key);
  // Strictly less: an entry exactly kRepeatWindow old no longer blocks a request.
  return it != skillCach_.end() && now() - it->second < kRepeatWindow;
}

void SkillView::remember(double key) {
  const double t = now();
  // Expired entries are swept out only at this size, and recent ones stay, so the cache can grow
  // past it during a burst.
  if (skillCach_.size() >= kRepeatPrune)
    std::erase_if(skillCach_, [t](const auto& entry) { return t - entry.second >= kRepeatWindow; });
  skillCach_[key] = t;
}

void SkillView::addHitEffect(int effectID, const SkillActor* targetSo, double offsetX, double offsetY, bool bLoop,
                             double iDelay, bool bBack, engine::Node* parent) {
  if (effectID == 0 || !targetSo) return;
  // Joins effect and target in one number: effect 56 on target 1234 gives 560001234. Pairs stay
  // distinct while ids are below 10000000.
  const double key = double(targetSo->getId()) + double(effectID) * 10000000.0;
  if (repeated(key)) return;
  auto effect = allocSkillFromPool(SC::EFFECT_HIT, BaseEffect::dataFactor(effectID, bLoop, iDelay, bBack, {}, parent));
  if (!effect) return;
  // Noted only once an effect was obtained, so a request refused for lack of allowance can be
  // tried again at once.
  remember(key);
  static_cast<HitEffect&>(*effect).play(*targetSo, offsetX, offsetY);
}

std::shared_ptr<BaseEffect> SkillView::addTerrainEffect(int effectID, double x, double y, bool bLoop, double iDelay,
                                                        bool bBack, engine::Node* parent) {
  // Effect 7 at (300, 200) gives 703000200. Keys are compared exactly, so the same effect at x =
  // 300.5 counts as another place.
  const double key = x * 10000.0 + y + double(effectID) * 100000000.0;
  if (repeated(key)) return nullptr;
  auto effect =
      allocSkillFromPool(SC::EFFECT_TERRAIN, BaseEffect::dataFactor(effectID, bLoop, iDelay, bBack, {}, parent));
  if (!effect) return nullptr;
  remember(key);
  effect->play(x, y);
  return effect;
}

void SkillView::addFlyEffect(int effectID, const SkillActor* attackerSo, double x, double y, bool bLoop,
                             double iDelay, bool bBack, std::optional<double> speed, std::function<void()> callback,
                             double len, engine::Node* parent) {
  std::function<void(BaseEffect&)> arrived;
  // An empty callback is left unwrapped, so the completion wrapper sees that there is nothing to
  // call.
  if (callback) arrived = [callback = std::move(callback)](BaseEffect&) { callback(); };
  auto effect = allocSkillFromPool(
      SC::EFFECT_FLY, BaseEffect::dataFactor(effectID, bLoop, iDelay, bBack, std::move(arrived), parent));
  if (!effect) return;
  static_cast<FlyEffect&>(*effect).play(attackerSo ? attackerSo->getId() : 0, x, y, speed, len);
}

// The three left facings borrow the drawing of their right counterpart and are mirrored; other
// facings keep their own. Effect 12 facing left becomes 1200 + DIRECTION_RIGHT, mirrored.
std::pair<int, bool> SkillView::fiveDirAnimation(int effectID, int dir) {
  using namespace BattleConsts;
  int drawn = dir;
  bool mirrored = true;
  if (dir == DIRECTION_LEFT_DOWN)
    drawn = DIRECTION_RIGHT_DOWN;
  else if (dir == DIRECTION_LEFT_UP)
    drawn = DIRECTION_RIGHT_UP;
  else if (dir == DIRECTION_LEFT)
    drawn = DIRECTION_RIGHT;
  else
    mirrored = false;
  return {effectID * 100 + drawn, mirrored};
}

std::shared_ptr<BaseEffect> SkillView::addFiveDirEffect(int effectID, double x, double y, int dir,
                                                        engine::Node* addToSo, bool bLoop, double iDelay, bool bBack,
                                                        std::optional<int> zOrders) {
  const auto [animation, mirrored] = fiveDirAnimation(effectID, dir);
  auto effect = allocSkillFromPool(
      SC::EFFECT_DIR, DirEffect::dataFactor(addToSo, dir, mirrored, zOrders, animation, bLoop, iDelay, bBack));
  if (!effect) return nullptr;
  effect->play(x, y);
  return effect;
}

std::shared_ptr<BaseEffect> SkillView::addRotationEffect(int effectID, double x, double y, int dir,
                                                         const SkillActor* addToSo, bool bLoop, double iDelay,
                                                         bool bBack, std::optional<int> zOrders) {
  if (!addToSo || !addToSo->hasRo() || !addToSo->getRoNode()) return nullptr;
  auto effect = allocSkillFromPool(
      SC::EFFECT_DIR, DirEffect::dataFactor(addToSo->getRoNode(), dir, false, zOrders, effectID, bLoop, iDelay, bBack));
  if (!effect) return nullptr;
  // Steps of 45 degrees, shifted by two: facing 0 gives 90 and facing 6 gives 0. The second
  // remainder keeps negative facings in range, so -3 gives 315.
  effect->setRotation(double(((dir + 2) % 8 + 8) % 8) * 45.0);
  const auto& offsets = SC::EFFECT_OFFESET();
  // The correction is looked up by effect and then by the facing as passed in; without an entry
  // the position stays as it is.
  if (auto it = offsets.find(effectID); it != offsets.end())
    if (auto pair = it->second.find(dir); pair != it->second.end()) {
      x += pair->second.first;
      y += pair->second.second;
    }
  effect->play(x, y);
  return effect;
}

void SkillView::addBossEffect(int effectID, double x, double y, bool bLoop, double, bool bBack) {
  auto& rnd = platform::random();
  for (const Offset& at : bossRing()) {
    // A random start in steps of 100 milliseconds, so a draw of 3 waits 300.
    const double delayMs = double(rnd.integer(0, 5)) * 100.0;
    auto effect =
        allocSkillFromPool(SC::EFFECT_TERRAIN, BaseEffect::dataFactor(effectID, bLoop, delayMs, bBack, {}, nullptr));
    // Once one request is refused for lack of allowance the rest of the ring is given up, and the
    // effects already started play on.
    if (!effect) return;
    const double jx = double(rnd.integer(-1, 1)) * 20.0, jy = double(rnd.integer(-1, 1)) * 20.0;
    // Around (1000, 500), the point (216, 0) with draws of -1 and 1 lands at (1196, 520).
    effect->play(x + at.x + jx, y + at.y + jy);
  }
}

void SkillView::addFashiEffect(int effectID, double x, double y, bool bLoop, double iDelay, bool bBack) {
  for (const Spread& s : mageSpread()) {
    auto effect = allocSkillFromPool(
        SC::EFFECT_TERRAIN, BaseEffect::dataFactor(effectID, bLoop, s.delay * 1000.0 + iDelay, bBack, {}, nullptr));
    if (!effect) return;
    effect->play(x + s.at.x, y + s.at.y);
  }
}

}  // namespace scene
