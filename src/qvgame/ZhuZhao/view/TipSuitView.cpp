/*
 * Fills a pop-up with texts its caller has already written. showSuitTipsByArgs is the way in: a
 * window that is already open gets the new data through show, otherwise the UI manager opens one
 * and active reads the same table as its first argument.
 */
#include "qvgame/ZhuZhao/view/TipSuitView.h"

#include <string>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ZhuZhao.view.TipSuitView", TipSuitView);
CLIENT_REGISTER_UI("TipSuitView", {.filename = "qvgame.ZhuZhao.view.TipSuitView", .ctrl = "LegendEquipController",
                                   .order = core::UI_ORDER_DIALOG});

void TipSuitView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  show(args.empty() ? core::Value::table() : args[0]);
}

void TipSuitView::show(const core::Value& data) {
  if (qv::Widget* w = widget("win_title")) w->setText(data.get("win_title").toText());
  for (int64_t b = 1; b <= 2; ++b) {
    const core::Value block = data.get(b);
    const std::string base = "block_" + std::to_string(b);
    // A block that is not a table is hidden and its three texts are blanked, so a refilled window
    // keeps nothing of an earlier second tier.
    if (qv::Widget* w = widget(base)) w->setVisible(block.isTable());
    for (const char* part : {"titleValue", "nameValue", "attrValue"})
      if (qv::Widget* w = widgetAt(base + "/" + part)) w->setText(block.isTable() ? block.get(part).toText() : "");
  }
}

void ZhuZhaoController::showSuitTipsByArgs(const core::Value& data) {
  core::UI& ui = core::UI::instance();
  if (auto* open = dynamic_cast<TipSuitView*>(ui.getOpenedUI("TipSuitView"))) return open->show(data);
  ui.open("TipSuitView", nullptr, {data});
}

}  // namespace game
