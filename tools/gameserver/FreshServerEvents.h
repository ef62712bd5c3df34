// The events of a fresh server on the stand-in game server: the daily
// recharge's tiers (take_daily_charge), the sky blessing of the first two
// days (its start kept in the player's record, take_tscf_prize), and the
// limited privilege's refund three days after the buy-all. Every claim is
// judged here from the server's own records: the days since opening, today's
// recharge, what was claimed already and the room in the bag.
#pragma once

#include <cstdint>
#include <functional>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class FreshServerEvents {
 public:
  static constexpr int64_t kMsgSoldOut = 51000;      // 礼包已被领完
  static constexpr int64_t kMsgNotReached = 51001;   // 未达到领取条件
  static constexpr int64_t kMsgTaken = 51002;        // 奖励已领取
  static constexpr int64_t kMsgBagFull = 51003;      // 你背包已满，请整理
  static constexpr int64_t kMsgEnded = 51004;        // 活动已结束
  static constexpr int64_t kMsgNoIngots = 51005;     // 元宝不足
  static constexpr int64_t kMsgNoRechargeToday = 51006;
  // The sky blessing's record: 1 its start (seconds), 2 its gift taken.
  static constexpr int64_t kBlessingStart = 1, kBlessingTaken = 2;
  static constexpr int64_t kBlessingSeconds = 3600;
  // The privilege record: the buy-all's time and whether its price came back.
  static constexpr int64_t kBuyAllAt = 1001, kBuyAllRefunded = 1002;
  static constexpr int64_t kBuyAllRefundSeconds = 259200;

  FreshServerEvents(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // Today's tiers of the daily recharge on a server of that age and merges.
  core::Value tiersOf(int64_t serverDay, int64_t mergeDay, int64_t mergeCount) const;
  // The day of the server's life `nowMs` falls on (1 on the opening day), by the server's calendar.
  int64_t serverDay(int64_t nowMs) const;
  // Called after a buy-all of the privileges: the time it was bought, for its refund.
  void boughtAll(FeatureContext& ctx);

  // The event ids of executeSpecialEvent judged here.
  static constexpr int64_t kBetaEvent = 900000083;
  static constexpr int64_t kOpenServerEvent = 900000103, kSecondWeekEvent = 900000104;
  // The open-server record's keys: the two value-gift groups' purchases of today, the races' claimed bits.
  static constexpr int64_t kValueGroup1 = 4, kValueGroup2 = 5, kLevelRace = 18, kPowerRace = 19;
  // The open-server record's keys of the gift packs bought (bit id - 1) and the big gift taken.
  static constexpr int64_t kGiftPacks = 2, kBigGift = 8;
  // The open-server record's key of the best gifts taken (bit id - 1).
  static constexpr int64_t kBestGifts = 23;
  static constexpr int64_t kSurpriseEvent = 900000113, kMergeSurpriseEvent = 900000114;
  // The whole server's packs of a beta race (7 power, 8 treasure) claimed at a
  // threshold, as its server-wide record keeps them (under the server's lock).
  int64_t racePacksClaimed(int tab, int64_t threshold) const;
  // The player's combat power as the server counts it (0 when no one tells).
  std::function<int64_t(int64_t roleId)> powerOf;
  // The player's rebirth level as the server counts it (0 when no one tells).
  std::function<int64_t(int64_t roleId)> rebirthsOf;
  // The player's VIP level as the server counts it (0 when no one tells).
  std::function<int64_t(int64_t roleId)> vipOf;

  // The growth race's seven tracks (1 pet, 2 mount, 3 wing, 4 dragon soul, 5 rune,
  // 6 official rank, 7 soul stone) and the server day each opens on.
  static constexpr int kTracks = 7;
  static constexpr int64_t kTrackOpenDay[kTracks + 1] = {0, 1, 1, 2, 3, 4, 5, 6};
  // A track's value as the feature that keeps it counts it (the mount's and wings' levels);
  // nothing when no feature tells.
  std::function<std::optional<int64_t>(int64_t roleId, int track)> growthOf;
  // The value of a track this server keeps for a role (no feature of its own counts it),
  // and what the race judges: the feature's figure when one tells, the kept one otherwise.
  void setGrowth(int64_t roleId, int track, int64_t value);
  int64_t growth(int64_t roleId, int track) const;
  static constexpr size_t kMaxGrowthRoles = 100000;

  // The second week's growth feedback (server days 8 to 14): its seven tracks (practice room,
  // tower, job changes, beast soul, medal, guardian, kill-god) open on their days; a track's value
  // as a feature counts it, else the value kept here ("@weekgrowth <track> <value>").
  static constexpr int64_t kWeekTrackOpenDay[kTracks + 1] = {0, 8, 8, 9, 10, 11, 12, 13};
  static constexpr int64_t kWeekGrowthModule = 44;
  // The second week's daily goals: their rows (three a day), and the record's keys of the
  // kills counted today, the goals claimed today and the day those count for.
  static constexpr int64_t kDailyGoalModule = 46;
  static constexpr int64_t kDailyGoalKills = 100, kDailyGoalClaims = 101, kDailyGoalDay = 102;
  std::function<std::optional<int64_t>(int64_t roleId, int track)> weekGrowthOf;
  void setWeekGrowth(int64_t roleId, int track, int64_t value);
  int64_t weekGrowth(int64_t roleId, int track) const;

  // The open-server race (its own event id): pages 1-9 pay a race row once per player while
  // the whole server has packs of it left, page 10 sells today's two gift packs.
  static constexpr int64_t kRaceEvent = 900000112;
  static constexpr int64_t kRacePrizeModuleBase = 70;       // page p's prizes: module 70 + p
  static constexpr int64_t kRacePacksRecordBase = 5030;     // page p's claimed packs: server record 5030 + p
  static constexpr int64_t kRaceGiftBought1 = 101, kRaceGiftBought2 = 102;
  // A race page's value as the feature that keeps it counts it (pages 3-9: wing stage, stove
  // and official-rank levels); nothing when no feature tells.
  std::function<std::optional<int64_t>(int64_t roleId, int page)> raceValueOf;
  // The daily ranking of the race (page p ranks open-server day p - 2, pages 3 to 9): the best
  // value a role showed that day, at or above the page's entry level, names its first place in
  // the server-wide record 5019 (IntValues day -> role id, StrValues role id -> name).
  static constexpr int64_t kRaceRankRecord = 5019;
  // A ranked page's value when it differs from the raced one (the wing page ranks the wings'
  // whole level, its rows the wing tier); nothing falls back to raceValueOf.
  std::function<std::optional<int64_t>(int64_t roleId, int page)> rankValueOf;
  void noteRanking(FeatureContext& ctx);
  // The open-server week's further modules that another feature judges (the
  // boss, ladder and privilege pages), inside the week: true when handled.
  std::function<bool(FeatureContext& ctx, int64_t module, int64_t index)> moreOpenServer;
  // The same for the second week's further modules (the treasure-hunt gifts).
  std::function<bool(FeatureContext& ctx, int64_t module, int64_t index)> moreSecondWeek;

 private:
  void onEnter(FeatureContext& ctx);
  void onTakeDailyCharge(FeatureContext& ctx, const core::NetMessage& m);
  void onTakeBlessing(FeatureContext& ctx, const core::NetMessage& m);
  void refundBuyAll(FeatureContext& ctx);
  void refuse(FeatureContext& ctx, int64_t msg) const;
  void onBetaClaim(FeatureContext& ctx, int64_t module, int64_t index);
  void onSurprise(FeatureContext& ctx, int64_t type, int64_t action);
  void onOpenServer(FeatureContext& ctx, int64_t module, int64_t index);
  void onSecondWeek(FeatureContext& ctx, int64_t module, int64_t index);
  void onGrowthClaim(FeatureContext& ctx, const core::NetMessage& m);
  void onWeekGrowthClaim(FeatureContext& ctx, const core::NetMessage& m);
  void onRace(FeatureContext& ctx, int64_t page, int64_t index);
  // Sells the next offer of a group of the day's eight: counters at `key`, prices in ingots
  // (bound ones first), the VIP level each offer needs; true when sold (the caller sends the record).
  bool sellGroupOffer(FeatureContext& ctx, const core::Value& dayRows, int64_t group, int64_t& bought);
  // Takes `price` ingots, bound ones first; false (nothing taken) when the player has fewer.
  bool pay(FeatureContext& ctx, int64_t price);
  // Sells pack `index` (its module_type_id) of `rows` once: the pack's VIP level
  // (condition_value1) and price (condition_value[1]) judged here; sets bit index - 1 of `bits`.
  bool buyPack(FeatureContext& ctx, const core::Value& rows, int64_t& bits, int64_t index);
  core::Value prizeRows(int64_t module) const;

  GameServer& server_;
  ActivityModules& modules_;
  Bag& bag_;
  Purse purse_;
  core::Value periods_, tiers_, godGift_, prizes_, surprise_;
  struct FirstPlace {
    int64_t roleId = 0, value = 0;
    std::string name;
  };
  // Open-server day (1 to 7) -> the first place of its ranking.
  std::array<FirstPlace, 8> firstPlaces_{};
  mutable std::mutex growthMu_;
  std::map<int64_t, std::array<int64_t, kTracks + 1>> growth_;
  std::map<int64_t, std::array<int64_t, kTracks + 1>> weekGrowth_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
