/*
 * Connects the trade messages of the server, the trade model and the screen. Each incoming message
 * is unpacked here and passed to the model, which stores it and fires a Trade_* event; the
 * controller listens to three of these to open the trade window and to keep the main-screen tip
 * right. Requests go the other way and change nothing locally, so what the views show as offered
 * is what the server has reported back. The queries combine the model's state with the bag's
 * records.
 */
#include "qvgame/jiaoyi/jiaoyiController.h"

#include <algorithm>

#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/jiaoyi/constData/jiaoyiConst.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::jiaoyi, {.dic = "jiaoyi",
                                          .ctrl = "jiaoyiController",
                                          .model = "jiaoyiModel",
                                          .protocol = std::vector<int64_t>{18010, 18011, 18012, 18013, 18014, 18015,
                                                                           18016, 18017, 18018}});
CLIENT_REGISTER_CONTROLLER("qvgame.jiaoyi.jiaoyiController", jiaoyiController);

namespace {
using core::Value;
void send(std::string_view name, std::vector<Value> args = {}) { core::Network::instance().sendMsg(name, args); }
int64_t u(const core::NetMessage& m, const char* f) { return m.get(f).asInt(); }
}  // namespace

// The result can be null, and the views test it before each use.
jiaoyiController* jiaoyiController::instance() { return Globals::instance().as<jiaoyiController>("jiaoyiController"); }

void jiaoyiController::ctor(int) {
  bindSocketHandler("trade_apply", &jiaoyiController::trade_apply);
  bindSocketHandler("del_trade_apply", &jiaoyiController::del_trade_apply);
  bindSocketHandler("trade_create", &jiaoyiController::trade_create);
  bindSocketHandler("trade_operator", &jiaoyiController::trade_operator);
  bindSocketHandler("trade_set_money", &jiaoyiController::trade_set_money);
  bindSocketHandler("trade_set_item", &jiaoyiController::trade_set_item);
  bindSocketHandler("trade_own_item", &jiaoyiController::trade_own_item);
  bindSocketHandler("trade_own_money", &jiaoyiController::trade_own_money);
  bindSocketHandler("trade_end", &jiaoyiController::trade_end);
}

// Goes through modelOrNull() because model() raises when there is no model, which must not happen
// during teardown.
void jiaoyiController::dtor() {
  if (jiaoyiModel* m = modelOrNull()) m->dtor();
}

void jiaoyiController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Trade_Item_Start, &jiaoyiController::openTradeView);
  const auto key = core::HandlerKey::token(this);
  // Both events recompute the tip from the list itself, so their order and repeats do not matter.
  addGlobalEventHandler(core::Event::Trade_Item_Apply, key, [this](const Value&) { setApplyTradeTips(); });
  addGlobalEventHandler(core::Event::Trade_Item_DelApply, key, [this](const Value&) { setApplyTradeTips(); });
}

jiaoyiModel* jiaoyiController::modelOrNull() const {
  // The cast gives null both when no model exists and when it is of another class. The const_cast
  // is there to call getModel() from const queries.
  return dynamic_cast<jiaoyiModel*>(const_cast<jiaoyiController*>(this)->getModel());
}

jiaoyiModel& jiaoyiController::model() const {
  jiaoyiModel* m = modelOrNull();
  if (!m) platform::raise("the trade model is missing");
  return *m;
}

// ---------------------------------------------------------------- server messages

void jiaoyiController::trade_apply(const core::NetMessage& m) {
  const int64_t userid = u(m, "userid");
  // With trades declined in the settings the refusal goes out at once and the application never
  // reaches the model, so neither the list nor the tip shows it.
  if (setController* set = setController::instance(); set && set->isJujueJaoyi()) {
    send_trade_create(jiaoyiConst::Create_Refuse, userid);
    return;
  }
  model().set_trade_apply(userid, m.get("name").toText());
}

void jiaoyiController::del_trade_apply(const core::NetMessage& m) { model().del_trade_apply(u(m, "userid")); }

void jiaoyiController::trade_create(const core::NetMessage& m) {
  // The values follow the field order of TradePartner: pid, name, level. Swapping the two numbers
  // would still compile.
  model().set_trade_create({u(m, "userid"), m.get("name").toText(), u(m, "level")});
}

