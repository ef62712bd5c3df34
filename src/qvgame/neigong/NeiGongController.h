// Inner power: a level from 0 to 1500 the server raises once the player
// holds the experience the next level needs. The level and experience are
// the main player's attributes; the controller answers the badge and shows
// the gain effect of the jade-sized experience rises.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class NeiGongController : public BaseController {
  CLIENT_CLASS(NeiGongController, BaseController, "qvgame.neigong.NeiGongController")

 public:
  static constexpr int64_t kMaxLevel = 1500;
  static NeiGongController* instance();
  void ctor(int);

  // The experience level `level` (capped at the top) needs.
  static int64_t getCurLevelSpriteExp(int64_t level);
  static bool isCanUpLevel();
  // Whether a rise of the experience from `old` to `value` shows the gain effect.
  static bool isGainRise(int64_t old, int64_t value);

 private:
  void onPlayerData(const core::Value& e);
};

}  // namespace game
