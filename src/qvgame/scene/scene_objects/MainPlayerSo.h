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

  // Paths longer than this show the main screen's auto-walk effect.
  static constexpr size_t kAutoWalkEffectSteps = 5;
  // Seconds the shield's walk waits in the slot after the cast.
  static constexpr double kShieldWalkLimit = 1.3;
  // Walks of this many steps mount a player on foot.
  static constexpr size_t kRideSteps = 8;
  static constexpr int kLevelUpEffect = 99994;

  explicit MainPlayerSo(std::shared_ptr<ObjectVo> vo) : PlayerSo(std::move(vo)) {}
  ~MainPlayerSo() override;

  std::vector<int> getCreateIndex() const override { return {}; }
  // Every part at once, then the player counts as in the scene.
  void createRender(const SceneLayers& layers);
  void update(double dt) override;
  void destroyRenderObject() override;

  // A found path: nothing moves while the scene holds the player still; a
  // long walk shows the auto-walk effect until the player stops from it.
  void doMovePath(const FindPathUtil::Path& path, Callback cb = {}, bool notShowEffect = false,
                  bool notIdle = false) override;
  // One step; chained behind a step under way (whose own callback is then
  // dropped); nothing while the scene holds the player still.
  bool doMove(core::Point target, Callback cb = {}, std::optional<double> speed = std::nullopt,
              std::optional<int> moveType = std::nullopt) override;
  // Re-plans the walk held from here to its goal; keeps it when no path is found.
  void tryMovePath();

  // A server position: acts only on a teleport (placed, walk stopped, announced).
  void checkServerMove(double x, double y, int dir, int moveType);
  // Places the player on the server position still to be applied, if any.
  void checkServerPos();
  // The stun ends; the next queued command (an attack or a walk) runs, or
  // the player stands idle when none runs.
  void stopDizzy();
  // Runs the next queued command; true when it succeeded. Without success
  // the player goes idle when `idleOnFail` is set.
  bool doCacheCommand(bool idleOnFail);
  // Ends the walk's path without the idle at its end.
  void stopMovePathAndNoIdle();
  // The command slot: keeps `fn` (replacing an older one) for `limit`
  // seconds; it runs when the player next stands idle or a ready pose ends.
  void addCommandFunc(std::function<void()> fn, std::optional<double> limit = std::nullopt);
  bool hasCommand() const { return static_cast<bool>(command_); }
  // Runs the cached command when its time has not come; true when one ran.
  // A command past its time is dropped unrun.
  bool doCommand();
  // The mage's shield on oneself without losing the walk under way.
  void userMFD(int skillId);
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
  // The actor the player last walked to for a skill.
  void setRushTargetId(int64_t id) { rushTargetId_ = id; }
  int64_t getRushTargetId() const { return rushTargetId_; }
  // An attack of another player is refused, with its tip, below the fight
  // level and by the fight mode; the point in front is taken when none is given.
  bool doAttack(int skillId, int64_t targetId, core::Point target, Callback cb = {}) override;
  // Mounts or dismounts: nothing without an activated mount or where the map
  // forbids riding, no mounting in a fight (tip); unless the change came
  // from the server's ride value (`force`), the server is told.
  void rideToHorse(bool state, bool force = false) override;
  // A walk of many steps mounts a player on foot.
  void doCanRide(const FindPathUtil::Path& path);
  void changeMountState() override;
  // The level-up flash, its sound and the platform's report a second later.
  void showLevelUpEffect();
  // The own digging also shows the main screen's progress bar.
  void onWajueChange(int64_t value) override;
  // An invisible player stays half seen out of the region too.
  void onLeaveTransparent() override;
  // The own camp also recolours every other player's name, whose colour
  // depends on it.
  void onCampChange(const core::Value& event) override;
  // Any state but idle and move.
  bool isAttState() const;
  bool isBusy() const;

 private:
  std::function<void()> command_;
  // The scheduler's time at which the cached command becomes void.
  double commandFuncTime_ = 0;
  void listenOwnChanges();
  void stopListening();
  int64_t rushTargetId_ = 0;
  // A server position still to be applied (a teleport being handled).
  std::optional<core::Point> serverPos_;
  // The walk's effect is on the main screen.
  bool autoWalkEffect_ = false;
};

}  // namespace scene
