/*
 * Keeps the totem collection and the star-fate pieces in step with the server and the bag, and
 * answers what the pages and red dots ask about them. Collection messages write card records into
 * the model; those records and the bag's totem counts become badges, which the red-dot checks then
 * read. The star-fate half keeps no records of its own: it reads the two star-fate packages afresh
 * and leaves the judging to TotemRules. Requests are sent without touching local state beyond the
 * donation flag, so results show up through later messages and bag events.
 */
#include "qvgame/LegendTotem/LegendTotemController.h"

#include <algorithm>

#include "config/AttributeData.h"
#include "config/CombatPower.h"
#include "config/AttributeText.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/net/Network.h"
#include "qvgame/LegendTotem/constData/LegendTotemConst.h"
#include "qvgame/LegendTotem/model/LegendTotemModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::LegendTotem, {.dic = "LegendTotem", .ctrl = "LegendTotemController",
                                               .model = "LegendTotemModel", .protocol = std::vector<int64_t>{36501}});
CLIENT_REGISTER_CONTROLLER("qvgame.LegendTotem.LegendTotemController", LegendTotemController);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
namespace LC = LegendTotemConst;
bool open(int64_t feature) { return TransportUtil::instance().is_open_sys(Value(feature)); }
// Reads the badge left by the last updateCheck and computes nothing itself, so a change of cards
// or totem counts must pass through updateCheck before it shows here. The controller may not exist
// yet, which counts as no red.
bool totemRed(int64_t type) {
  LegendTotemController* c = LegendTotemController::instance();
  return c && open(LC::kTotemFeature) && c->checkRedDot(type);
}
// Unlike the totem badges this is worked out from the bag on each call, so nothing has to be
// refreshed beforehand.
bool starRed() {
  return open(LC::kStarFateFeature) && LegendTotemController::checkXMRedDot();
}
}  // namespace

// The totem types' badges and the star fate's (its stages and its decompose page).
CLIENT_RED_DOT_CHECK("check_totem_red_1", [] { return totemRed(1); });
CLIENT_RED_DOT_CHECK("check_totem_red_2", [] { return totemRed(2); });
CLIENT_RED_DOT_CHECK("check_totem_red_3", [] { return totemRed(3); });
CLIENT_RED_DOT_CHECK("check_totem_red_4", [] { return totemRed(4); });
CLIENT_RED_DOT_CHECK("check_xingming_red", [] { return starRed(); });
// The exchange has a gate of its own: its tab opens with it.
CLIENT_RED_DOT_CHECK("check_xingming_exchange_red", [] {
  LegendTotemController* c = LegendTotemController::instance();
  return c && open(LC::kExchangeFeature) && c->checkXMExchange();
});
CLIENT_RED_DOT_CHECK("check_xingming_resolve_red", [] {
  LegendTotemController* c = LegendTotemController::instance();
  return c && open(LC::kStarFateFeature) && c->checkXMResolveRedDot();
});

LegendTotemController* LegendTotemController::instance() {
  return Globals::instance().as<LegendTotemController>("LegendTotemController");
}

// The const_cast lets const queries reach getModel. The result is null when the model is absent or
// of another type, so callers test it before use.
LegendTotemModel* LegendTotemController::model() const {
  return dynamic_cast<LegendTotemModel*>(const_cast<LegendTotemController*>(this)->getModel());
}

void LegendTotemController::ctor(int) { bindSocketHandler("collection_info", &LegendTotemController::collection_info); }

// The flags are cleared along with the model, so a donation still waiting or an exchange already
// noticed does not carry over.
void LegendTotemController::dtor() {
  donating_ = false;
  decompose_ = false;
  exchangeLatch_ = false;
  exchangeSeen_ = false;
  if (LegendTotemModel* m = model()) m->dtor();
}

// The payloads differ: a synchronisation passes the bare package number, while the count and item
// events pass a table with package_type in it.
void LegendTotemController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, &LegendTotemController::onCountChange);
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, &LegendTotemController::onSynchroEnd);
  addGlobalEventHandler(core::Event::UpdateItem, &LegendTotemController::onUpdateItem);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &LegendTotemController::onModuleChange);
}

