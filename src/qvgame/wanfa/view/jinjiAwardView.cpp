/*
 * Puts a preview record into the window laid out in ui/jinjiAwardView.ui. active hands its first
 * argument to show, which reads each field as text or number and writes it to the widget of a
 * fixed name. Widgets the layout lacks are skipped.
 */
#include "qvgame/wanfa/view/jinjiAwardView.h"

#include "core/UIDefine.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.wanfa.view.jinjiAwardView", jinjiAwardView);
CLIENT_REGISTER_UI("jinjiAwardView", {.filename = "qvgame.wanfa.view.jinjiAwardView", .ctrl = "fubenController",
                                      .order = core::UI_ORDER_FRAME + 1});

void jinjiAwardView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/jinjiAwardView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void jinjiAwardView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (!args.empty()) show(args[0]);
}

void jinjiAwardView::show(const core::Value& record) {
  if (qv::Widget* w = widget("imgTitle")) {
    const std::string title = record.get("title").toText();
    w->setVisible(!title.empty());
    if (!title.empty()) w->setPicture(title);
  }
  if (qv::Widget* w = widget("s_dest")) w->setText(record.get("dest").toText());
  const core::Value awards = record.get("awards");
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* slot = widget("award" + std::to_string(i));
    if (!slot) continue;
    // The list counts from 1 like the widget names. With two awards, slots 3 to 6 get type 0 and
    // are hidden; a record without a list hides all six.
    const core::Value a = awards.isTable() ? awards.get(static_cast<int64_t>(i)) : core::Value();
    const int64_t type = a.get("item_type").asInt();
    slot->setVisible(type > 0);
    ItemTiles::drawAward(*this, slot, type, a.get("item_num").asInt());
  }
}

}  // namespace game
