/*
 * Decides official ranks, seals, titles and office tasks from values passed in, keeping no
 * changing state, so callers supply current levels, claim checks and table rows. A task table
 * entry is either one row or a list of grades counted from 1, and the task helpers hide that
 * difference. Sorting looks up each entry's progress, picks the grade after those taken, tests it
 * against its need and orders by the resulting priority. The remaining functions derive figure
 * looks, premium colours and text or strip positions.
 */
#include "qvgame/GuanZhi/GuanZhiRules.h"

#include <algorithm>
#include <map>

#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "core/utils/Arith.h"

namespace game::GuanZhiRules {

using core::Value;

// Five grades make a stage: level 7 gives stage 2, grade 2, while level 10 gives stage 2, grade 5,
// since a remainder of 0 means the fifth grade.
std::pair<int64_t, int64_t> stageGrade(int64_t level) {
  if (level <= 0) return {0, 0};
  const int64_t stage = core::divUp(level, 5);
  const int64_t grade = level % 5;
  return {stage, grade == 0 ? 5 : grade};
}

bool canBuyNext(int64_t officialLevel, int64_t cap, const Value& nextRow, int64_t metem, int64_t plainLevel,
                int64_t feat) {
  if (officialLevel >= cap || !nextRow.isTable()) return false;
  // A requirement of 1000 or more is measured against metem in thousands, so 3000 needs metem 3; a
  // smaller one is measured against the plain level.
  const int64_t req = nextRow.get("req_level").asInt();
  const bool levelOk = req >= 1000 ? metem >= req / 1000 : plainLevel >= req;
  return levelOk && feat >= nextRow.get("req_exp").asInt();
}

// The order of the tests picks the reason reported: with both level and feat short, the answer is
// LevelLow.
LevelUp checkLevelUp(int64_t officialLevel, int64_t cap, const Value& nextRow, int64_t allLevel, int64_t feat) {
  if (officialLevel >= cap) return LevelUp::AtMax;
  if (!nextRow.isTable()) return LevelUp::NoNextRow;
  if (allLevel < nextRow.get("req_level").asInt()) return LevelUp::LevelLow;
  if (feat < nextRow.get("req_exp").asInt()) return LevelUp::FeatLow;
  return LevelUp::Ok;
}

SealState sealState(int64_t officialLevel, const std::function<bool(int64_t)>& claimed, int64_t sealCount) {
  SealState s;
  std::tie(s.stage, s.grade) = stageGrade(officialLevel);
  for (int64_t k = sealCount; k >= 1; --k)
    if (claimed(k)) {
      s.highest = k;
      break;
    }
  // The lowest unclaimed seal within the reached stage comes first, so a gap is offered before
  // later seals.
  s.next = 0;
  for (int64_t k = 1; k <= s.stage; ++k)
    if (!claimed(k)) {
      s.next = k;
      break;
    }
  if (s.next == 0) s.next = std::min<int64_t>(s.stage + 1, sealCount);
  // With every seal claimed and the stage equal to sealCount, next is capped at that same stage;
  // only the test on highest then keeps it from counting as claimable.
  s.claimable = s.next <= s.stage && s.highest < sealCount;
  return s;
}

bool canRaiseTitle(const Value& nextRow, int64_t wornOfNextStage, int64_t prestige) {
  return nextRow.isTable() && wornOfNextStage >= 10 && prestige >= nextRow.get("req_exp").asInt();
}

namespace {
// A numeric type directly on the entry marks a single row; a list of grades carries it on its rows
// instead.
bool isRow(const Value& entry) { return entry.get("type").isNumber(); }
}  // namespace

int64_t entryType(const Value& entry) { return isRow(entry) ? entry.get("type").asInt() : entry.get(1).get("type").asInt(); }

int64_t gradeCount(const Value& entry) {
  if (!entry.isTable()) return 0;
  return isRow(entry) ? 1 : static_cast<int64_t>(entry.size());
}

// Clamping keeps a finished task on its last grade: with 3 grades and 3 taken, row 3 is returned.
// An empty entry gives nil.
Value gradeRow(const Value& entry, int64_t taked) {
  if (isRow(entry)) return entry;
  const int64_t n = gradeCount(entry);
  return n > 0 ? entry.get(std::clamp<int64_t>(taked + 1, 1, n)) : Value();
}

// A nonzero sub-condition replaces the condition as the target.
int64_t need(const Value& row) {
  const int64_t sub = row.get("sub_cond").asInt();
  return sub != 0 ? sub : row.get("condition").asInt();
}

// The arena task counts downwards: for a need of 10, a plan of 8 completes it, but 12 does not,
// nor does 0.
bool complete(int64_t type, int64_t plan, int64_t need) {
  if (type == GuanZhiConst::kArenaTask) return plan > 0 && plan <= need;
  return plan >= need;
}

// Types absent here, such as 11, return 0, which makes progressOf fall back to the server's count.
int64_t statisticOf(int64_t taskType) {
  // Task type -> the statistic that counts it.
  static const std::map<int64_t, int64_t> byType = {
      {1, 7},   {2, 4},   {3, 8},   {4, 36},  {5, 39},  {6, 40},  {7, 41},  {8, 42},  {9, 43},  {10, 11},
      {12, 20}, {13, 15}, {14, 32}, {15, 33}, {16, 27}, {17, 30}, {18, 28}, {19, 29}, {20, 44}, {21, 16},
      {22, 17}, {23, 18}, {24, 19}, {25, 31}, {26, 21}, {27, 22}, {28, 23}, {29, 24}, {30, 25}, {34, 26},
  };
  const auto it = byType.find(taskType);
  return it == byType.end() ? 0 : it->second;
}

int64_t statisticArgument(int64_t taskType, int64_t condition) { return taskType == 17 ? condition * 1000 : condition; }

int64_t progressOf(int64_t taskType, const Value& row,
                   const std::function<int64_t(int64_t, int64_t, int64_t)>& statistic, int64_t serverCount) {
  const int64_t stat = statisticOf(taskType);
  if (stat == 0) return serverCount;
  return statistic(stat, statisticArgument(taskType, row.get("condition").asInt()), row.get("sub_cond").asInt());
}

// Lower sorts first: 1 ready to claim, 2 in progress, 3 without task data, 4 with all grades
// taken.
int priority(const Value& entry, const std::optional<Task>& task) {
  if (!task) return 3;
  const int64_t n = gradeCount(entry);
  if (task->taked >= n) return 4;
  return complete(entryType(entry), task->plan, need(gradeRow(entry, task->taked))) ? 1 : 2;
}

void forEachEntry(const Value& table, const std::function<void(const Value& entry)>& f) {
  auto rows = table.asTable();
  if (!rows) return;
  rows->forEach([&](const core::Key&, const Value& entry) {
    if (entry.isTable() && gradeCount(entry) > 0) f(entry);
  });
}

std::vector<Listed> sortTasks(const Value& table, const std::map<int64_t, Task>& tasks) {
  std::vector<Listed> out;
  forEachEntry(table, [&](const Value& entry) {
    auto it = tasks.find(entryType(entry));
    out.push_back({priority(entry, it == tasks.end() ? std::nullopt : std::optional<Task>(it->second)), entry});
  });
  std::stable_sort(out.begin(), out.end(), [](const Listed& a, const Listed& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    return entryType(a.entry) < entryType(b.entry);
  });
  return out;
}

Figure rankFigure(int64_t look, int64_t wingLevel, int64_t weaponAnimation, int64_t clothesAnimation, int64_t weaponSkin,
                  int64_t bodySkin) {
  // The last digit of the look is added to body ids; a look of 0 counts as 1, giving the default
  // body 2010001.
  const int64_t sex = (look == 0 ? 1 : look) % 10;
  Figure f;
  f.weapon = weaponSkin > 0 ? weaponSkin : std::max<int64_t>(0, weaponAnimation);
  f.body = bodySkin > 0 ? bodySkin + sex : clothesAnimation > 0 ? clothesAnimation : 2010000 + sex;
  // Ten wing levels share a look: level 10 gives 30001, level 11 gives 30002.
  f.wing = wingLevel > 0 ? 30000 + core::divUp(wingLevel, 10) : 0;
  return f;
}

// Both ends of the range count, which also avoids dividing by zero when they are equal. For 10 to
// 19, a value of 17 is 80 percent, grade 5. A missing or reversed range gives grade 6.
int premiumGrade(int64_t value, std::optional<std::pair<int64_t, int64_t>> range) {
  int64_t percent = 100;
  if (range && range->second >= range->first)
    percent = (value - range->first + 1) * 100 / (range->second - range->first + 1);
  if (percent >= 90) return 6;
  if (percent >= 80) return 5;
  if (percent >= 50) return 4;
  if (percent >= 20) return 3;
  return 2;
}

int64_t lineCount(const std::string& text) {
  int64_t n = 0;
  for (size_t at = text.find("<br/>"); at != std::string::npos; at = text.find("<br/>", at + 5)) ++n;
  return n;
}

int64_t stripStart(int64_t stage) {
  int64_t start = std::max<int64_t>(0, stage - 4);
  // Near the end the start moves back by three: stage 19 starts at 15, but stage 20 starts at 13
  // instead of 16.
  if (start + 3 >= 19) start -= 3;
  return start;
}

}  // namespace game::GuanZhiRules
