/*
 * Lists the recharge rows and lets the player claim their shares one at a time. An update stores
 * the record in record_, because both drawRow and the later click look up the row's counts in its
 * numInfos table. sharesOf turns those counts and the row's daily maximum into a Shares, and its
 * state() decides the button's text, whether it is enabled and what onGetFunc does.
 */
#include "qvgame/ActPages/view/ActTypeCZYL.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZYL", ActTypeCZYL);
CLIENT_REGISTER_UI("ActTypeCZYL", {.filename = "qvgame.ActPages.view.ActTypeCZYL", .ctrl = "ActManagerController"});

using core::Value;

namespace {
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
}  // namespace

// The counts are looked up by the row's module_type_id, not by its position in the list. If they
// are missing, has and got stay 0 while max still comes from the row, so with a maximum above 0
// the state is 0 and the button leads to the recharge window.
ActTypeCZYL::Shares ActTypeCZYL::sharesOf(const Value& numInfos, const Value& row) {
  Shares s;
  s.max = row.get("condition_value1").asInt(0);
  const Value info = numInfos.isTable() ? numInfos.get(row.get("module_type_id").asInt()) : Value();
  if (info.isTable()) {
    s.has = info.get("hasNum").asInt(0);
    s.got = info.get("getNum").asInt(0);
  }
  return s;
}

// With 3 earned and 1 taken the text is "(1/3)" in green. Once the third is taken it is "(3/3)" in
// red, even if the daily maximum is 5 and more can still be earned.
std::string ActTypeCZYL::remainText(const Shares& s) {
  const char* colour = s.got < s.has ? "#00ff00" : "#ff0000";
  return "<font align='center' color='" + std::string(colour) + "'>(" + std::to_string(s.got) + "/" + std::to_string(s.has) +
         ")</font>";
}

std::string ActTypeCZYL::describe(const Value& row) {
  return "今天每充值" + std::to_string(at(row, "condition_value", 1)) + "元可领取一份奖励,每天最多<font color=\"#00ff00\">" +
         std::to_string(row.get("condition_value1").asInt(0)) + "</font>份";
}

void ActTypeCZYL::ctor(const ViewOptions&) {
  ActPageList::bind(*this, "stage_list", [](BaseView& v, int i, qv::Widget* row) { static_cast<ActTypeCZYL&>(v).drawRow(i, row); });
}

void ActTypeCZYL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  setText(widget("s_tips"), "今日已充值:");
}

void ActTypeCZYL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Has to be stored before the fill below, since drawRow reads its counts from record_ and not
  // from an argument.
  record_ = record;
  setText(widget("s_numLab"), std::to_string(record.get("rechargeNum").asInt(0)) + "元");
  ActPageList::fill(*this, "stage_list", configData.isTable() ? static_cast<int>(configData.size()) : 0);
}

void ActTypeCZYL::drawRow(int i, qv::Widget* w) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!w || !row.isTable()) return;
  const Shares s = sharesOf(record_.get("numInfos"), row);
  // A waiting share is tested before the maximum. With a maximum of 5, earned 5 and taken 4 gives
  // 1, earned 5 and taken 5 gives 2, and earned 3 and taken 3 gives 0.
  const int state = s.state();
  setText(w->getChild("label_des"), describe(row));
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("btn_lab"), state == 0 ? "前往充值" : state == 1 ? "领 取" : "已领取");
    // Disabled just in state 2; in state 0 the button must stay clickable, because it is the way
    // to the recharge window.
    setWidgetEnabled(btn, state != 2);
    if (state == 1) core::Badges::addFlashEffect(btn);
    btn->setIntParam("state", state);
    btn->setIntParam("module_index", row.get("module_type_id").asInt());
    bindEvent(btn, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeCZYL&>(v).onGetFunc(i); });
  }
  if (qv::Widget* red = w->getChild("redImg")) {
    red->setVisible(s.remain() > 0);
    // The count is held at 0 or above, so if more were taken than earned, say 3 against 2, the
    // badge is hidden and its label reads 0, not -1.
    setText(red->getChild("nLab"), std::to_string(std::max<int64_t>(s.remain(), 0)));
  }
  if (qv::Widget* lab = w->getChild("remainLab")) {
    lab->setVisible(true);
    lab->setText(remainText(s));
  }
  for (int j = 1; j <= 6; ++j) {
    qv::Widget* tile = w->getChild("item_base1_" + std::to_string(j));
    if (!tile) continue;
    const int64_t item = at(row, "prize_item", j);
    tile->setVisible(item > 0);
    if (item > 0) set_item_view(tile, item, static_cast<double>(at(row, "prize_num", j)));
  }
}

// Nothing waiting: the recharge window; the maximum taken: nothing; else one
// share, once the bag has room.
void ActTypeCZYL::onGetFunc(int i) {
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!row.isTable()) return;
  const int state = sharesOf(record_.get("numInfos"), row).state();
  if (state == 0) return TransportUtil::instance().split_event_by_str("@use,3,1002,0");
  if (state == 2) return;
  // Checked after the state, so a full bag blocks a claim but not the way to the recharge window.
  // No request is sent in that case, and the share is still waiting on the next click.
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  ActManagerController* mgr = ActManagerController::instance();
  // The claim names the row by its module_type_id, the same key under which its counts are found.
  ActPageRequest::send(ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE4, mgr ? mgr->getCurMoudleIndex() : 0,
                       row.get("module_type_id").asInt());
}

}  // namespace game
