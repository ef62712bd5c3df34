#include "app/Main.h"

#include "app/ClientWiring.h"
#include "core/settings/Config.h"
#include "core/utils/WebUtil.h"
#include "app/GameMode.h"
#include "app/GameScene.h"
#include "core/base/Stage.h"
#include "core/managers/ResourceLoader.h"
#include "core/base/ErrorHandler.h"
#include "core/base/Lifecycle.h"
#include "core/net/Network.h"
#include "core/sdk/Sdk.h"
#include "qvgame/hotupdate/HotUpdateStartUp.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/WidgetManager.h"

namespace entry {

namespace {
TargetPlatform& platformSetting() {
  static TargetPlatform p = TargetPlatform::Desktop;
  return p;
}
UnpackerFactory& unpackerFactory() {
  static UnpackerFactory f;
  return f;
}
struct UnpackState {
  std::unique_ptr<Unpacker> unpacker;
  bool newer = false;
};

bool isIOS() { return platformSetting() == TargetPlatform::IPhone || platformSetting() == TargetPlatform::IPad; }

std::pair<std::string, std::string> pairOf(const core::Value& pass, int step) {
  core::Value p = pass.get(step);
  return {p.get(1).toText(), p.get(2).toText()};
}

std::string stepKey(int step) { return "unpack" + std::to_string(step); }

void finishStep(int step);

bool complete(const Unpacker::Progress& r) {
  if (!r.count || !r.num || !r.count2 || !r.count3 || !r.count4 || !r.num2 || !r.num3 || !r.num4) return false;
  return *r.num == *r.count - 1 && *r.num2 == *r.count2 - 1 && *r.num3 == *r.count3 - 1 && *r.num4 == *r.count4 - 1;
}

// One-shot delayed calls of the chain run on the engine's scheduler (the root
// scene's own timers), so they do not depend on the game's frame scheduler.
int g_unpackTarget = 0;
void later(const std::string& key, std::function<void()> f) {
  engine::Director::getInstance()->getScheduler()->scheduleOnce([f = std::move(f)](float) { core::pcall(f); },
                                                                &g_unpackTarget, 0.01f, key);
}

void chainAfter(int step, bool delayed) {
  auto next = [delayed](int n) {
    if (delayed)
      later("unpackNext", [n] { startUnpack(n); });
    else
      startUnpack(n);
  };
  switch (step) {
    case 3: next(4); break;
    case 4: state().g_unpackFinish = true; next(5); break;
    case 5: next(6); break;
    case 6:
      state().g_unpackFinishAll = true;
      if (delayed) core::Runtime::current().get<UnpackState>().unpacker.reset();
      break;
    default: break;
  }
}

// What the table getters read of the game: the server's age and the player.

void finishStep(int step) {
  engine::UserDefault::getInstance()->setIntegerForKey(stepKey(step), 1);
  engine::UserDefault::getInstance()->flush();
  chainAfter(step, true);
}
}  // namespace

void setTargetPlatform(TargetPlatform p) { platformSetting() = p; }
TargetPlatform targetPlatform() { return platformSetting(); }
EntryState& state() { return core::Runtime::current().get<EntryState>(); }
void setUnpackerFactory(UnpackerFactory f) { unpackerFactory() = std::move(f); }

void startUnpack(int step) {
  core::Value pass = Config::instance().get("PassWord");
  if (!isIOS() || !pass.truthy() || !unpackerFactory()) {
    state().g_unpackFinish = true;
    state().g_unpackFinishAll = true;
    return;
  }
  if (engine::UserDefault::getInstance()->getIntegerForKey(stepKey(step), 0) != 0) {
    chainAfter(step, false);
    return;
  }
  auto [what, password] = pairOf(pass, step);
  auto& us = core::Runtime::current().get<UnpackState>();
  if (step <= 2) {
    auto [unpacker, newer] = unpackerFactory()();
    bool ok = unpacker->startUnpack2(what, password);
    if (ok || !newer) {
      engine::UserDefault::getInstance()->setIntegerForKey(stepKey(step), 1);
      engine::UserDefault::getInstance()->flush();
    }
    return;
  }
  us.unpacker.reset();
  later("unpackStart", [step, what = what, password = password]() {
        auto& s = core::Runtime::current().get<UnpackState>();
        auto [unpacker, newer] = unpackerFactory()();
        s.unpacker = std::move(unpacker);
        s.newer = newer;
        Unpacker* u = s.unpacker.get();
        u->registerScriptHandler([step](const Unpacker::Progress& r) {
          if (!r.count || *r.count == 0) return;
          if (complete(r)) finishStep(step);
        });
        if (!newer) u->start();
        u->startUnpack(what, password);
      });
}

void initGLView() {
  auto* director = engine::Director::getInstance();
  // The desktop build takes the screen its window back end fitted to the
  // window's proportions (1280 x 720 without one); phones take the device's frame.
  engine::Size size = director->getWinSize();
  if (platformSetting() != TargetPlatform::Desktop) size = director->getFrameSize();
  director->setFrameSize(size);
  // The design resolution equals the frame: the client fits its content
  // itself (the root scene scales its world to the stage's design size).
  director->setDesignResolutionSize(size, Config::instance().text("resolutionPolicy"));
  qv::WidgetManager::getSingleton().setScreenSize(size);
  director->setDisplayStats(Config::instance().flag("SHOWMEM"));
  double fps = Config::instance().number("FPS", 6000);
  director->setAnimationInterval(fps > 0 ? 1.0 / fps : 1.0 / 60.0);
}

void main() {
  core::installGlobalErrorHandler();
  wiring::installEntryWiring();
  Config::instance();
  // The frame scheduler ticks first in every frame, then the stage pump.
  core::TimerManager::instance().hookEngineTick();
  initGLView();
  core::Stage::instance().init();
  auto* director = engine::Director::getInstance();
  std::shared_ptr<GameScene> scene = GameScene::create();
  scene->start();
  state().G_scene = scene;
  ResourceLoader::clearScene();
  auto* node = static_cast<engine::Scene*>(scene->node());
  bool restart = director->getRunningScene() != nullptr;
  if (restart)
    director->replaceScene(node);
  else
    director->runWithScene(node);
  state().G_restart = restart;
  startUnpack(1);

  // The start-up routine: the game object, the network layer, the platform
  // bridge, every production seam (ClientWiring), then the game's start.
  auto game = core::create<GameMode>();
  GameMode::publish(game);
  game->Scene = scene;
  game->init();
  core::Network::instance().init();
  core::sdk::Sdk::init();
  wiring::installProductionWiring(*game);
  // The hot update runs first on phones; its end goes on with the game's start.
  game::StartUpPlatform up = wiring::startUpPlatform();
  game::startWithHotUpdate(up, [] { if (GameMode* g = GameMode::current()) g->start(); }, &game->loadExitDB);
  // With web updates on, the web client's single-server query tells the hot
  // update where the content is (and hands it over when it answers).
  if (game::runsHotUpdate(up) && Config::instance().flag("IsWebUpdate")) {
    auto* store = engine::UserDefault::getInstance();
    int64_t last = store->getIntegerForKey("lastServerId", 0);
    core::WebUtil::requestUpdate(last > 0 ? core::Value(static_cast<long long>(last)) : core::Value());
  }
}

void restartGame() {
  // Every controller hears of the restart while the run still stands, once
  // however often the restart is asked for before it runs.
  if (!core::restartPending())
    if (GameMode* g = GameMode::current()) g->reStartGame();
  // The caller is game code that the restart destroys: the restart runs
  // between frames, from the director's main-thread queue.
  core::setEntry([] { main(); });
  core::restartGame();
  engine::Director::getInstance()->runOnMainThread([] {
    // The running root scene is about to be replaced: it lets go of what it
    // lent out (the guide's components) before the run is rebuilt.
    if (core::restartPending() && state().G_scene) state().G_scene->clear();
    core::runPendingRestart();
  });
}

}  // namespace entry
