/*
 * Serves language texts, data tables, text and path routines, list helpers and debug output for
 * the rest of the client. The data tables sit in the current Runtime: conf loads a table once and
 * keeps it, languageTable builds on conf, and lang passes the text it finds there through
 * strArgSub. split and startswith compile their pattern first and then compare it position by
 * position. The debug helpers read Config's debug setting on each call. buildExtCfgJson stands
 * apart as a tool that gathers folder lists from four data tables and writes them out as two JSON
 * files.
 */
#include "core/utils/Common.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>
#include <cmath>
#include <unordered_map>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TableParser.h"
#include "core/utils/Utility.h"
#include "core/settings/Config.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/LuaUtil.h"
#include "platform/base/Error.h"

namespace core::Common {

namespace {

// The module's own data tables, kept for the life of the runtime.
struct Tables {
  std::unordered_map<std::string, Value> byName;
  Value language;
  // Tells "not tried yet" from "tried and failed", which an empty language table alone could not.
  bool languageLoaded = false;
};

Tables& tables() { return Runtime::current().get<Tables>(); }

// After a failed load an empty table stands in, so lang takes its not-found path instead of
// raising.
const Value& languageTable() {
  auto& t = tables();
  if (!t.languageLoaded) {
    // Set before the load, so a failing load is attempted and logged once and not again for each
    // text.
    t.languageLoaded = true;
    try {
      t.language = conf("language");
    } catch (const std::exception& e) {
      log_error("language table not loaded:", e.what());
      t.language = Value::table();
    }
  }
  return t.language;
}

std::string argText(const Value& v) { return v.isNumber() ? numberText(v.asNumber()) : defaultText(v); }

// One item of a delimiter pattern: a character, any character, or a class.
struct PatternItem {
  enum Kind { Literal, Any, Class } kind = Literal;
  char c = 0;
};

// Each item matches exactly one character, so the item count is also the length of a match. There
// is no repetition: "+" and "*" are literals. "%.%d" compiles to the literal "." and the class d,
// and a "%" at the very end stands for itself.
std::vector<PatternItem> compile(std::string_view p) {
  std::vector<PatternItem> items;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '.') {
      items.push_back({PatternItem::Any, 0});
    } else if (p[i] == '%' && i + 1 < p.size()) {
      const char c = p[++i];
      items.push_back({std::isalpha(static_cast<unsigned char>(c)) ? PatternItem::Class : PatternItem::Literal, c});
    } else {
      items.push_back({PatternItem::Literal, p[i]});
    }
  }
  return items;
}

// The letter's lower-case form picks the class and an upper-case letter inverts the result: for
// "D" and the character "7", isdigit holds, so the answer is false.
bool classMatch(char cls, unsigned char ch) {
  bool r = false;
  switch (std::tolower(static_cast<unsigned char>(cls))) {
    case 'a': r = std::isalpha(ch); break;
    case 'd': r = std::isdigit(ch); break;
    case 'l': r = std::islower(ch); break;
    case 'u': r = std::isupper(ch); break;
    case 's': r = std::isspace(ch); break;
    case 'w': r = std::isalnum(ch); break;
    case 'x': r = std::isxdigit(ch); break;
    case 'p': r = std::ispunct(ch); break;
    case 'c': r = std::iscntrl(ch); break;
    // Returns directly, so a letter that names no class matches itself without the upper-case
    // inversion.
    default: return ch == static_cast<unsigned char>(cls);
  }
  return std::isupper(static_cast<unsigned char>(cls)) ? !r : r;
}

bool matchAt(std::string_view s, size_t at, const std::vector<PatternItem>& items) {
  // Keeps every s[at + k] below inside the text. An empty pattern passes and matches.
  if (at + items.size() > s.size()) return false;
  for (size_t k = 0; k < items.size(); ++k) {
    const auto ch = static_cast<unsigned char>(s[at + k]);
    switch (items[k].kind) {
      case PatternItem::Any: break;
      case PatternItem::Literal:
        if (ch != static_cast<unsigned char>(items[k].c)) return false;
        break;
      case PatternItem::Class:
        if (!classMatch(items[k].c, ch)) return false;
        break;
    }
  }
  return true;
}

