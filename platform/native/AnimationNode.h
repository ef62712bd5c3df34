// A sprite that plays one direction of an animation set frame by frame.
// Asked to play before its set has loaded, it starts once the set is loaded.
// Each frame is drawn with its centre at the frame's offset from the node's
// point (y up, mirrored with the sprite), as the set's bounding boxes count it.
#pragma once

#include <functional>

#include "platform/engine/Sprite.h"
#include "platform/native/FrameAnimationCache.h"

class AnimationNode : public engine::Sprite {
 public:
  static AnimationNode* create();
  const char* kindName() const override { return "AnimationNode"; }

  // Shows the set at a 1-based frame of its first direction (holds the set).
  void switchTo(AnimationSet* set, int frame = 1);
  AnimationSet* getAnimationSet() const { return set_.get(); }
  // Plays direction `index` (0-based); the callback runs when a play that
  // does not loop ends.
  void playAnimationInSet(int index, bool loop, std::function<void()> onEnd = {});
  void stop();
  void pauseAnimation() { paused_ = true; }
  void resumeAnimation() { paused_ = false; }
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }
  int getAnimationIndex() const { return index_; }
  // The 1-based frame shown, across the set's files (0 when none).
  int getCurrentFrame() const { return frame_; }
  // The data of the direction playing, once the set has loaded.
  AnimationData* getCurrentAnimationData() const;
  // Runs each time another frame is shown (whatever made it change).
  void setFrameShownCallback(std::function<void()> callback) { onFrameShown_ = std::move(callback); }

  // The anchor asked for; the frame's offset is laid over it.
  void setAnchorPoint(const engine::Vec2& a) override;
  const engine::Vec2& getFrameOffset() const { return offset_; }

  void resetForReuse() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  // Shows the current frame's picture: the frame's rectangle of the sheet
  // picture beside its packed-sprite file ("x.csprite" -> "x.png").
  void showFrame();
  // Moves the anchor so the shown frame's centre lies at its offset.
  void applyOffset();

  engine::RefPtr<AnimationSet> set_;
  const CSprite* shownSheet_ = nullptr;
  engine::Vec2 baseAnchor_{0.5f, 0.5f};
  engine::Vec2 offset_;
  bool offsetFlipped_ = false;
  int index_ = 0;
  int frame_ = 0;
  bool playing_ = false;
  bool loop_ = false;
  bool paused_ = false;
  double elapsed_ = 0;
  std::function<void()> onEnd_;
  std::function<void()> onFrameShown_;
};
