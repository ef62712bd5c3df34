// The kinds of combat pet the pet AI steers and the speed of a pet's rush.
#pragma once

namespace PetAIConsts {

namespace PetType {
inline constexpr int Remote = 1;   // fights from a distance
inline constexpr int Warrior = 2;  // fights at close quarters
}  // namespace PetType

// Pixels per second of a pet's rush; the rush itself goes at the move
// component's own pace, so nothing reads this yet.
inline constexpr double PetRushSpeed = 650;

}  // namespace PetAIConsts
