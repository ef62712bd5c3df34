// The team against the stand-in game server with its scripted players in the
// town: a team is created and a scripted player invited joins it; the
// nearby players leave out the member; the lead is handed over, after which
// the server refuses the former leader's dissolving; leaving empties the
// client's team. The join mode is the server's answer, not the request.
#include <gtest/gtest.h>

#include <vector>

#include "../../core/net/ConnectionFixture.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/team/TeamController.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Teams.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;

class TeamRoadTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    ctrl = core::create<game::TeamController>(game::ModuleId::Team);
    ctrl->init();
    // Listening starts before the world is entered, so that no refusal from then on is missed.
    core::EventBus::instance().addEventListener(core::Event::SystemFailed, core::HandlerKey::token(&failures),
                                                [this](const Value& f) { failures.push_back(f); });
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    // Runs after the entry, when the player has a role on the server to look up. Just the scripted
    // players on the player's own map are kept; if the player is not found the list stays empty
    // and the check below fails.
    home.withWorld([this](gameserver::World& w) {
      gameserver::Bots::populate(w);
      const auto* me = w.playerByRole(roleId);
      for (const auto& [conn, p] : w.players())
        if (p.scripted && me && p.mapId == me->mapId) bots.push_back(p.roleId);
    });
    // One joins the team, and the other is left over to fill the nearby list.
    ASSERT_GE(bots.size(), 2u) << "two scripted players stand in the town";
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::SystemFailed, core::HandlerKey::token(&failures));
    ctrl->withdraw();
    ctrl.reset();
    ConnectionFixture::TearDown();
  }
  void send(const char* name, std::vector<Value> args = {}) { core::Network::instance().sendMsg(name, args); }
  // Looks through everything collected since the last clear, so an older refusal with the same
  // number would also match. Clear the list before waiting for a number that may already be in it.
  bool refusedWith(int64_t errorNo) const {
    for (const Value& f : failures)
      if (f.get("error_no").asInt() == errorNo) return true;
    return false;
  }

  std::shared_ptr<game::TeamController> ctrl;
  std::vector<int64_t> bots;
  std::vector<Value> failures;
};

TEST_F(TeamRoadTest, AScriptedPlayerJoinsTheTeamAndTheLeadAndLeavingFollowTheServer) {
  // The mode is read back from the controller, which shows that the server's answer has come.
  send("team_mode_set", {Value(int64_t{1})});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getTeamMode() == 1; }));

  send("invite_user", {Value(bots[0])});
  ASSERT_TRUE(pumpUntil([&] { return refusedWith(gameserver::Teams::kErrNoTeam); })) << "no team to invite into yet";

  send("team_create");
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getTeamId().has_value(); }));
  EXPECT_TRUE(ctrl->localPlayerIsCaptin());
  EXPECT_EQ(ctrl->getTeamNum(), 1u);

  send("invite_user", {Value(bots[0])});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getTeamNum() == 2; })) << "a scripted player accepts at once";
  EXPECT_TRUE(game::TeamController::isTeamMember(bots[0]));
  EXPECT_EQ(ctrl->getTeamInfo()[0].id, roleId) << "the main player's row comes first";
  // The bonus comes in its own message after the team record.
  EXPECT_TRUE(pumpUntil([&] { return ctrl->getExpAddtion() == 100; }));
  // Just one line: the player's own entry on creating the team posted none.
  const auto& lines = game::ChatController::instance().channelLines(game::ChatConst::TXTATR_TEAM);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("加入队伍"), std::string::npos);
  ASSERT_TRUE(home.teams().teamOf(bots[0]).has_value());

  send("invite_user", {Value(bots[0])});
  ASSERT_TRUE(pumpUntil([&] { return refusedWith(gameserver::Teams::kErrInTeam); })) << "a member is not invited twice";

  ctrl->updateNearbyPlayer();
  // Waits for a list that is not empty; over an empty one the loop below would check nothing.
  ASSERT_TRUE(pumpUntil([&] { return !ctrl->getNearbyPlayers().empty(); }));
  for (const auto& p : ctrl->getNearbyPlayers()) EXPECT_NE(p.pid, bots[0]) << "the member is not offered";

  send("change_leader", {Value(bots[0])});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->isCaptin(bots[0]); }));
  send("team_break_up");
  ASSERT_TRUE(pumpUntil([&] { return refusedWith(gameserver::Teams::kErrNotLeader); }));
  // The refused dissolving left the client's team as it was.
  EXPECT_EQ(ctrl->getTeamNum(), 2u);

  send("team_leave");
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getTeamNum() == 0; }));
  EXPECT_FALSE(ctrl->getTeamId().has_value());
  // The player's own leave drops the other members from the client's list too, although the
  // scripted player did not leave.
  EXPECT_FALSE(game::TeamController::isTeamMember(bots[0]));
  EXPECT_FALSE(home.teams().teamOf(roleId).has_value());
}

TEST_F(TeamRoadTest, TheServerRefusesRequestsItsRulesForbid) {
  struct Case {
    const char* name;
    std::vector<Value> args;
    int64_t error;
  };
  // These rows run while the player has no team, which is why leaving and kicking are refused with
  // kErrNoTeam.
  const std::vector<Case> cases = {
      {"team_mode_set", {Value(int64_t{3})}, gameserver::Teams::kErrBadArgument},
      {"team_leave", {}, gameserver::Teams::kErrNoTeam},
      {"deal_invite", {Value(int64_t{12345}), Value(int64_t{1})}, gameserver::Teams::kErrNoRequest},
      // Applying in someone else's name.
      {"apply_join_team", {Value(int64_t{9001}), Value(bots[0])}, gameserver::Teams::kErrBadArgument},
      {"kick_user", {Value(bots[0])}, gameserver::Teams::kErrNoTeam},
  };
  for (const Case& c : cases) {
    // Needed because rows share error numbers: without it the refusal of team_leave would also
    // satisfy the kick_user row.
    failures.clear();
    send(c.name, c.args);
    EXPECT_TRUE(pumpUntil([&] { return refusedWith(c.error); })) << c.name;
  }
  // Created after the loop, whose rows count on there being no team. With one, kicking oneself
  // gets past the kErrNoTeam seen above and is refused for its argument.
  send("team_create");
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getTeamId().has_value(); }));
  failures.clear();
  send("kick_user", {Value(roleId)});
  EXPECT_TRUE(pumpUntil([&] { return refusedWith(gameserver::Teams::kErrBadArgument); })) << "the leader cannot kick itself";
  failures.clear();
  // The player already leads a team, so a second one is refused.
  send("team_create");
  EXPECT_TRUE(pumpUntil([&] { return refusedWith(gameserver::Teams::kErrInTeam); }));
}

}  // namespace
