// CarAIController: the main player's escort cart moves only when the client
// asks the server for single cart steps (module CarAI). In follow mode the
// cart walks after the player; in auto-escort mode player and cart travel
// stop and go to the NPC that takes the escort in, where it is handed in.
// Both run on timers of the game-wide scheduler at the cart's step time.
#pragma once

#include <memory>
#include <optional>

#include "core/managers/TimerManager.h"
#include "core/utils/Math.h"
#include "qvgame/CarAI/CarAIWorld.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class CarAIController : public BaseController {
  CLIENT_CLASS(CarAIController, BaseController, "qvgame.CarAI.CarAIController")

 public:
  // The published controller, or nullptr before it is made.
  static CarAIController* instance();

  void ctor(int modId) { BaseController::ctor(modId); }

  // The world the cart AI acts on (the wiring's; none: never a cart).
  static void setWorld(std::shared_ptr<CarAIWorld> world);
  static CarAIWorld& world();

  // Starts following when a cart is there and no follow timer runs.
  void createFollowTimer();
  // Starts auto-escort with the cart within 4 cells, else the tip "镖车距离太远".
  void autoRotuYaBiao();
  // Ends auto-escort (nothing while only following) and follows again.
  void stopAutoRoute();
  bool isAutoRuteNow() const { return m_isAutoRute; }
  // The escort is over: neither following nor auto-escort goes on.
  void stopAll();

  // Whether the own cart exists and stands within `cols` columns and `rows`
  // rows of the player (its position given or read).
  bool checkIsCanMove(core::Point player, int cols, int rows, std::optional<core::Point> cart = std::nullopt);
  std::optional<int> getMoveDir(double x, double y);
  // One cart step toward the player's pixel position.
  void sendMoveProtcal(double x, double y);
  void commitTask();

  // The timers' ticks.
  void onFollowTick();
  void startAutoRoute();

  bool following() const { return followTimer_ != core::kNoTimer; }
  bool escorting() const { return routeTimer_ != core::kNoTimer; }

 private:
  struct Destination {
    int mapId = 0;
    core::GridPos cell;
    core::Point pixel;
  };
  // Whether the main player's walk step counts as done this tick.
  bool playerMoveNormal(core::Point me);
  void removeTimer(core::TimerId& id);

  bool m_isAutoRute = false;
  core::TimerId followTimer_ = core::kNoTimer;
  core::TimerId routeTimer_ = core::kNoTimer;
  std::optional<Destination> destination_;
};

}  // namespace game
