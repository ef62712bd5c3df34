// The arena's state rules: the prize bits, the ladder, the team merges.
#include <gtest/gtest.h>

#include "qvgame/kuafuAct/model/kuafuActModel.h"

namespace {

using game::ArenaLevel;
using game::ArenaTeam;
using game::ArenaTeamEntry;
using game::kuafuActModel;

// Row k of a prize list is claimed when the server set bit k (the value 2^k);
// bit 0 is never a row, and rows past 31 are never marked.
TEST(ArenaPrizeBitsTest, RowKReadsTheBitTheServerSetForIt) {
  // A flag of 6 is 2 + 4, so rows 1 and 2 are claimed and row 3 is not. With -1 every bit is set,
  // so the refusals of rows 32 and 0 come from the range check and not from a missing bit. The 1
  // is widened to 64 bits before the shift to keep 2^31 positive.
  struct Case {
    int64_t flag, row;
    bool claimed;
  } cases[] = {
      {0, 1, false},  {2, 1, true},   {1, 1, false},  // bit 0 alone claims no row
      {2, 2, false},  {4, 2, true},   {6, 1, true},  {6, 2, true}, {6, 3, false},
      {8, 3, true},   {8, 2, false},  {int64_t{1} << 31, 31, true}, {-1, 32, false}, {-1, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kuafuActModel::prizeClaimed(c.flag, c.row), c.claimed) << "flag " << c.flag << " row " << c.row;
}

TEST(ArenaLadderTest, SmallLevelsGiveDanTierAndStars) {
  // Three stars make a tier and three tiers a dan, so a dan spans nine small levels. For 54, 53 /
  // 9 = 5 gives dan 6, 53 / 3 = 17 leaves 2 for tier 3, and 53 % 3 = 2 gives three stars. Level 0
  // stands apart as the first dan and tier with no stars.
  struct Case {
    int64_t small;
    ArenaLevel l;
  } cases[] = {{0, {1, 1, 0}}, {1, {1, 1, 1}}, {3, {1, 1, 3}}, {4, {1, 2, 1}},
               {9, {1, 3, 3}}, {10, {2, 1, 1}}, {54, {6, 3, 3}}, {55, {7, 1, 1}}};
  for (const Case& c : cases) EXPECT_EQ(kuafuActModel::levels(c.small), c.l) << c.small;
  EXPECT_EQ(kuafuActModel::danName(1), "青铜");
  EXPECT_EQ(kuafuActModel::danName(6), "王者");
  // Small level 55 reaches dan 7, which has no name, so a caller must cope with empty text.
  EXPECT_EQ(kuafuActModel::danName(7), "");
}

ArenaTeamEntry entry(int64_t id, int64_t num) { return {id, num, 11, "队长" + std::to_string(id), 0, ""}; }

TEST(ArenaTeamListTest, OnlyASingleKnownTeamIsARefreshInPlace) {
  kuafuActModel m;
  // The answer to a query lands on an empty list: appended as it comes.
  EXPECT_FALSE(m.mergeList({entry(1, 1), entry(2, 2)}));
  ASSERT_EQ(m.teams.size(), 2u);
  // The id comes back only for a message with one entry whose team is already listed.
  EXPECT_EQ(m.mergeList({entry(2, 3)}), std::optional<int64_t>(2));
  EXPECT_EQ(m.teams.size(), 2u);
  EXPECT_EQ(m.team(2)->num, 3);
  EXPECT_FALSE(m.mergeList({entry(3, 1)})) << "a new team is a list change";
  // Both teams are known by now, so it is the number of entries that decides here. They are still
  // merged, and the size stays 3.
  EXPECT_FALSE(m.mergeList({entry(1, 2), entry(3, 2)})) << "several teams are a list change";
  EXPECT_EQ(m.teams.size(), 3u);
  EXPECT_FALSE(m.mergeList({}));
}

TEST(ArenaTeamListTest, MembersJoinLeaveAndTeamsEmpty) {
  kuafuActModel m;
  m.memberJoined(5, "无队", 1, 11);
  EXPECT_FALSE(m.myteam) << "no own team: nothing changes";
  ArenaTeam t;
  t.team_id = 9;
  t.owner_id = 1;
  t.ids = {1, 2};
  t.names = {"甲", "乙"};
  t.combats = {10, 20};
  t.looks = {11, 21};
  // The model takes a copy, so t keeps its first two members and can be used again at the end.
  m.myteam = t;
  m.teams = {entry(9, 2), entry(4, 1)};
  m.memberJoined(2, "乙二", 25, 22);
  EXPECT_EQ(m.myteam->ids.size(), 2u) << "a known member is rewritten in place";
  EXPECT_EQ(m.myteam->names[1], "乙二");
  m.memberJoined(3, "丙", 30, 41);
  ASSERT_EQ(m.myteam->ids.size(), 3u);
  // The second argument is the player's own id. Here another member leaves, and his place is cut
  // from the parallel lists together, or the looks would slide onto the wrong members.
  m.memberLeft(2, 1);
  EXPECT_EQ(m.myteam->ids, (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(m.myteam->looks, (std::vector<int64_t>{11, 41}));
  // The change reaches both the own team and its row in the list.
  m.conditionChanged(9, 14, "青龙会");
  EXPECT_EQ(m.myteam->req_zs_lv, 14);
  EXPECT_TRUE(m.myteam->check_guild);
  EXPECT_EQ(m.team(9)->guild_name, "青龙会");
  // The result tells only whether the own team ended. Team 4's row is removed all the same, as the
  // empty list below shows.
  EXPECT_FALSE(m.countChanged(4, 0)) << "another team's end is not the own team's";
  EXPECT_TRUE(m.myteam);
  EXPECT_TRUE(m.countChanged(9, 0)) << "the own team's end is told, so the page showing it redraws";
  EXPECT_FALSE(m.myteam) << "the own team shrank to nothing";
  EXPECT_EQ(m.team(9), nullptr);
  EXPECT_FALSE(m.countChanged(77, 2));
  EXPECT_TRUE(m.teams.empty()) << "teams 4 and 9 ended; an unknown team adds none";
  m.myteam = t;
  m.memberLeft(1, 1);
  EXPECT_FALSE(m.myteam) << "leaving himself ends the own team";
}

}  // namespace