size_t find(std::string_view s, size_t from, const std::vector<PatternItem>& items) {
  for (size_t i = from; i + items.size() <= s.size(); ++i)
    if (matchAt(s, i, items)) return i;
  return std::string_view::npos;
}

// Orders numbers by value and texts by asString's own comparison. A mixed pair, or any other kind
// of value, raises instead of getting an arbitrary order.
bool lessThan(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) return a.asNumber() < b.asNumber();
  if (a.isString() && b.isString()) return a.asString() < b.asString();
  platform::raise("attempt to compare " + a.describe() + " with " + b.describe());
}

// The name split at its extension: the position of the last full stop when
// letters or digits alone follow it and something stands before it.
std::optional<size_t> extensionDot(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= name.size()) return std::nullopt;
  // A slash after the full stop also fails here, so in "v1.2/hero" the folder's full stop is not
  // taken for an extension.
  for (size_t i = dot + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return std::nullopt;
  return dot;
}

}  // namespace

// One pass from left to right; inserted text is not scanned again, so an argument that contains
// "{1}" stays as it is. A nil argument counts as absent: "{0}-{1}" with "a" and nil gives "a-{1}".
std::string strArgSub(std::string_view text, const std::vector<Value>& args) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
        text[i + 2] == '}') {
      const size_t n = static_cast<size_t>(text[i + 1] - '0');
      if (n < args.size() && !args[n].isNil()) {
        out += argText(args[n]);
        // Together with the loop's own increment this skips the three characters of the
        // placeholder.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string lang(int64_t id, const std::vector<Value>& args) {
  const Value text = languageTable().get(id);
  // An entry that is not a text is treated like a missing one; the log line appears in debug mode
  // only.
  if (!text.isString()) {
    if (Config::instance().debug())
      log_error("error!nofound languageId=" + std::to_string(id) + ", in language config");
    return "";
  }
  if (args.empty()) return text.asString();
  return strArgSub(text.asString(), args);
}

Value conf(const std::string& name) {
  auto& t = tables().byName;
  if (auto it = t.find(name); it != t.end()) return it->second;
  // The table is stored after loadModule returns, so a load that raises leaves no entry and the
  // next request tries again.
  Value loaded = ConfigManager::loadModule("config/" + name);
  t.emplace(name, loaded);
  return loaded;
}

// An id that cannot serve as a key counts as absent, and then the table is not even requested.
// With noCheck the caller receives nil and has to test for it.
Value confById(const std::string& name, const Value& id, bool noCheck) {
  Key k(0);
  Value v = keyOf(id, k) ? conf(name).get(k) : Value();
  if (v.isNil() && !noCheck) platform::raise("error! nofound " + argText(id) + " in config " + name);
  return v;
}

// Without a limit "a,b," gives "a", "b" and an empty last field; with maxFields 2, "a,b,c" gives
// "a" and "b". A text without a match, the empty one included, comes back as the single field.
std::vector<std::string> split(std::string_view text, std::string_view delimiter, int64_t maxFields) {
  const auto items = compile(delimiter);
  // An empty pattern must leave here: it would match with no width, and the loop below would never
  // move forward.
  if (items.empty() || find(text, 0, items) == std::string_view::npos) return {std::string(text)};
  const bool limited = maxFields >= 1;
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    // Tested before the next search, so reaching the limit also skips the append of the remaining
    // text after the loop.
    if (limited && static_cast<int64_t>(out.size()) >= maxFields) return out;
    const size_t at = find(text, from, items);
    if (at == std::string_view::npos) break;
    out.emplace_back(text.substr(from, at - from));
    from = at + items.size();
  }
  out.emplace_back(text.substr(from));
  return out;
}

// The prefix is a pattern, so a literal full stop has to be written "%.". An empty prefix matches
// every text.
bool startswith(std::string_view text, std::string_view prefix) { return matchAt(text, 0, compile(prefix)); }

