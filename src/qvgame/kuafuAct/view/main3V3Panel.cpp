/*
 * Shows both teams' scores and remaining towers during an arena fight. Activity data is copied
 * into score_, towers_ and own_ by updataInfo, and draw then writes them to the widgets, picking
 * the own and enemy side by own_. Both arrays are indexed by team number, 1 or 2, and index 0 is
 * unused.
 */
#include "qvgame/kuafuAct/view/main3V3Panel.h"

#include "core/UIDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/GlobalController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.kuafuAct.view.main3V3Panel", main3V3Panel);
CLIENT_REGISTER_UI("main3V3Panel", {.filename = "qvgame.kuafuAct.view.main3V3Panel", .ctrl = "fubenController"});

namespace {
std::string towers(int64_t n) { return std::to_string(n) + "/" + std::to_string(main3V3Panel::kTowers); }
}  // namespace

void main3V3Panel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  draw();
}

void main3V3Panel::updataInfo() {
  fubenController* c = fubenController::instance();
  if (!c) return;
  const core::Value values = c->model().getActivityData(mapId()).get("InitValues");
  // Values that are absent or not numbers leave the last known figure, so a partial update does
  // not reset the panel.
  auto have = [&](int64_t k) { return values.get(k).isNumber(); };
  // Anything but 2 counts as team 1, which keeps own_ a valid index for draw.
  if (have(4)) own_ = values.get(4).asInt() == 2 ? 2 : 1;
  if (have(2)) score_[1] = values.get(2).asInt();
  if (have(3)) score_[2] = values.get(3).asInt();
  if (have(5)) towers_[1] = values.get(5).asInt();
  if (have(6)) towers_[2] = values.get(6).asInt();
  draw();
}

void main3V3Panel::draw() {
  const int64_t enemy = own_ == 1 ? 2 : 1;
  if (qv::Widget* w = widget("my_tower")) w->setText(towers(towers_[own_]));
  if (qv::Widget* w = widget("my_score")) w->setText(std::to_string(score_[own_]));
  if (qv::Widget* w = widget("en_tower")) w->setText(towers(towers_[enemy]));
  if (qv::Widget* w = widget("en_score")) w->setText(std::to_string(score_[enemy]));
}

void main3V3Panel::exit() {
  GlobalController::instance().queryLeaveServer();
  // One request while the first is pending.
  if (qv::Widget* b = widget("exitBtn")) setWidgetEnabled(b, false);
}

}  // namespace game
