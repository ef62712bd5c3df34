// The key of a main-player step: what lets the game server tell this
// login's own, timely steps from replayed or forged ones. Both the client
// and the game server include this header; it has no game dependencies.
//
// mask: derived once per login from the role id and the login's move value
//       (sent with the server date).
// key:  the low 32 bits of the walk-clock reading (server milliseconds)
//       mixed with the mask. The server recovers the reading with the same
//       mask and checks it against its own clock and the step spacing.
#pragma once

#include <cstdint>

namespace movekey {

// Steps closer together than this (walk-clock milliseconds) are held back.
inline constexpr int64_t kMinSpacingMs = 269;
// A held-back step leaves this long after the previous one.
inline constexpr int64_t kHeldSpacingMs = 275;

inline uint32_t mask(int64_t roleId, int64_t moveValue) {
  uint64_t h = static_cast<uint64_t>(roleId) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(moveValue) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

inline uint32_t key(int64_t walkMillis, uint32_t mask) {
  return static_cast<uint32_t>(static_cast<uint64_t>(walkMillis)) ^ mask;
}

// The walk-clock reading a key carries, taken as the reading nearest
// `nearMillis` whose low 32 bits match.
inline int64_t readingOf(uint32_t key, uint32_t mask, int64_t nearMillis) {
  const uint32_t low = key ^ mask;
  const int64_t base = nearMillis & ~int64_t{0xFFFFFFFF};
  int64_t best = base + low;
  for (int64_t c : {best - (int64_t{1} << 32), best + (int64_t{1} << 32)}) {
    if ((c > nearMillis ? c - nearMillis : nearMillis - c) < (best > nearMillis ? best - nearMillis : nearMillis - best))
      best = c;
  }
  return best;
}

}  // namespace movekey
