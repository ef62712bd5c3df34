// The treasure lottery on the stand-in game server. The running type comes
// from the server's opening and merge dates by the lottery table (the
// largest index of the qualifying rows). artifact_gambing opens 1, 10 or 20
// times: each opening takes a key of the running type, and only with the
// automatic-buying flag does the server charge diamonds (the key's own
// price) for the keys missing. The draws are the server's: each names a
// position of the type's show list, its item is given, and the result goes
// back in one xmtl_treasure_result; the lottery record (openings, claimed
// stages) is updated. take_artifact_gambing_prize gives a reached stage's
// award once.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
class ItemShop;
struct FeatureContext;

class TreasureLottery {
 public:
  static constexpr int64_t kText = 39514, kDiamondsText = 39512, kTypesAtMost = 16;
  TreasureLottery(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // The position of the next draw (the server's own chance unless a test sets it).
  std::function<int64_t(int64_t listSize)> nextPosition;
  // Told of every accepted hunt (its openings), after the result is sent; added while the server is set up.
  using HuntWatcher = std::function<void(FeatureContext& ctx, int64_t openings)>;
  void watchHunts(HuntWatcher f) {
    if (f) huntWatchers_.push_back(std::move(f));
  }
  // The running type's row at a server time (nil when none runs).
  core::Value openRow(int64_t nowMs) const;

 private:
  void onOpen(FeatureContext& ctx, const core::NetMessage& m);
  void onStage(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;

  GameServer& server_;
  Bag& bag_;
  ItemShop& shop_;
  core::Value types_, shows_, stages_, items_;
  std::vector<HuntWatcher> huntWatchers_;
  std::mt19937 rng_{1229};
  mutable std::mutex mu_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
