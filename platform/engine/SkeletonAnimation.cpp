/*
 * Loads animation names, durations and events from a skeleton's JSON and plays them on numbered
 * tracks, reporting progress through callbacks. A track has one current entry and a queue:
 * setAnimation replaces the current entry, addAnimation appends, and update moves the current one
 * forward through advance before it promotes a queued one. Callbacks run inside these calls and
 * may change tracks_.
 */
#include "platform/engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

namespace engine {

namespace {
// Searches all nesting levels for numeric "time" keys and returns the largest, or 0 when there is
// none: keys at 0.5 and 1.2 give 1.2.
float latestTime(const nlohmann::json& j) {
  float t = 0;
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      if (k == "time" && v.is_number()) t = std::max(t, v.get<float>());
      t = std::max(t, latestTime(v));
    }
  } else if (j.is_array()) {
    for (auto& v : j) t = std::max(t, latestTime(v));
  }
  return t;
}
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float scale) {
  auto* fu = FileUtils::getInstance();
  std::string text;
  if (!fu->readFile(skeletonFile, text) || !fu->isFileExist(atlasFile)) {
    platform::log::write(platform::log::Level::Error,
                         "SkeletonAnimation: cannot load " + skeletonFile + " / " + atlasFile);
    return nullptr;
  }
  // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
  // test below covers both bad syntax and a wrong root.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    platform::log::write(platform::log::Level::Error, "SkeletonAnimation: unreadable " + skeletonFile);
    return nullptr;
  }
  try {
    return fromJson(j, skeletonFile, atlasFile, scale);
  } catch (const nlohmann::json::exception& e) {
    platform::log::write(platform::log::Level::Error,
                         "SkeletonAnimation: malformed " + skeletonFile + ": " + e.what());
    return nullptr;
  }
}

SkeletonAnimation* SkeletonAnimation::fromJson(const nlohmann::json& j, const std::string& skeletonFile,
                                               const std::string& atlasFile, float scale) {
  // Already in the autorelease pool, so if a conversion below throws, the half-filled object is
  // still released when the pool drains.
  SkeletonAnimation* s = makeAutoreleased<SkeletonAnimation>();
  s->skeletonFile_ = skeletonFile;
  s->atlasFile_ = atlasFile;
  s->setScale(scale);
  if (j.contains("skeleton") && j["skeleton"].is_object()) {
    const auto& sk = j["skeleton"];
    s->setContentSize(Size(sk.value("width", 0.0f), sk.value("height", 0.0f)));
  }
  if (j.contains("skins")) {
    const auto& skins = j["skins"];
    if (skins.is_object())
      for (auto& [name, v] : skins.items()) s->skins_.push_back(name);
    else if (skins.is_array())
      for (auto& v : skins) {
        if (v.is_string()) s->skins_.push_back(v.get<std::string>());
        else if (v.is_object() && v.contains("name")) s->skins_.push_back(v["name"].get<std::string>());
      }
  }
  if (std::find(s->skins_.begin(), s->skins_.end(), "default") != s->skins_.end()) s->skin_ = "default";
  if (j.contains("animations") && j["animations"].is_object()) {
    for (auto& [name, a] : j["animations"].items()) {
      SkeletonAnimationData d;
      d.name = name;
      // A numeric duration wins; otherwise the latest time found anywhere in the animation, its
      // events included, stands in.
      d.duration = a.is_object() && a.contains("duration") && a["duration"].is_number()
                       ? a["duration"].get<float>()
                       : latestTime(a);
      if (a.is_object() && a.contains("events") && a["events"].is_array()) {
        for (auto& e : a["events"]) {
          SkeletonEvent ev;
          ev.name = e.value("name", "");
          ev.time = e.value("time", 0.0f);
          ev.intValue = e.value("int", 0);
          ev.floatValue = e.value("float", 0.0f);
          ev.stringValue = e.value("string", "");
          d.events.push_back(ev);
        }
        // advance fires events in list order, so they are put in time order; the stable sort keeps
        // file order for equal times.
        std::stable_sort(d.events.begin(), d.events.end(),
                         [](auto& x, auto& y) { return x.time < y.time; });
      }
      s->animations_[name] = std::move(d);
    }
  }
  return s;
}

bool SkeletonAnimation::init() { return true; }

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
  std::vector<std::string> out;
  for (auto& [n, a] : animations_) out.push_back(n);
  return out;
}

const SkeletonAnimationData* SkeletonAnimation::findAnimation(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : &it->second;
}

std::unique_ptr<TrackEntry> SkeletonAnimation::makeEntry(int track, const SkeletonAnimationData* a, bool loop) {
  auto e = std::make_unique<TrackEntry>();
  // A borrowed pointer into animations_: that element must outlive the entry.
  e->animation_ = a;
  e->track_ = track;
  e->loop_ = loop;
  return e;
}

void SkeletonAnimation::startEntry(TrackEntry* e) {
  e->started_ = true;
  if (onStart_) platform::guarded([&] { onStart_(e); });
}

