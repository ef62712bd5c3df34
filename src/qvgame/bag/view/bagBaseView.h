// The bag window: a tab frame of the bag itself (newBagView), recycling,
// the bag shop (newBagShop), the warehouse (newBagCangKu) and combining.
// Recycling is not drawn yet, so its tab stays out; the combining tab shows
// while its feature is open.
#pragma once

#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class bagBaseView : public BaseBigView4 {
  CLIENT_CLASS(bagBaseView, BaseBigView4, "qvgame.bag.view.bagBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);

  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
  void onChangePage(int index, BaseView* page) override { curPageIndex = index; (void)page; }
  std::optional<bool> showPageBtn(int) override { return true; }
  int getPageIndex() const { return curPageIndex == 0 ? 1 : curPageIndex; }
  // Makes tab `index` current and hands `ext` to its page (the bag tab takes a filter row).
  void changePage(int index, int ext);

  int curPageIndex = 0;
};

}  // namespace game
