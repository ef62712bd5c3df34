#include "qvgame/bag/model/BagModel.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "platform/base/Log.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/bag/model/IdTable.h"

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

const Value& nilValue() {
  static const Value nil;
  return nil;
}

// A record field's name with the place it was last found at: the records of
// one message kind hold their fields in one order, so the next record
// mostly has it at the same place and the read is one comparison.
struct Field {
  core::Key key;
  mutable std::atomic<uint32_t> lastAt{0};
  explicit Field(const core::Key& k) : key(k) {}
};
const Field kField_data{kKey_data};
const Field kField_exdata{kKey_exdata};
const Field kField_grid{kKey_grid};
const Field kField_item_id{kKey_item_id};
const Field kField_item_type{kKey_item_type};
const Field kField_package_type{kKey_package_type};
const Field kField_role_id{kKey_role_id};
const Field kField_type{kKey_type};

// The search when the field is not where the last record had it.
[[gnu::noinline]] const Value* searchField(const core::Table* t, const Field& f) {
  const core::FieldMap& m = t->fields();
  const size_t pos = m.locate(f.key);
  if (pos == core::FieldMap::npos) return t->find(f.key);  // not its own: the defaults it reads through
  f.lastAt.store(static_cast<uint32_t>(pos), std::memory_order_relaxed);
  return &m.valueAt(pos);
}
// The names are interned: equal key words are equal names.
inline const Value* fieldOf(const Value& r, const Field& f) {
  const core::Table* t = r.tablePtr();
  if (!t) return nullptr;
  const core::FieldMap& m = t->fields();
  const uint32_t at = f.lastAt.load(std::memory_order_relaxed);
  if (at < m.size() && m.keyAt(at).bits() == f.key.bits()) return &m.valueAt(at);
  return searchField(t, f);
}
inline int64_t intOf(const Value& r, const Field& f) {
  const Value* v = fieldOf(r, f);
  return v ? v->asInt() : 0;
}
// An own field of a table (the defaults it may read through are not looked
// at), found as fieldOf finds it; nullptr when absent.
const Value* ownFieldOf(const core::Table& t, const Field& f) {
  const core::FieldMap& m = t.fields();
  const uint32_t at = f.lastAt.load(std::memory_order_relaxed);
  if (at < m.size() && m.keyAt(at).bits() == f.key.bits()) return &m.valueAt(at);
  const size_t pos = m.locate(f.key);
  if (pos == core::FieldMap::npos) return nullptr;
  f.lastAt.store(static_cast<uint32_t>(pos), std::memory_order_relaxed);
  return &m.valueAt(pos);
}
const Value& exdataOf(const Value& r) {
  const Value* v = fieldOf(r, kField_exdata);
  return v ? *v : nilValue();
}

// A field of a record's extra data by its integer key (own, else the
// defaults'), read straight from the array part when it is held there.
inline const Value* exFieldIn(const core::Table* t, int64_t key) {
  if (!t) return nullptr;
  const core::ItemsView items = t->items();
  const uint64_t at = static_cast<uint64_t>(key - 1);
  if (at < items.size() && !items[at].isNil()) return &items[at];
  return t->find(core::Key(key));
}
const Value* exField(const Value& ex, int64_t key) { return exFieldIn(ex.tablePtr(), key); }

// A field of a record as an integer (0 when absent), read as fieldOf reads
// it from a record whose table and keyed part are already in hand.
[[gnu::always_inline]] inline const Value* valueIn(const core::Table* t, const core::FieldMap& m, const Field& f) {
  const uint32_t at = f.lastAt.load(std::memory_order_relaxed);
  return at < m.size() && m.keyAt(at).bits() == f.key.bits() ? &m.valueAt(at) : searchField(t, f);
}
[[gnu::always_inline]] inline int64_t intIn(const core::Table* t, const core::FieldMap& m, const Field& f) {
  const Value* v = valueIn(t, m, f);
  return v ? v->asInt() : 0;
}

// The fields an item message is handled by (all 0 for a record that is not a table).
struct ItemFields {
  int64_t grid = 0, package = 0, type = 0, itemType = 0, itemId = 0, role = 0;

