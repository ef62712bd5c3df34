/*
 * Registers the cross-server event window and declares its six tabs as class values. The tab
 * handling itself is left to BaseActView, which the constructor gives the activity type to show.
 */
#include "qvgame/CrossServerAct/view/CrossServerActView.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/view/ActTabFilter.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.CrossServerAct.view.CrossServerActView", CrossServerActView);
CLIENT_REGISTER_UI("CrossServerActView", {.filename = "qvgame.CrossServerAct.view.CrossServerActView",
                                          .ctrl = "CrossServerActController", .order = core::UI_ORDER_FRAME});

void CrossServerActView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/CrossServerActView.ui");
  v.set("TITLE_NAME", "跨服活动");
  // ACT_KFHD_TYPE: tab n shows slot n.
  struct Tab {
    const char* tilte;
    const char* uiName;
    int red_dot;
  };
  // Order matters, as a tab's position is its slot number. Each uiName has to match a registered
  // UI name, as ActTypeBSSL does for slot 5. Tabs 1 and 4 have no badge id and carry 0.
  static const Tab kTabs[] = {{"充值排行", "ActTypeCZPM", 0}, {"跨服转盘", "ActTypeXYZP", 50042},
                              {"登录有礼", "ActTypeDLYL", 50043},   {"百万红包", "ActTypeBWHB", 0},
                              {"BOSS有礼", "ActTypeBSSL", 50045},    {"每日充值", "KFHD_DailyRecharge", 50046}};
  v.setTyped("PAGECONFIG", ActTabFilter::pageConfigOf(kTabs));
}

void CrossServerActView::ctor(const ViewOptions&) {
  actType = ActManagerConsts::CROSS_SERVER_ACT_TYPE;
}

void CrossServerActView::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
}

}  // namespace game
