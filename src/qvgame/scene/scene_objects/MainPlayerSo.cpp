/*
 * Runs the figure the user controls on top of PlayerSo, deciding whether an attack, step, walk or
 * mount may start and holding back what comes too early. Three places hold such work: path_ with
 * tryMoveCallBack_ keeps a walk refused while the scene blocks movement, chainedStep_ keeps one
 * step behind the running one, and command_ keeps one timed action. doIdle is the hub: it reports
 * the end of a walk, drops the chained step and lets the cached command run. A teleport cuts
 * through all this by placing the figure first and forcing idle after. Listeners live from
 * createRender until stopListening.
 */
#include "qvgame/scene/scene_objects/MainPlayerSo.h"

#include "core/Audio.h"
#include "core/base/EventBus.h"
#include "core/managers/TimerManager.h"
#include "core/utils/FindPathUtil.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUser.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/scene/CommandQueueUtil.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/MoveProtocol.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/tip/TipController.h"

namespace scene {

using StateConsts::States::Idle;
using StateConsts::States::Move;

namespace {
// The scene holds the main player still (a refused step is being put right).
bool movementBlocked() {
  // Without a scene controller nothing counts as blocked, so movement stays possible.
  auto* scene = game::SceneController::instance();
  return scene && scene->canNotMove();
}
// Both the deadline in addCommandFunc and its test in doCommand must read this same clock.
double now() { return core::TimerManager::instance().getCurrentTime(); }
// The UI sounds of a teleport and of a level gained.
constexpr int kTeleportSound = 206;
constexpr int kLevelUpSound = 200;
// The arena maps, where any player may be fought.
bool isArenaMap(int64_t map) { return map >= 505 && map <= 508; }
}  // namespace

// The handlers capture this object by raw pointer, so they have to be gone before its memory is.
MainPlayerSo::~MainPlayerSo() {
  command_ = nullptr;
  stopListening();
}

void MainPlayerSo::listenOwnChanges() {
  // The key comes from this object's address; stopListening builds the same key to find both
  // handlers again.
  const auto key = core::HandlerKey::token(this);
  // Each handler checks this token before it touches the object, in case an event arrives after
  // the object's life has ended.
  std::weak_ptr<int> life = life_;
  vo_->addEventListener(ObjectConsts::Events::LevelChange, key, [this, life](const core::Value&) {
    if (!life.expired()) showLevelUpEffect();
  });
  // A new weapon in the worn weapon slot is drawn at once.
  core::EventBus::instance().addEventListener(core::Event::UpdateItem, key, [this, life](const core::Value& item) {
    if (life.expired() || !roc_) return;
    // Both conditions must hold: an item in another grid, or with grid 1 in another package,
    // leaves the drawn weapon alone.
    if (item.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_EQUIP_NORMAL &&
        item.get("grid").asInt() == 1)
      showWeapon();
  });
}

// Reached from destroyRenderObject and again from the destructor, so it must allow for handlers
// that are already removed.
void MainPlayerSo::stopListening() {
  const auto key = core::HandlerKey::token(this);
  if (vo_) vo_->removeEventListener(ObjectConsts::Events::LevelChange, key);
  core::EventBus::instance().removeEventListener(core::Event::UpdateItem, key);
}

void MainPlayerSo::showLevelUpEffect() {
  if (!roc_) return;
  roc_->playTempEffect(kLevelUpEffect, std::nullopt, 0, 0, true);
  if (auto* audio = core::Audio::current()) audio->playUIEffect(kLevelUpSound);
  // The delayed call captures nothing of the player and may therefore fire after the figure has
  // been destroyed.
  core::TimerManager::instance().delayToTime([](double) { core::sdk::SdkUser::notifyLevelChange(); }, 1.0);
}

// Applies the fighting rules only when the target is found in the view and is another player.
// One's own id is left out of the lookup, so a skill cast on oneself skips the rules. Each refusal
// shows a tip, returns false and does not call cb.
bool MainPlayerSo::doAttack(int skillId, int64_t targetId, core::Point target, Callback cb) {
  const auto& me = game::MainPlayData::instance();
  SceneView* view = SceneView::instance();
  std::shared_ptr<ObjectVo> t = view && targetId != getId() ? view->actorVo(targetId) : nullptr;
  // Maps 505 to 508 skip the level and mode checks altogether.
  if (t && dynamic_cast<ActorVo*>(t.get()) && dynamic_cast<ActorVo*>(t.get())->isPlayerType() && !isArenaMap(me.mapId)) {
    namespace ST = ObjectConsts::STATUS_TYPE;
    auto& tips = game::TipController::instance();
    if (me.getLevel() <= GameConsts::PK_LEVEL) {
      tips.showTip(std::to_string(GameConsts::PK_LEVEL) + "级之前无法发起战斗");
      return false;
    }
    if (me.pkMode == GameConsts::PK_MODE::PKSAFE_PEACE) {
      tips.showTip("您处于和平模式，无法发起战斗");
      return false;
    }
    // One of the three marks is enough to make the target open to attack in this mode; the refusal
    // needs all three to be absent.
    if (me.pkMode == GameConsts::PK_MODE::PKSAFE_GOOD_EVIL && !t->HavaStatuBit(ST::STATUS_CRIME) &&
        !t->HavaStatuBit(ST::STATUS_YELLOWNAME) && !t->HavaStatuBit(ST::STATUS_REDNAME)) {
      tips.showTip("您处于善恶模式，无法发起战斗");
      return false;
    }
  }
  // Monsters, oneself, ids the view does not know and players who passed the checks all arrive
  // here.
  return PlayerSo::doAttack(skillId, targetId, target, std::move(cb));
}

// The activated mount and the map's noRide flag are tested for dismounting and for forced changes
// too, while the fight test concerns mounting alone.
void MainPlayerSo::rideToHorse(bool state, bool force) {
  if (game::SceneHooks::horseLevel()() <= 0) return;
  if (state && static_cast<MainPlayerVo&>(*vo_).getPKIng()) {
    game::TipController::instance().showTip("战斗状态无法上坐骑");
    return;
  }
  SceneModel* model = SceneModel::current();
  if (model && model->getSceneInfo() && model->getSceneInfo()->noRide) return;
  PlayerSo::rideToHorse(state, force);
  // A forced change came from the server, and sending it back would only echo the server's own
  // value.
  if (force) return;
  // The message carries the look of the mount when getting on and 0 when getting off.
  core::Network::instance().sendMsg(
      "ride_horse", {core::Value(state ? game::SceneHooks::horseLook()() : int64_t{0})});
}

void MainPlayerSo::doCanRide(const FindPathUtil::Path& path) {
  // With kRideSteps at 8, a path of 8 steps mounts and one of 7 does not. A ride attribute above 0
  // means the player is already mounted, so no second request goes out.
  if (path.size() >= kRideSteps && game::MainPlayData::instance().attr("ride").asInt() <= 0) rideToHorse(true);
}

void MainPlayerSo::changeMountState() {
  // The figure changes first, then the server is sent 0, the same value rideToHorse uses for
  // getting off.
  PlayerSo::changeMountState();
  core::Network::instance().sendMsg("ride_horse", {core::Value(int64_t{0})});
}

void MainPlayerSo::createRender(const SceneLayers& layers) {
  createName(layers);
  createGuild(layers);
  createHPSP(layers);
  createBody(layers);
  createWeap(layers);
  createWing(layers);
  createJW(layers);
  createZZ(layers);
  createGZ(layers);
  createTitle(layers);
  createHL(layers);
  createGZZH(layers);
  createLongZhu(layers);
  createShenQi(layers);
  // The own figure's frames stay loaded when the scene's resources are let go.
  if (roc_) roc_->setReservedForRemove(true);
  // Receivers of this event find all the parts in place, but isInScene has not yet been set here.
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerInited);
  listenOwnChanges();
  // Map touches count from here on.
  game::MainPlayData::instance().isInScene = true;
}

