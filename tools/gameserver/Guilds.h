// The game server's guilds: founding, applications with automatic admission
// by combat power, accepting and refusing, posts, expelling, handing over the
// leadership, leaving and dissolving; the guild's funds, the members'
// donations within a daily allowance and the guild's levels; the notice with
// its time gate, renaming with the rename card, the halo, impeaching an
// absent leader and war declarations. The scripted players of the world are
// members of the two guilds it starts with, and a test may have scripted
// players apply. Every request is checked against the asking role's post and
// its own money; a refusal is the server's system message.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class Bag;
class GameServer;
class World;
struct FeatureContext;

class Guilds {
 public:
  // Posts as both sides number them.
  static constexpr int64_t kMember = 0, kElite = 1, kElder = 2, kVice = 3, kLeader = 4;
  static constexpr int64_t kJoinCombatOff = 1000000000;
  static constexpr int64_t kCreateCost = 100000;       // coins
  static constexpr int64_t kDayDonateLimit = 1000000;  // coins a member may donate a day
  static constexpr int64_t kDonateUnit = 10000;
  static constexpr int64_t kNoticeSeconds = 300;
  static constexpr int64_t kNoticeMaxChars = 100;
  static constexpr int64_t kRejoinSeconds = 3600;
  static constexpr int64_t kImpeachHours = 30;
  static constexpr int64_t kRenameCard = 5023026;
  static constexpr int64_t kWarDeclarations = 3;
  static constexpr int64_t kWarCost = 50000;
  static constexpr int64_t kWarSeconds = 1800;
  static constexpr int64_t kHaloStatus = 5101;
  static constexpr int64_t kMemberPage = 10;
  // Log kinds.
  static constexpr int64_t kLogCreate = 1, kLogJoin = 2, kLogLeave = 3, kLogPost = 4;
  // Refusals (system messages).
  enum Msg : int64_t {
    kMsgInGuild = 16000, kMsgBadName = 16001, kMsgNameTaken = 16002, kMsgNoCoins = 16003, kMsgNoGuild = 16004,
    kMsgRejoin = 16005, kMsgCombat = 16006, kMsgFull = 16007, kMsgNoRight = 16008, kMsgNoApplicant = 16009,
    kMsgNotMember = 16010, kMsgSamePost = 16011, kMsgLeaderStays = 16012, kMsgBadAmount = 16013,
    kMsgDayLimit = 16014, kMsgNoMoney = 16015, kMsgNoFunds = 16016, kMsgTopLevel = 16017, kMsgNoticeGate = 16018,
    kMsgNoticeLong = 16019, kMsgNoCard = 16020, kMsgHaloOn = 16021, kMsgLeaderHere = 16022, kMsgNoIngots = 16023,
    kMsgNoDeclarations = 16024, kMsgAtWar = 16025, kMsgWarLevel = 16026, kMsgApplied = 16027
  };

  struct Member {
    int64_t id = 0;
    std::string name;
    int64_t level = 1, look = 11, post = kMember, offer = 0;
    int64_t offlineAt = 0;  // 0 online, else the server time (s) of going offline
    int64_t donatedToday = 0, donateDay = 0;
    int64_t joined = 0;
    int64_t storageScr = 0;               // warehouse points
    std::map<int64_t, int64_t> skills;    // guild skill type -> level
  };
  struct Applicant {
    int64_t id = 0;
    std::string name;
    int64_t level = 1, look = 11, bat = 0;
  };
  struct Entry {
    int64_t time = 0, userid = 0, type = 0;
    std::string name;
    std::vector<int64_t> data;
  };
  struct Guild {
    int64_t id = 0;
    std::string name, notice;
    int64_t level = 1, money = 0;
    int64_t noticeTime = 0;  // the notice may not change again before this (s)
    int64_t xzNum = 0;
    int64_t joinCombat = kJoinCombatOff;
    int64_t haloUntilMs = 0;
    int64_t itemGrade = 0;  // reincarnations from which only elites and up may take equipment out
    std::vector<Member> members;
    std::vector<Applicant> applicants;
    std::vector<Entry> log;
    std::map<int64_t, int64_t> hostile;  // guild id -> end of the war (s)
    const Member* leader() const;
  };

  Guilds(GameServer& server, Bag& bag, const std::string& resRoot = "");
  // The ingots an impeachment costs, and their paying (false when the role
  // holds fewer, bound and unbound together); without it nothing is paid.
  static constexpr int64_t kImpeachIngots = 288;
  std::function<bool(FeatureContext& ctx, int64_t ingots)> payIngots;

  // The server merge's free rename: the leader renames a guild whose name
  // carries "!", without a rename card; 0, or the refusal's text id.
  int64_t freeRename(FeatureContext& ctx, const std::string& name);

  // --- for tests and the operator ---
  std::optional<Guild> guild(int64_t id) const;
  std::optional<Guild> guildNamed(const std::string& name) const;
  // The guild of a role, 0 without one.
  int64_t guildOf(int64_t roleId) const;
  // A scripted player applies to a guild (admitted at once when the guild's
  // threshold lets it in); its id.
  int64_t scriptedApply(int64_t guildId, const std::string& name, int64_t combat, int64_t level = 60);
  // A member's going offline at that server time (s), 0 back online.
  void setOffline(int64_t guildId, int64_t memberId, int64_t at);
  void setFunds(int64_t guildId, int64_t money);
  // A member's contribution, told to him.
  void setOffer(int64_t guildId, int64_t memberId, int64_t offer);
  void setLevel(int64_t guildId, int64_t level);
  // The combat power from which the guild admits applicants at once.
  void setJoinCombat(int64_t guildId, int64_t combat);
  // A member says a line in the guild channel, heard by the guild's players.
  void memberSays(int64_t guildId, int64_t memberId, const std::string& words);

