// The ring dungeon's hook into the scene: on its map a touch on the chest of a
// tenth floor opens the box window instead of walking to it.
#include "core/UI.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Hooks.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(RingScene) {
  SceneHooks::touchRefused().add([](const InteractiveVo&) {
    if (MainPlayData::instance().mapId != FubenConst::MAP_RING) return false;
    core::UI::instance().open("ringBoxAward");
    return true;
  });
}

}  // namespace game
