// The guild's hooks into the scene: the main player's guild, for the names'
// colours, and the gathering's chests, of which a player carries one at a time.
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(guildScene) {
  SceneHooks::ownGuild().set([] { return GuildController::getUserGuildID(); });
  SceneHooks::useRefused().add([](const InteractiveVo& vo, const MainPlayerVo* me) {
    if (vo.getConfigID() != GuildConst::GATHER_CHEST_TYPE) return false;
    if (!me || !me->getStatusInfo(static_cast<int>(GuildConst::STATUS_GUILD_GATHER))) return false;
    TipController::instance().showTip("你已经有一个宝箱了");
    return true;
  });
}

}  // namespace game
