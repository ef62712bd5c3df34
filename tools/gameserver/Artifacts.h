// The artifacts on the stand-in game server: each role's artifact levels
// and steps, and the treasure draw. artifact_up raises the level (level 1 activates) or the
// step from the server's own rows, taking the material from the bag, and
// answers with the levels and the steps. artifact_treasure_draw draws one
// or ten times, each paid with a key or, without keys, with diamonds (300
// for one, 2888 for ten); every draw lands on a slot of the server's ring,
// gives its item, raises the lifetime count and updates the draw record
// once with that slot, and adds a finder record. take_artifact_treasure_prize
// gives the next milestone prize in order once its count is reached.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class ArtifactLevels;
class GameServer;
class ItemShop;
class Records;
struct FeatureContext;

class Artifacts {
 public:
  static constexpr int64_t kText = 39509;  // the refusal texts' first id
  static constexpr int64_t kKey = 5021004, kOneGold = 300, kTenGold = 2888;
  // The levels are kept in `levels`, the server's one store of them; the steps here.
  Artifacts(GameServer& server, Bag& bag, ItemShop& shop, Records& records, ArtifactLevels& levels,
            const std::string& resRoot = "");

  // The ring slot of the next draw (the server's own chance unless a test sets it).
  std::function<int64_t()> nextSlot;
  std::map<int64_t, int64_t> steps(int64_t roleId) const;

 private:
  void onUp(FeatureContext& ctx, const core::NetMessage& m);
  void onDraw(FeatureContext& ctx, const core::NetMessage& m);
  void onPrize(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;
  void sendState(FeatureContext& ctx);

  GameServer& server_;
  Bag& bag_;
  ItemShop& shop_;
  Records& records_;
  ArtifactLevels& artifactLevels_;
  core::Value levels_, steps_, draw_;
  std::map<int64_t, std::map<int64_t, int64_t>> steps_of_;  // role -> type -> step
  std::mt19937 rng_{20261229};
  mutable std::mutex mu_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
