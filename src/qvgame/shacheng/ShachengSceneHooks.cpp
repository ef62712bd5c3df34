// The siege's hooks into the scene: the royal guild and the palace throne's touch.
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(shachengScene) {
  SceneHooks::royalGuild().set([] { return shachengController::getSystemData(shachengConst::Modul_Key_GuildId).first; });
  // The throne is taken by a guild, never by its holder again.
  SceneHooks::touchRefused().add([](const InteractiveVo& vo) {
    if (MainPlayData::instance().mapId != shachengConst::MapId_201) return false;
    const int64_t guild = GuildController::getUserGuildID();
    if (guild <= 0) {
      TipController::instance().showTip("请先加入行会");
      return true;
    }
    shachengController* siege = shachengController::instance();
    if (guild == vo.getName().second || (siege && guild == siege->getTempGuild())) {
      TipController::instance().showTip("本行会已占领王座");
      return true;
    }
    // The player's own touch: the capture effect follows a capture it leads to.
    if (siege && vo.realType == ObjectConsts::MAPINTERACTIVE_TYPE_THRONE) siege->touchHuangZuo(true);
    return false;
  });
}

}  // namespace game
