/*
 * Wires six mode buttons to one handler, onMode, which tells them apart by the "index" number
 * stored on the tapped widget and looks the mode up in HudDefine::PkMode().
 */
#include "qvgame/hud/view/HudPkModel.h"

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/model/constData/HudDefine.h"

namespace game {

void HudPkModel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudPkModel.ui");
  ViewBindings rows;
  for (int i = 1; i <= 6; ++i) rows.push_back({"mode" + std::to_string(i), bind(&HudPkModel::onMode)});
  v.setTyped("EVENT_BINDINGS", rows);
}

void HudPkModel::active(const ViewArgs& args) {
  BaseView::active(args);
  const bool cross = GameData::instance().isKuaFu();
  if (qv::Widget* sixth = widget("mode6")) sixth->setVisible(cross);
  // The background shrinks with the hidden sixth button: 235 high with it, 190 without.
  if (qv::Widget* back = widget("img1")) back->setSize(275, cross ? 235 : 190);
}

void HudPkModel::onMode(const qv::EventArgs& a) {
  // Read before close(), so nothing after the close touches the sender.
  const int index = a.sender ? static_cast<int>(a.sender->getIntParam("index")) : 0;
  close();
  auto it = HudDefine::PkMode().find(index);
  // An index that is not in the table still closes the panel, but sends nothing.
  if (it == HudDefine::PkMode().end()) return;
  // The server decides: its pk_mode answer sets the mode.
  core::Network::instance().sendMsg("pk_mode", {core::Value(it->second)});
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.HudPkModel", HudPkModel);
CLIENT_REGISTER_UI("HudPkModel", {.filename = "qvgame.hud.view.HudPkModel", .ctrl = "HudController",
                                  .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

}  // namespace game
