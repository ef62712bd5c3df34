/*
 * Works out what the shop offers and which page badges stand, from the shop tables and the
 * player's module records in MainPlayData. Product rows are filtered by server day, merges, job
 * and purchase counts, and the key page * 100 + row id ties a table row to its count. Global
 * events recompute the flags in pageRed_, which the red-dot checks read back. The mystery page
 * takes its own path: the constructor indexes its goods by stage, group and index, and the slot
 * methods look the player's record up in that index.
 */
#include "qvgame/mall/MallController.h"

#include <algorithm>
#include <limits>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::mall, {.dic = "mall", .ctrl = "MallController"});
CLIENT_REGISTER_CONTROLLER("qvgame.mall.MallController", MallController);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace MD = MallDefine;
int64_t field(const Value& row, const char* name) { return row.get(name).asInt(); }
// The store asks the shop's day filter of every purchase-count record, from the first record on.
const bool kFilterRegistered = [] {
  // The lambda runs once during static initialisation; the bool only gives it something to
  // initialise, and ctor mentions it so that it counts as used.
  MainPlayData::setClearPredicate(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT,
                                  [](const Value& record) { return MallController::clearModule(record); });
  return true;
}();
// The shop's badges stand only once the shop is open to the player.
bool shopOpen() {
  // The null test has to come first: the badge checks dereference instance() as soon as this
  // returns true.
  return MallController::instance() != nullptr && TransportUtil::instance().is_open_sys(Value(MD::SYS_ID));
}
}  // namespace

// The numbers are MallPageConst pages: 3 score, 6 VIP, 1 mystery, 4 prestige.
CLIENT_RED_DOT_CHECK("checkMallScoreRed", [] { return shopOpen() && MallController::instance()->checkMallPageRed(3); });
CLIENT_RED_DOT_CHECK("checkMallVipRed", [] { return shopOpen() && MallController::instance()->checkMallPageRed(6); });
CLIENT_RED_DOT_CHECK("checkMallMysteryRed", [] { return shopOpen() && MallController::instance()->checkMallPageRed(1); });
CLIENT_RED_DOT_CHECK("checkMallPrestigeRed", [] { return shopOpen() && MallController::instance()->checkMallPageRed(4); });

// Negative input gives nothing. The overflow test divides instead of multiplying, so it cannot
// overflow itself, and the zero test keeps it from dividing by zero. A price of 200 and 3 units
// give 600.
std::optional<int64_t> mallCost(int64_t unitPrice, int64_t units) {
  if (unitPrice < 0 || units < 0) return std::nullopt;
  if (unitPrice != 0 && units > std::numeric_limits<int64_t>::max() / unitPrice) return std::nullopt;
  return unitPrice * units;
}

// A cost that mallCost rejects counts as not affordable. With a balance of 500 and a price of 200,
// 2 units pass (400) and 3 do not (600).
bool mallAffords(double balance, int64_t unitPrice, int64_t units) {
  const std::optional<int64_t> cost = mallCost(unitPrice, units);
  return cost && balance >= static_cast<double>(*cost);
}

MallController* MallController::instance() { return Globals::instance().as<MallController>("MallController"); }

// The mystery goods index is built here and nowhere else, so the config tables must be readable
// before the controller is constructed.
void MallController::ctor(int) {
  (void)kFilterRegistered;
  pageRed_[1] = false;
  coverItemFormat();
}

void MallController::dtor() {
  pageRed_.clear();
  enterFinish_ = false;
}

// The VIP badge depends on both the module records and the VIP level, which arrive through
// different events, so both are listened to.
void MallController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &MallController::onModuleChange);
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &MallController::onEnterGame);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &MallController::onPlayerData);
}

void MallController::onEnterGame(const Value&) {
  // Arms the single recomputation that onModuleChange does on the first score record after entry.
  enterFinish_ = true;
  initPageRedTag();
}

