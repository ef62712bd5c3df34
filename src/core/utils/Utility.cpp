#include "core/utils/Utility.h"

#include <utf8.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "core/utils/Calendar.h"
#include "core/utils/ServerClock.h"
#include "platform/base/Clock.h"

namespace core {

int64_t toWhole(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2e18) return INT64_MAX;
  if (d <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(std::trunc(d));
}

std::string numberText(double d) {
  if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18) {
    return std::to_string(static_cast<long long>(d));
  }
  return Value(d).toText();
}

std::string defaultText(const Value& v) {
  char buf[48];
  switch (v.kind()) {
    case Value::Kind::Nil: return "nil";
    case Value::Kind::Bool: return v.asBool() ? "true" : "false";
    case Value::Kind::Int: return v.toText();
    case Value::Kind::Real: return v.toText();
    case Value::Kind::String: return v.asString();
    case Value::Kind::Table:
      std::snprintf(buf, sizeof buf, "table: %p", static_cast<const void*>(v.asTable().get()));
      return buf;
    case Value::Kind::Object:
      std::snprintf(buf, sizeof buf, "userdata: %p", static_cast<const void*>(v.asObject().get()));
      return buf;
  }
  return "";
}

namespace {

Value keyValue(const Key& k) { return k.isInt() ? Value(k.asInt()) : Value(k.asString()); }

// Length of the run 1, 2, 3 ... up to the first gap.
int64_t arrayLength(const Table& t) {
  const auto& items = t.items();
  int64_t n = 0;
  while (n < static_cast<int64_t>(items.size()) && !items[static_cast<size_t>(n)].isNil()) ++n;
  return n;
}

// Removes position i of an array of length n, moving the later elements down.
void removeAt(Table& t, int64_t i, int64_t n) {
  for (int64_t j = i; j < n; ++j) t.set(j, t.rawget(j + 1));
  t.set(n, Value());
}

// Every entry in iteration order; stops when f returns false.
void eachEntry(const Table& t, const std::function<bool(const Key&, const Value&)>& f) {
  const auto& items = t.items();
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].isNil() && !f(Key(static_cast<int64_t>(i + 1)), items[i])) return;
  for (const auto& [k, v] : t.fields())
    if (!f(k, v)) return;
}

}  // namespace

