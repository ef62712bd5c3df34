// The cross-server feature's hooks into the scene: the camps' names and the dragon city's guild.
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/shacheng/constData/shachengConst.h"

namespace game {

CLIENT_HOOKS(kuafuScene) {
  SceneHooks::campName().set([](int64_t serverId) { return kuafuController::getCampsName(serverId); });
  SceneHooks::dragonCityGuild().set([] { return kuafuController::getSystemData(shachengConst::Modul_Key_LC_GuildId).first; });
}

}  // namespace game
