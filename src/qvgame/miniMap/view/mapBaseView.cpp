/*
 * Declares the map window as a two-page tab window and adjusts it to the game state: the
 * constructor hides the second tab on a cross server, active() picks a page, and a map change
 * closes the window.
 */
#include "qvgame/miniMap/view/mapBaseView.h"

#include "core/UIDefine.h"
#include "qvgame/global/model/GameData.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.miniMap.view.mapBaseView", mapBaseView);
CLIENT_REGISTER_UI("mapBaseView", {.filename = "qvgame.miniMap.view.mapBaseView", .ctrl = "MiniMapController",
                                   .order = core::UI_ORDER_FRAME});

void mapBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "地    图");
  PageConfig rows(2);
  rows[0].tilte = "地\n图";
  rows[0].uiName = "MiniMapView";
  rows[1].tilte = "传\n送";
  rows[1].uiName = "ChuangSongView";
  v.setTyped("PAGECONFIG", rows);
}

void mapBaseView::ctor(const ViewOptions&) {
  if (!GameData::instance().isKuaFu()) return;
  auto it = pageBtns().find(2);
  if (it != pageBtns().end() && it->second) it->second->setVisible(false);
}

void mapBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  // Pages count from 1, so an index below 1 means none is chosen yet; a page chosen earlier stays
  // selected.
  if (curSelcetIndex() < 1) selectPage(1);
}

void mapBaseView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::MapChange, [this](const core::Value&) { close(); });
}

}  // namespace game
