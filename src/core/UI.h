// The view manager: opens, shows, hides and closes views by UI name. Each
// name is a row of the UI list (core::UIDefine); opening it again re-shows
// the loaded view; at most one view of the full-screen order group is open;
// among shown views of style MODAL or PROP only the newest carries the mask.
// Every change is announced on the bus with UIOpen, UIShow, UIHide, UIClose.
// A closed view is destroyed 0.01 s later on the frame scheduler.
//
// One instance per runtime, reached as the game object's UI.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/View.h"
#include "platform/qv/ColourValue.h"

namespace core {

struct UIRow;

inline constexpr qv::ColourValue UI_MASK_COLOR{0, 0, 0, 0.7f};

class UI {
 public:
  static UI& instance();
  UI();

  // The game's builder of views, kept for the process (a restart keeps it).
  static void installViewMaker(std::shared_ptr<ViewMaker> maker);
  static ViewMaker* viewMaker();

  std::shared_ptr<View> open(const std::string& name, View* parent = nullptr,
                                       const ViewArgs& args = {});
  void close(const std::string& name);
  void closeAllTopUI();
  View* show(const std::string& name);
  void hide(const std::string& name);
  bool isOpened(const std::string& name) const;
  View* getOpenedUI(const std::string& name) const;
  View* getOpenedUI2(const std::string& name) const { return getOpenedUI(name); }
  bool isCached(const std::string& name) const;
  bool isFullScreenOpened() const;
  bool isBigDialogOpened() const { return false; }

  const std::vector<View*>& topUIs() const { return top_uis_; }
  const std::vector<View*>& modalUIs() const { return modal_uis_; }
  const std::optional<std::string>& currentFullScreenUI() const { return cur_fullscreen_ui_; }
  bool isOpenLocked() const { return open_lock_; }

  // Plays UI sound 1 (open) or 2 (close); the game object wires it to its audio.
  std::function<void(int)> playUISound;
  // The feature gate: whether feature `sysId` is open for the player (with
  // `tell`, the gate tells the player why not). Open when unset.
  std::function<bool(int sysId, bool tell)> isOpenSys;

 private:
  void clearMask(View* v);
  // How far a window (or the window of a page) was moved beneath the windows
  // of its order opened after it (0 or less).
  int movedBy(const View& v) const;
  void sinkBeneath(const View& opened, int order);
  void removeEarliest(View* v);

  std::vector<View*> top_uis_;
  std::map<std::string, std::shared_ptr<View>> uis_;
  bool open_lock_ = false;
  qv::ColourValue mask_color_ = UI_MASK_COLOR;
  std::vector<View*> modal_uis_;
  std::optional<std::string> cur_fullscreen_ui_;
};

}  // namespace core