void MallController::onModuleChange(const Value& args) {
  const int64_t type = args.get("type").asInt();
  if (type == MT::MODULE_TYPE_USER_MALL_BUY_LIMIT) {
    setVipPageRed();
  } else if (type == MT::MODULE_TYPE_SCORE_CURRENCY) {
    // One-shot: the first score change after entry recomputes the pages, and clearing the flag
    // makes later ones pass without effect.
    if (enterFinish_) {
      initPageRedTag();
      enterFinish_ = false;
    }
  } else if (type == MT::MODULE_TYPE_Mall_VIP) {
    setVipPageRed();
  }
}

void MallController::onPlayerData(const Value& args) {
  // The event carries an attribute number; the table turns it into a name, and numbers it does not
  // list are ignored.
  auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(args.get("key").asInt()));
  if (it != AttributeConsts::ATTR_DATA_LIST.end() && it->second == "vipLevel") setVipPageRed();
}

// For product rows the key is page * 100 + row id, so row 7 of page 3 is counted under 307. Row
// ids must stay below 100, or a key would run into the next page's range.
int64_t MallController::getLimmitCount(int64_t key) {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT).get(key).asInt();
}

// A limit of zero or less means no limit. Otherwise the remainder is held at 0, so a count above
// the limit reads as sold out: limit 5 with 3 bought leaves 2, with 7 bought leaves 0.
int64_t MallController::getCanBuyNum(int64_t page, const Value& row) const {
  if (!row.isTable()) return 0;
  const int64_t limit = field(row, "limit_nums");
  if (limit <= 0) return MD::UNLIMITED;
  return std::max<int64_t>(limit - getLimmitCount(page * 100 + field(row, "id")), 0);
}

// A non-zero item_type applies to every job; only when it is 0 is the item looked up by the
// player's job in prof_items.
int64_t MallController::rowItem(const Value& row) {
  const int64_t t = field(row, "item_type");
  if (t != 0) return t;
  return row.get("prof_items").get(MainPlayData::instance().getPlayerJob().asInt()).asInt();
}

std::vector<Value> MallController::getPageItemData(int64_t page) const {
  std::vector<Value> kept;
  const Value rows = ConfigManager::getConfig("MallItemData").get(page);
  if (!rows.isTable()) return kept;
  GameData& gd = GameData::instance();
  const int64_t openDay = gd.getServerStartDay();
  // A negative merge day is raised to 0, so on an unmerged server a row with merge_times 0 and
  // merge_day 0 still passes.
  const int64_t mergeDay = std::max<int64_t>(0, gd.getServerMergetDay());
  const int64_t merges = gd.getServerMergetCnt();
  const int64_t job = MainPlayData::instance().job;
  int64_t rich = 0;
  std::vector<Value> all;
  // Walking the keys in order fixes which precious rows are picked below and how rows of equal
  // order are placed.
  for (const core::Key& k : rows.asTable()->sortedKeys()) all.push_back(rows.get(k));
  for (const Value& row : all) {
    // The merge day counts only when the merge count is equal. A row with merge_times 1 and
    // merge_day 3 opens on day 3 after the first merge, but at once on a server merged twice.
    const bool mergeOk = merges > field(row, "merge_times") ||
                         (merges == field(row, "merge_times") && mergeDay >= field(row, "merge_day"));
    if (!mergeOk) continue;
    if (field(row, "prof") != 0 && field(row, "prof") != job) continue;
    if (openDay < field(row, "open_day")) continue;
    const int64_t count = getLimmitCount(page * 100 + field(row, "id"));
    const int64_t kind = field(row, "rich_item");
    // Kind 1 rows show only while unbought and at most MAX_RICH_SHOWN at a time, so buying one
    // makes room for the next. They are counted in key order, before the sort by display order,
    // and only after the filters above have passed. Kinds from 2 up also vanish once bought, but
    // have no cap.
    if (kind == 1) {
      if (count != 0 || rich >= MD::MAX_RICH_SHOWN) continue;
      ++rich;
    } else if (kind >= 2 && count != 0) {
      continue;
    }
    kept.push_back(row);
  }
  // The sort must be stable so that rows with the same order keep their table order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Value& a, const Value& b) { return field(a, "order") < field(b, "order"); });
  if (page == MD::MallPageConst::Page_Score) return dealTheMedalEquip(kept);
  return kept;
}

