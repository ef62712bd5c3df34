// What an activity NPC's entry window shows from the NPC's row: the
// description, the awards with their counts, the title picture and, for the
// temple that costs gold coins and the demon realm's characters, the cost line.
#include <gtest/gtest.h>

#include "config/ActivityHallData.h"
#include "core/managers/ConfigManager.h"
#include "platform/qv/RichMarkup.h"
#include "qvgame/fuben/view/activeEnter.h"

namespace {

using core::Value;
using game::activeEnter;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }

// Two floors of a day: the prizes every floor carries, and each floor's fireworks.
Value twoFloors() {
  auto floor = [](int64_t num) {
    return Value::table({{"num", L(num)},
                         {"award", Value::array({L(5022005), L(4190003)})},
                         {"amount", Value::array({L(5)})}});
  };
  Value t = Value::table({});
  t.set(core::Key(int64_t{1991}), floor(1));
  t.set(core::Key(int64_t{1992}), floor(2));
  return t;
}

TEST(ActivityEntryWindowTest, TheRowGivesTheDescriptionAwardsAndTitlePicture) {
  const activeEnter::Shown s = activeEnter::shownFor(10341, {}, Value());
  const Value row = ConfigManager::getConfig("activeEnterDate", L(10341));
  ASSERT_TRUE(row.isTable());
  EXPECT_EQ(s.dest1, row.get("dest1").toText());
  ASSERT_EQ(s.awards.size(), 1u);
  EXPECT_EQ(s.awards[0], std::make_pair(int64_t{4010002}, int64_t{5}));
  EXPECT_EQ(s.titlePicture, "ui/title/jzlx.png") << "a row without a title takes the default picture";
  EXPECT_EQ(s.need, "");
  // An NPC without a row says so and shows nothing else.
  const activeEnter::Shown none = activeEnter::shownFor(99999, {}, Value());
  EXPECT_EQ(none.dest1, "缺少配置");
  EXPECT_TRUE(none.awards.empty());
}

TEST(ActivityEntryWindowTest, TheDemonRealmsCharactersShowPrizesAwayAndFireworksOnAFloor) {
  const Value floors = twoFloors();
  const struct {
    int64_t npc;
    bool realm;
  } cases[] = {{10320, true}, {21001, true}, {21065, true}, {21401, true},
               {21000, false}, {21402, false}, {10341, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(activeEnter::isDemonRealmNpc(c.npc), c.realm) << c.npc;
    // Away from the floors: the floors' prizes, counts 1 where the counts run out.
    const activeEnter::Shown away = activeEnter::shownFor(c.npc, {.mapId = 101, .fireworks = 3}, floors);
    if (c.realm) {
      ASSERT_EQ(away.awards.size(), 2u) << c.npc;
      EXPECT_EQ(away.awards[0], std::make_pair(int64_t{5022005}, int64_t{5})) << c.npc;
      EXPECT_EQ(away.awards[1], std::make_pair(int64_t{4190003}, int64_t{1})) << c.npc;
    }
    EXPECT_EQ(away.need, "") << c.npc;
    // On a floor: the fireworks held against the floor's own need.
    const activeEnter::Shown on = activeEnter::shownFor(c.npc, {.mapId = 1992, .fireworks = 1}, floors);
    EXPECT_EQ(qv::richMarkupPlainText(on.need), c.realm ? "消耗焰火：1/2" : "") << c.npc;
    if (c.realm) EXPECT_NE(on.need.find("#ff0000"), std::string::npos) << "short fireworks are red: " << on.need;
    const activeEnter::Shown enough = activeEnter::shownFor(c.npc, {.mapId = 1991, .fireworks = 1}, floors);
    if (c.realm) EXPECT_NE(enough.need.find("#00ff00"), std::string::npos) << "enough fireworks are green: " << enough.need;
  }
}

TEST(ActivityEntryWindowTest, TheGoldTempleShowsTheCoinsAndItsActivitysPrizes) {
  const activeEnter::Shown s = activeEnter::shownFor(activeEnter::kGoldNpc, {.coins = 1200}, Value());
  EXPECT_EQ(qv::richMarkupPlainText(s.need), "消耗金币:1200/0");
  const Value prizes = ConfigManager::getActivityShowDataById(activeEnter::kGoldActivity, ConfigManager::kActivityTypeLimit)
                           .get("prize_item");
  ASSERT_TRUE(prizes.isTable() && prizes.size() > 0) << "the shipped activity has prizes";
  ASSERT_EQ(s.awards.size(), prizes.size());
  for (size_t i = 0; i < s.awards.size(); ++i)
    EXPECT_EQ(s.awards[i], std::make_pair(prizes.get(static_cast<int64_t>(i + 1)).asInt(), int64_t{1})) << i;
}

}  // namespace
