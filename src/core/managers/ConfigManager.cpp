#include "core/managers/ConfigManager.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "core/managers/RuntimeSlot.h"
#include "core/utils/ShortBytes.h"
#include "platform/base/Error.h"
#include "platform/engine/FileUtils.h"

namespace ConfigManager {

// Moves on whenever a loaded table may have left its place: a table loaded,
// dropped or put back, a store made or gone. What a lookup remembered is used
// only while this stands still.
std::atomic<uint64_t> detail::tablesVersion{1};

namespace {

using detail::tablesVersion;

struct LoadedTable {
  core::Value table;
  core::tables::TableHead head;
};

// Table names are looked up as views: a read of a row makes no string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

void tablesChanged() { tablesVersion.fetch_add(1, std::memory_order_relaxed); }

// The loaded tables of one runtime, by table name.
struct TableStore : core::RuntimeSlot<TableStore> {
  TableStore() { tablesChanged(); }
  ~TableStore() { tablesChanged(); }
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;
  std::unordered_map<std::string, LoadedTable, NameHash, std::equal_to<>> tables;
  std::function<int()> profession;
  std::function<int()> sex;
  std::function<ServerDays()> serverDays;
};

TableStore& store() { return TableStore::instance(); }

// The tables a thread found last by name. A frame's readers ask a few tables
// many times (a monster's row for every monster in view); a remembered table
// answers without hashing the name while no table has come or gone since.
class RecentTables {
 public:
  LoadedTable* find(std::string_view name) const {
    const uint64_t now = tablesVersion.load(std::memory_order_relaxed);
    for (const Slot& s : slots_)
      if (s.version == now && s.size == name.size() && core::sameBytes(s.name, name.data(), name.size())) return s.table;
    return nullptr;
  }
  void remember(std::string_view name, LoadedTable* table) {
    if (name.size() > kLongest) return;
    Slot& s = slots_[next_];
    next_ = (next_ + 1) % kSlots;
    s.version = tablesVersion.load(std::memory_order_relaxed);
    s.size = name.size();
    std::memcpy(s.name, name.data(), name.size());
    s.table = table;
  }

 private:
  static constexpr size_t kSlots = 4;
  static constexpr size_t kLongest = 32;
  struct Slot {
    uint64_t version;  // 0: empty
    size_t size;
    LoadedTable* table;
    char name[kLongest];
  };
  Slot slots_[kSlots];
  size_t next_;
};

// Plain data, so a thread's copy needs no set-up on each use.
thread_local RecentTables recentTables;

std::filesystem::path& rootPath() {
  static std::filesystem::path root;
  return root;
}

bool plainName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The table name of a module path "config/<Name>" or "config.<Name>".
std::string_view nameOfModule(std::string_view path) {
  constexpr std::string_view prefix = "config";
  if (path.size() > prefix.size() + 1 && path.substr(0, prefix.size()) == prefix &&
      (path[prefix.size()] == '/' || path[prefix.size()] == '.'))
    return path.substr(prefix.size() + 1);
  platform::raise("module '" + std::string(path) + "' is not a data table");
}

// A table not among the recent ones: found by name, or read and parsed.
[[gnu::noinline]] LoadedTable& loadByName(std::string_view name) {
  TableStore& s = store();
  auto it = s.tables.find(name);
  if (it != s.tables.end()) {
    recentTables.remember(name, &it->second);
    return it->second;
  }
  std::filesystem::path file = tableFile(name);
  std::ifstream in(file, std::ios::binary);
  if (!in) platform::raise("module 'config/" + std::string(name) + "' not found: no file " + file.string());
  std::string text;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
  }
  if (!in) platform::raise("module 'config/" + std::string(name) + "': cannot read " + file.string());
  // Parse completely before anything is registered.
  core::tables::ParsedTable parsed = core::tables::parseTable(text, "config/" + std::string(name));
  auto [pos, inserted] = s.tables.emplace(std::string(name), LoadedTable{std::move(parsed.value), std::move(parsed.head)});
  tablesChanged();
  return pos->second;
}

LoadedTable& load(std::string_view name) {
  if (LoadedTable* recent = recentTables.find(name)) return *recent;
  return loadByName(name);
}

}  // namespace

core::Value getConfig(std::string_view name) { return load(name).table; }

core::Value getConfig(std::string_view name, const core::Value& key) {
  const core::Value& table = load(name).table;
  if (key.isNil()) return table;
  // The table itself, without a count of this lookup's own.
  const core::Table* t = table.tablePtr();
  if (!t) return core::Value();
  if (key.isInt()) return t->rawget(core::Key(key.asInt()));
  core::Key k(int64_t(0));
  if (!core::keyOf(key, k)) return core::Value();
  return t->rawget(k);
}

core::Value loadModule(std::string_view path) { return getConfig(nameOfModule(path)); }

void dropModule(std::string_view path) {
  store().tables.erase(std::string(nameOfModule(path)));
  tablesChanged();
}

core::Value reloadModule(std::string_view path) {
  std::string_view name = nameOfModule(path);
  // Load the new copy first: a broken edit keeps the old one in service.
  TableStore& s = store();
  auto it = s.tables.find(std::string(name));
  if (it == s.tables.end()) return getConfig(name);
  LoadedTable old = std::move(it->second);
  s.tables.erase(it);
  tablesChanged();
  try {
    return getConfig(name);
  } catch (...) {
    s.tables[std::string(name)] = std::move(old);
    tablesChanged();
    throw;
  }
}

bool isLoaded(std::string_view name) { return store().tables.count(std::string(name)) != 0; }

core::tables::TableHead tableHead(std::string_view name) { return load(name).head; }

void setTableRoot(std::filesystem::path root) { rootPath() = std::move(root); }
const std::filesystem::path& tableRoot() { return rootPath(); }

std::filesystem::path tableFile(std::string_view name) {
  if (!plainName(name)) platform::raise("'" + std::string(name) + "' is not a table name");
  const std::string file = std::string(name) + ".txt";
  if (!rootPath().empty()) return rootPath() / file;
  auto* files = engine::FileUtils::getInstance();
  std::string found = files->fullPathForFilename("config/" + file);
  if (!found.empty()) return found;
  return std::filesystem::path(files->getDefaultResourceRootPath()) / "config" / file;
}

void preloadDefaults() {
  getConfig("ItemBaseData");
  getConfig("AttributeBaseData");
}

void setProfessionSource(std::function<int()> source) { store().profession = std::move(source); }

int currentProfession() {
  const auto& f = store().profession;
  return f ? f() : 0;
}

void setSexSource(std::function<int()> source) { store().sex = std::move(source); }

int currentSex() {
  const auto& f = store().sex;
  return f ? f() : 0;
}

void setServerDaysSource(std::function<ServerDays()> source) { store().serverDays = std::move(source); }

ServerDays currentServerDays() {
  const auto& f = store().serverDays;
  return f ? f() : ServerDays{};
}

void bindDefaults(const core::Value& row, const core::Value& defaults) {
  auto t = row.asTable();
  if (!t || t->sealed()) return;
  t->seal(defaults.asTable());
}

}  // namespace ConfigManager
