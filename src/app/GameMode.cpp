/*
 * Builds the client's sub-managers, creates the feature controllers and passes application events
 * on to them. init must come before start, because the load steps that start queues use UI and
 * Audio. start hands the loading controller a list in which each controller id is one step.
 * initController adds each controller that initialises to controllers_, and onGameStart and fanOut
 * later walk that list in creation order.
 */
#include "app/GameMode.h"

#include "app/GameScene.h"

#include <set>

#include "core/base/ErrorHandler.h"
#include "core/managers/ResManager.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/Actions.h"
#include "platform/qv/AudioPlayerManager.h"
#include "platform/qv/Widget.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"

namespace {
// Kept in the runtime, so each runtime has its own game object. The slot owns it; current() lends
// out a raw pointer.
struct GameSlot {
  std::shared_ptr<GameMode> game;
};

bool feedbackKind(const qv::Widget* w) {
  static const std::set<std::string> kinds = {"Button", "Checkbox", "RadioButton", "Picturebox", "StateContainer"};
  return kinds.count(w->getTypeName()) != 0;
}
// The null test must come first, since feedbackKind dereferences the widget. Any non-empty
// scale_disabled turns the effect off, even a text such as "false".
bool wantsFeedback(const qv::EventArgs& a) {
  qv::Widget* w = a.sender;
  return w && feedbackKind(w) && w->isEnabled() && w->isTouchEnabled() && w->getStringParam("scale_disabled").empty();
}
}  // namespace

void Net::sendMsg(int64_t id, const std::vector<core::Value>& args) { core::Network::instance().sendMsg(id, args); }

GameMode* GameMode::current() {
  auto& rt = core::Runtime::current();
  return rt.has<GameSlot>() ? rt.get<GameSlot>().game.get() : nullptr;
}

// Replaces the slot's reference to an earlier game. The start-up publishes before init, so code
// that init calls can already reach Game().
void GameMode::publish(std::shared_ptr<GameMode> game) { core::Runtime::current().get<GameSlot>().game = std::move(game); }

