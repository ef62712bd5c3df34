/*
 * Registers the event window and ties it to the family: the class values supply the layout, title
 * and page list from the tab table, ctor sets the event type, and active opens the window.
 */
#include "qvgame/ThirdMergeAct/view/ThirdMergeActView.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/view/ActTabFilter.h"
#include "qvgame/ThirdMergeAct/constData/ThirdMergeActConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ThirdMergeAct.view.ThirdMergeActView", ThirdMergeActView);
CLIENT_REGISTER_UI("ThirdMergeActView", {.filename = "qvgame.ThirdMergeAct.view.ThirdMergeActView",
                                          .ctrl = "ThirdMergeActController", .order = core::UI_ORDER_FRAME});

void ThirdMergeActView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MergeActView.ui");  // fifteen tabs fit its tab list
  v.set("TITLE_NAME", "三次合服");
  v.setTyped("PAGECONFIG", ActTabFilter::pageConfigOf(ThirdMergeActConst::ACT_THIRD_HFHD_TYPE()));
}

void ThirdMergeActView::ctor(const ViewOptions&) {
  actType = ThirdMergeActConst::THIRD_MERGE_ACT_TYPE;
}

void ThirdMergeActView::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
  // Comes last, once the base window is active and initView has run, and is repeated on each
  // activation because the running tabs can change in between.
  ActTabFilter::apply(*this);
}

}  // namespace game
