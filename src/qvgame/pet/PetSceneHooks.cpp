// The pet's hooks into the scene: a pet that leaves, its name, and the hero call.
#include "qvgame/pet/PetController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(petScene) {
  SceneHooks::petGone().add([](int64_t petId, int64_t hp) { PetController::destroyPet(petId, hp); });
  SceneHooks::petSoulPrefix().set([](int64_t masterId) { return PetController::getShouHunPreName(masterId); });
  SceneHooks::petName().set(
      [](int64_t masterId, const std::string& masterName) { return PetController::getPlayerPetName(masterId, masterName); });
  SceneHooks::callingHero().set([] { return PetController::getCallheroIng(); });
}

}  // namespace game
