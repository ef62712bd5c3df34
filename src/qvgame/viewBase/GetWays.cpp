/*
 * Turns a get-way row into tappable rich text and acts on the taps. Each line carries its whole
 * destination in its link value, so the handler needs neither the row nor the table again.
 */
#include "qvgame/viewBase/GetWays.h"

#include <string>

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"

namespace game::GetWays {

void setAndBindTheDes(BaseView& view, int64_t row, qv::Widget* widget) {
  if (!widget) return;
  std::string ways;
  const core::Value list = ConfigManager::getGetWayConfig(core::Value(row)).get("getType").get(int64_t{1});
  // When the entry list is no table, the loop is skipped and the widget's text becomes empty.
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const core::Value e = list.get(static_cast<int64_t>(i));
    ways += "<font align = left color='#00ff00' value=" + e.get("linkType").toText() + "|" + e.get("linkValue").toText() +
            " touch='true' underline = '1'>" + core::UIUtil::escapeMarkup(e.get("dest").toText()) + "</font><br/>";
  }
  widget->setFontSize(20);
  widget->setText(ways);
  view.bindEvent(widget, "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
    if (!a.elem) return;
    const std::string& value = a.elem->value;
    // Splits at the first bar only, so a target may itself contain bars: "1|a|b" is type 1 with
    // target "a|b".
    const size_t bar = value.find('|');
    if (bar == std::string::npos) return;
    const std::string target = value.substr(bar + 1);
    TransportUtil& transport = TransportUtil::instance();
    if (value.substr(0, bar) == "1") return transport.split_event_by_str(target);
    // The teleport id stands in the text as digits; anything else goes nowhere.
    if (target.empty() || target.size() > 12 || target.find_first_not_of("0123456789") != std::string::npos) return;
    if (transport.activityTeleport) transport.activityTeleport(std::stoll(target));
  });
}

}  // namespace game::GetWays
