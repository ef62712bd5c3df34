// The official rank's rules, apart from where their inputs come from: a
// level's stage and grade, whether the next level can be bought, the seal
// to claim next, whether the honorific title can be raised, and the tasks'
// grades, completion and listing order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace game::GuanZhiRules {

// Stage ceil(level / 5) and grade (level mod 5, a full stage reads 5); level 0 is (0, 0).
std::pair<int64_t, int64_t> stageGrade(int64_t level);
// The stage before the first entry of the main page's strip of stage names
// around `stage`: four back (not below 0), three more back near the last stages.
int64_t stripStart(int64_t stage);
// The lines of a rich text whose every line ends in "<br/>".
int64_t lineCount(const std::string& text);

// The badge's test of the next level (row = the next level's row for the
// profession, nil without one): a requirement of 1000 or more compares the
// reincarnation tier only.
bool canBuyNext(int64_t officialLevel, int64_t cap, const core::Value& nextRow, int64_t metem, int64_t plainLevel,
                int64_t feat);

// The page's refusals of a level-up, in the order it asks them.
enum class LevelUp { Ok, AtMax, NoNextRow, LevelLow, FeatLow };
LevelUp checkLevelUp(int64_t officialLevel, int64_t cap, const core::Value& nextRow, int64_t allLevel, int64_t feat);

// Seals: `claimed(s)` tells whether the seal of stage s is claimed.
struct SealState {
  int64_t next = 1;       // the lowest unclaimed stage up to the current one, else the one after
  int64_t stage = 0, grade = 0;
  int64_t highest = 0;    // the highest claimed stage, 0 when none
  bool claimable = false;
};
SealState sealState(int64_t officialLevel, const std::function<bool(int64_t)>& claimed, int64_t sealCount);

// The honorific title T can rise when the table has row T + 1, the whole
// suit of stage T + 1 is worn and the prestige pays for it.
bool canRaiseTitle(const core::Value& nextRow, int64_t wornOfNextStage, int64_t prestige);

// --- tasks ---
// An entry of the task table is one row or a list of grade rows.
int64_t entryType(const core::Value& entry);
int64_t gradeCount(const core::Value& entry);
// The grade row after `taked` claims (the last one once all are claimed).
core::Value gradeRow(const core::Value& entry, int64_t taked);
// sub_cond when it is not 0, else condition.
int64_t need(const core::Value& row);
bool complete(int64_t type, int64_t plan, int64_t need);
// The player statistic a task type counts with (0 for the types whose count
// the server keeps), and the argument it passes from the current grade row:
// the reincarnation-tier task (17) asks for pieces of tier `condition`, that
// is of required level `condition` x 1000.
int64_t statisticOf(int64_t taskType);
int64_t statisticArgument(int64_t taskType, int64_t condition);
// A task's progress: the statistic's value when the type has one, else the
// server's count.
int64_t progressOf(int64_t taskType, const core::Value& row,
                   const std::function<int64_t(int64_t stat, int64_t param, int64_t second)>& statistic, int64_t serverCount);

struct Task {
  int64_t utype = 0, taked = 0, plan = 0;
};
// 1 claimable now, 2 under way, 3 not known yet, 4 all grades claimed.
int priority(const core::Value& entry, const std::optional<Task>& task);
struct Listed {
  int priority = 3;
  core::Value entry;
};
// Every entry of the task table (keyed by task type, keys may leave gaps).
void forEachEntry(const core::Value& table, const std::function<void(const core::Value& entry)>& f);
// Entries ordered by priority, then task type.
std::vector<Listed> sortTasks(const core::Value& table, const std::map<int64_t, Task>& tasks);

// The figure of a ranked player: body, weapon and wing models. The sex is
// the look's last digit (look 1 when the record has none); the weapon is the
// worn weapon's animation unless a weapon skin (key 1) is above 0; the body
// the worn clothes' animation, or the bare body 2010000 + sex without
// clothes, unless a body skin (key 2) is above 0, which then shows with the
// sex added; the wing 30000 + the wing stage (level / 10, rounded up) while
// the wing level is above 0. 0 stands for none.
struct Figure {
  int64_t body = 0, weapon = 0, wing = 0;
  bool operator==(const Figure&) const = default;
};
Figure rankFigure(int64_t look, int64_t wingLevel, int64_t weaponAnimation, int64_t clothesAnimation, int64_t weaponSkin,
                  int64_t bodySkin);

// The colour grade of a premium value by its place in its stage's range
// [min, max]: 6 from 90 per cent, 5 from 80, 4 from 50, 3 from 20, 2 below.
// Without a range (no row, or max below min) the value counts as the best.
int premiumGrade(int64_t value, std::optional<std::pair<int64_t, int64_t>> range);

}  // namespace game::GuanZhiRules