  explicit ItemFields(const Value& r) {
    const core::Table* t = r.tablePtr();
    if (!t) return;
    const core::FieldMap& m = t->fields();
    grid = intIn(t, m, kField_grid);
    package = intIn(t, m, kField_package_type);
    type = intIn(t, m, kField_type);
    itemType = intIn(t, m, kField_item_type);
    itemId = intIn(t, m, kField_item_id);
    role = intIn(t, m, kField_role_id);
  }
};

// The main player's data, looked up again only in a new runtime.
const MainPlayData& mainPlayer() {
  static int generation = 0;
  static const MainPlayData* player = nullptr;
  if (const int now = core::Runtime::generation(); now != generation || !player) {
    player = &MainPlayData::instance();
    generation = core::Runtime::generation();
  }
  return *player;
}

int64_t idOf(const Value& r) { return intOf(r, kField_item_id); }
int64_t typeOf(const Value& r) { return intOf(r, kField_item_type); }

// Stores a record under its grid (one after every stored grid is appended).
// A grid that already holds this very record keeps it as it is.
void put(BagModel::Grid& g, int64_t grid, const Value& r) {
  auto [it, added] = g.try_emplace(grid, r);
  if (!added && (!r.isTable() || it->second.tablePtr() != r.tablePtr())) it->second = r;
}

// What the counts read from a record's extra data: its stack size (absent 1)
// and its advance level (absent 0).
struct ExCounts {
  int64_t pile = 1, advance = 0;
};

inline bool refillRun(core::Table& ex, const Value* data, ExCounts& got);

// Sets a record's extra data, built from its flat list (an empty table for a
// deleted record). A record handed in again keeps its extra-data table when
// nothing else holds it: a reader holding the table sees no change under it.
// Answers that table when it was kept, with what the counts read from it as
// it is left (its items are then the list's values and nothing else); nullptr
// when the extra data was made anew.
core::Table* setExdata(const Value& r, bool deleted, ExCounts& got) {
  const Value* data = deleted ? nullptr : fieldOf(r, kField_data);
  if (const core::Table* rt = r.tablePtr(); rt && !deleted) {
    const Value* cur = ownFieldOf(*rt, kField_exdata);
    core::Table* ex = cur ? cur->tablePtr() : nullptr;
    if (ex && ex->refs.load(std::memory_order_acquire) == 1 && !ex->locked() && !ex->fallback() &&
        ex->fields().empty() && refillRun(*ex, data, got))
      return ex;
  }
  r.set(kKey_exdata, deleted ? Value::table() : BagModel::buildExdata(data ? *data : nilValue()));
  return nullptr;
}

// Refills a record's extra-data table in place from its flat key/value list,
// when the list's pairs run 1, 2, 3, ... (what buildExdata would make an
// array of); false, and no change, for any other list. On success `got`
// holds the stack size and advance level the refilled table gives.
// The general walk of refillRun, for a list that is not the usual one.
[[gnu::noinline]] bool refillWalk(core::Table& ex, core::ItemsView list, ExCounts& got);

inline bool refillRun(core::Table& ex, const Value* data, ExCounts& got) {
  const core::Table* d = data ? data->tablePtr() : nullptr;
  if (!d) return false;
  const core::ItemsView list = d->items();
  const core::ItemsView held = ex.items();
  // The usual list: integer keys 1, 2, 3, ... each with an integer the table
  // already holds in its place, and nothing more held. One pass with no
  // write; any other list takes the general walk.
  if (const size_t pairs = list.size() / 2; held.size() == pairs) {
    size_t at = 0;
    for (; at < pairs; ++at) {
      const Value& key = list[2 * at];
      const Value& v = list[2 * at + 1];
      if (!key.isInt() || key.asInt() != static_cast<int64_t>(at + 1) || !v.isInt() || !held[at].isInt() ||
          held[at].asInt() != v.asInt())
        break;
    }
    if (at == pairs) {
      got.pile = pairs > 0 ? list[1].asInt() : 1;
      got.advance = pairs > 1 ? list[3].asInt() : 0;
      return true;
    }
  }
  return refillWalk(ex, list, got);
}

