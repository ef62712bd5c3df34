/*
 * Draws two reward pages that read their prize from the same kind of row, found by prizeRow. The
 * gift page reduces config, module data and record to one State on each update, and draw sets the
 * icon, progress, colours and claim button from it. Its effects_ counter is cleared on opening and
 * closing, so repeated updates in between do not add the title effects again. The preview page
 * keeps no state of its own: it fills prize tiles and offers a jump.
 */
#include "qvgame/ActPages/view/ActTypeHFHL.h"

#include <string>

#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeHFHL", ActTypeHFHL);
CLIENT_REGISTER_UI("ActTypeHFHL", {.filename = "qvgame.ActManager.view.ActTypeHFHL", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeBX", ActTypeBX);
CLIENT_REGISTER_UI("ActTypeBX", {.filename = "qvgame.ActManager.view.ActTypeBX", .ctrl = "ActManagerController"});

namespace {
using core::Value;
// The first entry of a list field (or the field itself when a number); 0 when absent.
int64_t first(const Value& row, const char* field) {
  // Lets a field be written as a plain number or as a list, so 100 and a list starting with 100
  // give the same result.
  const Value v = row.get(field);
  return v.isTable() ? v.get(int64_t{1}).asInt(0) : v.asInt(0);
}
// The one prize row: the list's first, or the record itself.
Value prizeRow(const Value& configData) {
  if (!configData.isTable()) return Value();
  const Value r = configData.get(int64_t{1});
  // When entry 1 is not a table, configData is taken to be the row itself, so its fields are read
  // directly.
  return r.isTable() ? r : configData;
}
}  // namespace

// With a need of 100, a recharge of 60 leaves the claim closed, and 100 opens it because the
// comparison includes equality. Once claimed it stays closed whatever the recharge. Here
// moudleData is itself the claim number, with anything above 0 meaning claimed; it is not indexed
// as a table. A missing need reads as 0, which a recharge of 0 already meets.
ActTypeHFHL::State ActTypeHFHL::stateOf(const Value& configData, const Value& moudleData, const Value& record) {
  State s;
  const Value row = prizeRow(configData);
  s.need = first(row, "condition_value");
  s.gift = first(row, "prize_item");
  s.recharge = record.get("rechargeNum").asInt(0);
  s.claimed = moudleData.asInt(0) > 0;
  s.open = !s.claimed && s.recharge >= s.need;
  return s;
}

std::string ActTypeHFHL::progressText(int64_t recharge, int64_t need) {
  return "(" + std::to_string(recharge) + "/" + std::to_string(need) + ")";
}

void ActTypeHFHL::ctor(const ViewOptions&) {
  viewType = 3;
  if (qv::Widget* btn = widget("btn_lq")) {
    btn->setIntParam("module_index", 1);
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      // The enabled state set by draw is what holds back a claim that is not open, so it is tested
      // again here before the request.
      if (a.sender && a.sender->isEnabled()) static_cast<ActTypeHFHL&>(v).req_get_award(a);
    });
  }
  if (qv::Widget* w = widget("img45")) w->setPicture("act_neik.png");
  if (qv::Widget* view = widget("item_view"))
    bindEvent(view, "Clicked", [](BaseView&, const qv::EventArgs& a) {
      // The item_type is written by draw on every update; until then, or when the row has no gift,
      // there is nothing to show a tip for.
      if (!a.sender || a.sender->getIntParam("item_type") <= 0) return;
      TipController::ItemTip tip;
      tip.item_type = a.sender->getIntParam("item_type");
      TipController::instance().showItemCommTips(tip);
    });
}

void ActTypeHFHL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic(std::vector<std::string>{"ui/jpg/Act_DJDL.jpg", "act_kuang.png"});
  // A new opening starts from zero, so the first draw that finds item_view adds the effects again.
  effects_ = 0;
}

void ActTypeHFHL::deactive() {
  effects_ = 0;
  BaseActView2::deactive();
}

void ActTypeHFHL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  draw(record);
}

void ActTypeHFHL::draw(const Value& record) {
  const State s = stateOf(configData, moudleData, record);
  if (qv::Widget* w = widget("item_base_3")) w->setPicture("ui/jpg/act_hfhl_item.png");
  qv::Widget* view = widget("item_view");
  if (view) {
    view->setIntParam("item_type", s.gift);
    if (qv::Widget* icon = view->getChild("icon")) core::AwardFormats::setItemIcon(icon, s.gift);
    view->setTouchEnabled(s.gift > 0);
    // The two title effects, once per opening.
    if (effects_ == 0) {
      core::EffectShows::addEffect2(view, kEffectCentre);
      // Both the result and its first member are tested before use, so the scale and opacity are
      // applied just when the effect was made.
      if (auto above = core::EffectShows::addEffect3(view, kEffectAbove, 0, -50, true); above && above->first) {
        above->first->setScale(0.8f);
        above->first->setOpacity(125);
      }
      // Set inside the item_view branch, so if the widget is absent the effects do not count as
      // shown.
      effects_ = 2;
    }
  }
  if (qv::Widget* w = widget("lab_des")) {
    w->setText(progressText(s.recharge, s.need));
    core::AwardFormats::setTextColor(w, s.recharge >= s.need);
  }
  if (qv::Widget* w = widget("label_cond")) w->setText(std::to_string(s.need));
  qv::Widget* btn = widget("btn_lq");
  qv::Widget* lab = widget("btn_lab");
  if (lab && s.claimed) lab->setPicture("ylingqujiangli.png");
  // The button and its label picture are separate widgets and must be switched together, or one
  // would look open while the other looks closed.
  if (btn) setWidgetEnabled(btn, s.open);
  if (lab) setWidgetEnabled(lab, s.open);
}

void ActTypeBX::ctor(const ViewOptions&) {
  viewType = 1;
  bindEvent(widget("btn_jump"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str(kJump); });
}

void ActTypeBX::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 1;
  initView();
  setBasePic("ui/jpg/bg_czxb.jpg");
}

void ActTypeBX::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  const Value row = prizeRow(configData);
  const Value items = row.get("prize_item"), counts = row.get("prize_num");
  // Without a prize list the tiles are left as they are.
  if (!items.isTable()) return;
  // Stops at the shorter of the tile count and the list: 3 prizes fill tiles 1 to 3, and 10 prizes
  // fill the 8 tiles and drop the last two.
  for (int i = 1; i <= kTiles && i <= static_cast<int>(items.size()); ++i) {
    const int64_t item = items.get(int64_t{i}).asInt(0);
    if (item <= 0) continue;
    // If prize_num is not a list, the prizes are shown with a count of 1.
    set_item_view(widget("item_" + std::to_string(i)), item, counts.isTable() ? counts.get(int64_t{i}).asNumber() : 1.0);
  }
}

}  // namespace game