// ---- table -------------------------------------------------------------------
namespace table {

void remove_if(const Value& array, const Predicate& pred) {
  auto t = array.asTable();
  if (!t) return;
  const int64_t n = arrayLength(*t);
  for (int64_t i = 1; i <= n; ++i) {
    if (pred(t->rawget(i))) {
      removeAt(*t, i, arrayLength(*t));
      return;
    }
  }
}

void remove_all_if(const Value& array, const Predicate& pred) {
  auto t = array.asTable();
  if (!t) return;
  int64_t i = 1;
  for (Value v = t->rawget(i); !v.isNil(); v = t->rawget(i)) {
    if (pred(v))
      removeAt(*t, i, arrayLength(*t));
    else
      ++i;
  }
}

Value find_if(const Value& t, const Predicate& pred) {
  Value found;
  if (auto tt = t.asTable()) eachEntry(*tt, [&](const Key&, const Value& v) {
      if (!pred(v)) return true;
      found = v;
      return false;
    });
  return found;
}

Value find_all_if(const Value& t, const Predicate& pred) {
  Value out = Value::array();
  if (auto tt = t.asTable()) eachEntry(*tt, [&](const Key&, const Value& v) {
      if (pred(v)) out.push(v);
      return true;
    });
  return out;
}

std::optional<int64_t> get_n_by_val(const Value& t, const Value& v) {
  std::optional<int64_t> at;
  int64_t n = 0;
  if (auto tt = t.asTable()) eachEntry(*tt, [&](const Key&, const Value& x) {
      if (x == v) {
        at = n;
        return false;
      }
      ++n;
      return true;
    });
  return at;
}

namespace {
bool entryAt(const Value& t, int64_t n, Key& key, Value& value) {
  auto tt = t.asTable();
  if (!tt || n < 0) return false;
  int64_t count = 0;
  bool found = false;
  eachEntry(*tt, [&](const Key& k, const Value& v) {
    if (count++ < n) return true;
    key = k;
    value = v;
    found = true;
    return false;
  });
  return found;
}
}  // namespace

Value get_val_by_n(const Value& t, int64_t n) {
  Key k(0);
  Value v;
  return entryAt(t, n, k, v) ? v : Value();
}

Value get_key_by_n(const Value& t, int64_t n) {
  Key k(0);
  Value v;
  return entryAt(t, n, k, v) ? keyValue(k) : Value();
}

int64_t len(const Value& t) {
  int64_t n = 0;
  if (auto tt = t.asTable()) eachEntry(*tt, [&](const Key&, const Value&) {
      ++n;
      return true;
    });
  return n;
}

bool insert_unique(const Value& array, const Value& v) {
  auto t = array.asTable();
  if (!t) return false;
  const int64_t n = arrayLength(*t);
  for (int64_t i = 1; i <= n; ++i)
    if (t->rawget(i) == v) return false;
  t->set(n + 1, v);
  return true;
}

bool remove_val(const Value& tv, const Value& v) {
  auto t = tv.asTable();
  if (!t) return false;
  const int64_t n = arrayLength(*t);
  for (int64_t i = 1; i <= n; ++i) {
    if (t->rawget(i) == v) {
      if (i != n) t->set(i, t->rawget(n));
      t->set(n, Value());
      return true;
    }
  }
  std::optional<Key> hit;
  eachEntry(*t, [&](const Key& k, const Value& x) {
    if (!(x == v)) return true;
    hit = k;
    return false;
  });
  if (!hit) return false;
  t->set(*hit, Value());
  return true;
}

void merge(const Value& first, const Value& second) {
  auto a = first.asTable();
  auto b = second.asTable();
  if (!a || !b) return;
  std::vector<Value> values;
  eachEntry(*b, [&](const Key&, const Value& v) {
    values.push_back(v);
    return true;
  });
  for (auto& v : values) a->set(arrayLength(*a) + 1, std::move(v));
}

namespace {
Value cloneWith(const Value& v, std::unordered_map<const Table*, TableRef>& done) {
  auto src = v.asTable();
  if (!src) return v;
  if (auto it = done.find(src.get()); it != done.end()) return Value(it->second);
  auto copy = Table::make();
  done.emplace(src.get(), copy);
  eachEntry(*src, [&](const Key& k, const Value& x) {
    copy->rawset(k, cloneWith(x, done));
    return true;
  });
  if (src->fallback()) copy->setFallback(src->fallback());
  if (src->locked()) copy->lockNewKeys(true);
  return Value(copy);
}
}  // namespace

Value clone(const Value& v) {
  std::unordered_map<const Table*, TableRef> done;
  return cloneWith(v, done);
}

Value clone_list(const Value& array) {
  Value out = Value::array();
  if (auto t = array.asTable()) {
    const int64_t n = arrayLength(*t);
    for (int64_t i = 1; i <= n; ++i) out.push(t->rawget(i));
  }
  return out;
}

Value deepCopy(const Value& v) {
  auto src = v.asTable();
  if (!src) return Value();
  auto copy = Table::make();
  eachEntry(*src, [&](const Key& k, const Value& x) {
    copy->rawset(k, x.isTable() ? deepCopy(x) : x);
    return true;
  });
  return Value(copy);
}

std::string print(const Value& t, int indent) {
  std::unordered_set<const Table*> seen;
  return print(t, indent, seen);
}

std::string print(const Value& t, int indent, std::unordered_set<const Table*>& seen) {
  auto tt = t.asTable();
  if (!tt) return defaultText(t) + "\n";
  std::string out;
  const std::string pad(static_cast<size_t>(std::max(indent, 0)), ' ');
  eachEntry(*tt, [&](const Key& k, const Value& v) {
    out += pad;
    if (auto sub = v.asTable(); sub && !seen.count(sub.get())) {
      seen.insert(sub.get());
      out += "{\n" + print(v, indent + 2, seen) + pad + "}\n";
    } else if (k.isInt()) {
      out += k.toString() + " =\"" + defaultText(v) + "\"\n";
    } else {
      out += k.asString() + " = \"" + defaultText(v) + "\"\n";
    }
    return true;
  });
  return out;
}

std::string tostring(const Value& t) {
  auto tt = t.asTable();
  if (!tt) return defaultText(t);
  std::vector<std::string> items;
  const int64_t n = arrayLength(*tt);
  for (int64_t i = 1; i <= n; ++i) items.push_back(val_to_str(tt->rawget(i)));
  eachEntry(*tt, [&](const Key& k, const Value& v) {
    if (k.isInt() && k.asInt() >= 1 && k.asInt() <= n) return true;
    items.push_back(key_to_str(keyValue(k)) + "=" + val_to_str(v));
    return true;
  });
  std::string out = "{";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "}";
}

std::string val_to_str(const Value& v) {
  if (v.isTable()) return tostring(v);
  if (!v.isString()) return defaultText(v);
  std::string s;
  for (char c : v.asString()) {
    if (c == '\n')
      s += "\\n";
    else
      s += c;
  }
  bool dq = false, sq = false;
  for (char c : s) {
    dq = dq || c == '"';
    sq = sq || c == '\'';
  }
  if (dq && !sq) return "'" + s + "'";
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string key_to_str(const Value& k) {
  if (k.isString()) {
    const std::string& s = k.asString();
    bool ident = !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_');
    for (char c : s) ident = ident && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (ident) return s;
  }
  return "[" + val_to_str(k) + "]";
}

}  // namespace table

// ---- text --------------------------------------------------------------------
namespace {
std::vector<bool> separatorSet(std::string_view sep) {
  std::vector<bool> set(256, false);
  for (size_t i = 0; i < sep.size(); ++i) {
    if (sep[i] == '%') {
      if (i + 1 < sep.size()) set[static_cast<unsigned char>(sep[++i])] = true;
      continue;
    }
    set[static_cast<unsigned char>(sep[i])] = true;
  }
  return set;
}
}  // namespace

namespace text {

std::vector<std::string> split(std::string_view s, std::string_view separators) {
  std::vector<std::string> out;
  SplitPairs it(std::string(s), separators);
  while (auto f = it.next()) out.push_back(std::move(*f));
  return out;
}

std::vector<std::string> split(std::string_view s, int64_t separatorDigits) {
  return split(s, std::to_string(separatorDigits));
}

std::vector<std::string> split2(std::string_view s, std::string_view delimiter) {
  if (delimiter.empty()) return {std::string(s)};
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    const size_t at = s.find(delimiter, from);
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(from));
      return out;
    }
    out.emplace_back(s.substr(from, at - from));
    from = at + delimiter.size();
  }
}

}  // namespace text