// Shows medals one step at a time: the first pass finds the level of the last bought medal in row
// order, the second drops every medal except the one a level above it. With none bought level 1 is
// offered; with levels 1 and 2 bought, level 3. The rows should therefore come in rising medal
// level. The 300 is page 3 * 100, which ties this to the score page.
std::vector<Value> MallController::dealTheMedalEquip(const std::vector<Value>& rows) const {
  int64_t bought = 0;
  for (const Value& row : rows)
    if (BagController::judge_is_medal_equip(field(row, "item_type")) && getLimmitCount(300 + field(row, "id")) >= 1)
      bought = BagController::getEquipLevelByItemType(field(row, "item_type"));
  std::vector<Value> out;
  for (const Value& row : rows) {
    const int64_t t = field(row, "item_type");
    if (!BagController::judge_is_medal_equip(t) || BagController::getEquipLevelByItemType(t) == bought + 1)
      out.push_back(row);
  }
  return out;
}

// Uses find, so a page whose flag was never set reads as false and no entry is added.
bool MallController::checkMallPageRed(int64_t page) const {
  auto it = pageRed_.find(page);
  return it != pageRed_.end() && it->second;
}

// A mark of 1 under a VIP level silences the badge for that level.
bool MallController::checkVip_Red(int64_t level) const {
  return MainPlayData::instance().getVip() >= level && getMallVIpRedTag(level) != 1;
}

int64_t MallController::getMallVIpRedTag(int64_t level) {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_Mall_VIP).get(level).asInt();
}

void MallController::setVipPageRed() {
  // The flag is lowered first, so a missing table or a walk without a match leaves the badge off.
  pageRed_[MD::MallPageConst::Page_Vip] = false;
  const Value rows = ConfigManager::getConfig("MallItemData").get(MD::MallPageConst::Page_Vip);
  if (!rows.isTable()) return;
  const int64_t vip = MainPlayData::instance().getVip();
  for (const core::Key& k : rows.asTable()->sortedKeys()) {
    const Value row = rows.get(k);
    const int64_t need = field(row, "req_vip");
    // A row raises the badge when it is unbought, asks for a VIP level the player has reached, and
    // that level is not marked. For row 2 asking VIP 3, count 602 must be 0 and the mark of level
    // 3 must not be 1.
    if (getLimmitCount(600 + field(row, "id")) == 0 && need > 0 && vip > 0 && vip >= need && checkVip_Red(need)) {
      pageRed_[MD::MallPageConst::Page_Vip] = true;
      return;
    }
  }
}

void MallController::setMallVIpRedTag(int64_t level, int64_t value) {
  // Only levels from 1 to the player's own can be marked; other calls do nothing.
  if (level <= 0 || level > MainPlayData::instance().getVip()) return;
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{MT::MODULE_TYPE_Mall_VIP}), Value::array({Value(level)}),
                                                        Value::array({Value(value)}), Value::array(), Value::array()});
  // The local record is updated along with the message, so the recomputation that follows already
  // sees the new mark. It has to stay before setVipPageRed.
  MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_Mall_VIP, level, Value(value));
  setVipPageRed();
}

