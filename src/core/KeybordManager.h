// KeybordManager: the keyboard of the root scene. On the desktop build the
// function keys run developer tools; on Android the back key asks to quit; on
// other platforms nothing listens. The tools belong to other features, which
// install them here (an unset tool does nothing).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"

class KeybordManager {
 public:
  enum class Platform { Desktop, Android, Ios };

  static KeybordManager& instance();
  KeybordManager() = default;
  ~KeybordManager();

  // The platform the listener is made for (the SDK bridge's flags); desktop by default.
  static void setPlatform(Platform p);
  static Platform platform();

  // Registers the keyboard listener with the scene-graph priority of `ccnode`.
  void openKeyboard(engine::Node* ccnode);
  bool isOpen() const { return listener_ != nullptr; }

  // Developer tools run by the desktop keys.
  struct Tools {
    std::function<void()> showMapRect;           // F1: the scene controller's walk grid
    std::function<void(int page)> openGmView;    // F2 (page 0), F3 (page 1)
    std::function<void(const std::string&)> reloadModule;  // F4, F5: reload and run a debug module
    std::function<void()> outputPoolNode;        // F10: the scene view's node pool
    std::function<void()> toggleAutoBattle;      // F6: automatic play's auto-battle on or off
    std::function<void()> quit;                  // Android back key: the SDK bridge's quit
  };
  Tools tools;

  // Module names reloaded by F4 and F5.
  static constexpr const char* AUTOCOMPLETE_MODULE = "testAutocomplete";
  static constexpr const char* DEBUG_MODULE = "qvgame.debug.DebugScript";

  // Handlers of the listener (public so the platform tests can drive them).
  void onKeyPressed(engine::KeyCode) {}
  void onKeyReleased(engine::KeyCode code);

 private:
  void reopenGmView(int page);
  engine::EventListenerKeyboard* listener_ = nullptr;
  bool profilerLoaded_ = false;
};
