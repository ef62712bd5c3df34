// SceneController: the feature controller of the world scene (module Scene).
// It turns the server's scene messages into state of the scene model, owns
// the scene view (made on the first map entry by the factory the wiring
// installs, kept for the process) and sends the main player's steps through
// its move protocol. Other features reach it by instance() and its plain
// operations; getters answer absent while there is no view, map or player.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/scene/MoveProtocol.h"
#include "qvgame/scene/SceneCombat.h"
#include "qvgame/scene/SceneDisplay.h"
#include "qvgame/scene/SceneGroundItems.h"
#include "qvgame/scene/SceneTeleport.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/subcontroller/WorldBacklog.h"

class MainPlayerVo;
class ObjectVo;
class ActorVo;
class PetVo;
class StatusVo;

namespace game {

class SceneController : public BaseController {
  CLIENT_CLASS(SceneController, BaseController, "qvgame.scene.SceneController")

 public:
  using ViewFactory = std::function<std::shared_ptr<scene::SceneViewPort>()>;
  // Where the controller's outside services come from; set in the wiring.
  struct Services {
    // Makes the scene view on the first map entry (none: the world has no view).
    ViewFactory makeView;
    // The world layer of the root scene shown or hidden.
    std::function<void(bool visible)> setSceneLayerVisible;
    // A feature query of the start-up list that belongs to another feature.
    std::function<void(const std::string& what)> featureQuery;
  };
  static Services& services();

  // The published controller, or nullptr before it is made.
  static SceneController* instance();

  SceneController();
  ~SceneController() override;

  void init() override;
  void dtor() override;
  void addAllGlobalEventHandler() override;
  void backLogin() override;
  void disconnect() override;

  // The handler of a message: the world's messages pass the backlog (a burst
  // is spread over frames, the main player's own messages go first); a map
  // entry or exit handles what waits first.
  const Handler* socketHandler(std::string_view name) const override;
  size_t worldMessagesWaiting() const { return backlog_.waiting(); }

  // --- map entry and the main player's record ---
  void enter_map(const core::NetMessage& m);
  void leave_map(const core::NetMessage& m);
  void user_info(const core::NetMessage& m);
  void onEnterGameEnd(const core::Value& data);
  // Every sub-controller's enterScene, in list order (after the model entered).
  void enterSceneHooks();
  // The mount screen's ride wish, through the main player's own checks.
  void mainPlayerRideToHorse(bool state) {
    if (view_) view_->mainPlayerRideToHorse(state);
  }
  void onBackLogin();
  void querryModuleData();
  void refreshSceneLayerVisibleByUI();

  // --- movement ---
  void move_to(const core::NetMessage& m);
  void kick_back(const core::NetMessage& m);
  void move(const core::NetMessage& m);
  std::optional<double> trySendMapPlayermove(int dir, int moveType, const scene::StepPointPtr& target);
  void sendStopMove(int dir) { move_.sendStopMove(dir); }
  bool canNotMove() const { return move_.canNotMove(); }
  void clearLastTime() { move_.clearLastTime(); }
  void trySendMapCarmove(int64_t carId, int dir);
  void stopMove();
  // Before a teleport on the same map: a path walk under way is handed over
  // as a pending link of its goal, so it resumes after the teleport arrives
  // within the link's 1 s life.
  void keepWalkAcrossTeleport();
  bool getMainPlayerIsMoving() const;
  // The main player's walk (points in pixels, the point walked to now).
  std::optional<scene::SceneViewPort::WalkPath> getMainPlayerPath() const;
  // The main player's state id (StateConsts::States; 0 without a displayed
  // main player) and whether he stands in a safe zone.
  int getMainPlayerState() const { return view_ ? view_->mainPlayerState() : 0; }
  bool getMainPlayerInSafeArea() const { return view_ && view_->mainPlayerInSafeArea(); }
  // One grid step of the main player in direction `dir` (0 down, then
  // clockwise); a blocked cell walks to the first free one in that
  // direction unless a player stands there. Nothing without a view.
  void playerRockerMove(int dir);
  // Cancels a cross-map walk under way.
  void clearMove();
  scene::MoveProtocol& moveProtocol() { return move_; }

