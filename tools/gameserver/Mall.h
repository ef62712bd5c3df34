// The shop on the stand-in game server: the shop table's rows (page, row id)
// sold at the table's own prices, per unit, in the row's currency; daily and
// once-per-person limits counted in the role's purchase-count record, which
// the server alone writes (page * 100 + row: units of the row; an item type:
// today's units of that item, quick buys included). A purchase must name a
// row the role is offered (profession, open day, merges, VIP level), a count
// from 1 up, be covered by the balance and fit into the bag; the price times
// the count is reckoned in 64 bits and never wraps. quick_buy names a
// quick-buy offer by its id (never an item type): the offer's item at the
// offer's own price and currency, within its daily limit (counted by item
// type in the quick-buy record and in today's units of the purchase counts).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;
struct ModuleRecord;

class Mall {
 public:
  static constexpr int64_t kMsgNoSuchGoods = 39000, kMsgBadCount = 39001, kMsgLimit = 39002, kMsgVip = 39003,
                           kMsgDiamonds = 39004, kMsgCoins = 39005, kMsgScore = 39006, kMsgPrestige = 39007,
                           kMsgBagFull = 39008, kMsgNotOffered = 39009;
  // The most units one purchase may ask for (the amount field's ten digits).
  static constexpr int64_t kMaxUnits = 999999999;
  // Currency codes of the shop rows.
  static constexpr int64_t kDiamondsAny = 0, kBoundCoins = 1, kCoinsAny = 3, kBoundDiamonds = 5, kScore = 15,
                           kPrestige = 16;
  // The most pieces one quick buy may ask for, and the offer currency code of
  // bound ingots (any other code is paid in ingots).
  static constexpr int64_t kMaxQuickBuy = 99, kOfferBoundIngots = 4;
  // The score-currency record's keys.
  static constexpr int64_t kScoreKey = 6, kPrestigeKey = 7;

  Mall(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // The role's VIP level (none known: 0).
  std::function<int64_t(int64_t roleId)> vipOf;
  // Starting score and prestige of a role without a score record.
  int64_t startScore = 500, startPrestige = 300;

  // Price of `units` at `unitPrice`, or nothing when it does not fit 64 bits.
  static std::optional<int64_t> cost(int64_t unitPrice, int64_t units);
  // The purchase-count record of a new day: key 1 and the once-per-person
  // rows' counts stay (a row's `rich_item` above 0), the rest goes.
  static void newDay(ModuleRecord& rec, const core::Value& rows, int64_t today);
  // A currency's balance and its taking, bound diamonds before unbound ones
  // for code 0; false (nothing taken) when the balance is short.
  int64_t balance(FeatureContext& ctx, int64_t code);
  bool charge(FeatureContext& ctx, int64_t code, int64_t amount);
  static int64_t shortMessage(int64_t code);

 private:
  void onBuy(FeatureContext& ctx, int64_t page, int64_t rowId, int64_t units);
  void onQuickBuy(FeatureContext& ctx, int64_t offerId, int64_t count);
  ModuleRecord& counts(FeatureContext& ctx);
  ModuleRecord& scores(FeatureContext& ctx);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value rows_, quickBuys_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