  // --- for the guild's activities ---
  // What the activities read of a role's guild; nothing without one.
  struct Standing {
    int64_t guildId = 0, guildLevel = 0, post = 0, offer = 0, joined = 0, storageScr = 0, itemGrade = 0;
    std::map<int64_t, int64_t> skills;
    std::vector<int64_t> members;
  };
  std::optional<Standing> standing(int64_t roleId) const;
  // Changes the role's own member record (contribution, points, skills) when
  // `change` accepts, then tells the role its guild record; false otherwise.
  bool changeMember(World& w, int64_t roleId, int64_t nowS, const std::function<bool(Member&)>& change);

 private:
  using Handler = void (Guilds::*)(FeatureContext&, const core::NetMessage&);
  void bind(GameServer& server, const char* name, Handler h);
  Guild* of(int64_t roleId);
  Guild* byId(int64_t id);
  Member* memberOf(Guild& g, int64_t id);
  // Messages to every connected member of a guild.
  void toMembers(World& w, const Guild& g, const std::string& name, const std::vector<core::Value>& args) const;
  void toRole(World& w, int64_t roleId, const std::string& name, const std::vector<core::Value>& args) const;
  void toOfficers(World& w, const Guild& g, const std::string& name, const std::vector<core::Value>& args) const;
  std::vector<core::Value> userRecord(const Guild* g, int64_t roleId, int64_t nowS) const;
  std::vector<core::Value> baseRecord(const Guild& g) const;
  std::vector<core::Value> memberRecord(const Member& m) const;
  // The update record of a member, with its online state as the world holds it.
  std::vector<core::Value> updateRecord(const World& w, const Member& m) const;
  static int64_t statusOf(const World& w, const Member& m);
  void sendEverything(World& w, const Guild& g, int64_t roleId, int64_t nowS) const;
  void sendMembers(World& w, const Guild& g, int64_t roleId) const;
  void sendApplicants(World& w, const Guild& g, int64_t roleId) const;
  void addLog(World& w, Guild& g, int64_t nowS, int64_t type, const Member& who, std::vector<int64_t> data = {});
  void setWorldGuild(World& w, int64_t roleId, const Guild* g) const;
  // Takes a player or a scripted applicant in; false when the guild is full.
  bool admit(World& w, Guild& g, const Applicant& a, int64_t nowS);
  void removeMember(World& w, Guild& g, int64_t id, int64_t nowS);
  int64_t capOf(int64_t level) const;
  int64_t levelCost(int64_t level) const;
  bool hasLevel(int64_t level) const;
  static void tip(FeatureContext& ctx, int64_t msg);

  // Handlers.
  void onEnter(FeatureContext& ctx);
  void queryBase(FeatureContext& ctx, const core::NetMessage& m);
  void queryApplicants(FeatureContext& ctx, const core::NetMessage& m);
  void queryHistory(FeatureContext& ctx, const core::NetMessage& m);
  void queryList(FeatureContext& ctx, const core::NetMessage& m);
  void queryRelations(FeatureContext& ctx, const core::NetMessage& m);
  void create(FeatureContext& ctx, const core::NetMessage& m);
  void apply(FeatureContext& ctx, const core::NetMessage& m);
  void cancelApply(FeatureContext& ctx, const core::NetMessage& m);
  void agree(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m);
  void agreeAll(FeatureContext& ctx, const core::NetMessage& m);
  void refuseAll(FeatureContext& ctx, const core::NetMessage& m);
  void setJoinCombat(FeatureContext& ctx, const core::NetMessage& m);
  void setItemLevel(FeatureContext& ctx, const core::NetMessage& m);
  void changePost(FeatureContext& ctx, const core::NetMessage& m);
  void kickout(FeatureContext& ctx, const core::NetMessage& m);
  void transfer(FeatureContext& ctx, const core::NetMessage& m);
  void dissolve(FeatureContext& ctx, const core::NetMessage& m);
  void leave(FeatureContext& ctx, const core::NetMessage& m);
  void donate(FeatureContext& ctx, const core::NetMessage& m);
  void uplevel(FeatureContext& ctx, const core::NetMessage& m);
  void setBulletin(FeatureContext& ctx, const core::NetMessage& m);
  void rename(FeatureContext& ctx, const core::NetMessage& m);
  void activeHalo(FeatureContext& ctx, const core::NetMessage& m);
  void impeach(FeatureContext& ctx, const core::NetMessage& m);
  void makeHostile(FeatureContext& ctx, const core::NetMessage& m);

  GameServer& server_;
  Bag& bag_;
  core::Value levels_, halos_, grades_;
  mutable std::mutex mu_;
  std::map<int64_t, Guild> guilds_;
  std::map<int64_t, int64_t> leftAt_;   // role -> server time (s) it last left a guild
  std::map<int64_t, std::vector<int64_t>> applied_;  // role -> guilds it applied to
  int64_t nextGuild_ = 1;
  int64_t nextScripted_ = 910000001;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
