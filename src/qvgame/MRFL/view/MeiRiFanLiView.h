// The daily rebate's window: a tab frame with the daily and the VIP ladder,
// both shown by one page view, a list of rewards sorted claimable first,
// then not yet reached, then claimed.
#pragma once

#include <cstdint>

#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class MeiRiFanLiBaseView : public BaseBigView {
  CLIENT_CLASS(MeiRiFanLiBaseView, BaseBigView, "qvgame.MRFL.view.MeiRiFanLiBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int index, BaseView* page) override;

 private:
  core::TimerId openTimer_ = core::kNoTimer;
};

class MeiRiFanLi : public BaseView, public MRFLPageApi {
  CLIENT_CLASS(MeiRiFanLi, BaseView, "qvgame.MRFL.view.MeiRiFanLi")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/MeiRiFanLi.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Shows a ladder (1 daily, 2 VIP).
  void doChange(int64_t ladder) override;
  // The shown ladder sorted again and redrawn.
  void updateView() override;
  int64_t ladder() const { return ladder_; }

 private:
  void draw();
  int64_t ladder_ = MRFLConst::LADDER_DAILY;
};

}  // namespace game