  // --- entities and properties ---
  void role_info(const core::NetMessage& m);
  void monster_info(const core::NetMessage& m);
  void npc_info(const core::NetMessage& m);
  void trap_info(const core::NetMessage& m);
  void carriage_info(const core::NetMessage& m);
  void summon_info(const core::NetMessage& m);
  void hero_based_info(const core::NetMessage& m);
  void grub_info(const core::NetMessage& m);
  void role_attribute(const core::NetMessage& m);
  void role_attributes(const core::NetMessage& m);
  // Text attributes (a name, a guild's name) of one actor, one or several.
  void role_attribute_string(const core::NetMessage& m);
  void role_attributes_string(const core::NetMessage& m);
  void status_info(const core::NetMessage& m);
  void status_mask(const core::NetMessage& m);
  void role_belonger(const core::NetMessage& m);
  void user_guild_info(const core::NetMessage& m);
  // A player's scene display set (module data) for his value object, when he is in view.
  void loadPlayerSceneSet(const core::Value& record);
  void role_disappear(const core::NetMessage& m);

  // --- combat, attacks and the main player's target (SceneCombat) ---
  scene::SceneCombat& combat() { return combat_; }
  void playerClickAttack(int64_t targetId) { combat_.playerClickAttack(targetId); }
  void playerSkillAttack(int64_t skillId, int64_t targetId, std::optional<core::Point> ground = std::nullopt) {
    combat_.playerSkillAttack(skillId, targetId, ground);
  }
  void sendAttack(int64_t targetId, int gx, int gy, int64_t skillId, int skillLv) {
    combat_.sendAttack(targetId, gx, gy, skillId, skillLv);
  }
  void sendPetBattleSkill(int64_t skillId, int x, int y, int toX, int toY, const core::Value& targets) {
    combat_.sendPetBattleSkill(skillId, x, y, toX, toY, targets);
  }
  int64_t getMainPlayerTargetId() const { return combat_.getMainPlayerTargetId(); }
  void setMainPlayerTargetId(int64_t id) { combat_.setMainPlayerTargetId(id); }
  void resetMainPlayerTargetId() { combat_.resetMainPlayerTargetId(); }
  void cancelMainPlayerTargetId(int64_t id) { combat_.cancelMainPlayerTargetId(id); }
  // A value object was destroyed: the main player's target goes when it was that object.
  void destroyEntity(int64_t id) { combat_.destroyEntity(id); }
  int64_t lastSelectTarget() const { return combat_.lastSelectTarget(); }

  // --- teleports, links and walks (SceneTeleport) ---
  scene::SceneTeleport& teleport() { return teleport_; }
  // An activity teleport by the row id of its table (also the feature gate's kind-1 links).
  void onActivityTeleport(int64_t id, bool isForce = false, bool link = false) {
    teleport_.onActivityTeleport(id, isForce, link);
  }
  void onTaskTeleport(int64_t taskId) { teleport_.onTaskTeleport(taskId); }
  void addLinkInfo(scene::PendingLink link, std::optional<double> seconds = std::nullopt) {
    teleport_.addLinkInfo(std::move(link), seconds);
  }
  void addMainCommandFunc(std::function<void()> f, std::optional<double> seconds = std::nullopt) {
    teleport_.addMainCommandFunc(std::move(f), seconds);
  }
  bool mainPlayerMoveTo(int mapId, double x, double y, std::function<void()> onArrive, int radius = 0) {
    return teleport_.mainPlayerMoveTo(mapId, x, y, std::move(onArrive), radius);
  }
  void playerGotoNpc(int mapId, int64_t npcId) { teleport_.playerGotoNpc(mapId, npcId); }
  void GotoNpcById(int64_t npcId) { teleport_.GotoNpcById(npcId); }

