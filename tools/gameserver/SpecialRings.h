// The special rings on the stand-in game server: per role the levels of the
// seven rings. At entry the role hears all seven (flag 0);
// up_specialring_level raises one ring by one level, paid from the bag with
// the next row of the server's own SpecialRingData (the block of the role's
// profession: 100 rows for rings 1-6, 10 for ring 7), and is answered with
// that ring alone (flag 1).
#pragma once

#include <cstdint>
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

class SpecialRings {
 public:
  static constexpr int64_t kText = 46500;  // the refusal texts' first id
  static constexpr int64_t kRings = 7;
  SpecialRings(GameServer& server, Bag& bag, const std::string& resRoot = "");

  // Ring -> level (rings never raised are absent).
  std::map<int64_t, int64_t> levels(int64_t roleId) const;
  void setLevel(int64_t roleId, int64_t ring, int64_t level);

 private:
  void onEnter(FeatureContext& ctx);
  void onUp(FeatureContext& ctx, const core::NetMessage& m);
  void refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const;

  Bag& bag_;
  core::Value rows_;
  std::map<int64_t, std::map<int64_t, int64_t>> levels_;
  mutable std::mutex mu_;  // the levels, read and set by tests while the server runs
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