void LegendTotemController::onCountChange(const Value& e) {
  if (e.get("package_type").asInt() != PT::PACKAGE_TYPE_NORMAL) return;
  const int64_t t = e.get("item_type").asInt();
  if (BagController::judge_is_totem(t)) {
    // Badges first, pages second: a page redrawn earlier would still show the old ones.
    updateCheck();
    refreshPages();
  }
  // The exchange latch is judged at the normal bag's synchronisation only; the open page follows its materials.
  if (isOfferMaterial(t))
    if (auto* p = dynamic_cast<TotemPage*>(getView("XingMingExchange"))) p->updateInfo();
}

void LegendTotemController::onSynchroEnd(const Value& e) {
  const int64_t p = e.asInt();
  if (p == PT::PACKAGE_TYPE_NORMAL) {
    BagController* bag = BagController::instance();
    const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_NORMAL) : nullptr;
    const bool totem = grid && std::any_of(grid->begin(), grid->end(), [](const auto& g) {
                         return BagController::judge_is_totem(g.second.get("item_type").asInt());
                       });
    // Without a totem in the bag the badges are left as they stand; the exchange check does not
    // depend on totems and runs regardless.
    if (totem) updateCheck();
    checkExchange();
  }
  // Edibility weighs the bag pieces against the worn ones, so a change in either package can alter
  // the answer. The flag stores just whether the list is non-empty.
  if (p == PT::PACKAGE_TYPE_XINGMING || p == PT::PACKAGE_TYPE_XINGMING_EQUIP) decompose_ = !getCanEatXingMingItems().empty();
}

// Other packages are dropped at once, because the edible list is built from these two alone.
void LegendTotemController::onUpdateItem(const Value& e) {
  const int64_t p = e.get("package_type").asInt();
  if (p != PT::PACKAGE_TYPE_XINGMING && p != PT::PACKAGE_TYPE_XINGMING_EQUIP) return;
  decompose_ = !getCanEatXingMingItems().empty();
  refreshPages();
  if (auto* page = dynamic_cast<TotemPage*>(getView("XingMingExchange"))) page->updateInfo();
}

// ---------------------------------------------------------------- star-fate exchange

std::vector<Value> LegendTotemController::xingMingOffers() {
  std::vector<Value> offers;
  const Value rows = ConfigManager::getItemFormuByType(Value(LC::kOfferFamily));
  // Config lists count from 1, hence the start at 1 and the inclusive end. Rows with no item type
  // are left out of the offers.
  for (int64_t i = 1; rows.isTable() && i <= static_cast<int64_t>(rows.size()); ++i)
    if (rows.get(i).get("itemtype").asInt() != 0) offers.push_back(rows.get(i));
  // The sort is stable, so offers with the same order value keep their sequence from the config.
  std::stable_sort(offers.begin(), offers.end(), [](const Value& a, const Value& b) {
    return a.get("order").asNumber() < b.get("order").asNumber();
  });
  return offers;
}

bool LegendTotemController::isOfferMaterial(int64_t itemType) {
  const Value rows = ConfigManager::getConfig("ItemFormulaData");
  // The callback cannot stop the walk, so once a row matches this flag makes the remaining calls
  // fall through.
  bool found = false;
  if (auto t = rows.asTable())
    t->forEach([&](const core::Key&, const Value& row) {
      // An offer is matched by its first required item; further requirements are not looked at.
      if (!found && row.isTable() && row.get("upgrade_type").asInt() == LC::kOfferFamily &&
          row.get("req_id").get(1).asInt() == itemType)
        found = true;
    });
  return found;
}

