/*
 * Serves item records and the shop, recycling and recipe rows around them. Item lookups go through
 * a memo: the first successful one fetches the row, binds the shared defaults to it and keeps it,
 * and later ones return the kept record. Price, name, icon, colour and description all read
 * through that path. Quick-buy rows and the sorted skill-book list have caches of their own in the
 * runtime, while the remaining getters go to their tables on each call.
 */
#include "config/ItemData.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/RuntimeSlot.h"

namespace ConfigManager {

namespace {

// Item type -> bound record, kept flat: open addressing over a power-of-two
// number of slots, found by one multiply, one shift and (nearly always) one
// compare. The records themselves stand in a list that only grows, so a
// record found keeps its place for the memo's life.
class ItemRecords {
 public:
  const core::Value* find(int64_t id) const {
    // Must come before home() and mask(): without slots, the mask would wrap around and the shift
    // would be 64, which is undefined for a 64-bit value.
    if (slots_.empty()) return nullptr;
    // Walks on from the home slot, wrapping at the end, until the id or a free slot turns up. It
    // ends because emplace() keeps at least half the slots free, and a free slot proves absence
    // because entries are never removed.
    for (size_t i = home(id);; i = (i + 1) & mask()) {
      const Slot& s = slots_[i];
      if (!s.record) return nullptr;
      if (s.id == id) return s.record;
    }
  }
  // The record kept for the id: the one found, or `record` moved into the list.
  const core::Value* emplace(int64_t id, core::Value&& record) {
    if (const core::Value* known = find(id)) return known;
    // Keeps the slots at most half full: 64 slots take 32 records, and the 33rd gives 66 > 64 and
    // doubles them to 128. Growing has to precede place(), since it changes every home position.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    // A deque does not move its elements when one is added at the end, so the pointers in the
    // slots and the references handed out stay valid; a vector would break both.
    const core::Value* kept = &kept_.emplace_back(std::move(record));
    place(id, kept);
    return kept;
  }

