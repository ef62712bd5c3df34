/*
 * Turns a tap on the map, or a chosen NPC, into a queued walk command, and passes monster changes
 * to the map page while it is open. The walks go through the functions of the shared Scene, which
 * are tested before they are called, so a request does nothing while one it needs is unset.
 */
#include "qvgame/miniMap/MiniMapController.h"

#include "core/UI.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/RememberedGlobal.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::MiniMap, {.dic = "miniMap", .ctrl = "MiniMapController"});
CLIENT_REGISTER_CONTROLLER("qvgame.miniMap.MiniMapController", MiniMapController);

// Built on first use, so code of another file can fill it in at whatever point of start-up it
// runs.
MiniMapController::Scene& MiniMapController::scene() {
  static Scene s;
  return s;
}

MiniMapController* MiniMapController::instance() {
  // Asked on every monster's add and removal.
  thread_local RememberedGlobal<MiniMapController> found("MiniMapController");
  return found.get();
}

void MiniMapController::closeMapView() { core::UI::instance().close("mapBaseView"); }

void MiniMapController::onClickMiniMap(int gx, int gy) {
  const Scene& s = scene();
  if (!s.curMapId || !s.isGridAttainable || !s.pixelByGrid || !s.addMainCommand || !s.moveTo) return;
  const int mapId = s.curMapId();
  if (!s.isGridAttainable(mapId, gx, gy)) {
    TipController::instance().showTip("该点不可到达");
    return;
  }
  const std::optional<core::Point> p = s.pixelByGrid(mapId, gx, gy);
  if (!p) return;
  // The command may run later, so it keeps map and pixel by value and reads the scene's functions
  // afresh. The anchor is set before the walk begins.
  s.addMainCommand(
      [mapId, x = p->x, y = p->y] {
        const Scene& now = scene();
        if (now.setAnchor) now.setAnchor(x, y);
        if (now.moveTo) now.moveTo(mapId, x, y);
      },
      kCommandSeconds);
}

void MiniMapController::walkToNpc(int mapId, int64_t npcId, int gx, int gy) {
  const Scene& s = scene();
  // gotoNpc is tested here so that no empty command is queued, and again when the command runs.
  if (!s.pixelByGrid || !s.addMainCommand || !s.gotoNpc) return;
  const std::optional<core::Point> p = s.pixelByGrid(mapId, gx, gy);
  if (!p) return;
  s.addMainCommand([mapId, npcId, goal = *p] {
    if (scene().gotoNpc) scene().gotoNpc(mapId, npcId, goal);
  }, kCommandSeconds);
}

// Null both when no such view is found and when the view is no MiniMapPage.
MiniMapPage* MiniMapController::openPage() const { return dynamic_cast<MiniMapPage*>(getView("MiniMapView")); }

void MiniMapController::addMonster(const std::shared_ptr<MonsterVo>& monster) {
  if (!monster) return;
  if (MiniMapController* c = instance())
    if (MiniMapPage* page = c->openPage()) {
      // Held here: the caller may hand in its registry's entry.
      const std::shared_ptr<MonsterVo> held = monster;
      page->updataMonster(*held);
    }
}

void MiniMapController::removeMonster(int64_t monsterId) {
  if (MiniMapController* c = instance())
    if (MiniMapPage* page = c->openPage()) page->removeMonster(monsterId);
}

}  // namespace game
