// The castle siege's fixed numbers, shared with the server: its maps, the
// keys of the royal castle's record and of the cross-server dragon city's
// record, and the inspection modes of the office holders.
//
// Both records keep the guild id under key 1 and the leader's role id under
// key 2; further members follow from key 3. An office holder's inspection
// mode is 100 + his key for the castle and 200 + his key for the dragon city.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace game::shachengConst {

inline constexpr int64_t MapId_200 = FeatureConsts::kRoyalCityMap;  // the royal city, with the statue
inline constexpr int64_t MapId_201 = FeatureConsts::kPalaceMap;     // the palace, with the throne
inline constexpr int64_t MapId_990 = 990;
inline constexpr int64_t MapId_LC_990 = 990;
inline constexpr int64_t MapId_991 = 991;
inline constexpr int64_t MapId_LC_991 = 991;

// The royal castle's record.
inline constexpr int Modul_Key_GuildId = 1;
inline constexpr int Modul_Key_HuiZhang = 2;
inline constexpr int Modul_Key_HasGetAward = 7;
inline constexpr int Modul_Key_LianRenCnt = 8;
inline constexpr int Modul_Key_NextStarTime = 9;
inline constexpr int Modul_Key_FirstKingName = 10;  // a text key

// The cross-server dragon city's record.
inline constexpr int Modul_Key_LC_GuildId = 1;
inline constexpr int Modul_Key_LC_HuiZhang = 2;

// Inspection mode -> the member key it asks for.
inline const std::map<int64_t, int>& Mode_Type() {
  static const std::map<int64_t, int> t = {{102, 2}, {103, 3}, {104, 4}, {105, 5}, {106, 6}};
  return t;
}
// The member keys in statue order, the leader first.
inline const std::vector<int>& Mode_TypeTab() {
  static const std::vector<int> t = {2, 3, 4, 5, 6};
  return t;
}
inline const std::map<int64_t, int>& Mode_LC_Type() {
  static const std::map<int64_t, int> t = {{202, 2}, {203, 3}, {204, 4}, {205, 5}, {206, 6}};
  return t;
}
inline const std::vector<int>& Mode_LC_TypeTab() {
  static const std::vector<int> t = {2, 3, 4, 5, 6};
  return t;
}

// The two daily worship windows, times of day as HHMMSS.
inline constexpr int64_t MoBai_1_Start = 120000, MoBai_1_End = 140000;
inline constexpr int64_t MoBai_2_Start = 180000, MoBai_2_End = 200000;
inline constexpr size_t MoBai_Record_Max = 50;
// The siege's activity-hall id and its teleport.
inline constexpr int64_t Activity_Id = 8;
inline constexpr int64_t Teleport_Id = 24;

}  // namespace game::shachengConst
