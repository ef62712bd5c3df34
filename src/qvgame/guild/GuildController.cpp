#include "qvgame/guild/GuildController.h"

#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"

namespace game {

int64_t GuildController::getUserGuildID() {
  SceneController* scene = SceneController::instance();
  auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  return vo ? vo->getGuildId().value_or(0) : 0;
}

}  // namespace game
