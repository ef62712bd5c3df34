// The escort-cart AI's distances, in grid cells on both axes.
#pragma once

namespace game::CarAIConst {

inline constexpr int FOLLOW_MAX = 6;     // follow mode pulls the cart from up to this far
inline constexpr int FOLLOW_MIN = 2;     // ... and leaves it standing this near
inline constexpr int STEP_MAX = 7;       // no cart step with the player farther than this
inline constexpr int START_MAX = 4;      // auto-escort starts only with the cart this near
inline constexpr int SIDE_BY_SIDE = 1;   // the player sets off with the cart this near
inline constexpr int WAIT_BEYOND = 3;    // the player stops for a cart farther than this
inline constexpr int FETCH_BEYOND = 6;   // ... and walks back to one farther than this
inline constexpr int FETCH_RADIUS = 2;
inline constexpr int HAND_IN_RADIUS = 3; // the cart this near the hand-in NPC hands in
inline constexpr const char* TOO_FAR_TIP = "镖车距离太远";

}  // namespace game::CarAIConst
