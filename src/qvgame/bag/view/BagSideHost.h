// Windows that stand beside a bag window (the older warehouse window, the
// older shop panel) and the bag window they stand beside.
//
// The bag window offers its own place and its frame widget; a side window,
// once shown, first puts the bag window back at its own place, then moves
// the bag window left by half its own width and itself right by half the bag
// window's width, so that the pair stands centred; when the side window goes,
// the bag window goes back to its own place.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Geometry.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class BagSideHost {
 public:
  virtual ~BagSideHost() = default;
  // Puts the bag window back at its own place; `leaving` names the side
  // window that goes ("" while a side window is placing itself).
  virtual void setBagViewOrgPos(const std::string& leaving = "") = 0;
  // The bag window's own place (of its frame widget).
  virtual engine::Vec2 getBasePosition() const = 0;
  // The bag window's frame widget, or nullptr.
  virtual qv::Widget* viewBase() const = 0;
};

// The placing of one side window. The side window's own frame widget is the
// widget "view_base" of its skin.
class BagSideWindow {
 public:
  // The bag window a side window was opened with: its parent view, else the
  // first activation argument; nullptr when it is neither.
  static BaseView* hostView(BaseView& side, const ViewArgs& args);
  // Stands the side window beside the bag window (nothing without one).
  void place(BaseView& side, BaseView* host);
  // Puts the bag window back at its own place, the side window `name` going.
  void leave(const std::string& name);
  BagSideHost* host() const;

 private:
  std::weak_ptr<BaseView> host_;
};

}  // namespace game
