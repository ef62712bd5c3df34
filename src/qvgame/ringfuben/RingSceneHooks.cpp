// The ring dungeon's hook into the scene: a chest of its floors is opened in
// the box-reward window, wherever the player stands; nothing is asked of the
// server by the touch itself.
#include "core/UI.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(ringScene) {
  SceneHooks::touchRefused().add([](const InteractiveVo&) {
    if (MainPlayData::instance().mapId != FubenConst::MAP_RING) return false;
    core::UI::instance().open("ringBoxAward");
    return true;
  });
}

}  // namespace game
