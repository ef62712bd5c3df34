#include "qvgame/loading/LoadingController.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/ErrorHandler.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/loading/view/LoadingView.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Loading, {.dic = "loading", .ctrl = "LoadingController"});
CLIENT_REGISTER_CONTROLLER("qvgame.loading.LoadingController", LoadingController);

void LoadingController::startLoading(int type, std::vector<LoadStep> steps, std::function<void()> finish) {
  stop();
  type_ = type;
  steps_ = std::move(steps);
  finish_ = std::move(finish);
  index_ = 0;
  if (auto view = core::UI::instance().open("LoadingView"))
    if (auto* lv = dynamic_cast<LoadingView*>(view.get())) lv->setProgress(0, steps_.size());
  task_ = core::TimerManager::instance().addEachFrame([this](double) { return step(); });
}

core::FrameResult LoadingController::step() {
  if (index_ < steps_.size()) {
    LoadStep s = steps_[index_++];
    core::pcall([&] {
      if (s) s();
    });
    if (auto* lv = dynamic_cast<LoadingView*>(core::UI::instance().getOpenedUI("LoadingView")))
      lv->setProgress(index_, steps_.size());
    return core::FrameResult::Keep;
  }
  task_ = core::kNoTimer;
  auto finish = std::move(finish_);
  finish_ = nullptr;
  core::UI::instance().close("LoadingView");
  if (finish) core::pcall([&] { finish(); });
  return core::FrameResult::Remove;
}

void LoadingController::stop() {
  if (task_ != core::kNoTimer) core::TimerManager::instance().removeEachFrame(task_);
  task_ = core::kNoTimer;
}

void LoadingController::dtor() { stop(); }

}  // namespace game
