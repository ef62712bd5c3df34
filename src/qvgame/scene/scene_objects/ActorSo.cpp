/*
 * Turns requests on an actor (walk, attack, die, stand) into state changes and paints its status
 * looks on its parts. Points and end callbacks travel to the states as packed values. When a step
 * ends, the callback built in doMove decides what follows: a pending stand, a chained step, the
 * caller's callback, or standing. Path walks and queued server steps are chains of such single
 * steps. Delayed callbacks hold a weak reference to `life_` and do nothing once onDestroy has
 * replaced it.
 */
#include "qvgame/scene/scene_objects/ActorSo.h"
#include "core/utils/Math.h"

#include <cmath>

#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "core/base/Shader.h"
#include "qvgame/scene/SceneOverlay.h"
#include "core/managers/TimerManager.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/render_objects/base/BaseRo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/components/MapRegionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace scene {

using namespace StateConsts;
namespace ST = ObjectConsts::STATUS_TYPE;

namespace {
// The mask of the map the actor was made on, kept as long as the actor.
class SceneMask final : public MapMaskSource {
 public:
  explicit SceneMask(std::shared_ptr<SceneInfoVo> map) : map_(std::move(map)) {}
  std::optional<int> getGridMaskData(double x, double y) const override { return map_->getGridMaskData(x, y); }

 private:
  // Shared ownership keeps the masks readable after the scene model has gone on to another map.
  std::shared_ptr<SceneInfoVo> map_;
};

// A UI model, or an actor made while no scene information is present, gets no mask source at all.
ComponentArgs mapRegionArgs(const ObjectVo& vo) {
  if (vo.isUIModel) return {};
  SceneModel* model = SceneModel::current();
  if (!model || !model->getSceneInfo()) return {};
  return {core::Value(std::shared_ptr<MapMaskSource>(std::make_shared<SceneMask>(model->getSceneInfo())))};
}
}  // namespace

ActorSo::ActorSo(std::shared_ptr<ObjectVo> vo) : BaseSo(std::move(vo)) {
  // The map region watcher reads the current map's masks (safe zones,
  // half-seen regions).
  initActorComponents(mapRegionArgs(*vo_));
  // A region of the map that shows the actors behind it half seen.
  if (regionState) {
    const auto key = core::HandlerKey::token(this);
    regionState->addEventListener(MapRegionComponent::Events::EnterTransparent, key,
                                  [this](const core::Value&) { onEnterTransparent(); });
    regionState->addEventListener(MapRegionComponent::Events::LeaveTransparent, key,
                                  [this](const core::Value&) { onLeaveTransparent(); });
  }
  // This comes after initActorComponents, which must have made `states`. An actor that is already
  // dead when it is created starts in Died instead of standing first.
  if (!isOtherType() && getVo().getHp() <= 0 && states) states->changeStateForce(States::Died);
  if (isOtherType() && states) states->changeStateForce(States::Idle);
  namespace E = ObjectConsts::Events;
  const auto key = core::HandlerKey::token(this);
  // The payload 1 switches a look on; any other value, a missing one included, switches it off.
  vo_->addEventListener(E::Palsy, key, [this](const core::Value& v) { onPalsy(v.asInt(0) == 1); });
  vo_->addEventListener(E::Poison, key, [this](const core::Value& v) { onPoison(v.asInt(0) == 1); });
  vo_->addEventListener(E::Stiff, key, [this](const core::Value& v) { onStiff(v.asInt(0) == 1); });
}

ActorSo::~ActorSo() {
  namespace E = ObjectConsts::Events;
  // The token comes from the same `this` as in the constructor, so it matches the keys the
  // listeners were added under. They capture `this` and must not stay on a data object that may
  // outlive the actor.
  const auto key = core::HandlerKey::token(this);
  for (core::EventId e : {E::Palsy, E::Poison, E::Stiff}) vo_->removeEventListener(e, key);
  // The region watcher outlives this part of the actor: it must not reach
  // back into it while the components go.
  if (regionState) {
    regionState->removeEventListener(MapRegionComponent::Events::EnterTransparent, key);
    regionState->removeEventListener(MapRegionComponent::Events::LeaveTransparent, key);
  }
}

