// The castle siege, as far as the scene's players and the gear popup ask it
// so far.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "qvgame/role/other/model/Inspection.h"
#include "qvgame/zhuangban/model/SkinModel.h"

namespace game {

namespace shachengConst {
inline constexpr int Modul_Key_GuildId = 1;
inline constexpr int Modul_Key_LC_GuildId = 2;
inline constexpr int64_t MapId_200 = 200;
inline constexpr int64_t MapId_201 = 201;
// The two cross-server dragon-city maps.
inline constexpr int64_t MapId_LC_990 = 990;
inline constexpr int64_t MapId_LC_991 = 991;
// The inspection modes of the office holders: mode -> office. The castle
// siege asks by Mode_Type, the cross-server dragon city by Mode_LC_Type.
inline const std::map<int64_t, int>& Mode_Type() {
  static const std::map<int64_t, int> t = {{101, 1}, {102, 2}, {103, 3}, {104, 4}, {105, 5}, {106, 6}};
  return t;
}
inline const std::map<int64_t, int>& Mode_LC_Type() {
  static const std::map<int64_t, int> t = {{201, 1}, {202, 2}, {203, 3}, {204, 4}, {205, 5}, {206, 6}};
  return t;
}
}  // namespace shachengConst

struct shachengController {
  // The royal castle's record: integer and text value of a key.
  static std::pair<int64_t, std::string> getSystemData(int /*key*/) { return {0, ""}; }

  // The office holders as the inspection reported them: the character
  // record by inspection mode, the equipment and the worn skins by player
  // id. The castle window draws its figures from these.
  static inline std::map<int64_t, InspectCharacter> hzMembers;
  static inline std::map<int64_t, InspectEquipment> hzEquips;
  static inline std::map<int64_t, SkinSlots> hzSkins;
  static void setHzMemberInfo(int64_t mode, const InspectCharacter& c) { hzMembers[mode] = c; }
  static void setHzMemberEquipInfo(const InspectEquipment& e) { hzEquips[e.role_id] = e; }
  static void setHzMemberSkillInfo(int64_t roleId, const SkinSlots& s) { hzSkins[roleId] = s; }
};

}  // namespace game
