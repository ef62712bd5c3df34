/*
 * Wraps a skeleton-animation node and reports its playback by polling. Animation calls go straight
 * to the node and do nothing when it is missing. openEventListener() starts a scheduler callback
 * that runs onFrameEvent(), which reads the first track's state and dispatches events on this
 * object; the frame, loop and playEnd fields steer what it sends.
 */
#include "core/base/Skeleton.h"

#include <cmath>

#include "core/base/Event.h"
#include "platform/engine/Director.h"

namespace core {

void Spine::ctor(const std::string& name, const std::string& json, const std::optional<std::string>& atlas) {
  _name = name;
  _uiType = UI_SPINE_TYPE;
  const std::string atlasPath = atlas ? *atlas : json.substr(0, json.size() >= 4 ? json.size() - 4 : 0) + "atlas";
  setNode(engine::SkeletonAnimation::createWithJsonFile(json, atlasPath));
  frame = 0;
  loop = false;
  playEnd = false;
}

void Spine::dtor() { closeEventListener(); }

void Spine::setAnimation(int track, const std::string& animationName, bool loopFlag) {
  if (auto* s = skeleton()) s->setAnimation(track, animationName, loopFlag);
}

void Spine::addAnimation(int track, const std::string& animationName, bool loopFlag, std::optional<double> count) {
  auto* s = skeleton();
  if (!s) return;
  if (count)
    s->addAnimation(track, animationName, loopFlag, static_cast<float>(*count));
  else
    s->addAnimation(track, animationName, loopFlag);
}

void Spine::setSkin(const std::string& skinName) {
  if (auto* s = skeleton()) s->setSkin(skinName);
}

void Spine::setFlippedX(bool flip) { node()->setScaleX(flip ? -1.0f : 1.0f); }

engine::TrackEntry* Spine::getStates() const {
  auto* s = skeleton();
  if (!s) return nullptr;
  auto states = s->getStates();
  return states.empty() ? nullptr : states.front();
}

bool Spine::isComplete() const {
  engine::TrackEntry* e = getStates();
  return e && e->isComplete();
}

void Spine::openEventListener() {
  engine::Scheduler* sch = engine::Director::getInstance()->getScheduler();
  // Cancelling the former timer keeps one callback per object; two would report each frame twice.
  // The callback holds a raw this, so both dtor() and the destructor close it.
  if (timerId) sch->cancelUpdate(timerId);
  timerId = sch->scheduleUpdate([this](float) { onFrameEvent(); }, 0, nullptr, false);
}

void Spine::closeEventListener() {
  if (timerId) engine::Director::getInstance()->getScheduler()->cancelUpdate(timerId);
  // Zero means no timer, which makes a repeated close harmless.
  timerId = 0;
}

void Spine::onFrameEvent() {
  engine::TrackEntry* e = getStates();
  if (!e) return;
  const double raw = e->getTime();
  // Cuts the time down to hundredths of a second: 1.237 becomes about 1.23.
  const double t = raw - std::fmod(raw, 0.01);
  // Events carry the number from before the increment, so the first tick reports frame 0 and
  // leaves 1 in the field. A tick whose cut time equals the last one does not advance it.
  const int f = frame;
  if (!lastTime || *lastTime != t) ++frame;
  lastTime = t;
  if (!playEnd) dispatchEvent(Event::PlayFrame, Value::table({{"etype", Event::PlayFrame}, {"time", t}, {"frame", f}}));
  if (e->isComplete() && !playEnd) {
    dispatchEvent(Event::PlayEnd, Value::table({{"etype", Event::PlayEnd}, {"time", t}, {"frame", f}}));
    // This is the object's own loop field, not the flag given to setAnimation(). Without it,
    // playEnd silences both events from the next tick on; with it, the track is rewound and
    // counting restarts at 0.
    if (!loop) {
      playEnd = true;
    } else {
      e->setTime(0);
      frame = 0;
    }
  }
}

}  // namespace core
