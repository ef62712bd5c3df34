/*
 * Runs lists of load steps as tasks and drives the loading view from their progress. startLoading
 * prepares the screen, stores the list in runs_ and hands a coroutine to the runner; after its
 * last step finishRun clears the screen and calls the completion. The progress readers look at
 * runs_, where the newest list stays after it has finished. Entering the world takes a separate
 * path, in which the view animates itself without any list.
 */
#include "qvgame/loading/LoadingController.h"

#include "core/GameHost.h"
#include "core/managers/Async.h"
#include "core/UI.h"
#include "core/base/ErrorHandler.h"
#include "core/sdk/SdkUtil.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hotupdate/HotUpdateController.h"
#include "qvgame/loading/view/LoadingView.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Loading, {.dic = "loading", .ctrl = "LoadingController", .model = "LoadingModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.loading.LoadingController", LoadingController);

LoadingController* LoadingController::instance() {
  return Globals::instance().as<LoadingController>("LoadingController");
}

// The view is looked up again after show or open, because before opening there is none to return.
// The result is null if it did not open or is of another type, so callers test it.
LoadingView* LoadingController::showView() {
  core::UI& ui = core::UI::instance();
  if (ui.getOpenedUI2(kViewName))
    ui.show(kViewName);
  else
    ui.open(kViewName);
  return dynamic_cast<LoadingView*>(ui.getOpenedUI2(kViewName));
}

void LoadingController::startLoading(int /*type*/, std::vector<LoadStep> steps, std::function<void()> finish) {
  core::GameHost& game = core::GameHost::current();
  core::Async* async = game.async();
  if (!async) platform::raise("the loading runner needs the game object's task runner");

  // In this mode a logo on the running scene replaces the loading view. The steps still run, and
  // their progress is simply not drawn if no view is open.
  if (core::sdk::SdkUtil::isShenHe()) {
    HotUpdateController::instance().closeHotUpdateView();
    game.hideStartLogo();
    engine::Node* root = game.runningScene();
    if (!root) root = engine::Director::getInstance()->getRunningScene();
    game.showReviewLogo(root);
  } else if (LoadingView* view = showView()) {
    view->setMaximumValue(static_cast<double>(steps.size()));
    view->setValue(0);
  }

  // The list is shared between runs_ and the coroutine, so dropping it from runs_ does not destroy
  // it under a task that still uses it.
  auto run = std::make_shared<Run>();
  run->steps = std::move(steps);
  run->finish = std::move(finish);
  runs_.push_back(run);

  // The weak pointer expires with the controller. It is tested after each step and each pause,
  // since either may outlast the controller and finishRun needs it alive.
  std::weak_ptr<bool> alive = alive_;
  async->run([this, async, run, alive](core::AsyncTask&) -> core::AsyncCoroutine {
    for (const LoadStep& step : run->steps) {
      // A failing step is reported and counts as done; the list goes on.
      core::pcall([&] {
        if (step) step();
      });
      ++run->done;
      if (alive.expired()) co_return;
      if (auto* view = dynamic_cast<LoadingView*>(core::UI::instance().getOpenedUI2(kViewName)))
        view->setValue(static_cast<double>(run->done));
      co_await async->pause();
      if (alive.expired()) co_return;
    }
    finishRun(*run);
  });
}

// The completion is moved out and called last, when the list is already marked finished and the
// view hidden. A completion that starts another loading therefore does not have its new view
// hidden by this one.
void LoadingController::finishRun(Run& run) {
  run.finished = true;
  std::function<void()> finish = std::move(run.finish);
  run.finish = nullptr;
  // Finished lists are dropped, except the newest, which the readers report on.
  std::shared_ptr<Run> newest = runs_.back();
  // If an older list ends while a newer one runs, the older is erased at once. If the newest ends
  // first, it stays and the older one is erased on its own finish.
  std::erase_if(runs_, [&](const std::shared_ptr<Run>& r) { return r->finished && r != newest; });
  HotUpdateController::instance().closeHotUpdateView();
  if (core::UI::instance().getOpenedUI2(kViewName)) core::UI::instance().hide(kViewName);
  core::GameHost::current().hideStartLogo();
  if (finish) core::pcall([&] { finish(); });
}

void LoadingController::startEnterLoading() {
  LoginController::instance().closeLoginAll();
  core::UI& ui = core::UI::instance();
  if (ui.getOpenedUI2(kViewName)) ui.hide(kViewName);
  // On an automatic login the bar is hidden and not shown again.
  if (MainPlayData::instance().autoLogin) return;
  if (LoadingView* view = showView()) view->enterGame();
}

bool LoadingController::isLoading() const {
  for (const auto& r : runs_)
    if (!r->finished) return true;
  return false;
}

size_t LoadingController::stepsDone() const { return runs_.empty() ? 0 : runs_.back()->done; }
size_t LoadingController::stepCount() const { return runs_.empty() ? 0 : runs_.back()->steps.size(); }
size_t LoadingController::runningLists() const {
  size_t n = 0;
  for (const auto& r : runs_) n += !r->finished;
  return n;
}

}  // namespace game
