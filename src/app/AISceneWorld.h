// The world automatic play acts on in the running client: the scene
// controller and its view, the target rules, the drop controller, the main
// screen, the skill list, the settings and the main player's data. The
// wiring installs it at start-up.
#pragma once

#include "qvgame/AI/AIWorld.h"

namespace game {

// Has no fields of its own, so one shared instance stays valid while scenes come and go, and its
// answers hold only for the moment of the call. The methods all override AIWorld, where a new
// question must be declared first; override turns a signature that drifts from the base into a
// compile error.
class AISceneWorld : public AIWorld {
 public:
  bool hasMainPlayerData() const override;
  int64_t mainPlayerLevel() const override;
  bool hasMainPlayer() const override;
  bool mainPlayerIdle() const override;
  bool doCommand() override;
  int64_t mainPlayerId() const override;
  core::Point mainPlayerPosition() const override;
  int mainPlayerFacing() const override;
  int64_t mainPlayerTargetId() const override;
  bool isPublicCd() const override;
  bool canNotMove() const override;
  bool mainPlayerHasStatus(int status) const override;
  int64_t anger() const override;
  int64_t tokenCount() const override;
  int64_t curseCount() const override;
  int profession() const override;
  bool heartRunning() const override;

  // Without a view no walk starts and arrive is destroyed uncalled, so do not let essential
  // clean-up hang on it alone.
  void moveTo(double x, double y, int radius, std::function<void(bool)> arrive) override;
  void castSkill(int64_t skillId, int64_t targetId) override;
  void castShield() override;
  void sendAttack(int64_t targetId, core::GridPos cell, int64_t skillId, int64_t level) override;

  bool isAttackableMonster(int64_t actorId) const override;
  std::optional<int64_t> nearestMonster() const override;
  std::optional<int64_t> nearestMonsterById(int64_t configId) const override;
  std::shared_ptr<DropVo> nearestDrop() const override;
  // The returned pointer shares ownership and keeps the object alive after the list drops it.
  // Holding it does not show that the item is still listed; a fresh call does.
  std::shared_ptr<DropVo> listedDrop(int64_t dropId) const override;
  // Takes a reference, while nearestDrop() and listedDrop() can return null: test their result
  // before dereferencing it for this call.
  void pickUp(DropVo& drop) override;
  bool actorShownAlive(int64_t actorId) const override;
  bool hasActorSo(int64_t actorId) const override;
  void digCorpse(int64_t actorId) override;
  // A copy taken at the call: position and poisoning do not follow the actor afterwards, so ask
  // again before acting on them.
  std::optional<AITarget> target(int64_t actorId) const override;
  int monstersAround(core::Point centre, double width, double height) const override;
  int banYueNum(int dir, double x, double y) const override;
  int ciShaNum(int dir, double x, double y) const override;

  core::Point tileSize() const override;
  std::optional<core::GridPos> cellOf(core::Point pixel) const override;
  std::optional<core::Point> pixelOnMap(int mapId, int gx, int gy) const override;

  void addMainEffect(int id) override;
  void removeMainEffect(int id) override;
  void setGuaJiStata(bool on) override;
  void showZhuXianEffect() override;
  bool isInCaiji() const override;
  bool taskIsFinished(int64_t taskId) const override;
  bool onClickTask(int64_t taskId) override;

  core::Value taskConfig(int64_t taskId) const override;
  core::Value npcConfig(int64_t npcId) const override;
  void addMainCommand(std::function<void()> command) override;
  void gotoNpc(int mapId, int64_t npcId, core::Point goal) override;
  void taskTeleport(int64_t taskId) override;
  bool hasLivingMonster(int64_t configId) const override;
  // The search is by config id, but the result carries the id of the one object found, which is
  // the id activateInteractive() expects.
  std::optional<AIGatherable> gatherable(std::optional<int64_t> configId) const override;
  void activateInteractive(int64_t interactiveId) override;
  void walkNear(double x, double y, int radius) override;

  core::Value autoReleaseRows() const override;
  bool skillLearned(int64_t skillId) const override;
  int64_t skillLevel(int64_t skillId) const override;
  bool skillOnCd(int64_t skillId) const override;
  void startSkillCd(int64_t skillId) override;
  bool skillSwitchOn(int64_t skillId) const override;
  bool comboToggleOn() const override;
};

}  // namespace game
