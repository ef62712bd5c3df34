// The stand-in server's side of the draw, sacrifice and rename pages of the
// merge and cross-server windows: the sacrifice's submissions (each grants
// one of the items its table previews) and its second-merge tab; the third
// merge's recharge wheel (a draw per recharge day, the server picks a slot
// not yet won, seven days the grand prize), its premium rebate (a refresh
// charged the price the page shows, the current reward taken once), its
// lucky eggs (a smash spends luck, the server picks the prize; the tasks pay
// luck tier by tier) and the free rename of a name carrying "!"; the later
// weeks' wishing bags, ingot cards and god-king vault (its result message
// before the record). Each claim is judged from the server's own records.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class Guilds;
class ItemShop;
class Recharge;

class DrawPages {
 public:
  // The refusals of the rename (system_msg ids).
  static constexpr int64_t kMsgNoFreeName = 55200;   // 您不符合免费改名条件
  static constexpr int64_t kMsgBadName = 55201;      // 名字不符合要求
  static constexpr int64_t kMsgNameTaken = 55202;    // 名字已被使用
  // The fixed modules of the pages' claims.
  static constexpr int64_t kRenameModule = 14, kSmashModule = 22, kTaskModule = 23, kVaultDraw = 4, kVaultStage = 5;
  // The rare rebate's claims, the lucky dial's draw and collect.
  static constexpr int64_t kRefresh = 1, kTakeRebate = 2;

  DrawPages(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop, const std::string& resRoot = "");
  ~DrawPages();
  // The recharges the pages count: the wheel's days, the eggs' task, the bags', cards' and vault's sums.
  void watchRecharge(Recharge& recharge);
  // The recharge rankings the pages show, by the recharges counted in cents: the
  // cross-server event's (its record's key 1) and the first merge's (the merge's yuan).
  static constexpr int64_t kCrossRechargeRank = 107, kMergeRechargeRank = 108;
  static std::map<int64_t, std::function<int64_t(int64_t roleId)>> rechargeRanks(GameServer& server);
  // The guilds whose leaders rename them free (box 2 of the rename page); without them the guild's rename is refused.
  void useGuilds(Guilds& guilds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
