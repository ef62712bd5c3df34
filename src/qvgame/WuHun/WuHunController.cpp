/*
 * Runs the martial soul feature between the server, the model and the windows. Incoming messages
 * are stored in the model first and then announced by events or handed to the registered reader.
 * Queries keep no cache: they combine bag records, player attributes, configuration rows and the
 * model at the moment of the call and leave most decisions to WuHunRules, and the badge predicates
 * poll these same queries. Actions only send requests; none of them changes worn souls, stars or
 * slots locally, so the result shows once the server's data arrive.
 */
#include "qvgame/WuHun/WuHunController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/Event.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/WuHun/model/WuHunModel.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

// The artifact records (266) are received here alone and handed on.
CLIENT_REGISTER_MODULE(ModuleId::WuHun, {.dic = "WuHun", .ctrl = "WuHunController", .model = "WuHunModel",
                                         .protocol = std::vector<int64_t>{266, 37500, 37501}});
CLIENT_REGISTER_CONTROLLER("qvgame.WuHun.WuHunController", WuHunController);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Turns a failed lookup into an empty value. Callers chain get and asInt on the result, so a
// missing row reads as 0 instead of throwing through a badge poll or a window.
Value row(std::string_view table, int64_t key) {
  try {
    return ConfigManager::getConfig(table, L(key));
  } catch (const std::exception&) {
    return Value();
  }
}
// Quality as the item configuration gives it. getWuhunColor takes it from a digit of the item type
// instead. The recycling and star-up filters use this one, the replacement list the other, so the
// two should not be swapped casually.
int64_t configuredQuality(int64_t itemType) { return ConfigManager::getItemColor(L(itemType)).asInt(); }
int64_t held(int64_t itemType) { return BagController::countInBag(itemType); }
bool featureOpen() { return TransportUtil::instance().is_open_sys(L(WuHunController::kFeature)); }
std::vector<Value> recordsOf(int64_t packageType) {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(packageType) : nullptr;
  if (grid)
    for (const auto& [g, rec] : *grid) out.push_back(rec);
  return out;
}
}  // namespace

// The badge predicates, polled while the feature is open for the player.
CLIENT_RED_DOT_CHECK("checkAttack_WhRed", [] { return featureOpen() && WuHunController::checkReplaceRed(1); });
CLIENT_RED_DOT_CHECK("checkDefent_WhRed", [] { return featureOpen() && WuHunController::checkReplaceRed(2); });
CLIENT_RED_DOT_CHECK("checkUpWuHunHouse", [] { return featureOpen() && WuHunController::check_whhouse_canUplv(); });
CLIENT_RED_DOT_CHECK("checkUpWuRecycle", [] { return WuHunController::checkUpWuRecycle(); });
CLIENT_RED_DOT_CHECK("checkWuHunUpStar", [] { return featureOpen() && WuHunController::check_wuhun_upstar_red(); });
CLIENT_RED_DOT_CHECK("checkPregnantRed", [] { return featureOpen() && WuHunController::checkPregnantRed(); });
CLIENT_RED_DOT_CHECK("check_shenqi_red", [] { return featureOpen() && WuHunController::check_wuhun_shenqi(); });

WuHunController* WuHunController::instance() { return Globals::instance().as<WuHunController>("WuHunController"); }

// Null when there is no model or it has another type, which is why callers test the result before
// using it.
WuHunModel* WuHunController::model() const {
  return dynamic_cast<WuHunModel*>(const_cast<WuHunController*>(this)->getModel());
}

void WuHunController::ctor(int) {
  bindSocketHandler("wuhun_pregnant_info", &WuHunController::wuhun_pregnant_info);
  bindSocketHandler("artifact_info", &WuHunController::artifact_info);
  bindSocketHandler("wuhun_award_tip", &WuHunController::wuhun_award_tip);
}

void WuHunController::dtor() {
  if (WuHunModel* m = model()) m->dtor();
}

