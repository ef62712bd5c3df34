// The tier pages: the treasure-hunt gifts and the seven-day recharge.
#include <string>

#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXBSL", ActTypeXBSL);
CLIENT_REGISTER_UI("ActTypeXBSL", {.filename = "qvgame.ActPages.view.ActTypeXBSL", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLCFB", ActTypeLCFB);
CLIENT_REGISTER_UI("ActTypeLCFB", {.filename = "qvgame.ActPages.view.ActTypeLCFB", .ctrl = "ActManagerController"});

namespace {
using core::Value;
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
std::string colored(const std::string& text, bool enough) { return core::AwardFormats::setTextColorExp(text, enough).value_or(text); }
}  // namespace

// --- the treasure-hunt gifts ---

void ActTypeXBSL::ctor(const ViewOptions& o) {
  BaseActView2::ctor(o);
  for (int i = 1; i <= kRows; ++i)
    if (qv::Widget* row = widget("row_" + std::to_string(i)))
      if (qv::Widget* btn = row->getChild("btn_lq"))
        bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) { static_cast<ActTypeXBSL&>(v).req_get_award(a); });
}

void ActTypeXBSL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  hunts_ = 0;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

void ActTypeXBSL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  hunts_ = record.get("xb_times").asInt();
  for (int i = 1; i <= kRows; ++i) drawRow(i);
}

void ActTypeXBSL::drawRow(int i) {
  qv::Widget* w = widget("row_" + std::to_string(i));
  if (!w) return;
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  w->setVisible(row.isTable());
  if (!row.isTable()) return;
  const int64_t need = at(row, "condition_value", 1);
  const bool claimed = row.get("is_have_get").asInt() == 1, reached = hunts_ >= need;
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("lab"), claimed ? "已领取" : "领取奖励");
    setWidgetEnabled(btn, !claimed && reached);
    if (!claimed && reached) core::Badges::addFlashEffect(btn);
    // The tier's own number, whatever its place in the sorted list.
    btn->setIntParam("module_index", row.get("module_type_id").asInt());
  }
  for (int j = 1; j <= 5; ++j) {
    qv::Widget* tile = w->getChild("item_base1_" + std::to_string(j));
    if (!tile) continue;
    const int64_t item = at(row, "prize_item", j);
    tile->setVisible(item > 0);
    set_item_view(tile, item, static_cast<double>(at(row, "prize_num", j)));
  }
  setText(w->getChild("lab_des"), "<font align=center>" + core::AwardFormats::escapeMarkup(row.get("condition_show").asString()) + "<br/>" +
                                      colored("(" + std::to_string(hunts_) + "/" + std::to_string(need) + ")", reached) + "</font>");
}

// --- the seven-day recharge ---

void ActTypeLCFB::ctor(const ViewOptions& o) {
  BaseActView2::ctor(o);
  setViewType(1);
  setBasePic("ui/jpg/act_lcfb_bg.jpg");
  if (qv::Widget* btn = widget("btn_jump")) {
    btn->setIntParam("module_index", 1);
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      auto& page = static_cast<ActTypeLCFB&>(v);
      // Only a reached, unclaimed day sends; its button is disabled otherwise.
      if (a.sender && a.sender->isEnabled()) page.req_get_award(a);
    });
  }
}

void ActTypeLCFB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  for (int d = 1; d <= 7; ++d)
    if (qv::Widget* rb = widget("rb" + std::to_string(d))) {
      rb->setIntParam("module_index", d);
      onClick<ActTypeLCFB>(*this, rb, [d](ActTypeLCFB& v) { v.selectDay(d); });
    }
}

int ActTypeLCFB::firstUnclaimed(const Value& claimed) {
  for (int d = 1; d <= 7; ++d)
    if (!claimed.isTable() || claimed.get(int64_t{d}).asInt() <= 0) return d;
  return 7;
}

void ActTypeLCFB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  days_ = record.get("lxczDay").asInt();
  setText(widget("s_dayLab"), "已经累计充值：" + std::to_string(days_) + "天");
  selectDay(firstUnclaimed(moudleData));
}

void ActTypeLCFB::selectDay(int d) {
  if (d < 1 || d > 7) return;
  day_ = d;
  const int64_t value = moudleData.isTable() ? moudleData.get(int64_t{d}).asInt() : 0;
  if (qv::Widget* btn = widget("btn_jump")) {
    btn->setIntParam("module_index", d);
    setWidgetEnabled(btn, value <= 0 && days_ >= d);
    setText(btn->getChild("btnName"), value > 0 ? "已领取" : "领取奖励");
  }
  const Value row = configData.isTable() ? configData.get(int64_t{d}) : Value();
  for (int i = 1; i <= 4 && row.isTable(); ++i)
    set_item_view(widget("item_" + std::to_string(i)), at(row, "prize_item", i), static_cast<double>(at(row, "prize_num", i)), true);
  setText(widget("mutilNum"), row.isTable() ? std::to_string(at(row, "condition_value", 1)) : "");
  for (int i = 1; i <= 7; ++i)
    if (qv::Widget* rb = widget("rb" + std::to_string(i))) {
      if (qv::Widget* sel = rb->getChild("select")) sel->setVisible(i == d);
      if (qv::Widget* day = rb->getChild("day")) day->setPicture("act_lcfb_" + std::to_string(i) + (i == d ? "s" : "n") + ".png");
    }
}

}  // namespace game
