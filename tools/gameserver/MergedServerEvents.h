// The stand-in server's rules of the merged-server event families,
// registered on the activity-module service: the third week (daily gifts,
// discount lines, claim lists, value packs, the continuous and multiple
// recharges, the crystal wheel, the rich-man board, the recharge wheel, the
// puzzles), the second merge (login gift, merge gift, recharge-days ladder,
// the lucky dial, liveness and treasure-hunt gifts), the third merge (login
// gift, merge gift, consecutive-recharge groups, the lucky pool with its
// server-wide winners' list, the welfare boss, discount packs) and its second
// week (the tomb treasure, the welfare boss, the daily accumulated recharge).
// Every draw is decided here and its result sent before the record that
// shows it; the merge bosses stand from 21:30 to 22:00 on the server's clock.
//
// GM: "@merge3 hunts <n>" sets the treasure hunts the tomb's shovels count;
// "@merge3 week <type> <key> <n>" sets a key of a merge week's record (the
// hunt and kill counts other features would keep).
#pragma once

#include <cstdint>
#include <memory>

#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class Gm;
class ItemShop;
class Recharge;
class Records;

class MergedServerEvents {
 public:
  static constexpr int64_t kThirdWeekType = 10005, kSecondMergeType = 10009, kThirdMergeType = 10010,
                           kThirdMergeSecondType = 10011;
  static constexpr int64_t kThirdWeekEvent = 900000105, kSecondMergeEvent = 900000109, kHfhdEvent = 900000128,
                           kHfhd1 = 900000126, kHfhd2 = 900000127, kHfhd3 = 900000115, kHfhd4 = 900000116,
                           kHfhd5 = 900000117, kHefuTwhd = 900000121, kHfcz = 900000118, kHhlc = 900000120,
                           kThirdMergeSecondEvent = 900000111;
  // The recharge that earns one lucky-dial draw, one lucky-pool draw, one
  // recharge-wheel draw and one puzzle light.
  static constexpr int64_t kDialYuan = 50, kPoolYuan = 50, kWheelYuan = 50, kLightYuan = 30;
  // The crystal wheel's module ids within its event: a draw (index 1 one, 2 all) and a reset.
  static constexpr int64_t kCrystalDraw = 6, kCrystalReset = 7, kCrystalSlots = 14, kCrystalAllFree = 10;
  // The rich-man board's last cell (its final prize; the marker starts again at 0).
  static constexpr int64_t kRichManLastCell = 35;
  // The lucky pool's server-wide winners kept.
  static constexpr size_t kPoolKept = 20;
  // The merge bosses of the second and third merges (merge days 1 to 7).
  static int64_t bossOf(int64_t mergeCount, int64_t mergeDay);

  MergedServerEvents(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop, Records& records,
                     const std::string& resRoot = "");
  ~MergedServerEvents();
  void installGmCommand(const std::shared_ptr<Gm>& gm);
  // The recharges the weeks count: draws, lights, recharge days, boss points.
  void watchRecharge(Recharge& recharge);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