// Sets the latch when at least one offer marked remind can be paid for, and never lowers it. With
// a first requirement of 5, holding 5 sets it and holding 4 does not. Once it is set the scan is
// skipped.
void LegendTotemController::checkExchange() {
  if (exchangeLatch_) return;
  const Value rows = ConfigManager::getConfig("ItemFormulaData");
  if (auto t = rows.asTable())
    t->forEach([&](const core::Key&, const Value& row) {
      if (exchangeLatch_ || !row.isTable() || row.get("upgrade_type").asInt() != LC::kOfferFamily) return;
      if (row.get("remind").asInt() != 1) return;
      if (BagController::countInBag(row.get("req_id").get(1).asInt()) >= row.get("req_num").get(1).asInt())
        exchangeLatch_ = true;
    });
}

// Names the item ids the bag gives for the offer's first material, not a type and a count. Without
// a bag controller the id list goes out empty.
void LegendTotemController::sendExchange(const Value& offer) {
  Value ids = Value::array();
  if (BagController* bag = BagController::instance())
    for (int64_t id : bag->getItemsById(offer.get("req_id").get(1).asInt())) ids.push(Value(id));
  core::Network::instance().sendMsg("item_formula", {offer.get("itemtype"), ids, Value(int64_t{1})});
}

void LegendTotemController::onModuleChange(const Value& e) {
  const int64_t t = e.get("type").asInt();
  // The tower's progress feeds towerFloors, which decides the open star-fate slots, so the pages
  // must be redrawn when it moves.
  if (t == MT::MODULE_TYPE_MONSTER_TOWER || t == MT::MODULE_TYPE_SUOL_SCORE) refreshPages();
}

void LegendTotemController::refreshPages() {
  // A view that is not there gives a null cast and is passed over, so this may be called whichever
  // pages exist.
  for (const char* name : {"LegendTotemView", "XingMingView", "XingMingFJ", "XingMingExchange"})
    if (auto* p = dynamic_cast<TotemPage*>(getView(name))) p->updateInfo();
}

// ---------------------------------------------------------------- collection

int64_t LegendTotemController::typeCount() {
  const Value all = ConfigManager::getTypeIdOfCollection();
  return all.isTable() ? static_cast<int64_t>(all.size()) : 0;
}

// Both keys count from 1. A pair outside the catalogue gives a value that is not a table, which is
// what callers test for.
Value LegendTotemController::card(int64_t type, int64_t index) {
  return ConfigManager::getTypeIdOfCollection().get(type).get(index);
}

// Takes three parallel lists in two passes: the first looks for a newly activated card, the second
// stores the records. They cannot be merged as they stand, since storing a record makes hasRecord
// true and would hide that the card is new.
void LegendTotemController::collection_info(const core::NetMessage& m) {
  LegendTotemModel* md = model();
  if (!md) return;
  const Value ids = m.get("id"), levels = m.get("level"), nums = m.get("num");
  // The shortest list sets the length, so a message with uneven lists is read just as far as all
  // three reach.
  const int64_t n = static_cast<int64_t>(std::min({ids.size(), levels.size(), nums.size()}));
  // Only cards of the catalogue are kept: an id that names none would grow the store without bound.
  const auto known = [](int64_t id) { return id > 0 && card(id / 100, id % 100).isTable(); };
  // The first card seen for the first time (against the records held before
  // this message) is the one a pending donation activated.
  for (int64_t i = 1; i <= n; ++i) {
    // An id is type times 100 plus index: 305 is card 5 of type 3.
    const int64_t id = ids.get(i).asInt();
    if (!known(id) || md->hasRecord(id)) continue;
    showTotemActiveView(id / 100, id % 100);
    break;
  }
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t id = ids.get(i).asInt(), level = levels.get(i).asInt();
    if (!known(id)) continue;
    // Compared before setRecord overwrites the old level. The effect marks a rise of a card
    // already active: 2 to 3 plays it, while a first record or a step from 0 to 1 does not.
    if (md->hasRecord(id) && md->levelOf(id) > 0 && level > md->levelOf(id)) TipController::instance().showEffect(79994);
    md->setRecord(id, {level, nums.get(i).asInt()});
  }
  // The badges are rebuilt once after the whole message, and before the redraw that shows them.
  updateCheck();
  refreshPages();
}

