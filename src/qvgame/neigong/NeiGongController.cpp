/*
 * Compares the player's inner-power experience with the need in the SpiritData table and reacts
 * when that experience changes. It keeps no state: level and experience are read from MainPlayData
 * on each call, and the gain effect works from the old and new values in the event.
 */
#include "qvgame/neigong/NeiGongController.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::NeiGong, {.dic = "neigong", .ctrl = "NeiGongController"});
CLIENT_REGISTER_CONTROLLER("qvgame.neigong.NeiGongController", NeiGongController);

NeiGongController* NeiGongController::instance() { return Globals::instance().as<NeiGongController>("NeiGongController"); }

void NeiGongController::ctor(int) { addGlobalEventHandler(core::Event::PlayerDataUpdate, &NeiGongController::onPlayerData); }

// Callers pass the current level plus one, so at level 1500 the request for 1501 reads row 1500.
int64_t NeiGongController::getCurLevelSpriteExp(int64_t level) {
  return ConfigManager::getConfig("SpiritData", core::Value(std::min(kMaxLevel, level))).get("exp").asInt();
}

bool NeiGongController::isCanUpLevel() {
  const auto& me = MainPlayData::instance();
  return me.attr("spiritExp").asInt() >= getCurLevelSpriteExp(me.attr("spiritLevel").asInt() + 1);
}

// Only an exact amount counts: 100000 to 600000 is a rise of 500000 and shows the effect, while a
// rise of 600000 matches nothing. An old value of zero or less is refused first, so filling an
// empty attribute is not taken for a gain.
bool NeiGongController::isGainRise(int64_t old, int64_t value) {
  if (old <= 0) return false;
  const int64_t rise = value - old;
  for (int64_t amount : {100000, 500000, 2000000, 10000000, 50000000})
    if (rise == amount) return true;
  return false;
}

void NeiGongController::onPlayerData(const core::Value& e) {
  // The event carries a numeric key; the list turns it into the attribute's name, and unknown keys
  // are ignored.
  auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(e.get("key").asInt()));
  if (it == AttributeConsts::ATTR_DATA_LIST.end() || it->second != "spiritExp") return;
  const int64_t old = e.get("oldvalue").asInt(), value = e.get("value").asInt();
  if (isGainRise(old, value)) TipController::instance().showUserItemEffectByAward_type(14, value - old);
}

CLIENT_RED_DOT_CHECK("neigong_isCanUpLevel", []() -> std::optional<bool> {
  // Without the controller there is no answer yet, which differs from answering false.
  if (!NeiGongController::instance()) return std::nullopt;
  return NeiGongController::isCanUpLevel();
});

}  // namespace game