SplitPairs::SplitPairs(std::string s, std::string_view separators) : s_(std::move(s)), isSep_(separatorSet(separators)) {}

std::optional<std::string> SplitPairs::next() {
  auto sep = [&](size_t i) { return isSep_[static_cast<unsigned char>(s_[i])]; };
  while (pos_ < s_.size() && sep(pos_)) ++pos_;
  if (pos_ >= s_.size()) return std::nullopt;
  const size_t start = pos_;
  while (pos_ < s_.size() && !sep(pos_)) ++pos_;
  return s_.substr(start, pos_ - start);
}

SplitPairs split_pairs(std::string_view s, std::string_view separators) { return SplitPairs(std::string(s), separators); }

Value auto_gen_table_mt::index(const Value& t, const Key& k) {
  Value v = t.get(k);
  if (!v.isNil()) return v;
  Value fresh = Value::table();
  t.set(k, fresh);
  return fresh;
}

// ---- utility -----------------------------------------------------------------
namespace utility {

namespace {
std::string argText(const Value& v) {
  if (v.isNumber()) return numberText(v.asNumber());
  return defaultText(v);
}
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string format(std::string_view pattern, const std::vector<Value>& args) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      size_t j = i + 1;
      while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}') {
        const std::string digits(pattern.substr(i + 1, j - i - 1));
        const unsigned long long n = digits.size() > 18 ? 0 : std::stoull(digits);
        if (n >= 1 && n <= args.size() && !args[n - 1].isNil()) {
          out += argText(args[n - 1]);
        } else {
          out.append(pattern.substr(i, j - i + 1));
        }
        i = j + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string fillPlaceholders(std::string pattern, const std::vector<std::string>& texts) {
  size_t from = 0;
  for (const std::string& text : texts) {
    size_t at = std::string::npos;
    for (size_t i = from; i + 1 < pattern.size(); ++i) {
      if (pattern[i] == '%' && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
        at = i;
        break;
      }
    }
    if (at == std::string::npos) break;
    pattern.replace(at, 2, text);
    from = at + text.size();
  }
  return pattern;
}

std::string format_t(std::string_view pattern, const Value& map) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      size_t j = i + 1;
      while (j < pattern.size() && isWordChar(pattern[j])) ++j;
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}') {
        const Value v = map.get(Key(std::string(pattern.substr(i + 1, j - i - 1))));
        if (v.truthy())
          out += argText(v);
        else
          out.append(pattern.substr(i, j - i + 1));
        i = j + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string urlEncode(std::string_view s) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '.' || c == '-') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string gen_uuid() {
  static const char* kHex = "0123456789abcdef";
  std::string out = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  auto& rnd = platform::random();
  for (char& c : out) {
    if (c == 'x')
      c = kHex[rnd.integer(0, 15)];
    else if (c == 'y')
      c = kHex[rnd.integer(8, 11)];
  }
  return out;
}

