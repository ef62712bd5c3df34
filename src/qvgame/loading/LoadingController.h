// The loading runner: runs a list of load steps one per frame behind the
// loading view, each isolated so that a failing step is reported and the
// next one still runs; the finish callback runs after the last step.
#pragma once

#include <functional>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

using LoadStep = std::function<void()>;

class LoadingController : public BaseController {
  CLIENT_CLASS(LoadingController, BaseController, "qvgame.loading.LoadingController")

 public:
  void ctor(int) {}
  void dtor() override;

  // Starts a list (replacing one that is still running).
  void startLoading(int type, std::vector<LoadStep> steps, std::function<void()> finish = {});
  bool isLoading() const { return task_ != core::kNoTimer; }
  size_t stepsDone() const { return index_; }
  size_t stepCount() const { return steps_.size(); }

 private:
  core::FrameResult step();
  void stop();

  std::vector<LoadStep> steps_;
  std::function<void()> finish_;
  size_t index_ = 0;
  int type_ = 0;
  core::TimerId task_ = core::kNoTimer;
};

}  // namespace game
