/*
 * Joins the auction messages, the model and the two windows. A pushed listing is unpacked and
 * stored, then the open window is told to redraw and reads the lists back through the getters
 * here, which also send the query while received_ is false. Requests to list, buy or withdraw
 * change nothing locally: the lists follow only the messages the server pushes.
 */
#include "qvgame/paimai/paimaiController.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/paimai/constData/paimaiConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::paimai, {.dic = "paimai",
                                          .ctrl = "paimaiController",
                                          .model = "paimaiModel",
                                          .protocol = std::vector<int64_t>{18020, 18021}});
CLIENT_REGISTER_CONTROLLER("qvgame.paimai.paimaiController", paimaiController);

namespace {
using core::Value;
void send(std::string_view name, std::vector<Value> args = {}) { core::Network::instance().sendMsg(name, args); }
// Handed to the model's filter as a plain function, so the model needs neither the bag controller
// nor the item config.
paimaiModel::ItemFacts factsOf(int64_t itemType) {
  paimaiModel::ItemFacts f;
  f.equip = BagController::getItemType(itemType).first == BagConst::ITEM_TYPE::ITEM_TYPE_EQUIP;
  const Value row = ConfigManager::getItemData(Value(itemType));
  f.level = row.get("level_require").asInt();
  f.prof = row.get("prof_require").asInt();
  return f;
}
}  // namespace

paimaiController* paimaiController::instance() { return Globals::instance().as<paimaiController>("paimaiController"); }

void paimaiController::ctor(int) {
  bindSocketHandler("auction_item_info", &paimaiController::auction_item_info);
  bindSocketHandler("auction_del_item", &paimaiController::auction_del_item);
}

void paimaiController::dtor() {
  // Goes through modelOrNull because model() raises when there is no model. Clearing received_
  // along with the lists makes the next read ask the server again.
  if (paimaiModel* m = modelOrNull()) m->dtor();
  received_ = false;
}

paimaiModel* paimaiController::modelOrNull() const {
  return dynamic_cast<paimaiModel*>(const_cast<paimaiController*>(this)->getModel());
}

paimaiModel& paimaiController::model() const {
  paimaiModel* m = modelOrNull();
  if (!m) platform::raise("the auction model is missing");
  return *m;
}

void paimaiController::refreshWindow() const {
  // With no auction window to be found the cast gives null and nothing is redrawn; the model is up
  // to date either way for the next opening.
  if (auto* w = dynamic_cast<AuctionWindowApi*>(getView("paimaiView"))) w->updataItem();
}

void paimaiController::auction_item_info(const core::NetMessage& m) {
  // Set before the refresh: the redraw reads the lists through the getters, which would otherwise
  // send the query once more.
  received_ = true;
  Listing l;
  l.item_type = m.get("item_type").asInt();
  l.item_id = m.get("item_id").asInt();
  l.flag = m.get("flag").asInt();
  l.data = m.get("data");
  l.gold = m.get("gold").asInt();
  l.ownerId = m.get("ownerId").asInt();
  l.exdata = BagModel::buildExdata(l.data);
  l.price = l.gold;
  // A listing that was known already or refused causes no redraw.
  if (model().add(l, MainPlayData::instance().getPlayerId())) refreshWindow();
}

void paimaiController::auction_del_item(const core::NetMessage& m) {
  model().remove(m.get("item_id").asInt());
  refreshWindow();
}

const std::vector<Listing>& paimaiController::get_auction_item_info(int64_t ttype, int64_t job,
                                                                   std::pair<int64_t, int64_t> level) {
  if (!received_) send_auction_query_info();
  return model().filter(ttype, job, level, &factsOf);
}

std::vector<Listing>& paimaiController::get_my_auction() {
  if (!received_) send_auction_query_info();
  return model().mine();
}

int64_t paimaiController::getCanCellCout() const {
  const int64_t metem = MainPlayData::instance().getmetemLevel();
  // Below level 1 there are 4 slots, levels 1 to 3 give 5, 6 and 7 from the table, and a higher
  // level, such as 4, is not in the table and gives 8.
  if (metem < 1) return paimaiConst::kBaseCapacity;
  auto it = paimaiConst::CanSellNum().find(metem);
  return it == paimaiConst::CanSellNum().end() ? paimaiConst::kTopCapacity : it->second;
}

bool paimaiController::send_auction_add_item(int64_t itemid, int64_t amount, int64_t gold) {
  if (gold < 1 || gold > paimaiConst::kMaxPrice) {
    TipController::instance().showTip("请输入正确的价格");
    return false;
  }
  // With 4 slots and 4 own listings, 4 <= 4 refuses the fifth.
  if (getCanCellCout() <= static_cast<int64_t>(model().mine().size())) {
    TipController::instance().showTip("可上架位置不够");
    return false;
  }
  if (amount < 1) return false;
  send("auction_add_item", {Value(itemid), Value(amount), Value(gold)});
  return true;
}

void paimaiController::send_auction_query_info() { send("auction_query_info"); }
void paimaiController::send_auction_del_item(int64_t itemid) { send("auction_del_item", {Value(itemid)}); }
void paimaiController::send_auction_buy_item(int64_t itemid) { send("auction_buy_item", {Value(itemid)}); }

void paimaiController::showTips(const Value& record) {
  // Opened only when it is not there yet, so a second call refills the same dialog. The view is
  // looked up again afterwards, since only then can it be found.
  if (!getView("tipsPaimai")) core::UI::instance().open("tipsPaimai");
  if (auto* d = dynamic_cast<AuctionDialogApi*>(getView("tipsPaimai"))) d->updataInfo(record);
}

}  // namespace game
