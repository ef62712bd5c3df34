/*
 * Holds the waiting applications and the state of the one open trade, fed by the controller from
 * server messages. Setters store first and fire their event last, so that a handler reading the
 * model finds the new state. Opening a trade wipes what the last one left, and ending it wipes
 * again before the windows are told.
 */
#include "qvgame/jiaoyi/model/jiaoyiModel.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "platform/qv/String.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/jiaoyi/constData/jiaoyiConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.jiaoyi.model.jiaoyiModel", jiaoyiModel);

namespace {
using core::Value;
Value pair(const char* a, int64_t x, const char* b, int64_t y) { return Value::table({{a, Value(x)}, {b, Value(y)}}); }
}  // namespace

void jiaoyiModel::dtor() {
  m_applyPlayer.clear();
  clearTrade();
  m_tradeEnd = false;
}

// Resetting the partner sets pid to 0, which is what tradeOpen() tests. The applications, the
// serial and the last result stay.
void jiaoyiModel::clearTrade() {
  m_tradePlayer = TradePartner{};
  m_otherItems.clear();
  m_operatorType.reset();
  m_otherMoney = {0, 0};
  ownItems_.clear();
  ownMoney_ = {0, 0};
}

void jiaoyiModel::set_trade_apply(int64_t userid, const std::string& name) {
  // One application per player, the latest; the oldest gives way past the bound.
  removeApply(userid);
  // Runs after the removal above on purpose: with 20 waiting, a repeat from one of them drops the
  // list to 19, and nobody else is pushed out.
  if (m_applyPlayer.size() >= kMaxApplies) m_applyPlayer.erase(m_applyPlayer.begin());
  m_applyPlayer.push_back({userid, qv::firstChars(name, kMaxNameChars)});
  fireGlobalEvent(core::Event::Trade_Item_Apply, Value::table({{"userid", Value(userid)}, {"name", Value(name)}}));
}

bool jiaoyiModel::removeApply(int64_t pid) {
  auto it = std::find_if(m_applyPlayer.begin(), m_applyPlayer.end(), [&](const TradeApply& a) { return a.pid == pid; });
  if (it == m_applyPlayer.end()) return false;
  m_applyPlayer.erase(it);
  return true;
}

void jiaoyiModel::del_trade_apply(int64_t userid) {
  removeApply(userid);
  // Fired even when nothing was removed; the listeners only redraw.
  fireGlobalEvent(core::Event::Trade_Item_DelApply, Value::table({{"userid", Value(userid)}}));
}

void jiaoyiModel::set_trade_create(const TradePartner& partner) {
  clearTrade();
  m_tradePlayer = partner;
  // Must precede the event: the window opened by it takes this number in its constructor and
  // compares it when it is destroyed.
  ++serial_;
  fireGlobalEvent(core::Event::Trade_Item_Start,
                  Value::table({{"userid", Value(partner.pid)}, {"name", Value(partner.name)}, {"level", Value(partner.level)}}));
}

void jiaoyiModel::set_trade_operator(int64_t type) {
  m_operatorType = type;
  fireGlobalEvent(core::Event::Trade_Item_OtherOperator, Value::table({{"type", Value(type)}}));
}

void jiaoyiModel::set_trade_set_money(int64_t money, int64_t gold) {
  m_otherMoney = {money, gold};
  m_operatorType = jiaoyiConst::Operator_UnLock;  // the server unlocked both sides
  fireGlobalEvent(core::Event::Trade_Item_UpdateOtherMoney, pair("money", money, "gold", gold));
}

void jiaoyiModel::set_trade_set_item(int64_t type, int64_t itemid) {
  // A repeated or surplus item returns early, without the unlock and the event below. With four
  // slots the fifth item is refused.
  if (type == jiaoyiConst::Item_Up) {
    // The partner's offer holds the trade's slots, each item once.
    if (std::find(m_otherItems.begin(), m_otherItems.end(), itemid) != m_otherItems.end()) return;
    if (m_otherItems.size() >= static_cast<size_t>(jiaoyiConst::kSlots)) {
      core::log_refused("trade: an item beyond the slots", "trade: refused the partner's item " + std::to_string(itemid) + " beyond the " +
                      std::to_string(jiaoyiConst::kSlots) + " slots");
      return;
    }
    m_otherItems.push_back(itemid);
  } else {
    auto it = std::find(m_otherItems.begin(), m_otherItems.end(), itemid);
    if (it != m_otherItems.end()) m_otherItems.erase(it);
    // The bag keeps its own records of the partner's items, so the item has to leave both places.
    if (BagController* bag = BagController::instance()) bag->otherDelTradeItem(itemid, false);
  }
  m_operatorType = jiaoyiConst::Operator_UnLock;
  fireGlobalEvent(core::Event::Trade_ItemInfo_Synchro, pair("type", type, "itemid", itemid));
}

void jiaoyiModel::set_trade_own_item(int64_t type, int64_t itemid) {
  // Looked up before either change; type decides which of the two lines can act, so the iterator
  // is not used after the push.
  auto it = std::find(ownItems_.begin(), ownItems_.end(), itemid);
  if (type == jiaoyiConst::Item_Up && it == ownItems_.end()) ownItems_.push_back(itemid);
  if (type != jiaoyiConst::Item_Up && it != ownItems_.end()) ownItems_.erase(it);
  m_operatorType = jiaoyiConst::Operator_UnLock;
  fireGlobalEvent(core::Event::Trade_ItemInfo_Synchro, pair("type", type, "itemid", itemid));
}

void jiaoyiModel::set_trade_own_money(int64_t money, int64_t gold) {
  ownMoney_ = {money, gold};
  m_operatorType = jiaoyiConst::Operator_UnLock;
  // The same event as for the partner's amounts; the window redraws both sides on it.
  fireGlobalEvent(core::Event::Trade_Item_UpdateOtherMoney, pair("money", money, "gold", gold));
}

void jiaoyiModel::set_trade_end(bool result) {
  m_tradeEnd = result;
  // Needs the partner's pid, so it must run before clearTrade() sets it to 0. The clearing in turn
  // must precede the event: the window closes on it, and its destructor would otherwise see an
  // open trade and send trade_end.
  removeApply(m_tradePlayer.pid);
  clearTrade();
  if (BagController* bag = BagController::instance()) bag->otherDelTradeItem(0, true);
  fireGlobalEvent(core::Event::Trade_Item_End, Value::table({{"result", Value(result)}}));
}

}  // namespace game
