// Target choice, as far as the main player's value object asks it so far:
// whether the main player may strike back at an attacker under its PK mode
// (free mode always; the mode rules that need teams, guilds and camps come
// with target selection).
#pragma once

#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

struct TargetController {
  template <class Vo>
  static bool checkHeroIsCanAttack(const Vo* attacker) {
    return attacker && MainPlayData::instance().pkMode == GameConsts::PK_MODE::PKSAFE_FREE;
  }
};

}  // namespace game
