// The ring dungeon of the stand-in game server: a personal climb by dice.
// The ring NPC's talk offers the way in; on the ring map every floor but the
// tenths has a boss to kill before a throw, every tenth floor has three
// boxes of which the free one must be taken first. throw_ring_fb_dice(0)
// throws the ordinary die (free for the day's first throws, then the
// ordinary price), 1 to 6 the golden die on that face (priced by its number
// among the run's golden throws); the answer is ring_fb_dice_result and the
// new floor's map values: 1 the floor, 2 the boxes taken (bit i for box i),
// 3 the golden throws used, 4 the floor's boss killed. choose_ring_fb_award
// takes a box (its price in ingots, the server's); leave_ring_fb leaves.
// Module 245 key 1 counts the day's ordinary throws (key 0 the day of the
// last entry); a role enters once a day.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;
class ItemShop;

class RingDungeon {
 public:
  static constexpr int64_t kNpc = 10261;
  static constexpr int64_t kEnterEvent = 1;
  static constexpr int64_t kRecord = 245;
  static constexpr int64_t kValueFloor = 1, kValueBoxes = 2, kValueGold = 3, kValueBoss = 4;
  static constexpr World::Cell kEntry{14, 20}, kBossCell{14, 10};
  // The boxes of a tenth floor stand as one chest where the boss would; a
  // touch on it opens the client's box window.
  static constexpr int64_t kBoxType = 1000001, kBoxKind = 1, kFirstBoxId = 1981000000;

  struct Box {
    int64_t item = 0, count = 0, cost = 0;
  };
  struct Rules {
    int mapId = 0;
    int64_t freeCount = 0, normalCost = 0, maxFloor = 0;
    struct Price {
      int64_t min = 0, max = 0, cost = 0;
    };
    std::vector<Price> highCost;
    std::map<int64_t, std::vector<Box>> boxes;  // by floor; floor 10's serve the others
    std::map<int64_t, int64_t> bosses;          // floor -> boss monster
    // Why a throw on that state is refused, None when it may go.
    Refusal throwRefusal(int64_t floor, int64_t boxBits, bool bossKilled) const;
    // The golden throw's price for the n-th golden throw, none when no row holds n.
    std::optional<int64_t> goldPrice(int64_t n) const;
    const std::vector<Box>* boxesOf(int64_t floor) const;
  };

  RingDungeon(GameServer& server, Bag& bag, ItemShop& shop);
  RingDungeon(const RingDungeon&) = delete;
  RingDungeon& operator=(const RingDungeon&) = delete;

  const Rules& rules() const { return rules_; }
  // --- for tests (they take the server's lock) ---
  int64_t floorOf(int64_t roleId) const;
  // The chest standing on the role's box floor, 0 on another floor.
  int64_t chestOf(int64_t roleId) const;
  // Starts the floor for a role already in the dungeon.
  void putOnFloor(int64_t roleId, int64_t floor);

 private:
  struct Run {
    int64_t floor = 1, boxes = 0, gold = 0, boss = 0, chest = 0;
    bool bossKilled = false;
    int returnMap = 0;
    World::Cell returnCell;
  };
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  Refusal enter(FeatureContext& ctx);
  Refusal throwDie(FeatureContext& ctx, int64_t die);
  Refusal choose(FeatureContext& ctx, int64_t box);
  Refusal leave(FeatureContext& ctx);
  void startFloor(World& w, World::Player& p, Run& run, int64_t floor);
  void removeBoss(World& w, Run& run);
  void removeChest(World& w, Run& run);
  void sendState(const World::Send& send, const Run& run) const;
  void onKill(World& w, World::Player& p, const World::Monster& m);
  Run* runOf(FeatureContext& ctx);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  Rules rules_;
  std::map<int64_t, Run> runs_;
  std::map<int64_t, bool> talking_;
  GameServer::FeatureHandler nextTalk_, nextEvent_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
