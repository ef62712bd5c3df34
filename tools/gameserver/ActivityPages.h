// The stand-in server's side of the activity pages that the open-server and
// week windows show: the national boss (a kill of the boss's monster marks
// the player's goal, the first kill on the server marks it server-wide, and
// each reward is claimed once), the continuous-recharge ladder (days with a
// recharge), the daily gift packs (two ladders of six a day, at the row's
// price), the daily gift (once a day), the crystal compass (crystals earned
// by today's recharge tiers; the server picks the slot a draw takes) and the
// dice board (throws earned per recharge; the server throws the die, moves
// the marker and grants every cell passed). Every request is judged here
// from the server's own records, and a result is in the record sent back
// before any page can show it.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class FreshServerEvents;
class Recharge;
class World;

class ActivityPages {
 public:
  // The refusals (system_msg ids).
  static constexpr int64_t kMsgSoldOut = 51200;      // 已售罄
  static constexpr int64_t kMsgNoCrystals = 51201;   // 魔晶数量不足
  static constexpr int64_t kMsgNoTimes = 51202;      // 剩余次数不足
  static constexpr int64_t kMsgTooFewFree = 51203;   // 未领取的奖励不足10个
  static constexpr int64_t kMsgNotKilled = 51204;
  static constexpr int64_t kMsgNoFirstKill = 51205;
  // The events judged here.
  static constexpr int64_t kTwhdEvent = 900000119;   // the third week's gift packs and daily gift
  static constexpr int64_t kCompassEvent = 900000131;
  static constexpr int64_t kDiceEvent = 900000132;
  // Records.
  static constexpr int64_t kBoardType = 290, kCrystalType = 291;
  static constexpr int64_t kSlots = 14, kLastCell = 35;
  // The dice board's modules: 6 sets the plans up, the week window's dice tab (module 16) throws.
  static constexpr int64_t kDiceSetup = 6, kDiceThrow = 16;
  // The boss's prize rows, the ladder's, the packs', the daily gifts'.
  static constexpr int64_t kBossModule = 66, kLadderModule = 17, kPackModule = 50, kGiftModule = 47;

  ActivityPages(GameServer& server, ActivityModules& modules, FreshServerEvents& fresh, Recharge& recharge, Bag& bag,
                ItemShop& shop, const std::string& resRoot = "");

  // The open-server claims of the boss (module 7 kill, 8 first kill) and the ladder (module 5).
  bool onOpenServer(FeatureContext& ctx, int64_t module, int64_t index);
  // The second week's treasure-hunt gifts (module 2, by the tier's id).
  bool onSecondWeek(FeatureContext& ctx, int64_t module, int64_t index);
  static constexpr int64_t kHuntModule = 42, kSevenDayModule = 57, kSevenDayClaims = 20;
  static constexpr int64_t kCumulativeModule = 58, kCumulativeClaims = 21;
  // Treasure hunts (their openings) in the second week raise the hunt count of its hunt gifts (key 1).
  void countHunts(FeatureContext& ctx, int64_t openings);
  // The ingots a role spent in the opening week (the spending ranking's value, rank type 10), under the server's lock.
  int64_t lockedSpent(int64_t roleId) const;
  static constexpr int64_t kSpendingRank = 10;
  // The lucky continuous recharge's record: 0 running, 1 level, 2 claimed level, 3 points, 4 claimed rewards.
  static constexpr int64_t kLuckyOpen = 0, kLuckyLevel = 1, kLuckyClaimed = 2, kLuckyPoints = 3, kLuckyRewards = 4;
  static constexpr int64_t kLuckyScoreStage = 101;

 private:
  void onKill(int64_t roleId, int64_t monsterType, int64_t nowMs);
  void onSpent(World& w, int64_t roleId, int64_t ingots);
  void onTwhd(ActivityModules::Claim& c);
  void onCompass(ActivityModules::Claim& c);
  void onDice(ActivityModules::Claim& c);
  void onCredit(int64_t roleId, int64_t packageId, int64_t nowMs);
  void onScoreGift(FeatureContext& ctx, const core::NetMessage& m);
  void onRebate(FeatureContext& ctx, const core::NetMessage& m);
  // Today's crystals of the recharge tiers, counted once each (under the server's lock).
  void settleCrystals(int64_t roleId, int64_t nowMs);
  void fillBoard(ModuleRecord& board, int64_t shift);
  core::Value rowsOf(int64_t module) const;
  int64_t weekDay(int64_t nowMs) const;
  bool openServerDay(int64_t nowMs) const;
  // The lucky continuous recharge: the week events' days, or a server merged once or twice.
  bool luckyRuns(int64_t nowMs) const;
  int64_t luckyStage(FeatureContext& ctx, bool scores) const;

  GameServer& server_;
  ActivityModules& modules_;
  Recharge& recharge_;
  Bag& bag_;
  Purse purse_;
  core::Value prizes_, compass_, dice_, lucky_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
