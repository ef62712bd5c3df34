// The holy suit's hooks into the scene: the whole suit's look on the main player.
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/ShengZhuang/constData/ShengZhuangConst.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(ShengZhuangScene) {
  SceneHooks::holySuitWorn().set([] { return ShengZhuangController::getCurSZSuitLvAndNum(); });
  SceneHooks::holySuitCloth().set([](int64_t sex) { return ShengZhuangConst::SHENGZHUANG_SCENE_CLOTH(sex); });
}

}  // namespace game