// The scheduler entry is keyed by this, the same target init registered it with.
GameMode::~GameMode() {
  for (auto& c : widgetEvents_) c.disconnect();
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void GameMode::init() {
  enterTime = 0;
  // The default item and attribute records are there before any feature
  // reads a table: every item and attribute row falls back to them.
  ConfigManager::preloadDefaults();
  UI = &core::UI::instance();
  UIEffect = core::create<core::UIEffect>();
  Audio = core::create<core::Audio>();
  std::weak_ptr<core::Audio> audio = Audio;
  // The UI singleton keeps this callback, so it holds Audio weakly: a strong pointer would keep
  // Audio alive after the game object is gone. Once Audio is freed the callback does nothing.
  UI->playUISound = [audio](int id) {
    if (auto a = audio.lock()) a->playUIEffect(id);
  };
  Timer = core::create<core::Timer>();
  Net = std::make_shared<::Net>();
  Async = core::create<core::Async>();
  Profiler = core::create<core::Profiler>();
  // The frame work: the frame scheduler's own tick (the entry hooks it
  // first, ahead of the stage pump) and the coroutine runner.
  core::TimerManager::instance().hookEngineTick();
  std::weak_ptr<core::Async> async = Async;
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(
      [async](float dt) {
        if (auto a = async.lock()) core::pcall([&] { a->update(dt); });
      },
      0, this);
  controllers_.clear();
  core::EventBus::instance().addEventListener(core::Event::GAME_START, &GameMode::onGameStart, this);

  auto& ges = qv::GlobalEventSet::getSingleton();
  // One subscription on the global event set serves all widgets, so views need no code of their
  // own for the press effect; wantsFeedback picks the widgets that get it.
  widgetEvents_.push_back(ges.subscribeEvent("Widget/TouchBegan", [](const qv::EventArgs& a) {
    if (wantsFeedback(a)) a.sender->runAction(qv::ScaleTo::create(0.1f, 1.1f));
  }));
  // Shrinks to 0.9 and then settles at 1.0, 0.2 seconds in all. It is used for both ending and
  // leaving, so a press that slides off the widget also returns from 1.1 to its normal size.
  auto back = [](const qv::EventArgs& a) {
    if (wantsFeedback(a))
      a.sender->runAction(qv::Sequence::create({qv::ScaleTo::create(0.1f, 0.9f), qv::ScaleTo::create(0.1f, 1.0f)}));
  };
  widgetEvents_.push_back(ges.subscribeEvent("Widget/TouchEnded", back));
  widgetEvents_.push_back(ges.subscribeEvent("Widget/TouchLeaved", back));
  // Not filtered by wantsFeedback: a click on a widget without the scale effect is still
  // announced.
  widgetEvents_.push_back(ges.subscribeEvent("Widget/Clicked", [](const qv::EventArgs&) {
    core::EventBus::instance().dispatchEvent(core::Event::ClickWidget);
  }));
  auto& wm = qv::WidgetManager::getSingleton();
  wm.setDefaultFontName("fonts/default.TTF");
  wm.setUseDefaultFontOnly(true);
}

void GameMode::start() {
  if (showUserAgreement) showUserAgreement();
  qv::WidgetManager::getSingleton().loadUIResourceConfig("ui/UIResource.config");
  // The loading controller runs the list built below, so it has to exist before that list does. If
  // its id comes up again in the list, the isInit test skips it.
  initController(game::ModuleId::Loading);
  engine::FileUtils::getInstance()->addSearchPath(engine::FileUtils::getInstance()->getWritablePath() + "package/");

  // The order matters: scene steps, controllers, the exit file map, the login view, its music.
  // With 2 scene steps and 40 module ids the list holds 45 steps.
  std::vector<game::LoadStep> list;
  for (const auto& s : sceneInitSteps) list.push_back(s);
  for (int id : game::ModuleDefine::instance().ids()) list.push_back([this, id] { initController(id); });
  list.push_back([this] {
    // Tested when the step runs, not when the list is built, so a hook set in between still
    // counts.
    if (loadExitDB) loadExitDB();
  });
  list.push_back([this] { UI->open("LoginView"); });
  list.push_back([this] { Audio->playLoginMusic(); });
  auto* loading = game::Globals::instance().as<game::LoadingController>("LoadingController");
  if (!loading) platform::raise("the loading controller is missing");
  loading->startLoading(0, std::move(list), [] {});
}

// Creates a module's controller at most once after success. isInit is set last, so when the
// controller's init throws, the module stays unmarked and can be tried again.
void GameMode::initController(int moduleId) {
  auto& reg = game::ModuleDefine::instance();
  game::ModuleRow* row = reg.row(moduleId);
  if (row && row->isInit) return;
  std::string path = reg.getCtrlPath(moduleId);
  const auto* factory = game::ModuleDefine::controllerFactory(path);
  if (!factory) platform::raise("module '" + path + "' not found");
  std::shared_ptr<game::BaseController> ctrl = (*factory)(moduleId);
  try {
    ctrl->init();
  } catch (...) {
    // Nothing may keep reaching the controller that is about to be freed,
    // and a later attempt must find its message ids free.
    ctrl->withdraw();
    throw;
  }
  // Added only after init succeeded, so fanOut and onGameStart never reach a half-built
  // controller. This list keeps the controller alive.
  controllers_.push_back(ctrl);
  // isInit is still false here, so an override that calls initController for the same id would
  // build a second controller.
  onControllerInit(moduleId);
  row->isInit = true;
}

// Yields after each controller, which spreads the creation over several resumptions of the
// coroutine. Async's update, scheduled in init, drives it.
void GameMode::initAllController() {
  std::vector<int> ids = game::ModuleDefine::instance().ids();
  Async->run([this, ids](core::AsyncTask&) -> core::AsyncCoroutine {
    for (int id : ids) {
      core::pcall([&] { initController(id); });
      co_await Async->pause();
    }
  });
}

void GameMode::onGameStart() {
  std::vector<game::LoadStep> list;
  for (const auto& c : controllers_) {
    // Held weakly, so a controller freed before its step runs is skipped.
    std::weak_ptr<game::BaseController> w = c;
    list.push_back([w] {
      if (auto c = w.lock()) c->gameStartCallback();
    });
  }
  // Keeps the list from being empty: without controllers it still holds this one step.
  list.push_back([] {});
  // Unlike start, this raises nothing when the loading controller is absent; the game-start hooks
  // then do not run.
  if (auto* loading = game::Globals::instance().as<game::LoadingController>("LoadingController"))
    loading->startLoading(0, std::move(list), [] {});
}

// Walks a copy, because a hook may create controllers and growing controllers_ would invalidate
// the iteration. Controllers added during the pass do not get this call. An exception from a hook
// ends the pass for those after it.
void GameMode::fanOut(void (game::BaseController::*hook)()) {
  auto copy = controllers_;
  for (const auto& c : copy) (c.get()->*hook)();
}
void GameMode::disconnect() { fanOut(&game::BaseController::disconnect); }
void GameMode::reconnect() { fanOut(&game::BaseController::reconnect); }
void GameMode::doBackLogin() { fanOut(&game::BaseController::backLogin); }
void GameMode::reStartGame() { fanOut(&game::BaseController::reStartGame); }

void GameMode::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  // Audio is null between publish and init.
  if (Audio) {
    Audio->pauseAllEffects();
    Audio->pauseMusic();
  }
  core::Network::instance().sendMsg(std::string_view("heart_beat"), {core::Value(60)});
  enterTime = platform::clocks().processSeconds();
}

void GameMode::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  // An unset isPlayMusic counts as yes. When it returns false, effects stay paused as well as
  // music.
  if (Audio && (!isPlayMusic || isPlayMusic())) {
    Audio->resumeAllEffects();
    Audio->resumeMusic();
  }
  core::Network::instance().sendMsg(std::string_view("heart_beat"), {core::Value(10)});
  // An enterTime of 0 means no background stay is recorded. Going away at 100 s and returning at
  // 165 s gives 65 and reconnects if the player is in the scene; returning at 160 s gives exactly
  // 60 and does not.
  if (enterTime > 0 && platform::clocks().processSeconds() - enterTime > 60 &&
      game::LoginController::instance().getIsInScene())
    core::Network::instance().reconnection(true);
  // Cleared so that a second foreground call cannot count the same absence again.
  enterTime = 0;
}

engine::Node* GameMode::getRunningScene() const { return Scene ? Scene->node() : nullptr; }

engine::Size GameMode::getFrameSize() const { return engine::Director::getInstance()->getFrameSize(); }
engine::Size GameMode::getWinSize() const { return engine::Director::getInstance()->getWinSize(); }
