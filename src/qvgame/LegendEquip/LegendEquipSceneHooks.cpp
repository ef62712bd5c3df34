// The legend suit's hooks into the scene: the whole suit's weapon and cloth looks.
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(LegendEquipScene) {
  SceneHooks::legendSuitOpen().set([] { return LegendEquipController::isOpenAllSuite(); });
  SceneHooks::legendWeaponLook().set([] { return LegendEquipConst::RX_WEAPON_TYPEID; });
  SceneHooks::legendClothLook().set([](int64_t sex) { return LegendEquipConst::RX_CLOTH_TYPEID(sex); });
}

}  // namespace game
