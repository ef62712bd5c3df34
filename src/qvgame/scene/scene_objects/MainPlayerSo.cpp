#include "qvgame/scene/scene_objects/MainPlayerSo.h"

#include "core/base/EventBus.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/MoveProtocol.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace scene {

using StateConsts::States::Idle;
using StateConsts::States::Move;

int64_t MainPlayerSo::bodyModel() const { return static_cast<MainPlayerVo&>(*vo_).getViewBodyModelId(); }
int64_t MainPlayerSo::weaponModel() const { return static_cast<MainPlayerVo&>(*vo_).getViewWeaponModelId(); }
int64_t MainPlayerSo::wingModel() const { return static_cast<MainPlayerVo&>(*vo_).getViewWingModelId(); }

void MainPlayerSo::createRender(const SceneLayers& layers) {
  createBody(layers);
  createName(layers);
  createWeap(layers);
  createWing(layers);
  createHPSP(layers);
  createGuild(layers);
  createTitle(layers);
  createJW(layers);
  createZZ(layers);
  createGZ(layers);
  createGZZH(layers);
  game::MainPlayData::instance().isInScene = true;
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerInited);
}

void MainPlayerSo::update(double dt) {
  PlayerSo::update(dt);
  if (!command_) return;
  commandLeft_ -= dt;
  if (commandLeft_ < 0) {
    command_ = nullptr;
    return;
  }
  // The ready pose runs the command itself when it ends.
  const bool inReadyPose = states && states->getCurStateID() == StateConsts::States::Ready;
  if (!isBusy() && !inReadyPose) {
    auto fn = std::move(command_);
    command_ = nullptr;
    fn();
  }
}

void MainPlayerSo::doReady(Callback cb) {
  if (!states) return;
  std::weak_ptr<int> life = life_;
  Callback done = [this, life, cb] {
    if (life.expired() || doCommand()) return;
    if (cb)
      cb();
    else
      doIdle();
  };
  states->changeState(StateConsts::States::Ready, {callbackValue(std::move(done))});
}

void MainPlayerSo::doDied(const std::string& killerName) {
  if (getVo().getHp() > 0) return;
  PlayerSo::doDied();
  // Without a name the prompt that the HP change opened stays as it is.
  if (!killerName.empty()) game::TipController::instance().showReBorn(killerName);
}

void MainPlayerSo::doIdle(Callback cb) {
  if (getStatesConsts() == Move && states && states->canChangeTo(Idle).asBool())
    actorWorld().sendStopMove(dirState ? dirState->getDir() : 0);
  PlayerSo::doIdle(std::move(cb));
}

bool MainPlayerSo::isAttState() const {
  const int s = getStatesConsts();
  return s != Idle && s != Move;
}

bool MainPlayerSo::isBusy() const { return isAttState() || isMoveState(); }

void MainPlayerSo::addCommand(std::function<void()> fn, double limit) {
  if (!fn) return;
  if (!isBusy()) {
    command_ = nullptr;
    fn();
    return;
  }
  command_ = std::move(fn);
  commandLeft_ = limit;
}

bool MainPlayerSo::doCommand() {
  if (!command_ || isBusy()) return false;
  auto fn = std::move(command_);
  command_ = nullptr;
  fn();
  return true;
}

void MainPlayerSo::stopMovePathAndNoIdle() {
  moveCompleteCallback_ = nullptr;
  stopMovePath();
}

void MainPlayerSo::checkServerMove(double x, double y, int dir, int moveType) {
  (void)dir;
  if (moveType != MoveProtocol::MOVEMODE_TELEPORT) return;
  stopMovePath();
  moveCompleteCallback_ = nullptr;
  if (moveControl) moveControl->stop();
  vo_->setPosition(x, y);
  doForceIdle();
  updatePos();
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerTeleport, core::Value::table({{"x", x}, {"y", y}}));
}

}  // namespace scene