// A function-local static exists from its first use, so a reader can register from another file's
// start-up code whatever the initialisation order. The reference lets the setter write the
// pointer. The reader is not owned: it must outlive its registration or withdraw by setting null.
ArtifactRecordReader*& WuHunController::reader() {
  static ArtifactRecordReader* r = nullptr;
  return r;
}

void WuHunController::setArtifactRecordReader(ArtifactRecordReader* r) {
  // Registering the same reader again is accepted, and null empties the place. Changing to another
  // reader therefore takes two calls, null first.
  if (r && reader() && reader() != r) throw std::logic_error("the artifact records have a reader already");
  reader() = r;
}

// ------------------------------------------------------------ messages

void WuHunController::wuhun_pregnant_info(const core::NetMessage& m) {
  // The three lists are parallel, one entry per slot. The model is filled before the event goes
  // out, so listeners that query on the event see the new slots.
  if (WuHunModel* md = model()) md->setPregnant(m.intList("ids"), m.intList("item_types"), m.intList("seconds"));
  core::EventBus::instance().dispatchEvent(core::Event::Update_WuHun_Pregnant);
}

void WuHunController::artifact_info(const core::NetMessage& m) {
  const std::vector<int64_t> types = m.intList("types"), levels = m.intList("levels");
  std::map<int64_t, int64_t> record;
  // A type without a matching level is recorded as 0 instead of being dropped: types {1, 2, 3}
  // with levels {4, 5} give 1 -> 4, 2 -> 5, 3 -> 0. A type listed twice keeps its last level.
  for (size_t i = 0; i < types.size(); ++i) record[types[i]] = i < levels.size() ? levels[i] : 0;
  const int64_t roleId = m.get("role_id").asInt();
  if (WuHunModel* md = model()) {
    // The player's own record is merged into what the model holds, while another player's is set
    // under the role id. Only the own record raises the event.
    if (roleId == MainPlayData::instance().getPlayerId()) {
      md->mergeOwnArtifacts(record);
      core::EventBus::instance().dispatchEvent(core::Event::Update_WuHun_ShenQi);
    } else {
      md->setOtherArtifacts(roleId, record);
    }
  }
  // The reader gets own and foreign records alike, after the model was updated, and also when
  // there is no model.
  if (ArtifactRecordReader* r = reader()) r->artifactRecord(roleId, record);
}

void WuHunController::wuhun_award_tip(const core::NetMessage&) { core::UI::instance().open("wuhun_get_stone"); }

// ------------------------------------------------------------ levels

int64_t WuHunController::soulLevel() { return MainPlayData::instance().attr("wuhun_level").asInt(); }
int64_t WuHunController::soulPower() { return MainPlayData::instance().attr("wuhun_sl").asInt(); }

int64_t WuHunController::starOf(const Value& record) {
  return record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_WUHUN_STAR_LEVEL).asInt();
}

WuHunRules::Soul WuHunController::soulOf(const Value& record) {
  WuHunRules::Soul s;
  s.id = record.get("item_id").asInt();
  s.type = record.get("item_type").asInt();
  s.grid = record.get("grid").asInt();
  s.star = starOf(record);
  // Type 0 means the record names no item, so the configuration is not asked for it.
  s.quality = s.type ? configuredQuality(s.type) : 0;
  return s;
}

// ------------------------------------------------------------ wearing

int64_t WuHunController::packageOf(int64_t kind) {
  // 0 stands for an unknown kind; worn and puOnWuhun test for it before going on.
  auto it = WuHunConst::viewPackageType.find(kind);
  return it == WuHunConst::viewPackageType.end() ? 0 : it->second;
}

// Keyed by the slot number of the record, so an empty slot has no entry and the map's size is the
// number of occupied slots. An unknown kind gives an empty map.
WuHunRules::Worn WuHunController::worn(int64_t kind) {
  WuHunRules::Worn w;
  if (!packageOf(kind)) return w;
  for (const Value& rec : recordsOf(packageOf(kind))) {
    const WuHunRules::Soul s = soulOf(rec);
    w[s.grid] = s;
  }
  return w;
}

