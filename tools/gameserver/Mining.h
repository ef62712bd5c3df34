// The mine of the stand-in game server. The mine's overseer in the town
// (NPC 44502) takes a role into the mine (map 507), whose six spots are the
// mining-spot table's. start_mine (spot, grade) starts a mining of that
// miner grade on a free spot the role stands within two cells of, while the
// role has no mining going and no reward waiting; the mining lasts the
// grade's mine_time. quick_finish_mine ends it at once for the ingots of the
// time left (the grade's gold for a whole mining, in proportion, rounded
// down); take_mine_award pays the grade's rewards once the mining is over.
// The role's mining record (module 214) holds the grade under key 4 and the
// mining's end stamp (server seconds) under key 5, 0 when none. Everyone on
// the mine is told the occupied spots as the map's values, whole each time:
// a value under spot i's number while it is taken (the miner's role id).
// Each miner at work also stands on its spot as a map object of the miner
// kind (type 2000000 + grade, id kMinerObject + spot) with its owner and
// the end of its mining, so every role on the mine sees the others' miners.
// rob_mine (object id) robs another role's miner from within three cells of
// it: a share of the miner's reward, three robberies a day, one per owner.
// The robberies are kept in the robber's mining record: key 6 the robberies
// used on the day of key 7 (server days), keys 11 on the owners robbed.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;
class ItemShop;

class Mining {
 public:
  static constexpr int64_t kNpc = 44502;
  static constexpr int64_t kEnterEvent = 1;
  static constexpr int kMap = 507;
  static constexpr int64_t kRecord = 214, kGradeKey = 4, kEndKey = 5;
  static constexpr int kSpotReach = 2;
  static constexpr World::Cell kEntry{14, 20};
  static constexpr int64_t kMinerObject = 5070000, kMinerType = 2000000;
  static constexpr int64_t kRobbedKey = 6, kRobDayKey = 7, kRobOwnersKey = 11;
  static constexpr int64_t kRobsADay = 3;
  static constexpr int kRobReach = 3;
  // Percent of each of the miner's rewards a robbery takes (at least one).
  static constexpr int64_t kRobShare = 30;

  struct Grade {
    int64_t gold = 0, seconds = 0;
    struct Prize {
      int64_t type = 0, id = 0, amount = 0;
    };
    std::vector<Prize> prizes;
  };
  // The ingots that finish a mining with `secondsLeft` to go at once.
  static int64_t quickFinishCost(int64_t secondsLeft, const Grade& g);

  Mining(GameServer& server, Bag& bag, ItemShop& shop);
  Mining(const Mining&) = delete;
  Mining& operator=(const Mining&) = delete;

  // --- for tests and the operator (they take the server's lock) ---
  // A miner of another role on the spot (0 frees it): of the grade, named
  // for its owner, at work for the grade's whole mining from now.
  void occupy(int64_t spot, int64_t roleId, int64_t grade = 1, const std::string& owner = "");
  // The role on the spot, 0 when free.
  int64_t minerOn(int64_t spot) const;
  int64_t awardsTaken() const;

 private:
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  Refusal start(FeatureContext& ctx, int64_t spot, int64_t grade);
  Refusal quickFinish(FeatureContext& ctx);
  Refusal takeAward(FeatureContext& ctx);
  void onTick(World& w, int64_t nowMs);
  Refusal rob(FeatureContext& ctx, int64_t objectId);
  void tellSpots(World& w);
  void endMining(World& w, int64_t roleId);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  std::vector<World::Cell> spots_;         // spot i + 1
  std::map<int64_t, Grade> grades_;
  struct Miner {
    int64_t role = 0, grade = 1, endS = 0;
    std::string owner;
  };
  std::map<int64_t, Miner> miners_;        // spot -> its miner
  std::map<int, std::set<int64_t>> shown_;  // connection -> spots whose miner it was shown
  std::map<int64_t, int64_t> miningOn_;    // role -> its spot while mining
  std::map<int64_t, bool> talking_;
  int64_t awards_ = 0;
  GameServer::FeatureHandler nextTalk_, nextEvent_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