void LegendTotemController::showTotemDetailView(int64_t type, int64_t index) {
  core::UI& ui = core::UI::instance();
  // An open window is given the new card instead of being opened a second time.
  if (auto* open = dynamic_cast<TotemCardView*>(ui.getOpenedUI("LegendTotemDetail"))) return open->updateViewInfo(type, index);
  ui.open("LegendTotemDetail", nullptr, {Value(type), Value(index)});
}

void LegendTotemController::showTotemActiveView(int64_t type, int64_t index) {
  // Collection messages also arrive without a donation, and those must not pop up the activation
  // window. The flag is spent on first use, so one commit opens it at most once.
  if (!donating_) return;
  donating_ = false;
  core::UI& ui = core::UI::instance();
  if (auto* open = dynamic_cast<TotemCardView*>(ui.getOpenedUI("LegendTotemActive"))) return open->updateViewInfo(type, index);
  ui.open("LegendTotemActive", nullptr, {Value(type), Value(index)});
}

// A set, because a totem type may lie in several grids and should be listed once.
std::set<int64_t> LegendTotemController::getCanDonateItemTab() {
  std::set<int64_t> out;
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_NORMAL) : nullptr)
    for (const auto& [g, r] : *grid) {
      const int64_t t = r.get("item_type").asInt();
      if (BagController::judge_is_totem(t) && BagController::countInBag(t) > 0) out.insert(t);
    }
  return out;
}

Value LegendTotemController::getConfByTypeId(int64_t itemType) {
  // The last three digits of the item type give the card: 123405 leads to type 4, index 5.
  // Unrelated items can share those digits, so the row's own itemtype must match before it is
  // accepted.
  const Value row = card(itemType / 100 % 10, itemType % 100);
  return row.isTable() && row.get("itemtype").asInt() == itemType ? row : Value();
}

bool LegendTotemController::judge_isAct(int64_t itemType) const {
  const Value row = getConfByTypeId(itemType);
  return row.isTable() && cardLevel(row.get("id").asInt()) > 0;
}

// Counts the card's own item alone. The universal item, which dealTheData does consider, does not
// make a card activatable here.
bool LegendTotemController::judge_isCanAct(int64_t itemType) const {
  const Value row = getConfByTypeId(itemType);
  return row.isTable() && cardLevel(row.get("id").asInt()) <= 0 && BagController::countInBag(itemType) >= 1;
}

// An empty result means no record or no such card, which is different from a stored level of 0.
std::optional<int64_t> LegendTotemController::getTuTengLevel(int64_t itemType) const {
  const Value row = getConfByTypeId(itemType);
  if (!row.isTable() || !model() || !model()->hasRecord(row.get("id").asInt())) return std::nullopt;
  return model()->levelOf(row.get("id").asInt());
}

int64_t LegendTotemController::getTuTengQualityColor(int64_t itemType) {
  const Value row = getConfByTypeId(itemType);
  return row.isTable() ? row.get("color").asInt(1) : 1;
}

int64_t LegendTotemController::getTuTengFight(int64_t itemType) const {
  const Value row = getConfByTypeId(itemType);
  if (!row.isTable()) return 0;
  // A card not yet active is valued as if at level 1, so its detail can show what it would be
  // worth.
  const int64_t level = std::max<int64_t>(cardLevel(row.get("id").asInt()), 1);
  const int64_t aid = ConfigManager::getCollectionDetailById(row.get("id"), level).get("attribute_id").asInt();
  return aid ? config::fightCapacity(aid) : 0;
}

void LegendTotemController::updateCheck() {
  LegendTotemModel* md = model();
  if (!md) return;
  TotemRules::Counts counts;
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_NORMAL) : nullptr)
    for (const auto& [g, r] : *grid) {
      const int64_t t = r.get("item_type").asInt();
      // The total is assigned, not added: a type spread over two grids is visited twice and must
      // not be counted double.
      if (BagController::judge_is_totem(t)) counts[t] = BagController::countInBag(t);
    }
  md->setBadges(TotemRules::badges(
      ConfigManager::getTypeIdOfCollection(),
      [](int64_t id) { return ConfigManager::getConfig("CollectionData", Value(id)); }, md->levels(), counts));
}

