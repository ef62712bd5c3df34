// The feature buttons of the map corner. A first row of seven slots takes
// the entries of RightTopMenu_ONE as their features open (a slot holds
// 100 + entry id, 100 when empty; the slots stay sorted, so the open entries
// sit at the right end in ascending id order and the rest of the row is
// hidden; when the row is full an entry shown only while its predicate holds
// takes the place of an always-shown one); the entries of RightTopMenu_TWO stand on a panel laid out on a
// grid of seven columns, right to left and top to bottom, the first cell
// left free. The feature gate decides what shows; a tap asks it again with
// the tip, then opens the entry's merged menu, follows its jump link (on the
// page of its first lit badge) or opens its window.
//
// The owner (the map corner view) hands over the widgets and says how a
// feature's gate, a named predicate, a named opening and the features that
// decorate their buttons answer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/qv/WidgetEvents.h"
#include "qvgame/hud/model/constData/HudDefine.h"

namespace qv {
class Widget;
class ListView;
}  // namespace qv

namespace game {

class HudMapButtons {
 public:
  static constexpr int kSlotCount = 7;
  static constexpr int kEmptySlot = 100;
  static constexpr int kPanelIdx = 100;  // a panel button's idx is 100 + its table index
  static constexpr int kPanelColumns = 7;
  // The features whose buttons carry a countdown.
  static constexpr int kCountdownFeatures[] = {2300, 1703, 11000, 11300, 11250, 13200};

  struct Host {
    // The feature gate; `tip` tells the player when the feature is closed.
    std::function<bool(int sysId, bool tip)> isOpen;
    // A named extra predicate of an entry (`checkOpen`).
    std::function<bool(const std::string& name)> predicate;
    // A named opening operation of an entry (`openFunc`).
    std::function<void(const std::string& name)> openFunc;
    // Binds a widget's "Clicked" (replacing an earlier binding).
    std::function<void(qv::Widget*, std::function<void(const qv::EventArgs&)>)> bindClick;
    // The picture a feature gives its entry's button, or nothing (its own icon stays).
    std::function<std::optional<std::string>(int entryId)> featurePicture;
    // The caption a feature gives its entry's button label, or nothing (an empty label).
    std::function<std::optional<std::string>(int entryId)> featureCaption;
    // Opens a window by its UI name; follows a jump link.
    std::function<void(const std::string& viewName)> openView;
    std::function<void(const std::string& link)> followLink;
    // The merged menu of an entry's children, at a world position.
    std::function<void(const std::vector<std::string>& child, const std::string& viewName, float x, float y)> openMenu;
    // A tap on a feature's button (it ends the feature's timed badges).
    std::function<void(int sysId)> tapped;
    // Whether a badge row's check lights it now.
    std::function<bool(int redId)> badgeLit;
    // Badges bound to and taken off a widget.
    std::function<void(int redId, qv::Widget*)> bindBadge;
    std::function<void(int redId, qv::Widget*)> unbindBadge;
    // The open-server day (1 on the first day).
    std::function<int64_t()> serverDay;
  };

  explicit HudMapButtons(Host host) : host_(std::move(host)) {}

  // Takes the widgets: the first-row list, the panel and the button template.
  void build(qv::ListView* list1, qv::Widget* btnPanel, qv::Widget* templ);
  // Re-evaluates every entry.
  void checkOpen();
  // Takes a first-row entry out of its slot (row 2 changes nothing).
  void removeMenu(int row, int id);
  // Re-applies an entry's picture rule (defaults: the button showing it, its icon).
  void resetItemImg(int id, qv::Widget* btn = nullptr, std::optional<std::string> path = std::nullopt);
  qv::Widget* getBtnNodeById(int id) const;
  // "ItemAdd" of the first-row list.
  void onItemAdd(const qv::EventArgs& args);
  // Shows or hides a panel entry by its id and lays the panel out again when
  // that changed; returns whether it shows.
  bool setPanelEntryShown(int id, bool shown);
  // Lays the panel's visible buttons out on the grid.
  void updateBtnPanel();
  // The page-picked link of an entry.
  std::string pageLink(const HudDefine::MenuEntry& entry) const;
  // The tap on a feature button.
  void onTap(qv::Widget* btn);

  // --- state, for the corner's timer and for tests ---
  const std::array<int, kSlotCount>& slots() const { return slots_; }
  bool holdsSlot(int id) const { return havaOpen_.count(id) != 0; }
  // The buttons that carry a countdown, by feature id.
  const std::map<int, qv::Widget*>& actBtns() const { return actBtns_; }
  // A panel cell (column from the right, row from the top, both from 1) of a grid place.
  static std::pair<int, int> cellOf(int k);
  static float cellX(int column) { return 513.0f - 83.0f * static_cast<float>(column - 1); }
  static float cellY(int row) { return 140.0f - 86.0f * static_cast<float>(row - 1); }

 private:
  const HudDefine::MenuEntry* firstRowEntry(int id) const;
  const HudDefine::MenuEntry* entryOfIdx(int id, int idx) const;
  bool entryOpen(const HudDefine::MenuEntry& e) const;
  void addMenu(const HudDefine::MenuEntry& e);
  void sortSlots();
  void updateFirstRow();
  void refresh();
  void refreshButton(qv::Widget* btn, const HudDefine::MenuEntry* entry, int idx);
  void rebindBadge(qv::Widget* btn, const char* child, const char* param, int redId);
  void decorateCountdown(qv::Widget* btn, int sysId);

  Host host_;
  qv::ListView* list1_ = nullptr;
  qv::Widget* panel_ = nullptr;
  qv::Widget* templ_ = nullptr;
  std::array<int, kSlotCount> slots_{};
  std::set<int> havaOpen_;
  std::map<int, qv::Widget*> allMenuBtn_;    // list position 1..7 -> item
  std::map<size_t, qv::Widget*> btnTable_;   // RightTopMenu_TWO index (from 1) -> button
  std::map<int, qv::Widget*> saveMainBtns_;  // entry id -> the button showing it
  std::map<int, qv::Widget*> actBtns_;       // feature id -> button with a countdown
};

}  // namespace game