bool refillWalk(core::Table& ex, core::ItemsView list, ExCounts& got) {
  const size_t n = list.size();
  // Whether every value of the list is already there, as an integer in its
  // place. The items are read afresh each time: the walk below writes them.
  auto heldAlready = [&ex](size_t at, const Value& v) {
    const core::ItemsView held = ex.items();
    return at < held.size() && held[at].isInt() && v.isInt() && held[at].asInt() == v.asInt();
  };
  int64_t run = 0;
  bool same = true;
  // The values the table's items 1 and 2 get: the counts' fields.
  const Value* first = nullptr;
  const Value* second = nullptr;
  for (size_t i = 0; i + 1 < n; i += 2) {
    if (list[i + 1].isNil() || !list[i].isNumber()) continue;
    if (list[i].asInt() != run + 1) return false;
    same = same && heldAlready(static_cast<size_t>(run), list[i + 1]);
    if (run == 0) first = &list[i + 1];
    else if (run == 1) second = &list[i + 1];
    ++run;
  }
  static_assert(FD::ITEM_FIELD_DATA_PILE_NUM == 1 && FD::ITEM_FIELD_DATA_MERGED_LEVEL == 2);
  got.pile = first ? first->asInt() : 1;
  got.advance = second ? second->asInt() : 0;
  if (same && ex.size() == static_cast<size_t>(run)) return true;
  run = 0;
  for (size_t i = 0; i + 1 < n; i += 2) {
    const Value& v = list[i + 1];
    if (v.isNil() || !list[i].isNumber()) continue;
    // An integer the table already holds in that place is left as it is.
    if (heldAlready(static_cast<size_t>(run++), v)) continue;
    ex.rawset(run, v);
  }
  while (static_cast<int64_t>(ex.size()) > run) ex.rawset(static_cast<int64_t>(ex.size()), Value());
  return true;
}

