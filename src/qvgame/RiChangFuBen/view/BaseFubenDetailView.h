// The base of the daily-dungeon detail pages (skin "ui/BaseFubenDetailView.ui").
//
// A page sets `fb_type` in its constructor (1 material dungeons, 2 resource
// mystery, 3 treasure hall) and calls initBaseSelect, which takes the type's
// map list from the daily-dungeon controller into `staticData`, shows one
// dungeon tab per map (`btn_tab1`, `btn_tab2`, ... of the skin) and selects
// one. Each selection keeps the tab in `_page_index`, calls the page's
// onChangePage and then updateDetailShow, where the page fills the awards
// (`item1`, `item2`, ... in `con_award`, each with `icon` and `count`), the
// conditions (`lab_condition1`, `lab_condition2`), the cost line `lab_cost`
// and the enter button `btn_enter`. `lab_cur_jie` shows the grade, `img_vip`
// and the arrows `btn_left` / `btn_right` are the material page's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class RiChangFuBenController;

class BaseFubenDetailView : public BaseView {
  CLIENT_CLASS(BaseFubenDetailView, BaseView, "qvgame.viewBase.BaseFubenDetailView")

 public:
  static constexpr const char* kDiamondIcon = "ui/common/icon_zuanshi.png";

  void ctor(const ViewOptions& options);
  void dtor();

  // Fills staticData for fb_type, shows the dungeon tabs and selects the
  // tab `index` (the first when absent or out of range).
  void initBaseSelect(std::optional<int> index = std::nullopt);
  // Selects dungeon tab `index`; false for a tab the list does not have.
  bool selectSubPage(int index);
  // For the selected dungeon: 1 the times used today, 2 the times left.
  double getTheTimesByType(int kind) const;
  // Award records {id, num, type?} as tiles; a list may start after entry 1.
  void dealTheAwardShow(const core::Value& awards);
  // One or two rich-text condition lines.
  void dealConditionShow(const std::string& line1, const std::optional<std::string>& line2 = std::nullopt);
  // The cost line: a rich text, a diamond cost (a number), or cleared (nothing).
  void setTheCostDes(const core::Value& cost = core::Value());
  void setEnterBtnText(const std::string& text);

  // --- hooks of the page ---
  virtual void updateDetailShow() {}
  virtual void onEnterCallBack(const qv::EventArgs& args) { (void)args; }
  virtual void onChangePage(int index) { (void)index; }
  virtual void onLeftBtnCallBack() {}
  virtual void onRightBtnCallBack() {}

  // Set by the page's constructor.
  int fb_type = 0;
  std::vector<int64_t> staticData;
  int _page_index = 0;
  RiChangFuBenController* _ctrl = nullptr;
  qv::Widget* btn_enter = nullptr;
  qv::Widget* lab_cost = nullptr;
  qv::Widget* lab_cur_jie = nullptr;
  qv::Widget* img_vip = nullptr;

  // The number of tab and award slots the skin holds.
  int tabSlots() const;
  int awardSlots() const;
};

}  // namespace game
