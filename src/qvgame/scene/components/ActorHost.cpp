/*
 * Builds an actor out of components and forwards calls to them through cached pointers. Those
 * pointers are set during initialisation and nulled at teardown, and the forwarding calls test
 * them first, so a call outside that span does nothing. The grid conversions live on a
 * process-wide world object that can be swapped at run time.
 */
#include "qvgame/scene/components/ActorHost.h"

#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MapRegionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/StateAnimationComponent.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene {

using namespace StateConsts;

namespace {
std::shared_ptr<ActorWorld>& worldSlot() {
  static std::shared_ptr<ActorWorld> w;
  return w;
}
}  // namespace

// With no world installed, or after a null one is set, callers get a plain default instance. Don't
// keep the reference across setActorWorld, which may release the object behind it.
ActorWorld& actorWorld() {
  static ActorWorld quiet;
  return worldSlot() ? *worldSlot() : quiet;
}
void setActorWorld(std::shared_ptr<ActorWorld> world) { worldSlot() = std::move(world); }

core::GridPos ActorWorld::gridByPixel(core::Point p) const {
  return {static_cast<int>(p.x / BattleConsts::GRID_LENGTH_W), static_cast<int>(p.y / BattleConsts::GRID_LENGTH_H)};
}
// Gives the centre of the cell: column 3 becomes 3.5 cell widths, which gridByPixel truncates back
// to 3.
core::Point ActorWorld::pixelByGrid(int gx, int gy) const {
  return {(gx + 0.5) * BattleConsts::GRID_LENGTH_W, (gy + 0.5) * BattleConsts::GRID_LENGTH_H};
}

ActorHost::~ActorHost() { destroyActorComponents(); }

void ActorHost::initActorComponents(const ComponentArgs& mapRegionArgs) {
  initComponents();
  dirState = addComponentAs<DirectionComponent>(ComponentsID::Direction);
  dirState->setState(getVo().getInitDir());
  moveControl = addComponentAs<MoveComponent>(ComponentsID::Move);
  _stateAnimationManager = addComponentAs<StateAnimationComponent>(ComponentsID::StateAnim);
  states = addComponentAs<ActorStatesComponent>(ComponentsID::ActorStates);
  states->initActorStates();
  if (isMainPlayerType()) states->initMainPlayerStates();
  // The main player's extra states are registered before this first state is chosen. An actor with
  // 0 hp starts as Died without passing through Idle.
  states->changeStateForce(getVo().getHp() <= 0 ? States::Died : States::Idle);
  if (!mapRegionArgs.empty()) regionState = addComponentAs<MapRegionComponent>(ComponentsID::MapRegion, mapRegionArgs);
}

// Each pointer is cleared right after its component goes, so a call arriving during a later
// removal finds null instead of a removed component.
void ActorHost::destroyActorComponents() {
  if (!hasComponents()) return;
  removeComponent(ComponentsID::StateAnim);
  _stateAnimationManager = nullptr;
  removeComponent(ComponentsID::MapRegion);
  regionState = nullptr;
  removeComponent(ComponentsID::Direction);
  dirState = nullptr;
  removeComponent(ComponentsID::ActorStates);
  states = nullptr;
  removeComponent(ComponentsID::Move);
  moveControl = nullptr;
  destroyComponents();
}

void ActorHost::moveControlEnd(bool idle) {
  if (!idle || !states) return;
  // The move is stopped only if the switch to Idle is accepted; a refused switch leaves it
  // running.
  if (states->changeState(States::Idle) && moveControl) moveControl->stopMove();
}

void ActorHost::doForceIdle() {
  if (states) states->changeStateForce(States::Idle);
}

void ActorHost::playBodyPartStateAnimation(int action, bool loop, Callback onEnd, bool force) {
  if (_stateAnimationManager) _stateAnimationManager->playBodyPartStateAnimation(action, loop, std::move(onEnd), force);
}

void ActorHost::playDoubleHitPartStateAnimation(int action, Callback onEnd, bool delay, bool force) {
  if (_stateAnimationManager)
    _stateAnimationManager->playDoubleHitPartStateAnimation(action, std::move(onEnd), delay, force);
}

void ActorHost::setDirState(int dir) {
  if (dirState) dirState->setState(dir);
}

void ActorHost::updateDirection(double x, double y) { setDirState(Math::getDirectionByPoint(getPosition(), {x, y})); }

int ActorHost::getStatesConsts() const {
  if (!states || !states->getCurState()) return 0;
  return states->getCurState()->getStateConst();
}

// States tick before movement, so a move started by a state can advance in the same frame.
void ActorHost::update(double dt) {
  if (regionState) regionState->update(dt);
  if (states) states->update(dt);
  if (moveControl) moveControl->update(dt);
}

}  // namespace scene
