// The application object: its sub-managers (UI, UIEffect, Timer, Net, Config,
// Async, Profiler), the root scene and the feature controllers. It builds the
// start-up load list that creates every registered controller one per frame
// behind the loading view, runs every controller's game-start hook on
// GAME_START, fans connection events out to all controllers, and handles
// going to the background and back. One per runtime, reached as Game().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Audio.h"
#include "core/UI.h"
#include "core/UIEffect.h"
#include "core/base/Class.h"
#include "core/managers/Async.h"
#include "core/managers/Profiler.h"
#include "core/managers/Timer.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/qv/WidgetEvents.h"

class GameScene;

namespace game {
class BaseController;
}

// The network facade of the game object.
class Net {
 public:
  void sendMsg(int64_t id, const std::vector<core::Value>& args = {});
};

class GameMode : public core::Object {
  CLIENT_CLASS(GameMode, core::Object, "GameMode")

 public:
  // The published game object of this runtime, or nullptr before start-up.
  static GameMode* current();
  static void publish(std::shared_ptr<GameMode> game);

  ~GameMode() override;

  std::shared_ptr<GameScene> Scene;
  core::UI* UI = nullptr;
  std::shared_ptr<core::UIEffect> UIEffect;
  std::shared_ptr<core::Audio> Audio;
  std::shared_ptr<core::Timer> Timer;
  std::shared_ptr<::Net> Net;
  std::shared_ptr<core::Async> Async;
  std::shared_ptr<core::Profiler> Profiler;
  double enterTime = 0;

  void init();
  void start();
  void initController(int moduleId);
  void initAllController();
  virtual void onControllerInit(int moduleId) { (void)moduleId; }
  void onGameStart();
  void disconnect();
  void reconnect();
  void doBackLogin();
  void reStartGame();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  engine::Size getFrameSize() const;
  engine::Size getWinSize() const;
  engine::Node* getRunningScene() const;

  const std::vector<std::shared_ptr<game::BaseController>>& controllers() const { return controllers_; }

  // Hooks of neighbours, set by the start-up's wiring (ClientWiring): the SDK
  // bridge's user agreement, the split-package file map, whether the
  // settings let music play.
  std::function<void()> showUserAgreement;
  std::function<void()> loadExitDB;
  std::function<bool()> isPlayMusic;
  // Extra scene initialisation steps put first in the start-up list.
  std::vector<std::function<void()>> sceneInitSteps;

 private:
  void fanOut(void (game::BaseController::*hook)());

  std::vector<std::shared_ptr<game::BaseController>> controllers_;
  std::vector<qv::EventConnection> widgetEvents_;
};

// The game object of this runtime (nullptr before start-up).
inline GameMode* Game() { return GameMode::current(); }
