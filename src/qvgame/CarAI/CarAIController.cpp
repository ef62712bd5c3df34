/*
 * Moves the escort cart by timer ticks, each asking for at most one step toward the player. Two
 * timers share the work: the follow timer, and the route timer, which also walks the player to the
 * hand-in NPC. Starting the escort removes the follow timer and stopping it creates one again, so
 * both do not steer the cart at once. Distances are compared in grid cells, while positions and
 * walk targets are pixels.
 */
#include "qvgame/CarAI/CarAIController.h"

#include <cstdlib>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/CarAI/CarAIHooks.h"
#include "qvgame/CarAI/constData/CarAIConst.h"
#include "qvgame/CarAI/model/CarAIModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::CarAI, {.dic = "CarAI", .ctrl = "CarAIController", .model = "CarAIModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.CarAI.CarAIController", CarAIController);
CLIENT_REGISTER_MODEL("qvgame.CarAI.model.CarAIModel", CarAIModel);

namespace C = CarAIConst;

CarAIController* CarAIController::instance() { return Globals::instance().as<CarAIController>("CarAIController"); }


namespace {
// Held by the current runtime, not by the controller, so the world can be installed before a
// controller exists.
struct CarAIWorldSlot {
  std::shared_ptr<CarAIWorld> world;
};
}  // namespace

void CarAIController::setWorld(std::shared_ptr<CarAIWorld> world) {
  core::Runtime::current().get<CarAIWorldSlot>().world = std::move(world);
}

CarAIWorld& CarAIController::world() {
  // The fallback's methods all do nothing or report nothing, so callers need no null check.
  static CarAIWorld none;
  CarAIWorld* w = core::Runtime::current().get<CarAIWorldSlot>().world.get();
  return w ? *w : none;
}

void CarAIController::removeTimer(core::TimerId& id) {
  if (id != core::kNoTimer) core::TimerManager::instance().removeTimer(id);
  id = core::kNoTimer;
}

// Each axis is compared by itself: cells (10,10) and (13,8) are within 3 but not within 2. False
// also means that the cart or a cell is unknown, so a negated result does not prove that a cart is
// far away.
bool CarAIController::checkIsCanMove(core::Point player, int cols, int rows, std::optional<core::Point> cart) {
  CarAIWorld& w = world();
  const std::optional<CarAICart> own = w.ownCart();
  if (!own) return false;
  const auto me = w.cellOf(player), it = w.cellOf(cart.value_or(own->position));
  return me && it && std::abs(me->x - it->x) <= cols && std::abs(me->y - it->y) <= rows;
}

std::optional<int> CarAIController::getMoveDir(double x, double y) {
  const std::optional<CarAICart> own = world().ownCart();
  if (!own) return std::nullopt;
  return world().firstStepDir(own->position, {x, y});
}

// Without a cart the escort ends here; while only following, that call does nothing. With no
// direction, or the player beyond STEP_MAX, the cart is set idle instead of stepping.
void CarAIController::sendMoveProtcal(double x, double y) {
  CarAIWorld& w = world();
  const std::optional<CarAICart> own = w.ownCart();
  if (!own) {
    stopAutoRoute();
    return;
  }
  const std::optional<int> dir = getMoveDir(x, y);
  if (dir && checkIsCanMove({x, y}, C::STEP_MAX, C::STEP_MAX))
    w.sendCartMove(own->actorId, *dir);
  else
    w.cartIdle(own->actorId);
}

void CarAIController::createFollowTimer() {
  if (followTimer_ != core::kNoTimer) return;
  const std::optional<CarAICart> own = world().ownCart();
  if (!own) return;
  // The interval is the cart's step time at this moment; a later change of it does not reach a
  // running timer.
  followTimer_ = core::TimerManager::instance().addTimer([this](double) { onFollowTick(); }, own->stepTime);
}

void CarAIController::onFollowTick() {
  CarAIWorld& w = world();
  if (!w.hasMainPlayer() || !w.ownCart()) return;
  const core::Point me = w.mainPlayerPosition();
  // The cart is pulled only from 3 to 6 cells away on the longer axis. Nearer it stands; farther
  // it waits until the player comes back.
  if (checkIsCanMove(me, C::FOLLOW_MAX, C::FOLLOW_MAX) && !checkIsCanMove(me, C::FOLLOW_MIN, C::FOLLOW_MIN))
    sendMoveProtcal(me.x, me.y);
}