bool WuHunController::isAllPutOn(int64_t kind) {
  return static_cast<int64_t>(worn(kind).size()) >= WuHunConst::EquipGridNum;
}

Value WuHunController::getEquipByPos(int64_t kind, int64_t slot) {
  for (const Value& rec : recordsOf(packageOf(kind)))
    if (rec.get("grid").asInt() == slot) return rec;
  return Value();
}

bool WuHunController::puOnWuhun(const Value& record) {
  if (!record.isTable()) return false;
  const int64_t kind = getWuhunEquipType(record.get("item_type").asInt());
  const int64_t package = packageOf(kind);
  // Slot 0 covers an unknown kind and a full row. The lock test below then refuses a slot the soul
  // level has not opened, and each of these cases ends in the same tip with nothing sent.
  const int64_t slot = package && !isAllPutOn(kind) ? getCanWearEquipPos(kind) : 0;
  if (slot <= 0 || isGridLock(slot)) {
    TipController::instance().showTip("武魂已满");
    return false;
  }
  core::Network::instance().sendMsg("puton_wuhun", {L(package), L(slot), record.get("item_id")});
  return true;
}

// Package and slot both come from the worn soul, so the bag soul has to be of the same kind;
// getBagCanRepWuHun lists only such souls.
void WuHunController::replaceWuHun(const Value& wornRec, const Value& bagSoul) {
  if (!wornRec.isTable() || !bagSoul.isTable()) return;
  const int64_t kind = getWuhunEquipType(wornRec.get("item_type").asInt());
  core::Network::instance().sendMsg("puton_wuhun", {L(packageOf(kind)), wornRec.get("grid"), bagSoul.get("item_id")});
}

void WuHunController::putDownWuhun(const Value& wornRec) {
  if (!wornRec.isTable()) return;
  const int64_t kind = getWuhunEquipType(wornRec.get("item_type").asInt());
  core::Network::instance().sendMsg("putdown_wuhun", {L(packageOf(kind)), wornRec.get("grid")});
}

// ------------------------------------------------------------ quality

int64_t WuHunController::getBagMaxColor(int64_t kind) {
  std::vector<WuHunRules::Soul> souls;
  for (const Value& rec : getWuHunEquip()) souls.push_back(soulOf(rec));
  return WuHunRules::bestQuality(souls, kind);
}

bool WuHunController::isBetterWuHun(const Value& record) {
  if (!record.isTable()) return false;
  const WuHunRules::Soul s = soulOf(record);
  // The comparison is against the worn souls of the record's own kind, and the soul level goes
  // along because it decides which slots are open.
  return WuHunRules::isBetter(s, worn(WuHunRules::kindOf(s.type)), soulLevel());
}

bool WuHunController::isCanReplaceWuHun(const Value& record, int64_t quality) {
  return record.isTable() && getWuhunColor(record.get("item_type").asInt()) < quality;
}

std::vector<Value> WuHunController::getBagCanRepWuHun(int64_t wornType) {
  std::vector<Value> out;
  for (const Value& rec : getWuHunEquip()) {
    const int64_t t = rec.get("item_type").asInt();
    // Strictly better only: for a worn soul of quality 4, bag souls of 5, 7, 4 and 5 leave 5, 7
    // and 5, which the sort turns into 7, 5, 5. The sort is stable, so souls of equal quality keep
    // their bag order.
    if (getWuhunEquipType(t) == getWuhunEquipType(wornType) && getWuhunColor(t) > getWuhunColor(wornType)) out.push_back(rec);
  }
  std::stable_sort(out.begin(), out.end(), [](const Value& a, const Value& b) {
    return getWuhunColor(a.get("item_type").asInt()) > getWuhunColor(b.get("item_type").asInt());
  });
  return out;
}

// Compares the best bag soul of the kind with each worn one, so a single weaker worn soul lights
// the badge. Empty slots have no entry in worn and do not light it by themselves.
bool WuHunController::checkReplaceRed(int64_t kind) {
  const int64_t best = getBagMaxColor(kind);
  for (const auto& [slot, soul] : worn(kind))
    if (slot >= 1 && slot <= WuHunConst::EquipGridNum && getWuhunColor(soul.type) < best) return true;
  return false;
}