// Asks the same rules as the badges, but for one card, and supplies the counts of its own item and
// the type's universal item. The list holds one id or none, ready for send_collection_commit.
std::vector<int64_t> LegendTotemController::dealTheData(int64_t type, int64_t index) const {
  const Value c = card(type, index);
  if (!c.isTable() || !model()) return {};
  TotemRules::Counts counts;
  const int64_t own = c.get("itemtype").asInt(), universal = LC::universalOf(type);
  counts[own] = BagController::countInBag(own);
  // Zero means the type has no universal item, so no entry is made for it.
  if (universal) counts[universal] = BagController::countInBag(universal);
  const auto id = TotemRules::advance(c, ConfigManager::getConfig("CollectionData", c.get("id")), model()->levels(), counts, type);
  return id ? std::vector<int64_t>{*id} : std::vector<int64_t>{};
}

void LegendTotemController::send_collection_commit(const std::vector<int64_t>& ids) {
  // Raised before sending so that the collection_info answering it finds the flag set.
  donating_ = true;
  Value list = Value::array();
  for (int64_t id : ids) list.push(Value(id));
  core::Network::instance().sendMsg("collection_commit", {list});
}

bool LegendTotemController::checkRedDot(int64_t type) const {
  if (!model()) return false;
  const auto& t = model()->badges().types;
  const auto it = t.find(type);
  // A type without an entry counts as not red.
  return it != t.end() && it->second;
}

// With a type given, returns it if it is red and 1 otherwise. Without one, returns the lowest red
// type, or nothing if none is. With 2 and 4 red: no type gives 2, asking for 4 gives 4, asking for
// 3 gives 1.
std::optional<int64_t> LegendTotemController::getCanJumpIndex(std::optional<int64_t> type) const {
  if (type) return checkRedDot(*type) ? *type : 1;
  for (int64_t t = 1; t <= typeCount(); ++t)
    if (checkRedDot(t)) return t;
  return std::nullopt;
}

int64_t LegendTotemController::cardLevel(int64_t id) const { return model() ? model()->levelOf(id) : 0; }

// Adds the levels of the type's active cards. Records 201 at level 3, 204 at level 2 and 305 at
// level 4 give 5 for type 2, where getTheActNumByType gives 2.
int64_t LegendTotemController::getTheLevelByType(int64_t type) const {
  int64_t sum = 0;
  if (model())
    for (const auto& [id, r] : model()->get_collection_info())
      if (id / 100 == type && r.level > 0) sum += r.level;
  return sum;
}

int64_t LegendTotemController::getTheActNumByType(int64_t type) const {
  int64_t n = 0;
  if (model())
    for (const auto& [id, r] : model()->get_collection_info())
      if (id / 100 == type && r.level > 0) ++n;
  return n;
}

// Returns the summed attributes together with the attribute ids they came from. Cards at level 0
// or below add nothing.
std::pair<std::map<std::string, int64_t>, std::vector<int64_t>> LegendTotemController::caculateAllAttr(int64_t type) const {
  std::map<std::string, int64_t> sum;
  std::vector<int64_t> ids;
  if (!model()) return {sum, ids};
  for (const auto& [id, r] : model()->get_collection_info()) {
    if (id / 100 != type || r.level <= 0) continue;
    const int64_t aid = ConfigManager::getCollectionDetailById(Value(id), r.level).get("attribute_id").asInt();
    ids.push_back(aid);
    const Value set = ConfigManager::getAttributeData(aid);
    if (set.isTable())
      set.asTable()->forEach([&](const core::Key& k, const Value& v) {
        // The set's own id is a number too and would be summed like an attribute if it were not
        // excluded. Two cards giving 100 and 50 under one key make 150.
        if (k.isString() && k.asString() != "id" && v.isNumber()) sum[k.asString()] += v.asInt();
      });
  }
  return {sum, ids};
}

// ---------------------------------------------------------------- star fate

