// ActorSo: the displayed object of everything that walks and fights. Its
// actions are requests to its state machine (a refused one does nothing); it
// walks single timed steps and found paths with re-planning, walks to a
// target and attacks it, and follows the points the server sends for actors
// other than the main player, catching up when it fell behind.
#pragma once

#include <deque>
#include <optional>

#include "core/utils/FindPathUtil.h"
#include "qvgame/scene/scene_objects/BaseSo.h"

namespace scene {

class ActorSo : public BaseSo {
 public:
  explicit ActorSo(std::shared_ptr<ObjectVo> vo);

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
  virtual bool doAttack(int skillId, int64_t targetId, core::Point target, Callback cb = {});
  virtual void doReady(Callback cb = {});
  void doRush(core::Point target, Callback cb = {}, std::optional<int> dir = std::nullopt);
  void doJump(core::Point target, Callback cb = {});
  void doBeatBack(core::Point target, Callback cb = {});
  virtual void doDied(Callback cb = {});
  void doDizzy();
  void stopDizzy();
  virtual void doHurt();
  virtual void stopMove();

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
  int movetimes() const { return movetimes_; }

 protected:
  void onDestroy() override;
  // The walk's next point, or its completion.
  void doMovePathOnePoint();
  // The body's model and its drawn height (monsters, players).
  virtual void createBodyParts() {}
  bool hasStatus(int statusBit) const;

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
  int64_t targetId_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace scene