void MallController::initPageRedTag() {
  const std::pair<int64_t, int64_t> pages[] = {{MD::MallPageConst::Page_Score, MainPlayData::instance().getScore()},
                                               {MD::MallPageConst::Page_Prestige, MainPlayData::instance().getPrestige()}};
  // One row that is still buyable and whose single unit the balance covers is enough for the
  // page's badge; the break leaves only the inner loop, so the other page is still checked.
  for (const auto& [page, balance] : pages)
    for (const Value& row : getPageItemData(page))
      if (getCanBuyNum(page, row) > 0 && balance >= field(row, "price_nums")) {
        pageRed_[page] = true;
        break;
      }
  setVipPageRed();
}

// The product page follows the window's tab (it is its own page view).
void MallController::changePage(int64_t page) {
  // When no such view is open the cast gives null and the call does nothing.
  if (auto* v = dynamic_cast<MallProductPageApi*>(getView("newMallView"))) v->updateView(page);
}

bool MallController::clearModule(const Value& record) {
  const Value ints = record.get("IntValues");
  if (!ints.isTable()) return false;
  // Key 0 is compared with the current day; a record of today is left untouched.
  if (ints.get(0).asInt() == GameData::instance().getCurrentDay()) return false;
  const Value rows = ConfigManager::getConfig("MallItemData");
  std::vector<core::Key> drop;
  for (const core::Key& k : ints.asTable()->sortedKeys()) {
    if (!k.isInt()) continue;
    const int64_t key = k.asInt();
    if (key == 1) continue;
    const Value row = rows.get(key / 100).get(key % 100);
    // Key 307 splits into page 3 and row 7. Counts of rich_item rows survive the day change
    // because getPageItemData hides a bought row by its count; without it the row would be offered
    // again.
    if (key >= 100 && row.isTable() && field(row, "rich_item") > 0) continue;
    drop.push_back(k);
  }
  // Keys are removed only after the walk over them has ended.
  Value live = ints;
  for (const core::Key& k : drop) live.set(k, Value());
  return false;
}

int64_t MallController::getStageIndex() const {
  const Value stages = ConfigManager::getConfig("MeteryShopData");
  if (!stages.isTable()) return 1;
  GameData& gd = GameData::instance();
  const int64_t merges = gd.getServerMergetCnt();
  const int64_t mergeDay = gd.getServerMergetDay(), openDay = gd.getServerStartDay();
  for (const core::Key& k : stages.asTable()->sortedKeys()) {
    const Value row = stages.get(k);
    // A merged server is matched by merge count and merge day, an unmerged one by opening day
    // alone. Both ends of a range are included and the first matching stage in key order wins;
    // with no match the stage is 1.
    const bool match = merges > 0 ? field(row, "merge_times_begin") <= merges && merges <= field(row, "merge_times_end") &&
                                        field(row, "begin_day") <= mergeDay && mergeDay <= field(row, "end_day")
                                  : field(row, "begin_day") <= openDay && openDay <= field(row, "end_day");
    if (match) return k.isInt() ? k.asInt() : 1;
  }
  return 1;
}

void MallController::coverItemFormat() {
  meteryShopCfg_.clear();
  const Value stages = ConfigManager::getConfig("MeteryShopItemData");
  if (!stages.isTable()) return;
  for (const core::Key& k : stages.asTable()->sortedKeys()) {
    if (!k.isInt()) continue;
    const Value list = stages.get(k);
    // The goods lists are numbered from 1. Two rows with the same stage, group and index share one
    // place, and the later one stays.
    for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
      const Value row = list.get(static_cast<int64_t>(i));
      meteryShopCfg_[k.asInt()][field(row, "group")][field(row, "index")] = row;
    }
  }
}

std::map<int64_t, Value> MallController::getShowItemData() const {
  std::map<int64_t, Value> slots;
  auto stage = meteryShopCfg_.find(getStageIndex());
  if (stage == meteryShopCfg_.end()) return slots;
  const Value rec = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_MYSTERY_SHOP);
  for (int64_t g = 1; stage->second.count(g); ++g) {
    // Slot g draws from group g, and the record's key g holds the index drawn. An unset or unknown
    // index leaves a gap in the map without ending this walk, while hasDiscoutUnBuy and
    // mysteryTotals stop at the first gap.
    const int64_t index = rec.get(g).asInt();
    if (index <= 0) continue;
    auto row = stage->second.at(g).find(index);
    if (row != stage->second.at(g).end()) slots[g] = row->second;
  }
  return slots;
}