 private:
  // A null record marks a free slot, not the id, so 0 is usable as an item type.
  struct Slot {
    int64_t id = 0;
    const core::Value* record = nullptr;
  };
  size_t mask() const { return slots_.size() - 1; }
  // Takes the top bits of the product as the index: with 64 slots the shift is 58, which leaves 6
  // bits, 0 to 63.
  size_t home(int64_t id) const {
    return static_cast<size_t>((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void place(int64_t id, const core::Value* record) {
    size_t i = home(id);
    while (slots_[i].record) i = (i + 1) & mask();
    slots_[i] = {id, record};
    ++count_;
  }
  // Only the index is rebuilt; the records stay where they are. The shift must be set before the
  // old entries are placed again, and the count starts from 0 because place() counts each one.
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    const size_t size = old.empty() ? 64 : old.size() * 2;
    slots_.assign(size, Slot{});
    shift_ = 64 - static_cast<unsigned>(__builtin_ctzll(size));
    count_ = 0;
    for (const Slot& s : old)
      if (s.record) place(s.id, s.record);
  }

  std::vector<Slot> slots_;
  std::deque<core::Value> kept_;
  size_t count_ = 0;
  unsigned shift_ = 64;
};

// Item type -> bound record, filled on each first successful lookup; the
// rows asked for by a key that is not an integer, by the key's text.
struct ItemMemo : core::RuntimeSlot<ItemMemo> {
  ItemRecords items;
  std::unordered_map<std::string, core::Value> byText;
};

// Item type -> the quick-buy row selling it, for every row passed so far;
// and the skill-book recipe list once built.
struct ItemIndexes {
  std::unordered_map<int64_t, core::Value> quickBuy;
  core::Value skillBooks;
};

bool itemKey(const core::Value& v, core::Key& k) { return !v.isNil() && core::keyOf(v, k); }

}  // namespace

// Returns a reference into the memo, or to one shared nil when the key is unusable or the row is
// missing. Failures are not remembered, so an unknown item asks the table again on each call.
const core::Value& getItemData(const core::Value& itemType) {
  static const core::Value nil;
  if (itemType.isInt()) {  // the common case, straight from the memo
    if (const core::Value* found = ItemMemo::instance().items.find(itemType.asInt())) return *found;
  }
  core::Key key(int64_t(0));
  if (!itemKey(itemType, key)) return nil;
  auto& memo = ItemMemo::instance();
  if (key.isInt()) {
    if (const core::Value* found = memo.items.find(key.asInt())) return *found;
  } else if (auto known = memo.byText.find(itemType.toText()); known != memo.byText.end()) {
    return known->second;
  }
  core::Value row = getConfig("ItemTypeData", itemType);
  if (!row.isTable()) return nil;
  // Defaults are bound before the record is kept, so every later hit gets them without repeating
  // the work.
  bindDefaults(row, getConfig("ItemBaseData"));
  if (key.isInt()) return *memo.items.emplace(key.asInt(), std::move(row));
  // Kept once and never assigned again, so a record handed out stays as it was.
  return memo.byText.try_emplace(itemType.toText(), std::move(row)).first->second;
}

double getItemPrice(const core::Value& itemType, int moneyType) {
  core::Value item = getItemData(itemType);
  if (!item.isTable()) return 0;
  // Money types other than 1, 3 and 5 use this field, so an unknown type gives the gold price and
  // not 0.
  const char* field = "price_gold";
  switch (moneyType) {
    case 1: field = "price_money_bind"; break;
    case 3: field = "price_money"; break;
    case 5: field = "price_gold_bind"; break;
    default: break;
  }
  return item[field].asNumber();
}

std::string getItemName(const core::Value& itemType) {
  core::Value name = getItemData(itemType)["name"];
  if (name.isNil()) {
    core::clog("can not find item name", itemType);
    return "找不到";
  }
  return name.toText();
}

std::string getItemIcon(const core::Value& itemType) {
  core::Value icon = getItemData(itemType)["icon"];
  if (icon.isNil()) {
    core::clog("can not find item icon", itemType);
    return "找不到";
  }
  return icon.toText();
}

core::Value getItemColor(const core::Value& itemType) { return getItemData(itemType)["name_color"]; }

std::string getItemDesc(const core::Value& itemType) { return getItemData(itemType)["desc"].toText(); }

core::Value getItemAdditionData(const core::Value& level) { return getConfig("ItemAdditionData", level); }

double getMoneyByType(const core::Value& itemType, int moneyType) { return getItemPrice(itemType, moneyType); }

core::Value getQuickBuyItemData() { return getConfig("QuickBuyData"); }

// Tries the item type as a row key first, then the index, then a scan. The scan stops at the match
// and indexes what it passed: with rows selling 10, 20 and 30, asking for 20 also makes 10 known,
// while 30 needs a new scan. An item no row sells costs a full scan each time.
core::Value getQuickBuyItems(const core::Value& itemType) {
  if (itemType.isNil()) return core::Value();
  core::Value direct = getConfig("QuickBuyData", itemType);
  if (!direct.isNil()) return direct;
  auto& index = core::Runtime::current().get<ItemIndexes>().quickBuy;
  const int64_t wanted = itemType.asInt();
  if (auto it = index.find(wanted); it != index.end()) return it->second;
  core::Value found;
  auto table = getConfig("QuickBuyData").asTable();
  auto visit = [&](const core::Value& row) {
    if (!row.isTable()) return false;
    const int64_t sells = row.get("itemtype").asInt();
    // emplace() leaves an existing entry alone, so the first row selling an item wins over later
    // duplicates.
    index.emplace(sells, row);
    if (sells != wanted) return false;
    found = row;
    return true;
  };
  for (const core::Value& row : table->items())
    if (visit(row)) return found;
  for (const auto& [key, row] : table->fields())
    if (visit(row)) return found;
  return core::Value();
}

core::Value getGetWayConfig(const core::Value& wayListId) { return getConfig("GetAndBuyTab", wayListId); }

core::Value getEquipmentRecyclingData(const core::Value& itemType) {
  core::Key key(int64_t(0));
  if (!itemKey(itemType, key)) return core::Value();
  return getConfig("EquipmentRecyclingData").get(key);
}

core::Value getRecycleEquipData(const core::Value& itemType) { return getConfig("EquipmentRecyclingData", itemType); }
core::Value getHuiShouExpData() { return getConfig("RecycleExpLimitData"); }
core::Value getUserRecEquipLevelData(const core::Value& index) { return getConfig("UserRecEquipLevelData", index); }
// The argument is ignored; row 1 serves every caller.
core::Value getRecycleSerDayLimmit(const core::Value&) { return getConfig("RecycleLimitData", 1); }

core::Value getItemFormulaData(const core::Value& formulaId) { return getConfig("ItemFormulaData", formulaId); }
core::Value getScoreExchangeData(const core::Value& formulaId) { return getConfig("ItemFormulaData", formulaId); }

core::Value getItemFormuByType(const core::Value& upgradeType) {
  if (upgradeType.isNil()) return core::Value();
  const ServerDays days = currentServerDays();
  core::Value out = core::Value::array();
  getConfig("ItemFormulaData").asTable()->forEach([&](const core::Key&, const core::Value& row) {
    if (!row.isTable() || row.get("upgrade_type") != upgradeType) return;
    if (row.get("begin_days").asNumber() > static_cast<double>(days.openDay)) return;
    const int64_t mergeTimes = row.get("merge_times").asInt();
    // With `merge_times` 2 and `req_world_lv` 5, a server merged once is refused, one merged twice
    // needs merge day 5 or later, and one merged three times passes at once. Despite its name,
    // `req_world_lv` is compared with days here.
    if (days.mergeCount < mergeTimes) return;
    if (days.mergeCount == mergeTimes && static_cast<double>(days.mergeDay) < row.get("req_world_lv").asNumber()) return;
    out.push(row);
  });
  return out;
}

core::Value getCommbindSkillBook() {
  // A reference, so the assignment at the end fills the cache itself. The list is built once, and
  // an empty result is kept as well because it is still a table.
  core::Value& books = core::Runtime::current().get<ItemIndexes>().skillBooks;
  if (books.isTable()) return books;
  std::vector<core::Value> rows;
  getConfig("ItemFormulaData").asTable()->forEach([&](const core::Key&, const core::Value& row) {
    if (row.isTable() && row.get("data").asInt() == 6) rows.push_back(row);
  });
  std::stable_sort(rows.begin(), rows.end(), [](const core::Value& a, const core::Value& b) {
    return a.get("itemtype").asInt() < b.get("itemtype").asInt();
  });
  books = core::Value(core::Table::make(std::move(rows)));
  return books;
}

core::Value getItemUpgradeData(const core::Value& itemType) { return getConfig("ItemUpgradeData", itemType); }
core::Value getItemResolveData(const core::Value& key) { return getConfig("ItemResolveData", key); }
core::Value getItemAdditionAttrData(const core::Value& key) { return getConfig("ItemAdditionAttrData", key); }
core::Value getEquipUplevelData(const core::Value& itemType) { return getConfig("EquipUplevelData", itemType); }
core::Value getEquipFusionData(const core::Value& itemType) { return getConfig("EquipMergeData", itemType); }
core::Value getStorageOpenData(const core::Value& cell) { return getConfig("StorageOpenGoldData", cell); }

}  // namespace ConfigManager

namespace config {

// Tail 2 gives 1, tail 5 gives 2, and anything from 7 up gives 4; the result is never 3, and 0
// stands for no profession.
int ItemTypeId::tailProfession() const {
  // 1, 4, 7 for either sex; the tails after each (2, 3 for profession 1)
  // mark sex-specific pieces of the same profession.
  int t = tail();
  if (t == 0) return 0;
  if (t <= 3) return 1;
  if (t <= 6) return 2;
  return 4;
}

}  // namespace config