void jiaoyiController::trade_operator(const core::NetMessage& m) { model().set_trade_operator(u(m, "type")); }
void jiaoyiController::trade_set_money(const core::NetMessage& m) {
  model().set_trade_set_money(u(m, "money"), u(m, "gold"));
}
void jiaoyiController::trade_set_item(const core::NetMessage& m) {
  model().set_trade_set_item(u(m, "type"), u(m, "itemid"));
}
void jiaoyiController::trade_own_item(const core::NetMessage& m) {
  model().set_trade_own_item(u(m, "type"), u(m, "itemid"));
}
void jiaoyiController::trade_own_money(const core::NetMessage& m) {
  model().set_trade_own_money(u(m, "money"), u(m, "gold"));
}

void jiaoyiController::trade_end(const core::NetMessage& m) {
  // The model is cleared for either result; only a success brings a tip.
  const bool result = m.get("result").truthy();
  model().set_trade_end(result);
  if (result) TipController::instance().showTip("交易成功");
}

void jiaoyiController::openTradeView(const Value&) {
  // A trade window already open is left as it is.
  if (!core::UI::instance().isOpened("jiaoyiView")) core::UI::instance().open("jiaoyiView");
}

void jiaoyiController::setApplyTradeTips() {
  HudController* hud = HudController::instance();
  if (!hud) return;
  const HudDefine::TipIcon& icon = HudDefine::ChatViewTips().at("trade");
  // The null test must come first, since model() raises without a model. A missing model counts as
  // no applications and takes the icon away.
  if (modelOrNull() && !model().applies().empty())
    hud->addMainTipIcon(icon);
  else
    hud->removeMainTipIcon(icon);
}

// ---------------------------------------------------------------- requests

bool jiaoyiController::send_trade_create(int64_t type, int64_t userid) {
  // The check covers all three kinds, so on a cross server an agreement or a refusal is held back
  // too, with the same tip. False means that nothing was sent.
  if (GameData::instance().isKuaFu()) {
    TipController::instance().showTip("跨服禁止交易");
    return false;
  }
  send("trade_create", {Value(type), Value(userid)});
  return true;
}

void jiaoyiController::send_trade_operator(int64_t type) { send("trade_operator", {Value(type)}); }
// Both amounts travel in each message and are plain counts: coins are already multiplied out of
// their units of ten thousand by the amount entry.
void jiaoyiController::send_trade_set_money(int64_t money, int64_t gold) {
  send("trade_set_money", {Value(money), Value(gold)});
}
void jiaoyiController::send_trade_set_item(int64_t type, int64_t itemid) {
  send("trade_set_item", {Value(type), Value(itemid)});
}
void jiaoyiController::send_trade_end() { send("trade_end"); }

// ---------------------------------------------------------------- queries

std::vector<TradeApply>& jiaoyiController::get_trade_apply() { return model().applies(); }
// Returned by value, so a caller keeps its copy when the model clears the trade.
TradePartner jiaoyiController::get_trade_create() const { return model().partner(); }
// Empty from the start of a trade until the partner's first operation or the first change of
// either offer.
std::optional<int64_t> jiaoyiController::get_trade_operator() const { return model().otherOperator(); }
std::pair<int64_t, int64_t> jiaoyiController::get_trade_set_money() const { return model().otherMoney(); }

std::vector<Value> jiaoyiController::getCanTraceItemData() const {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  // Either bit alone keeps a record out: the test below wants both to be 0.
  constexpr int64_t kept = BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE | BagConst::ITEM_FLAG::ITEMFLAG_CIRCULATE_DISABLE;
  for (const auto& [grid, r] : bag->getBagData())
    if ((r.get("flag").asInt() & kept) == 0) out.push_back(r);
  return out;
}

std::vector<Value> jiaoyiController::getOtherTradeItem() const {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (const auto& [grid, r] : bag->getTradeItemData()) out.push_back(r);
  // The stable sort keeps equal types in the bag's order: types 5, 9, 5 come out as 9, 5, 5 with
  // the fives unswapped. The trade window draws a slot and later looks it up by index through
  // separate calls, so the order has to repeat.
  std::stable_sort(out.begin(), out.end(), [](const Value& a, const Value& b) {
    return a.get("item_type").asInt() > b.get("item_type").asInt();
  });
  return out;
}

// Removes without an event; the caller has to dispatch Trade_Item_DelApply for the tip and the
// list to follow.
void jiaoyiController::clearApplyPlayer(int64_t pid) { model().removeApply(pid); }

}  // namespace game
