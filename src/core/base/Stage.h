// Stage: the screen metrics and the per-frame pump. Every frame the pump
// dispatches Event::Frame on the stage itself (not on the game-wide bus) and
// runs the stage timers, a simple timer facility of its own clock (the sum of
// the frame deltas the pump has seen). Used as its own single object,
// Stage::instance(), owned by the runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/EventDispatcher.h"
#include "platform/engine/Geometry.h"

namespace core {

class Stage;

struct StageTimer {
  // Called with the listener (the stage when none was given), the record and the stage.
  std::function<void(void* listener, StageTimer& timer, Stage& stage)> func;
  void* listener = nullptr;
  double interval = 0;
  double maxTimes = -1;  // calls still allowed; -1 endless
  double nextCall = 0;   // stage-clock time of the next call
};
using StageTimerHandle = std::shared_ptr<StageTimer>;

class Stage : public EventDispatcher {
  CLIENT_CLASS(Stage, EventDispatcher, "core.base.Stage")

 public:
  static Stage& instance();
  Stage();
  ~Stage() override;

  // Reads the metrics from the engine and starts the pump (once, after the
  // GL view exists and before the root scene is built).
  void init();
  void openTimer();
  void closeTimer();
  bool isTimerOpen() const { return StageTimerId != 0; }

  // Asserts interval > 0 and maxTimes > 0 or exactly -1.
  StageTimerHandle addTimer(std::function<void(void*, StageTimer&, Stage&)> func, double interval,
                            double maxTimes, void* listener = nullptr);
  void delTimer(const StageTimerHandle& timer);
  bool hasTimer(const StageTimerHandle& timer) const;
  size_t timerCount() const { return _timerEvents.size(); }

  // Called after visible changes; does nothing.
  void setDirty(const std::string&) {}

  // One frame of the pump (the engine calls it; tests may too).
  void pump(double dt);

  // --- metrics ---
  double width = 1280, height = 720;
  // The build settings' designSize and glViewSize, and their FPS.
  engine::Size designSize{1280, 720};
  engine::Size glViewSize{1280, 720};
  double frameRate = 6000;
  double scale = 1;
  double bridgeWidth = 1280, bridgeHeight = 720;
  double scaleFactor = 1;
  double uiScale = 1, uiBottom = 0;
  engine::Size frameSize{0, 0};
  engine::Size winSize{0, 0};

  std::uint64_t StageTimerId = 0;
  double _timerNow = 0;

 private:
  std::vector<StageTimerHandle> _timerEvents;
  Value frameEvent_;
};

}  // namespace core
