// The combat pet, as far as the scene's pets ask it so far: no beast-soul
// ranks are known and no active pet is kept yet.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct PetController {
  static std::string getShouHunPreName(int64_t /*ownerId*/) { return ""; }
  static std::string getPlayerPetName(int64_t ownerId, const std::string& name) {
    const std::string pre = getShouHunPreName(ownerId);
    return pre.empty() ? name : "[" + pre + "]" + name;
  }
  static void destroyPet(int64_t /*petId*/, int64_t /*hp*/) {}
  // Whether the main player is calling its pet out just now (the call effect plays).
  static bool getCallheroIng() { return false; }
};

}  // namespace game
