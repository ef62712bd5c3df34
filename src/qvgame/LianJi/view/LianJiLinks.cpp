#include "qvgame/LianJi/view/LianJiLinks.h"

#include "core/base/Value.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/SceneViewPort.h"

namespace game::LianJiLinks {

void follow(const std::string& value) {
  const size_t bar = value.find('|');
  if (bar == std::string::npos) return;
  const std::string kind = value.substr(0, bar), target = value.substr(bar + 1);
  if (kind == "1")
    TransportUtil::instance().split_event_by_str(target);
  else if (SceneController* sc = SceneController::instance())
    sc->onActivityTeleport(core::Value(target).asInt());
  // Then the player stands still and automatic play stops: the link's own walk is what the player asked for.
  if (SceneController* sc = SceneController::instance())
    if (scene::SceneViewPort* v = sc->view()) v->mainPlayerIdle();
  AIController::setAIState(AI_STATA_NONE);
}

}  // namespace game::LianJiLinks
