// The stand-in server's rules of the activity engine's first five event
// families, registered on the activity-module service: today's goal (the
// luxury gifts, the treasure-hunt gift ladder, the luxury wheel), the daily
// goal (its luxury gifts and the treasure-hunt gift of the day's stage), the
// first server merge (login gift, merge gift, continuous and cumulative
// recharge, liveness gifts; the merge boss of the day at 21:30), the
// cross-server event (login gift, lucky wheel) and the dragon boat (daily
// liveness rewards on its dates). Every claim is judged by the server's own
// calendar, records and tables; a repeated or early claim is refused.
//
// GM: "@jrmb hunts <n>" sets the treasure hunts counted for the gift ladder
// and the wheel; "@merge deposit <yuan>" the merge week's recharge total;
// "@kfhd kill <boss>" credits a kill of a cross-server boss of the boss gift;
// "@merge consume <ingots>" the merge week's consumption (its ranking follows).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/Value.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class Gm;
class Recharge;
class ItemShop;
class World;

class Records;

class EventFamilies {
 public:
  // Events and slots as the client's activity types number them.
  static constexpr int64_t kJrmbEvent = 900000101, kHefuEvent = 900000102, kCrossEvent = 900000106,
                           kMrmbEvent = 900000108, kDragonBoatEvent = 900000125;
  static constexpr int64_t kJrmbType = 10001, kHefuType = 10002, kCrossType = 10006, kDragonBoatType = 10007,
                           kMrmbType = 10008;
  // The merge bosses (merge days 1 to 7) and their time of day.
  static int64_t mergeBossOf(int64_t mergeDay) { return mergeDay >= 1 && mergeDay <= 7 ? 5090000 + mergeDay : 0; }
  static constexpr int64_t kBossStart = 21 * 3600 + 30 * 60, kBossEnd = 22 * 3600;
  // The dragon boat's dates (UTC+8), the end excluded.
  static constexpr int64_t kDragonBegin = 20180615, kDragonEnd = 20180620;

  EventFamilies(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop, const std::string& resRoot = "");
  ~EventFamilies();
  void installGmCommand(const std::shared_ptr<Gm>& gm);

  // Today's goals (take_MRMB_Gift pos 1-8, take_MRMB_AllGift): the goals the
  // server counts itself are the module-data goals (types 1-14 by TargetKeyData,
  // the towers 27 and 28) and the packages (16, 20, 25, 30); the rebirth level
  // (15) and the VIP level recorded for the day's tier come from the character,
  // any other goal type from `goalProgress` (none: not reached).
  using RoleNumber = std::function<int64_t(int64_t roleId)>;
  using GoalProgress = std::function<std::optional<int64_t>(int64_t roleId, int64_t goalType, int64_t param)>;
  void setRebirthsOf(RoleNumber f);
  void setVipOf(RoleNumber f);
  void setGoalProgress(GoalProgress f);
  // The luxury wheel's winners go to the server's records of their type (the wheel keeps none without).
  void keepWheelWinners(Records& records);

  // The first merge's recharges: the week's recharge total and recharge days,
  // and the two special-ring offers (recharge packages 71 and 72).
  void watchRecharge(Recharge& recharge);
  // The points one submitted sacrifice is worth.
  static constexpr int64_t kSacrificePoints = 40;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
