/*
 * Hands out one shared set of hook slots, built on first call.
 */
#include "qvgame/CarAI/CarAIHooks.h"

namespace game {

CarAIHooks::Escort& CarAIHooks::escort() {
  static Escort slots;
  return slots;
}

}  // namespace game
