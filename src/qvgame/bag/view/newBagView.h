// The bag tab: one screen of item cells (8 across, 5 down) for the filter row
// chosen in the menu beside it, the used-grid counter, the money and the
// tidy button. Cells beyond the bag's capacity are locked. One tap on an item
// opens its tip; two taps on the same item within the double-tap window wear
// it (gear) or use it. The grid follows item changes through a short wait:
// 0.1 s after the latest UpdateItemEnd, at once after a full list or a new
// capacity. The tidy button tidies the bag on the whole-bag row, is hidden on
// the equipment and item rows, and on the soul-stone, star-fate and rune rows
// leads to the window where those are worn. Choosing the soul-stone row has the
// server put that package in order. The first opening asks the server to delete
// broken records (item types below every kind) and remembers that it did.
#pragma once

#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class newBagView : public BaseView {
  CLIENT_CLASS(newBagView, BaseView, "qvgame.bag.view.newBagView")

 public:
  static constexpr int kCols = 8;
  static constexpr int kRows = 5;
  static constexpr int kCells = kCols * kRows;
  static constexpr int kMenuRows = 6;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newBagView.ui"); }

  void active(const ViewArgs& args) override;
  void deactive() override;
  // Selects filter row `row` (1 when absent or unknown).
  void doExt(int row);
  void refresh();

  // The tidy button's label on filter row `row` (empty where it is hidden).
  static const char* tidyLabel(int row);
  // The user-defaults flag set once the broken items were sent for deletion.
  static constexpr const char* kBrokenItemsFlag = "isDeleteBagItem";

  int lastIndex = 0;
  // Cells from this count on are locked (the whole-bag row) or hidden (the others).
  int64_t curCapacity = kCells;
  std::vector<core::Value> bagData;

 private:
  void onCell(int index);
  void onTidy();
  void deleteBrokenItems();
  void drawMoney();
  void refreshLater();
  void buildCells();

  core::TimerId refreshTimer_ = core::kNoTimer;
  core::TimerId tapTimer_ = core::kNoTimer;
  int64_t tapItem_ = 0;
  int taps_ = 0;
  bool built_ = false;
};

}  // namespace game
