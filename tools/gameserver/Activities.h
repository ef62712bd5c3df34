// The timed activities of the stand-in game server. A scheduler opens each
// hosted activity at its hours of the activity table (its weekdays) and
// closes it at the end; an operator opens one at once (openNow, the
// command-line option, or the GM command "@openact <row> <seconds>"). While
// one is open its entry teleport takes a player of the row's level onto the
// activity's map, whose values are sent as map_param (1 the end time, 2 the
// attack bonus of the player's inspirations, 3 the boss counter, 4 and 5 the
// uses of each inspiration); each kill there scores, and the
// ranking (rank_info with user_rank_info, the player's own row) goes to every
// participant. A participant buys inspirations (user_Inspire: kind 1 for
// coins, kind 2 for ingots, at most ten of each, each +5 to the attack
// bonus); the server's price is taken. At the end the final ranking is sent,
// value 3 (the boss counter) turns 0 and a
// few seconds later everyone still there is moved back where he came from;
// leave_map leaves earlier. The entry is refused when the activity is
// closed.
//
// It also keeps the daily liveness: a day's first entry into an activity
// that has a liveness task counts its progress (liveness-task record, key
// the task's model id) and its points (liveness record key 100); a chest
// (take_active_prize, tiers 1..7) is given once a day when the points reach
// its tier, its items into the bag, and marked at key 100 + tier.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;
class Gm;
class ItemShop;

class Activities {
 public:
  static constexpr int64_t kWorldBossRow = 2, kWorldBossMap = 241, kWorldBossTeleport = 241;
  static constexpr int64_t kWorldBossRank = 101;
  static constexpr int64_t kScorePerKill = 100;
  static constexpr int64_t kMoveBackMs = 5000;
  static constexpr int kMonsters = 4;
  static constexpr int64_t kMonsterType = 1020101;
  static constexpr int64_t kLiveness = 182, kLivenessTasks = 183, kPointsKey = 100;
  static constexpr int kChests = 7;
  // Map value keys.
  static constexpr int64_t kValueEnd = 1, kValueBonus = 2, kValueCounter = 3, kValueUses1 = 4, kValueUses2 = 5;
  // Inspirations: the price of each kind, the most uses and the bonus of one.
  static constexpr int64_t kInspireCoins = 300000, kInspireIngots = 200, kInspireMost = 10, kInspireBonus = 5;

  Activities(GameServer& server, Bag& bag);
  Activities(const Activities&) = delete;
  Activities& operator=(const Activities&) = delete;

  // The ingots inspirations of kind 2 are paid with; without one they are refused.
  void useShop(ItemShop& shop) { shop_ = &shop; }
  // The GM command "@openact <row> <seconds>" for the roles `gm` grants.
  void installGmCommand(std::shared_ptr<Gm> gm);

  // --- the operator's side and tests; they take the server's lock ---
  // Opens the activity of a table row for `seconds` from now; false for a row it does not host.
  bool openNow(int64_t rowId, int64_t seconds);
  // Ends a running activity at once, as its end time would.
  void endNow(int64_t rowId);
  bool isOpen(int64_t rowId) const;
  int64_t score(int64_t roleId) const;
  // Under the server's lock (the rankings' source).
  int64_t lockedScore(int64_t roleId) const;

 private:
  struct Hosted {
    int64_t row = 0, map = 0, teleport = 0, rankType = 0;
    int64_t startSecs = 0, endSecs = 0;  // seconds of the day
    std::vector<int64_t> days;           // weekdays 1..7, 0 every day
    int64_t level = 0, livenessId = 0;
    // The run.
    bool open = false;
    int64_t endMs = 0, moveBackAtMs = 0, openedDay = 0;
    std::vector<int64_t> monsters;
  };
  struct Entry {
    int64_t score = 0;
    int64_t uses1 = 0, uses2 = 0;
    int returnMap = 0;
    World::Cell returnCell;
    bool inside = false;
  };

  Hosted* hosted(int64_t rowId);
  Hosted* byTeleport(int64_t teleportId);
  Hosted* byMap(int64_t mapId);
  void open(World& w, Hosted& h, int64_t nowMs, int64_t endMs);
  void close(World& w, Hosted& h, int64_t nowMs);
  void moveBack(World& w, Hosted& h);
  Refusal enter(FeatureContext& ctx, Hosted& h);
  void countLiveness(FeatureContext& ctx, const Hosted& h);
  Refusal takeChest(FeatureContext& ctx, int64_t tier);
  Refusal inspire(FeatureContext& ctx, int64_t kind);
  void sendValues(const World::Send& send, const Hosted& h, const Entry& e) const;
  void sendRanking(World& w, const Hosted& h);
  void onTick(World& w, int64_t nowMs);
  void onKill(World& w, World::Player& p, const World::Monster& m);

  GameServer& server_;
  Bag& bag_;
  ItemShop* shop_ = nullptr;
  std::vector<Hosted> hosted_;
  core::Value livenessTasks_, chests_;
  std::map<int64_t, std::map<int64_t, Entry>> entries_;  // row -> role -> entry
  GameServer::FeatureHandler nextTeleport_, nextLeave_, nextTalk_;
};

}  // namespace gameserver