void CarAIController::autoRotuYaBiao() {
  CarAIWorld& w = world();
  const core::Value npc = w.npcConfig(CarAIHooks::escort().handInNpc());
  if (!npc.isNil()) {
    Destination d;
    d.mapId = static_cast<int>(npc.get("map_id").asInt(0));
    d.cell = {static_cast<int>(npc.get("posx").asInt(0)), static_cast<int>(npc.get("posy").asInt(0))};
    // The destination is set only when the NPC's cell converts to a pixel point, since the walk
    // needs the pixel and the hand-in test the cell.
    if (auto px = w.pixelOnMap(d.mapId, d.cell.x, d.cell.y)) {
      d.pixel = *px;
      destination_ = d;
    }
  }
  // A second call during an escort refreshes the destination but adds no timer.
  if (routeTimer_ != core::kNoTimer) return;
  const std::optional<CarAICart> own = w.ownCart();
  if (!own || !w.hasMainPlayer() || !checkIsCanMove(w.mainPlayerPosition(), C::START_MAX, C::START_MAX)) {
    w.showTip(C::TOO_FAR_TIP);
    return;
  }
  routeTimer_ = core::TimerManager::instance().addTimer([this](double) { startAutoRoute(); }, own->stepTime);
  w.setGuaJiStata(false);
  AIController::setAIState(AI_STATA_NONE);
  // Before the flag: the main screen ignores effect requests while auto-escort runs.
  w.addMainEffect(AIConst::EFFECT_AUTO_ESCORT);
  removeTimer(followTimer_);
  m_isAutoRute = true;
}

// The walk is ordered only while the player is idle, so a path under way is not restarted each
// tick. The hand-in comes before the stop and is tried only with the cart beside the player.
bool CarAIController::playerMoveNormal(core::Point me) {
  CarAIWorld& w = world();
  if (!checkIsCanMove(me, C::SIDE_BY_SIDE, C::SIDE_BY_SIDE)) return false;
  if (w.mainPlayerIdle() && destination_) w.mainPlayerMoveTo(destination_->mapId, destination_->pixel.x, destination_->pixel.y, 1);
  if (destination_ && w.cartInRadius(destination_->mapId, destination_->cell.x, destination_->cell.y, C::HAND_IN_RADIUS)) {
    commitTask();
    stopAutoRoute();
  }
  return true;
}

// The distance decides the player's part of a tick: up to 1 cell sets off, 2 or 3 lets a walk go
// on, 4 to 6 stops, 7 or more stops and walks back to the cart. A vanished cart reads as too far:
// the player stops and sendMoveProtcal ends the escort.
void CarAIController::startAutoRoute() {
  CarAIWorld& w = world();
  if (!w.hasMainPlayer()) return;
  const core::Point me = w.mainPlayerPosition();
  const bool done = playerMoveNormal(me);
  if (!done && !checkIsCanMove(me, C::WAIT_BEYOND, C::WAIT_BEYOND)) w.mainPlayerIdleNow();
  if (!checkIsCanMove(me, C::FETCH_BEYOND, C::FETCH_BEYOND))
    if (auto own = w.ownCart()) w.mainPlayerMoveTo(0, own->position.x, own->position.y, C::FETCH_RADIUS);
  sendMoveProtcal(me.x, me.y);
}

void CarAIController::commitTask() {
  CarAIWorld& w = world();
  const core::Value npc = w.npcConfig(CarAIHooks::escort().handInNpc());
  if (npc.isNil() || !w.ownCart()) return;
  const int mapId = static_cast<int>(npc.get("map_id").asInt(0));
  if (!w.cartInRadius(mapId, static_cast<int>(npc.get("posx").asInt(0)), static_cast<int>(npc.get("posy").asInt(0)),
                      C::HAND_IN_RADIUS))
    return;
  // Both are read before the NPC is triggered, so the result window gets the values from before
  // the hand-in.
  const int64_t level = w.curCarLevel();
  const bool insured = w.hasBuyInsurance();
  w.triggerNpc(CarAIHooks::escort().handInNpc());
  w.showResultView(level, insured);
  core::EventBus::instance().dispatchEvent(core::Event::YaBiao_Route_End);
}

void CarAIController::stopAutoRoute() {
  // This test lets the joystick hook and cartless steps call in freely: without a route timer the
  // player's own walk is not cut short.
  if (routeTimer_ == core::kNoTimer) return;
  CarAIWorld& w = world();
  removeTimer(routeTimer_);
  w.stopMovePathAndNoIdle();
  w.setGuaJiStata(false);
  AIController::setAIState(AI_STATA_NONE);
  w.removeMainEffect(AIConst::EFFECT_AUTO_ESCORT);
  createFollowTimer();
  m_isAutoRute = false;
}

void CarAIController::stopAll() {
  // The order matters: stopAutoRoute may create a follow timer, which the next line then removes.
  stopAutoRoute();
  removeTimer(followTimer_);
}

}  // namespace game
