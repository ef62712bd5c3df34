// Spine: a display object over the engine's skeleton-animation node. It plays
// animations by track, switches skins and flips; while its frame listener is
// open it reports playback as PlayFrame and PlayEnd events on itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/DisplayObject.h"
#include "platform/engine/SkeletonAnimation.h"

namespace core {

class Spine : public DisplayObject {
  CLIENT_CLASS(Spine, DisplayObject, "core.base.Spine")

 public:
  static constexpr const char* UI_SPINE_TYPE = "Spine";

  // Without an atlas, the atlas is json with its last four characters
  // replaced by "atlas" (a/b.json gives a/b.atlas).
  void ctor(const std::string& name, const std::string& json, const std::optional<std::string>& atlas = std::nullopt);
  void dtor();
  ~Spine() override { closeEventListener(); }

  engine::SkeletonAnimation* skeleton() const { return dynamic_cast<engine::SkeletonAnimation*>(node()); }

  void setAnimation(int track, const std::string& animationName, bool loop);
  void addAnimation(int track, const std::string& animationName, bool loop, std::optional<double> count = std::nullopt);
  void setSkin(const std::string& skinName);
  void setFlippedX(bool flip) override;
  // The first animation state, or nullptr (the script's false).
  engine::TrackEntry* getStates() const;
  bool isComplete() const;
  void openEventListener();
  void closeEventListener();
  void clear() override {}
  // One tick of the frame listener.
  void onFrameEvent();

  int frame = 0;
  bool loop = false;
  bool playEnd = false;
  std::uint64_t timerId = 0;
  std::optional<double> lastTime;
};

}  // namespace core