int64_t LegendTotemController::towerFloors() {
  // The HUD's figure comes first; the module info stands in while there is no HUD controller.
  if (HudController* hud = HudController::instance()) return hud->getTheTTTLevel(0).first;
  return MainPlayData::instance().getModuleInfo(MT::MODULE_TYPE_MONSTER_TOWER).get("IntValues").get(1).asInt();
}

// Despite the name, first is true when the slot is open; updateXingMingItem relies on that sense.
std::pair<bool, int64_t> LegendTotemController::getThePosIsLocked(int64_t itemType) {
  return TotemRules::slotOpen(ConfigManager::getConfig("FightSoulData", Value(TotemRules::slotOf(itemType))), towerFloors());
}

int64_t LegendTotemController::soulLevelOf(const Value& record) {
  const Value v = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL);
  // A piece with no soul level in its record counts as level 1. A stored 0 stays 0.
  return v.isNil() ? 1 : v.asInt();
}

int64_t LegendTotemController::essence() { return MainPlayData::instance().getXMExp(); }

namespace {
TotemRules::Piece pieceOf(const Value& r) {
  const int64_t t = r.get("item_type").asInt();
  // A type with no known quality gets 0, the same value an empty slot has in the comparisons
  // below.
  return {r.get("item_id").asInt(), t, BagController::getXingMingQualityByItemType(t).value_or(0),
          LegendTotemController::soulLevelOf(r)};
}
}  // namespace

// The grid number in the worn package is the slot number, so the map can be searched by slot.
// Empty slots have no entry.
std::map<int64_t, TotemRules::Piece> LegendTotemController::wornPieces() {
  std::map<int64_t, TotemRules::Piece> out;
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* g = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_XINGMING_EQUIP) : nullptr)
    for (const auto& [grid, r] : *g)
      if (r.isTable()) out[grid] = pieceOf(r);
  return out;
}

std::pair<int64_t, std::vector<int64_t>> LegendTotemController::getXMAllFight() {
  int64_t fight = 0;
  std::vector<int64_t> ids;
  for (const auto& [slot, piece] : wornPieces()) {
    const Value rows = ConfigManager::getConfig("FightSoulUplevelData", Value(piece.type));
    // The rows belong to the piece's type and are indexed by its present soul level. A piece with
    // no attribute there adds neither power nor an id.
    const int64_t attr = rows.isTable() ? rows.get(piece.soulLevel).get("attribute_id").asInt(0) : 0;
    if (attr == 0) continue;
    fight += config::fightCapacity(attr, static_cast<int>(MainPlayData::instance().job));
    ids.push_back(attr);
  }
  return {fight, ids};
}

Value LegendTotemController::getTheConfByType(std::optional<int64_t> stage) {
  const Value all = ConfigManager::getConfig("FightSoulData");
  if (!stage) return all;
  Value rows = Value::array();
  // Slots are numbered through all stages: stage 1 begins at row 1, stage 2 at kSlotsPerStage + 1.
  // Without a stage the whole table is returned instead.
  for (int64_t i = 1; i <= LC::kSlotsPerStage; ++i) rows.push(all.get((*stage - 1) * LC::kSlotsPerStage + i));
  return rows;
}

std::map<int64_t, Value> LegendTotemController::getThePutOnItemByType(std::optional<int64_t> stage) {
  std::map<int64_t, Value> out;
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* g = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_XINGMING_EQUIP) : nullptr)
    for (const auto& [grid, r] : *g)
      if (r.isTable() && (!stage || TotemRules::stageOf(grid) == *stage)) out[grid] = r;
  return out;
}

// Keeps whatever records the package holds, while bagPieces and getTheItemByType filter for
// wearable pieces.
std::map<int64_t, Value> LegendTotemController::getTheBagItemByType() {
  std::map<int64_t, Value> out;
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* g = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_XINGMING) : nullptr)
    for (const auto& [grid, r] : *g)
      if (r.isTable()) out[grid] = r;
  return out;
}

bool LegendTotemController::checkXMRedDot() {
  for (int64_t s = 1; s <= LC::kStages; ++s)
    if (checkXMPageRedDot(s)) return true;
  return false;
}

