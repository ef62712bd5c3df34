// The castle siege, as far as the scene's players and the gear popup ask it
// so far.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

namespace shachengConst {
inline constexpr int Modul_Key_GuildId = 1;
inline constexpr int Modul_Key_LC_GuildId = 2;
inline constexpr int64_t MapId_200 = 200;
inline constexpr int64_t MapId_201 = 201;
// The two cross-server dragon-city maps.
inline constexpr int64_t MapId_LC_990 = 990;
inline constexpr int64_t MapId_LC_991 = 991;
}  // namespace shachengConst

struct shachengController {
  // The royal castle's record: integer and text value of a key.
  static std::pair<int64_t, std::string> getSystemData(int /*key*/) { return {0, ""}; }
};

}  // namespace game