std::vector<std::string> splitstring(std::string_view s, std::string_view separators) {
  return text::split(s, separators);
}

std::vector<std::string> StringToTable(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c <= 0x7F || (c >= 0xC2 && c <= 0xF4)) {
      size_t j = i + 1;
      while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
      out.emplace_back(s.substr(i, j - i));
      i = j;
    } else {
      ++i;  // a byte that starts no character
    }
  }
  return out;
}

size_t GetUTFLenWithCount(std::string_view s, int64_t widthLimit) {
  size_t bytes = 0;
  for (const std::string& ch : StringToTable(s)) {
    bytes += ch.size();
    if (widthLimit < 0) continue;
    widthLimit -= ch.size() > 1 ? 2 : 1;
    if (widthLimit <= 0) break;
  }
  return bytes;
}

WordNum GetStringWordNum(std::string_view s) {
  WordNum r;
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0 || c >= 248) break;
    size_t n = 1;
    if (c >= 240)
      n = 4;
    else if (c >= 224)
      n = 3;
    else if (c >= 128)
      n = 2;
    ++r.chars;
    if (c >= '0' && c <= '9') ++r.digits;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ++r.letters;
    i += n;
  }
  return r;
}

namespace {
// The first maxChars characters of a UTF-8 text, or nullopt when it is no longer.
std::optional<std::string> cutChars(std::string_view s, int64_t maxChars) {
  std::string valid;
  utf8::replace_invalid(s.begin(), s.end(), std::back_inserter(valid));
  auto it = valid.begin();
  int64_t n = 0;
  while (it != valid.end() && n < maxChars) {
    utf8::unchecked::next(it);
    ++n;
  }
  if (it == valid.end()) return std::nullopt;
  return std::string(valid.begin(), it);
}
}  // namespace

std::string GetMaxLenStrWithDot(std::string_view s, int64_t maxChars) {
  auto cut = cutChars(s, std::max<int64_t>(maxChars, 0));
  return cut ? *cut + "......" : std::string(s);
}

std::string GetMaxLenString(std::string_view s, int64_t maxChars) {
  auto cut = cutChars(s, std::max<int64_t>(maxChars, 0));
  return cut ? *cut : std::string(s);
}

double getRounding(double n, const Value& decimals) {
  const int places = decimals.isNumber() && decimals.asNumber() >= 1 ? static_cast<int>(decimals.asNumber()) : 0;
  if (places == 0) {
    double whole = 0;
    const double frac = std::modf(n, &whole);
    return frac >= 0.5 ? whole + 1 : whole;
  }
  char buf[700];  // room for the largest double with 300 decimals
  std::snprintf(buf, sizeof buf, "%.*f", std::min(places, 300), n);
  return std::strtod(buf, nullptr);
}

HMS getTimedesc(double seconds) {
  HMS r;
  const double h = std::floor(seconds / 3600);
  const double rest = seconds - h * 3600;
  const double m = std::floor(rest / 60);
  r.hours = toWhole(h);
  r.minutes = toWhole(m);
  r.seconds = rest - m * 60;
  return r;
}

std::string turnSecondToString(double seconds, bool minutesAndSecondsOnly) {
  const HMS t = getTimedesc(seconds);
  char buf[64];
  const auto s = static_cast<long long>(toWhole(t.seconds));
  if (minutesAndSecondsOnly)
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(t.minutes), s);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(t.hours),
                  static_cast<long long>(t.minutes), s);
  return buf;
}

std::string formatAboutTime(double seconds) {
  auto whole = [](double x) { return std::to_string(toWhole(std::floor(x))); };
  if (seconds >= 86400) return whole(seconds / 86400) + "天";
  if (seconds >= 3600) return whole(seconds / 3600) + "小时";
  if (seconds >= 60) return whole(seconds / 60) + "分";
  return whole(seconds) + "秒";
}

std::string formatStrTime(double epochSeconds) {
  const auto f = calendar::localFields(epochSeconds);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d-%d-%d  %d:%d:%d", f.year, f.month, f.day, f.hour, f.min, f.sec);
  return buf;
}

