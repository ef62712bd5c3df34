// The widget manager: the root widget under which every skin is loaded,
// widget creation by kind, skin loading, touch routing, text input focus, and
// the per-frame step of widget actions and animations.
//
// Headless, the root widget is not on the running scene; the manager is
// stepped by update(dt) (the frame driver calls it each frame, the test host
// does it in tick()).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"
#include "platform/qv/SkinDocument.h"
#include "platform/qv/Widget.h"

namespace qv {

class EditBox;

class WidgetManager {
 public:
  static WidgetManager& getSingleton();

  // The root widget (kind "Widget", name "root"), sized to the screen.
  Widget* getRootWidget();
  // Destroys everything below the root, drops focus, touches and tracked
  // widgets; settings (screen size, search paths, fonts) stay.
  void reset();

  void setScreenSize(const engine::Size& size);
  engine::Size getScreenSize() const { return screenSize_; }

  // A new widget of a kind, autoreleased; raises for an unknown kind.
  Widget* createWidget(const std::string& kind, const std::string& name = "");
  // Destroys a widget and its subtree ("Destroy" events, then detached).
  void destroyWidget(Widget* widget);

  // --- skins ---
  // Builds the widget tree of a skin file (not attached anywhere). The file is
  // found in the resource groups, then the engine's search paths, then the
  // manager's own; an absolute path is read as it is. Relative names that
  // climb out of their folder are never found. Throws SkinError naming the file and the place.
  Widget* buildSkin(const std::string& file);
  // Builds a tree from skin text (`file` is used in messages).
  Widget* buildSkinFromText(const std::string& text, const std::string& file);
  Widget* buildFromDocument(const SkinDocument& doc);
  // Reads a resource as text; throws when it cannot be found.
  std::string readResource(const std::string& file) const;
  std::optional<std::string> resolveResource(const std::string& file) const;
  void addSearchPath(const std::string& folder);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  void clearSearchPaths() { searchPaths_.clear(); }

  // --- UI resource definitions and pictures ---
  // Reads a JSON record {"pictures": {"name.png": [w, h], ...},
  // "groups": {"ui/plist/icom": ["a.png", ...]}}; throws on bad input.
  void loadUIResourceConfig(const std::string& file);
  void setPictureSize(const std::string& picture, const engine::Size& size) { pictureSizes_[picture] = size; }
  std::optional<engine::Size> pictureSize(const std::string& picture) const;
  using PictureSizeProvider = std::function<std::optional<engine::Size>(const std::string&)>;
  // Asked for pictures the definitions do not list (the texture cache).
  void setPictureSizeProvider(PictureSizeProvider provider) { pictureSizeProvider_ = std::move(provider); }
  // Marks a resource group (a sprite sheet set) as loaded ahead of use.
  void preloadResourceGroup(const std::string& group) { preloaded_.insert(group); }
  bool isResourceGroupPreloaded(const std::string& group) const { return preloaded_.count(group) != 0; }

  // --- text defaults ---
  void setDefaultFontName(const std::string& font) { defaultFont_ = font; }
  const std::string& getDefaultFontName() const { return defaultFont_; }
  void setUseDefaultFontOnly(bool on) { defaultFontOnly_ = on; }
  bool isUseDefaultFontOnly() const { return defaultFontOnly_; }

  // --- touches (world coordinates) ---
  // True when a widget took the touch.
  bool touchBegan(int id, const engine::Vec2& point);
  void touchMoved(int id, const engine::Vec2& point);
  void touchEnded(int id, const engine::Vec2& point);
  void touchCancelled(int id);
  // The widget a touch at the point would reach (topmost touch-enabled
  // visible widget under it), or nullptr.
  Widget* hitWidget(const engine::Vec2& point);
  // Moves farther than this turn a touch on a scroll container's child into a scroll.
  static constexpr float kScrollThreshold = 10.0f;

  // --- text input ---
  void setFocus(EditBox* box);
  EditBox* getFocus() const;
  // Types into the focused edit box (nothing without focus).
  void insertText(const std::string& text);
  void deleteBackward();
  // Closes the input method: the focused edit box raises "DetachWithIme".
  void detachWithIme();
  // The Return key: the focused edit box raises "Return" (with its text),
  // then the input method closes.
  void returnKey();

  // --- frame ---
  void update(float dt);
  // Has the director's scheduler call update(dt) every frame, and puts a
  // touch listener before the scene graph's, so widgets hear each touch first
  // and keep the ones they take (again after a purge of the director;
  // attaching twice keeps one of each).
  void attachToDirector();
  void detachFromDirector();
  // The fixed priority of the widget system's touch listener.
  static constexpr int kTouchPriority = -100;
  void trackActions(Widget* widget) { track(widget); }
  void trackUpdates(Widget* widget) { track(widget); }

 private:
  WidgetManager();
  void track(Widget* widget);
  Widget* hit(Widget* w, const engine::Vec2& p);
  Widget* build(const SkinNode& node, const std::string& file);

  engine::RefPtr<Widget> root_;
  engine::Size screenSize_{1280, 720};
  std::vector<std::string> searchPaths_;
  std::map<std::string, engine::Size> pictureSizes_;
  PictureSizeProvider pictureSizeProvider_;
  std::set<std::string> preloaded_;
  std::string defaultFont_;
  bool defaultFontOnly_ = false;

  struct Touch {
    engine::Weak<Widget> target;
    engine::Weak<Widget> scroller;
    engine::Vec2 start;
    bool left = false;
    bool scrolling = false;
  };
  std::map<int, Touch> touches_;
  engine::Weak<Widget> focus_;
  std::map<Widget*, engine::Weak<Widget>> tracked_;
  engine::RefPtr<engine::EventListener> touchListener_;
};

}  // namespace qv
