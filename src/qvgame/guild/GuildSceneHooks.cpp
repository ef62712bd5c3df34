// The guild's hooks into the scene: the main player's guild, for the names' colours.
#include "qvgame/guild/GuildController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(guildScene) {
  SceneHooks::ownGuild().set([] { return GuildController::getUserGuildID(); });
}

}  // namespace game
