/*
 * Registers the third-week event window with its skin, title and page list, and on each activation
 * prepares the common tabbed window before its tab list is filtered.
 */
#include "qvgame/ThirdWeekAct/view/ThirdWeekActView.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/view/ActTabFilter.h"
#include "qvgame/ThirdWeekAct/constData/ThirdWeekActConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ThirdWeekAct.view.ThirdWeekActView", ThirdWeekActView);
CLIENT_REGISTER_UI("ThirdWeekActView", {.filename = "qvgame.ThirdWeekAct.view.ThirdWeekActView",
                                        .ctrl = "ThirdWeekActController", .order = core::UI_ORDER_FRAME});

void ThirdWeekActView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MergeActView.ui");  // fifteen tabs fit its tab list
  v.set("TITLE_NAME", "title/ThirdWeekActView.png");
  v.setTyped("PAGECONFIG", ActTabFilter::pageConfigOf(ThirdWeekActConst::THIRD_SECOND_WEEK_TYPE()));
}

void ThirdWeekActView::ctor(const ViewOptions&) {
  actType = ThirdWeekActConst::THIRD_WEEK_ACT_TYPE;
}

void ThirdWeekActView::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
  // Filtering comes after the base activation and initView and is repeated on each activation,
  // because merge days and counts can change between two openings.
  ActTabFilter::apply(*this);
}

}  // namespace game
