// The joystick in the lower left corner of the main screen: a touch in its
// area places the stick base under the finger; dragging past a small dead
// zone walks the main player one grid step after another in one of eight
// directions (each step asked for only once the last one ended, so no step
// comes faster than the move protocol spaces them); lifting the finger
// stops. The same view runs the lower-left feed of short rising lines.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudSubViewApi.h"

namespace game {

class HudJoystickView : public HudMainNewBase, public HudJoystickViewApi {
  CLIENT_CLASS(HudJoystickView, HudMainNewBase, "qvgame.hud.view.HudJoystickView")

 public:
  static constexpr float kKnobTravel = 75;
  static constexpr float kDeadZone = 30;  // times the scene's scale
  static constexpr size_t kMaxLines = 17;
  static constexpr double kLineSpacing = 0.05;
  static constexpr double kLineLife = 1.5;
  static constexpr double kRiseSpeed = 500;

  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();

  void initUI(HudController& ctrl, qv::Widget* widget) override;
  void onUpdate(double dt) override;

  // The eight-way direction of an offset (y up): 0 down, then clockwise.
  static int directionOf(const engine::Vec2& offset);

  void onTouchDown(const qv::EventArgs& a);
  void onTouchMove(const qv::EventArgs& a);
  void onTouchUp(const qv::EventArgs& a);
  // A touch that ends inside the area before it walked is a tap on the
  // ground beneath the stick: the scene gets it as one.
  void onTouchEnd(const qv::EventArgs& a);

  // The feed.
  void addTips(const std::string& text) { queue_.push_back(text); }
  void addLeftDownTip(const std::string& text) override { addTips(text); }

  // --- state read by tests ---
  bool owned() const { return owned_; }
  bool walking() const { return walking_; }
  engine::Vec2 knobOffset() const;
  const std::deque<std::string>& queued() const { return queue_; }
  struct Line {
    qv::Widget* label;
    double age = 0;
    double rise = 0;
  };
  const std::vector<Line>& lines() const { return lines_; }
  size_t pooled() const { return pool_.size(); }

 private:
  void feed(double dt);
  void recycle(qv::Widget* label);

  qv::Widget* area_ = nullptr;
  qv::Widget* base_ = nullptr;
  qv::Widget* knob_ = nullptr;
  qv::Widget* template_ = nullptr;
  engine::Vec2 knobRest_, baseStart_, press_, offset_;
  bool owned_ = false, walking_ = false, fresh_ = false;

  std::deque<std::string> queue_;
  std::vector<Line> lines_;  // newest first
  std::vector<qv::Widget*> pool_;
  double clock_ = 0;
};

}  // namespace game