std::string replaceRegTag(std::string_view text, const std::vector<Value>& args) {
  std::string out(text);
  for (const Value& a : args) {
    if (a.isNil()) break;
    const char* tag = a.isNumber() ? "%d" : a.isString() ? "%s" : nullptr;
    if (!tag) continue;
    // Each search begins at the start of the text as altered so far, and numbers and texts look
    // for different tags. Arguments therefore need not follow the order of mixed tags: "%s %d"
    // with 5 and then "a" gives "a 5".
    const size_t at = out.find(tag);
    if (at != std::string::npos) out.replace(at, 2, argText(a));
  }
  return out;
}

std::string stringInsert(std::string_view text, std::string_view insertion) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte of a UTF-8 sequence gives its length, so the insertion does not land inside a
    // multi-byte character. 0xE4 lies between 0xE0 and 0xF0 and takes three bytes.
    size_t n = c >= 0xFC ? 6 : c >= 0xF8 ? 5 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut off at the end of the text is shortened to the bytes that are there.
    n = std::min(n, text.size() - i);
    out.append(text.substr(i, n));
    i += n;
    if (i < text.size()) out.append(insertion);
  }
  return out;
}

// "hero.png" gives "hero"; a name without an extension comes back whole.
std::string stripextension(std::string_view name) {
  auto dot = extensionDot(name);
  return std::string(dot ? name.substr(0, *dot) : name);
}

// The extension comes without its full stop: "hero.png" gives "png".
std::optional<std::string> getExt(std::string_view name) {
  auto dot = extensionDot(name);
  if (!dot) return std::nullopt;
  return std::string(name.substr(*dot + 1));
}

// Accepts both kinds of slash and leaves the last one out: "a/b/c.png" gives "a/b". A path whose
// last slash is its first character gives nothing.
std::optional<std::string> getDir(std::string_view path) {
  const size_t at = path.find_last_of("/\\");
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  return std::string(path.substr(0, at));
}

std::string stripServerName(std::string_view name) { return std::string(name); }

std::optional<std::string> getChineseNum(double n) {
  static const char* kNames[] = {"零",   "一",   "二",   "三",   "四",   "五",   "六",
                                 "七",   "八",   "九",   "十",   "十一", "十二", "十三",
                                 "十四", "十五", "十六", "十七", "十八", "十九", "二十"};
  // The range test is written as a negation so that NaN fails it too; fractions such as 2.5 are
  // refused before the value becomes an index.
  if (!(n >= 0 && n <= 20) || std::floor(n) != n) return std::nullopt;
  return kNames[static_cast<int>(n)];
}

int64_t GetTbLen(const Value& table) { return core::table::len(table); }

// Walks from position 1 to the first nil, so elements behind a hole are not seen and nil itself is
// never found.
bool IsInList(const Value& array, const Value& value) {
  for (int64_t i = 1;; ++i) {
    const Value v = array.get(i);
    if (v.isNil()) return false;
    if (v == value) return true;
  }
}

// Looks for a key, unlike IsInList, which looks for a value. Anything that is not a table gives
// false.
bool isInTable(const Value& table, const Value& key) {
  Key k(0);
  auto t = table.asTable();
  return t && keyOf(key, k) && !t->rawget(k).isNil();
}

void swap(const Value& table, const Value& a, const Value& b) {
  Key ka(0), kb(0);
  if (!keyOf(a, ka) || !keyOf(b, kb)) platform::raise("swap: keys must be numbers or texts");
  // Both values are read before either is written, otherwise the first write would destroy one of
  // them. If one entry is absent, its nil moves to the other key.
  const Value va = table.get(ka), vb = table.get(kb);
  table.set(ka, vb);
  table.set(kb, va);
}

Value deepCopy(const Value& v) { return core::table::deepCopy(v); }

