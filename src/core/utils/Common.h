// General services of the client that belong to no one feature: language
// texts, data tables by name, a pattern splitter with a field limit, text and
// path routines, small collection routines and Chinese numerals.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Value.h"

class LuaUtil;

namespace core::Common {

// "{0}" .. "{9}" replaced by the first to the tenth argument; placeholders
// without an argument stay.
std::string strArgSub(std::string_view text, const std::vector<Value>& args);
template <class... A>
std::string strArgSub(std::string_view text, const A&... args) {
  return strArgSub(text, std::vector<Value>{Value(args)...});
}

// The text of an id in the language table, its placeholders filled from the
// arguments when any are given; the empty text for an id the table lacks.
std::string lang(int64_t id, const std::vector<Value>& args);
template <class... A>
std::string lang(int64_t id, const A&... args) {
  return lang(id, std::vector<Value>{Value(args)...});
}

// The data table "config/<name>", loaded on the first request and then kept.
Value conf(const std::string& name);
// The entry at `id` of conf(name); raises "error! nofound <id> in config <name>"
// when it is absent, unless noCheck is set.
Value confById(const std::string& name, const Value& id, bool noCheck = false);

// Splits at each match of a delimiter pattern ("." any character, "%x" the
// character x itself or, for a letter, its class). No limit when maxFields is
// below 1; with a limit, the text after the last field taken is dropped.
std::vector<std::string> split(std::string_view text, std::string_view delimiter, int64_t maxFields = 0);
// Whether the text begins with a match of the prefix pattern.
bool startswith(std::string_view text, std::string_view prefix);
// Numbers fill the first "%d" left, texts the first "%s" left, in order, up to
// the first absent argument; other values are passed over.
std::string replaceRegTag(std::string_view text, const std::vector<Value>& args);
// The insertion after every character but the last (a line break writes a text vertically).
std::string stringInsert(std::string_view text, std::string_view insertion);
std::string stripextension(std::string_view name);
std::optional<std::string> getExt(std::string_view name);
std::optional<std::string> getDir(std::string_view path);
// Names are shown as they are, server prefix included.
std::string stripServerName(std::string_view name);
// "零" .. "二十" for 0 to 20; nothing for any other value.
std::optional<std::string> getChineseNum(double n);

// Collections and numbers.
int64_t GetTbLen(const Value& table);
bool IsInList(const Value& array, const Value& value);
bool isInTable(const Value& table, const Value& key);
void swap(const Value& table, const Value& a, const Value& b);
Value deepCopy(const Value& v);
using Comparison = std::function<bool(const Value&, const Value&)>;
// Exchanges neighbours j, j+1 when the comparison of (j, j+1) is not true, or
// without one when element j is greater.
void bubbleSort(const Value& array, const Comparison& comp = nullptr);
// Base-2 digits, lowest first; nothing and 0 give an empty list.
std::vector<int> converIntToBin(std::optional<int64_t> n);
// A table literal read as data (never run); nothing or "" reads as "{}".
Value converToTable(std::optional<std::string_view> text);
// The difference in units of 0.1 ms, rounded up.
int64_t getTimeOffset(double later, double earlier);
void SaveAtLocalFile(const std::string& key, const Value& value);
Value getlocalFileValue(const std::string& key);

// The native utility object (digests, file copy, the clock in milliseconds),
// the same one on every call.
LuaUtil& cUtil();
// The native check of a text's glyphs in the UI's default font, when the
// native object offers one; this build's does not, so nothing.
std::optional<std::pair<std::string, Value>> CheckText(std::string_view text);

// Checks strict only in debug builds (the build setting Debug): there they
// raise the message; otherwise they print it and go on.
void debugError(const std::string& message);
Value debugAssert(const Value& value, const std::string& message);
// A dump of a table through the always-on print, debug builds only.
void print_r(const Value& table, const std::string& description = "");
// The dump text itself: one line per entry ("+key [value]"), nested tables
// under their key, tables met before as their path between braces.
std::string dumpTable(const Value& table);

// Prints the engine texture cache's description of its cached textures.
void printTexInfo();

// Development tool: lists, for each resource package of the split download,
// the model, effect and map folders that belong to it, and writes the lists
// as "android_ext_cfg.json" and "ios_ext_cfg.json" into `dir`. Raises on a
// package that the package table lacks and on one map resource claimed by two
// packages; nothing is written then.
void buildExtCfgJson(const std::string& dir = ".");

}  // namespace core::Common
