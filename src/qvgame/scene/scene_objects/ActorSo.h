// ActorSo: the displayed object of everything that walks and fights. Its
// actions are requests to its state machine (a refused one does nothing); it
// walks single timed steps and found paths with re-planning, walks to a
// target and attacks it, and follows the points the server sends for actors
// other than the main player, catching up when it fell behind.
#pragma once

#include <deque>
#include <optional>

#include "core/utils/FindPathUtil.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/scene_objects/BaseSo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"

namespace scene {

class ActorSo;

// The actor as the skill presentation sees it (its SkillActor face).
class ActorSkillFace final : public SkillActor {
 public:
  explicit ActorSkillFace(ActorSo& so) : so_(so) {}
  int64_t getId() const override;
  core::Point getPosition() const override;
  int getDirStateConst() const override;
  core::Point getBodyOffset() const override;
  bool hasRo() const override;
  engine::Rect getCheckRect() const override;
  engine::Node* getRoNode() const override;
  void playTempEffect(int effectId) override;
  void doAttack(int64_t magicType, int64_t targetId, core::Point point) override;
  void doHurt() override;
  bool getIsInSafeArea() const override;
  std::optional<int64_t> getTargetID() const override;

 private:
  ActorSo& so_;
};

class ActorSo : public BaseSo, public TitleOwner {
 public:
  // How long a hit lights the body up.
  static constexpr double kHurtFlashSeconds = 0.2;
  explicit ActorSo(std::shared_ptr<ObjectVo> vo);
  ~ActorSo() override;

  // --- TitleOwner ---
  ::ObjectVo* getTitleVo() const override { return vo_.get(); }

  void createRenderObject(const SceneLayers& layers) override;
  void destroyRenderObject() override;
  void update(double dt) override;
  bool getIsInSafeArea() const override;

  // --- actions ---
  virtual void doIdle(Callback cb = {});
  virtual bool doMove(core::Point target, Callback cb = {}, std::optional<double> speed = std::nullopt,
                      std::optional<int> moveType = std::nullopt);
  void doMoveOneStep(std::optional<core::Point> target, Callback cb, int dir);
  virtual void doMovePath(const FindPathUtil::Path& path, Callback cb = {}, bool notShowEffect = false,
                          bool notIdle = false);
  void doMovePathAndAttack(const FindPathUtil::Path& path, int skillId, int64_t targetId);
  void stopMovePath();
  bool isPathMoving() const { return !path_.empty(); }
  const FindPathUtil::Path& currentPath() const { return path_; }
  // The index of the path's next point to walk to.
  size_t currentPathIndex() const { return pathIndex_; }
  // The completion action of the walk under way.
  const Callback& pathCallback() const { return tryMoveCallBack_; }
  virtual bool doAttack(int skillId, int64_t targetId, core::Point target, Callback cb = {});
  virtual void doReady(Callback cb = {});
  void doRush(core::Point target, Callback cb = {}, std::optional<int> dir = std::nullopt);
  void doJump(core::Point target, Callback cb = {});
  void doBeatBack(core::Point target, Callback cb = {});
  // Thrown away from the attacker (from `origin` when the main player throws).
  void doBeatFly(core::Point origin, Callback cb, int64_t attackerId);
  // Asks to gather an object (only the main player has the state).
  void doGather(int64_t targetId, Callback cb = {});
  virtual void doDied(Callback cb = {});
  // Back from death to Idle when the value object has hit points again.
  void doRelive();
  void doDizzy();
  void stopDizzy();
  virtual void doHurt();
  // Becomes, or stops being, the main player's target.
  virtual void onSelected() {}
  virtual void onUnSelected() {}
  virtual void stopMove();
  // The map region under the actor shows it half seen, or no longer.
  virtual void onEnterTransparent();
  virtual void onLeaveTransparent();

  // --- server steps ---
  void onServerMove(core::Point p) { serverMoveList_.push_back(p); }
  void doServerMove();
  void moveControlEnd(bool idle) override;
  size_t serverQueueSize() const { return serverMoveList_.size(); }

  // --- queries ---
  bool isIdleState() const;
  bool isAttackState() const;
  bool isDizzyState() const;
  bool isMoveState() const;
  int64_t getTargetID() const { return targetId_; }
  void setTargetID(int64_t id) override { targetId_ = id; }
  virtual void resetTargetID() { targetId_ = 0; }
  ActorHost* getTarget() override;
  // Faces a target by the four diagonal directions (nothing without one).
  void setDirToTarget(const BaseSo* target);
  int movetimes() const { return movetimes_; }
  // The face the skill presentation uses; lives as long as the object.
  SkillActor& skillActor() { return skillFace_; }

 protected:
  void onDestroy() override;
  // The looks of palsy (stone), poison (green) and stiffness (red) on the
  // body, the weapon and the left wing: a status flag that came or went.
  void onPalsy(bool on);
  void onPoison(bool on);
  void onStiff(bool on);
  // The walk's next point, or its completion.
  void doMovePathOnePoint();
  // The body's model and its drawn height (monsters, players).
  virtual void createBodyParts() {}
  bool hasStatus(int statusBit) const;
  // The current state's (and the map region's) hooks after parts were built.
  void triggerStateCreateRo();
  // Only the current state replays its animation on the parts.
  void triggerOnlyStateCreateRo();
  // The parts are about to go: the current state is told.
  void triggerStateDestroyRo();
  // Queues one creation step of this object (a part rebuilt frame-spread);
  // all its steps again when none is named.
  void queueCreatePart(std::optional<int> index = std::nullopt);
  // The body part lights up while touched, and goes back to normal.
  void setBodyHighlight(bool on);
  // This actor becomes the main player's target (through the scene
  // controller's target rules when there is one).
  void selectAsTarget();
  // The touch box of a figure drawn by its standing body, from its look's
  // frame record.
  void setCheckRectByFrame(const core::Value& record);

  std::deque<core::Point> serverMoveList_;
  FindPathUtil::Path path_;
  size_t pathIndex_ = 0;
  int movetimes_ = 0;
  struct AttInfo {
    int64_t targetId = 0;
    int skillId = 0;
    core::Point at;
  };
  std::optional<AttInfo> attInfo_;
  Callback moveCompleteCallback_, tryMoveCallBack_;
  Callback moveEnd_;
  // A step given while one ran: it takes the place of the running step's
  // completion and starts when that step ends.
  Callback chainedStep_;
  int64_t targetId_ = 0;
  ActorSkillFace skillFace_{*this};
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace scene
