// Desktop input: the mouse acts as one finger (press, move, release), keys go
// to the engine's keyboard listeners, typed text goes to the focused edit box,
// and the window being minimised or restored sends the application's
// background and foreground events. A window that merely loses the focus
// keeps running (another program in front is no reason to stop the frame
// loop); only a finger held at that moment is lifted.
#pragma once

#include <functional>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Geometry.h"

union SDL_Event;

namespace sdl {

// The engine key of an SDL key code (KEY_NONE for keys the engine lacks).
engine::KeyCode engineKeyFor(int sdlKeycode);

class DesktopInput {
 public:
  // Output pixel to design point (the renderer's mapping).
  using ToDesign = std::function<engine::Vec2(float px, float py)>;
  explicit DesktopInput(ToDesign toDesign) : toDesign_(std::move(toDesign)) {}

  // Handles one event; false when the event asks the application to quit.
  bool handle(const SDL_Event& event);

  bool isMouseDown() const { return mouseDown_; }
  bool isInBackground() const { return background_; }
  // The finger id the mouse plays.
  static constexpr int kMouseFinger = 0;

 private:
  void toBackground(bool background);
  void liftFinger();
  ToDesign toDesign_;
  bool mouseDown_ = false;
  bool background_ = false;
};

}  // namespace sdl
