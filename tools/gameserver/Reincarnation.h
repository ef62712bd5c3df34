// Reincarnation on the stand-in game server: each role's six path levels and
// its six-path power, and the reincarnation level of each worn combo-suit
// slot, sent at entry (recurrent_info, lunhuiinfo_new). uplevel_recurrent
// raises the path that levels next (the first of paths 2 to 6 below path 1,
// else path 1) when the power pays for its next row; uplevel_newlunhui
// raises a worn slot when path 1's tier is below the top and reaches the
// row's need and the bag holds the row's material, which it consumes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Bag;

class Reincarnation {
 public:
  struct Record {
    std::array<int64_t, 6> paths{};
    int64_t power = 0;
    std::array<int64_t, 10> slots{};
  };
  Reincarnation(GameServer& server, Bag& bag, const std::string& resRoot = "");
  Record record(int64_t roleId) const;
  // The six-path power a role holds (an operator's grant), sent when in the world.
  void setPower(int64_t roleId, int64_t power);

 private:
  void onEnter(FeatureContext& ctx);
  void onPathUp(FeatureContext& ctx, const core::NetMessage& m);
  void onSlotUp(FeatureContext& ctx, const core::NetMessage& m);
  void sendPaths(FeatureContext& ctx, const Record& r) const;
  static std::vector<core::Value> pathArgs(const Record& r);

  GameServer& server_;
  Bag& bag_;
  core::Value paths_, rounds_;
  std::map<int64_t, Record> records_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
