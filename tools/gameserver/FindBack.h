// Resource find-back on the stand-in game server: the runs of the daily
// activities a role left undone, kept per activity type in the find-back
// record, and their purchase with coins (way 1) or diamonds (way 2) at the
// table's prices. The server keeps the runs, prices and rewards; the client
// names only the activity, the number of runs and the way.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;

class FindBack {
 public:
  static constexpr int64_t kMsgNoSuchRow = 33000;  // no find-back of that activity for this role
  static constexpr int64_t kMsgNoRuns = 33001;     // fewer runs left than asked
  static constexpr int64_t kMsgCoins = 33002;      // too few coins
  static constexpr int64_t kMsgDiamonds = 33003;   // too few diamonds
  static constexpr int64_t kMsgBagFull = 33004;
  static constexpr int64_t kDateKey = 0;  // yyyymmdd the runs were counted for

  FindBack(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // The experience base of a level: the experience one find-back multiple
  // is worth (a hundredth of the level's experience, at least 1).
  int64_t expBase(int64_t level) const;

 private:
  void onEnter(FeatureContext& ctx);
  void onFind(FeatureContext& ctx, int64_t type, int64_t times, int64_t way);
  // The row of a type when the role is offered it (level and open day).
  core::Value offered(FeatureContext& ctx, int64_t type) const;
  int64_t openDay(int64_t nowMs) const;
  void refuse(FeatureContext& ctx, int64_t msg) const;

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value rows_, levels_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
