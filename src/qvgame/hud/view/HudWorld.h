// What the skill bar, the joystick and the experience bar ask of the world:
// the main player's object and its target, the attack rules and searches,
// the skill list, automatic play and the bag. The production form reaches
// the scene controller, the target rules, automatic play and the bag; a
// test installs its own recording form. Every answer is inert while the
// world part it needs does not exist (no scene view, no main player).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Value.h"

namespace game {

class SkillVo;

class HudWorld {
 public:
  virtual ~HudWorld() = default;

  // The installed form (the production one unless a test installed another).
  static HudWorld& get();
  static void install(std::shared_ptr<HudWorld> world);

  // --- the main player's object ---
  virtual bool inScene() const;
  // A step of a walk is under way (the next may follow as soon as it ends).
  virtual bool isMoving() const;
  // Any state but idle and moving.
  virtual bool isAttacking() const;
  virtual bool isReady() const;
  virtual void idle();
  virtual void forceIdle();
  virtual void stopPathNoIdle();
  virtual void rockerMove(int dir);
  virtual void clearMove();
  // Stops the escort cart's automatic route.
  virtual void stopAutoEscort();
  // A tap on the ground at a screen point, as the scene's map touch gets it.
  virtual void tapGround(double x, double y);
  // Runs `f` once the player is idle within `seconds` (at once when idle).
  virtual void addMainCommand(std::function<void()> f, double seconds);

  // --- targets (actor ids, 0: none) ---
  virtual int64_t targetId() const;
  virtual void setTarget(int64_t id);
  // Whether the actor has a value object, whether it is dead, what kind it is.
  virtual bool actorExists(int64_t id) const;
  virtual bool actorDead(int64_t id) const;
  virtual bool actorShown(int64_t id) const;
  // A player, a summon or an escort cart (the fights that follow a target).
  virtual bool actorIsPlayerLike(int64_t id) const;
  virtual bool actorIsPlayer(int64_t id) const;
  virtual bool canAttack(int64_t id) const;
  virtual std::optional<int64_t> nearestAttTarget() const;
  virtual std::optional<int64_t> nearestPlayerTarget() const;
  virtual std::optional<int64_t> nearestMonster(bool tips) const;
  virtual std::optional<int64_t> randAttPlayer(bool noTarget) const;
  virtual std::optional<int64_t> randAttMonster(bool noTarget) const;
  // The root scene's scale (the dead zones are this many times 30 points);
  // the wiring tells where it is read, 1 until then.
  virtual double sceneScale() const { return scaleOf ? scaleOf() : 1.0; }
  std::function<double()> scaleOf;

  // The area picture of a swipe that found nothing (1 players, 2 monsters):
  // on the scene's back effect layer as the main player's selection picture,
  // faded in, held and faded out, then removed.
  virtual void showSelectArea(int kind);

  // --- casting ---
  virtual void skillAttack(int64_t skillId, int64_t targetId);
  virtual void comboAttack(int64_t skillId, int64_t targetId);
  virtual SkillVo* skill(int64_t skillId) const;
  virtual bool skillSwitchOn(int64_t skillId) const;
  virtual void setSkillSwitch(int64_t skillId, int64_t value);

  // --- automatic play ---
  virtual bool aiOff() const;
  virtual void setAIState(int state, const core::Value& data = core::Value());
  virtual void setNextSkillId(int64_t skillId);

  // --- the bag ---
  virtual int64_t itemCount(int64_t itemType) const;
  virtual void useItem(int64_t itemType);
  virtual bool hasTeam() const;
  virtual bool inGuild() const;

  // --- windows and tips ---
  virtual void tip(const std::string& text);
  virtual void openSkillShortcutPage();
  virtual void openView(const std::string& name);
};

}  // namespace game
