// The scene's side of a fight: the entry points with which the player and
// automatic play start an attack, the attack and skill messages with the
// public cooldown that follows, the server's combat reports handed to the
// skill presentation and the scene view, and the main player's target with
// its selection mark. Fights are decided by the server; the client plays its
// own cast at once and shows what the server reports. Cells go out and come
// in as grid coordinates.
#pragma once

#include <cstdint>
#include <optional>

#include "core/base/Value.h"
#include "core/utils/Math.h"
#include "core/net/NetMessage.h"
#include "qvgame/scene/SceneAccess.h"

namespace scene {

class SceneCombat {
 public:
  explicit SceneCombat(SceneAccess access) : a_(std::move(access)) {}

  // --- starting an attack (nothing without a view or the main player's object) ---
  // The tapped target with the skill the player chose, else the normal attack.
  void playerClickAttack(int64_t targetId);
  // A combo skill goes to playerLJSkillAttack, any other to the view's skill
  // use with the optional ground point (pixels).
  void playerSkillAttack(int64_t skillId, int64_t targetId, std::optional<core::Point> ground = std::nullopt);
  // A combo skill: the tip "释放失败" when the skill, the main player's object
  // or the target is missing; otherwise only the view's range check.
  void playerLJSkillAttack(int64_t skillId, int64_t targetId);

  // --- sending ---
  // The main player's attack or cast at the cell (gx, gy): the own cast is
  // played at once, then pre_attack + attack (normal attack) or magic_attack
  // with the public cooldown of the profession.
  void sendAttack(int64_t targetId, int gx, int gy, int64_t skillId, int skillLv);
  // A pet skill: its cooldown starts and CS_PET_BATTLE_SKILL leaves.
  void sendPetBattleSkill(int64_t skillId, int x, int y, int toX, int toY, const core::Value& targets);

  // --- server reports ---
  void attack(const core::NetMessage& m);
  void show_damage(const core::NetMessage& m);
  void magic_effect(const core::NetMessage& m);
  void magic_attack(const core::NetMessage& m);
  void be_kill(const core::NetMessage& m);
  // Knock-back and pull look the same.
  void beatback(const core::NetMessage& m);
  void rush(const core::NetMessage& m);
  void jump(const core::NetMessage& m);
  void call_someone(const core::NetMessage& m);

  // --- the main player's target (through its object; 0 / nothing without it) ---
  int64_t getMainPlayerTargetId() const;
  void setMainPlayerTargetId(int64_t targetId);
  void resetMainPlayerTargetId();
  void cancelMainPlayerTargetId(int64_t id);
  // A value object was destroyed: the target goes when it was the last selected one.
  void destroyEntity(int64_t id);
  // MainPlayerTargetChange: the selection mark moves to `id`.
  void onMainPlayerTargetChange(int64_t id);
  int64_t lastSelectTarget() const { return lastSelectTarget_; }
  // The controller's reset.
  void reset() { lastSelectTarget_ = 0; }

 private:
  SceneViewPort* viewWithPlayer() const;
  // The cell (gx, gy) in pixels of the current map; nothing without a map.
  std::optional<core::Point> pixelOf(int gx, int gy) const;
  // The player-fight check of one exchange between two actors in view.
  void checkInPk(int64_t attackerId, int64_t targetId);

  SceneAccess a_;
  int64_t lastSelectTarget_ = 0;
};

}  // namespace scene
