// The holiday draws, boards and the returning players of the stand-in game
// server, hosted in the holiday events' modules (the Festival feature hands
// their claims here). Every draw, board move and deal is decided and priced
// here: the prize wheel (3: a draw per req[1] yuan recharged in the event,
// the prize's position at key 101), the treasure wheel (11: a draw per req[1] yuan recharged in the
// event, the result before the module data, a server-wide record of type 4),
// the wishing pool (13: task progress, stage points, one or ten wishes from
// the step's pool), the dice hunt (14: stamina from the event's recharge,
// the number rolled sent before the move's module data, the prizes of the
// cells passed, forward and back cells, laps), the jigsaw (17: a chance per
// req[1] yuan, a prize not won yet per piece), the eggs (25: hammers per
// floor from the event's recharge, a cleared floor reset two seconds later),
// the shopping spree (26: the deal, its price and its refreshes; the server's
// countdown in system record 5004), the treasure-hunt ranking (28: the hunts
// counted, system record 5009), the lucky number (29: numbers per recharge
// row, the server-wide count and the day's draw in system record 5012; a day
// whose count fell short is written 0) and the candies (30). The returning
// players: "@returning [role]" marks a role as returning (module 18 key 1);
// every role may have a code made (string key 1 of module 18); a returning
// role types another role's code once (take_back_gift) for the return gift,
// and the code's owner counts the recall (query_call_info answers
// old_boys_call_info). "@festhunt <n>" counts n treasure hunts for the
// speaker; "@luckydraw" draws today's lucky number now.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"

namespace gameserver {

class Bag;
class Festival;
class Gm;
class ItemShop;
class Recharge;
class Records;
class World;

class FestivalDraws {
 public:
  static constexpr int64_t kMsgNoDraws = 53100, kMsgNoPoints = 53101, kMsgNoStamina = 53102, kMsgNoChances = 53103,
                           kMsgBadCode = 53104, kMsgOwnCode = 53105, kMsgNotReturning = 53106,
                           kMsgGiftFirst = 53107, kMsgNoHammer = 53108, kMsgNoRefresh = 53109, kMsgNoCandy = 53110,
                           kMsgHandInsUsed = 53111, kMsgResetting = 53112, kMsgTaken = 53113, kMsgNoWheelDraws = 53114;
  static constexpr size_t kMaxCode = 20;
  static constexpr int64_t kResetMs = 2000;  // a cleared egg floor comes back after this

  FestivalDraws(GameServer& server, Bag& bag, ItemShop& shop, Festival& festival, Records& records);
  void installGmCommand(std::shared_ptr<Gm> gm);
  void useRecharge(Recharge& recharge);
  // Under the server's lock: marks a role as returning (or not).
  void lockedMarkReturning(int64_t roleId, int64_t nowMs);
  // The wheel's next slot, the dice's next number (tests make chances certain).
  void setChance(std::function<int64_t(int64_t bound)> f) { chance_ = std::move(f); }

 private:
  struct Recall {
    std::vector<int64_t> recalled;
    int64_t fcCount = 0, totalCharge = 0;
  };
  std::optional<int64_t> claim(FeatureContext& ctx, int64_t act, int64_t module, const core::Value& row, int64_t index);
  ModuleRecord& rec(int64_t roleId, int64_t module, int64_t nowMs);
  void send(FeatureContext& ctx, int64_t module);
  int64_t pick(int64_t bound);  // 0 .. bound - 1
  int64_t step(int64_t act, int64_t module) const;
  // The running event that owns a module now, 0 when none.
  int64_t owner(int64_t module, int64_t nowMs) const;
  std::optional<int64_t> give(FeatureContext& ctx, const core::Value& items);
  std::optional<int64_t> prizeWheel(FeatureContext& ctx, int64_t act, const core::Value& row);
  std::optional<int64_t> wheel(FeatureContext& ctx, int64_t act, const core::Value& row);
  std::optional<int64_t> wish(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t j);
  std::optional<int64_t> dice(FeatureContext& ctx, int64_t act, const core::Value& row);
  std::optional<int64_t> jigsaw(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t i);
  std::optional<int64_t> code(FeatureContext& ctx);
  std::optional<int64_t> returnRow(FeatureContext& ctx, int64_t act, int64_t module, const core::Value& row, int64_t r);
  std::optional<int64_t> recallTier(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t r);
  std::optional<int64_t> egg(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t index);
  std::optional<int64_t> spree(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t index);
  void deal(ModuleRecord& r, const core::Value& row, int64_t act);
  std::optional<int64_t> joinPrize(FeatureContext& ctx, int64_t act, const core::Value& row);
  std::optional<int64_t> lucky(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t index);
  std::optional<int64_t> candy(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t index);
  void onEnter(FeatureContext& ctx);
  void lockedKeepUp(int64_t roleId, int64_t nowMs);
  void onTakeBackGift(FeatureContext& ctx, const core::NetMessage& m);
  void onTaskPoint(FeatureContext& ctx, const core::NetMessage& m);
  void onTick(World& w, int64_t nowMs);
  void lockedCredit(int64_t roleId, int64_t yuan, int64_t nowMs);
  void pushRanking();
  // The draw of an event day of the lucky number's event.
  void lockedDraw(int64_t day, int64_t act);
  void refuse(FeatureContext& ctx, int64_t msg);
  std::string nameOf(int64_t roleId) const;

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  Festival& festival_;
  Records& records_;
  std::mt19937 rng_{86};
  std::function<int64_t(int64_t)> chance_;
  std::map<std::pair<int64_t, int64_t>, int64_t> dayOf_;  // (role, module) -> the day its day keys belong to
  std::map<std::string, int64_t> codes_;                  // code -> its owner
  std::map<int64_t, Recall> recalls_;                     // recaller -> the roles recalled
  std::map<int64_t, int64_t> recalledBy_;                 // returned role -> recaller
  std::map<int64_t, int64_t> lastLoginDay_;               // returning role -> the last day counted
  std::map<int64_t, int64_t> hunts_;                      // role -> treasure hunts in the event
  std::map<int64_t, std::vector<std::pair<int64_t, int64_t>>> luckyNumbers_;  // day -> (number, role)
  std::map<int64_t, int64_t> luckyGiven_;                 // day -> numbers given
  std::set<int64_t> luckyDrawn_;                          // days drawn
  int64_t luckyDay_ = 0, luckyAct_ = 0;                   // the day and event of the last tick
  std::map<std::pair<int64_t, int64_t>, int64_t> eggResets_;  // (role, floor) -> when it comes back
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
