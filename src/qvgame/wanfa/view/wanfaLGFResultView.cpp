/*
 * Shows the outcome of a tower fight. active unpacks the level and the result, and show sets the
 * texts, asks wanfaController for the level's reward after a win and draws it in tiles. A loss
 * never asks for a reward, so its tiles and the no-award line stay hidden.
 */
#include "qvgame/wanfa/view/wanfaLGFResultView.h"

#include <string>

#include "core/UIDefine.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.wanfa.view.wanfaLGFResultView", wanfaLGFResultView);
CLIENT_REGISTER_UI("wanfaLGFResultView", {.filename = "qvgame.wanfa.view.wanfaLGFResultView", .ctrl = "fubenController",
                                          .order = core::UI_ORDER_FRAME + 1});

void wanfaLGFResultView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wanfaLGFResultView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnOk", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void wanfaLGFResultView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Missing arguments read as level 0 and a lost fight.
  show(args.size() >= 1 ? args[0].asInt() : 0, args.size() >= 2 && args[1].asBool());
}

void wanfaLGFResultView::show(int64_t level, bool won) {
  if (qv::Widget* t = widget("titleTxt")) t->setText(won ? "挑战成功" : "挑战失败");
  if (qv::Widget* t = widget("levelTxt"))
    t->setText(won ? "第" + std::to_string(level) + "层" : std::string("提升战力后再来挑战"));
  const std::optional<core::Value> award = won ? wanfaController::getSkyGodAward(level) : std::nullopt;
  // The order matters: the optional is tested before it is dereferenced, and an empty list counts
  // as no reward.
  const bool tiles = award && award->isTable() && award->size() > 0;
  if (qv::Widget* g = widget("awards")) g->setVisible(tiles);
  if (qv::Widget* t = widget("noAwardTxt")) {
    t->setVisible(won && !tiles);
    t->setText("本层没有奖励");
  }
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* slot = widget("award" + std::to_string(i));
    if (!slot) continue;
    // Without tiles the empty value gives type 0, which hides the slot.
    const core::Value a = tiles ? award->get(static_cast<int64_t>(i)) : core::Value();
    const int64_t type = a.get("item_type").asInt();
    slot->setVisible(type > 0);
    ItemTiles::drawAward(*this, slot, type, a.get("num").asInt());
  }
}

}  // namespace game
