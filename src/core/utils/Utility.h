// The kernel's widening of the table and text libraries, and the general
// routines of `utility`, `math` and `flag`. All stateless; the only state they
// touch is the client's one random generator (gen_uuid).
//
// Tables are core::Value tables. "Array" means the run of entries at 1, 2, 3 ...
// up to the first gap; "all entries" means every key/value pair in the table's
// own iteration order (array part first, then the keyed part, in no order that
// callers rely on).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/base/Value.h"
#include "platform/engine/Geometry.h"

namespace core {

using Predicate = std::function<bool(const Value&)>;

// ---- table operations -------------------------------------------------------
namespace table {

// Removes the first array element the predicate accepts; later ones move down.
void remove_if(const Value& array, const Predicate& pred);
// Removes every accepted element up to the first gap; survivors keep their order.
void remove_all_if(const Value& array, const Predicate& pred);
// The first value (all entries) the predicate accepts, or nil.
Value find_if(const Value& t, const Predicate& pred);
// Every accepted value (all entries), as a new array.
Value find_all_if(const Value& t, const Predicate& pred);
// Count (from 0, iteration order) at which the value is first met.
std::optional<int64_t> get_n_by_val(const Value& t, const Value& v);
// Value / key of the entry met at count n (from 0); nil when there are not enough.
Value get_val_by_n(const Value& t, int64_t n);
Value get_key_by_n(const Value& t, int64_t n);
// Number of entries, all keys.
int64_t len(const Value& t);
// Appends the value unless the array already holds it.
bool insert_unique(const Value& array, const Value& v);
// Removes the value: from the array by moving the last element into its place,
// else the first entry holding it. False when there is none.
bool remove_val(const Value& t, const Value& v);
// Appends every value of `second` to the end of `first`'s array.
void merge(const Value& first, const Value& second);
// Deep copy keeping shared sub-tables shared and cycles intact; copies keep
// their source's defaults and lock.
Value clone(const Value& v);
// Shallow copy of the array.
Value clone_list(const Value& array);
// Recursive copy of a table, nil for anything else; no sharing is kept, the
// source must be free of cycles.
Value deepCopy(const Value& v);
// Indented debug text.
std::string print(const Value& t, int indent = 0);
std::string print(const Value& t, int indent, std::unordered_set<const Table*>& seen);
// One-line literal text.
std::string tostring(const Value& t);
std::string val_to_str(const Value& v);
std::string key_to_str(const Value& k);

}  // namespace table

// ---- text splitting ---------------------------------------------------------
namespace text {

// Every character of `separators` is a separator on its own ("%" makes the
// character after it one); empty fields are never produced.
std::vector<std::string> split(std::string_view s, std::string_view separators);
std::vector<std::string> split(std::string_view s, int64_t separatorDigits);
// Splits at each whole occurrence of the delimiter; empty fields are kept.
std::vector<std::string> split2(std::string_view s, std::string_view delimiter);

}  // namespace text

// The fields of text::split, yielded one by one.
class SplitPairs {
 public:
  SplitPairs(std::string s, std::string_view separators);
  std::optional<std::string> next();

 private:
  std::string s_;
  std::vector<bool> isSep_;
  size_t pos_ = 0;
};
SplitPairs split_pairs(std::string_view s, std::string_view separators);

// Tables whose missing keys read as new auto-creating tables, stored on read.
struct auto_gen_table_mt {
  // Reads key k of table t, creating and storing an empty table when missing.
  static Value index(const Value& t, const Key& k);
};
// A handle on such a table: t["a"]["b"].set("c", 1) writes without making the levels first.
class AutoGenTable {
 public:
  AutoGenTable() : t_(Value::table()) {}
  explicit AutoGenTable(Value t) : t_(std::move(t)) {}
  AutoGenTable operator[](const Key& k) const { return AutoGenTable(auto_gen_table_mt::index(t_, k)); }
  void set(const Key& k, Value v) const { t_.set(k, std::move(v)); }
  const Value& value() const { return t_; }

