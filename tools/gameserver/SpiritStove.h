// The spirit stove on the stand-in game server: per role the four stoves
// (level and the essence counter of each), the four soul bones and the soul
// refining (level and soul power, kept as player attributes). At entry the
// role hears every stove, its bones and both refining attributes.
// up_spiritstove_level charges the next row's essence and coins from the
// server's own table (block of the role's profession, a third of the type's
// rows); up_soul_bone_level takes the bone's material from the bag once the
// refining stage unlocks the bone, each bone up to its own last row;
// up_refined_soul_level spends the next row's soul power. Every accepted
// upgrade is answered by the new record and up_sprit_stove_result.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class SpiritStove {
 public:
  static constexpr int64_t kText = 39500;  // the refusal texts' first id
  struct Record {
    std::map<int64_t, int64_t> levels, essence;  // stove type -> level, essence
    std::map<int64_t, int64_t> bones;            // bone type -> level
    int64_t refining = 0, soulPower = 0;
  };
  SpiritStove(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // The role's rebirth level, for the combined level the rows ask (0 when unset).
  std::function<int64_t(int64_t roleId)> metemLevel;

  Record record(int64_t roleId) const;
  void setRecord(int64_t roleId, const Record& r);

 private:
  void onEnter(FeatureContext& ctx);
  void onStove(FeatureContext& ctx, const core::NetMessage& m);
  void onBone(FeatureContext& ctx, const core::NetMessage& m);
  void onRefine(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;
  void sendStove(FeatureContext& ctx, const Record& r, int64_t type) const;
  void sendBones(FeatureContext& ctx, const Record& r) const;
  void sendRefining(FeatureContext& ctx, const Record& r) const;

  Bag& bag_;
  core::Value stoves_, bones_, refining_;
  std::map<int64_t, Record> records_;
  mutable std::mutex mu_;  // the records, read and set by tests while the server runs
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
