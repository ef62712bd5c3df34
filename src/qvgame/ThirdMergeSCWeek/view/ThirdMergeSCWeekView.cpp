/*
 * Declares the event's window on top of the shared activity view: the layout, the title and the
 * pages made from the tab list. The constructor ties it to its activity type, and opening it then
 * runs the base set-up before the tab filter.
 */
#include "qvgame/ThirdMergeSCWeek/view/ThirdMergeSCWeekView.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/view/ActTabFilter.h"
#include "qvgame/ThirdMergeSCWeek/constData/ThirdMergeSCWeekConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ThirdMergeSCWeek.view.ThirdMergeSCWeekView", ThirdMergeSCWeekView);
CLIENT_REGISTER_UI("ThirdMergeSCWeekView", {.filename = "qvgame.ThirdMergeSCWeek.view.ThirdMergeSCWeekView",
                                          .ctrl = "ThirdMergeSCWeekController", .order = core::UI_ORDER_FRAME});

void ThirdMergeSCWeekView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MergeActView.ui");  // fifteen tabs fit its tab list
  v.set("TITLE_NAME", "合服次周");
  v.setTyped("PAGECONFIG", ActTabFilter::pageConfigOf(ThirdMergeSCWeekConst::THIRD_MERGE_SCEOND_TYPE()));
}

void ThirdMergeSCWeekView::ctor(const ViewOptions&) {
  actType = ThirdMergeSCWeekConst::THIRD_MERGE_SECOND_TYPE;
}

// The filter comes last, so it works on the view that the base class and initView have already set
// up.
void ThirdMergeSCWeekView::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
  ActTabFilter::apply(*this);
}

}  // namespace game
