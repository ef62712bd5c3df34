#include "qvgame/team/TeamController.h"

namespace game {

TeamController& TeamController::instance() {
  static TeamController t;
  return t;
}

}  // namespace game
