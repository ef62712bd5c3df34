// The spirit stove's fixed numbers: the four stove types with their names,
// essence names, essence value types, feature ids, badges and obtain routes;
// the soul refining's feature and where each refining look is placed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace game::ShenluConst {

inline constexpr int64_t kTypes = 4, kBones = 4, kStars = 10;
inline constexpr int64_t kRefiningFeature = 205, kRefiningRebirth = 18;
inline constexpr int64_t kUpEffect = 79994, kLoopEffect = 99926;
inline constexpr int64_t kRefiningObtainItem = 4090111;
inline constexpr int64_t kRefiningBadge = 45, kRefiningUpBadge = 46;

struct Stove {
  const char* name;      // SHENLU_NAME
  const char* costName;  // SHENLU_NAME_COST
  int64_t valueType;     // the essence's value type
  int64_t feature;       // the stove's feature id
  int64_t badge;         // the stove tab's badge
  int64_t routes;        // the obtain-route group
  int64_t langId;        // the rules text
};
inline const std::array<Stove, 4>& stoves() {
  static const std::array<Stove, 4> t = {{{"神符", "神符精华", 13, 201, 41, 105, 9},
                                          {"血玉", "血玉精华", 101, 202, 42, 106, 10},
                                          {"龙魂", "龙魂精华", 102, 203, 43, 107, 11},
                                          {"守护", "守护精华", 21, 204, 44, 130, 12}}};
  return t;
}
// The stove of a type (1-4); types outside read the first.
inline const Stove& stove(int64_t type) { return stoves()[static_cast<size_t>(type >= 1 && type <= kTypes ? type - 1 : 0)]; }
// A tab of the stove window to a stove type: the identity on 1-4.
inline int64_t upLevelType(int64_t tab) { return tab >= 1 && tab <= kTypes ? tab : 0; }
inline int64_t boneBadge(int64_t bone) { return 46 + bone; }

// Where a refining look is placed on its holder, by effect id; (-50, 30) for others.
inline std::pair<int, int> lianHunPos(int64_t effect) {
  static const std::map<int64_t, std::pair<int, int>> t = {
      {79844, {-60, 40}}, {79845, {-60, 50}}, {79846, {-60, 70}}, {79847, {-60, 70}}, {79848, {-60, 50}},
      {79849, {-60, 60}}, {79850, {-60, 60}}, {79851, {-60, 80}}, {79852, {-60, 50}}, {79853, {-60, 100}},
      {79854, {-60, 60}}, {79855, {-60, 60}}, {79856, {-40, 100}}};
  auto it = t.find(effect);
  return it == t.end() ? std::pair<int, int>{-50, 30} : it->second;
}

}  // namespace game::ShenluConst
