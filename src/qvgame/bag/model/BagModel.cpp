#include "qvgame/bag/model/BagModel.h"

#include <iterator>
#include <utility>

#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "platform/base/Log.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.bag.model.BagModel", BagModel);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;

constexpr double kPassDelay = 0.1;
constexpr double kCountDelay = 0.05;

// The record fields every item message is read by, interned once.
const core::Key kKey_data{"data"};
const core::Key kKey_exdata{"exdata"};
const core::Key kKey_grid{"grid"};
const core::Key kKey_item_id{"item_id"};
const core::Key kKey_item_type{"item_type"};
const core::Key kKey_package_type{"package_type"};
const core::Key kKey_role_id{"role_id"};
const core::Key kKey_type{"type"};
const core::Key kKey_count{"count"};

void warn(const std::string& text) { platform::log::write(platform::log::Level::Warn, "bag: " + text); }

int64_t idOf(const Value& r) { return r.get(kKey_item_id).asInt(); }
int64_t typeOf(const Value& r) { return r.get(kKey_item_type).asInt(); }

// Stores a record under its grid. Records of a burst mostly arrive in grid
// order, so one that goes after every stored grid is placed without a search.
void put(BagModel::Grid& g, int64_t grid, const Value& r) {
  if (g.empty() || std::prev(g.end())->first < grid)
    g.emplace_hint(g.end(), grid, r);
  else
    g.insert_or_assign(grid, r);
}

const BagModel::Grid& emptyGrid() {
  static const BagModel::Grid none;
  return none;
}
}  // namespace

BagModel::BagModel() { reset(); }

BagModel::~BagModel() { *alive_ = false; }

void BagModel::ctor() {}

bool BagModel::knowsPackage(int64_t packageType) {
  return packageType >= PT::PACKAGE_TYPE_NORMAL && packageType <= PT::PACKAGE_TYPE_LAST;
}

bool BagModel::counted(int64_t packageType) {
  return packageType == PT::PACKAGE_TYPE_NORMAL || packageType == PT::PACKAGE_TYPE_AMULET_STONE;
}

void BagModel::reset() {
  packages_.clear();
  for (int64_t p = PT::PACKAGE_TYPE_NORMAL; p <= PT::PACKAGE_TYPE_LAST; ++p) packages_[p];
  pakageCount_.clear();
  bagCapacity_.clear();
  trade_.clear();
  isStartBegin_ = false;
}

BagModel::Package* BagModel::package(int64_t packageType) {
  auto it = packages_.find(packageType);
  return it == packages_.end() ? nullptr : &it->second;
}

const BagModel::Package* BagModel::package(int64_t packageType) const {
  auto it = packages_.find(packageType);
  return it == packages_.end() ? nullptr : &it->second;
}

Value BagModel::buildExdata(const Value& data) {
  Value ex = Value::table();
  const size_t n = data.size();
  for (size_t i = 1; i + 1 <= n; i += 2) {
    const Value key = data.get(static_cast<int64_t>(i));
    const Value val = data.get(static_cast<int64_t>(i + 1));
    if (val.isNil() || !key.isNumber()) continue;
    ex.set(key.asInt(), val);
  }
  return ex;
}

int64_t BagModel::pileOf(const Value& record) {
  const Value v = record.get(kKey_exdata).get(FD::ITEM_FIELD_DATA_PILE_NUM);
  return v.isNil() ? 1 : v.asInt();
}

int64_t BagModel::advanceOf(const Value& record) {
  return record.get(kKey_exdata).get(FD::ITEM_FIELD_DATA_MERGED_LEVEL).asInt();
}

bool BagModel::isWepon(int64_t itemType) {
  return itemType / 1000000 == BagConst::ITEM_TYPE::ITEM_TYPE_EQUIP && itemType % 100000 / 1000 == BagConst::POSITION_WEAPON;
}

bool BagModel::isYiFu(int64_t itemType) {
  return itemType / 1000000 == BagConst::ITEM_TYPE::ITEM_TYPE_EQUIP && itemType % 100000 / 1000 == BagConst::POSITION_ARMOR;
}

