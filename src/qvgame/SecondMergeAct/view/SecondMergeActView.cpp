/*
 * Registers the event's window and sets up its tabs: the class values give the frame its layout
 * and page list, ctor names the activity type, and activation filters the tabs.
 */
#include "qvgame/SecondMergeAct/view/SecondMergeActView.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/view/ActTabFilter.h"
#include "qvgame/SecondMergeAct/constData/SecondMergeActConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.SecondMergeAct.view.SecondMergeActView", SecondMergeActView);
CLIENT_REGISTER_UI("SecondMergeActView", {.filename = "qvgame.SecondMergeAct.view.SecondMergeActView",
                                          .ctrl = "SecondMergeActController", .order = core::UI_ORDER_FRAME});

void SecondMergeActView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MergeActView.ui");  // fifteen tabs fit its tab list
  v.set("TITLE_NAME", "title/MergeServerActView.png");
  v.setTyped("PAGECONFIG", ActTabFilter::pageConfigOf(SecondMergeActConst::ACT_SECOND_HFHD_TYPE()));
}

void SecondMergeActView::ctor(const ViewOptions&) {
  actType = SecondMergeActConst::SECOND_MERGE_ACT_TYPE;
}

// The filter comes after the base activation and initView, so it works on a window already set up.
void SecondMergeActView::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
  ActTabFilter::apply(*this);
}

}  // namespace game