// Takes ownership, so the entry dies on return and onEnd_ must not keep the pointer. An entry
// still waiting out its delay has not started and ends silently.
void SkeletonAnimation::endEntry(std::unique_ptr<TrackEntry> e) {
  if (e && e->started_ && onEnd_) platform::guarded([&] { onEnd_(e.get()); });
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimationData* a = findAnimation(name);
  if (!a) {
    platform::log::write(platform::log::Level::Warn, "SkeletonAnimation: no animation " + name);
    return nullptr;
  }
  Track& t = tracks_[track];
  // Queued entries have not started, so they go without an end callback.
  t.queue.clear();
  std::unique_ptr<TrackEntry> old = std::move(t.current);
  t.current = makeEntry(track, a, loop);
  TrackEntry* e = t.current.get();
  endEntry(std::move(old));
  startEntry(e);
  return e;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
  const SkeletonAnimationData* a = findAnimation(name);
  if (!a) return nullptr;
  Track& t = tracks_[track];
  auto e = makeEntry(track, a, loop);
  e->delay_ = delay;
  TrackEntry* raw = e.get();
  if (!t.current) {
    // Nothing playing: the delay counts from now.
    t.current = std::move(e);
    // Negative time is the wait: a delay of 0.5 sets time_ to -0.5, and advance starts the entry
    // once time_ reaches 0.
    raw->time_ = -delay;
    raw->lastEventTime_ = -delay;
    if (delay <= 0) startEntry(raw);
  } else {
    t.queue.push_back(std::move(e));
  }
  return raw;
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current.get();
}

std::vector<TrackEntry*> SkeletonAnimation::getStates() const {
  std::vector<TrackEntry*> out;
  for (auto& [i, t] : tracks_)
    if (t.current) out.push_back(t.current.get());
  return out;
}

void SkeletonAnimation::clearTracks() {
  // The ids are copied first because clearTrack erases from tracks_, which would break a loop over
  // the map itself.
  std::vector<int> ids;
  for (auto& [i, t] : tracks_) ids.push_back(i);
  for (int i : ids) clearTrack(i);
}

void SkeletonAnimation::clearTrack(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  std::unique_ptr<TrackEntry> old = std::move(it->second.current);
  // Erased before the callback, so onEnd_ finds the track gone, along with its queue.
  tracks_.erase(it);
  endEntry(std::move(old));
}

bool SkeletonAnimation::setSkin(const std::string& name) {
  if (std::find(skins_.begin(), skins_.end(), name) == skins_.end()) return false;
  skin_ = name;
  return true;
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonAnimation::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void SkeletonAnimation::advance(TrackEntry* e, float dt) {
  e->time_ += dt * e->timeScale_;
  if (!e->started_ && e->time_ >= 0) startEntry(e);
  if (e->time_ < 0) return;
  const float d = e->animation_->duration;
  // Events and completions are fired for the stretch (lo, hi] of time; the
  // first stretch after a start includes time 0.
  const bool fromStart = !e->eventsBegun_;
  e->eventsBegun_ = true;
  // Since lo is excluded from the stretch, -1 is what lets an event at time 0 fire on the first
  // pass.
  const float lo = fromStart ? -1.0f : e->lastEventTime_;
  const float hi = e->time_;
  e->lastEventTime_ = hi;
  auto fire = [&](const SkeletonEvent& ev) {
    if (onEvent_) platform::guarded([&] { onEvent_(e, ev); });
  };
  auto complete = [&] {
    ++e->completions_;
    if (onComplete_) platform::guarded([&] { onComplete_(e); });
  };
  // A looping animation of no length also takes this path, since the lap count below divides by d.
  if (!e->loop_ || d <= 0) {
    for (const auto& ev : e->animation_->events)
      if (ev.time > lo && ev.time <= std::min(hi, d)) fire(ev);
    // completions_ limits this path to one completion, while time_ runs on past d; update measures
    // a queued entry's delay by that overrun.
    if (hi >= d && e->completions_ == 0) complete();
    return;
  }
  // With d 2, lo 1.8 and hi 2.6, laps 0 and 1 are visited: lap 0 completes at 2.0, then lap 1
  // fires an event of time 0.5 at 2.5. A negative lo begins at lap 0, because lap -1 would report
  // a completion at time 0.
  int firstLap = lo < 0 ? 0 : static_cast<int>(std::floor(lo / d));
  int lastLap = static_cast<int>(std::floor(hi / d));
  for (int lap = firstLap; lap <= lastLap; ++lap) {
    for (const auto& ev : e->animation_->events) {
      float t = lap * d + ev.time;
      if (t > lo && t <= hi) fire(ev);
    }
    float end = (lap + 1) * d;
    if (end > lo && end <= hi) complete();
  }
}

void SkeletonAnimation::update(float dt) {
  // A callback may drop the last outside reference to this object; this one holds it until update
  // returns.
  RefPtr<SkeletonAnimation> keep(this);
  dt *= timeScale_;
  // Callbacks may add or clear tracks, so the loop runs over copied ids; a track added meanwhile
  // waits for the next update.
  std::vector<int> ids;
  for (auto& [i, t] : tracks_) ids.push_back(i);
  for (int id : ids) {
    auto it = tracks_.find(id);
    if (it == tracks_.end() || !it->second.current) continue;
    TrackEntry* e = it->second.current.get();
    advance(e, dt);
    // Callbacks run by advance may have cleared the track or set another animation, so it is
    // looked up afresh.
    it = tracks_.find(id);
    if (it == tracks_.end() || it->second.current.get() != e) continue;
    // The next queued entry starts once this one has played through and its
    // delay has passed.
    Track& t = it->second;
    if (!t.queue.empty() && e->isComplete()) {
      // Time past the end pays for the delay and the rest carries over: duration 1, time_ 1.3 and
      // delay 0.1 leave 0.2 to advance the next entry by.
      float over = e->time_ - e->animation_->duration;
      TrackEntry* next = t.queue.front().get();
      if (over >= next->delay_) {
        std::unique_ptr<TrackEntry> old = std::move(t.current);
        t.current = std::move(t.queue.front());
        t.queue.pop_front();
        endEntry(std::move(old));
        next->time_ = 0;
        next->lastEventTime_ = 0;
        startEntry(next);
        advance(next, over - next->delay_);
      }
    }
  }
}

}  // namespace engine
