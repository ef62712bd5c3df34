// The window manager of the older panel layer: windows (controls or panels)
// registered by name and module path, opened onto the root scene's UI layer
// in a stack, closed by name and kept for reuse, with effects (a dimming
// mask, scaling in, closing on any touch) and the touch routing of the layer.
//
// The running client's windows use the view manager (core::UI) instead; the
// old layer is reached only by its own windows and by direct callers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/oldui/Control.h"

namespace oldui {

// Effect flags a window's uiEffect() returns.
namespace UI_EFFECT {
inline constexpr int kNone = 0;
inline constexpr int kGray = 1;        // a dimming mask behind the window
inline constexpr int kScaleIn = 2;     // grows in when opened
inline constexpr int kScaleOut = 4;    // shrinks away when closed
inline constexpr int kFull = 8;        // covers the whole screen
inline constexpr int kTouchClose = 16; // any touch closes it
}  // namespace UI_EFFECT

// The old effect constants and the control weight table of the view definitions.
namespace UIDefine {
inline constexpr int UI_EFFECT_TOUCHCLOSE = UI_EFFECT::kTouchClose | UI_EFFECT::kGray;
inline constexpr int UI_EFFECT_TOUCHCLOSE_TRANSPARENT = UI_EFFECT::kTouchClose;
inline constexpr int UI_EFFECT_MASK = UI_EFFECT::kGray;
// Control weight per kind for panels built over frames (1 for kinds not listed).
const std::map<std::string, int>& UI_SKIN_WEIGHT();
}  // namespace UIDefine

class UIManager {
 public:
  // A window that stands above every other and is not part of the stack.
  static constexpr int FIRST_TEMP_LABEL = 32;
  static constexpr int BASE_Z = 100;

  using Factory = std::function<ControlPtr(const std::vector<core::Value>& args)>;
  // Registers a window kind under its name and module path (process-wide).
  static void registerWindow(const std::string& name, const std::string& path, Factory factory);

  // The root scene and the layer that windows go on (a test or the client sets them).
  static void setRoot(core::DisplayObject* scene, core::DisplayObject* uiLayer);
  static core::DisplayObject* currentScene();
  static core::DisplayObject* uiLayer();

  static Control* openUI(const std::string& name, const std::vector<core::Value>& args = {});
  static void closeUI(const std::string& name);
  static bool isUIOnTopByName(const std::string& name);
  static Control* getFrontUI();
  static Control* getCachedUI(const std::string& name);
  static Control* getOpenedUI(const std::string& name);
  static Control* getCurrentUI();
  static Control* addUI(const std::string& path, const std::vector<core::Value>& args = {});
  static Control* addChildUI(const std::string& path, const std::vector<core::Value>& args = {});
  static void removeUI(Control* window);
  // Closes every window and forgets the kept ones.
  static void closeAll();

  // The touch routing of the layer: one phase at a world point. A touch that
  // ends on the control it began on is a click.
  static void touch(core::EventId phase, double x, double y);
  // The topmost touch-enabled control under a world point within a window.
  static Control* hitTest(Control& window, double x, double y);

  // The dimming mask of an open window, or nullptr.
  static core::DisplayObject* maskOf(const std::string& name);

  struct State;
  static State& state();
};

namespace detail {
struct WindowRegistrar {
  WindowRegistrar(const std::string& name, const std::string& path, UIManager::Factory f) {
    UIManager::registerWindow(name, path, std::move(f));
  }
};
}  // namespace detail

}  // namespace oldui

#define OLDUI_CAT2(a, b) a##b
#define OLDUI_CAT(a, b) OLDUI_CAT2(a, b)
// Registers a window kind beside its class.
#define OLDUI_REGISTER_WINDOW(name, path, factory) \
  static ::oldui::detail::WindowRegistrar OLDUI_CAT(oldWindow_, __LINE__)(name, path, factory)
