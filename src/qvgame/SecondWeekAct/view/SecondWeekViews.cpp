/*
 * Draws two windows of the second-week family. The tab window declares its page rows and leaves
 * the rest to BaseActView. The offer window is driven by events: active() asks for both offer
 * records, the ModuleInfoChange handler stores the answer and redraws, and the claim button reads
 * the same stored records. gotOffer_ holds drawing and claiming back until an offer has arrived in
 * the current opening, and currentRow() is where the stored record becomes a row of the offer
 * table.
 */
#include "qvgame/SecondWeekAct/view/SecondWeekViews.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "platform/qv/Widgets.h"
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/SecondWeekAct/constData/SecondWeekActConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.SecondWeekAct.view.SecondWeekActView", SecondWeekActView);
CLIENT_REGISTER_UI("SecondWeekActView", {.filename = "qvgame.SecondWeekAct.view.SecondWeekActView",
                                         .ctrl = "SecondWeekActController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.SecondWeekAct.view.ActTypeJXFK", ActTypeJXFK);
CLIENT_REGISTER_UI("ActTypeJXFK", {.filename = "qvgame.SecondWeekAct.view.ActTypeJXFK",
                                   .ctrl = "SecondWeekActController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace C = SecondWeekActConst;
// An absent record becomes an empty table, so callers can read fields from the result without
// testing it first.
Value moduleData(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? v : Value::table();
}
}  // namespace

void SecondWeekActView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseActView.ui");
  v.set("TITLE_NAME", "第二周活动");
  PageConfig rows;
  for (const auto& [title, page] : C::ACT_SECOND_WEEK_TYPE()) {
    PageRow r;
    r.tilte = title;
    r.uiName = page;
    // Tab n wears badge row RED_BASE + n, where the family keeps a rule for it.
    const int n = static_cast<int>(rows.size()) + 1;
    // The row is not in the list yet, so the size plus one is its 1-based tab number: with three
    // rows stored, the next is tab 4 and takes badge RED_BASE + 4.
    if (C::tabHasBadge(n)) r.red_dot = C::RED_BASE + n;
    rows.push_back(r);
  }
  v.setTyped("PAGECONFIG", rows);
}

void SecondWeekActView::ctor(const ViewOptions&) {
  actType = C::SECOND_WEEK_ACT_TYPE;
}

void SecondWeekActView::active(const ViewArgs& args) {
  BaseActView::active(args);
  initView();
}

// ------------------------------------------------------------ surprise feedback

void ActTypeJXFK::ctor(const ViewOptions&) {
  onClick<ActTypeJXFK>(*this, widget("closeBtn"), [](ActTypeJXFK& v) { v.close(); });
  onClick<ActTypeJXFK>(*this, widget("btnGet"), [](ActTypeJXFK& v) { v.onGet(); });
  onClick<ActTypeJXFK>(*this, widget("btnRefresh"), [](ActTypeJXFK& v) { v.onRefresh(); });
}

void ActTypeJXFK::active(const ViewArgs& args) {
  BaseView::active(args);
  // Cleared before the queries, so that a reopened window waits for a new answer and does not draw
  // or claim the offer of an earlier opening.
  gotOffer_ = false;
  GlobalController& g = GlobalController::instance();
  g.queryModuleInfo(MT::MODULE_TYPE_SURPRISE_FEEDBACK);
  g.queryModuleInfo(MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK);
  // The deposit record is not queried here; the stored one serves until a change event brings a
  // newer one.
  deposit_ = moduleData(MT::MODULE_TYPE_DEPOSIT);
}

void ActTypeJXFK::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t t = e.get("type").asInt();
    if (t == MT::MODULE_TYPE_SURPRISE_FEEDBACK || t == MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK) {
      SecondWeekActController* c = SecondWeekActController::instance();
      // Both records are queried, but the controller names the one to show. The handler therefore
      // reads that record, which need not be the one that changed; without a controller it takes
      // the plain one.
      offerType_ = c ? c->getViewModuleType() : MT::MODULE_TYPE_SURPRISE_FEEDBACK;
      offer_ = moduleData(offerType_);
      gotOffer_ = true;
      redraw();
    } else if (t == MT::MODULE_TYPE_DEPOSIT) {
      deposit_ = moduleData(MT::MODULE_TYPE_DEPOSIT);
      // A deposit change that comes before the offer is just stored, and the first offer event
      // then draws with it.
      if (gotOffer_) redraw();
    }
  });
}

