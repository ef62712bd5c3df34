// The bag tab: a scrolled grid of item tiles (8 across) as large as the
// package of the filter row chosen in the menu beside it, the used-grid
// counter, the money and the tidy button. On the whole-bag row tiles beyond
// the bag's capacity are locked and name the VIP level that opens them; the
// other rows hide them. One tap on an item opens its tip; two taps on the
// same item within the double-tap window wear it (gear) or use it. A change
// of one record of the bag redraws its tile at once; the filtered rows wait
// for the end of a batch of changes and redraw 0.1 s later. The tidy button
// tidies the bag on the whole-bag row, is hidden on the equipment and item
// rows, and on the soul-stone, star-fate and rune rows leads to the window
// where those are worn. Choosing the soul-stone row has the server put that
// package in order. The first opening asks the server to delete broken
// records (item types below every kind) and remembers that it did.
#pragma once

#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class newBagView : public BaseView {
  CLIENT_CLASS(newBagView, BaseView, "qvgame.bag.view.newBagView")

 public:
  static constexpr int kCols = 8;
  static constexpr int kMenuRows = 6;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/newBagView.ui"); }

  void active(const ViewArgs& args) override;
  void deactive() override;
  // Selects filter row `row` (1 when absent or unknown).
  void doExt(int row);
  void refresh();

  // The tidy button's label on filter row `row` (empty where it is hidden).
  static const char* tidyLabel(int row);
  // The tiles the grid of filter row `row` offers (its package's size).
  static int64_t gridSize(int row);
  // The picture of locked tile n (from 1) of the whole-bag row.
  static std::string lockPicture(int64_t n);
  // The tile widget of tile n (from 1) while its grid row is built, or nullptr.
  qv::Widget* tile(int64_t n) const;
  // The user-defaults flag set once the broken items were sent for deletion.
  static constexpr const char* kBrokenItemsFlag = "isDeleteBagItem";

  int lastIndex = 0;
  // Grid rows of the filter row shown.
  int pageNum = 0;
  // Tiles beyond this count are locked (the whole-bag row) or hidden (the others).
  int64_t curCapacity = 0;
  std::vector<core::Value> bagData;

 private:
  void onCell(int64_t n);
  void onTidy();
  void deleteBrokenItems();
  void drawMoney();
  void drawCount();
  void refreshLater();
  // Sets the grid's size from the shown row's package.
  void sizeGrid();
  void fillRow(qv::Widget* row, int index);
  void drawTile(int64_t n, qv::Widget* t);
  // Fetches the shown row's list again and redraws every built grid row.
  void redrawAll();
  void onUpdateItem(const core::Value& record);
  // Redraws the tiles of the shown list's equipment in the slot group of an item type.
  void redrawMatching(int64_t itemType);

  core::TimerId refreshTimer_ = core::kNoTimer;
  core::TimerId tapTimer_ = core::kNoTimer;
  int64_t tapItem_ = 0;
  int taps_ = 0;
};

}  // namespace game
