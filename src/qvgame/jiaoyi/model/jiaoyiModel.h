// The client's side of face-to-face trade: the applications received, and
// of the open trade the partner, the partner's offer (item ids and amounts),
// the partner's last operation and what the server accepted of the player's
// own offer. Every change is announced with a Trade_* event. The server
// resets both sides' locks whenever either offer changes, so an offer change
// leaves the partner unlocked here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct TradeApply {
  int64_t pid = 0;
  std::string name;
};
struct TradePartner {
  int64_t pid = 0;
  std::string name;
  int64_t level = 0;
};

class jiaoyiModel : public BaseModel {
  CLIENT_CLASS(jiaoyiModel, BaseModel, "qvgame.jiaoyi.model.jiaoyiModel")

 public:
  // Applications kept (the oldest gives way) and the characters of a name kept.
  static constexpr size_t kMaxApplies = 20;
  static constexpr size_t kMaxNameChars = 64;

  void ctor() {}
  void dtor() override;

  void set_trade_apply(int64_t userid, const std::string& name);
  void del_trade_apply(int64_t userid);
  void set_trade_create(const TradePartner& partner);
  void set_trade_operator(int64_t type);
  void set_trade_set_money(int64_t money, int64_t gold);
  void set_trade_set_item(int64_t type, int64_t itemid);
  void set_trade_own_item(int64_t type, int64_t itemid);
  void set_trade_own_money(int64_t money, int64_t gold);
  void set_trade_end(bool result);

  // Removes the first application of that player; false when there was none.
  bool removeApply(int64_t pid);

  std::vector<TradeApply>& applies() { return m_applyPlayer; }
  const TradePartner& partner() const { return m_tradePlayer; }
  bool tradeOpen() const { return m_tradePlayer.pid != 0; }
  // Counts the trades opened; a window knows the one it shows by it.
  int64_t tradeSerial() const { return serial_; }
  const std::vector<int64_t>& otherItems() const { return m_otherItems; }
  std::optional<int64_t> otherOperator() const { return m_operatorType; }
  std::pair<int64_t, int64_t> otherMoney() const { return m_otherMoney; }
  const std::vector<int64_t>& ownItems() const { return ownItems_; }
  std::pair<int64_t, int64_t> ownMoney() const { return ownMoney_; }
  bool tradeEnd() const { return m_tradeEnd; }

 private:
  void clearTrade();
  std::vector<TradeApply> m_applyPlayer;
  TradePartner m_tradePlayer;
  std::vector<int64_t> m_otherItems;
  std::optional<int64_t> m_operatorType;
  bool m_tradeEnd = false;
  std::pair<int64_t, int64_t> m_otherMoney{0, 0};
  std::vector<int64_t> ownItems_;
  std::pair<int64_t, int64_t> ownMoney_{0, 0};
  int64_t serial_ = 0;
};

}  // namespace game