// ------------------------------------------------------------ attributes

std::vector<int64_t> WuHunController::getOneEquipAttId(const Value& record) {
  if (!record.isTable()) return {};
  return soulAttrIds(record.get("item_type").asInt(), starOf(record));
}

// Collects up to three attribute sets: the item's own, the soul's and the one of its star level.
// An id of 0 means there is no such set and is skipped, so a soul without stars yields at most
// two.
std::vector<int64_t> WuHunController::soulAttrIds(int64_t type, int64_t star) {
  std::vector<int64_t> ids;
  if (int64_t a = ConfigManager::getItemData(L(type)).get("attribute_id").asInt()) ids.push_back(a);
  if (int64_t a = row("WuHunAttrData", type).get("attribute_id").asInt()) ids.push_back(a);
  if (star > 0)
    if (int64_t a = row("WuHunStarData", type).get(star).get("attribute_id").asInt()) ids.push_back(a);
  return ids;
}

// Ids are not made unique: two equal souls list the same set twice, and both have to count in the
// sum.
std::vector<int64_t> WuHunController::getAllEquipAttrId() {
  std::vector<int64_t> ids;
  for (int64_t kind : {WuHunConst::KIND_ATTACK, WuHunConst::KIND_DEFENCE})
    for (const Value& rec : recordsOf(packageOf(kind)))
      for (int64_t a : getOneEquipAttId(rec)) ids.push_back(a);
  return ids;
}

void WuHunController::showWuHunEquipTip(const Value& record, int64_t starLv) {
  if (!record.isTable()) return;
  BaseView* tip = getView("wuhun_equip_tip");
  if (!tip) core::UI::instance().open("wuhun_equip_tip");
  // Fetched again because the pointer from before the opening is null. If the window still is not
  // there, or does not implement the interface, the cast gives null and nothing is filled.
  tip = getView("wuhun_equip_tip");
  if (auto* shown = dynamic_cast<SoulTipApi*>(tip)) shown->updateView(record, starLv);
}

void WuHunController::showRoleAttrTip(const std::vector<int64_t>& attributeIds) {
  if (attributeIds.empty()) return;
  if (!getView("wuhun_equip_attrTip")) core::UI::instance().open("wuhun_equip_attrTip");
  if (auto* shown = dynamic_cast<SoulAttrTipApi*>(getView("wuhun_equip_attrTip"))) shown->updateView(attributeIds);
}

// Opens the window first and fills it afterwards, as the tips do; a window already open is just
// refilled with the new soul.
void WuHunController::showReplaceView(const Value& wornRec) {
  if (!wornRec.isTable()) return;
  if (!getView("wuhun_change")) core::UI::instance().open("wuhun_change");
  if (auto* shown = dynamic_cast<SoulReplaceApi*>(getView("wuhun_change"))) shown->updateViewInfo(wornRec);
}

// ------------------------------------------------------------ recycling

std::vector<Value> WuHunController::getWuHunEquip() {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (const auto& [g, rec] : bag->getBagData())
    if (BagController::judge_is_wuhun_equip(rec.get("item_type").asInt())) out.push_back(rec);
  return out;
}

std::vector<Value> WuHunController::getCanRecycleWH(size_t index) {
  std::vector<Value> out;
  // The filter index starts at 1. Index 0 must be refused here, since index - 1 on an unsigned
  // value would wrap around to a huge position.
  if (index < 1 || index > WuHunConst::CondtionNames.size()) return out;
  const int64_t bound = WuHunConst::CondtionNames[index - 1].quality;
  for (const Value& rec : getWuHunEquip()) {
    const int64_t t = rec.get("item_type").asInt();
    // Two conditions: the type has a recycling row, and its configured quality does not exceed the
    // filter's bound. The bound is inclusive, so a bound of 4 still takes quality 4.
    if (row("WuHunRecycleData", t).isTable() && configuredQuality(t) <= bound) out.push_back(rec);
  }
  return out;
}