// The home slot of an item type in an index of mask + 1 slots.
size_t typeSlot(int64_t itemType, size_t mask) {
  return static_cast<size_t>((static_cast<uint64_t>(itemType) * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

// The payload of ItemCountChange.
Value countEvent(int64_t packageType, int64_t itemType, int64_t count) {
  core::TableRef t = core::Table::makeWithFields(3);
  t->appendField(core::Key(kKey_package_type), Value(packageType));
  t->appendField(core::Key(kKey_item_type), Value(itemType));
  t->appendField(core::Key(kKey_count), Value(count));
  return Value(std::move(t));
}

// The cached counts of one item type per advance level, ascending by level.
// Most types are held at one level only: that one is kept in place, so
// reading or changing it follows no pointer out of the type's entry; more
// levels are kept in a block of their own.
class LevelCounts {
 public:
  using Level = std::pair<int64_t, int64_t>;  // advance level, count
  // The count of a level; nullptr when the level is not held.
  int64_t* find(int64_t level) {
    if (n_ <= 1) return n_ == 1 && one_.first == level ? &one_.second : nullptr;
    for (Level& lv : more_)
      if (lv.first == level) return &lv.second;
    return nullptr;
  }
  const int64_t* find(int64_t level) const { return const_cast<LevelCounts*>(this)->find(level); }
  // Holds exactly the given levels (ascending, each once).
  void assign(const Level* from, const Level* to) {
    n_ = static_cast<size_t>(to - from);
    if (n_ <= 1) {
      if (n_ == 1) one_ = *from;
      more_.clear();
    } else {
      more_.assign(from, to);
    }
  }

 private:
  size_t n_ = 0;
  Level one_{0, 0};  // the level while it is the only one
  std::vector<Level> more_;  // every level while there are more than one
};

const BagModel::Grid& emptyGrid() {
  static const BagModel::Grid none;
  return none;
}

// A kept record with the fields the counts read, taken once when it is kept.
struct Held {
  Value record;
  int64_t itemType = 0;
  int64_t grid = 0;
  int64_t pile = 1;
  int64_t advance = 0;
  // The item type's place in its package's list of types met (none yet: kNoType).
  uint32_t typeAt = kNoType;
  static constexpr uint32_t kNoType = UINT32_MAX;
};

// What the held records of one item type add up to: their stack sizes, in
// all and per advance level (with the number of records at each level, so a
// level no record holds any more is dropped).
struct TypeSum {
  struct Level {
    int64_t advance, pile, records;
  };
  int64_t total = 0;
  std::vector<Level> levels;
};

// The kept records of a package by item id.
using HeldById = IdTable<Held>;

constexpr int64_t kFirstPackage = PT::PACKAGE_TYPE_NORMAL;
constexpr size_t kPackages = static_cast<size_t>(PT::PACKAGE_TYPE_LAST - PT::PACKAGE_TYPE_NORMAL + 1);
}  // namespace

struct BagModel::Package {
  Grid grids;
  HeldById ids;
  IdTable<int64_t> count;
  IdTable<LevelCounts> jinjie;
  // Every item type held so far, numbered in the order met, and by number
  // what the held records of the type add up to, kept as records come and go:
  // a recount reads its types' sums instead of walking every held record.
  IdTable<uint32_t> typeIndex;
  std::vector<TypeSum> sums;
  uint32_t typeNumber(int64_t itemType) {
    const uint32_t n = *typeIndex.try_emplace(itemType, static_cast<uint32_t>(typeIndex.size())).first;
    if (n >= sums.size()) sums.resize(n + 1);
    return n;
  }
  // Adds (records 1) or takes away (records -1) a held record's part of its
  // type's sums; records 0 changes a record's stack size by `pile` in place.
  void tally(uint32_t typeAt, int64_t advance, int64_t pile, int records) {
    if (pile == 0 && records == 0) return;  // a record changed in place to its own size
    TypeSum& t = sums[typeAt];
    t.total += pile;
    auto& lv = t.levels;
    size_t at = 0;
    while (at < lv.size() && lv[at].advance != advance) ++at;
    if (at == lv.size()) lv.push_back({advance, 0, 0});
    lv[at].pile += pile;
    lv[at].records += records;
    if (lv[at].records == 0) {
      lv[at] = lv.back();
      lv.pop_back();
    }
  }
  // Item types to recount with the kind of their latest change, in arrival
  // order (counted packages only); the recount keeps each type's latest.
  std::vector<std::pair<int64_t, int64_t>> pendingCount;
  Grid queue[3];
  Grid passing[3];  // the records a pass is announcing
  // Whether the package has its entry in the occupied counts (both are
  // emptied together, by reset()).
  bool occupiedListed = false;
};

BagModel::BagModel() : packages_(new Package[kPackages]) { reset(); }

BagModel::~BagModel() { *alive_ = false; }

void BagModel::ctor() {}

bool BagModel::knowsPackage(int64_t packageType) {
  return packageType >= PT::PACKAGE_TYPE_NORMAL && packageType <= PT::PACKAGE_TYPE_LAST;
}

bool BagModel::counted(int64_t packageType) {
  return packageType == PT::PACKAGE_TYPE_NORMAL || packageType == PT::PACKAGE_TYPE_AMULET_STONE;
}

void BagModel::reset() {
  for (size_t i = 0; i < kPackages; ++i) packages_[i] = Package{};
  pakageCount_.clear();
  bagCapacity_.clear();
  trade_.clear();
  isStartBegin_ = false;
}

BagModel::Package* BagModel::package(int64_t packageType) {
  return knowsPackage(packageType) ? &packages_[static_cast<size_t>(packageType - kFirstPackage)] : nullptr;
}

const BagModel::Package* BagModel::package(int64_t packageType) const {
  return knowsPackage(packageType) ? &packages_[static_cast<size_t>(packageType - kFirstPackage)] : nullptr;
}

Value BagModel::buildExdata(const Value& data) {
  const core::Table* d = data.tablePtr();
  if (!d) return Value::table();
  // The list's array items: the pairs are read from them in place.
  const core::ItemsView list = d->items();
  const size_t n = list.size();
  // Pairs whose keys run 1, 2, 3, ... in order (the usual shape: the pile
  // count first) make the array part at once; the rest are set one by one.
  std::vector<Value> run;
  size_t i = 0;
  for (; i + 1 < n; i += 2) {
    const Value& key = list[i];
    const Value& val = list[i + 1];
    if (val.isNil() || !key.isNumber()) continue;
    if (key.asInt() != static_cast<int64_t>(run.size()) + 1) break;
    if (run.empty()) run.reserve(n / 2);
    run.push_back(val);
  }
  Value ex = Value(core::Table::make(std::move(run)));
  for (; i + 1 < n; i += 2) {
    const Value& key = list[i];
    const Value& val = list[i + 1];
    if (val.isNil() || !key.isNumber()) continue;
    ex.set(key.asInt(), val);
  }
  return ex;
}

int64_t BagModel::pileOf(const Value& record) {
  const Value* v = exField(exdataOf(record), FD::ITEM_FIELD_DATA_PILE_NUM);
  return v ? v->asInt() : 1;
}

int64_t BagModel::advanceOf(const Value& record) {
  const Value* v = exField(exdataOf(record), FD::ITEM_FIELD_DATA_MERGED_LEVEL);
  return v ? v->asInt() : 0;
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
  const std::vector<int64_t> levels = BagHooks::gearStanding().strengthLevels();
  return levels.empty() ? 0 : levels.front();
}

void BagModel::synchro_item_info(const Value& r) {
  const ItemFields in(r);
  const int64_t grid = in.grid;
  if (grid == 0) return;
  const int64_t p = in.package;
  if (!knowsPackage(p)) return;
  // The held entry is read last of all: asked for now, its read overlaps the work before.
  package(p)->ids.prefetch(in.itemId);
  const int64_t t = in.type;
  const int64_t itemType = in.itemType;
  const int64_t itemId = in.itemId;

  // The worn look of any role follows its weapon and dress.
  bool wornLookRan = false;
  if ((p == PT::PACKAGE_TYPE_EQUIP_NORMAL || p == PT::PACKEGE_TYPE_lEGEND_EQUIP) && outlets.wornLook) {
    const bool weapon = isWepon(itemType);
    if (weapon || isYiFu(itemType)) {
      wornLookRan = true;
      outlets.wornLook(r, t == IT::ITEM_INFO_DEL ? 0 : itemType, p, weapon);
    }
  }

  if (p != PT::PACKAGE_TYPE_GUILD_STORAGE && in.role != mainPlayer().playerId) {
    if (t == IT::ITEM_INFO_TRADE) {
      r.set(kKey_exdata, buildExdata(r.get(kKey_data)));
      trade_[grid] = r;
    }
    return;
  }

  // The counts read the extra data built here.
  ExCounts got;
  core::Table* ex = setExdata(r, t == IT::ITEM_INFO_DEL, got);
  // While no outside code has run since the record's fields were read and its
  // extra data was refilled, the record is as read: `got` holds its counts'
  // fields, and a stored record that is this very table has the same id, type
  // and advance level.
  bool asRead = ex != nullptr && !wornLookRan;
  if (outlets.beforeKeep) {
    outlets.beforeKeep(r);
    asRead = false;
  }
  // The extra data as kept (held by the record); the counts read it.
  if (!asRead) ex = exdataOf(r).tablePtr();
  Package& pk = *package(p);
  if (!pk.occupiedListed) {
    pakageCount_.try_emplace(p, 0);
    pk.occupiedListed = true;
  }
  Held* known = nullptr;  // the held entry an update found (nothing runs between finding and filling it)

  switch (t) {
    case IT::ITEM_INFO_SYNCHRO:
      put(pk.grids, grid, r);
      break;
    case IT::ITEM_INFO_ADD: {
      asRead = false;  // the occupied count's outlet runs
      // The same instance cannot lie in two grids: an add of an id still
      // held elsewhere moves it.
      if (const Held* held = pk.ids.find(itemId)) {
        const int64_t old = held->grid;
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
        if (const Held* held = pk.ids.find(itemId)) {
          auto own = pk.grids.find(held->grid);
          if (own != pk.grids.end() && idOf(own->second) == itemId) pk.grids.erase(own);
        }
      } else if (g != pk.grids.end()) {
        pk.grids.erase(g);
      }
      if (ex) ex->set(FD::ITEM_FIELD_DATA_PILE_NUM, Value(0));
      put(pk.queue[kDel], grid, r);
      armPass(kDel);
      break;
    }
    case IT::ITEM_INFO_UPDATE: {
      // Queued first: nothing below reads the queue, and taking the record's
      // hold before the stores of the counts keeps that locked count from
      // waiting on them.
      put(pk.queue[kUpd], grid, r);
      const auto slot = pk.grids.find(grid);
      // The grid still holds this very record: its fields are the ones read.
      const bool self = asRead && slot != pk.grids.end() && slot->second.tablePtr() == r.tablePtr();
      if (slot != pk.grids.end() && (self || idOf(slot->second) == itemId)) {
        const Value& o = slot->second;
        const int64_t oldType = self ? itemType : typeOf(o);
        if (oldType == itemType) {
          if (auto* adv = pk.jinjie.find(itemType)) {
            if (int64_t* lv = adv->find(self ? got.advance : advanceOf(o))) --*lv;
          }
        } else if (counted(p)) {
          markPending(pk, p, oldType, itemId, IT::ITEM_INFO_UPDATE);
          armRecount();
        }
      }
      Held* m = pk.ids.find(itemId);
      // Whether `slot` still is the grid's place: nothing has changed the
      // grids since it was found (no move, no outlet called).
      bool slotKept = false;
      if (!m) {
        warn(core::detail::joinLogText("update of unknown item", itemId, "in package", p, "kept as sent"));
        asRead = false;  // the occupied count's outlet may run
        // Kept in a grid that held nothing: the grid is occupied from now on.
        if (!pk.grids.count(grid)) changeOccupied(p, 1);
      } else if (known = m; m->grid != grid) {
        const int64_t oldGrid = m->grid;
        auto g = pk.grids.find(oldGrid);
        if (g != pk.grids.end() && idOf(g->second) == itemId) pk.grids.erase(g);
        put(pk.queue[kUpd], oldGrid, m->record);
      } else {
        slotKept = true;
      }
      if (slotKept && slot != pk.grids.end()) {
        if (!r.isTable() || slot->second.tablePtr() != r.tablePtr()) slot->second = r;
      } else {
        put(pk.grids, grid, r);
      }
      if (!isStartBegin_) {
        if (!passTimer_[kUpd].armedThisFrame()) armPass(kUpd);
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
    if (const Held* held = pk.ids.find(itemId)) pk.tally(held->typeAt, held->advance, -held->pile, -1);
    pk.ids.erase(itemId);
  } else {
    // The counts' fields, read from the record's extra data once.
    Held& h = known ? *known : pk.ids[itemId];
    if (!r.isTable() || h.record.tablePtr() != r.tablePtr()) h.record = r;
    // The part it had in its type's sums (none for a new record).
    const uint32_t wasType = h.typeAt;
    const int64_t wasAdvance = h.advance, wasPile = h.pile;
    if (h.typeAt == Held::kNoType || h.itemType != itemType) h.typeAt = pk.typeNumber(itemType);
    h.itemType = itemType;
    h.grid = grid;
    if (asRead) {
      h.pile = got.pile;
      h.advance = got.advance;
    } else {
      const Value* pile = exFieldIn(ex, FD::ITEM_FIELD_DATA_PILE_NUM);
      h.pile = pile ? pile->asInt() : 1;
      const Value* advance = exFieldIn(ex, FD::ITEM_FIELD_DATA_MERGED_LEVEL);
      h.advance = advance ? advance->asInt() : 0;
    }
    if (wasType == h.typeAt && wasAdvance == h.advance) {
      if (h.pile != wasPile) pk.tally(h.typeAt, h.advance, h.pile - wasPile, 0);
    } else {
      if (wasType != Held::kNoType) pk.tally(wasType, wasAdvance, -wasPile, -1);
      pk.tally(h.typeAt, h.advance, h.pile, 1);
    }
  }

  if (p == PT::PACKAGE_TYPE_NORMAL && outlets.bagRecord) outlets.bagRecord(r);
  if (t == IT::ITEM_INFO_ADD && outlets.added) outlets.added(r);
  if (counted(p)) {
    markPending(pk, p, itemType, itemId, t);
    if (!countTimer_.armedThisFrame()) armRecount();
  }
}

void BagModel::markPending(Package& pk, int64_t, int64_t itemType, int64_t, int64_t kind) {
  pk.pendingCount.emplace_back(itemType, kind);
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

void BagModel::Debounce::arm(double delay, core::TimerManager::Callback fn) {
  if (armedThisFrame()) return;
  cancel();
  auto& timers = core::TimerManager::instance();
  id = timers.delayToTime(std::move(fn), delay);
  frame = timers.getCurrentFrame();
  removals = timers.timerRemovals();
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
  for (size_t i = 0; i < kPackages; ++i) {
    // A listener may queue more records of this kind while the pass runs:
    // they are taken too, in grid order, once the records already taken are out.
    Package& pk = packages_[i];
    Grid& q = pk.queue[k];
    while (!q.empty()) {
      Grid& batch = pk.passing[k];
      batch.swap(q);  // the queue takes the emptied block of the last pass
      // A listener that throws ends the pass: its record is gone, the ones
      // after it wait in the queue for the next pass (a record queued since
      // for the same grid replaces its older one).
      struct Rest {
        Grid& batch;
        Grid& queue;
        size_t next = 0;
        ~Rest() {
          for (size_t j = next; j < batch.size(); ++j) {
            auto& row = *(batch.begin() + static_cast<ptrdiff_t>(j));
            queue.try_emplace(row.first, std::move(row.second));
          }
          batch.clear();
        }
      } rest{batch, q};
      while (rest.next < batch.size()) {
        Value rec = std::move((batch.begin() + static_cast<ptrdiff_t>(rest.next))->second);
        ++rest.next;
        bus.dispatchEvent(core::Event::UpdateItem, rec);
      }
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
    if (pk.pendingCount.empty()) continue;
    // Each pending type once with its latest kind, found by an open-addressing
    // index over the types, and the type's sums as the held records leave
    // them now: listeners of one type's announcement may change the bag, and
    // the types after it are still announced as they stood.
    struct Count {
      int64_t itemType, kind, total = 0;
      uint32_t levelsFrom = 0, levelsTo = 0;  // its advance levels in `levels`
    };
    std::vector<Count> pending;
    std::vector<std::pair<int64_t, int64_t>> levels;  // advance level -> count
    {
      std::vector<std::pair<int64_t, int64_t>> marks;
      marks.swap(pk.pendingCount);
      pending.reserve(std::min<size_t>(marks.size(), pk.typeIndex.size() + 1));
      size_t room = 8;
      while (room < marks.size() * 2) room *= 2;
      std::vector<int32_t> slots(room, -1);
      const size_t mask = room - 1;
      for (const auto& [itemType, kind] : marks) {
        size_t at = typeSlot(itemType, mask);
        while (slots[at] >= 0 && pending[static_cast<size_t>(slots[at])].itemType != itemType) at = (at + 1) & mask;
        if (slots[at] >= 0) {
          pending[static_cast<size_t>(slots[at])].kind = kind;
        } else {
          slots[at] = static_cast<int32_t>(pending.size());
          pending.push_back(Count{itemType, kind});
        }
      }
      // Nothing has run since the swap: the list is still empty and takes its
      // block back for the next burst.
      marks.clear();
      pk.pendingCount.swap(marks);
    }
    levels.reserve(pending.size());
    for (Count& c : pending) {
      const uint32_t* n = pk.typeIndex.find(c.itemType);
      if (!n) continue;
      const TypeSum& sum = pk.sums[*n];
      c.total = sum.total;
      c.levelsFrom = static_cast<uint32_t>(levels.size());
      for (const auto& lv : sum.levels) levels.emplace_back(lv.advance, lv.pile);
      c.levelsTo = static_cast<uint32_t>(levels.size());
      std::sort(levels.begin() + c.levelsFrom, levels.end());
    }
    // Announced in type order.
    std::sort(pending.begin(), pending.end(), [](const Count& a, const Count& b) { return a.itemType < b.itemType; });
    for (const Count& c : pending) {
      pk.count[c.itemType] = c.total;
      pk.jinjie[c.itemType].assign(levels.data() + c.levelsFrom, levels.data() + c.levelsTo);
      // The payload is made only for an announcement someone hears.
      if (c.kind != IT::ITEM_INFO_SYNCHRO)
        bus.dispatchEvent(core::Event::ItemCountChange, bus.listenerCount(core::Event::ItemCountChange)
                                                            ? countEvent(p, c.itemType, c.total)
                                                            : Value());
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
  pk.typeIndex.clear();
  pk.sums.clear();
  pk.count.clear();
  pk.jinjie.clear();
  pk.pendingCount.clear();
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
  const int64_t* n = pk->count.find(itemType);
  return n ? *n : 0;
}

int64_t BagModel::getBagItemJinJieNum(int64_t itemType, int64_t level, std::optional<int64_t> packageType) const {
  const Package* pk = package(packageType.value_or(PT::PACKAGE_TYPE_NORMAL));
  if (!pk) return 0;
  const LevelCounts* levels = pk->jinjie.find(itemType);
  if (!levels) return 0;
  const int64_t* n = levels->find(level);
  return n ? *n : 0;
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
  const Held* held = pk->ids.find(itemId);
  return held ? held->record : Value();
}

Value BagModel::getEquipDataByPos(int64_t pos) const {
  const Grid& g = getEquip();
  auto it = g.find(pos);
  return it == g.end() ? Value() : it->second;
}

}  // namespace game
