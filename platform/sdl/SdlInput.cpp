/*
 * Turns SDL events into engine touches, key events, application events and edit-box text. The
 * caller passes events one at a time to handle(), whose false result means quit; an event it
 * ignores still gives true. Two flags carry state between events: mouseDown_ lets a move, end or
 * cancel go out only after a begin, and background_ drops repeated window states. Keys pass the
 * focused edit box first, and what it does not take goes through engineKeyFor to the dispatcher.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/engine/Director.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"

namespace sdl {

engine::KeyCode engineKeyFor(int k) {
  using K = engine::KeyCode;
  // The three range cases need consecutive codes on both sides: SDLK_c is 2 past SDLK_a, so it
  // gives KEY_A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<K>(static_cast<int>(K::KEY_A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<K>(static_cast<int>(K::KEY_0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<K>(static_cast<int>(K::KEY_F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return K::KEY_ESCAPE;
    case SDLK_AC_BACK: return K::KEY_BACK;
    case SDLK_BACKSPACE: return K::KEY_BACKSPACE;
    case SDLK_TAB: return K::KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return K::KEY_ENTER;
    case SDLK_SPACE: return K::KEY_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return K::KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return K::KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return K::KEY_ALT;
    case SDLK_LEFT: return K::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return K::KEY_RIGHT_ARROW;
    case SDLK_UP: return K::KEY_UP_ARROW;
    case SDLK_DOWN: return K::KEY_DOWN_ARROW;
    default: return K::KEY_NONE;
  }
}

void DesktopInput::toBackground(bool background) {
  // Background and foreground events strictly alternate. A restore with no minimise before it,
  // such as leaving the maximised state, sends nothing.
  if (background == background_) return;
  background_ = background;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  if (background) {
    // The touch is cancelled first, so listeners see it end before they hear of the background.
    liftFinger();
    dispatcher->dispatchCustomEvent(engine::EVENT_COME_TO_BACKGROUND);
  } else {
    dispatcher->dispatchCustomEvent(engine::EVENT_COME_TO_FOREGROUND);
  }
}

// A finger held while the window goes away is lifted where it was.
void DesktopInput::liftFinger() {
  if (!mouseDown_) return;
  mouseDown_ = false;
  engine::Director::getInstance()->getEventDispatcher()->handleTouchCancelled(kMouseFinger, engine::Vec2());
}

bool DesktopInput::handle(const SDL_Event& e) {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  auto& widgets = qv::WidgetManager::getSingleton();
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        liftFinger();
      else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        toBackground(true);
      else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
        toBackground(false);
      else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
        return false;
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // A second press while the finger is down is swallowed, so touches never nest.
      if (e.button.button != SDL_BUTTON_LEFT || mouseDown_) return true;
      mouseDown_ = true;
      dispatcher->handleTouchBegan(kMouseFinger, toDesign_(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (mouseDown_)
        dispatcher->handleTouchMoved(kMouseFinger, toDesign_(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release that comes after liftFinger() is dropped here, so a cancelled touch is not ended
      // a second time.
      if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
      mouseDown_ = false;
      dispatcher->handleTouchEnded(kMouseFinger, toDesign_(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_TEXTINPUT:
      if (widgets.getFocus()) widgets.insertText(e.text.text);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Editing keys belong to the edit box that has the focus.
      if (widgets.getFocus()) {
        // This comes before the repeat check below, so holding Backspace keeps deleting.
        if (down && e.key.keysym.sym == SDLK_BACKSPACE) {
          widgets.deleteBackward();
          return true;
        }
        if (down && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
          widgets.returnKey();
          return true;
        }
        // Their presses went to the edit box, so their releases are kept from the key listeners
        // too.
        if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN) return true;
        // Printable keys arrive as text; they are not hot keys while typing.
        if (e.key.keysym.sym >= SDLK_SPACE && e.key.keysym.sym < 127) return true;
      }
      // Auto-repeat is dropped, so a held key reaches the listeners as one press; releases pass.
      if (down && e.key.repeat) return true;
      engine::KeyCode code = engineKeyFor(e.key.keysym.sym);
      if (code != engine::KeyCode::KEY_NONE) dispatcher->handleKey(code, down);
      return true;
    }
    default:
      return true;
  }
}

}  // namespace sdl
