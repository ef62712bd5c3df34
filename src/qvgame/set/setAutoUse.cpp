/*
 * Turns bag records, attribute changes and timer ticks into item use and shop purchases. onItem
 * and onPlayerData do nothing more than update the potion model until the settings are loaded,
 * then lead to hpCheck, mpCheck and buyCheck. The two drinking checks share one cooldown, ypcd_,
 * and each sent potion arms a timer that runs the same check again. buyCheck judges the stock,
 * purchase sends the order or parks it in moneyEvent_, and moneyWatch retries parked orders when a
 * fitting attribute changes.
 */
#include "qvgame/set/setAutoUse.h"

#include "config/AttributeConsts.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/model/setModel.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

using core::Value;
namespace A = AttributeConsts;

double now() { return core::TimerManager::instance().getCurrentTime(); }

// The currencies of the shop (price_types) whose balance a money attribute
// is part of: ingots (0) count bound ones too, coins (3) bound coins too.
bool moves(int64_t attributeId, int64_t currency) {
  // One attribute can concern two currencies: a change of bound coins wakes orders priced in 1 and
  // in 3, while unbound coins wake 3 alone.
  switch (attributeId) {
    case A::_ROLEATTRIB_GOLD: return currency == 0;
    case A::_ROLEATTRIB_GOLD_BIND: return currency == 0 || currency == 5;
    case A::_ROLEATTRIB_MONEY: return currency == 3;
    case A::_ROLEATTRIB_MONEY_BIND: return currency == 1 || currency == 3;
    default: return false;
  }
}

// The bag's answers; an empty bag while the inventory's controller is not made.
std::vector<int64_t> bagItemsOf(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemsById(itemType) : std::vector<int64_t>{};
}
int64_t bagCountOf(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(itemType) : 0;
}

int64_t scrollOf(int kind) { return kind == setAutoUse::kRecall ? setAutoUse::kRecallScroll : setAutoUse::kRandomScroll; }

}  // namespace

int64_t setAutoUse::setting(int64_t key) const { return ctx_.model().getValueByKey(key); }

void setAutoUse::useItem(int64_t itemId) {
  core::Network::instance().sendMsg("use_item", {Value(itemId), Value(0), Value(0)});  // count 0: one
}

void setAutoUse::cancel(core::TimerId& id) {
  if (id != core::kNoTimer) core::TimerManager::instance().removeTimer(id);
  // An empty slot must read kNoTimer, because randomUse compares recallTimer_ with it to learn
  // whether a delayed recall is pending.
  id = core::kNoTimer;
}

void setAutoUse::later(core::TimerId& slot, double seconds, void (setAutoUse::*step)()) {
  // The callback holds a weak pointer, which expires with alive_ when the object dies. It is
  // tested before `this` or the slot's address is touched.
  std::weak_ptr<bool> alive = alive_;
  core::TimerId* where = &slot;
  slot = core::TimerManager::instance().safeDelayToTime(slot, [this, alive, where, step](double) {
    if (alive.expired()) return;
    *where = core::kNoTimer;
    (this->*step)();
  }, seconds);
}

void setAutoUse::delayedRecall() {
  // The bag is read again here because the bought scroll had not arrived when the timer was set.
  // With none in the bag nothing is used.
  const std::vector<int64_t> bought = bagItemsOf(kRecallScroll);
  if (!bought.empty()) useItem(bought.front());
  suiji_ = true;
}

void setAutoUse::delayedRandom() {
  const std::vector<int64_t> bought = bagItemsOf(kRandomScroll);
  if (!bought.empty()) useItem(bought.front());
}

void setAutoUse::reset() {
  moneyEvent_.clear();
  ypcd_ = 0;
  huicheng_ = suiji_ = false;
  // The loop goes over addresses so that cancel can write kNoTimer into the members themselves.
  for (core::TimerId* t : {&hpTimer_, &mpTimer_, &recallTimer_, &randomTimer_}) cancel(*t);
}

