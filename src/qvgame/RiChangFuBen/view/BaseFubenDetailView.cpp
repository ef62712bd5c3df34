/*
 * Does the work the detail pages share: it binds the buttons, lists the type's dungeons as tabs
 * and draws awards, conditions and cost into the skin's widgets. initBaseSelect has to run before
 * a tab can be picked, because selectSubPage checks the index against staticData. Picking a tab
 * records its position, and the attempt counts are then read from the controller by that position.
 */
#include "qvgame/RiChangFuBen/view/BaseFubenDetailView.h"

#include <algorithm>
#include <cmath>

#include "config/TaskDungeonBossData.h"
#include "core/UIUtil.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"

namespace game {

namespace {

constexpr int64_t kMaxAwards = 100;

// Turns 3.0 into "3", while a fraction takes the Value's own text. The bound keeps the cast within
// long long and sends infinities down the other path.
std::string wholeNumber(double v) {
  if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return core::Value(v).toText();
}

}  // namespace

void BaseFubenDetailView::ctor(const ViewOptions&) {
  _ctrl = RiChangFuBenController::instance();
  btn_enter = widget("btn_enter");
  lab_cost = widget("lab_cost");
  lab_cur_jie = widget("lab_cur_jie");
  img_vip = widget("img_vip");
  if (btn_enter)
    bindEvent(btn_enter, "Clicked",
              [](BaseView& v, const qv::EventArgs& a) { static_cast<BaseFubenDetailView&>(v).onEnterCallBack(a); });
  if (qv::Widget* b = widget("btn_left"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<BaseFubenDetailView&>(v).onLeftBtnCallBack(); });
  if (qv::Widget* b = widget("btn_right"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<BaseFubenDetailView&>(v).onRightBtnCallBack(); });
  for (int i = 1; i <= tabSlots(); ++i) {
    bindEvent(widget("btn_tab" + std::to_string(i)), "Clicked",
              [i](BaseView& v, const qv::EventArgs&) { static_cast<BaseFubenDetailView&>(v).selectSubPage(i); });
  }
}

void BaseFubenDetailView::dtor() {
  staticData.clear();
  _ctrl = nullptr;
}

int BaseFubenDetailView::tabSlots() const {
  // Counting stops at the first gap: with btn_tab1, btn_tab2 and btn_tab4 the result is 2.
  int n = 0;
  while (widget("btn_tab" + std::to_string(n + 1))) ++n;
  return n;
}

int BaseFubenDetailView::awardSlots() const {
  int n = 0;
  while (widget("item" + std::to_string(n + 1))) ++n;
  return n;
}

void BaseFubenDetailView::initBaseSelect(std::optional<int> index) {
  // Looked up again in case the controller did not exist when the page was constructed.
  if (!_ctrl) _ctrl = RiChangFuBenController::instance();
  staticData = _ctrl ? _ctrl->getTheFBMapTabByType(fb_type) : std::vector<int64_t>{};
  const int count = static_cast<int>(staticData.size());
  for (int i = 1; i <= tabSlots(); ++i) {
    qv::Widget* tab = widget("btn_tab" + std::to_string(i));
    tab->setVisible(i <= count);
    if (i > count) continue;
    // Each tab is named by its dungeon.
    tab->setIntParam("map_id", staticData[i - 1]);
    tab->setText(ConfigManager::getFbMapData(core::Value(static_cast<long long>(staticData[i - 1]))).get("map_name").toText());
  }
  // With no dungeons the tabs are hidden, nothing is selected and neither page hook runs.
  if (count == 0) return;
  int pick = index.value_or(1);
  if (pick < 1 || pick > count) pick = 1;
  selectSubPage(pick);
}

bool BaseFubenDetailView::selectSubPage(int index) {
  if (index < 1 || index > static_cast<int>(staticData.size())) return false;
  // Set before the hooks below, which may call getTheTimesByType and would otherwise get the
  // previous dungeon's counts.
  _page_index = index;
  for (int i = 1; i <= tabSlots(); ++i) {
    qv::Widget* tab = widget("btn_tab" + std::to_string(i));
    // The qualified call runs Checkbox's own setChecked even if the widget's class overrides it.
    if (auto* box = dynamic_cast<qv::Checkbox*>(tab)) box->qv::Checkbox::setChecked(i == index);
    if (qv::Widget* sel = tab->getChild("img_sel")) sel->setVisible(i == index);
  }
  onChangePage(index);
  updateDetailShow();
  return true;
}

double BaseFubenDetailView::getTheTimesByType(int kind) const {
  if (!_ctrl || _page_index < 1) return 0;
  const double used = _ctrl->getUsedTimeByType(fb_type, _page_index).value_or(0);
  if (kind == 1) return used;
  // Held at 0 or above: 3 attempts with 4 used gives 0. A type without a total also gives 0.
  if (kind == 2) return std::max(0.0, _ctrl->getTheAllTimeByType(fb_type).value_or(0) - used);
  return 0;
}

void BaseFubenDetailView::dealTheAwardShow(const core::Value& awards) {
  // The records in order of their list positions; a list may lack entry 1.
  std::vector<core::Value> shown;
  if (awards.isTable()) {
    for (int64_t k = 1; k <= kMaxAwards; ++k) {
      core::Value rec = awards.get(k);
      if (rec.isNil()) {
        // Entry 1 may be missing, but a later gap ends the list: of entries 2, 3 and 5, the tiles
        // show 2 and 3.
        if (!shown.empty() || k > 1) break;
        continue;
      }
      shown.push_back(rec);
    }
  }
  const int slots = awardSlots();
  for (int i = 1; i <= slots; ++i) {
    qv::Widget* tile = widget("item" + std::to_string(i));
    // Spare tiles are hidden, and awards beyond the skin's slots are not shown.
    const bool used = i <= static_cast<int>(shown.size());
    tile->setVisible(used);
    if (!used) continue;
    const core::Value& rec = shown[i - 1];
    const int64_t id = rec.get("id").asInt();
    const double num = rec.get("num").asNumber();
    // A record without a type uses its id as the type.
    core::Award award{rec.get("type").isNil() ? id : rec.get("type").asInt(), id, num};
    tile->setIntParam("item_type", id);
    if (qv::Widget* icon = tile->getChild("icon")) {
      if (auto pic = core::UIUtil::getAwardIcon(award))
        icon->setPicture(*pic);
      else
        core::UIUtil::setItemIcon(icon, id);
    }
    // An amount of 1 or less leaves the count blank; 5 shows as 5.
    if (qv::Widget* count = tile->getChild("count")) count->setText(num > 1 ? wholeNumber(num) : "");
  }
}

void BaseFubenDetailView::dealConditionShow(const std::string& line1, const std::optional<std::string>& line2) {
  if (qv::Widget* l = widget("lab_condition1")) l->setText(line1);
  if (qv::Widget* l = widget("lab_condition2")) {
    // Without a second line the label is hidden and emptied, so no text of the last dungeon stays.
    l->setVisible(line2.has_value());
    l->setText(line2.value_or(""));
  }
}

void BaseFubenDetailView::setTheCostDes(const core::Value& cost) {
  if (!lab_cost) return;
  // A number becomes a diamond price and a string goes in unchanged as rich text; another value,
  // nil included, clears the line.
  if (cost.isNumber()) {
    lab_cost->setText("<font color='#ffffff'>消耗:</font><img src='" + std::string(kDiamondIcon) +
                      "'/><font color='#ffff00'>" + wholeNumber(cost.asNumber()) + "</font>");
  } else if (cost.isString()) {
    lab_cost->setText(cost.asString());
  } else {
    lab_cost->setText("");
  }
}

void BaseFubenDetailView::setEnterBtnText(const std::string& text) {
  if (btn_enter) btn_enter->setText(text);
}

}  // namespace game