// Sorts the array in place, up to its first nil; a value that is not a table is left alone. The
// number of passes is fixed by the length, so the sort ends even with an inconsistent comparison.
void bubbleSort(const Value& array, const Comparison& comp) {
  auto t = array.asTable();
  if (!t) return;
  int64_t n = 0;
  while (!t->rawget(n + 1).isNil()) ++n;
  for (int64_t i = 1; i < n; ++i) {
    // After pass i the last i elements are in their final place, so each pass stops one pair
    // earlier.
    for (int64_t j = 1; j <= n - i; ++j) {
      const Value a = t->rawget(j), b = t->rawget(j + 1);
      // A comparison that is false for equal elements makes them change places; the default order
      // leaves equal elements where they are.
      const bool exchange = comp ? !comp(a, b) : lessThan(b, a);
      if (exchange) {
        t->set(j, b);
        t->set(j + 1, a);
      }
    }
  }
}

// 6 gives 0, 1, 1. A negative number gives an empty list, because the loop runs for values above 0
// only.
std::vector<int> converIntToBin(std::optional<int64_t> n) {
  std::vector<int> out;
  if (!n) return out;
  for (int64_t v = *n; v > 0; v /= 2) out.push_back(static_cast<int>(v % 2));
  return out;
}

Value converToTable(std::optional<std::string_view> text) {
  if (!text || text->empty()) return Value::table();
  return tables::parseTable(*text, "converToTable").value;
}

// The factor 10000 takes both times to be in seconds: a difference of 0.25 gives 2500.
int64_t getTimeOffset(double later, double earlier) {
  return toWhole(std::ceil((later - earlier) * 10000));
}

void SaveAtLocalFile(const std::string&, const Value&) {}

LuaUtil& cUtil() { return *LuaUtil::getInstance(); }

std::optional<std::pair<std::string, Value>> CheckText(std::string_view) { return std::nullopt; }

void debugError(const std::string& message) {
  if (Config::instance().debug()) platform::raise(message);
  release_print("debugError:" + message);
}

// The value is handed back even after a failed check outside debug mode, so a call can wrap an
// expression in place.
Value debugAssert(const Value& value, const std::string& message) {
  if (!value.truthy()) {
    if (Config::instance().debug()) platform::raise(message);
    release_print("debugAssert:" + message);
  }
  return value;
}

namespace {
// A nested table's first entry continues its parent's line, and its later entries are indented
// under it. With a = {b = 1, c = 2} before d = 3, the lines are "+a+b [1]", "| +c [2]" and "+d
// [3]". The paths map is shared by the whole walk.
std::string dump(const Table& t, const std::string& prefix, const std::string& path,
                 std::unordered_map<const Table*, std::string>& paths) {
  // Collected first, because drawing an entry requires knowing whether another one follows it.
  std::vector<std::pair<Key, Value>> entries;
  t.forEach([&](const Key& k, const Value& v) { entries.emplace_back(k, v); });
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& [k, v] = entries[i];
    const std::string key = k.toString();
    if (i) out += "\n" + prefix;
    out += "+" + key;
    if (auto sub = v.asTable()) {
      if (auto it = paths.find(sub.get()); it != paths.end()) {
        out += " {" + it->second + "}";
      } else {
        const std::string subPath = path + "." + key;
        // Registered before the descent, so a table that contains itself prints its path instead
        // of recursing without end.
        paths.emplace(sub.get(), subPath);
        const bool more = i + 1 < entries.size();
        out += dump(*sub, prefix + (more ? "|" : " ") + std::string(key.size(), ' '), subPath, paths);
      }
    } else {
      out += " [" + defaultText(v) + "]";
    }
  }
  return out;
}
}  // namespace

std::string dumpTable(const Value& table) {
  auto t = table.asTable();
  if (!t) return defaultText(table);
  // The root is registered as "." while its path prefix is empty, which makes its children ".a"
  // and not "..a".
  std::unordered_map<const Table*, std::string> paths{{t.get(), "."}};
  return dump(*t, "", "", paths);
}

void printTexInfo() { release_print(engine::Director::getInstance()->getTextureCache()->getCachedTextureInfo()); }

void print_r(const Value& table, const std::string& description) {
  if (!Config::instance().debug()) return;
  release_print(description + " print_r\n" + dumpTable(table));
}

Value getlocalFileValue(const std::string&) { return Value(); }

}  // namespace core::Common