std::vector<TotemRules::Piece> LegendTotemController::bagPieces() {
  std::vector<TotemRules::Piece> out;
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* g = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_XINGMING) : nullptr)
    for (const auto& [grid, r] : *g)
      if (r.isTable() && BagController::judge_is_xingming_equip(r.get("item_type").asInt())) out.push_back(pieceOf(r));
  return out;
}

std::vector<Value> LegendTotemController::getTheItemByType(int64_t slot) {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* g = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_XINGMING) : nullptr)
    for (const auto& [grid, r] : *g)
      if (r.isTable() && BagController::judge_is_xingming_equip(r.get("item_type").asInt()) &&
          TotemRules::slotOf(r.get("item_type").asInt()) == slot)
        out.push_back(r);
  // Highest item type first; wearBest depends on this order when it takes the front record.
  std::stable_sort(out.begin(), out.end(), [](const Value& a, const Value& b) {
    return a.get("item_type").asInt() > b.get("item_type").asInt();
  });
  return out;
}

Value LegendTotemController::wornRecord(int64_t slot) {
  BagController* bag = BagController::instance();
  if (const BagModel::Grid* g = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_XINGMING_EQUIP) : nullptr)
    for (const auto& [grid, r] : *g)
      if (grid == slot && r.isTable()) return r;
  return Value();
}

std::vector<TotemRules::Piece> LegendTotemController::getCanEatXingMingItems() {
  return TotemRules::edible(bagPieces(), wornPieces());
}

// Whether the worn piece can go up one level now. The price stands in the row of the next level:
// at level 3 with row 4 asking 200, an essence of 200 passes and 199 fails. A missing next row
// means the top level, and an empty slot gives false.
bool LegendTotemController::checkOnePosUp(int64_t slot) {
  const auto worn = wornPieces();
  const auto it = worn.find(slot);
  if (it == worn.end()) return false;
  const Value rows = ConfigManager::getConfig("FightSoulUplevelData", Value(it->second.type));
  const int64_t level = it->second.soulLevel;
  const Value next = rows.isTable() ? rows.get(level + 1) : Value();
  if (!next.isTable()) return false;
  return essence() >= next.get("req_num").asInt();
}

// A stage is red for either of two reasons: a worn piece can be levelled up, or the bag holds a
// better piece for an open slot. The bag is gone through once for the whole stage, after the level
// check has found nothing.
bool LegendTotemController::checkXMPageRedDot(int64_t stage) {
  const auto worn = wornPieces();
  const int64_t first = (stage - 1) * LC::kSlotsPerStage + 1;
  for (int64_t s = first; s < first + LC::kSlotsPerStage; ++s)
    if (worn.count(s) && checkOnePosUp(s)) return true;
  const auto best = TotemRules::bestBySlot(bagPieces());
  const int64_t floors = towerFloors();
  for (int64_t s = first; s < first + LC::kSlotsPerStage; ++s) {
    // A piece for a closed slot cannot be worn yet, so it must not light the badge.
    if (!TotemRules::slotOpen(ConfigManager::getConfig("FightSoulData", Value(s)), floors).first) continue;
    const auto b = best.find(s);
    const auto w = worn.find(s);
    // An empty slot counts as quality 0, so a piece of quality 1 or more lights it. Against a worn
    // piece of quality 3 it takes 4; an equal one stays dark.
    if (b != best.end() && b->second > (w == worn.end() ? 0 : w->second.quality)) return true;
  }
  return false;
}

// False means the bag has no piece for the slot and nothing was sent. True means the request went
// out, not that the piece is worn.
bool LegendTotemController::wearBest(int64_t slot) {
  const std::vector<Value> pieces = getTheItemByType(slot);
  if (pieces.empty()) return false;
  core::Network::instance().sendMsg("equip_fight_soul", {pieces.front().get("item_id"), Value(slot)});
  return true;
}

