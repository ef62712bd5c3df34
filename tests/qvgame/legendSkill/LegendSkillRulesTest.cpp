// The job-change and talent gates, judged the same way by the client's
// pages and the stand-in server.
#include "qvgame/legendSkill/LegendSkillRules.h"

#include <gtest/gtest.h>

#include "qvgame/global/model/constData/LegendSkillConst.h"

namespace {

using core::Value;
namespace R = game::LegendSkillRules;

// Builds one job-change row. The first four numbers are the needs of the four conditions, in the
// order in which their getters are asked, and the coins are a separate column that is not counted
// as a condition.
Value step(int64_t level, int64_t layer, int64_t boss, int64_t target, int64_t money = 0) {
  return Value::table({{"level_require", level}, {"req_monster_layer", layer}, {"req_kill_boss_times", boss},
                       {"target_level", target}, {"req_money", money}});
}

TEST(JobChangeGates, EachConditionCoinsAndTheLastStepDecide) {
  // Step 1's getters: level, server count, server count, level.
  const Value row = step(60, 1, 2, 60, 5000);
  // The needs are 60, 1, 2 and 60, and level and count each feed two of them. A level of 59
  // therefore fails two conditions and leaves 2 met, while a count of 1 meets the layer but not
  // the two boss kills and leaves 3. Exactly 5000 coins are enough. Having made as many changes as
  // there are rows gives AtLast even when all else is met, and so does a table without rows, since
  // 0 of 0 are made.
  struct Case {
    const char* what;
    int64_t made, rows, level, count, coins;
    int64_t met;
    R::Gate gate;
  } cases[] = {
      {"all met, coins there", 0, 5, 60, 2, 5000, 4, R::Gate::Ok},
      {"level one short", 0, 5, 59, 2, 5000, 2, R::Gate::ConditionsUnmet},
      {"server count short of the boss kills", 0, 5, 60, 1, 5000, 3, R::Gate::ConditionsUnmet},
      {"no progress at all", 0, 5, 60, 0, 5000, 2, R::Gate::ConditionsUnmet},
      {"one coin short", 0, 5, 60, 2, 4999, 4, R::Gate::CoinsShort},
      {"every change made", 5, 5, 60, 2, 5000, 4, R::Gate::AtLast},
      {"no table rows", 0, 0, 60, 2, 5000, 4, R::Gate::AtLast},
  };
  for (const Case& c : cases) {
    // The lambda stands in for the data source: the getter type alone picks level or count, and
    // the second argument is ignored.
    const auto conds = R::conditions(row, 1, [&](int64_t type, int64_t) {
      return type == game::LegendSkillConst::GETTER_PLAYER_LEVEL ? c.level : c.count;
    });
    EXPECT_EQ(R::metCount(conds), c.met) << c.what;
    EXPECT_EQ(R::judgeJobChange(c.made, c.rows, conds, c.coins, row.get("req_money").asInt()), c.gate) << c.what;
  }
  EXPECT_EQ(R::gateTip(R::Gate::ConditionsUnmet), "转职条件未达成");
  EXPECT_EQ(R::gateTip(R::Gate::AtLast), "已满级");
  EXPECT_EQ(R::gateTip(R::Gate::Ok), "");
}

TEST(JobChangeGates, TheNextStepStopsAtTheLastAndAStepWithoutGettersReadsTheServerCount) {
  // The step is one past the changes made, held to the last row. It stays at least 1, even for an
  // empty table.
  EXPECT_EQ(R::nextStep(0, 5), 1);
  EXPECT_EQ(R::nextStep(4, 5), 5);
  EXPECT_EQ(R::nextStep(5, 5), 5) << "after the last change its conditions are counted again";
  EXPECT_EQ(R::nextStep(0, 0), 1);
  // Step 99 has no getter list: every condition reads the server's count.
  std::vector<int64_t> asked;
  R::conditions(step(1, 1, 1, 1), 99, [&](int64_t type, int64_t) {
    asked.push_back(type);
    return 0;
  });
  EXPECT_EQ(asked, (std::vector<int64_t>(4, game::LegendSkillConst::GETTER_SERVER_COUNT)));
}

TEST(JobChangeGates, AFirstConditionOfAThousandOrMoreCountsWholeReincarnationLevels) {
  // Both numbers are divided by 1000 and the remainder is dropped: 2999 becomes 2 and 3500 becomes
  // 3. Since the need is a whole number of thousands, rounding down does not change whether the
  // condition is met.
  struct Case {
    const char* what;
    int64_t have, need;
    bool first;
    int64_t shownHave, shownNeed;
    bool met;
  } cases[] = {
      {"2999 of 3000: two of three, unmet", 2999, 3000, true, 2, 3, false},
      {"3500 of 3000: three of three, met", 3500, 3000, true, 3, 3, true},
      {"a plain level stays as it is", 59, 60, true, 59, 60, false},
      {"only the first condition is taken in thousands", 2999, 3000, false, 2999, 3000, false},
  };
  for (const Case& c : cases) {
    const R::Condition s = R::shownCondition({c.have, c.need}, c.first);
    EXPECT_EQ(s.have, c.shownHave) << c.what;
    EXPECT_EQ(s.need, c.shownNeed) << c.what;
    EXPECT_EQ(s.met(), c.met) << c.what;
  }
}

TEST(TalentGates, RowsJobChangesAndPointsDecide) {
  const Value next = Value::table({{"req_turnpost_times", 2}, {"req_tf", 3}});
  // An empty row means there is no next level, and that wins over any number of job changes or
  // points. Needs are met by equality: 2 changes and 3 points are just enough.
  struct Case {
    const char* what;
    Value row;
    int64_t made, points;
    R::TalentGate gate;
  } cases[] = {
      {"ready", next, 2, 3, R::TalentGate::Ok},
      {"a job change short", next, 1, 9, R::TalentGate::NeedsJobChange},
      {"a point short", next, 2, 2, R::TalentGate::PointsShort},
      {"at the last level, whatever is left", Value(), 9, 99, R::TalentGate::AtTop},
  };
  for (const Case& c : cases) EXPECT_EQ(R::judgeTalent(c.row, c.made, c.points), c.gate) << c.what;
}

TEST(TalentGates, AResetGivesBackEveryPointSpentOnEveryTalent) {
  Value levels = Value::table();
  for (int64_t t = 1; t <= 6; ++t) {
    Value rows = Value::table();
    // Level l of talent t costs l * 10 + t, so each row has its own price and a wrong row or
    // talent shows in the sum.
    for (int64_t l = 1; l <= 3; ++l) rows.set(l, Value::table({{"req_tf", l * 10 + t}}));
    levels.set(t, rows);
  }
  EXPECT_EQ(R::spentPoints(levels, {0, 0, 0, 0, 0, 0}), 0);
  // Talent 1 at level 2 gives back 11 + 21 and talent 6 at level 1 gives back 16, which makes 48.
  // The list starts with talent 1 at index 0.
  EXPECT_EQ(R::spentPoints(levels, {2, 0, 0, 0, 0, 1}), (11 + 21) + 16);
  // A level beyond the table's rows counts nothing for the missing rows.
  EXPECT_EQ(R::spentPoints(levels, {0, 5, 0, 0, 0, 0}), 12 + 22 + 32);
}

// A skill of three levels: level 2 takes 100 experience and level 10; level 3
// 300 experience, level 20 and one job change.
Value skillLevels() {
  // Each row is keyed by the level it leads to, so the needs for going from 1 to 2 are in row 2. A
  // column left out asks for nothing: row 1 has no experience and is learnt with none.
  return Value::table({{1, Value::table({{"req_level", 1}})},
                       {2, Value::table({{"req_level", 10}, {"exp", 100}})},
                       {3, Value::table({{"req_level", 20}, {"exp", 300}, {"req_turnpost_times", 1}})}});
}

TEST(SkillLearning, ThePagesPressAndTheServersAnswerAgreeOnEachGate) {
  const Value rows = skillLevels();
  // The state holds level, experience, job changes and items held, in that order. The page's check
  // is not given the character's level, so a press can be sent and then refused with LevelShort,
  // as with level 9 against 10. At the top the page says AtTop, while the request for level 4
  // finds no row and is NotLearnable.
  struct Case {
    const char* what;
    R::SkillState s;
    int64_t asked, playerLevel;
    R::LearnStep press;
    R::LearnGate answer;
  } cases[] = {
      {"not learnt: level 1 is free", {0, 0, 0, 0}, 1, 1, R::LearnStep::Send, R::LearnGate::Ok},
      {"level 2 with the experience", {1, 100, 0, 0}, 2, 10, R::LearnStep::Send, R::LearnGate::Ok},
      {"level 2 one experience short", {1, 99, 0, 0}, 2, 10, R::LearnStep::ExpShort, R::LearnGate::ExpShort},
      {"level 2 below the character level (the server's check)", {1, 100, 0, 0}, 2, 9, R::LearnStep::Send,
       R::LearnGate::LevelShort},
      {"level 3 without a job change", {2, 500, 0, 0}, 3, 60, R::LearnStep::NeedsJobChange,
       R::LearnGate::NeedsJobChange},
      {"level 3 after the job change", {2, 300, 1, 0}, 3, 60, R::LearnStep::Send, R::LearnGate::Ok},
      {"at the top", {3, 900, 5, 0}, 4, 60, R::LearnStep::AtTop, R::LearnGate::NotLearnable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(R::judgeLearn(rows, c.s), c.press) << c.what;
    EXPECT_EQ(R::learnTarget(c.s.level), c.asked) << c.what;
    EXPECT_EQ(R::judgeLearnRequest(rows, c.s, c.asked, c.playerLevel), c.answer) << c.what;
  }
}

TEST(SkillLearning, TheServerTakesOnlyTheNextLevel) {
  const Value rows = skillLevels();
  // Experience, job changes and character level are all ample here, so each refusal comes from the
  // asked level alone. From level 1 only 2 would be taken: repeating 1 or skipping to 3 is
  // refused.
  const R::SkillState learnt{1, 1000, 5, 0};
  for (int64_t asked : {0, 1, 3, 4})
    EXPECT_EQ(R::judgeLearnRequest(rows, learnt, asked, 60), R::LearnGate::NotLearnable) << "asked " << asked;
  // A learnt skill asks for its next level even where the table gives no experience for it.
  EXPECT_EQ(R::learnTarget(2), 3);
}

TEST(SkillLearning, ItemsAndOneLevelSkills) {
  // A first level that wants a job change and an item is learnt by using the item.
  const Value book = Value::table({{1, Value::table({{"req_turnpost_times", 1}, {"req_itemtype", 700}, {"req_item_num", 2}})}});
  EXPECT_EQ(R::judgeLearn(book, {0, 0, 1, 1}), R::LearnStep::NeedsItem);
  EXPECT_EQ(R::judgeLearn(book, {0, 0, 1, 2}), R::LearnStep::UseItem);
  EXPECT_EQ(R::judgeLearnRequest(book, {0, 0, 1, 1}, 1, 60), R::LearnGate::ItemShort);
  // Only an item, no job change: asked for with the message.
  const Value itemOnly = Value::table({{1, Value::table({{"req_itemtype", 700}, {"req_item_num", 1}})}});
  EXPECT_EQ(R::judgeLearn(itemOnly, {0, 0, 0, 1}), R::LearnStep::Send);
  // A skill without numbered rows has one level.
  const Value single = Value::table({{"req_level", 1}});
  // A top of 0 means that there are no numbered rows, not that nothing can be learnt. Comparing
  // the level with it directly would put an unlearnt skill at the top already.
  EXPECT_EQ(R::topLevel(single), 0);
  EXPECT_EQ(R::judgeLearn(single, {0, 0, 0, 0}), R::LearnStep::Send);
  EXPECT_EQ(R::judgeLearn(single, {1, 0, 0, 0}), R::LearnStep::AtTop);
}

TEST(SkillAttrs, EachSlotOpensAtItsLevelAfterAFirstJobChange) {
  const std::vector<int64_t> levels = {2, 4, 6};
  // Slots count from 1, and slot n uses entry n - 1 of the levels and bit n - 1 of the mask. So
  // 0b001 marks slot 1 as active, and 0b101 marks slots 1 and 3 but leaves slot 2 free. Slots need
  // no order among themselves: the third opens at level 6 with the first two still inactive.
  // Numbers outside 1 to 3 are refused.
  struct Case {
    const char* what;
    int slot;
    int64_t level, jobChanges, bits;
    R::AttrGate gate;
  } cases[] = {
      {"the first slot at its level", 1, 2, 1, 0, R::AttrGate::Ok},
      {"the third before the second", 3, 6, 1, 0, R::AttrGate::Ok},
      {"a level short", 2, 3, 1, 0, R::AttrGate::LevelShort},
      {"no job change, whatever the level", 1, 9, 0, 0, R::AttrGate::NeedsJobChange},
      {"activated already", 1, 9, 1, 0b001, R::AttrGate::Active},
      {"another slot's bit leaves it open", 2, 9, 1, 0b101, R::AttrGate::Ok},
      {"slot 0", 0, 9, 1, 0, R::AttrGate::NoSuchSlot},
      {"past the table's slots", 4, 9, 1, 0, R::AttrGate::NoSuchSlot},
  };
  for (const Case& c : cases) EXPECT_EQ(R::judgeAttr(levels, c.slot, c.level, c.jobChanges, c.bits), c.gate) << c.what;
  EXPECT_FALSE(R::judgeAttr({}, 1, 9, 1, 0) == R::AttrGate::Ok) << "a skill without attributes";
}

TEST(SkillAttrs, TheBadgeAndTheHeaderFollowTheActivatedSlots) {
  const std::vector<int64_t> levels = {2, 4, 6};
  EXPECT_FALSE(R::anyAttrOpen(levels, 3, 9, 0, 0)) << "nothing before the first job change";
  EXPECT_FALSE(R::anyAttrOpen(levels, 3, 1, 1, 0)) << "below every slot";
  // At level 4 slots 1 and 2 are within reach. Slot 1 is already active, so slot 2, which needs
  // exactly 4, is what lights the badge.
  EXPECT_TRUE(R::anyAttrOpen(levels, 3, 4, 1, 0b001)) << "the second slot, the first active";
  EXPECT_FALSE(R::anyAttrOpen(levels, 3, 9, 1, 0b111)) << "all active";
  // The header shows the slot after the highest active one, held to the last. With 0b100 slot 3 is
  // active and the answer stays 3, although slots 1 and 2 are still free, so this is not a search
  // for the first free slot.
  struct Case {
    int64_t bits;
    int slot;
  } cases[] = {{0, 1}, {0b001, 2}, {0b011, 3}, {0b100, 3}, {0b111, 3}};
  for (const Case& c : cases) EXPECT_EQ(R::headerAttrSlot(3, c.bits), c.slot) << "bits " << c.bits;
}

}  // namespace

