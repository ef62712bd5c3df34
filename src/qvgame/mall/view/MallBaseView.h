// The older shop window: one tab, "热 销", whose item page sells the rows of
// one shop page nine to a grid page, through the quantity popup, at the
// row's own price (the price the server charges).
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

namespace MallBaseConst {
inline constexpr int64_t ShownPage = 2;  // the one shop page the window sells
inline constexpr int PerGridPage = 9, Dots = 11;
inline constexpr int64_t MaxPerBuy = 99;
}  // namespace MallBaseConst

// The quantity bounds of one purchase of a row: at most 99, or what is left
// of a limited row; the bound-diamond page sells the whole rest at once.
struct MallBuyBounds {
  int64_t min = 1, max = 0;  // max 0 or less: sold out
};
MallBuyBounds mallBuyBounds(int64_t page, int64_t limit, int64_t bought);
// Grid pages for a number of rows, and the dot row's shift to the right.
inline int64_t mallGridPages(int64_t rows) { return (rows + MallBaseConst::PerGridPage - 1) / MallBaseConst::PerGridPage; }
inline float mallDotShift(int64_t pages) { return static_cast<float>(MallBaseConst::Dots - pages) * 30.0f / 2.0f; }

class MallBaseView : public BaseBigView4 {
  CLIENT_CLASS(MallBaseView, BaseBigView4, "qvgame.mall.view.MallBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
  // Openers choose the tab; there is one.
  void onClickPageIndex(int page);
};

class MallDetialView : public BaseView {
  CLIENT_CLASS(MallDetialView, BaseView, "qvgame.mall.view.MallDetialView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mallView.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  void showViewDetail(int64_t page);
  void updateLimit();
  // The purchase of the row at a position from 1 of the page's rows.
  void buy(size_t position);
  int64_t shownPage() const { return page_; }
  int currentGridPage() const { return gridPage_; }

 private:
  void fillTile(qv::Widget* tile, size_t position, const std::vector<core::Value>& rows);
  void drawDots(int gridPage);
  void drawMoney();
  int64_t page_ = MallBaseConst::ShownPage;
  int gridPage_ = 0;
  float dotsX_ = 0;
  bool dotsPlaced_ = false;
};

}  // namespace game
