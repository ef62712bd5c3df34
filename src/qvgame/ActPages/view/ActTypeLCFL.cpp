/*
 * Shows two recharge-day stages and lets the player claim the one in view. A fill stores the
 * record and the day count, picks the stage to show and calls draw(); a tap on a stage tile
 * changes only stage_ and calls draw() again. draw() and onButton() judge the stage through the
 * same target() and claimed() helpers, in the same order, so the button's label matches what a tap
 * does.
 */
#include "qvgame/ActPages/view/ActTypeLCFL.h"

#include <algorithm>
#include <cstdlib>

#include "core/UIDefine.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "core/uiutil/Badges.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLCFL", ActTypeLCFL);
CLIENT_REGISTER_UI("ActTypeLCFL", {.filename = "qvgame.ActPages.view.ActTypeLCFL", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

namespace {
// Showcase effect used when the record carries no modelTab table.
constexpr int64_t kShowEffect = 79866;
// Days a stage asks for: the first entry of condition_value, or 0 when the row or the entry is
// missing.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
}  // namespace

// Searches from stage 2 down, so the later of two claimable stages wins. With needs of 3 and 7
// days, day 7 with nothing claimed gives 2; once 2 is claimed it gives 1. On day 3 with stage 1
// claimed, neither fits and the result is 2. A missing row is skipped.
int ActTypeLCFL::stageInView(int64_t days, const Value& rows, const Value& claimed) {
  for (int s = 2; s >= 1; --s) {
    const Value row = rows.get(int64_t{s});
    if (row.isTable() && days >= need(row) && K::listInt(claimed, s) != 1) return s;
  }
  return 2;
}

void ActTypeLCFL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // The three resets return the page to its unfilled state, so a reopened page does not judge a
  // tap by old days or claims.
  record_ = Value();
  days_ = 0;
  stage_ = 2;
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  bindEvent(widget("btnGet"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeLCFL&>(v).onButton(); });
  for (int s = 1; s <= 2; ++s)
    bindEvent(widget("itemShow_" + std::to_string(s)), "Clicked", [s](BaseView& v, const qv::EventArgs&) {
      static_cast<ActTypeLCFL&>(v).selectStage(s);
    });
}

int64_t ActTypeLCFL::target(int s) const { return need(configData.get(int64_t{s})); }
bool ActTypeLCFL::claimed(int s) const { return K::listInt(record_.get("lqStateTab"), s) == 1; }

void ActTypeLCFL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  days_ = record.get("rechargeDay").asInt(0);
  // Chosen anew on each fill, so a fill replaces the stage the player had tapped.
  stage_ = stageInView(days_, configData, record.get("lqStateTab"));
  // The stage tiles show each stage's first prize.
  for (int s = 1; s <= 2; ++s) {
    qv::Widget* t = widget("itemShow_" + std::to_string(s));
    const auto [item, n] = K::prizeAt(configData.get(int64_t{s}), 1);
    // A stage without a first prize leaves its tile as it is.
    if (!t || item <= 0) continue;
    t->setIntParam("utype", 1000);
    if (qv::Widget* icon = t->getChild("icon")) core::AwardFormats::setItemIcon(icon, item);
  }
  draw();
}

void ActTypeLCFL::selectStage(int s) {
  // Ignores the stage already in view, which spares a redraw that would restart the showcase, and
  // numbers that have no row.
  if (s == stage_ || (s != 1 && s != 2)) return;
  stage_ = s;
  draw();
}

void ActTypeLCFL::draw() {
  const Value row = configData.get(int64_t{stage_});
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("rechargePro"))) {
    // The bar runs to the last stage's days whichever stage is in view. Its maximum is kept at 1
    // or more so that a missing row does not give a zero range, and the value is capped: 9 days
    // against 7 fills it at 7.
    const int64_t top = target(2);
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(top, 1)));
    bar->setValue(static_cast<double>(std::min(days_, top)));
  }
  const Value items = row.get("prize_item1"), nums = row.get("prize_num1");
  for (int k = 1; k <= kAwardTiles; ++k) {
    qv::Widget* t = widget("award_" + std::to_string(k));
    if (!t) continue;
    const bool shown = K::listInt(items, k) > 0;
    // Tiles are shared by both stages, so visibility is set both ways: a tile hidden for one stage
    // must return for the other.
    t->setVisible(shown);
    if (!shown) continue;
    t->setPicture("item_a3.png");
    set_item_view(t, K::listInt(items, k), static_cast<double>(K::listInt(nums, k, 1)), true);
  }
  if (qv::Widget* node = widget("effectNode")) {
    // draw() runs on each fill and each stage change; without clearing, figures and effects would
    // pile up in the node.
    node->removeAllChildren();
    const Value model = record_.get("modelTab");
    if (model.isTable())
      core::EffectShows::addRoleShow(node, model.get("body").asInt(0), model.get("weapon").asInt(0), model.get("wingid").asInt(0), 0, 220);
    else
      core::EffectShows::addEffect2(node, kShowEffect);
  }
  for (int s = 1; s <= 2; ++s) {
    qv::Widget* t = widget("itemShow_" + std::to_string(s));
    if (!t) continue;
    // The day count is not capped here as it is in the bar, so it can read "9/7".
    K::setText(t->getChild("des"), std::to_string(days_) + "/" + std::to_string(target(s)));
    if (qv::Widget* f = t->getChild("flag")) f->setVisible(claimed(s));
    if (qv::Widget* sel = t->getChild("select")) sel->setVisible(s == stage_);
    // Judged for each stage and not just the one in view, so the tile of the other stage still
    // signals a waiting prize.
    if (qv::Widget* red = t->getChild("red")) red->setVisible(!claimed(s) && days_ >= target(s));
  }
  if (qv::Widget* b = widget("btnGet")) {
    // Removed before the state is chosen, because only the claimable branch puts the flash back.
    core::Badges::removeFlashEffect(b);
    if (days_ < target(stage_)) {
      K::setText(b->getChild("lab"), "前往充值");
      setWidgetEnabled(b, true);
    } else if (!claimed(stage_)) {
      K::setText(b->getChild("lab"), "可领取");
      setWidgetEnabled(b, true);
      core::Badges::addFlashEffect(b);
    } else {
      K::setText(b->getChild("lab"), "已领取");
      setWidgetEnabled(b, false);
    }
  }
  // Today's recharge comes from the player's deposit module data, not from this page's record, and
  // is read only when draw() runs.
  const int64_t today = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT).get(4).asInt(0);
  // condition_show is text: strtoll takes the leading number and gives 0 when there is none, in
  // which case the amount counts as met.
  const int64_t daily = std::strtoll(row.get("condition_show").asString().c_str(), nullptr, 10);
  K::setText(widget("todayNumTxt"), "今日已充值:" + K::colored(std::to_string(today) + "/" + std::to_string(daily), today >= daily));
}

void ActTypeLCFL::onButton() {
  // The days are tested before the claim flag, as in draw(), so below the target a tap leads away
  // and sends no claim.
  if (days_ < target(stage_)) {
    TransportUtil::instance().split_event_by_str("@use,3,1002,1");
    return;
  }
  if (claimed(stage_)) return;
  // The claim names the stage by its row's module_type_id and falls back to the stage number when
  // the row has none.
  K::send(ActManagerController::claimEventOf(actType), K::moduleId(), configData.get(int64_t{stage_}).get("module_type_id").asInt(stage_));
}

}  // namespace game
