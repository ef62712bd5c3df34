// TargetController: the one place that says whether the main player may
// attack an actor (kinds, death, camps and guilds of monsters, owners of
// summons, pets and carts, safe areas and the PK mode), and the searches built
// on that rule: the drop to pick up next, the nearest attackable monster,
// player or any target, the next target in turn when the player switches, and
// the counts of actors a warrior's lunge and half-moon sweep would reach.
//
// A sub-controller of the scene, published under its module name; its
// operations are plain functions that read the combat world
// (scene::combatWorld()). Squared pixel distances are compared throughout.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "qvgame/mvc/BaseController.h"

class ObjectVo;
class ActorVo;
class DropVo;

namespace scene {
class SkillActor;
}

namespace game {

class TargetController : public SubController {
  CLIENT_CLASS(TargetController, SubController, "qvgame.scene.subcontroller.TargetController")

 public:
  // The nearest-searches take nothing at this value or above.
  static constexpr double kFarthest = 1000000000;
  // Drops tried this often are passed over.
  static constexpr int kMaxDropTries = 3;

  void ctor(BaseController* parent = nullptr) { (void)parent; }
  // Called on every map entry; the view is asked for afresh on each use.
  void enterScene() override {}

  // --- attack rules ---
  static bool checkIsTargetCanAttack(const ObjectVo* targetRole, bool isNotice = false);
  static bool checkIsTargetCanAttack(const scene::SkillActor* targetSo, bool isNotice = false);
  // The PK rule for players and for what players own.
  static bool checkHeroIsCanAttack(const ObjectVo* role, bool isNotice = false);
  static bool canAttackSummon(const ObjectVo* targetRole);
  static bool isAttackableType(const ObjectVo* target);
  // False for an id the scene model does not hold.
  static bool checkIsTargetIdCanAttack(int64_t targetId);
  // As above, and false for anything but a monster.
  static bool checkIsMonsterCanAttack(int64_t targetId);

  // --- searches (actor ids; nothing when there is no candidate) ---
  static std::shared_ptr<DropVo> getNearestDrop();
  static std::optional<int64_t> getNearestMonster(bool tips = false);
  static std::optional<int64_t> getNearestMonsterById(int64_t configId);
  static std::optional<int64_t> getNearestAttTarget(bool tips = false);
  static std::optional<int64_t> getNearestPlayerTarget();
  // The next player or monster in turn, nearest first among those chosen least.
  static std::optional<int64_t> getRandAttPlayer(bool islen = false);
  static std::optional<int64_t> getRandAttMonster(bool islen = false);
  // Actors the lunge (target at (x, y), `dir` from the main player to it) and
  // the half-moon sweep (main player at (x, y)) would reach.
  static int getCiShaNum(int dir, double x, double y);
  static int getBanYueNum(int dir, double x, double y);

  // The tip of a search that found nothing when the caller asked for it.
  static constexpr const char* kNoTargetTip = "附近没有可攻击目标";

 private:
  using ActorList = std::vector<std::shared_ptr<ActorVo>>;
  static std::shared_ptr<ActorVo> nearestIn(const ActorList& list, std::optional<int64_t> configId = std::nullopt);
  static std::optional<int64_t> nextInTurn(const ActorList& list);
  static bool attackableAt(double x, double y);
};

}  // namespace game
