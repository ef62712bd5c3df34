// The friend and mail window: a tab frame with the friend page and the mail page.
#pragma once

#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class maillBaseView : public BaseBigView4 {
  CLIENT_CLASS(maillBaseView, BaseBigView4, "qvgame.friend.view.maillBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
  void onChangePage(int index, BaseView* page) override {
    curPage = index;
    (void)page;
  }
  std::optional<bool> showPageBtn(int) override { return true; }
  int curPage = 0;
};

}  // namespace game
