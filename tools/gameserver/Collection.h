// The equipment collection on the stand-in game server: each role's stage,
// the stage's start and the claimed prizes in its module record (stage 0
// until the role reaches level 138, then stage 1). A prize is paid only
// when the server's own count of the fitting worn pieces reaches its
// target and it is not claimed yet; with all four claimed the role moves on
// to the next stage, which starts its own three days.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;

class Collection {
 public:
  static constexpr int64_t kShowLevel = 138, kLastStage = 5, kPrizeModule = 67;
  Collection(GameServer& server, Bag& bag, const std::string& resRoot = "");
  // The pieces of a role that fit its stage, as the server counts them.
  int64_t fitting(int64_t roleId, int64_t stage) const;

 private:
  void onEnter(FeatureContext& ctx);
  void onTake(FeatureContext& ctx, const core::NetMessage& m);

  Bag& bag_;
  core::Value prizes_, items_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