 private:
  Value t_;
};

// ---- utility ----------------------------------------------------------------
namespace utility {

// "{N}" (N from 1) replaced by the N-th argument; absent ones stay.
std::string format(std::string_view pattern, const std::vector<Value>& args);
template <class... A>
std::string format(std::string_view pattern, const A&... args) {
  return format(pattern, std::vector<Value>{Value(args)...});
}
// Each "%s" or "%d" replaced in order by the next text; the texts put in are
// never searched again, placeholders beyond the texts stay, spare texts are dropped.
std::string fillPlaceholders(std::string pattern, const std::vector<std::string>& texts);
// "{word}" replaced by the map's value under the text key word.
std::string format_t(std::string_view pattern, const Value& map);
std::string urlEncode(std::string_view s);
std::string gen_uuid();
std::vector<std::string> splitstring(std::string_view s, std::string_view separators);

// UTF-8 by character.
std::vector<std::string> StringToTable(std::string_view s);
size_t GetUTFLenWithCount(std::string_view s, int64_t widthLimit);
struct WordNum {
  int64_t chars = 0, digits = 0, letters = 0;
};
WordNum GetStringWordNum(std::string_view s);
std::string GetMaxLenStrWithDot(std::string_view s, int64_t maxChars);
std::string GetMaxLenString(std::string_view s, int64_t maxChars);

// Numbers, durations and dates.
double getRounding(double n, const Value& decimals = Value());
struct HMS {
  int64_t hours = 0, minutes = 0;
  double seconds = 0;
};
HMS getTimedesc(double seconds);
std::string turnSecondToString(double seconds, bool minutesAndSecondsOnly = false);
std::string formatAboutTime(double seconds);
std::string formatStrTime(double epochSeconds);
// {{year, month, day}, {hour, minute, second}} read in UTC+8, minus now.
double formatTimeFromConfig(const Value& dateTime, double now);

// Plane geometry in the engine's coordinates (y up); rectangles by their
// lower-left corner and size, with the engine's own containment rules.
using Point = engine::Vec2;
using Rect = engine::Rect;
// Degrees clockwise from up; nullopt for two equal points.
std::optional<double> get_angle_from_2point(const Point& from, const Point& to);
Point get_normal(double degrees);
bool is_segment_rect_intersect(const Point& a, const Point& b, const Rect& r);
bool _is_segment_rect_intersect(const Point& a, const Point& b, const Rect& r);

}  // namespace utility

// ---- maths additions ----------------------------------------------------------
namespace math {

double get_decimal(double n);
bool fequal(double a, double b, double e = 0.001);
bool check_dist(const utility::Point& p1, const utility::Point& p2, double dist);
bool isnan(double x);
// Bitwise exclusive or of two non-negative whole numbers, digit by digit.
// (`xor` itself is a reserved word of the language.)
int64_t xor_(int64_t a, int64_t b);
double clamp_degree_in_360(double degrees);
// Diamonds to clear a cooldown ending at `endTime` (server seconds): one per
// started 120 seconds still to run.
int64_t getClearCdHost(double endTime);

}  // namespace math

// The truth table of exclusive or, indexed by digit + 1 in the script; here by digit.
inline constexpr int XOR_l[2][2] = {{0, 1}, {1, 0}};

// ---- bit flags ----------------------------------------------------------------
namespace flag {

bool test(int64_t set, int64_t flag);
int64_t set(int64_t set, int64_t flag);
int64_t clear(int64_t set, int64_t flag);

}  // namespace flag

// The whole part of a number toward zero, held to the 64-bit range (0 for NaN).
int64_t toWhole(double d);

// Text of a number as the script prints it: whole numbers without a point,
// others with up to 14 significant digits.
std::string numberText(double d);
// The default text form of any value ("nil", "true", numbers, the text itself,
// identity texts for tables and objects).
std::string defaultText(const Value& v);

}  // namespace core
