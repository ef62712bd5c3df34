// Small helpers the guild's views share: widgets by name or path, click
// bindings, list redraws, tips and requests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UIUtil.h"
#include "core/base/Value.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/TipController.h"

namespace game::guildview {

// Callers have to allow for null here: the views test the pointer before they use it.
inline GuildController* ctrl() { return GuildController::instance(); }
inline double now() { return GameData::instance().getCurServerTime(); }
// Needed wherever a name or other free text is joined into a string with font tags.
inline std::string esc(const std::string& s) { return core::UIUtil::escapeMarkup(s); }
// A widget of the view by name, or by a path of names ("panel/label").
inline qv::Widget* at(const BaseView& v, const std::string& path) { return v.widgetAt(path); }
// A name missing from the layout is passed over silently, so a misspelt name shows up as an
// unchanged widget and not as an error.
inline void setText(BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = at(v, name)) w->setText(text);
}
inline void setVisible(BaseView& v, const std::string& name, bool on) {
  if (qv::Widget* w = at(v, name)) w->setVisible(on);
}
// The old handler is taken off first, so binding again on a later activation replaces the click
// and does not run it twice.
inline void onClick(BaseView& v, const std::string& name, std::function<void(BaseView&)> f) {
  if (qv::Widget* w = at(v, name)) {
    v.unbindEvent(w, "Clicked");
    v.bindEvent(w, "Clicked", [f](BaseView& self, const qv::EventArgs&) { f(self); });
  }
}
// Null when the widget is missing or is no list; redraw accepts that null.
inline qv::ListView* listOf(BaseView& v, const char* name) { return dynamic_cast<qv::ListView*>(v.widget(name)); }
// Going through 0 discards the old rows, so new data is shown even when the count is unchanged.
inline void redraw(qv::ListView* list, size_t rows) {
  if (!list) return;
  list->setItemCount(0);
  list->setItemCount(static_cast<int>(rows));
}
inline void tip(const std::string& text) { TipController::instance().showTip(text); }
inline void send(std::string_view name, std::vector<core::Value> args = {}) {
  core::Network::instance().sendMsg(name, args);
}

}  // namespace game::guildview