Value ActTypeJXFK::currentRow() const {
  if (!gotOffer_) return Value();
  // Stage and sub-stage count from 1, so missing or lower values are raised to 1. The merge
  // record's stages lie 10 higher in the same table: stage 3 with sub-stage 2 reads row (13, 2)
  // there and row (3, 2) for the plain record.
  const int64_t stage = std::max<int64_t>(1, offer_.get(int64_t{1}).asInt(1)) +
                        (offerType_ == MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK ? 10 : 0);
  const int64_t sub = std::max<int64_t>(1, offer_.get(int64_t{2}).asInt(1));
  return SecondWeekActController::jxfkRow(stage, sub);
}

void ActTypeJXFK::redraw() {
  const Value row = currentRow();
  if (!row.isTable()) return;
  const int64_t need = row.get("req_rmb").asInt(), today = deposit_.get(int64_t{4}).asInt();
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("pro"))) {
    // The maximum is at least 1, so a need of 0 does not give the bar an empty range, and the
    // value is capped at the need. With 250 recharged towards 100 the bar stands at 100 of 100
    // while the text reads 250/100.
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(1, need)));
    bar->setValue(static_cast<double>(std::min(today, need)));
  }
  if (qv::Widget* w = widget("money1")) w->setText(std::to_string(need));
  if (qv::Widget* w = widget("money2")) w->setText(std::to_string(row.get("prize").asInt()));
  // This is the comparison onGet() makes, so the caption matches what the click does; the two must
  // change together.
  if (qv::Widget* w = widget("lab")) w->setText(today >= need ? "领取奖励" : "前往充值");
  if (qv::Widget* w = widget("des")) w->setText(std::to_string(today) + "/" + std::to_string(need));
  if (qv::Widget* tile = widget("itemBG")) {
    const int64_t type = row.get("itemtype").asInt();
    tile->setIntParam("item_type", type);
    if (qv::Widget* icon = tile->getChild("icon")) core::AwardFormats::setItemIcon(icon, type);
    if (qv::Widget* n = tile->getChild("count")) n->setText(std::to_string(row.get("num").asInt()));
    if (qv::Widget* name = tile->getChild("name")) name->setText(ConfigManager::getItemName(Value(type)));
  }
}

void ActTypeJXFK::onGet() {
  const Value row = currentRow();
  if (!row.isTable()) return;
  if (deposit_.get(int64_t{4}).asInt() < row.get("req_rmb").asInt())
    // The recharge window's recharge page (its page 1 is the privileges).
    return TransportUtil::instance().split_event_by_str("@use,3,1002,2");
  // The claim's event follows the row's module_type and not offerType_; a row with any value but 1
  // or 2 sends nothing.
  const int64_t kind = row.get("module_type").asInt();
  if (kind != 1 && kind != 2) return;
  core::Network::instance().sendMsg(
      "executeSpecialEvent", {Value(kind == 1 ? C::JXFK_ACT_TYPE_MODULE_TYPE : C::JXFK_ACT_TYPE_MODULE_TYPE_2),
                              Value(int64_t{1}), Value(int64_t{1}), Value("")});
}

// Refresh and claim send the same events and differ in the second value, 2 here and 1 in onGet().
// Nothing is redrawn here: the window changes when a record change event arrives.
void ActTypeJXFK::onRefresh() {
  const int64_t event = offerType_ == MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK ? C::JXFK_ACT_TYPE_MODULE_TYPE_2
                                                                               : C::JXFK_ACT_TYPE_MODULE_TYPE;
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(event), Value(int64_t{2}), Value(int64_t{1}), Value("")});
}

}  // namespace game