void MainPlayerSo::update(double dt) { PlayerSo::update(dt); }

void MainPlayerSo::destroyRenderObject() {
  // The flag records that this object put the effect on the main screen, so the effect is taken
  // off once and only by the one who added it.
  if (autoWalkEffect_) {
    autoWalkEffect_ = false;
    if (auto* hud = game::SceneHooks::overlay()()) hud->removeMainEffect(game::SceneOverlay::kEffectAutoWalk);
  }
  // Listeners go before the parts do, so that no level or item event tries to draw on a figure
  // being taken down.
  stopListening();
  PlayerSo::destroyRenderObject();
}

void MainPlayerSo::doMovePath(const FindPathUtil::Path& path, Callback cb, bool notShowEffect, bool notIdle) {
  if (movementBlocked()) {
    // The walk's goal is kept so that the end of the block re-plans it.
    tryMoveCallBack_ = cb;
    // Only the path's end and range matter later, since tryMovePath plans afresh from wherever the
    // player then stands.
    path_ = path;
    pathIndex_ = 0;
    return;
  }
  // The mount is asked for before the base starts the walk, and only for walks that are not
  // blocked.
  doCanRide(path);
  PlayerSo::doMovePath(path, cb, notShowEffect, notIdle);
  // Tested after the base call because the base may not have started the walk. With the limit at
  // 5, the effect begins with paths of 6 steps.
  if (path.size() > kAutoWalkEffectSteps && !notShowEffect && isPathMoving()) {
    if (auto* hud = game::SceneHooks::overlay()()) {
      hud->addMainEffect(game::SceneOverlay::kEffectAutoWalk);
      autoWalkEffect_ = true;
    }
  }
}