namespace {
namespace RP = RenderObjectConsts::Parts;
// One list serves both the tints and the stone shader, so that a look is put on and taken off the
// same parts.
constexpr int kLookParts[] = {RP::Body, RP::Weapon, RP::WingLeft};

// Parts not built yet are skipped, which is why createRenderObject applies the looks again a frame
// later. White is the untinted colour and so serves as "off".
void tintParts(RenderObjectsComponent& ro, engine::Color3B colour) {
  for (int id : kLookParts)
    if (BaseRo* part = ro.getParts(id); part && part->getNode()) part->getNode()->setColor(colour);
}
}  // namespace

// Clearing the red also wipes a poison tint, as both use the node colour. onPoison puts the green
// back, but only once the stiff bit is gone from the status data, since it returns early while
// that bit is set.
void ActorSo::onStiff(bool on) {
  if (!roc_) return;
  tintParts(*roc_, on ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
  if (!on && hasStatus(ST::STATUS_POISON)) onPoison(true);
}

void ActorSo::onPoison(bool on) {
  if (!roc_) return;
  // Palsy and stiffness show over the poison.
  if (hasStatus(ST::STATUS_PALSY) || hasStatus(ST::STATUS_STIFF)) return;
  tintParts(*roc_, on ? engine::Color3B(24, 160, 28) : engine::Color3B(255, 255, 255));
}

// Palsy is a shader, not a colour, so it can be removed without touching the tint. Poison is then
// applied again because onPoison refused to paint while palsy lasted.
void ActorSo::onPalsy(bool on) {
  if (!roc_) return;
  for (int id : kLookParts)
    if (auto* part = roc_->getPartsAs<SplitModelAnimationRo>(id))
      part->setShader(on ? std::optional<std::string>(core::Shader::SHADER_TYPE_STONE) : std::nullopt);
  if (!on && hasStatus(ST::STATUS_POISON)) onPoison(true);
}

void ActorSo::onEnterTransparent() {
  if (roc_ && roc_->getNode()) roc_->getNode()->setOpacity(BattleConsts::ROLE_TRANSLUCENCE_VALUE);
}

void ActorSo::onLeaveTransparent() {
  if (roc_ && roc_->getNode()) roc_->getNode()->setOpacity(255);
}

// Replacing the token expires each weak reference taken from the old one, so timers and step
// callbacks still waiting find it gone and return before they touch members.
void ActorSo::onDestroy() {
  attInfo_.reset();
  life_ = std::make_shared<int>(0);
}

void ActorSo::createRenderObject(const SceneLayers& layers) {
  BaseSo::createRenderObject(layers);
  if (!roc_) return;
  const double w = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH, h = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
  // The rectangle is centred on the actor's origin: it starts at minus half the width and height.
  roc_->setCheckRect(static_cast<float>(-w / 2), static_cast<float>(-h / 2), static_cast<float>(w), static_cast<float>(h));
  // The status looks go onto the parts the kind builds in this frame.
  std::weak_ptr<int> life = life_;
  core::TimerManager::instance().delayToNextFrame([this, life](double) {
    if (life.expired() || !roc_) return;
    // Stiffness comes last so that its red is the colour left standing. With palsy or stiffness
    // present the poison call returns without painting.
    if (hasStatus(ST::STATUS_PALSY)) onPalsy(true);
    if (hasStatus(ST::STATUS_POISON)) onPoison(true);
    if (hasStatus(ST::STATUS_STIFF)) onStiff(true);
  });
}

void ActorSo::destroyRenderObject() {
  // The states are told first, while the render object and its parts still exist; the base class
  // destroys them next.
  if (roc_) triggerStateDestroyRo();
  BaseSo::destroyRenderObject();
}

void ActorSo::triggerOnlyStateCreateRo() {
  if (states) states->onCreateRo();
}

void ActorSo::triggerStateDestroyRo() {
  if (states) states->onDestroyRo();
}

void ActorSo::setDirToTarget(const BaseSo* target) {
  if (target) setDirState(Math::getFourDirectionByPoint(getPosition(), target->getPosition()));
}

bool ActorSo::getIsInSafeArea() const { return regionState && regionState->isInSafe(); }

bool ActorSo::hasStatus(int bit) const { return vo_->HavaStatuBit(bit); }

void ActorSo::triggerStateCreateRo() {
  // New parts drop the blow's animation under way: the main player stands
  // first rather than wait in a blow that shows nothing.
  if (isMainPlayerType() && getStatesConsts() == StateConsts::States::Attack) doForceIdle();
  if (states) states->onCreateRo();
  if (regionState) regionState->onCreateRo();
}

// Without an index the whole object is queued for creation; with one, just that part is updated,
// found by the actor's AOI id.
void ActorSo::queueCreatePart(std::optional<int> index) {
  SceneView* view = SceneView::instance();
  if (!view || isDestroyed()) return;
  if (!index) {
    view->createController().addCreateSo(this);
    return;
  }
  view->createController().updateCreatePart(getAoiID(), *index);
}

void ActorSo::selectAsTarget() {
  // The scene controller is preferred; the view takes the target id directly only when there is no
  // controller.
  if (auto* c = game::SceneController::instance())
    c->setMainPlayerTargetId(getId());
  else if (SceneView* view = SceneView::instance())
    view->setMainPlayerTargetId(getId());
}

void ActorSo::setBodyHighlight(bool on) {
  auto* body = roc_ ? roc_->getPartsAs<SplitModelAnimationRo>(RenderObjectConsts::Parts::Body) : nullptr;
  if (!body) return;
  body->setEffect(on ? std::optional<int>(core::Shader::SHADER_EFFECT_TYPE_HIGHLIGHT) : std::nullopt);
}

void ActorSo::update(double dt) {
  BaseSo::update(dt);
  if (!dirState) return;
  ActorHost::update(dt);
  // Server steps that queued up while the actor was busy start here. They start when the states
  // allow a move, or when the actor is already in Move but its move control rests between two
  // steps.
  if (serverMoveList_.empty() || !states) return;
  const bool canMove = states->canChangeTo(States::Move).asBool();
  if (canMove || (getStatesConsts() == States::Move && moveControl && !moveControl->isMoving())) doServerMove();
}

// Brings the actor to rest and gives up its walk. When it is already in Idle, `cb` runs at once
// and path and callbacks are left alone. Otherwise `cb` runs at the end, or after the step still
// under way.
void ActorSo::doIdle(Callback cb) {
  if (!moveControl) return;
  if (getStatesConsts() == States::Idle) {
    if (cb) cb();
    return;
  }
  const bool had = states && states->getCurState();
  if (states) states->changeState(States::Idle);
  // This part runs only if an earlier state really gave way to Idle. Queued server steps take
  // precedence over settling in place; the main player, UI models and carriage cars are exempt
  // from setToLastPos.
  if (had && getStatesConsts() == States::Idle) {
    moveControl->stopMove();
    if (!serverMoveList_.empty())
      doServerMove();
    else if (!isMainPlayerType() && !vo_->isUIModel && !dynamic_cast<ActorVo&>(vo()).isCarriageCar())
      vo_->setToLastPos();
  }
  // The walk is given up: the end of the step under way neither goes on
  // along it nor counts as its arrival.
  stopMovePath();
  moveCompleteCallback_ = nullptr;
  tryMoveCallBack_ = nullptr;
  // Movement can still be running here, because the change to Idle was refused or because
  // doServerMove has just begun a step. The stand is then kept in `moveEnd_`, which doMove's end
  // callback runs first.
  if (moveControl && moveControl->isMoving()) {
    std::weak_ptr<int> life = life_;
    moveEnd_ = [this, life, cb] {
      if (life.expired()) return;
      moveEnd_ = nullptr;
      doIdle();
      if (cb) cb();
    };
    return;
  }
  if (cb) cb();
}

// Starts one step and answers whether the Move state accepted it. Palsy, stiffness and a frozen
// body refuse it, and `cb` is then not called. A missing speed is passed on as an empty value, a
// missing type as MoveType::Move.
bool ActorSo::doMove(core::Point target, Callback cb, std::optional<double> speed, std::optional<int> moveType) {
  if (hasStatus(ST::STATUS_PALSY) || hasStatus(ST::STATUS_STIFF) || hasStatus(ST::STATUS_FROZEN_BODY)) return false;
  if (!states) return false;
  std::weak_ptr<int> life = life_;
  Callback done = [this, life, cb] {
    if (life.expired()) return;
    // The callback is moved out before it runs, because it clears `moveEnd_` itself and would
    // otherwise destroy its own captures while running.
    if (moveEnd_) {
      Callback end = std::move(moveEnd_);
      moveEnd_ = nullptr;
      end();
    }
    // A chained step replaces the caller's callback: the function returns here, so neither `cb`
    // nor doIdle runs for this step.
    if (chainedStep_) {
      Callback next = std::move(chainedStep_);
      chainedStep_ = nullptr;
      next();
      return;
    }
    if (cb)
      cb();
    else
      doIdle();
  };
  std::vector<core::Value> args{pointValue(target), callbackValue(std::move(done)),
                                speed ? core::Value(*speed) : core::Value(),
                                core::Value(static_cast<long long>(moveType.value_or(MoveType::Move)))};
  return states->changeState(States::Move, args);
}

void ActorSo::doMoveOneStep(std::optional<core::Point> target, Callback cb, int dir) {
  if (!target || dir == BattleConsts::DIRECTION_NIL) return;
  // The wrapper is never empty, so doMove does not fall back to doIdle at the end of the step,
  // even when `cb` itself is empty.
  doMove(*target, [cb] {
    if (cb) cb();
  });
}

// Starts a walk along `path`, replacing the one before. Completion stands the actor unless
// `notIdle` is set, then calls `cb`. An empty path leaves the stored walk and its callbacks as
// they were.
void ActorSo::doMovePath(const FindPathUtil::Path& path, Callback cb, bool notShowEffect, bool notIdle) {
  (void)notShowEffect;
  attInfo_.reset();
  // Balances the 2 that doMovePathOnePoint adds before a retry, so each retry counts as one: from
  // 0 it goes to 2 and back to 1. A new walk begun at 0 starts from -1.
  --movetimes_;
  if (path.empty()) return;
  moveEnd_ = nullptr;
  std::weak_ptr<int> life = life_;
  moveCompleteCallback_ = [this, life, cb, notIdle] {
    if (life.expired()) return;
    if (!notIdle) doIdle();
    if (cb) cb();
  };
  tryMoveCallBack_ = cb;
  path_ = path;
  pathIndex_ = 0;
  const core::Point here = vo_->getPosition();
  // A path may begin at the actor's own position; that point is skipped. With three points, the
  // first being here, the walk takes points 1 and 2 and ends at index 3.
  if (path_.steps.front().point == here) pathIndex_ = 1;
  doMovePathOnePoint();
}

void ActorSo::doMovePathOnePoint() {
  if (pathIndex_ >= path_.size()) {
    // The completion is moved out and the walk cleared before it is called, so that a new walk
    // started inside it is not wiped afterwards.
    Callback done = std::move(moveCompleteCallback_);
    stopMovePath();
    moveCompleteCallback_ = nullptr;
    tryMoveCallBack_ = nullptr;
    if (done) done();
    return;
  }
  const core::Point next = path_.steps[pathIndex_].point;
  // Advanced before the step begins, so that the step's end callback goes on with the following
  // point.
  ++pathIndex_;
  const core::Point here = vo_->getPosition();
  // The way to the next point is tested again before each step, since it may have changed since
  // the path was found. A blocked step can come back with a replacement path.
  FindPathUtil::TryMoveResult r =
      FindPathUtil::tryMovePath(next.x, next.y, path_.endX, path_.endY, here.x, here.y, path_.range);
  if (r.canMove) {
    std::weak_ptr<int> life = life_;
    doMove(next, [this, life] {
      if (life.expired()) return;
      // On the way to an attack, each finished step checks whether the target still stands where
      // it stood at the start. A target that is not found counts as (0, 0), both here and in
      // doMovePathAndAttack, so the two compare equal.
      if (attInfo_) {
        SceneView* view = SceneView::instance();
        std::shared_ptr<ObjectVo> t = view ? view->actorVo(attInfo_->targetId) : nullptr;
        const core::Point now = t ? t->getPosition() : core::Point{0, 0};
        if (now.x != attInfo_->at.x || now.y != attInfo_->at.y) {
          // Copied first, because stopMovePath resets `attInfo_`.
          const AttInfo a = *attInfo_;
          stopMovePath();
          moveCompleteCallback_ = nullptr;
          // Within the skill's range the actor is not put into Idle. An unknown distance counts as
          // out of range, just like a definite no.
          if (!view || view->checkDistance(a.skillId, this, a.targetId) != std::optional<bool>(true)) doIdle();
          return;
        }
      }
      doMovePathOnePoint();
    });
    return;
  }
  // The limit keeps a way that stays blocked from being searched for without end. The count falls
  // back to 0 only when the walk stops or is given up.
  if (r.ok && movetimes_ < 10) {
    movetimes_ += 2;
    doMovePath(r.path, tryMoveCallBack_);
    return;
  }
  movetimes_ = 0;
  // Giving up also calls the completion, so a callback handed to doMovePath must not take its call
  // as proof of arrival.
  if (moveCompleteCallback_) {
    Callback done = std::move(moveCompleteCallback_);
    moveCompleteCallback_ = nullptr;
    tryMoveCallBack_ = nullptr;
    done();
  }
  doIdle();
}

// Walks towards a target so that the skill can be used. The last argument (`notIdle`) leaves
// standing to the callback, which calls doIdle only when the target is not in range on arrival.
void ActorSo::doMovePathAndAttack(const FindPathUtil::Path& path, int skillId, int64_t targetId) {
  std::weak_ptr<int> life = life_;
  doMovePath(
      path,
      [this, life, skillId, targetId] {
        if (life.expired()) return;
        SceneView* view = SceneView::instance();
        if (!view || view->checkDistance(skillId, this, targetId) != std::optional<bool>(true)) doIdle();
      },
      false, true);
  SceneView* view = SceneView::instance();
  std::shared_ptr<ObjectVo> t = view ? view->actorVo(targetId) : nullptr;
  // Set after doMovePath, which clears it at its start. The target's position is kept so that
  // later steps can tell whether it has moved.
  attInfo_ = AttInfo{targetId, skillId, t ? t->getPosition() : core::Point{0, 0}};
}

// Forgets the path but not the completion callback. A step still under way would find the empty
// path finished (index 0 of 0) and call that callback, so callers that abandon a walk must clear
// it too.
void ActorSo::stopMovePath() {
  path_ = {};
  pathIndex_ = 0;
  movetimes_ = 0;
  attInfo_.reset();
}

bool ActorSo::doAttack(int skillId, int64_t targetId, core::Point target, Callback cb) {
  if (hasStatus(ST::STATUS_PALSY) || !states) return false;
  std::weak_ptr<int> life = life_;
  // A combo strike ends standing, not in the ready pose.
  const bool combo = game::SkillConsts::MAIN_SKILL_DOUBLE_HIT().count(skillId) != 0;
  Callback done = [this, life, cb, combo] {
    if (life.expired()) return;
    if (combo)
      doIdle();
    else
      doReady(cb);
  };
  return states->changeState(States::Attack, {core::Value(static_cast<long long>(skillId)),
                                              core::Value(static_cast<long long>(targetId)), pointValue(target),
                                              callbackValue(std::move(done)), core::Value()});
}

// The caller's callback decides what follows the blow; without one the actor stands.
void ActorSo::doReady(Callback cb) {
  if (cb)
    cb();
  else
    doIdle();
}

// The direction is set even when there are no states. Without a callback the charge ends standing.
void ActorSo::doRush(core::Point target, Callback cb, std::optional<int> dir) {
  if (dir) setDirState(*dir);
  if (!states) return;
  if (!cb) cb = [this, life = std::weak_ptr<int>(life_)] {
    if (!life.expired()) doIdle();
  };
  // Under the combo strike a charge is a plain fast move with the combo's
  // strike; the state stays as it is. A charge without a point is the
  // client's own and does nothing then.
  if (vo_->getStatusInfo(static_cast<int>(game::FeatureConsts::kComboBuffStatus))) {
    // An x of -1 marks a charge without a point.
    if (target.x == -1) return;
    if (moveControl) moveControl->moveTo(MoveType::FastMove, target, BattleConsts::ROLE_FAST_MOVE_SPEED, std::move(cb), true);
    if (dir) playDoubleHitPartStateAnimation(Actions::Atk4, {}, false, true);
    return;
  }
  states->changeState(States::Rush, {pointValue(target), callbackValue(std::move(cb))});
}

void ActorSo::doJump(core::Point target, Callback cb) {
  if (!states) return;
  if (!cb) cb = [this, life = std::weak_ptr<int>(life_)] {
    if (!life.expired()) doIdle();
  };
  states->changeState(States::Jump, {pointValue(target), callbackValue(std::move(cb))});
}

void ActorSo::doBeatBack(core::Point target, Callback cb) {
  if (!states) return;
  if (!cb) cb = [this, life = std::weak_ptr<int>(life_)] {
    if (!life.expired()) doIdle();
  };
  states->changeState(States::BeatBack, {pointValue(target), callbackValue(std::move(cb))});
}

void ActorSo::doBeatFly(core::Point origin, Callback cb, int64_t attackerId) {
  if (states)
    states->changeState(States::BeatFly, {pointValue(origin), callbackValue(std::move(cb)),
                                          core::Value(static_cast<long long>(attackerId))});
}

void ActorSo::doGather(int64_t targetId, Callback cb) {
  if (!states) return;
  if (!cb) cb = [this, life = std::weak_ptr<int>(life_)] {
    if (!life.expired()) doIdle();
  };
  states->changeState(States::Gather, {core::Value(static_cast<long long>(targetId)), callbackValue(std::move(cb))});
}

// A dead actor frees its cell for the living and leaves the main screen's
// list of players that may be attacked.
void ActorSo::doDied(Callback cb) {
  // The data must already show no health, and the removal of the block relies on the actor's
  // current position. The state is forced, as death must not wait for the action under way.
  if (getVo().getHp() > 0 || !states) return;
  states->changeStateForce(States::Died, {callbackValue(std::move(cb))});
  vo().removeBlock();
  if (auto* hud = game::SceneHooks::overlay()()) hud->onDiePlayer(vo());
}

void ActorSo::doRelive() {
  // Health must be restored in the data before this call; an actor that is not in Died is left
  // alone.
  if (getVo().getHp() <= 0 || !states || getStatesConsts() != States::Died) return;
  states->changeStateForce(States::Idle);
  if (auto* hud = game::SceneHooks::overlay()()) hud->onRebortPlayer(vo());
  if (roc_) roc_->setHeight(0);
}

void ActorSo::doDizzy() {
  if (states) states->changeState(States::Dizzy);
}

void ActorSo::stopDizzy() {
  // The dizzy state is ended through its own object first. The doIdle below runs in either case
  // and returns at once if the actor already stands.
  if (states && getStatesConsts() == States::Dizzy)
    if (auto dizzy = std::dynamic_pointer_cast<DizzyState>(states->getState(States::Dizzy))) dizzy->stopDizzy();
  doIdle();
}

void ActorSo::doHurt() {
  if (!roc_ || !roc_->getParts(RenderObjectConsts::Parts::Body)) return;
  setBodyHighlight(true);
  // Each hit clears the flash 0.2 s after it, also one that a later hit lit.
  std::weak_ptr<int> life = life_;
  core::TimerManager::instance().delayToTime(
      [this, life](double) {
        if (!life.expired()) setBodyHighlight(false);
      },
      kHurtFlashSeconds);
}

void ActorSo::stopMove() {
  if (moveControl) moveControl->stop();
  if (states) states->changeState(States::Idle);
}

// Takes the oldest queued server point and walks to it; the end of that step calls this again
// until the queue is empty. It calls doIdle only on an empty queue, and doIdle calls it only on a
// filled one, so the two cannot loop.
void ActorSo::doServerMove() {
  if (serverMoveList_.empty()) {
    if (!isPlayerType() && getStatesConsts() != States::Idle) doIdle();
    return;
  }
  // Counted before the point is taken off, so it is at least 1 and the division below is defined.
  // For a player, a queue of three passes 0.075, then 0.1125, then 0.225 as it drains.
  const size_t n = serverMoveList_.size();
  const core::Point p = serverMoveList_.front();
  serverMoveList_.pop_front();
  std::weak_ptr<int> life = life_;
  Callback next = [this, life] {
    if (!life.expired()) doServerMove();
  };
  if (isPlayerType()) {
    doMove(p, next, 0.225 / static_cast<double>(n));
    return;
  }
  const core::Point here = vo_->getPosition();
  const auto cell = [](core::Point q) {
    // Floor rather than a plain cast, so that coordinates just below zero fall into cell -1 and
    // not into cell 0.
    return std::pair<long, long>{static_cast<long>(std::floor(q.x / BattleConsts::GRID_LENGTH_W)),
                                 static_cast<long>(std::floor(q.y / BattleConsts::GRID_LENGTH_H))};
  };
  const auto a = cell(here), b = cell(p);
  // Diagonal neighbours count as one cell: from (10, 5) to (11, 6) is an ordinary step, while (12,
  // 5) is too far and gets the 0.0001 below. Carriage cars walk normally over any distance.
  const bool oneGrid = std::labs(a.first - b.first) <= 1 && std::labs(a.second - b.second) <= 1;
  auto* actor = dynamic_cast<ActorVo*>(vo_.get());
  if (oneGrid || (actor && actor->isCarriageCar()))
    doMove(p, next);
  else
    doMove(p, next, 0.0001);
}

// Queued server steps go before standing. With an empty queue and `idle` false the actor is left
// as it is.
void ActorSo::moveControlEnd(bool idle) {
  if (!serverMoveList_.empty())
    doServerMove();
  else if (idle)
    doIdle();
}

bool ActorSo::isIdleState() const { return getStatesConsts() == States::Idle; }
bool ActorSo::isAttackState() const { return getStatesConsts() == States::Attack; }
bool ActorSo::isDizzyState() const { return getStatesConsts() == States::Dizzy; }
// Asks the move control, not the state, so the combo charge in doRush, which moves without
// changing the state, is covered as well.
bool ActorSo::isMoveState() const { return moveControl && moveControl->isMoving(); }

ActorHost* ActorSo::getTarget() {
  // Looked up by id on each call instead of keeping a pointer, so a target that has left the view
  // is not held on to.
  SceneView* view = SceneView::instance();
  return view ? view->getActor(targetId_) : nullptr;
}

// --- the skill presentation's face ---

int64_t ActorSkillFace::getId() const { return so_.getId(); }
core::Point ActorSkillFace::getPosition() const { return so_.getPosition(); }
// A missing direction state reads as 0. The other answers here likewise have a fallback for an
// actor without a render object.
int ActorSkillFace::getDirStateConst() const { return so_.dirState ? so_.dirState->getDir() : 0; }
core::Point ActorSkillFace::getBodyOffset() const {
  const BaseRo* body = so_.getRo() ? so_.getRo()->getParts(RenderObjectConsts::Parts::Body) : nullptr;
  if (!body) return {0, 0};
  const auto [x, y] = body->getOffset();
  return {x, y};
}
bool ActorSkillFace::hasRo() const { return so_.getRo() != nullptr; }
engine::Rect ActorSkillFace::getCheckRect() const { return so_.getRo() ? so_.getRo()->getCheckRect() : engine::Rect(); }
engine::Node* ActorSkillFace::getRoNode() const { return so_.getRo() ? so_.getRo()->getNode() : nullptr; }
void ActorSkillFace::playTempEffect(int effectId) {
  if (so_.getRo()) so_.getRo()->playTempEffect(effectId);
}
void ActorSkillFace::doAttack(int64_t magicType, int64_t targetId, core::Point point) {
  so_.doAttack(static_cast<int>(magicType), targetId, point);
}
void ActorSkillFace::doHurt() { so_.doHurt(); }
bool ActorSkillFace::getIsInSafeArea() const { return so_.getIsInSafeArea(); }
std::optional<int64_t> ActorSkillFace::getTargetID() const {
  // Only the main player's target is reported; id 0 means that none is chosen.
  if (!so_.isMainPlayerType() || so_.getTargetID() == 0) return std::nullopt;
  return so_.getTargetID();
}

// The touch box of a figure drawn by its standing body: the look's frame box
// when its frame record gives one, else the standing frame's size and a
// margin (the default box while that frame is not loaded).
void ActorSo::setCheckRectByFrame(const core::Value& record) {
  if (!roc_) return;
  auto* body = roc_->getPartsAs<SplitModelAnimationRo>(RP::Body);
  if (!body) return;
  const core::Value box = record.get("boundingbox");
  if (box.get("width").asNumber(0) > 0) {
    // The frame's box is relative to the body, so the body node's own position is added to it.
    const engine::Vec2 at = body->getNode() ? body->getNode()->getPosition() : engine::Vec2();
    roc_->setCheckRect(static_cast<float>(box.get("x").asNumber(0) + at.x), static_cast<float>(box.get("y").asNumber(0) + at.y),
                       static_cast<float>(box.get("width").asNumber()), static_cast<float>(box.get("height").asNumber(0)));
    return;
  }
  const AnimationData* stand = body->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Down);
  const bool sized = stand && stand->boundingBox.size.width > 0;
  // A standing frame 40 wide and 80 high gives a box of 46 by 86, from x -23 to 23. Its lower edge
  // lies at `offsetY`, not at minus half the height. The default size gets no margin.
  const double w = sized ? stand->boundingBox.size.width + 6 : BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH;
  const double h = sized ? stand->boundingBox.size.height + 6 : BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
  roc_->setCheckRect(static_cast<float>(-w / 2 + record.get("offsetX").asNumber(0)),
                     static_cast<float>(record.get("offsetY").asNumber(0)), static_cast<float>(w), static_cast<float>(h));
}

}  // namespace scene
