// The client's mirror of the team, fed the server's records: members merged
// and sorted with their join lines and events, leaving and dissolving, the
// request tip's rule per join mode, removals by player and team, the nearby
// lists and the team badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/constData/TeamConsts.h"

namespace {

using core::Value;
namespace E = core::Event;
namespace TC = game::TeamConsts;
// The id the fixture gives the main player, so an entry with id 1 in any record below is the
// player itself.
constexpr int64_t kSelf = 1;

// Builds one column of a list record. Such records carry an array per field, and entry i of each
// array describes the same team or player.
Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}
Value texts(std::initializer_list<const char*> v) {
  Value a = Value::array();
  for (const char* x : v) a.push(Value(std::string(x)));
  return a;
}

// Drives the team model directly: each test hands a hand-built record to the handler that takes
// it, then reads the result through the controller's getters, the event log and the chat's team
// channel. No connection is involved, so a step's effects are there as soon as the call returns.
class TeamModelTest : public ::testing::Test {
 protected:
  // The log holds just these events. One that is not listed counts as zero and never becomes
  // events.back(), so add it here before asserting on it. SetUp and TearDown both walk this list.
  static constexpr core::EventId kWatched[] = {E::UpdateTeamMember,      E::UpdateTeam_MemberEnter, E::UpdateTeam_MemberLeave,
                                              E::UpdateTeam_BreakUp,    E::UpdateTeamErase_Apply,  E::UpdateTeamErase_Invite,
                                              E::UpdateTeam_Apply,      E::UpdateTeam_Invite};
  void SetUp() override {
    // Comes first, so that the player's values, the controller and the listeners below all belong
    // to the rebuilt runtime.
    core::Runtime::rebuild();
    game::MainPlayData::instance().playerId = kSelf;
    game::MainPlayData::instance().setAttr("level", Value(int64_t{50}));
    ctrl = core::create<game::TeamController>(game::ModuleId::Team);
    ctrl->init();
    // The address of the log serves as the listener key, the same for every event id, and TearDown
    // removes by that key. Each listener captures its own event id, since the value passed in does
    // not tell which event it came with.
    for (core::EventId e : kWatched)
      core::EventBus::instance().addEventListener(e, core::HandlerKey::token(&events),
                                                  [this, e](const Value& v) { events.push_back({e, v}); });
  }
  void TearDown() override {
    // The listeners hold a pointer to this fixture, so they must be off the bus before it is
    // destroyed. Removing them first also keeps whatever withdrawing raises out of the log.
    for (core::EventId e : kWatched) core::EventBus::instance().removeEventListener(e, core::HandlerKey::token(&events));
    ctrl->withdraw();
    ctrl.reset();
  }
  game::TeamModel& model() { return ctrl->model(); }
  // A team_info record of members {id, level}, led by `leader`.
  void info(int64_t leader, std::vector<std::pair<int64_t, int64_t>> members) {
    // The three arrays are filled in step, one entry per member. The team id is always 77 and the
    // name is "p" with the id, so member 8 is "p8"; the chat lines expected below rely on that.
    // The leader need not be among the members given.
    Value ids = Value::array(), levels = Value::array(), names = Value::array();
    for (auto [id, level] : members) {
      ids.push(Value(id));
      levels.push(Value(level));
      names.push(Value("p" + std::to_string(id)));
    }
    model().team_info(Value::table({{"owner_id", Value(leader)}, {"team_id", Value(int64_t{77})}, {"m_id", ids},
                                    {"m_level", levels}, {"m_name", names}}));
  }
  // Counts from the start of the test. The log is not cleared between steps, so an expected count
  // is a running total, and an unchanged one shows that the latest step raised nothing.
  size_t count(core::EventId e) const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [e](const auto& p) { return p.first == e; }));
  }
  // The ids in the order the controller lists its members, which makes the sorting comparable in
  // one assertion.
  std::vector<int64_t> order() const {
    std::vector<int64_t> out;
    for (const auto& m : ctrl->getTeamInfo()) out.push_back(m.id);
    return out;
  }
  const std::deque<std::string>& teamLines() const {
    return game::ChatController::instance().channelLines(game::ChatConst::TXTATR_TEAM);
  }

  std::shared_ptr<game::TeamController> ctrl;
  std::vector<std::pair<core::EventId, Value>> events;
};

