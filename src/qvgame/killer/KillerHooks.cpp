// The slaughter suit's hooks into the shared floor and the hosting features.
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(killer) {
  // A rune that reaches the rune store.
  BagHooks::addPassEnd().add([](const core::Value& record) {
    if (record.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_TEXTURE_STORAGE)
      killerController::updateShenWenItem(record);
  });
  // A slaughter piece names the pieces of its part suit and of the whole suit, the worn ones green.
  TipHooks::itemTipLines().add([](int64_t type, std::vector<std::string>& lines) {
    if (type / 100000 != killerConst::KILLER_SUIT_FAMILY) return;
    const KillerSuitText part = killerController::getTheKillerSuit3(type);
    if (!part.text.empty()) lines.push_back(part.text);
    lines.push_back(killerController::getTheKillerSuit2().text);
  });
}

}  // namespace game
