// The server's red-packet pool on the stand-in game server. A role uses a
// red-packet item to put its ingots into the pool; roles grab ingots out of
// it, at most ten times a day, with a cool-down between grabs and from VIP
// level 2 on. The server keeps the pool (system record), each role's day
// counters (module record: date, packets sent, grabs today, next grab time,
// the latest grab, the sure first grab) and the send and grab records, and
// refuses what the rules do not allow with its own messages. The scripted
// players grab too.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;
class World;

class RedPackets {
 public:
  static constexpr int64_t kItem = 5023015;     // the red-packet item
  static constexpr int64_t kPacketIngots = 100;  // what one packet puts in
  static constexpr int64_t kDailyGrabs = 10;
  static constexpr int64_t kCoolDownSeconds = 60;
  static constexpr int64_t kGrabShare = 10;     // the pool's share of one grab, in percent
  static constexpr int64_t kFirstGrab = 8;
  static constexpr int64_t kMsgEmpty = 18030;
  static constexpr int64_t kMsgDaily = 18031;
  static constexpr int64_t kMsgCoolDown = 18032;
  static constexpr int64_t kMsgVip = 18033;
  static constexpr int64_t kMsgNoItem = 18034;

  RedPackets(GameServer& server, Bag& bag, ItemShop& shop, Records& records);

  int64_t pool() const;
  void setVip(int64_t roleId, int64_t vip);
  // A scripted player grabs; its amount, or nothing when the pool is empty.
  std::optional<int64_t> botGrabs(int64_t botId);

 private:
  void onSend(FeatureContext& ctx, int64_t itemId);
  void onTake(FeatureContext& ctx);
  void pushPool(World& w) const;
  int64_t grabAmount() const;
  static int64_t dateOf(int64_t nowMs);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  Records& records_;
  int64_t pool_ = 0;
  std::map<int64_t, int64_t> vip_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