// Expects one entry per soul, not per distinct type. Two souls worth 10 each and one without a row
// give 20.
std::pair<int64_t, int64_t> WuHunController::getRecycleAward(const std::vector<int64_t>& itemTypes) {
  int64_t n = 0;
  for (int64_t t : itemTypes) n += row("WuHunRecycleData", t).get("award_exp").asInt();
  return {WuHunConst::SOUL_POWER_ITEM, n};
}

// Each batch is a request of its own: 250 ids go out as 100, 100 and 50.
void WuHunController::sendRecycle(const std::vector<int64_t>& itemIds) {
  for (const auto& batch : WuHunRules::batches(itemIds, WuHunConst::RECYCLE_BATCH)) {
    Value ids = Value::array();
    for (int64_t id : batch) ids.push(L(id));
    core::Network::instance().sendMsg("recycle_wuhun", {ids});
  }
}

// ------------------------------------------------------------ stars

std::vector<Value> WuHunController::getCanUpStarEquip() {
  std::vector<Value> out;
  for (int64_t kind : {WuHunConst::KIND_ATTACK, WuHunConst::KIND_DEFENCE})
    for (const Value& rec : recordsOf(packageOf(kind))) {
      const int64_t q = configuredQuality(rec.get("item_type").asInt());
      if (q == 6 || q == 7) out.push_back(rec);
    }
  return out;
}

// A star above the maximum reads the last row, so the cost alone does not tell that a soul is
// finished. checkIsCanUp therefore hands the current star to canGainStar as well.
WuHunRules::StarCost WuHunController::starCost(int64_t itemType, int64_t star) {
  const Value r = row("WuHunStarData", itemType).get(std::min<int64_t>(star, WuHunConst::MAX_STAR));
  return {r.get("req_item_type").asInt(), r.get("req_num").asInt()};
}

bool WuHunController::checkIsCanUp(const Value& record) {
  if (!record.isTable()) return false;
  const int64_t star = starOf(record);
  // The row of a star holds the price of reaching it, so a soul with 2 stars is checked against
  // row 3.
  const WuHunRules::StarCost cost = starCost(record.get("item_type").asInt(), star + 1);
  return WuHunRules::canGainStar(star, cost, cost.item ? held(cost.item) : 0);
}

size_t WuHunController::getFirstRedIndex() {
  const std::vector<Value> list = getCanUpStarEquip();
  for (size_t i = 0; i < list.size(); ++i)
    if (checkIsCanUp(list[i])) return i + 1;
  // 1 is also the answer when no soul can gain a star or the list is empty, so it serves as a
  // default selection and does not prove that a badge is lit.
  return 1;
}

bool WuHunController::check_wuhun_upstar_red() {
  for (const Value& rec : getCanUpStarEquip())
    if (checkIsCanUp(rec)) return true;
  return false;
}

// ------------------------------------------------------------ soul level

int64_t WuHunController::levelNeed(int64_t level) {
  return row("WuHunLevelData", std::min(level, WuHunConst::HouseMaxLevel)).get("req_exp").asInt();
}

bool WuHunController::check_whhouse_canUplv() {
  const int64_t level = soulLevel();
  // Has to come before the cost: levelNeed clamps to the last level, so at the maximum it would
  // return the last row's price and the badge could stay lit for good. Below it, level 9 is
  // checked against row 10.
  if (level >= WuHunConst::HouseMaxLevel) return false;
  return soulPower() >= levelNeed(level + 1);
}

// ------------------------------------------------------------ artifacts

int64_t WuHunController::getShenQiLevel(int64_t type) {
  WuHunController* c = instance();
  return c && c->model() ? c->model()->ownArtifact(type) : 0;
}

// Reads levels upwards from 1 and stops at the first missing one. The rows thus have no gaps,
// index i holds level i + 1, and the size is the highest level, which artifactMaxLevel relies on.
std::vector<Value> WuHunController::artifactRows(int64_t type) {
  std::vector<Value> rows;
  const Value list = row("ArtifactData", type);
  for (int64_t level = 1; list.get(level).isTable(); ++level) rows.push_back(list.get(level));
  return rows;
}