std::pair<Value, int64_t> BagModel::getMaxLevelItem(int64_t index) const {
  std::pair<Value, int64_t> best{Value(), 0};
  bool found = false;
  for (const auto& [g, r] : grid(PT::PACKAGE_TYPE_AMULET_STONE)) {
    const int64_t t = typeOf(r);
    if (t / 1000 % 10 != index) continue;
    if (!found || t % 100 > best.second) best = {r, t % 100};
    found = true;
  }
  return best;
}

int64_t BagModel::getEquipCountByQHLevel(int64_t) {
  const std::vector<int64_t> levels = ZhuZhaoController::getQiangHuaLevels();
  return levels.empty() ? 0 : levels.front();
}

void BagModel::synchro_item_info(const Value& r) {
  const int64_t grid = r.get(kKey_grid).asInt();
  if (grid == 0) return;
  const int64_t p = r.get(kKey_package_type).asInt();
  if (!knowsPackage(p)) return;
  const int64_t t = r.get(kKey_type).asInt();
  const int64_t itemType = typeOf(r);
  const int64_t itemId = idOf(r);

  // The worn look of any role follows its weapon and dress.
  if ((p == PT::PACKAGE_TYPE_EQUIP_NORMAL || p == PT::PACKEGE_TYPE_lEGEND_EQUIP) && outlets.wornLook) {
    const bool weapon = isWepon(itemType);
    if (weapon || isYiFu(itemType)) outlets.wornLook(r, t == IT::ITEM_INFO_DEL ? 0 : itemType, p, weapon);
  }

  if (p != PT::PACKAGE_TYPE_GUILD_STORAGE && r.get(kKey_role_id).asInt() != MainPlayData::instance().playerId) {
    if (t == IT::ITEM_INFO_TRADE) {
      r.set(kKey_exdata, buildExdata(r.get(kKey_data)));
      trade_[grid] = r;
    }
    return;
  }

  r.set(kKey_exdata, t == IT::ITEM_INFO_DEL ? Value::table() : buildExdata(r.get(kKey_data)));
  if (outlets.beforeKeep) outlets.beforeKeep(r);
  pakageCount_.try_emplace(p, 0);
  Package& pk = *package(p);

  switch (t) {
    case IT::ITEM_INFO_SYNCHRO:
      put(pk.grids, grid, r);
      break;
    case IT::ITEM_INFO_ADD: {
      // The same instance cannot lie in two grids: an add of an id still
      // held elsewhere moves it.
      if (auto held = pk.ids.find(itemId); held != pk.ids.end()) {
        const int64_t old = held->second.grid;
        warn(core::detail::joinLogText("add of item", itemId, "already held in grid", old, "of package", p));
        if (old != grid) {
          auto g = pk.grids.find(old);
          if (g != pk.grids.end() && idOf(g->second) == itemId) pk.grids.erase(g);
        }
      }
      if (p == PT::PACKAGE_TYPE_NORMAL) {
        if (auto cap = getBagCapacity(p); cap && grid > *cap)
          warn(core::detail::joinLogText("grid", grid, "beyond the bag's capacity", *cap));
      }
      changeOccupied(p, 1);
      put(pk.grids, grid, r);
      put(pk.queue[kAdd], grid, r);
      lastAdd_ = r;
      armPass(kAdd);
      break;
    }
    case IT::ITEM_INFO_DEL: {
      changeOccupied(p, -1);
      auto g = pk.grids.find(grid);
      if (g != pk.grids.end() && idOf(g->second) != itemId) {
        // A delete naming a grid that holds another item keeps that item.
        warn(core::detail::joinLogText("delete of item", itemId, "names grid", grid, "holding item", idOf(g->second)));
        if (auto held = pk.ids.find(itemId); held != pk.ids.end()) {
          auto own = pk.grids.find(held->second.grid);
          if (own != pk.grids.end() && idOf(own->second) == itemId) pk.grids.erase(own);
        }
      } else if (g != pk.grids.end()) {
        pk.grids.erase(g);
      }
      r.get(kKey_exdata).set(FD::ITEM_FIELD_DATA_PILE_NUM, Value(0));
      put(pk.queue[kDel], grid, r);
      armPass(kDel);
      break;
    }
    case IT::ITEM_INFO_UPDATE: {
      if (auto g = pk.grids.find(grid); g != pk.grids.end() && idOf(g->second) == itemId) {
        const Value& o = g->second;
        const int64_t oldType = typeOf(o);
        if (oldType == itemType) {
          auto adv = pk.jinjie.find(itemType);
          if (adv != pk.jinjie.end()) {
            auto lv = adv->second.find(advanceOf(o));
            if (lv != adv->second.end()) --lv->second;
          }
        } else if (counted(p)) {
          markPending(pk, p, oldType, itemId, IT::ITEM_INFO_UPDATE);
          armRecount();
        }
      }
      auto m = pk.ids.find(itemId);
      if (m == pk.ids.end()) {
        warn(core::detail::joinLogText("update of unknown item", itemId, "in package", p, "kept as sent"));
        // Kept in a grid that held nothing: the grid is occupied from now on.
        if (!pk.grids.count(grid)) changeOccupied(p, 1);
      } else if (const int64_t oldGrid = m->second.grid; oldGrid != grid) {
        auto g = pk.grids.find(oldGrid);
        if (g != pk.grids.end() && idOf(g->second) == itemId) pk.grids.erase(g);
        put(pk.queue[kUpd], oldGrid, m->second.record);
      }
      put(pk.grids, grid, r);
      put(pk.queue[kUpd], grid, r);
      if (!isStartBegin_) {
        armPass(kUpd);
      } else {
        passTimer_[kUpd].cancel();
        pk.queue[kUpd].clear();
      }
      break;
    }
    default:
      break;
  }

  if (t == IT::ITEM_INFO_DEL) {
    pk.ids.erase(itemId);
  } else {
    // The counts' fields, read from the record's extra data once.
    const Value ex = r.get(kKey_exdata);
    const Value pile = ex.get(FD::ITEM_FIELD_DATA_PILE_NUM);
    pk.ids.insert_or_assign(
        itemId, Held{r, itemType, grid, pile.isNil() ? 1 : pile.asInt(), ex.get(FD::ITEM_FIELD_DATA_MERGED_LEVEL).asInt()});
  }

  if (p == PT::PACKAGE_TYPE_NORMAL && outlets.bagRecord) outlets.bagRecord(r);
  if (t == IT::ITEM_INFO_ADD && outlets.added) outlets.added(r);
  if (counted(p)) {
    markPending(pk, p, itemType, itemId, t);
    armRecount();
  }
}

