// The ids of the scene components and their registration.
#pragma once

namespace scene {

namespace ComponentsID {
inline constexpr int Base = 1;
inline constexpr int Direction = 2;
inline constexpr int MapRegion = 3;
inline constexpr int RenderObjects = 4;
inline constexpr int StateAnim = 5;
inline constexpr int States = 6;
inline constexpr int MountStates = 7;  // declared; no class is registered for it
inline constexpr int ActorStates = 8;
inline constexpr int Move = 9;
inline constexpr int PetAI = 10;
}  // namespace ComponentsID

// Registers every component class once for the process (later calls do nothing).
void initComponents();

}  // namespace scene
