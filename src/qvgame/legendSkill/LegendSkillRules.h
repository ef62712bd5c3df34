// The rules of job changes and talents, the same on both ends of the
// connection: which job change comes next, how many of its four conditions
// hold, whether the change may be asked for, and whether a talent can be
// raised one level.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace game::LegendSkillRules {

// One condition of a job change: what is counted and what is needed.
struct Condition {
  int64_t have = 0;
  int64_t need = 0;
  bool met() const { return have >= need; }
};

// The number of the next job change: one more than made, at most the last (`rows`).
int64_t nextStep(int64_t made, int64_t rows);

// The thresholds of a TurnPostData row, conditions 1 to 4.
std::array<int64_t, 4> thresholds(const core::Value& row);

// The four conditions of job change `step`, given its row and a reader of
// progress by getter type (the threshold passed along, as the player
// statistics take it). Getter type 57 asks all six signet slots.
using Reader = std::function<int64_t(int64_t getterType, int64_t threshold)>;
std::array<Condition, 4> conditions(const core::Value& row, int64_t step, const Reader& read);
int64_t metCount(const std::array<Condition, 4>& c);
// A condition as the page shows and judges it: the first one's need of 1000
// or more is a total level counting reincarnation (1000 a reincarnation
// level), so both figures are taken in whole thousands.
Condition shownCondition(Condition c, bool first);

enum class Gate { Ok, AtLast, ConditionsUnmet, CoinsShort };
// Whether job change number `made` + 1 may be asked for now.
Gate judgeJobChange(int64_t made, int64_t rows, const std::array<Condition, 4>& c, int64_t coins, int64_t price);
// The tip the client shows for a gate that refuses ("" for Ok).
std::string gateTip(Gate g);

enum class TalentGate { Ok, AtTop, NeedsJobChange, PointsShort };
// Whether a talent whose next level's row is `next` (nil at the top) can be raised.
TalentGate judgeTalent(const core::Value& next, int64_t jobChanges, int64_t points);

// The talent points spent on talents at these levels (the sum of the
// req_tf of every level taken), read from the talent table `levels` (type -> level -> row).
int64_t spentPoints(const core::Value& levels, const std::array<int64_t, 6>& at);

// Learning or raising a skill one level. `rows` is the skill's level rows
// (level -> row: exp, req_level, req_turnpost_times, req_itemtype, req_item_num).
struct SkillState {
  int64_t level = 0;  // 0: not learnt
  int64_t exp = 0;    // experience the skill holds
  int64_t jobChanges = 0;
  int64_t itemsHeld = 0;  // of the next level's req_itemtype
};
// The highest level of the rows (0 for a one-level skill without numbered rows).
int64_t topLevel(const core::Value& rows);
// The row of the next level: level + 1, at most the top (the row set itself for a one-level skill).
core::Value nextLevelRow(const core::Value& rows, int64_t level);
enum class LearnStep { Send, AtTop, NeedsJobChange, NeedsItem, ExpShort, UseItem };
// What a press of the skill page's button does, in the client's order of checks.
LearnStep judgeLearn(const core::Value& rows, const SkillState& s);
// The level a learn request asks for: one more than learnt (1 for a skill not learnt).
inline int64_t learnTarget(int64_t level) { return level > 0 ? level + 1 : 1; }

// The server's answer to a learn request for `asked`, with the character's level.
enum class LearnGate { Ok, NotLearnable, LevelShort, NeedsJobChange, ExpShort, ItemShort };
LearnGate judgeLearnRequest(const core::Value& rows, const SkillState& s, int64_t asked, int64_t playerLevel);

// The extra attributes of a legend skill: slot i (from 1) opens at the skill
// level `reqLevels`[i - 1], once a first job change is made; `activeBits`
// holds bit i - 1 for an activated slot.
inline bool attrActive(int64_t activeBits, int slot) { return slot >= 1 && slot <= 32 && ((activeBits >> (slot - 1)) & 1) != 0; }
enum class AttrGate { Ok, NoSuchSlot, Active, NeedsJobChange, LevelShort };
AttrGate judgeAttr(const std::vector<int64_t>& reqLevels, int slot, int64_t skillLevel, int64_t jobChanges, int64_t activeBits);
// Whether one of the first `slots` can be activated now.
bool anyAttrOpen(const std::vector<int64_t>& reqLevels, int slots, int64_t skillLevel, int64_t jobChanges, int64_t activeBits);
// The slot whose requirement the page's header shows: one past the highest
// activated slot (1 when none is), at most `slots`.
int headerAttrSlot(int slots, int64_t activeBits);

}  // namespace game::LegendSkillRules
