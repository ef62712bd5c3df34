/*
 * Supplies the tab list and activity type for a tabbed window and leaves the drawing to its base
 * class. declareClassValues turns the event's tab table into the page configuration, and ctor sets
 * the type. active registers the window on its controller before building the view, and deactive
 * removes it again before the base closes.
 */
#include "qvgame/OpenServerAct/view/OpenServerActView.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.OpenServerActView", OpenServerActView);
CLIENT_REGISTER_UI("OpenServerActView", {.filename = "qvgame.OpenServerAct.view.OpenServerActView",
                                         .ctrl = "OpenServerActController", .order = core::UI_ORDER_FRAME});

void OpenServerActView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseActView.ui");
  v.set("TITLE_NAME", "开服活动");
  PageConfig rows;
  // Tab order on screen is the order of this table, whose pairs hold the title first and the
  // page's view name second.
  for (const auto& tab : OpenServerActConst::ACT_OPEN_SERVER_TYPE()) {
    PageRow r;
    r.tilte = tab.first;
    r.uiName = tab.second;
    rows.push_back(r);
  }
  v.setTyped("PAGECONFIG", rows);
}

void OpenServerActView::ctor(const ViewOptions&) {
  actType = OpenServerActConst::OPENSERVER_ACT_TYPE;
}

void OpenServerActView::active(const ViewArgs& args) {
  BaseActView::active(args);
  if (OpenServerActController* c = OpenServerActController::instance())
    c->setView("OpenServerActView", std::static_pointer_cast<BaseView>(shared_from_this()));
  initView();
}

void OpenServerActView::deactive() {
  if (OpenServerActController* c = OpenServerActController::instance()) c->clearView("OpenServerActView");
  BaseActView::deactive();
}

}  // namespace game