Value WuHunController::getShenQiConf(int64_t type, int64_t level) {
  const std::vector<Value> rows = artifactRows(type);
  // Level 0, an artifact not yet raised, has no row and gives an empty value, as does a level past
  // the last.
  if (level < 1 || level > static_cast<int64_t>(rows.size())) return Value();
  return rows[static_cast<size_t>(level - 1)];
}

bool WuHunController::canJinJieShenQi(int64_t type) {
  std::vector<WuHunRules::ArtifactStep> steps;
  int64_t material = 0;
  const int64_t level = getShenQiLevel(type);
  const std::vector<Value> rows = artifactRows(type);
  for (const Value& r : rows)
    steps.push_back({r.get("req_item_type").asInt(), r.get("req_item_num").asInt(), r.get("req_level").asInt()});
  // The step at index level is the row of the next level: at level 3, index 3 holds the
  // requirements of level 4. At the top level that index lies past the end, so the bag is not
  // counted and the material stays 0.
  if (level >= 0 && level < static_cast<int64_t>(steps.size())) material = held(steps[static_cast<size_t>(level)].item);
  return WuHunRules::canAdvanceArtifact(level, steps, material, soulLevel());
}

bool WuHunController::check_wuhun_shenqi() {
  for (int64_t t = 1; t <= WuHunConst::ARTIFACT_TYPES; ++t)
    if (canJinJieShenQi(t)) return true;
  return false;
}

int64_t WuHunController::weaponLook(int64_t level) {
  // The clamp also covers levels above the maximum, which keep the look of the last level.
  return row("WuHunLevelData", std::clamp<int64_t>(level, 1, WuHunConst::HouseMaxLevel)).get("look").asInt();
}

std::map<int64_t, int64_t> WuHunController::getOtherSQInfo(int64_t roleId) {
  WuHunController* c = instance();
  if (!c || !c->model()) return {};
  return c->model()->otherArtifacts(roleId).value_or(std::map<int64_t, int64_t>{});
}

// ------------------------------------------------------------ incubation

std::optional<std::pair<int64_t, double>> WuHunController::getPregnantInfo(int64_t slot) {
  WuHunController* c = instance();
  if (!c || !c->model()) return std::nullopt;
  const auto rec = c->model()->pregnant(slot);
  if (!rec) return std::nullopt;
  return std::pair{rec->item_type, rec->endTime};
}

// An empty slot gives 0 as well, so 0 alone does not mean that a stone is ripe; isCanGetStone asks
// for the slot's record first.
double WuHunController::getPregnantLeftTime(int64_t slot) {
  const auto rec = getPregnantInfo(slot);
  return rec ? WuHunRules::leftSeconds(rec->second, GameData::instance().getCurServerTime()) : 0;
}

bool WuHunController::isCanGetStone(int64_t slot) { return getPregnantInfo(slot) && getPregnantLeftTime(slot) <= 0; }

std::pair<double, bool> WuHunController::getPregnantTime() {
  std::optional<double> least;
  for (int64_t slot = 1; slot <= WuHunConst::PreganatGrid; ++slot)
    if (getPregnantInfo(slot)) {
      const double left = getPregnantLeftTime(slot);
      if (!least || left < *least) least = left;
    }
  return least ? std::pair{*least, true} : std::pair{999999999.0, false};
}

bool WuHunController::checkPregnantRed() {
  for (int64_t slot = 1; slot <= WuHunConst::PreganatGrid; ++slot)
    if (isCanGetStone(slot)) return true;
  return false;
}

void WuHunController::takeWuHun(int64_t slot) {
  // Checked again at the moment of the request, so a call for an empty or unripe slot sends
  // nothing. The slot stays in the model until wuhun_pregnant_info brings the new state.
  if (!isCanGetStone(slot)) return;
  core::Network::instance().sendMsg("take_wuhun", {L(slot)});
}

}  // namespace game
