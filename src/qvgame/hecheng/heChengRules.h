// The rules of item synthesis over what the player holds: the up-level
// levels and recipes, the materials held and the items to fuse, the advance
// rows and candidates, the skill-book formulas and the badges' tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/bag/model/BagGrid.h"

namespace game::heChengRules {

using Grid = BagGrid;  // grid -> bag record
struct Player {
  int64_t level = 1, metem = 0, job = 1, sex = 1;
};
// What the rules read of the player's items: the worn gear, the bag, and
// an item type's row of the item table.
struct Items {
  const Grid* worn = nullptr;
  const Grid* bag = nullptr;
  std::function<core::Value(int64_t itemType)> itemRow;
  std::function<int64_t(int64_t itemId)> strengthOf;  // a piece's strengthening level
  int64_t levelOf(int64_t itemType) const;
};

// The ten-thousands digit of an item type: the part the up-level rules compare.
inline int64_t partDigit(int64_t itemType) { return itemType % 100000 / 10000; }

std::vector<int64_t> allLevels(const core::Value& upRows, const Player& p);
std::vector<core::Value> recipesOfLevel(const core::Value& upRows, int64_t level, const Player& p);
// Materials held for a recipe: at most one worn piece of the target's part
// at the material level, and every stack of the material types.
int64_t materialsHeld(const std::vector<int64_t>& types, int64_t target, const Items& items);
// The items to fuse: the worn piece first, then the unstrengthened bag pieces type by type.
std::vector<int64_t> materialIds(const std::vector<int64_t>& types, int64_t target, const Items& items);
// An item type's required level; 50 for a type without a row.
int64_t materialLevel(int64_t itemType, const Items& items);

// Advance rows of a menu tier at an advance level, in table order.
std::vector<core::Value> advanceEntries(const core::Value& mergeTable, int64_t zs, int64_t level, const Player& p);
// The pieces of a type at an advance level: the worn one first.
std::vector<int64_t> advanceIds(int64_t itemType, int64_t level, const Items& items);

bool isShowPageBtn(int index, const Player& p);
// The up-level badge of a material level (60 or 90).
bool canLevelUp(int64_t materialLevel, const Player& p, const Items& items);
// A formula whose every material the bag holds enough of.
bool canCombineBook(const std::vector<core::Value>& formulas, const std::function<int64_t(int64_t)>& countOf);
// Any advance row of the tier with enough pieces at one advance level from 0 to 3.
bool canJinJie(const core::Value& mergeTable, int64_t zs, const Player& p, const Items& items,
               const std::function<int64_t(int64_t type, int64_t level)>& bagCountAt);

std::vector<int64_t> numbers(const core::Value& list);

}  // namespace game::heChengRules
