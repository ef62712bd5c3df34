// A stand-in for skeleton animation: it reads the animation names, their
// lengths and their events from the skeleton file (JSON; an animation's length
// is its "duration", else the latest "time" found inside it) and the skins,
// and plays animations by track as time goes on, reporting starts, ends,
// completions and events. It draws nothing of the skeleton headless.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Node.h"

namespace engine {

struct SkeletonEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonEvent> events;  // by time
};

// One animation playing (or queued) on a track.
class TrackEntry {
 public:
  int getTrackIndex() const { return track_; }
  const std::string& getAnimationName() const { return animation_->name; }
  float getDuration() const { return animation_->duration; }
  bool getLoop() const { return loop_; }
  // Time into the animation (seconds since it started, scaled).
  float getTime() const { return time_; }
  void setTime(float t) {
    time_ = t;
    lastEventTime_ = t;
    eventsBegun_ = false;
  }
  float getDelay() const { return delay_; }
  float getTimeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }
  // Played through once at least.
  bool isComplete() const { return time_ >= animation_->duration; }

 private:
  friend class SkeletonAnimation;
  const SkeletonAnimationData* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  float time_ = 0;
  float lastEventTime_ = 0;
  float delay_ = 0;
  float timeScale_ = 1;
  int completions_ = 0;
  bool started_ = false;
  bool eventsBegun_ = false;
};

class SkeletonAnimation : public Node {
 public:
  using EntryListener = std::function<void(TrackEntry*)>;
  using EventListener = std::function<void(TrackEntry*, const SkeletonEvent&)>;

  // nullptr when the skeleton file or the atlas is missing or unreadable.
  static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale = 1);
  bool init() override;
  const char* kindName() const override { return "SkeletonAnimation"; }

  const std::string& getSkeletonFile() const { return skeletonFile_; }
  const std::string& getAtlasFile() const { return atlasFile_; }
  std::vector<std::string> getAnimationNames() const;
  const SkeletonAnimationData* findAnimation(const std::string& name) const;
  const std::vector<std::string>& getSkinNames() const { return skins_; }

  // Plays an animation on a track now (the track's queue is dropped).
  // nullptr when the skeleton has no such animation.
  TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  // Queues an animation after the track's last one; delay counts from the
  // end of the one before it (or from now on an empty track).
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  TrackEntry* getCurrent(int track = 0) const;
  // The entries now playing, by track.
  std::vector<TrackEntry*> getStates() const;
  void clearTracks();
  void clearTrack(int track);

  // False when the skeleton has no such skin.
  bool setSkin(const std::string& name);
  const std::string& getSkin() const { return skin_; }
  void setTimeScale(float s) { timeScale_ = s; }
  float getTimeScale() const { return timeScale_; }
  void setDebugBonesEnabled(bool) {}

  void setStartListener(EntryListener l) { onStart_ = std::move(l); }
  void setEndListener(EntryListener l) { onEnd_ = std::move(l); }
  void setCompleteListener(EntryListener l) { onComplete_ = std::move(l); }
  void setEventListener(EventListener l) { onEvent_ = std::move(l); }

  void onEnter() override;
  void onExit() override;
  // Advances every track by dt (runs each frame while on stage).
  void update(float dt) override;

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::deque<std::unique_ptr<TrackEntry>> queue;
  };
  static SkeletonAnimation* fromJson(const nlohmann::json& j, const std::string& skeletonFile,
                                     const std::string& atlasFile, float scale);
  std::unique_ptr<TrackEntry> makeEntry(int track, const SkeletonAnimationData* a, bool loop);
  void startEntry(TrackEntry* e);
  void endEntry(std::unique_ptr<TrackEntry> e);
  void advance(TrackEntry* e, float dt);

  std::string skeletonFile_, atlasFile_;
  std::map<std::string, SkeletonAnimationData> animations_;
  std::vector<std::string> skins_;
  std::string skin_;
  float timeScale_ = 1;
  std::map<int, Track> tracks_;
  EntryListener onStart_, onEnd_, onComplete_;
  EventListener onEvent_;
};

}  // namespace engine
