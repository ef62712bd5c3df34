// The achievements and medals on the stand-in game server. Per role it keeps
// the finished and claimed flags of every configured achievement, its own
// counts of what only the server sees (monsters killed), the achievement
// points and the medal level. It judges the achievements from the role's
// real state (its level from the world, its kills as they happen) and tells
// each one as it is finished; at entry and on query_achieve_info it sends the
// flags of every requirement type and the medal. take_achieve_award claims
// finished, unclaimed achievements (points and the row's money);
// up_medal_level buys the next medal level with points once its chapter is
// finished.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
class ItemShop;
class World;
struct FeatureContext;

class Achievements {
 public:
  static constexpr int64_t kText = 50500;  // the refusal texts' first id
  static constexpr size_t kMaxClaimIds = 10;
  static constexpr int64_t kMaxCount = 1000000000;
  Achievements(GameServer& server, ItemShop& shop, const std::string& resRoot = "");

  int64_t score(int64_t roleId) const;
  int64_t medalLevel(int64_t roleId) const;
  void setScore(int64_t roleId, int64_t score);
  bool finished(int64_t roleId, int64_t id) const;
  bool claimed(int64_t roleId, int64_t id) const;
  int64_t kills(int64_t roleId) const;
  // The role's rebirth level (the character feature's), for the rebirth achievements.
  std::function<int64_t(int64_t roleId)> metemLevel;
  // The role's friends, whether it is in a guild (1 or 0), and the level of
  // one of its stoves (the friend, guild and stove achievements); 0 when unset.
  std::function<int64_t(int64_t roleId)> friendsOf, inGuild;
  std::function<int64_t(int64_t roleId, int64_t stove)> stoveLevel;
  static constexpr int64_t kFriends = 1, kGuild = 2, kStoves = 13;
  // One more dungeon entered, or one more activity joined (the features tell them).
  void countDungeonEntry(World& w, int64_t roleId);
  void countActivityEntry(World& w, int64_t roleId);
  int64_t counted(int64_t roleId, int64_t type) const;
  static constexpr int64_t kDungeonEntries = 19, kActivityEntries = 20;

 private:
  struct Record {
    std::set<int64_t> finished, claimed;
    std::map<int64_t, std::map<int64_t, int64_t>> counts;  // type -> sub-type -> count
    int64_t score = 0, medal = 0;
  };
  struct Row {
    int64_t id = 0, chapter = 0, type = 0, subType = 0, need = 0, score = 0, moneyType = 0, money = 0;
  };
  void onEnter(FeatureContext& ctx);
  void onTake(FeatureContext& ctx, const core::NetMessage& m);
  void onMedal(FeatureContext& ctx, const core::NetMessage& m);
  // Marks what the role's state now reaches; each newly finished id is told.
  void judge(World& w, int64_t roleId);
  int64_t progress(const World& w, int64_t roleId, const Record& r, const Row& row) const;
  void sendAll(FeatureContext& ctx);
  void sendType(FeatureContext& ctx, int64_t type);
  void sendMedal(FeatureContext& ctx);
  bool chapterFinished(const Record& r, int64_t chapter) const;
  int64_t jobOf(const FeatureContext& ctx) const;
  void count(World& w, int64_t roleId, int64_t type);
  void tellCount(World& w, int64_t roleId, int64_t type);
  static bool judged(int64_t type);

  ItemShop& shop_;
  std::map<int64_t, Row> rows_;  // by id
  std::set<int64_t> types_;
  core::Value medals_;
  std::map<int64_t, Record> records_;
  mutable std::mutex mu_;  // the records, read and set by tests while the server runs
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
