/*
 * Describes a tabbed activity window mostly as data: three page rows in the class values, the
 * activity type chosen in the constructor, and the base view's own activation followed by initView
 * on opening.
 */
#include "qvgame/MeiRiMuBiao/view/MeiRiMuBiao.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.MeiRiMuBiao.view.MeiRiMuBiao", MeiRiMuBiao);
CLIENT_REGISTER_UI("MeiRiMuBiao", {.filename = "qvgame.MeiRiMuBiao.view.MeiRiMuBiao", .ctrl = "MeiRiMuBiaoController",
                                   .order = core::UI_ORDER_FRAME});

void MeiRiMuBiao::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MeiRiMuBiao.ui");
  v.set("TITLE_NAME", " ");
  // ACT_MRMB_TYPE.
  PageConfig rows(3);
  rows[0].tilte = "豪华礼包";
  rows[0].uiName = "MRMB_LuxuryGift";
  rows[1].tilte = "寻宝有礼";
  rows[1].uiName = "ActTypeCZXBList";
  // The hunt stages: the badge of the stage claims (slot 4) is this tab's.
  rows[2].tilte = "寻宝阶段";
  rows[2].uiName = "ActTypeCZXB";
  rows[2].red_dot = 50011;
  v.setTyped("PAGECONFIG", rows);
}

void MeiRiMuBiao::ctor(const ViewOptions&) {
  // Set in the constructor so that the type is in place before active reaches initView.
  actType = ActManagerConsts::MRMB_ACT_TYPE;
}

void MeiRiMuBiao::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
}

}  // namespace game
