/*
 * Turns a kill time and an optional power into the notice's level and power labels. Opening
 * arguments pass through active into updateInfo, which does all the drawing.
 */
#include "qvgame/fuben/view/tipBuffFC.h"

#include <cstdio>

#include "core/UI.h"
#include "core/UIDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.tipBuffFC", tipBuffFC);
CLIENT_REGISTER_UI("tipBuffFC", {.filename = "qvgame.fuben.view.tipBuffFC", .ctrl = "TipController",
                                 .order = core::UI_ORDER_TIP - 20, .style = core::UI_STYLE::MODAL,
                                 .sys_id = std::nullopt});

void tipBuffFC::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tipBuffFC.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&tipBuffFC::onClose)}});
}

int tipBuffFC::levelOf(double killTime) {
  static constexpr double kTimes[] = {2, 3, 5, 10, 15, 20, 25, 30, 40};
  for (int i = 0; i < 9; ++i)
    if (killTime == kTimes[i]) return i + 1;
  return 1;
}

void tipBuffFC::active(const ViewArgs& args) {
  BaseView::active(args);
  if (!args.empty()) {
    std::optional<double> power;
    // A power that is absent or not a number stays empty, which hides both power labels instead of
    // showing zero.
    if (args.size() > 1 && args[1].isNumber()) power = args[1].asNumber();
    updateInfo(args[0].asNumber(), power);
  }
}

void tipBuffFC::updateInfo(double time, std::optional<double> power) {
  if (qv::Widget* w = widget("lblLevel")) w->setText("Lv." + std::to_string(levelOf(time)));
  std::string text;
  if (power) {
    char buf[64];
    // A power of 25000 becomes 2.5 and prints as "2.50%".
    std::snprintf(buf, sizeof buf, "%0.2f%%", *power / 10000);
    text = buf;
  }
  for (const char* name : {"lblPower1", "lblPower2"}) {
    if (qv::Widget* w = widget(name)) {
      w->setVisible(power.has_value());
      w->setText(text);
    }
  }
}

void tipBuffFC::onClose(const qv::EventArgs&) { close(); }

}  // namespace game
