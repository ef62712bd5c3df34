// Face-to-face trade on the stand-in game server. A role applies to another
// player; the other agrees or refuses; the server then holds the trade: each
// side puts up to four of its own tradeable bag items (neither bound nor kept
// from circulating) and unbound coins and ingots it holds, locks, and
// confirms once both sides are locked. Any change of either offer unlocks
// both sides. When both have confirmed the server checks everything again
// and makes the exchange in one step: all of it or nothing. The scripted
// players trade too: one asked agrees at once, offers an item of its own and
// some coins, locks, and confirms after the player does. A role's
// applications to others are withdrawn (del_trade_apply) once he trades.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class GameServer;
struct FeatureContext;
class World;

class Trade {
 public:
  static constexpr int kSlots = 4;
  // What a scripted player offers: a pile of this item and these coins.
  static constexpr int64_t kBotItem = 4010001;
  static constexpr int64_t kBotItemCount = 5;
  static constexpr int64_t kBotCoins = 50000;
  // Refusals: system message numbers.
  static constexpr int64_t kMsgNoPlayer = 18001;
  static constexpr int64_t kMsgBusy = 18002;
  static constexpr int64_t kMsgNoItem = 18003;
  static constexpr int64_t kMsgBound = 18004;
  static constexpr int64_t kMsgFull = 18005;
  static constexpr int64_t kMsgCoins = 18006;
  static constexpr int64_t kMsgIngots = 18007;
  static constexpr int64_t kMsgLocked = 18008;
  static constexpr int64_t kMsgNotLocked = 18009;
  static constexpr int64_t kMsgNoRoom = 18010;
  static constexpr int64_t kMsgNoApply = 18011;
  static constexpr int64_t kMsgCross = 18012;
  static constexpr int64_t kMsgApplied = 18013;  // the application went out

  struct Offer {
    std::vector<int64_t> items;  // bag item ids
    int64_t coins = 0, gold = 0;
    bool locked = false, confirmed = false;
  };
  // What a scripted player keeps to trade with.
  struct Stock {
    std::vector<Bag::Item> items;
    int64_t coins = 0;
  };

  Trade(GameServer& server, Bag& bag, ItemShop& shop);

  // --- for tests ---
  // A scripted player applies to a role.
  void botApplies(int64_t botId, int64_t roleId);
  // A scripted player in a trade locks (0), unlocks (1) or confirms (2) on
  // its own, under the rules a role's trade_operator follows; false when
  // refused.
  bool botOperates(int64_t botId, int64_t kind);
  bool trading(int64_t roleId) const;
  std::optional<Offer> offer(int64_t roleId) const;
  Stock stock(int64_t botId) const;
  size_t exchanges() const { return exchanges_; }

 private:
  struct Deal {
    int64_t a = 0, b = 0;  // the two roles (b may be a scripted player)
    Offer offerA, offerB;
    Offer& of(int64_t role) { return role == a ? offerA : offerB; }
    int64_t other(int64_t role) const { return role == a ? b : a; }
  };
  void onCreate(FeatureContext& ctx, int64_t kind, int64_t target);
  void onOperator(FeatureContext& ctx, int64_t kind);
  void onMoney(FeatureContext& ctx, int64_t coins, int64_t gold);
  void onItem(FeatureContext& ctx, int64_t kind, int64_t itemId);
  void open(World& w, int64_t a, int64_t b);
  void withdraw(World& w, int64_t applicant);
  void end(World& w, std::shared_ptr<Deal> d, bool result);
  void unlockBoth(World& w, Deal& d);
  void botActs(World& w, Deal& d, int64_t bot);
  bool exchange(FeatureContext& ctx, Deal& d);
  // Sends to a role's client while it is in the world.
  void tell(World& w, int64_t role, const std::string& name, const std::vector<core::Value>& args) const;
  void refuse(const FeatureContext& ctx, int64_t msg) const;
  // A role's context on its own connection, for changes to its bag.
  std::optional<FeatureContext> contextOf(FeatureContext& ctx, int64_t role) const;
  bool isBot(const World& w, int64_t role) const;
  Stock& stockOf(int64_t bot);
  void tellItem(World& w, int64_t to, int64_t owner, int64_t slot, const Bag::Item& item, bool gone) const;

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  std::map<int64_t, std::vector<int64_t>> applies_;  // role -> applicants, oldest first
  std::map<int64_t, std::shared_ptr<Deal>> deals_;   // both roles -> their deal
  std::map<int64_t, Stock> stocks_;
  size_t exchanges_ = 0;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
