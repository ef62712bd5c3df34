// Fixed numbers of the guardians: the three guardian types and their names,
// the feature id whose gate the badges test, the guardian package's grids and
// the item-type digits of a guardian piece.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game::GuardConst {

inline constexpr int64_t kFeatureId = 8800;
inline constexpr int64_t kTypes = 3;
inline constexpr int64_t kParts = 8;
// The badge of guardian t is kRedDotBase + t (1471 to 1473).
inline constexpr int64_t kRedDotBase = 1470;
// The get-way row of the level-up item.
inline constexpr int64_t kGetWayRow = 12;

inline const std::map<int64_t, std::string>& UTYPE_TO_NAME() {
  static const std::map<int64_t, std::string> names = {{1, "炎魔"}, {2, "月神"}, {3, "猫妖"}};
  return names;
}
inline std::string nameOf(int64_t type) {
  const auto it = UTYPE_TO_NAME().find(type);
  return it == UTYPE_TO_NAME().end() ? "" : it->second;
}

// A piece's digits: units the guardian type, hundreds the tier, thousands the part.
inline int64_t typeOfPiece(int64_t itemType) { return itemType % 10; }
inline int64_t tierOfPiece(int64_t itemType) { return itemType / 100 % 10; }
inline int64_t partOfPiece(int64_t itemType) { return itemType / 1000 % 10; }
// The tier-1 piece of part 1 of a guardian (the template of an empty set).
inline int64_t firstPiece(int64_t type) { return 1300000 + 1000 + 100 + type; }
// The grid of a part in the guardian package.
inline int64_t gridOf(int64_t type, int64_t part) { return (type - 1) * kParts + part; }

}  // namespace game::GuardConst