// The record lists levels 30, 20, 50 and 40 for 7, 1, 8 and 9. The player goes first in spite of
// the lowest level, and the others follow as 50, 40, 30. Three enter events come for four members
// because the player's own entry raises none.
TEST_F(TeamModelTest, JoiningPostsALinePerOtherMemberSortsAndRepeatsReplaceInPlace) {
  EXPECT_FALSE(ctrl->isCaptin(kSelf));
  EXPECT_EQ(ctrl->getTeamNum(), 0u);
  EXPECT_FALSE(ctrl->getTeamId().has_value());

  info(7, {{7, 30}, {kSelf, 20}, {8, 50}, {9, 40}});
  EXPECT_EQ(order(), (std::vector<int64_t>{kSelf, 8, 9, 7})) << "the main player first, then the higher levels";
  EXPECT_EQ(count(E::UpdateTeam_MemberEnter), 3u);
  EXPECT_EQ(count(E::UpdateTeamMember), 1u);
  ASSERT_EQ(teamLines().size(), 3u);
  // Lines are posted in the record's order, not the sorted one: 7 is the first other member in the
  // record although it ends up last in the list.
  EXPECT_EQ(teamLines()[0], "<font color = '#ad9e7f'>p7</font>加入队伍");
  EXPECT_TRUE(ctrl->isCaptin(7));
  EXPECT_FALSE(ctrl->localPlayerIsCaptin());
  EXPECT_EQ(ctrl->getTeamId(), 77);

  // A repeat with a changed level and fewer members: replaced, nobody removed, nothing posted.
  info(7, {{9, 60}});
  // Member 9 rises from 40 to 60 and so passes 8 at 50. The members the second record leaves out
  // keep their places and levels.
  EXPECT_EQ(order(), (std::vector<int64_t>{kSelf, 9, 8, 7}));
  EXPECT_EQ(count(E::UpdateTeam_MemberEnter), 3u);
  EXPECT_EQ(teamLines().size(), 3u);
  EXPECT_TRUE(game::TeamController::isTeamMember(8));
}

TEST_F(TeamModelTest, LeavingAndDissolvingClearWhatEachOneSays) {
  // Every store gets an entry first, so that the checks below can tell what leaving and dissolving
  // clear from what they keep.
  info(kSelf, {{kSelf, 20}, {8, 50}});
  model().exp_addition(100);
  model().nearby_teams(Value::table({{"team_id", ints({5})}, {"count", ints({2})}}));
  model().nearby_users(Value::table({{"id", ints({20})}, {"status", ints({0})}}));
  model().team_invite(Value::table({{"id", Value(int64_t{30})}, {"team_id", Value(int64_t{6})}}));

  model().team_user_leave(99);  // not listed: nothing changes, the event still comes
  EXPECT_EQ(ctrl->getTeamNum(), 2u);
  EXPECT_EQ(count(E::UpdateTeam_MemberLeave), 1u);
  model().team_user_leave(8);
  EXPECT_EQ(order(), (std::vector<int64_t>{kSelf}));
  EXPECT_EQ(teamLines().back(), "<font color = '#ad9e7f'>p8</font>离开队伍");
  // Taken after p8's leave line, so that the player's own leave can be shown to add none.
  const size_t lines = teamLines().size();
  model().team_user_leave(kSelf);
  EXPECT_EQ(ctrl->getTeamNum(), 0u);
  EXPECT_FALSE(ctrl->getTeamId().has_value());
  EXPECT_EQ(ctrl->getExpAddtion(), 0);
  EXPECT_EQ(teamLines().size(), lines) << "the own leave posts nothing";

  // A second team for the dissolving. The nearby lists and the invitation are not filled again, so
  // the team and the request found at the end have outlasted the player's own leave as well.
  info(kSelf, {{kSelf, 20}, {8, 50}});
  model().team_break_up();
  EXPECT_EQ(count(E::UpdateTeam_BreakUp), 1u);
  EXPECT_EQ(ctrl->getTeamNum(), 0u);
  EXPECT_TRUE(ctrl->getNearbyPlayers().empty()) << "dissolving empties the nearby players";
  EXPECT_EQ(ctrl->getNearByTeam().size(), 1u) << "but keeps the nearby teams";
  EXPECT_EQ(ctrl->getInviteOrAppyData().size(), 1u) << "and the pending requests";
}