bool MainPlayerSo::doMove(core::Point target, Callback cb, std::optional<double> speed, std::optional<int> moveType) {
  // Unlike doMovePath, a blocked step is not kept: the caller gets false and its callback is
  // dropped.
  if (movementBlocked() || !moveControl) return false;
  if (getStatesConsts() == Move && moveControl->isMoving()) {
    // Behind the running step: its own completion gives way to this step.
    std::weak_ptr<int> life = life_;
    moveEnd_ = nullptr;
    // There is room for one chained step, so a later call replaces the earlier one. It calls the
    // base directly, because going through this override could chain it again.
    chainedStep_ = [this, life, target, cb, speed, moveType] {
      if (life.expired()) return;
      PlayerSo::doMove(target, cb, speed, moveType);
    };
    // True here means the step was accepted, not that it has begun.
    return true;
  }
  return PlayerSo::doMove(target, cb, speed, moveType);
}

void MainPlayerSo::tryMovePath() {
  if (path_.empty()) return;
  const core::Point here = vo_->getPosition();
  // The search starts from the present position, as the player may have been moved during the
  // block, and keeps the goal and range of the held path.
  FindPathUtil::FindResult r = FindPathUtil::areaFindPath(here.x, here.y, path_.endX, path_.endY, path_.range);
  if (!r.ok || r.path.empty()) return;
  // Goes through the blocking check again, so a walk that is still refused is simply held once
  // more.
  doMovePath(r.path, tryMoveCallBack_);
}

void MainPlayerSo::doReady(Callback cb) {
  if (!states) return;
  std::weak_ptr<int> life = life_;
  Callback done = [this, life, cb] {
    // A cached command takes precedence: when one runs, neither cb nor the idle follows, since
    // either could cut the command short.
    if (life.expired() || doCommand()) return;
    if (cb)
      cb();
    else
      doIdle();
  };
  states->changeState(StateConsts::States::Ready, {callbackValue(std::move(done))});
}

void MainPlayerSo::doDied(const std::string& killerName) {
  // A kill message that arrives while the HP is still above zero has no effect here.
  if (getVo().getHp() > 0) return;
  PlayerSo::doDied();
  // Without a name the prompt that the HP change opened stays as it is.
  if (!killerName.empty()) game::TipController::instance().showReBorn(killerName);
}