  // --- ground items and gatherable objects (SceneGroundItems) ---
  scene::SceneGroundItems& groundItems() { return ground_; }
  static void sendPickItem(int64_t mapItemId) { scene::SceneGroundItems::sendPickItem(mapItemId); }
  // Shows a display effect's drop (a ground-drop record): apart from the
  // world's drops and never picked up; nothing without a view.
  void addEffectDrop(const core::Value& record);
  void playFlyEffect(const std::vector<int64_t>& itemTypes, const std::vector<int64_t>& nums) {
    ground_.playFlyEffect(itemTypes, nums);
  }
  // The word of a passive skill that fired, floating over an actor (a damage kind's style).
  static void flyPassiveText(int64_t actorId, int damageKind);
  void mapinteractive_add_flag(int64_t id, int64_t playerId, const std::string& name) {
    ground_.mapinteractive_add_flag(id, playerId, name);
  }
  void mapinteractive_remove_falg(int64_t id, int64_t playerId, const std::string& name) {
    ground_.mapinteractive_remove_falg(id, playerId, name);
  }

  // --- display settings (SceneDisplay) ---
  scene::SceneDisplay& display() { return display_; }
  const scene::SceneDisplay& display() const { return display_; }
  void setActorShow(int key, int64_t value) { display_.setActorShow(key, value); }
  void setShowStateAll(int64_t value) { display_.setShowStateAll(value); }
  bool curMapIsHideAll() const { return display_.curMapIsHideAll(); }
  bool curMapIsHide() const { return display_.curMapIsHide(); }
  bool isHideAll() const { return display_.isHideAll(); }
  bool mapAllowsHideAll() const { return display_.curMapIsHide(); }
  bool hideOneSo(int kind) { return display_.hideOneSo(kind); }
  bool ShowOneSo(int kind) { return display_.ShowOneSo(kind); }
  void hideAllEntity() { display_.hideAllEntity(); }
  void showAllEntity() { display_.showAllEntity(); }
  bool hideAll() const { return display_.hideAll(); }

