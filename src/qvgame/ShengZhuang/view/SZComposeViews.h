// Making holy armour: the compose window (one tab per open set), whose page
// lists a set's slots with the levels of each slot's pieces and composes a
// level-1 piece from materials or raises the worn one; and the armour page,
// whose set list and eight cells raise a worn piece of the chosen set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/uiutil/WidgetKit.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class SZComposeBaseView : public BaseBigView3 {
  CLIENT_CLASS(SZComposeBaseView, BaseBigView3, "qvgame.ShengZhuang.view.SZComposeBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The tab's set is stored before its page draws itself.
  bool selectPage(int index) override;
};

class SZComposeView : public BaseView {
  CLIENT_CLASS(SZComposeView, BaseView, "qvgame.ShengZhuang.view.SZComposeView")

 public:
  static constexpr int kSlots = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/SZComposite.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void addAllGlobalEventHandler() override;
  // The menu's slot entry: opening it (expanded) or closing it again.
  void onSlotEntry(int slot, bool expanded);
  // A level entry of the open slot, by its id slot * 100 + chain position.
  void onLevelEntry(int id);
  // Opens or closes a slot entry as a tap on it does.
  void tapSlot(int slot);
  void onCompose();
  int64_t shownPiece() const { return piece_; }
  const std::string& tipText() const { return tip_; }
  int set() const { return set_; }
  int openSlot() const { return firstIndex_; }
  int levelId() const { return secondId_; }
  // The level entries the menu lists under a slot: its worn level and one more.
  int levelsListed(int slot) const;
  // The level chain of a slot: the level-1 piece, then each upgrade's target.
  static std::vector<int64_t> chainOf(int64_t set, int64_t slot);

 private:
  void rebuild();
  void showPiece(int64_t piece);
  void send();
  int set_ = 1;
  int firstIndex_ = 1;       // the slot entry last opened
  int secondId_ = 0;         // the level entry last chosen
  bool firstChanged_ = false;  // a slot entry opened or closed since the last level choice
  int64_t piece_ = 0;
  std::string tip_;
  core::WidgetKit::ListMenuOps menu_;
  core::TimerId refresh_ = core::kNoTimer;
};

class SZShengJiaView : public BaseView {
  CLIENT_CLASS(SZShengJiaView, BaseView, "qvgame.ShengZhuang.view.SZShengJiaView")

 public:
  static constexpr int kSlots = 8;
  static constexpr int kSets = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/SZShengJiaView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onSet(int set);
  void onCell(int slot);
  void onViewButton(int which);
  void onUp();
  int set() const { return set_; }
  // The chosen piece's item id, 0 when none.
  int64_t chosenId() const;

 private:
  void drawCells();
  void drawUpgrade();
  int set_ = 1;
  int viewType_ = 2;
  int slot_ = 1;
  core::Value chosen_;
};

}  // namespace game