void MainPlayerSo::doIdle(Callback cb) {
  // The stop is reported before the base changes the state, because afterwards it could no longer
  // be seen that a walk was left. Asking canChangeTo first keeps a refused idle from reporting a
  // stop that did not happen.
  if (getStatesConsts() == Move && states && states->canChangeTo(Idle).asBool()) {
    actorWorld().sendStopMove(dirState ? dirState->getDir() : 0);
    if (autoWalkEffect_) {
      autoWalkEffect_ = false;
      if (auto* hud = game::SceneHooks::overlay()()) hud->removeMainEffect(game::SceneOverlay::kEffectAutoWalk);
    }
  }
  // Standing still overrides a step waiting behind the current one; left in place, it would set
  // the player walking again.
  chainedStep_ = nullptr;
  // While a step runs the idle comes back when it ends (ActorSo::doIdle);
  // the cached command then runs before the caller's callback.
  const bool waits = getStatesConsts() != Idle && moveControl && moveControl->isMoving();
  if (waits) {
    std::weak_ptr<int> life = life_;
    PlayerSo::doIdle([this, life, cb] {
      if (life.expired()) return;
      doCommand();
      if (cb) cb();
    });
    return;
  }
  // With no step to wait for, cb belongs to the base call, and the cached command runs only if
  // idle was really reached. Otherwise it stays in its slot until its time is up.
  PlayerSo::doIdle(std::move(cb));
  if (getStatesConsts() == Idle) doCommand();
}

void MainPlayerSo::onWajueChange(int64_t value) {
  PlayerSo::onWajueChange(value);
  auto* hud = game::SceneHooks::overlay()();
  if (!hud) return;
  if (value == 0) {
    hud->showCaiJiView(0);
    return;
  }
  StatusPtr grub = vo_->getStatusInfo(ObjectConsts::STATUS_TYPE::STATUS_BUFF_GRUB);
  if (!grub) return;
  // Both times are in milliseconds and the view wants seconds: a timeout of 12500 at server time
  // 10000 leaves 2.5. A buff already past its end gives zero or less and shows no bar.
  const double left = static_cast<double>(grub->timeout - game::GameData::instance().getServerMillisecond()) / 1000.0;
  if (left > 0) hud->showCaiJiView(left, "挖掘BOSS尸体中");
}

void MainPlayerSo::onCampChange(const core::Value& event) {
  PlayerSo::onCampChange(event);
  if (auto* scene = game::SceneController::instance()) scene->display().updateAllPlayNameColor();
}

void MainPlayerSo::onLeaveTransparent() {
  if (vo_->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_INVISIBLE)) return;
  PlayerSo::onLeaveTransparent();
}

bool MainPlayerSo::isAttState() const {
  const int s = getStatesConsts();
  return s != Idle && s != Move;
}

bool MainPlayerSo::isBusy() const { return isAttState() || isMoveState(); }

void MainPlayerSo::addCommandFunc(std::function<void()> fn, std::optional<double> limit) {
  command_ = std::move(fn);
  // Stored at time 100, a command with limit 1.3 is void from 101.3, and one without a limit from
  // 110.
  commandFuncTime_ = now() + limit.value_or(kDefaultCommandLimit);
}

bool MainPlayerSo::doCommand() {
  if (!command_) return false;
  // The slot is emptied before the call so that the command can store a successor without it being
  // wiped afterwards. The explicit null is needed because a moved-from std::function has no
  // guaranteed content.
  auto fn = std::move(command_);
  command_ = nullptr;
  // The deadline itself already counts as too late.
  if (now() >= commandFuncTime_) return false;
  fn();
  return true;
}

// Chooses by state: idle casts at once, a walk is stopped and taken up again after the cast, a
// lone step is followed by the cast, and in other states the cast waits in the command slot.
void MainPlayerSo::userMFD(int skillId) {
  const int64_t self = getId();
  // Holds only the two ids and not the player, so it can run later without a lifetime check.
  const auto cast = [skillId, self] {
    if (auto* scene = game::SceneController::instance())
      scene->playerSkillAttack(skillId, self);
    else if (SceneView* view = SceneView::instance())
      view->playerUseSkill(skillId, self, std::nullopt);
  };
  const int state = getStatesConsts();
  if (state == Idle) {
    cast();
    return;
  }
  if (state == Move && !path_.empty()) {
    // The walk goes on from where the player stands now, once the cast is done.
    const core::Point here = vo_->getPosition();
    // The rest of the walk is planned before the stop. If no way is found, the cast still happens
    // and the player then stays where he is.
    FindPathUtil::FindResult r = FindPathUtil::areaFindPath(here.x, here.y, path_.endX, path_.endY, path_.range);
    Callback reach = tryMoveCallBack_;
    std::optional<FindPathUtil::Path> again;
    if (r.ok && !r.path.empty()) again = r.path;
    std::weak_ptr<int> life = life_;
    doIdle([this, life, cast, again, reach] {
      if (life.expired()) return;
      cast();
      // A refused cast leaves the player standing: the walk goes on at once
      // rather than waiting in the slot for an idle that may not come.
      if (getStatesConsts() == Idle) {
        if (again) doMovePath(*again, reach);
        return;
      }
      // The cast has left idle, so the walk waits for the next idle or the end of a ready pose.
      // After kShieldWalkLimit seconds it is given up.
      addCommandFunc(
          [this, life, again, reach] {
            if (!life.expired() && again) doMovePath(*again, reach);
          },
          kShieldWalkLimit);
    });
    return;
  }
  if (state == Move) {
    doIdle(cast);
    return;
  }
  addCommandFunc(cast, kShieldWalkLimit);
}

