/*
 * Turns the engine's screen sizes and the build settings into layout metrics, then drives what
 * runs once a frame. init() fills the metrics and hands pump() to the engine scheduler. Each pump
 * sends one reused event table to the frame listeners, moves the stage clock on, and only then
 * runs the timers that are due. addTimer() stores due times on that clock, so closeTimer() resets
 * the clock and the list together.
 */
#include "core/base/Stage.h"

#include <algorithm>

#include "core/base/Event.h"
#include "core/base/Runtime.h"
#include "core/settings/Config.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"

namespace core {

Stage& Stage::instance() { return Runtime::current().get<Stage>(); }

namespace {

engine::Size settingSize(const char* key, engine::Size fallback) {
  const Value v = Config::instance().get(key);
  // The range test below is written as a negation so that NaN, which fails every comparison, also
  // ends in the fallback.
  const double w = v.get("width").asNumber(0), h = v.get("height").asNumber(0);
  // A size that cannot lay anything out keeps the built-in one.
  if (!(w >= 1 && h >= 1 && w <= 16384 && h <= 16384)) return fallback;
  return engine::Size(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace

Stage::Stage() {
  designSize = settingSize("designSize", designSize);
  glViewSize = settingSize("glViewSize", glViewSize);
  frameRate = Config::instance().number("FPS", frameRate);
  frameEvent_ = Value::table({{"etype", Event::Frame}, {"delay", 0.0}});
  // The stage itself, without ownership: the record lives inside it.
  frameEvent_.set("target", Value(std::shared_ptr<Stage>(std::shared_ptr<Stage>(), this)));
}

Stage::~Stage() {
  // The scheduled lambda captures this, so it must not outlive the stage.
  if (StageTimerId) engine::Director::getInstance()->getScheduler()->cancelUpdate(StageTimerId);
}

void Stage::init() {
  engine::Director* d = engine::Director::getInstance();
  frameSize = d->getFrameSize();
  winSize = d->getWinSize();
  width = winSize.width;
  height = winSize.height;
  const double fw = frameSize.width, fh = frameSize.height;
  const double dw = designSize.width, dh = designSize.height;
  scale = fh / dh;
  // t is 0 at the design's own aspect and 1 when the frame is a quarter narrower. A 1024x768 frame
  // against a 1280x720 design has a ratio of 0.75, which gives a 1024x768 bridge and a scaleFactor
  // of 1. A wider frame makes t negative: the bridge gets wider and lower.
  const double t = (1 - (fw * dh) / (fh * dw)) / 0.25;
  bridgeWidth = dw - 256 * t;
  bridgeHeight = dh + 48 * t;
  scaleFactor = fw / bridgeWidth;
  openTimer();
}

void Stage::openTimer() {
  engine::Scheduler* s = engine::Director::getInstance()->getScheduler();
  if (StageTimerId) s->cancelUpdate(StageTimerId);
  StageTimerId = s->scheduleUpdate([this](float dt) { pump(dt); }, 0, nullptr, false);
}

void Stage::closeTimer() {
  if (StageTimerId) engine::Director::getInstance()->getScheduler()->cancelUpdate(StageTimerId);
  StageTimerId = 0;
  _timerNow = 0;
  _timerEvents.clear();
}

StageTimerHandle Stage::addTimer(std::function<void(void*, StageTimer&, Stage&)> func, double interval,
                                 double maxTimes, void* listener) {
  if (!(interval > 0)) platform::raise("assertion failed: stage timer interval must be greater than 0");
  if (!(maxTimes > 0 || maxTimes == -1))
    platform::raise("assertion failed: stage timer count must be greater than 0 or -1");
  auto t = std::make_shared<StageTimer>();
  t->func = std::move(func);
  t->listener = listener ? listener : this;
  t->interval = interval;
  t->maxTimes = maxTimes;
  t->nextCall = _timerNow + interval;
  _timerEvents.push_back(t);
  return t;
}

void Stage::delTimer(const StageTimerHandle& timer) {
  auto it = std::find(_timerEvents.begin(), _timerEvents.end(), timer);
  if (it != _timerEvents.end()) _timerEvents.erase(it);
}

bool Stage::hasTimer(const StageTimerHandle& timer) const {
  return std::find(_timerEvents.begin(), _timerEvents.end(), timer) != _timerEvents.end();
}

void Stage::pump(double dt) {
  // Nothing here is caught: a failing listener or timer ends this frame's
  // pump and reaches the engine scheduler's guard.
  frameEvent_.set("delay", dt);
  EventDispatcher::dispatchEvent(Event::Frame, frameEvent_);

  _timerNow += dt;
  // Callbacks may add or delete timers, so the loop walks a copy. A timer added by a callback
  // waits for the next frame.
  std::vector<StageTimerHandle> visit = _timerEvents;
  std::vector<StageTimerHandle> remove;
  for (const StageTimerHandle& t : visit) {
    if (!hasTimer(t)) continue;  // deleted by an earlier callback of this frame
    // A count of 0 is still listed when an error cut an earlier pump short before its removals.
    if (t->maxTimes == 0) {
      remove.push_back(t);
      continue;
    }
    // A timer runs at most once a frame, and nextCall moves by the interval, not from now, so
    // missed calls are caught up. With interval 0.1 and a first frame of 0.25, it runs once and is
    // next due at 0.2, already past.
    if (t->nextCall <= _timerNow) {
      t->nextCall += t->interval;
      // An endless timer starts at -1 and counts away from 0, so it never meets the removal test.
      t->maxTimes -= 1;
      if (t->maxTimes == 0) remove.push_back(t);
      t->func(t->listener, *t, *this);
    }
  }
  for (const StageTimerHandle& t : remove) delTimer(t);
}

}  // namespace core