void setAutoUse::onItem(const Value& record) {
  if (record.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
  const int64_t type = record.get("item_type").asInt();
  if (setModel::isPotion(type)) {
    // The model takes the record even before the settings are loaded; only the reactions below
    // wait for them.
    ctx_.model().updatePotion(record);
    if (!ctx_.loaded()) return;
    buyCheck(kPotions);
    // The order decides who drinks when both are low: mpCheck sends its potion and moves ypcd_
    // ahead, so hpCheck then skips its own potion and goes on to the scrolls.
    mpCheck();
    hpCheck();
  } else if (type == kRecallScroll || type == kRandomScroll) {
    if (ctx_.loaded()) buyCheck(type == kRecallScroll ? kRecall : kRandom);
  }
}

void setAutoUse::onPlayerData(const Value& change) {
  if (!ctx_.loaded()) return;
  switch (change.get("key").asInt()) {
    case A::_ROLEATTRIB_MONEY_BIND:
    case A::_ROLEATTRIB_GOLD:
    case A::_ROLEATTRIB_GOLD_BIND:
    case A::_ROLEATTRIB_MONEY: moneyWatch(change.get("key").asInt()); break;
    case A::_ROLEATTRIB_HP:
    case A::_ROLEATTRIB_MAXHP: hpCheck(); break;
    case A::_ROLEATTRIB_MP: mpCheck(); break;
    default: break;
  }
}

void setAutoUse::hpCheck() {
  const MainPlayData& p = MainPlayData::instance();
  const double hp = p.attr("hp").asNumber(), maxHp = p.attr("maxHp").asNumber();
  if (maxHp <= 0) return;  // no record of the player yet
  const double percent = hp * 100 / maxHp;
  // The comparison is strict. With a threshold of 50, 600 of 1200 HP gives 50 and no potion, while
  // 588 gives 49 and drinks.
  if (!GameData::instance().isCleanScene() && hp != maxHp && now() >= ypcd_ &&
      percent < static_cast<double>(setting(setConst::BH_HP_VALUE))) {
    const Value potion = ctx_.model().getHpYaoping();
    if (!potion.isNil()) {
      ypcd_ = now() + 1;
      useItem(potion.get("item_id").asInt());
      // The repeat comes 1.2 seconds later, past the one-second cooldown. A repeat inside the
      // cooldown would drink nothing and arm no further timer.
      later(hpTimer_, 1.2, &setAutoUse::hpCheck);
    } else if (!moneyEvent_.count(kPotions)) {
      buyCheck(kPotions);
    }
  }
  if (!ctx_.hasMainPlayer || !ctx_.hasMainPlayer()) return;
  const double recallAt = static_cast<double>(setting(setConst::BH_HC_VALUE));
  // huicheng_ latches the recall. With recallAt 30, a fall to 25 reads one scroll, a further fall
  // to 20 does nothing, exactly 30 keeps the flag, and 31 clears it for the next fall.
  if (setting(setConst::BH_LEFT_ID + 3) == 1 && !huicheng_ && percent < recallAt) {
    huicheng_ = true;
    recallUse();
  }
  if (percent > recallAt) huicheng_ = false;
  const double randomAt = static_cast<double>(setting(setConst::BH_SJ_VALUE));
  // This test must follow the recall, because recallUse sets suiji_ when it reads a scroll and so
  // holds back the random one in the same pass.
  if (setting(setConst::BH_LEFT_ID + 4) == 1 && !suiji_ && percent < randomAt) {
    suiji_ = true;
    randomUse();
  }
  if (percent > randomAt) suiji_ = false;
}

void setAutoUse::mpCheck() {
  const MainPlayData& p = MainPlayData::instance();
  const double mp = p.attr("mp").asNumber(), maxMp = p.attr("maxMp").asNumber();
  if (now() < ypcd_ || (mp != 0 && mp == maxMp) || maxMp <= 0) return;
  if (mp * 100 / maxMp >= static_cast<double>(setting(setConst::BH_MP_VALUE))) return;
  const Value potion = ctx_.model().getMpYaoping();
  if (!potion.isNil()) {
    moneyEvent_.erase(kPotions);
    ypcd_ = now() + 1;
    useItem(potion.get("item_id").asInt());
    later(mpTimer_, 1.2, &setAutoUse::mpCheck);
  } else if (!moneyEvent_.count(kPotions)) {
    buyCheck(kPotions);
  }
}

void setAutoUse::recallUse() {
  const std::vector<int64_t> scrolls = bagItemsOf(kRecallScroll);
  if (bagCountOf(kRecallScroll) > 0 && !scrolls.empty()) {
    // Both delayed reads are dropped, or a timer left from an earlier purchase would use a second
    // scroll.
    cancel(recallTimer_);
    cancel(randomTimer_);
    useItem(scrolls.front());
    suiji_ = true;  // home again: the random scroll is not needed in this spell
  } else if (setting(setConst::BH_RIGHT_ID + 3) == 1) {
    // The half second gives the bag time to receive the scroll. An order that was only parked sets
    // no timer, so a scroll bought later by moneyWatch is just stocked.
    if (buyCheck(kRecall)) later(recallTimer_, 0.5, &setAutoUse::delayedRecall);
  } else {
    TipController::instance().showTip("回城石不足");
  }
}

void setAutoUse::randomUse() {
  const std::vector<int64_t> scrolls = bagItemsOf(kRandomScroll);
  if (bagCountOf(kRandomScroll) > 0 && !scrolls.empty()) {
    cancel(recallTimer_);
    cancel(randomTimer_);
    useItem(scrolls.front());
  } else if (setting(setConst::BH_RIGHT_ID + 4) == 1) {
    // A pending delayed recall takes precedence: the random scroll is still bought, but no read is
    // scheduled for it.
    if (buyCheck(kRandom) && recallTimer_ == core::kNoTimer) later(randomTimer_, 0.5, &setAutoUse::delayedRandom);
  } else {
    TipController::instance().showTip("随机石不足");
  }
}

bool setAutoUse::buyCheck(int kind) {
  // The parked order goes first and purchase parks it again if money is still short, so no entry
  // outlives a changed price, a refilled stock or a switched-off setting.
  moneyEvent_.erase(kind);
  if (kind == kPotions) {
    if (setting(setConst::XT_AUTO_BUY_MED) != 1 || ctx_.model().getYaopingCount() >= kPotionStock) return false;
  } else {
    if (setting(setConst::BH_RIGHT_ID + kind) != 1) return false;
    const Value row = BagController::getShopConfig().first;
    // buy_num_min is both the restocking level here and the lot size in purchase: with a value of
    // 5, a bag of 4 buys 5 more and a bag of 5 buys none.
    if (row.isNil() || bagCountOf(scrollOf(kind)) >= row.get("buy_num_min").get(kind).asInt()) return false;
  }
  return purchase(kind) == Bought::Sent;
}

// The shop row's lot of a goods slot, bought when the money of its currency covers it.
setAutoUse::Bought setAutoUse::purchase(int slot) {
  const auto [row, index] = BagController::getShopConfig();
  if (row.isNil()) return Bought::Nothing;
  const int64_t count = row.get("buy_num_min").get(slot).asInt();
  const int64_t currency = row.get("price_types").get(slot).asInt();
  const double cost = row.get("price_vals").get(slot).asNumber() * static_cast<double>(count);
  if (count <= 0) return Bought::Nothing;
  const std::optional<double> money = MainPlayData::instance().getPlayerMoneyByType(currency);
  // An unknown balance counts as too little, so the order is parked with its full cost, for
  // example 5 pieces at 200 as 1000.
  if (money && *money >= cost) {
    core::Network::instance().sendMsg("buy_personal_shop_item", {Value(index), Value(int64_t{slot}), Value(count)});
    return Bought::Sent;
  }
  moneyEvent_[slot] = {currency, cost};
  return Bought::Short;
}

void setAutoUse::moneyWatch(int64_t attributeId) {
  // The kinds are collected first because buyCheck erases from moneyEvent_ and may insert again,
  // which would invalidate the iterator of the loop above.
  std::vector<int> ready;
  for (const auto& [kind, pending] : moneyEvent_) {
    if (!moves(attributeId, pending.currency)) continue;
    const std::optional<double> money = MainPlayData::instance().getPlayerMoneyByType(pending.currency);
    if (money && *money >= pending.cost) ready.push_back(kind);
  }
  for (int kind : ready) buyCheck(kind);  // drops the pending entry first
}

}  // namespace game