void BagModel::markPending(Package& pk, int64_t, int64_t itemType, int64_t itemId, int64_t kind) {
  pk.types[itemType].insert(itemId);
  pk.pendingCount[itemType] = kind;
}

void BagModel::changeOccupied(int64_t packageType, int64_t delta) {
  int64_t& n = pakageCount_[packageType];
  n += delta;
  if (n < 0) {
    warn(core::detail::joinLogText("occupied count of package", packageType, "below zero, kept at 0"));
    n = 0;
  }
  if (packageType == PT::PACKAGE_TYPE_NORMAL && outlets.bagCountChanged) outlets.bagCountChanged();
}

bool BagModel::Debounce::armedThisFrame() const {
  if (id == core::kNoTimer || life.expired()) return false;
  return frame == owner->getCurrentFrame() && owner->hasTimer(id);
}

void BagModel::Debounce::arm(double delay, core::TimerManager::Callback fn) {
  if (armedThisFrame()) return;
  cancel();
  auto& timers = core::TimerManager::instance();
  id = timers.delayToTime(std::move(fn), delay);
  frame = timers.getCurrentFrame();
  owner = &timers;
  life = timers.lifeToken();
}

void BagModel::Debounce::cancel() {
  if (id != core::kNoTimer && !life.expired()) owner->removeTimer(id);
  id = core::kNoTimer;
  owner = nullptr;
  life.reset();
}

void BagModel::armPass(Kind k) {
  // A burst re-arms on every message: the callback is made only when the
  // timer is actually set.
  if (passTimer_[k].armedThisFrame()) return;
  std::weak_ptr<bool> alive = alive_;
  passTimer_[k].arm(kPassDelay, [this, alive, k](double) {
    if (auto a = alive.lock(); a && *a) runPass(k);
  });
}