namespace core::Common {

namespace {

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = s.find(from, at)) != std::string::npos) {
    s.replace(at, from.size(), to);
    // Moves past the inserted text, since a replacement such as "[" followed by a line break
    // contains the searched text again. The searched text must not be empty.
    at += to.size();
  }
  return s;
}

struct ExtLists {
  // package name -> folders, one map per platform
  std::map<std::string, std::vector<std::string>> android, ios;

  // The android map decides whether a package exists. The ios map must have been given the same
  // names beforehand, because its operator[] would create a missing one silently.
  void add(const std::string& ext, const std::string& folder, const std::string& what, const std::string& name) {
    auto a = android.find(ext);
    if (a == android.end()) platform::raise(ext + what + name);
    a->second.push_back("res_android/" + folder);
    ios[ext].push_back("res_ios/" + folder);
  }
};

std::string extOf(const Value& row) { return row.get("ext").isString() ? row.get("ext").asString() : ""; }

// dump() yields a single line; the replacements then break it after each opening bracket and
// comma, so every folder stands on its own line.
void writeJson(const std::filesystem::path& file, const std::map<std::string, std::vector<std::string>>& lists) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [name, folders] : lists) j[name] = folders;
  std::string text = j.dump();
  text = replaceAll(text, "\\/", "/");
  text = replaceAll(text, "[", "[\n\t");
  text = replaceAll(text, "]", "\n\t]");
  text = replaceAll(text, ",", ",\n\t");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // The stream state also covers a file that could not be opened, not just a failed write.
  if (!out) platform::raise("cannot write " + file.string());
}

Value asValue(const std::map<std::string, std::vector<std::string>>& lists) {
  Value t = Value::table();
  for (const auto& [name, folders] : lists) {
    Value list = Value::array();
    for (const auto& f : folders) list.push(f);
    t.set(name, list);
  }
  return t;
}

}  // namespace

void buildExtCfgJson(const std::string& dir) {
  const Value packages = conf("ext_cfg");
  const Value frames = conf("frame");
  const Value effects = conf("effect");
  const Value scenes = conf("scene");

  ExtLists lists;
  // Gives every package an empty list first. That lets add recognise unknown names, and a package
  // without folders still appears in the files.
  for (const Key& k : packages.asTable()->sortedKeys()) {
    const std::string name = packages.get(k).get("name").toText();
    lists.android[name];
    lists.ios[name];
  }
  for (const Key& k : frames.asTable()->sortedKeys()) {
    const std::string ext = extOf(frames.get(k));
    if (!ext.empty()) lists.add(ext, "model/" + k.toString(), " no such ext error config in frame ==>>", k.toString());
  }
  for (const Key& k : effects.asTable()->sortedKeys()) {
    const std::string ext = extOf(effects.get(k));
    if (!ext.empty()) lists.add(ext, "effect/" + k.toString(), " no such ext error config in effect==>>", k.toString());
  }
  // Several scenes may share one map resource. The first scene with a package lists the folder,
  // later ones with the same package add nothing, and a different package raises. Scenes without a
  // package are skipped and claim nothing.
  std::map<std::string, std::string> resOwner;
  for (const Key& k : scenes.asTable()->sortedKeys()) {
    const Value row = scenes.get(k);
    const std::string ext = extOf(row);
    if (ext.empty()) continue;
    const std::string resid = row.get("resid").toText();
    if (auto it = resOwner.find(resid); it != resOwner.end()) {
      if (it->second != ext) platform::raise("same res in different ext==>>" + resid);
      continue;
    }
    lists.add(ext, "map/" + resid + "/front", " no such ext error config in scene==>>", k.toString());
    resOwner.emplace(resid, ext);
  }

  // Writing starts after all three tables have been checked, so a configuration error leaves
  // existing files untouched.
  const std::filesystem::path base(dir);
  writeJson(base / "android_ext_cfg.json", lists.android);
  writeJson(base / "ios_ext_cfg.json", lists.ios);
  print_r(asValue(lists.android), "android");
  print_r(asValue(lists.ios), "ios");
  release_print("================================>>ok");
}

}  // namespace core::Common