double formatTimeFromConfig(const Value& dateTime, double now) {
  const Value date = dateTime.get(1);
  const Value time = dateTime.get(2);
  calendar::Fields f;
  f.year = static_cast<int>(date.get(1).asInt());
  f.month = static_cast<int>(date.get(2).asInt());
  f.day = static_cast<int>(date.get(3).asInt());
  f.hour = static_cast<int>(time.get(1).asInt());
  f.min = static_cast<int>(time.get(2).asInt());
  f.sec = static_cast<int>(time.get(3).asInt());
  return static_cast<double>(calendar::epochAtOffset(f, 8 * 3600)) - now;
}

std::optional<double> get_angle_from_2point(const Point& from, const Point& to) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  if (dx == 0 && dy == 0) return std::nullopt;
  double a = 0;
  if (dy == 0) {
    a = dx > 0 ? 90 : 270;
  } else {
    a = std::atan(dx / dy) * 180.0 / M_PI;
    if (dx >= 0 && dy >= 0) {
    } else if (dx >= 0 && dy <= 0) {
      a += 180;
    } else if (dx <= 0 && dy <= 0) {
      a += 180;
    } else {
      a += 360;
    }
  }
  if (a < 0 || a > 360) a = 0;
  return a;
}

Point get_normal(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360;
  if (r > 45 && r <= 135) return {1.f, 0.f};
  if (r > 135 && r <= 225) return {0.f, -1.f};
  if (r > 225 && r <= 315) return {-1.f, 0.f};
  return {0.f, 1.f};
}

namespace {
bool separated(double f1, double f2) { return (f1 >= 0 && f2 <= 0) || (f1 <= 0 && f2 >= 0); }
}  // namespace

bool _is_segment_rect_intersect(const Point& s, const Point& e, const Rect& r) {
  const double xs = s.x, ys = s.y, xe = e.x, ye = e.y;
  const double a = ys - ye;
  const double b = xe - xs;
  const double c = xs * ye - xe * ys;
  auto f = [&](double x, double y) { return a * x + b * y + c; };
  const double left = r.getMinX(), right = r.getMaxX(), bottom = r.getMinY(), top = r.getMaxY();
  if (separated(f(left, top), f(right, bottom)) || separated(f(left, bottom), f(right, top))) {
    if ((xs < left && xe < left) || (xs > right && xe > right) || (ys > top && ye > top) ||
        (ys < bottom && ye < bottom))
      return false;
    return true;
  }
  return false;
}

bool is_segment_rect_intersect(const Point& s, const Point& e, const Rect& r) {
  if (r.containsPoint(s) || r.containsPoint(e)) return true;
  const Rect box(std::min(s.x, e.x), std::min(s.y, e.y), std::fabs(s.x - e.x), std::fabs(s.y - e.y));
  if (!box.intersectsRect(r)) return false;
  return _is_segment_rect_intersect(s, e, r);
}

}  // namespace utility

// ---- math --------------------------------------------------------------------
namespace math {

double get_decimal(double n) { return n - std::floor(n); }

bool fequal(double a, double b, double e) { return std::fabs(a - b) < e; }

bool check_dist(const utility::Point& p1, const utility::Point& p2, double dist) {
  const double dx = static_cast<double>(p1.x) - p2.x, dy = static_cast<double>(p1.y) - p2.y;
  return dx * dx + dy * dy > dist * dist;
}

bool isnan(double x) { return x != x; }

int64_t xor_(int64_t a, int64_t b) {
  int64_t result = 0;
  int64_t place = 1;
  while (a > 0 || b > 0) {
    result += XOR_l[a % 2][b % 2] * place;
    place *= 2;
    a /= 2;
    b /= 2;
  }
  return result;
}

double clamp_degree_in_360(double degrees) {
  // Far-off and endless angles would keep the loops below from ending.
  if (!std::isfinite(degrees)) return degrees;
  if (std::fabs(degrees) > 36000) {
    const bool positive = degrees > 0;
    degrees = std::fmod(degrees, 360.0);
    if (degrees == 0) degrees = positive ? 360 : 0;
  }
  while (degrees < 0) degrees += 360;
  while (degrees > 360) degrees -= 360;
  return degrees;
}

int64_t getClearCdHost(double endTime) {
  const double left = std::max(0.0, endTime - ServerClock::instance().now());
  return toWhole(std::ceil(left / 120.0));
}

}  // namespace math

// ---- flag --------------------------------------------------------------------
namespace flag {

bool test(int64_t s, int64_t f) { return f > 0 && s % (2 * f) >= f; }
int64_t set(int64_t s, int64_t f) { return test(s, f) ? s : s + f; }
int64_t clear(int64_t s, int64_t f) { return test(s, f) ? s - f : s; }

}  // namespace flag

}  // namespace core