void BagModel::runPass(Kind k) {
  passTimer_[k].id = core::kNoTimer;
  auto& bus = core::EventBus::instance();
  for (auto& [p, pk] : packages_) {
    Grid& q = pk.queue[k];
    while (!q.empty()) {
      Value rec = std::move(q.begin()->second);
      q.erase(q.begin());
      bus.dispatchEvent(core::Event::UpdateItem, rec);
    }
  }
  bus.dispatchEvent(core::Event::UpdateItemEnd, Value());
  if (k == kAdd && !lastAdd_.isNil() && outlets.addPassEnd) outlets.addPassEnd(lastAdd_);
}

void BagModel::armRecount() {
  if (countTimer_.armedThisFrame()) return;
  std::weak_ptr<bool> alive = alive_;
  countTimer_.arm(kCountDelay, [this, alive](double) {
    if (auto a = alive.lock(); a && *a) {
      countTimer_.id = core::kNoTimer;
      updateItemCountTab();
    }
  });
}

void BagModel::updateItemCountTab() {
  auto& bus = core::EventBus::instance();
  for (int64_t p : {static_cast<int64_t>(PT::PACKAGE_TYPE_NORMAL), static_cast<int64_t>(PT::PACKAGE_TYPE_AMULET_STONE)}) {
    Package& pk = *package(p);
    std::map<int64_t, int64_t> pending;
    pending.swap(pk.pendingCount);
    for (const auto& [itemType, kind] : pending) {
      int64_t total = 0;
      std::map<int64_t, int64_t> adv;
      if (auto ids = pk.types.find(itemType); ids != pk.types.end()) {
        for (int64_t id : ids->second) {
          auto rec = pk.ids.find(id);
          if (rec == pk.ids.end() || rec->second.itemType != itemType) continue;
          const int64_t n = rec->second.pile;
          total += n;
          adv[rec->second.advance] += n;
        }
      }
      pk.count[itemType] = total;
      pk.jinjie[itemType] = std::move(adv);
      if (kind != IT::ITEM_INFO_SYNCHRO)
        bus.dispatchEvent(core::Event::ItemCountChange,
                          Value::table({{kKey_package_type, Value(p)}, {kKey_item_type, Value(itemType)}, {kKey_count, Value(total)}}));
    }
  }
}

void BagModel::package_base_info(const Value& record) {
  const int64_t p = record.get(kKey_package_type).asInt();
  bagCapacity_[p] = record.get("capacity").asInt();
  core::EventBus::instance().dispatchEvent(core::Event::UpdateBagCapacity, record);
}

void BagModel::package_size_begin(int64_t packageType, int64_t size) {
  if (packageType == PT::PACKAGE_TYPE_NORMAL || packageType == PT::PACKAGE_TYPE_STORAGE) isStartBegin_ = true;
  pakageCount_[packageType] = size < 0 ? 0 : size;
  if (packageType == PT::PACKAGE_TYPE_NORMAL && outlets.bagCountChanged) outlets.bagCountChanged();
}

void BagModel::package_size_end(int64_t packageType) {
  isStartBegin_ = false;
  if (packageType == PT::PACKAGE_TYPE_GUILD_STORAGE && outlets.guildListEnd) outlets.guildListEnd();
  updateItemCountTab();
  core::EventBus::instance().dispatchEvent(core::Event::BagMoudel_SynchroEnd, Value(packageType));
}

void BagModel::setGuildPackaToNil() {
  Package& pk = *package(PT::PACKAGE_TYPE_GUILD_STORAGE);
  pk.grids.clear();
  pk.ids.clear();
  pk.count.clear();
  pk.jinjie.clear();
}

void BagModel::otherDelTradeItem(int64_t itemId, bool clearAll) {
  if (clearAll) {
    trade_.clear();
    return;
  }
  for (auto it = trade_.begin(); it != trade_.end(); ++it) {
    if (idOf(it->second) == itemId) {
      trade_.erase(it);
      return;
    }
  }
}

