// The daily rebate's window: the daily and VIP ladders on two tabs, each a
// list of rewards sorted claimable first, then not yet reached, then taken.
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class MeiRiFanLiBaseView : public BaseView {
  CLIENT_CLASS(MeiRiFanLiBaseView, BaseView, "qvgame.MRFL.view.MeiRiFanLiBaseView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/MeiRiFanLi.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  // Shows a ladder (1 daily, 2 VIP), as its tab does.
  void doChange(int64_t ladder);
  int64_t ladder() const { return ladder_; }

 private:
  void updateView();
  int64_t ladder_ = 1;
};

}  // namespace game
