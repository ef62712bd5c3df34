/*
 * Sets up a tabbed activity window. Static registration makes the class and its UI entry known by
 * name, and declareClassValues supplies the layout file, the title and a page configuration built
 * from eleven tab rows. Each instance then takes its activity type in ctor, and active runs the
 * base activation before initView.
 */
#include "qvgame/MergeServerAct/view/MergeServerActView.h"

#include "core/UIDefine.h"
#include "qvgame/ActManager/view/ActTabFilter.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.MergeServerAct.view.MergeServerActView", MergeServerActView);
CLIENT_REGISTER_UI("MergeServerActView", {.filename = "qvgame.MergeServerAct.view.MergeServerActView",
                                          .ctrl = "MergeServerActController", .order = core::UI_ORDER_FRAME});

void MergeServerActView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/MergeServerActView.ui");
  v.set("TITLE_NAME", "合服活动");
  // ACT_HFHD_TYPE, with the badge rows of the tabs that have one.
  struct Tab {
    const char* tilte;
    const char* uiName;
    int red_dot;
  };
  // Row order follows the TAB_ numbers of MergeServerActConst, and a badge row is 50020 plus that
  // number: the third row is TAB_MERGE_GIFT with 50023. Zero marks a tab without a badge.
  static const Tab kTabs[] = {{"登录有礼", "ActTypeDLYL", 50021},     {"特戒特惠", "ActTypeKFTHS", 0},
                              {"合服豪礼", "HFHD_MergeGift", 50023}, {"连续充值", "ActTypeLCFL", 50024},
                              {"累计充值", "HFHD_Cumulative", 50025}, {"献祭兑换", "ActTypeSZJS", 50026},
                              {"活跃礼包", "HFHD_Liveness", 50027},  {"消费排行", "ActTypeXFSL", 0},
                              {"超值礼包", "HFHD_ValuePacks", 50029}, {"合服BOSS", "HFHD_Boss", 50030},
                              {"合服礼包", "HFHD_GiftPacks", 0}};
  v.setTyped("PAGECONFIG", ActTabFilter::pageConfigOf(kTabs));
}

void MergeServerActView::ctor(const ViewOptions&) {
  actType = ActManagerConsts::HEFU_ACT_TYPE;
}

void MergeServerActView::active(const ViewArgs& a) {
  BaseActView::active(a);
  initView();
}

}  // namespace game
