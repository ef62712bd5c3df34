// What a guild does together, on the stand-in game server: the guild boss
// ladder (each guild fights its bosses in turn in the boss map; the damage
// of each member is counted, the kill time kept, the day's fights limited
// and each boss's pass prize claimed once by the members who were in the
// guild before it fell, one bit per boss in the member's module record),
// the guild's red packets (ingots split into shares that members grab once
// each until they run out or expire, with the records of sending and
// grabbing), the guild warehouse (equipment put in earns warehouse points,
// taking it out costs them, under the guild's exchange grade) and the guild
// skills (levels bought with contribution within the guild's level). Every
// request is checked against the asking role's own guild, money and points;
// a refusal is the server's system message.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class Guilds;

class GuildActivities {
 public:
  static constexpr int64_t kBossMap = 1301;
  static constexpr int64_t kBossModule = 176;  // key 1 fights used today, key 2 claimed pass prizes (bit id - 1)
  static constexpr int64_t kFightsPerDay = 3;
  static constexpr int64_t kPackage = 4;  // the guild warehouse's package
  static constexpr int64_t kStorageSlots = 100;
  static constexpr int64_t kRedMin = 100, kRedMax = 1000000;
  static constexpr int64_t kRedSeconds = 24 * 3600;
  static constexpr int64_t kRecordSend = 5, kRecordTake = 7;
  static constexpr int64_t kSkillTypes = 5, kSkillMax = 50;
  static constexpr int64_t kEliteOrAbove = 1;
  enum Msg : int64_t {
    kMsgNoGuild = 19000, kMsgNoBoss = 19001, kMsgNoFights = 19002, kMsgAllKilled = 19003, kMsgNotKilled = 19004,
    kMsgClaimed = 19005, kMsgJoinedLate = 19006, kMsgRedAmount = 19007, kMsgRedShares = 19008, kMsgNoIngots = 19009,
    kMsgRedGone = 19010, kMsgRedTaken = 19011, kMsgNotEquip = 19012, kMsgStorageFull = 19013, kMsgNoPoints = 19014,
    kMsgGrade = 19015, kMsgBagFull = 19016, kMsgNoSkill = 19017, kMsgSkillTop = 19018, kMsgGuildLevel = 19019,
    kMsgNoOffer = 19020, kMsgNoItem = 19021
  };

  struct Boss {
    int64_t damage = 0, killTime = 0;
    std::map<int64_t, int64_t> dealt;  // role -> damage
  };
  struct Packet {
    int64_t id = 0, guild = 0, sender = 0;
    std::string senderName;
    int64_t total = 0, shares = 0, remainGold = 0, remainShares = 0, timeout = 0;
    std::vector<int64_t> takers;
  };

  // Made after the public logs, whose query it extends with the guild's own records.
  GuildActivities(GameServer& server, Guilds& guilds, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // --- for tests ---
  std::optional<Boss> boss(int64_t guildId, int64_t bossId) const;
  std::vector<Packet> packets(int64_t guildId) const;
  std::map<int64_t, Bag::Item> storage(int64_t guildId) const;
  // A boss's damage taken so far, killed once it reaches the boss's health (under the server's lock).
  void lockedDamage(World& w, int64_t guildId, int64_t bossId, int64_t roleId, int64_t damage, int64_t nowMs);

 private:
  struct Bosses {
    std::map<int64_t, Boss> bosses;
    int64_t actor = 0;  // the standing boss of the boss map, 0 none
  };
  int64_t bossCount() const { return static_cast<int64_t>(bossRows_.size()); }
  int64_t currentBoss(const Bosses& b) const;
  std::vector<core::Value> bossRecord(int64_t bossId, const Boss& b) const;
  std::vector<core::Value> rankRecord(int64_t bossId, const Boss& b) const;
  void toMembers(World& w, int64_t guildId, const std::string& name, const std::vector<core::Value>& args) const;
  void spawnBoss(World& w, int64_t guildId, Bosses& b);
  std::vector<core::Value> packetRecord(const Packet& p) const;
  std::vector<core::Value> storageSync(int kind, int64_t roleId, int64_t grid, const Bag::Item& item) const;
  void record(World& w, int64_t guildId, int64_t type, const std::string& name, int64_t gold);

  void queryBoss(FeatureContext& ctx, const core::NetMessage& m);
  void enterBossMap(FeatureContext& ctx, const core::NetMessage& m);
  void takePassPrize(FeatureContext& ctx, const core::NetMessage& m);
  void queryPackets(FeatureContext& ctx, const core::NetMessage& m);
  void sendPacket(FeatureContext& ctx, const core::NetMessage& m);
  void grabPacket(FeatureContext& ctx, const core::NetMessage& m);
  void queryRecords(FeatureContext& ctx, const core::NetMessage& m);
  void queryStorage(FeatureContext& ctx, const core::NetMessage& m);
  void checkIn(FeatureContext& ctx, const core::NetMessage& m);
  void checkOut(FeatureContext& ctx, const core::NetMessage& m);
  void skillUp(FeatureContext& ctx, const core::NetMessage& m);
  static void tip(FeatureContext& ctx, int64_t msg);

  GameServer& server_;
  Guilds& guilds_;
  Bag& bag_;
  Purse purse_;
  GameServer::FeatureHandler nextRecord_;
  core::Value bossRows_, passPrizes_, items_, magic_;
  mutable std::mutex mu_;
  std::map<int64_t, Bosses> bosses_;                 // guild -> its ladder
  std::map<int64_t, int64_t> bossActors_;            // boss actor -> its guild
  std::map<int64_t, Packet> packets_;                // id -> packet
  std::map<int64_t, std::map<int64_t, Bag::Item>> storage_;  // guild -> grid -> item
  struct Record {
    int64_t type = 0;
    std::string name;
    int64_t gold = 0;
  };
  std::map<int64_t, std::vector<Record>> records_by_guild_;
  int64_t nextPacket_ = 1, nextItem_ = 800000001;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