void MainPlayerSo::checkServerPos() {
  if (!serverPos_) return;
  // The running step must stop first, or it would go on moving the player away from the position
  // set next.
  if (moveControl) moveControl->stop();
  vo_->setPosition(serverPos_->x, serverPos_->y);
  updatePos();
  // Clearing the position makes a repeated call do nothing.
  serverPos_.reset();
}

void MainPlayerSo::stopDizzy() {
  ActorSo::stopDizzy();
  doCacheCommand(true);
}

bool MainPlayerSo::doCacheCommand(bool idleOnFail) {
  auto& queue = CommandQueueUtil::instance();
  bool ok = false;
  if (CommandQueueUtil::Command* c = queue.getCommand()) {
    const std::vector<core::Value>& a = c->getData();
    // Arguments missing from a command read as an empty value instead of running past the end of
    // the list.
    const auto arg = [&a](size_t i) { return i < a.size() ? a[i] : core::Value(); };
    if (c->getId() == CommandQueueUtil::Atk) {
      // An attack's data holds the skill, the target id and a table with x and y, in that order.
      const core::Value at = arg(2);
      ok = doAttack(static_cast<int>(arg(0).asInt()), arg(1).asInt(),
                    core::Point{at.get("x").asNumber(), at.get("y").asNumber()});
    } else if (c->getId() == CommandQueueUtil::Move) {
      if (auto* scene = game::SceneController::instance())
        ok = scene->mainPlayerMoveTo(static_cast<int>(arg(0).asInt()), arg(1).asNumber(), arg(2).asNumber(), {},
                                     static_cast<int>(arg(3).asInt()));
    }
    // The argument list belongs to the command, so it may go back to the pool only after the last
    // argument has been read.
    queue.returnToPool(c);
  }
  if (!ok && idleOnFail) doIdle();
  return ok;
}

void MainPlayerSo::stopMovePathAndNoIdle() {
  // Has to be cleared before the path is stopped, while the callback could still be run by the
  // stop.
  moveCompleteCallback_ = nullptr;
  stopMovePath();
}

void MainPlayerSo::checkServerMove(double x, double y, int dir, int moveType) {
  (void)dir;
  if (moveType != MoveProtocol::MOVEMODE_TELEPORT) return;
  if (auto* audio = core::Audio::current()) audio->playUIEffect(kTeleportSound);
  // The step under way is cut where it stands: the player is placed, and
  // the idle that follows has no step to wait for.
  chainedStep_ = nullptr;
  moveCompleteCallback_ = nullptr;
  // The position passes through serverPos_ so that checkServerPos does the placing, stopping any
  // running step on the way.
  serverPos_ = core::Point{x, y};
  checkServerPos();
  doIdle();
  // The state machine may refuse the normal idle, for example in the middle of another action;
  // after a teleport the player must stand, so idle is then forced.
  if (getStatesConsts() != Idle) doForceIdle();
  // The old target is dropped before the events go out, so receivers already see the player
  // placed, standing and without a target.
  resetTargetID();
  auto& bus = core::EventBus::instance();
  bus.dispatchEvent(core::Event::MainPlayerTargetChange, core::Value());
  bus.dispatchEvent(core::Event::MainPlayerTeleport, core::Value::table({{"x", x}, {"y", y}}));
}

}  // namespace scene
