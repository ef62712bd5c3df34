// SceneController: the feature controller of the world scene (module Scene).
// It turns the server's scene messages into state of the scene model, owns
// the scene view (made on the first map entry by the factory the wiring
// installs, kept for the process) and sends the main player's steps through
// its move protocol. Other features reach it by instance() and its plain
// operations; getters answer absent while there is no view, map or player.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/scene/MoveProtocol.h"
#include "qvgame/scene/SceneViewPort.h"

class SceneModel;
class MainPlayerVo;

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

  // --- map entry and the main player's record ---
  void enter_map(const core::NetMessage& m);
  void leave_map(const core::NetMessage& m);
  void user_info(const core::NetMessage& m);
  void onEnterGameEnd(const core::Value& data);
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
  bool getMainPlayerIsMoving() const;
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
  void status_info(const core::NetMessage& m);
  void status_mask(const core::NetMessage& m);
  void role_belonger(const core::NetMessage& m);
  void user_guild_info(const core::NetMessage& m);
  void role_disappear(const core::NetMessage& m);

  // --- queries and settings ---
  SceneModel* model() const;
  scene::SceneViewPort* view() const { return view_.get(); }
  bool hasView() const { return view_ != nullptr; }
  std::shared_ptr<MainPlayerVo> getMainPlayerVo() const;
  int getCurSceneId() const;
  // A scene object was destroyed: the main player's target goes when it was that object.
  void destroyEntity(int64_t id);
  int64_t lastSelectTarget() const { return lastSelectTarget_; }
  void setLastSelectTarget(int64_t id) { lastSelectTarget_ = id; }
  // A display setting (key, value) and the quick-hide switch.
  void setActorShow(int key, int64_t value);
  void setShowStateAll(int64_t value);
  bool isHideAll() const { return ishideAll_; }
  bool mapAllowsHideAll() const { return mapIshideAll_; }
  // An activity teleport by the row id of its table (the feature gate's kind-1 links).
  void onActivityTeleport(int64_t id);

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
  void onUIChange(const core::Value& e);
  int64_t mainPlayerId() const;
  bool inViewOrLog(int64_t id, const char* what) const;

  std::shared_ptr<scene::SceneViewPort> view_;
  scene::MoveProtocol move_;
  bool isLoginEvent_ = true;
  bool leave_ = true;
  bool ishideAll_ = false;
  bool mapIshideAll_ = false;
  core::TimerId enterTimerId_ = core::kNoTimer;
  std::vector<Request> requests_;
  int64_t lastSelectTarget_ = 0;
  core::Value linkInfo_;
  int64_t curTaskId_ = 0;
};

}  // namespace game