// Whether a request raises the main screen's team tip: only in manual mode,
// an application only for the leader.
TEST_F(TeamModelTest, TheRequestTipFollowsTheJoinModeAndTheLead) {
  // An empty mode means that none was received after the reset. The last three rows share mode 1
  // and differ in lead and kind: a member gets no tip for an application, a leader does, and a
  // member does get one for an invitation.
  struct Case {
    std::optional<int64_t> mode;
    bool leader;
    bool application;
    bool tip;
  } cases[] = {
      {std::nullopt, true, true, false}, {0, true, true, false},  {2, true, false, false},
      {1, false, true, false},           {1, true, true, true},   {1, false, false, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a reset model, and the mode and the lead are in place before the
    // request arrives, since the tip depends on both.
    model().reset();
    if (c.mode) model().team_mode(*c.mode);
    info(c.leader ? kSelf : 8, {{kSelf, 20}, {8, 50}});
    const Value r = Value::table({{"id", Value(int64_t{30})}, {"team_id", Value(int64_t{6})}});
    if (c.application)
      model().team_apply(r);
    else
      model().team_invite(r);
    EXPECT_EQ(model().requestTipShown(), c.tip)
        << "mode " << c.mode.value_or(-1) << (c.leader ? " leader " : " member ") << (c.application ? "apply" : "invite");
  }
}

// Applications and invitations share one pending list. An application is matched by its player id,
// an invitation by its team id.
TEST_F(TeamModelTest, RemovalsMatchTheFirstEntryAndReportItsPosition) {
  model().team_mode(1);
  info(kSelf, {{kSelf, 20}});
  model().team_apply(Value::table({{"id", Value(int64_t{30})}}));
  model().team_invite(Value::table({{"id", Value(int64_t{31})}, {"team_id", Value(int64_t{6})}}));
  ASSERT_EQ(events.back().first, E::UpdateTeam_Invite);
  // Positions are reported from 1: the application holds the first, so the invitation is the
  // second.
  EXPECT_EQ(events.back().second.get("index").asInt(), 2);
  EXPECT_TRUE(model().requestTipShown());

  ctrl->EreaseApplyData(999);  // answered already from the requests page: nothing matches
  EXPECT_EQ(events.back().first, E::UpdateTeamErase_Apply);
  EXPECT_TRUE(events.back().second.get("index").isNil());
  EXPECT_EQ(ctrl->getInviteOrAppyData().size(), 2u);
  ctrl->EreaseInviteData(30);  // a player id is not a team id
  EXPECT_TRUE(events.back().second.get("index").isNil());
  ctrl->EreaseApplyData(30);
  EXPECT_EQ(events.back().second.get("index").asInt(), 1);
  ctrl->EreaseInviteData(6);
  // The invitation stood second, but removing the application moved it up, so it is now reported
  // at 1.
  EXPECT_EQ(events.back().second.get("index").asInt(), 1);
  EXPECT_FALSE(ctrl->isHasAppyOrInvite());
  EXPECT_FALSE(model().requestTipShown()) << "the last removal takes the tip away";
}

TEST_F(TeamModelTest, NearbyPlayersSkipMembersReplaceByIdAndDropBusyOnesWhenRead) {
  info(kSelf, {{kSelf, 20}, {8, 50}});
  model().nearby_users(Value::table({{"id", ints({8, 20, 21})}, {"name", texts({"m", "a", "b"})},
                                     {"status", ints({0, 0, 1})}}));
  // Merged by id into the stored players: 20 takes the new name and guild. This record has no
  // status column, and the entry still counts as free.
  model().nearby_users(Value::table({{"id", ints({20})}, {"name", texts({"a2"})}, {"guild", texts({"g"})}}));
  const auto& first = ctrl->getNearbyPlayers();
  ASSERT_EQ(first.size(), 1u) << "the member is never listed, the busy one goes on reading";
  EXPECT_EQ(first[0].name, "a2");
  EXPECT_EQ(first[0].guild, "g");
  EXPECT_EQ(ctrl->getNearbyPlayers().size(), 1u) << "the busy entry left the stored list";
  model().nearby_teams(Value::table({{"team_id", ints({5, 6})}, {"count", ints({5, 2})}}));
  ASSERT_EQ(ctrl->getNearByTeam().size(), 2u);
  model().nearby_teams(Value::table());
  EXPECT_TRUE(ctrl->getNearByTeam().empty()) << "a list with no ids replaces the teams by none";
}

// What a server lists never grows the client's stores past their bounds: a
// team past its most members, floods of nearby teams and players, and
// requests nobody answers (the oldest goes, heard of as its answer would be).
TEST_F(TeamModelTest, TheServersListsFillBoundedStores) {
  // Nine members of equal level, the player among them as id 1. The player raises no enter event,
  // hence one fewer than the limit below.
  std::vector<std::pair<int64_t, int64_t>> crowd;
  for (int64_t id = 1; id <= 9; ++id) crowd.push_back({id, 10});
  info(kSelf, crowd);
  EXPECT_EQ(ctrl->getTeamNum(), static_cast<size_t>(TC::Team_Num_Max));
  EXPECT_EQ(count(E::UpdateTeam_MemberEnter), static_cast<size_t>(TC::Team_Num_Max - 1))
      << "no join line for a member that was left out";

  Value many = Value::array();
  // Two hundred ids, used for teams and players alike. They start at 100, clear of the team's
  // members, so that no player is skipped for being one.
  for (int64_t id = 100; id < 300; ++id) many.push(Value(id));
  model().nearby_teams(Value::table({{"team_id", many}}));
  EXPECT_EQ(ctrl->getNearByTeam().size(), TC::Nearby_Teams_Max);
  model().nearby_users(Value::table({{"id", many}}));
  EXPECT_EQ(ctrl->getNearbyPlayers().size(), TC::Nearby_Players_Max);

  model().team_mode(1);
  // Three more than the store holds, numbered from 1000: 1000, 1001 and 1002 are pushed out, which
  // leaves 1003 in front. Each removal is announced before the new entry's own event, so the last
  // event gives the newest one's place in the full list.
  for (int64_t id = 1000; id < 1000 + static_cast<int64_t>(TC::Pending_Requests_Max) + 3; ++id)
    model().team_invite(Value::table({{"id", Value(id)}, {"team_id", Value(id)}}));
  const auto& pending = ctrl->getInviteOrAppyData();
  ASSERT_EQ(pending.size(), TC::Pending_Requests_Max);
  EXPECT_EQ(pending.front().team_id, 1003) << "the three oldest went";
  EXPECT_EQ(count(E::UpdateTeamErase_Invite), 3u);
  EXPECT_EQ(events.back().second.get("index").asInt(), static_cast<int64_t>(TC::Pending_Requests_Max))
      << "the newest stands last";
}

TEST_F(TeamModelTest, TheTeamBadgeWantsTheLevelNoLeadAndSomethingPending) {
  auto& me = game::MainPlayData::instance();
  model().team_mode(1);
  info(8, {{kSelf, 20}, {8, 50}});
  EXPECT_FALSE(ctrl->checkRedDot()) << "nothing pending";
  model().team_invite(Value::table({{"id", Value(int64_t{31})}, {"team_id", Value(int64_t{6})}}));
  // The minimum level itself is enough; one below it is not.
  me.setAttr("level", Value(game::TeamConsts::MakeTeam_MinLevel));
  EXPECT_TRUE(ctrl->checkRedDot());
  me.setAttr("level", Value(game::TeamConsts::MakeTeam_MinLevel - 1));
  EXPECT_FALSE(ctrl->checkRedDot()) << "below the team level";
  // Without this the next check would be false through the level alone and would say nothing about
  // the lead.
  me.setAttr("level", Value(int64_t{50}));
  model().team_new_leader(kSelf);
  EXPECT_FALSE(ctrl->checkRedDot()) << "a leader's pending applications give no badge";
}

}  // namespace
