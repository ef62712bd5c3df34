// The bag window: a tab frame of the bag itself (newBagView), recycling
// (newRecycleBag), the bag shop (newBagShop), the warehouse (newBagCangKu)
// and combining; the combining tab shows while its feature is open. Side
// windows (the older warehouse window, the older shop panel, the recycle
// page) stand beside it: it offers them its own place and its frame widget.
#pragma once

#include <optional>

#include "qvgame/bag/view/BagSideHost.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class bagBaseView : public BaseBigView4, public BagSideHost {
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

  // --- beside a side window ---
  void setBagViewOrgPos(const std::string& leaving = "") override;
  engine::Vec2 getBasePosition() const override;
  // The frame skin's root.
  qv::Widget* viewBase() const override;

  int curPageIndex = 0;

 private:
  std::optional<engine::Vec2> basePos_;
};

}  // namespace game
