// The loading runner and the enter-world bar.
//
// startLoading runs a list of load steps one per frame inside a task of the
// game object's task runner (Game()->Async), behind the loading view: the
// first step runs inside the call, each further step and at last the
// completion at the runner's following updates. A failing step is reported
// to the global error handler, still counts as done, and the next one runs.
// Each call starts its own task; two lists running at once move the one view.
//
// startEnterLoading closes the login screens and fills the bar in one second
// of frame time (the simulated progress of entering the world), except on an
// automatic re-entry after a reconnect.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class LoadingView;

// One load step: a function called with no arguments, or a function called
// with its parameter.
class LoadStep {
 public:
  using Func = std::function<void()>;
  using ParamFunc = std::function<void(const core::Value&)>;

  LoadStep() = default;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, LoadStep> && std::is_invocable_v<std::decay_t<F>&>)
  LoadStep(F f) : func_(std::move(f)) {}  // NOLINT: a plain function is a step
  LoadStep(ParamFunc func, core::Value param) : paramFunc_(std::move(func)), param_(std::move(param)) {}

  explicit operator bool() const { return func_ || paramFunc_; }
  void operator()() const {
    if (func_)
      func_();
    else if (paramFunc_)
      paramFunc_(param_);
  }
  const core::Value& param() const { return param_; }

 private:
  Func func_;
  ParamFunc paramFunc_;
  core::Value param_;
};

class LoadingController : public BaseController {
  CLIENT_CLASS(LoadingController, BaseController, "qvgame.loading.LoadingController")

 public:
  static constexpr const char* kViewName = "LoadingView";

  // The published controller, or nullptr before the game object made it.
  static LoadingController* instance();

  void ctor(int) {}
  void dtor() override {}

  // Runs `steps` and then `finish`. The first argument is not used (callers pass 0).
  void startLoading(int type, std::vector<LoadStep> steps, std::function<void()> finish = {});
  // The simulated enter-world progress.
  void startEnterLoading();

  // Whether any step list is still running.
  bool isLoading() const;
  // The newest list: steps done so far (failed ones included) and its length.
  size_t stepsDone() const;
  size_t stepCount() const;
  // Lists that have started and not yet finished.
  size_t runningLists() const;

 private:
  struct Run {
    std::vector<LoadStep> steps;
    std::function<void()> finish;
    size_t done = 0;
    bool finished = false;
  };

  // The loaded loading view, shown (opened when not loaded).
  LoadingView* showView();
  void finishRun(Run& run);

  std::vector<std::shared_ptr<Run>> runs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