  // --- queries (nothing while there is no model, map or view) ---
  // Inline: every world message asks for it. A controller's model, once
  // made, stays the same object for the controller's life, so its type is
  // checked on the first call that finds it a SceneModel.
  SceneModel* model() const { return sceneModel_ ? sceneModel_ : findModel(); }
  scene::SceneViewPort* view() const { return view_.get(); }
  bool hasView() const { return view_ != nullptr; }
  // A speech bubble over a player standing in the scene; false when none stands there.
  bool actorSay(int64_t actorId, const std::string& richText) { return view_ && view_->actorSay(actorId, richText); }
  // A new name line over an NPC in view; false when it is not drawn.
  bool upateNpcName(int64_t npcId, const std::string& text) { return view_ && view_->upateNpcName(npcId, text); }
  std::string npcShownName(int64_t npcId) const { return view_ ? view_->npcShownName(npcId) : std::string(); }
  std::shared_ptr<MainPlayerVo> getMainPlayerVo() const;
  int getCurSceneId() const;
  std::optional<core::Point> getMainPlayerPosition() const;
  // Floats a node (taken over) up from beside the main player, as the
  // scene's floating texts do; false (the node dropped) without a main player.
  bool floatBesideMainPlayer(engine::Node* node) const;
  std::shared_ptr<PetVo> getMainPetVo() const;
  const std::map<int, std::shared_ptr<StatusVo>>* getMainStatusData() const;
  // The state of the main player's status `id`; 0 without it.
  int64_t getStatusInfo(int id) const;
  std::shared_ptr<ObjectVo> getActorVo(int64_t actorId) const;
  std::shared_ptr<ObjectVo> getObjectByAoiID(int64_t aoiId) const;
  std::shared_ptr<PlayerVo> getPlayer(int64_t playerId) const;
  std::optional<int64_t> getActorHp(int64_t actorId) const;
  core::Value getMonsterConfig(int64_t monsterId) const;
  std::shared_ptr<NPCVo> getNpcVo(int64_t npcId) const;
  std::optional<int64_t> aoiToObjId(int64_t aoiId) const;
  std::optional<int64_t> objIdToAoi(int64_t objId) const;
  // Collections, keyed as the model keeps them (empty without a model).
  const SceneModel::Registry<NPCVo>& getAllNpcs() const;
  const SceneModel::Registry<MonsterVo>& getAllMonstersVo() const;
  const SceneModel::Registry<PlayerVo>& getAllPlayersVoList() const;
  const SceneModel::Registry<CarVo>& getAllCarVo() const;
  const SceneModel::Index<ObjectVo>& getAllEntity() const;
  const SceneModel::Registry<ExitVo>& getAllExits() const;
  const SceneModel::Registry<InteractiveVo>& getAllInterative() const;
  std::shared_ptr<MonsterVo> getMonsterByConfigId(int64_t configId) const;
  std::shared_ptr<InteractiveVo> getInteractiveByConfigId(std::optional<int64_t> configId = std::nullopt) const;
  bool isPlayerBlock(double x, double y) const;
  // The id of the current map's table row; 0 before the first map.
  int64_t getCurMapId() const;
  // Whether the actor (the main player when none) stands within `radius`
  // cells of cell (gx, gy) in both axes; false on another map.
  bool checkIsInRadius(int mapId, int gx, int gy, int radius = 1, const ObjectVo* actor = nullptr) const;
  // The larger axis distance in cells between a player in view and the main player.
  std::optional<int> checkPlayerDis(int64_t playerId) const;
  std::vector<core::Point> getRouteList(int startSceneId, int targetSceneId, double startX, double startY,
                                        double targetX, double targetY, int targetRadius) const;
  // The pixel position of the current map's dynamic portal, or nothing.
  std::optional<core::Point> getExitPosByMapId() const;
  engine::Node* addUISo(int64_t actorId, engine::Node* parent);
  void showMapRect();

  // --- state read by tests and the wiring's checks ---
  bool isLoginEvent() const { return isLoginEvent_; }
  bool hasLeft() const { return leave_; }
  size_t pendingQueries() const { return requests_.size(); }
  core::TimerId queryTimer() const { return enterTimerId_; }

 private:
  struct Request {
    std::string what;
    std::function<void()> run;
  };
  void startQueries();
  void startReviewTour();
  static constexpr int64_t kReviewTourLevel = 138;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  void onUIChange(const core::Value& e);
  void onNewServerDay(const core::Value& e);
  void updateCampName(const core::Value& actorId);
  int64_t mainPlayerId() const;
  // The gate of a world message: `call` handles it now when the backlog lets
  // it go, else it waits behind the others and `base` handles it later.
  template <class Call>
  Handler gateThrough(const Handler* base, Call call) const;
  bool inViewOrLog(int64_t id, const char* what) const;

  void onMainPlayerTargetChange(const core::Value& id);
  void onMainPlayerTeleport(const core::Value& args);
  scene::SceneAccess access();

  std::shared_ptr<scene::SceneViewPort> view_;
  scene::MoveProtocol move_;
  scene::SceneCombat combat_;
  scene::SceneTeleport teleport_;
  scene::SceneGroundItems ground_;
  scene::SceneDisplay display_;
  bool isLoginEvent_ = true;
  bool leave_ = true;
  core::TimerId enterTimerId_ = core::kNoTimer;
  std::vector<Request> requests_;
  mutable scene::WorldBacklog backlog_;
  mutable std::unordered_map<std::string, Handler> gated_;
  // model() past its first answer of a SceneModel.
  SceneModel* findModel() const;
  mutable SceneModel* sceneModel_ = nullptr;
};

}  // namespace game
