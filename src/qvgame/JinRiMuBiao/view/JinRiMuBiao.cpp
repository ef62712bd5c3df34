/*
 * Sets up a tab window on the activity base: the class values name its layout and four tab pages,
 * the constructor fixes the activity type, and active() starts the view.
 */
#include "qvgame/JinRiMuBiao/view/JinRiMuBiao.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.JinRiMuBiao.view.JinRiMuBiao", JinRiMuBiao);
CLIENT_REGISTER_UI("JinRiMuBiao", {.filename = "qvgame.JinRiMuBiao.view.JinRiMuBiao", .ctrl = "JinRiMuBiaoController",
                                   .order = core::UI_ORDER_FRAME});

void JinRiMuBiao::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MeiRiMuBiao.ui");
  v.set("TITLE_NAME", " ");
  // ACT_JRMB_TYPE: the luxury gifts, the treasure-hunt gift (badge of slot 3), the luxury wheel (slot 4),
  // today's goals (slot 2).
  PageConfig rows(4);
  // The position in this list is the tab's position, and uiName has to match the name the page
  // registers, as ActTypeHHZP and ActTypeJRMB do.
  rows[0].tilte = "豪华礼包";
  rows[0].uiName = "JRMB_LuxuryGift";
  rows[1].tilte = "寻宝有礼";
  rows[1].uiName = "ActTypeCZXBList";
  rows[1].red_dot = 50002;
  rows[2].tilte = "豪华转盘";
  rows[2].uiName = "ActTypeHHZP";
  rows[2].red_dot = 50003;
  rows[3].tilte = "今日目标";
  rows[3].uiName = "ActTypeJRMB";
  v.setTyped("PAGECONFIG", rows);
}

void JinRiMuBiao::ctor(const ViewOptions&) {
  // Set in the constructor so that it is in place before active() calls initView.
  actType = ActManagerConsts::JRMB_ACT_TYPE;
}

void JinRiMuBiao::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
}

}  // namespace game
