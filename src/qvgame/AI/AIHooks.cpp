// The automatic play's hooks into the shared floor and the hosting features.
#include "qvgame/AI/AIController.h"
#include "qvgame/drop/DropController.h"

namespace game {

CLIENT_HOOKS(AI) {
  // The drops it chases: one gone, one it may not pick.
  DropController::pickableGone().add([](int64_t dropId) { AIController::onRemoveDropHandler(dropId); });
  DropController::pickRefused().add([](int64_t dropId) { AIController::setCantDrop(dropId); });
}

}  // namespace game
