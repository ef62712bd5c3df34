// The kill-god feature, as far as the inventory asks it so far: the stage
// (0 while no kill-god information is kept), whether a rune may be worn, the
// hand-over of newly gained runes, and the order of rune lists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace game {

struct killerController {
  static int64_t get_kill_god_jie() { return 0; }
  // The kill-god level (0 while no kill-god information is kept).
  static int64_t get_kill_god_Level() { return 0; }
  // Runes need a kill-god stage; none is kept yet.
  static std::pair<bool, std::string> canWearShenWen(int64_t) { return {false, "杀神等级不足"}; }
  // A rune record of the texture storage; the rune window is not built, so nothing opens.
  static void updateShenWenItem(const core::Value&) {}
  // Higher quality first, then more premium attributes, then the lower rune
  // slot, then the higher rune power; shorter lists stay as they are.
  static void sortBagDatas(std::vector<core::Value>& runes);
  // The worn killer-suit pieces of slots 1 to 10, in slot order, whose level
  // floor(t / 10) % 100 is at least `level`.
  static std::vector<core::Value> getKillerSuitByLevel(int64_t level = 1);
  // The slot a killer-suit piece goes to: its own, except within the
  // bracelet and ring pairs, where an empty own slot is taken first, then an
  // empty partner, then the partner when its piece has the lower stage.
  static int64_t getKillerSuitCanWearPos(int64_t itemType);
};

}  // namespace game
