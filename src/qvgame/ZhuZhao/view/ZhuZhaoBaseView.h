// The forging window: six tabs (strengthening, refining, spirit injection,
// fusion, the rune and soul stones, the stars and compose), each with its badge, all showing one page that lists what the player's
// worn pieces and stones stand at and the materials the next step takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

namespace ZhuZhaoTabs {
// The tabs in order, 1 to 6 (as many as the window's frame holds).
enum Tab : int { QIANGHUA = 1, JINGLIAN, ZHULING, RONGHE, STONES, SHENGXING, COUNT = SHENGXING };
// The badge row of each tab: the rows of the forging entry (500) below it.
inline constexpr int kBadge[COUNT + 1] = {0, 501, 503, 523, 504, 526, 524};
}  // namespace ZhuZhaoTabs

class ZhuZhaoBaseView : public BaseBigView {
  CLIENT_CLASS(ZhuZhaoBaseView, BaseBigView, "qvgame.ZhuZhao.view.ZhuZhaoBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int index, BaseView* page) override;
};

// The page the tabs share; it shows the tab it was last given.
class ZhuZhaoPage : public BaseView {
  CLIENT_CLASS(ZhuZhaoPage, BaseView, "qvgame.ZhuZhao.view.ZhuZhaoPage")
 public:
  static constexpr int kLines = 10;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ZhuZhaoPage.ui"); }
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void showTab(int tab);
  int tab() const { return tab_; }

  // What a tab shows: its heading, up to kLines lines and the materials line.
  struct Sheet {
    std::string heading;
    std::vector<std::string> lines;
    std::string materials;
  };
  static Sheet sheet(int tab);

 private:
  void redraw();
  int tab_ = ZhuZhaoTabs::QIANGHUA;
};

}  // namespace game
