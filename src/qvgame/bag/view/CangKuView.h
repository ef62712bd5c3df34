// The older warehouse window: the warehouse alone, in pages of 30 tiles
// (6 lines of 5), opened by its UI name beside a bag window that its opener
// hands to it (as its parent view or first activation argument). Tiles
// within the warehouse's capacity show its items (two taps on one take it
// out, one tap opens its tips with a take-out button); tiles beyond it are
// locked, and a tap on one offers to buy every grid up to it for diamonds.
// A tidy button tidies the warehouse from the page shown; eight markers name
// the page. The warehouse's contents are asked for once per opening, the
// first time the middle of the grid is drawn; the full list that answers
// redraws the grid.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/base/ResetPageGridView.h"
#include "core/managers/TimerManager.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/bag/view/BagSideHost.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class CangKuView : public BaseView {
  CLIENT_CLASS(CangKuView, BaseView, "qvgame.bag.view.CangKuView")

 public:
  static constexpr int kLines = 6;
  static constexpr int kColumns = 5;
  static constexpr int kTilesPerPage = kLines * kColumns;
  static constexpr int kMarkers = 8;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/cangkuView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;

  // The warehouse capacity the server gave (the bag's when it gave none,
  // the open grids of a new role when neither is known).
  static int64_t warehouseCapacity();
  // The tiles the grid offers and its pages.
  static int64_t tileCount();
  static int pageCount();

  int64_t capacity() const { return m_capacity_ck; }
  bool askedForContents() const { return !m_SendData_CK; }
  // The page shown, from 1.
  int page() const;
  void showPage(int page);
  // The tile widget of tile n (from 1) while its page is built, or nullptr.
  qv::Widget* tile(int64_t n) const;
  // A tap on tile n: an item's tap routine, or the purchase of locked grids.
  void onTap(int64_t n);
  void onTidy();
  void drawSpace();

 private:
  void onPageAdd(qv::Widget* pageWidget, int index);
  void onPageChanged(int index);
  void drawTile(int64_t n, qv::Widget* t);
  void redrawTile(int64_t n);
  void lockTile(qv::Widget* t);
  void offerGrids(int64_t n);
  void takeOut(int64_t itemId);
  void onUpdateItem(const core::Value& record);
  void onCapacity();
  void onFullList();

  int64_t m_capacity_ck = 0;
  int64_t m_oldCapacity = 0;
  BagModel::Grid cangKuData;
  bool m_SendData_CK = true;
  std::unique_ptr<core::ResetPageGridView> grid_;
  BagSideWindow side_;
};

}  // namespace game
