// The shop's mystery page on the stand-in game server. Each day (and at each
// of the day's refresh moments that has passed since the last draw) the
// server draws one good per slot from the goods of the current stage, each
// with its discount, into the role's mystery-shop record: keys 1-6 the drawn
// row's index by slot, 7-12 bought, 21-26 the discount in percent, 100 the
// redraws bought today, 0 the day of the draw. A redraw costs 200 diamonds,
// 99 a day. A slot sells at the item's price for its currency (0 diamonds,
// 3 coins) times the count, times the discount, rounded down. Buying all
// (slot 0) names the totals the player was shown: the server sums the slots
// not yet bought whose VIP level the role meets and refuses when its totals
// differ, so nothing is charged that the player did not see.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
class Mall;
struct FeatureContext;
struct ModuleRecord;

class MysteryShop {
 public:
  static constexpr int64_t kMsgNoRedraws = 39010, kMsgBought = 39011, kMsgQuoteChanged = 39012, kMsgAllBought = 39013;
  static constexpr int64_t kSlots = 6, kRedrawPrice = 200, kRedrawsPerDay = 99, kRedrawKey = 100;
  // The day's automatic refresh moments (HHMMSS), as the client's shop constants list them.
  static const std::vector<int64_t>& refreshTimes();
  // The latest refresh moment of the day that has passed at `nowS`, or the day's midnight.
  static int64_t lastRefresh(int64_t nowS);

  MysteryShop(GameServer& server, Bag& bag, Mall& mall, const std::string& resRoot = "");

  // The stage of an open-server day (merge count and merge day on a merged server): the first matching row, else 1.
  int64_t stageOf(int64_t openDay, int64_t merges, int64_t mergeDay) const;
  // The current price of a slot's goods row at a discount: full price x discount / 100, rounded down.
  int64_t priceOf(const core::Value& goods, int64_t discount) const;
  // The goods row of a slot in the record, or nil.
  core::Value goodsOf(const ModuleRecord& rec, int64_t slot, int64_t stage) const;
  // A fixed seed makes the draws repeatable (tests).
  void seed(uint32_t s) { rng_.seed(s); }

 private:
  void draw(FeatureContext& ctx, ModuleRecord& rec);
  ModuleRecord& current(FeatureContext& ctx);
  int64_t stageNow(FeatureContext& ctx) const;
  void onRedraw(FeatureContext& ctx);
  void onBuy(FeatureContext& ctx, int64_t slot, int64_t goldQuote, int64_t coinQuote);

  GameServer& server_;
  Bag& bag_;
  Mall& mall_;
  core::Value stages_, goods_, items_;
  std::mt19937 rng_{20260101};
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
