// The spirit stove's rules on plain numbers, so the controller, the windows
// and the tests share them: stage and star of a level, the rows of a
// profession's block, the stove's next-level test, the bone unlock by
// refining stage, and the short texts of a level requirement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/base/Value.h"

namespace game::ShenluRules {

// Stage ⌈L / 10⌉ and star L mod 10 (10 when that is 0 and L > 0); (0, 0) at level 0.
std::pair<int64_t, int64_t> stageStar(int64_t level);
// p = min(job, 3), at least 1.
int64_t professionBlock(int64_t job);
// The rows per profession block of a stove type's list: a third of its rows.
// The block size is the table's, never the main screen's level cap.
int64_t blockSize(const core::Value& rows);
// Row L of block p (nil when L is outside 1..block size or the row is missing).
core::Value rowOf(const core::Value& rows, int64_t job, int64_t level);

struct Owned {
  int64_t combinedLevel = 0, essence = 0, coins = 0;
};
// The essence a row asks: req_data, or req_feat when req_data is absent.
int64_t essenceNeed(const core::Value& row);
// Whether the next level of a stove at `level` can be raised now.
bool canRaise(const core::Value& rows, int64_t job, int64_t level, const Owned& owned);

// Whether a bone whose first row asks refining level `reqLevel` is unlocked
// at refining level `refining` (by stages of ten levels), and the stage it asks.
std::pair<bool, int64_t> boneUnlocked(int64_t reqLevel, int64_t refining);

// A level requirement as the window writes it: "N转" for 1000 and above, else the number.
std::string levelText(int64_t req);
// "系统N转开启" / "系统N级开启" for a feature's opening level above the player's.
std::string openText(int64_t openLevel);

}  // namespace game::ShenluRules