// Key 100 of the record counts the redraws used: with 4 used, 95 are left.
int64_t MallController::getLeftFushCnt() {
  return MD::MYSTERY_REDRAWS - MainPlayData::instance().getModuleData(MT::MODULE_TYPE_MYSTERY_SHOP).get(100).asInt();
}

// The bought marks follow the six slot indexes in the same record, so slot 1 is at key 7 and slot
// 6 at key 12.
bool MallController::hasBuyItem(int64_t slot) {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_MYSTERY_SHOP).get(slot + 6).asInt() > 0;
}

bool MallController::hasBuyAllItems() const {
  if (MainPlayData::instance().getModuleInfo(MT::MODULE_TYPE_MYSTERY_SHOP).isNil()) return false;
  for (int64_t s = 1; s <= MD::MYSTERY_SLOTS; ++s)
    if (!hasBuyItem(s)) return false;
  return true;
}

// The discount is the percentage still paid, kept at slot + 20; a slot without one costs the full
// 100.
int64_t MallController::getItemDiscount(int64_t slot) {
  const Value v = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_MYSTERY_SHOP).get(slot + 20);
  return v.isNil() ? 100 : v.asInt();
}

// Slots are walked from 1 and stop at the first empty one.
bool MallController::hasDiscoutUnBuy() const {
  const auto slots = getShowItemData();
  for (int64_t s = 1; slots.count(s); ++s)
    if (!hasBuyItem(s) && getItemDiscount(s) <= MD::BARGAIN) return true;
  return false;
}

int64_t MallController::getNextFrushTime() {
  const double now = GameData::instance().getCurServerTime();
  for (int64_t hms : MD::MysFrushTime()) {
    // The moments are listed in ascending order, so the first one later than now is the next. At
    // 15:00 that is the 18:00 one; from 21:00 on the result is 0.
    const int64_t at = core::Time::getTimeStampByStr(Value(hms));
    if (static_cast<double>(at) > now) return at;
  }
  return 0;
}

int64_t MallController::mysteryFullPrice(const Value& goods) {
  const int64_t code = field(goods, "price_type");
  const Value item = ConfigManager::getItemData(goods.get("itemtype"));
  // Price type 0 takes the item's price_gold and 3 its price_money; other types give 0.
  const int64_t unit = code == 0 ? field(item, "price_gold") : code == 3 ? field(item, "price_money") : 0;
  return mallCost(unit, std::max<int64_t>(1, field(goods, "item_num"))).value_or(0);
}

int64_t MallController::mysteryPrice(const Value& goods, int64_t discount) {
  // Multiplying before dividing matters in integers: 99 at 50 gives 4950 / 100 = 49, while 50 /
  // 100 first would give 0.
  return mysteryFullPrice(goods) * discount / 100;
}

std::map<int64_t, int64_t> MallController::mysteryTotals() const {
  std::map<int64_t, int64_t> sums;
  const auto slots = getShowItemData();
  const int64_t vip = MainPlayData::instance().getVip();
  for (int64_t s = 1; slots.count(s); ++s) {
    const Value& goods = slots.at(s);
    // Bought slots and slots above the player's VIP level add nothing, and a currency with no slot
    // left has no entry. Diamond slots of 400 at 50 and 100 at 100 sum to 300 under key 0.
    if (hasBuyItem(s) || vip < field(goods, "req_vip_level")) continue;
    sums[field(goods, "price_type")] += mysteryPrice(goods, getItemDiscount(s));
  }
  return sums;
}

}  // namespace game
