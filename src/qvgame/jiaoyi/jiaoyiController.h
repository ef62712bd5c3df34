// Face-to-face trade: applying to another player, the applications received
// (with the main screen's trade tip while any wait), and the open trade,
// which the server holds: each side puts up items and unbound coins and
// ingots, locks and confirms, and the server makes the exchange at once.
// The controller sends the requests, hands the server's messages to the
// model and opens the trade window when the server starts a trade.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/jiaoyi/model/jiaoyiModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

class jiaoyiController : public BaseController {
  CLIENT_CLASS(jiaoyiController, BaseController, "qvgame.jiaoyi.jiaoyiController")

 public:
  static jiaoyiController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- server messages ---
  void trade_apply(const core::NetMessage& m);
  void del_trade_apply(const core::NetMessage& m);
  void trade_create(const core::NetMessage& m);
  void trade_operator(const core::NetMessage& m);
  void trade_set_money(const core::NetMessage& m);
  void trade_set_item(const core::NetMessage& m);
  void trade_own_item(const core::NetMessage& m);
  void trade_own_money(const core::NetMessage& m);
  void trade_end(const core::NetMessage& m);

  // --- requests (the creation is refused on a cross server) ---
  // Kind 0 applies to `userid`, 1 agrees to its application, 2 refuses it;
  // false when refused here.
  static bool send_trade_create(int64_t type, int64_t userid);
  static void send_trade_operator(int64_t type);
  static void send_trade_set_money(int64_t money, int64_t gold);
  static void send_trade_set_item(int64_t type, int64_t itemid);
  static void send_trade_end();

  // --- queries ---
  std::vector<TradeApply>& get_trade_apply();
  TradePartner get_trade_create() const;
  std::optional<int64_t> get_trade_operator() const;
  std::pair<int64_t, int64_t> get_trade_set_money() const;
  // The bag's records that may change hands: neither bound nor kept from circulating.
  std::vector<core::Value> getCanTraceItemData() const;
  // The partner's offered records, greatest item type first.
  std::vector<core::Value> getOtherTradeItem() const;
  void clearApplyPlayer(int64_t pid);
  // The trade tip on the main screen, shown while applications wait.
  void setApplyTradeTips();

  jiaoyiModel& model() const;

 private:
  void openTradeView(const core::Value&);
  jiaoyiModel* modelOrNull() const;
};

}  // namespace game
