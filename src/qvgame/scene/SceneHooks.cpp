// The scene's hooks into the shared floor and the other hosts.
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(scene) {
  // A new server clock: the next step leaves at once.
  GlobalHooks::afterServerDate().add([] {
    if (SceneController* scene = SceneController::instance()) scene->clearLastTime();
  });
  // Any player's display set reaches his value object, so his switched-off looks are not drawn.
  GlobalHooks::moduleInfo().add([](int64_t type, const core::Value& record) {
    if (type == GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET)
      if (SceneController* scene = SceneController::instance()) scene->loadPlayerSceneSet(record);
  });
  GlobalHooks::reloginBegin().add([] {
    if (SceneController* scene = SceneController::instance()) scene->onBackLogin();
  });
  SkillHooks::shieldSkillRecord().add([] {
    if (scene::SceneView* view = scene::SceneView::instance()) view->onShieldSkillRecord();
  });
  TipHooks::playerName().set([](int64_t playerId) -> std::string {
    if (SceneController* scene = SceneController::instance())
      if (auto vo = scene->getPlayer(playerId)) return vo->getName();
    return "";
  });
}

}  // namespace game
