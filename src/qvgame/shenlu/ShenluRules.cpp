/*
 * Answers level, cost and unlock questions from configuration rows and plain numbers, holding no
 * state of its own. rowOf finds a level's row inside one profession's third of the list, canRaise
 * weighs the following row against what the player owns, and boneUnlocked compares two levels
 * through stageStar.
 */
#include "qvgame/shenlu/ShenluRules.h"

#include <algorithm>

namespace game::ShenluRules {

using core::Value;

std::pair<int64_t, int64_t> stageStar(int64_t level) {
  if (level <= 0) return {0, 0};
  const int64_t star = level % 10;
  // Level 20 gives stage 2 with star 10, and level 21 gives stage 3 with star 1.
  return {level / 10 + (star != 0 ? 1 : 0), star == 0 ? 10 : star};
}

int64_t professionBlock(int64_t job) { return std::clamp<int64_t>(job, 1, 3); }

int64_t blockSize(const Value& rows) { return rows.isTable() ? static_cast<int64_t>(rows.size()) / 3 : 0; }

Value rowOf(const Value& rows, int64_t job, int64_t level) {
  const int64_t s = blockSize(rows);
  if (level < 1 || level > s) return Value();
  // Rows count from 1: with 300 rows s is 100, so job 2 at level 5 reads row 105.
  const Value row = rows.get((professionBlock(job) - 1) * s + level);
  return row.isTable() ? row : Value();
}

int64_t essenceNeed(const Value& row) {
  const Value data = row.get("req_data");
  return data.isNumber() ? data.asInt() : row.get("req_feat").asInt();
}

bool canRaise(const Value& rows, int64_t job, int64_t level, const Owned& owned) {
  // The last level has no next row.
  if (level >= blockSize(rows)) return false;
  const Value next = rowOf(rows, job, level + 1);
  if (!next.isTable()) return false;
  return owned.combinedLevel >= next.get("req_level").asInt() && owned.essence >= essenceNeed(next) &&
         owned.coins >= next.get("req_bind_money").asInt();
}

std::pair<bool, int64_t> boneUnlocked(int64_t reqLevel, int64_t refining) {
  const int64_t need = stageStar(reqLevel).first, have = stageStar(refining).first;
  return {have >= need, need};
}

std::string levelText(int64_t req) { return req >= 1000 ? std::to_string(req / 1000) + "转" : std::to_string(req); }

std::string openText(int64_t openLevel) {
  return openLevel >= 1000 ? "系统" + std::to_string(openLevel / 1000) + "转开启" : "系统" + std::to_string(openLevel) + "级开启";
}

}  // namespace game::ShenluRules