const BagModel::Grid* BagModel::getItemDatasByPackageType(int64_t packageType) const {
  const Package* pk = package(packageType);
  return pk ? &pk->grids : nullptr;
}

const BagModel::Grid& BagModel::grid(int64_t packageType) const {
  const Grid* g = getItemDatasByPackageType(packageType);
  return g ? *g : emptyGrid();
}

const BagModel::Grid& BagModel::getBagData() const { return grid(PT::PACKAGE_TYPE_NORMAL); }
const BagModel::Grid& BagModel::getEquip() const { return grid(PT::PACKAGE_TYPE_EQUIP_NORMAL); }
const BagModel::Grid& BagModel::getLegendEquip() const { return grid(PT::PACKEGE_TYPE_lEGEND_EQUIP); }
const BagModel::Grid& BagModel::getSuitEquip() const { return grid(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL); }
const BagModel::Grid& BagModel::getGuardEquip() const { return grid(PT::PACKEGE_TYPE_DEF_EQUIP); }
const BagModel::Grid& BagModel::getCangKuData() const { return grid(PT::PACKAGE_TYPE_STORAGE); }

void BagModel::getBagItems(std::vector<Value>& out, std::optional<int64_t> packageType) const {
  if (!packageType) return;
  const Grid* g = getItemDatasByPackageType(*packageType);
  if (!g) return;
  for (const auto& [grid, rec] : *g) out.push_back(rec);
}

std::optional<int64_t> BagModel::getBagCapacity(std::optional<int64_t> packageType) const {
  if (auto it = bagCapacity_.find(packageType.value_or(PT::PACKAGE_TYPE_NORMAL)); it != bagCapacity_.end())
    return it->second;
  if (auto it = bagCapacity_.find(PT::PACKAGE_TYPE_NORMAL); it != bagCapacity_.end()) return it->second;
  return std::nullopt;
}

int64_t BagModel::getPakageCount(std::optional<int64_t> packageType) const {
  auto it = pakageCount_.find(packageType.value_or(PT::PACKAGE_TYPE_NORMAL));
  return it == pakageCount_.end() ? 0 : it->second;
}

int64_t BagModel::getBagItemCountById(int64_t itemType, std::optional<int64_t> packageType) const {
  const Package* pk = package(packageType.value_or(PT::PACKAGE_TYPE_NORMAL));
  if (!pk) return 0;
  auto it = pk->count.find(itemType);
  return it == pk->count.end() ? 0 : it->second;
}

int64_t BagModel::getBagItemJinJieNum(int64_t itemType, int64_t level, std::optional<int64_t> packageType) const {
  const Package* pk = package(packageType.value_or(PT::PACKAGE_TYPE_NORMAL));
  if (!pk) return 0;
  auto it = pk->jinjie.find(itemType);
  if (it == pk->jinjie.end()) return 0;
  auto lv = it->second.find(level);
  return lv == it->second.end() ? 0 : lv->second;
}

std::vector<int64_t> BagModel::getBagItemsById(int64_t itemType) const {
  std::vector<int64_t> out;
  for (const auto& [g, rec] : getBagData())
    if (typeOf(rec) == itemType) out.push_back(idOf(rec));
  return out;
}

std::vector<Value> BagModel::getItemDataByTypeId(int64_t itemType) const {
  std::vector<Value> out;
  for (const auto& [g, rec] : getBagData())
    if (typeOf(rec) == itemType) out.push_back(rec);
  return out;
}

Value BagModel::getItemDataByItemId(int64_t itemId) const {
  for (const auto& [g, rec] : getBagData())
    if (idOf(rec) == itemId) return rec;
  return {};
}

Value BagModel::getRecordById(int64_t packageType, int64_t itemId) const {
  const Package* pk = package(packageType);
  if (!pk) return {};
  auto it = pk->ids.find(itemId);
  return it == pk->ids.end() ? Value() : it->second.record;
}

Value BagModel::getEquipDataByPos(int64_t pos) const {
  const Grid& g = getEquip();
  auto it = g.find(pos);
  return it == g.end() ? Value() : it->second;
}

}  // namespace game
