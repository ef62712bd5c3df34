// The client's copy of the guild's activities: the guild boss ladder (each
// boss's state and damage ranking, the last killed and the next boss, the
// player's pass-prize state per boss and the boss badge) and the guild's red
// packets (the packets the player may still grab, pruned after each record,
// and the merged list of recent sending and grabbing records).
//
// A boss without a record reads as no record, never as the whole store.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct GuildBossRecord {
  int64_t id = 0, damage = 0, kill_time = 0;
};

struct GuildBossRank {
  int64_t id = 0;
  std::vector<int64_t> ids, damages;
};

// Pass-prize states of a boss.
inline constexpr int kPrizeClaimable = 2;
inline constexpr int kPrizeClaimed = 3;

class GuildBossStore {
 public:
  void store(const GuildBossRecord& r) { records_[r.id] = r; }
  void storeRank(GuildBossRank r) { ranks_[r.id] = std::move(r); }
  void clear() {
    records_.clear();
    ranks_.clear();
  }
  const GuildBossRecord* record(int64_t id) const;
  const std::map<int64_t, GuildBossRecord>& records() const { return records_; }
  int64_t killTime(int64_t id) const;
  // {player id, damage} of a boss, the highest damage first; empty without a ranking.
  std::vector<std::pair<int64_t, int64_t>> rankSorted(int64_t id) const;
  // Walking the records by id from 1 up to the first missing one: the last killed (0 none)...
  int64_t curKillBoss() const;
  // ...and the next to fight: one past it, within the records walked, at least 1.
  int64_t nextKillBoss() const;
  // The player's pass-prize state of a boss from the claimed bits (bit id - 1 of the
  // first `rows` bits), the boss count and the player's joining time.
  std::optional<int> prizeState(int64_t id, int64_t claimedBits, int64_t rows, int64_t joinTime) const;
  // The first boss, in table order, whose prize may be claimed.
  std::optional<int64_t> claimable(int64_t claimedBits, int64_t rows, int64_t joinTime) const;
  // The boss badge: a prize to claim, or fights left while the ladder is not done.
  bool badge(bool inGuild, int64_t fightsLeft, int64_t claimedBits, int64_t rows, int64_t joinTime) const;

 private:
  std::map<int64_t, GuildBossRecord> records_;
  std::map<int64_t, GuildBossRank> ranks_;
};

struct GuildRedPaper {
  int64_t id = 0, guildid = 0, userid = 0;
  std::string username;
  int64_t total_gold = 0, total_num = 0, remain_gold = 0, remain_num = 0, timeout = 0;
  std::vector<int64_t> take_userid;
};

// One line of the red-packet records: who, sent or grabbed, how many ingots.
struct GuildRedRecord {
  bool sent = false;
  std::string user_name;
  int64_t gold = 0;
};

class GuildRedPaperStore {
 public:
  // The most packets kept: the oldest (lowest id) gives way to a new one.
  static constexpr size_t kMaxPackets = 200;
  // Stores a packet's record, or drops it when the player can no longer grab
  // it. Only whether the player took it is kept of its takers.
  void store(const GuildRedPaper& p, int64_t me, double now);
  // Expired (strictly after its timeout), no share or no ingot left, or already grabbed by the player.
  bool removable(int64_t id, int64_t me, double now) const;
  void removeIfRemovable(int64_t id, int64_t me, double now);
  // The oldest packet the player may still grab.
  std::optional<int64_t> minOpenId(int64_t me, double now) const;
  const GuildRedPaper* get(int64_t id) const;
  const std::map<int64_t, GuildRedPaper>& all() const { return packets_; }
  void clear() { packets_.clear(); }
  // Sent and grabbed records (each oldest first) merged pair by pair from the
  // newest while fewer than `limit` are taken; the result runs oldest first,
  // a grabbed record before the sent one of its pair.
  static std::vector<GuildRedRecord> merge(const std::vector<GuildRedRecord>& sent,
                                           const std::vector<GuildRedRecord>& taken, size_t limit);

 private:
  std::map<int64_t, GuildRedPaper> packets_;
};

}  // namespace game
