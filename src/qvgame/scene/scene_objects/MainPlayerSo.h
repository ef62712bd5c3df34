// MainPlayerSo: the local player. Drawn at once with all its parts when it
// is created; it walks found paths (each step reported to the server by its
// move component), keeps one cached command for when it is busy, and places
// itself on the server's teleports.
#pragma once

#include <functional>

#include "qvgame/scene/scene_objects/PlayerSo.h"

namespace scene {

class MainPlayerSo : public PlayerSo {
 public:
  // Seconds a cached command waits by default.
  static constexpr double kDefaultCommandLimit = 10;

  explicit MainPlayerSo(std::shared_ptr<ObjectVo> vo) : PlayerSo(std::move(vo)) {}

  std::vector<int> getCreateIndex() const override { return {}; }
  // Every part at once, then the player counts as in the scene.
  void createRender(const SceneLayers& layers);
  void update(double dt) override;

  // A server position: acts only on a teleport (placed, walk stopped, announced).
  void checkServerMove(double x, double y, int dir, int moveType);
  // Ends the walk's path without the idle at its end.
  void stopMovePathAndNoIdle();
  // The command slot: runs `fn` now when free, else keeps it (the newest
  // replacing the older) for `limit` seconds and runs it once free.
  void addCommand(std::function<void()> fn, double limit = kDefaultCommandLimit);
  bool hasCommand() const { return static_cast<bool>(command_); }
  // Runs the cached command now when the player is free; true when one ran.
  bool doCommand();
  // The ready pose after an attack; when it ends the cached command runs,
  // or else `cb` (an idle without one). A refused pose does nothing.
  void doReady(Callback cb = {}) override;
  // Leaving a walk for the idle state tells the server of the stop (its
  // answer on a drop's cell picks the drop up); the move state refuses the
  // change while a step runs, and the idle that follows the step comes back here.
  void doIdle(Callback cb = {}) override;
  // Death by the server's kill message: the rebirth prompt names the killer.
  using PlayerSo::doDied;
  void doDied(const std::string& killerName);
  // The own body does not light up when hit.
  void doHurt() override {}
  // Any state but idle and move.
  bool isAttState() const;
  bool isBusy() const;

 protected:
  int64_t bodyModel() const override;
  int64_t weaponModel() const override;
  int64_t wingModel() const override;

 private:
  std::function<void()> command_;
  double commandLeft_ = 0;
};

}  // namespace scene