// Decides whether a bag piece deserves the popup: it must beat the quality worn in its slot or,
// where nothing is worn, the slot must be open.
void LegendTotemController::updateXingMingItem(const Value& record) {
  if (record.get("package_type").asInt() != PT::PACKAGE_TYPE_XINGMING) return;
  const int64_t t = record.get("item_type").asInt();
  if (!BagController::judge_is_xingming_equip(t)) return;
  const int64_t slot = TotemRules::slotOf(t);
  const auto worn = wornPieces();
  const auto w = worn.find(slot);
  if (w != worn.end()) {
    // Equal quality is not offered, which matches the badge's rule.
    if (BagController::getXingMingQualityByItemType(t).value_or(0) <= w->second.quality) return;
  } else if (!getThePosIsLocked(t).first) {
    return;
  }
  core::UI& ui = core::UI::instance();
  // Open already: it shows the newer piece.
  if (auto* open = dynamic_cast<TotemPopup*>(ui.getOpenedUI("XingMingGetNew"))) return open->show(record);
  ui.open("XingMingGetNew", nullptr, {record});
}

void LegendTotemController::showXingMingChangeTips(int64_t slot) {
  core::UI& ui = core::UI::instance();
  if (auto* open = dynamic_cast<TotemPopup*>(ui.getOpenedUI("XingMingChangTips"))) return open->show(Value(slot));
  ui.open("XingMingChangTips", nullptr, {Value(slot)});
}

Value LegendTotemController::xingMingSuitData(int64_t stage) {
  std::vector<int64_t> qualities;
  const auto worn = wornPieces();
  // Empty slots add no entry, so the list may be shorter than the stage and its positions do not
  // tell the slot.
  for (int64_t slot = (stage - 1) * LC::kSlotsPerStage + 1; slot <= stage * LC::kSlotsPerStage; ++slot)
    if (const auto it = worn.find(slot); it != worn.end()) qualities.push_back(it->second.quality);
  return TotemRules::suitTip(stage, qualities, [stage](int64_t step, const std::string& names, const std::string& values) {
    // The suit row is found by number: stage 2, step 3 is kSuitBase + 2003. A step with no
    // attribute gives an empty text.
    const int64_t id = ConfigManager::getSuitEquipAttr(Value(LC::kSuitBase + stage * 1000 + step)).get("attribute_id").asInt();
    if (id == 0) return std::string();
    ConfigManager::AttrFormatParam p;
    p.colorName = names;
    p.colorValue = values;
    return ConfigManager::getTheAttrFormatStr({id}, p);
  });
}

void LegendTotemController::showXingMingSuit(int64_t stage) { ZhuZhaoController::showSuitTipsByArgs(xingMingSuitData(stage)); }

void LegendTotemController::wear(int64_t itemId, int64_t slot) {
  core::Network::instance().sendMsg("equip_fight_soul", {Value(itemId), Value(slot)});
}

// The checks run from missing piece to top level to price, so the tip names the first obstacle.
// They follow the same rule as checkOnePosUp, and a change to one needs the other changed too. The
// soul level is not raised here; it is read again from the bag record.
void LegendTotemController::upgradeSoul(int64_t slot) {
  const auto worn = wornPieces();
  const auto it = worn.find(slot);
  if (it == worn.end()) return TipController::instance().showTip("当前位未装备星命");
  const Value rows = ConfigManager::getConfig("FightSoulUplevelData", Value(it->second.type));
  const Value next = rows.isTable() ? rows.get(it->second.soulLevel + 1) : Value();
  if (!next.isTable()) return TipController::instance().showTip("该星命已满级");
  if (essence() < next.get("req_num").asInt()) return TipController::instance().showTip("星命精华不足,分解星命可获得");
  // The worn piece is named by its item id.
  core::Network::instance().sendMsg("uplevel_soul", {Value(it->second.id)});
}

// The ids are sent as given, without checking them against getCanEatXingMingItems, so the caller
// must choose the pieces. The package number goes first to say where they lie.
void LegendTotemController::sendDecompose(const std::vector<int64_t>& itemIds) {
  Value ids = Value::array();
  for (int64_t id : itemIds) ids.push(Value(id));
  core::Network::instance().sendMsg("equipment_recycling", {Value(int64_t{PT::PACKAGE_TYPE_XINGMING}), ids});
}

}  // namespace game
