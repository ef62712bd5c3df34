// The cross-server 3v3 arena on the stand-in servers. On the home server:
// the open teams (one of the server's own, led by a scripted player), team
// creation, joining, leaving, kicking, dissolving and the leader's
// conditions, each judged by the arena's rules (the cross-server activity
// 102 open, the rebirth levels of the settings, five fights a day, the
// team's own conditions); scripted players join a new team one after the
// other until it is full. A full team's leader (or a player alone, by quick
// match) starts matching: the two teams are announced a second later, and a
// second after that the players are sent to the cross server, onto the
// fight map, whose values (the end, both scores, the own team, both towers)
// follow the fight. At its end come the result and the player's new arena
// record, and a few seconds later the way home. The dan and daily prizes are
// claimed once each, by the row's bit in the record's claim flags.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Arena {
 public:
  static constexpr int64_t kActivity = 102, kFightMap = 36001, kTeamMax = 3, kMaxTimes = 5;
  static constexpr int64_t kMatchDelayMs = 1000, kMoveDelayMs = 1000, kFightMs = 4000, kHomeDelayMs = 3000;
  static constexpr int64_t kBotJoinMs = 300, kBotIdFrom = 36000001, kOpenTeam = 36000900;
  static constexpr World::Cell kSide1{3, 9}, kSide2{12, 9};
  // The refusals (system messages).
  static constexpr int64_t kMsgClosed = 36000, kMsgLevel = 36001, kMsgTimes = 36002, kMsgHasTeam = 36003,
                           kMsgNoTeam = 36004, kMsgFull = 36005, kMsgGuild = 36006, kMsgNotLeader = 36007,
                           kMsgShort = 36008, kMsgNoRow = 36009, kMsgNotReached = 36010, kMsgClaimed = 36011,
                           kMsgMatching = 36012, kMsgBadLevel = 36013;

  struct Record {
    int64_t level = 0, times = 0, wons = 0, losts = 0, cwins = 0, hwins = 0, dwins = 0, dkills = 0;
    int64_t flag1 = 0, flag2 = 0, day = 0;
  };

  Arena(GameServer& home, GameServer& cross);
  // The rebirth level of a role (the character's growth); by default its level's thousands.
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  // The cross-server activities open now (the arena needs 102).
  void setOpen(bool open);

  // --- tests and the operator; they take the arena's lock ---
  Record record(int64_t roleId) const;
  void setRecord(int64_t roleId, const Record& r);
  // The team a role is in (0: none) and its members.
  int64_t teamOf(int64_t roleId) const;
  std::vector<int64_t> members(int64_t teamId) const;
  int64_t fights() const;

 private:
  struct Member {
    int64_t id = 0;
    std::string name;
    int64_t combat = 0, look = 11;
    bool scripted = false;
  };
  struct Team {
    int64_t id = 0, owner = 0, reqLv = 0;
    bool checkGuild = false;
    int64_t guildId = 0;
    std::string guildName;
    std::vector<Member> members;
    bool matching = false, matched = false;
    int64_t matchAt = 0, moveAt = 0, nextBotAt = 0;
    bool fillWithBots = false;
  };
  struct Fight {
    int64_t id = 0, startMs = 0, endMs = 0, homeAt = 0;
    std::vector<Member> side1, side2;
    int64_t score1 = 0, score2 = 0, towers1 = 3, towers2 = 3;
    bool midSent = false, ended = false;
  };

  void onHome(FeatureContext& ctx, const core::NetMessage& m);
  void onCross(FeatureContext& ctx, const core::NetMessage& m);
  void homeTick(World& w, int64_t nowMs);
  void crossTick(World& w, int64_t nowMs);
  void sendRecord(const World::Send& send, int64_t roleId, int64_t nowMs);
  Record& fresh(int64_t roleId, int64_t nowMs);
  std::vector<core::Value> teamInfo(const Team& t) const;
  std::vector<core::Value> listOf(const std::vector<const Team*>& teams) const;
  void toHumans(World& w, const Team& t, const std::string& name, const std::vector<core::Value>& args) const;
  Team* teamOfLocked(int64_t roleId);
  bool fightChecks(FeatureContext& ctx, int64_t level);
  void startFight(World& w, Team& t, int64_t nowMs);
  std::vector<core::Value> values(const Fight& f, int64_t side) const;
  core::Value settings() const { return settings_; }

  GameServer& home_;
  GameServer& cross_;
  mutable std::mutex mu_;
  core::Value settings_;
  bool open_ = true;
  std::map<int64_t, Record> records_;
  std::map<int64_t, Team> teams_;
  std::map<int64_t, Fight> fights_;
  std::map<int64_t, int64_t> fightOf_;  // role -> the fight it is bound for or in
  int64_t nextTeam_ = 1, nextFight_ = 1, nextBot_ = kBotIdFrom, fought_ = 0;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
