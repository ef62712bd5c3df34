// The combining tab: turns materials of the bag into a target item by a
// formula of the item-formula table. A two-level menu (menu entry, then
// target item) picks the formula; the panel shows the target, the materials
// with owned and needed counts and how many combinations the next request
// asks for; the combine button sends one request and the window follows the
// item updates that come back (0.2 s after the last qualifying count change).
//
// Menu ids: first-level rows count from 1 among the shown entries, a
// second-level row is first position * 100 + its position among the shown
// formulas of its entry (at most 9 per entry).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/uiutil/WidgetKit.h"
#include "platform/engine/Weak.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class newBagCombine : public BaseView {
  CLIENT_CLASS(newBagCombine, BaseView, "qvgame.bag.view.newBagCombine")

 public:
  static constexpr double kRefreshDelay = 0.2;
  // Entries (from 1 in the combining menu) with rules of their own.
  static constexpr int kLateEntry = 2;  // opened by itself only late in the game
  static constexpr int kBookEntry = 3;  // asks before combining, never jumps by itself

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newBagCombine.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;

  // Whether a target item type is offered in the menu: it has an item
  // record for the player's profession (or every one), a formula, and the
  // server merge is old enough for it.
  static bool isOffered(int64_t targetType);

  // Sets the ids selected when the menu is built and builds it again; the
  // formula already selected stays as it is.
  void initSelectItem(int firstId = 1, int secondId = 101);

  void onAdd();
  void onSub();
  void onCombine();
  void onHelp();

  // --- what the window shows ---
  struct Shown {
    int entry = 0;                  // position in the combining menu, from 1
    std::vector<int64_t> formulas;  // offered target item types, in menu order
  };
  const std::vector<Shown>& shown() const { return shown_; }
  // The menu entry (from 1) of the current first-level row; 0 for none.
  int currentEntry() const { return curEntry_; }
  // Position (from 1) of a menu entry's first-level row; 0 when it has none.
  int positionOf(int entry) const;
  int currentFormulaId() const { return curFormulaId_; }
  int64_t target() const { return target_; }
  int64_t craftable() const { return craftable_; }
  int64_t chosenCount() const { return chosen_; }
  int initialFirst() const { return initFirst_; }
  int initialSecond() const { return initSecond_; }
  // First-level row at a shown position (from 1) and second-level row by
  // id while it is in the list; nullptr otherwise.
  qv::Widget* firstRow(int position) const;
  qv::Widget* secondRow(int id) const;
  // Material tile k (from 0) of the shown formula.
  qv::Widget* materialTile(size_t k) const;
  size_t materialCount() const { return materials_.size(); }
  // Whether a refresh waits for the end of a burst of count changes.
  bool refreshPending() const { return refreshTimer_ != core::kNoTimer; }

 private:
  struct Material {
    engine::Weak<qv::Widget> tile;
    int64_t itemType = 0;
    int64_t per = 0;  // needed for one combination
  };
  // The shown position (from 1) of a menu entry, 0 when it has no row.
  // The id of the first offered formula of the entry at a shown position
  // that can be made now.
  std::optional<int> firstCraftableId(int position) const;
  // The target item type behind a second-level id, 0 for none.
  int64_t targetOf(int id) const;
  void chooseInitial();
  void buildMenu();
  void onFirstRow(int position, bool expanded);
  void onSecondRow(int id);
  void showFormula(int id);
  void refreshMaterials();
  void refreshCountButtons();
  void refreshLabels();
  void setArrows(int current, bool expanded);
  void onCountChange(const core::Value& e);
  void refreshLater();
  void autoJump();
  void send(const std::vector<int64_t>& ids);

  std::vector<Shown> shown_;
  std::vector<engine::Weak<qv::Widget>> firstRows_;
  std::vector<std::pair<int64_t, engine::Weak<qv::Widget>>> badges_;  // badge id, row it is bound to
  std::vector<std::vector<engine::Weak<qv::Widget>>> secondRows_;
  core::WidgetKit::ListMenuOps menuOps_;
  int curEntry_ = 0;
  int curFormulaId_ = 0;
  int64_t target_ = 0;
  std::vector<Material> materials_;
  int64_t craftable_ = 1;
  int64_t chosen_ = 1;
  int64_t lastChosen_ = 1;
  int jumpEntry_ = 0;
  std::optional<int> jumpFormula_;
  int initFirst_ = 1;
  int initSecond_ = 101;
  core::TimerId refreshTimer_ = core::kNoTimer;
};

}  // namespace game
