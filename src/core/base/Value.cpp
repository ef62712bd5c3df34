#include "core/base/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/base/Error.h"

namespace core {

namespace {
const std::string kEmpty;

// Integral reals are stored under integer keys, as the script language does.
bool integralKey(double d, int64_t& out) {
  if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e15) return false;
  out = static_cast<int64_t>(d);
  return true;
}

std::string realText(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", d);
  return buf;
}
}  // namespace

bool keyOf(const Value& v, Key& out) {
  if (v.isInt()) {
    out = Key(v.asInt());
    return true;
  }
  int64_t i = 0;
  if (v.isReal() && integralKey(v.asNumber(), i)) {
    out = Key(i);
    return true;
  }
  if (v.isString()) {
    out = Key(v.asString());
    return true;
  }
  return false;
}

Value::Value(std::shared_ptr<Table> t) noexcept : kind_(Kind::Nil), i_(0) {
  if (!t) return;
  i_ = 0;
  new (&p_) std::shared_ptr<void>(std::move(t));
  kind_ = Kind::Table;
}

Value::Value(std::shared_ptr<Referent> o) noexcept : kind_(Kind::Nil), i_(0) {
  if (!o) return;
  new (&p_) std::shared_ptr<void>(std::move(o));
  kind_ = Kind::Object;
}

const std::string& Value::emptyText() { return kEmpty; }

Value Value::array(std::initializer_list<Value> items) {
  return Value(std::make_shared<Table>(std::vector<Value>(items)));
}

Value Value::table(std::initializer_list<std::pair<Key, Value>> fields) {
  auto t = std::make_shared<Table>();
  for (const auto& [k, v] : fields) t->set(k, v);
  return Value(t);
}


std::string Value::toText() const {
  switch (kind_) {
    case Kind::Int: return std::to_string(i_);
    case Kind::Real: return realText(real());
    case Kind::String: return asString();
    default: return "";
  }
}


void Value::set(const Key& k, Value v) const {
  if (kind_ != Kind::Table) platform::raise("attempt to index a " + describe() + " value");
  tableRef()->set(k, std::move(v));
}


void Value::push(Value v) const {
  if (kind_ != Kind::Table) platform::raise("attempt to index a " + describe() + " value");
  tableRef()->push(std::move(v));
}

bool Value::slowEquals(const Value& o) const {
  if (isNumber() && o.isNumber()) {
    if (kind_ == Kind::Int && o.kind_ == Kind::Int) return i_ == o.i_;
    return asNumber() == o.asNumber();
  }
  if (kind_ != o.kind_) return false;
  switch (kind_) {
    case Kind::Nil: return true;
    case Kind::Bool: return i_ == o.i_;
    case Kind::String: return p_ == o.p_ || asString() == o.asString();
    case Kind::Table:
    case Kind::Object: return p_.get() == o.p_.get();
    default: return false;
  }
}

std::string Value::describe() const {
  switch (kind_) {
    case Kind::Nil: return "nil";
    case Kind::Bool: return i_ ? "true" : "false";
    case Kind::Int:
    case Kind::Real: return toText();
    case Kind::String: return "\"" + asString() + "\"";
    case Kind::Object: return "object";
    case Kind::Table: {
      std::string out = "{";
      bool first = true;
      for (const Key& k : tableRef()->sortedKeys()) {
        if (!first) out += ", ";
        first = false;
        out += (k.isInt() ? "[" + k.toString() + "]" : k.asString()) + " = " + tableRef()->rawget(k).describe();
      }
      return out + "}";
    }
  }
  return "?";
}

// ------------------------------------------------------------------ FieldMap

namespace {
uint32_t hash32(const Key& k) {
  uint64_t h = k.hash();
  // Integer keys hash to themselves; spread them so runs of ids do not
  // fill neighbouring slots.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<uint32_t>(h);
}
}  // namespace

size_t FieldMap::locate(const Key& k) const {
  if (index_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == k) return i;
    return npos;
  }
  const uint32_t h = hash32(k);
  const size_t mask = index_.size() - 1;
  for (size_t pos = h & mask;; pos = (pos + 1) & mask) {
    uint32_t slot = index_[pos];
    if (slot == 0) return npos;
    size_t e = slot - 1;
    if (hashes_[e] == h && entries_[e].first == k) return e;
  }
}

size_t FieldMap::slotOf(size_t e) const {
  const size_t mask = index_.size() - 1;
  for (size_t pos = hashes_[e] & mask;; pos = (pos + 1) & mask)
    if (index_[pos] == e + 1) return pos;
}

void FieldMap::rebuildIndex(size_t capacity) {
  size_t cap = 16;
  while (cap < capacity * 2) cap *= 2;
  if (hashes_.size() != entries_.size()) {
    hashes_.resize(entries_.size());
    for (size_t e = 0; e < entries_.size(); ++e) hashes_[e] = hash32(entries_[e].first);
  }
  index_.assign(cap, 0);
  const size_t mask = cap - 1;
  for (size_t e = 0; e < entries_.size(); ++e) {
    size_t pos = hashes_[e] & mask;
    while (index_[pos] != 0) pos = (pos + 1) & mask;
    index_[pos] = static_cast<uint32_t>(e + 1);
  }
}

void FieldMap::reserve(size_t n) {
  entries_.reserve(n);
  if (n > kLinear && index_.size() < n * 2) {
    hashes_.reserve(n);
    rebuildIndex(n);
  }
}

namespace {
constexpr size_t kFirstRoom = 8;
}  // namespace

template <class K>
std::pair<Value*, bool> FieldMap::emplaceKey(K&& k, Value&& v) {
  if (index_.empty()) {
    for (auto& [key, value] : entries_)
      if (key == k) return {&value, false};
    // Records are filled field by field: one block of room for the usual
    // record instead of growing through 1, 2, 4 and 8 fields.
    if (entries_.capacity() == 0) entries_.reserve(kFirstRoom);
    entries_.emplace_back(std::forward<K>(k), std::move(v));
    if (entries_.size() > kLinear) rebuildIndex(entries_.size());
    return {&entries_.back().second, true};
  }
  const uint32_t h = hash32(k);
  size_t mask = index_.size() - 1;
  size_t pos = h & mask;
  for (;; pos = (pos + 1) & mask) {
    uint32_t slot = index_[pos];
    if (slot == 0) break;
    size_t e = slot - 1;
    if (hashes_[e] == h && entries_[e].first == k) return {&entries_[e].second, false};
  }
  entries_.emplace_back(std::forward<K>(k), std::move(v));
  hashes_.push_back(h);
  if (entries_.size() * 2 > index_.size()) {
    rebuildIndex(entries_.size());
  } else {
    index_[pos] = static_cast<uint32_t>(entries_.size());
  }
  return {&entries_.back().second, true};
}

std::pair<Value*, bool> FieldMap::tryEmplace(const Key& k, Value&& v) { return emplaceKey(k, std::move(v)); }
std::pair<Value*, bool> FieldMap::tryEmplace(Key&& k, Value&& v) { return emplaceKey(std::move(k), std::move(v)); }

void FieldMap::removeAt(size_t e) {
  const size_t last = entries_.size() - 1;
  if (!index_.empty()) {
    // Frees the entry's slot, shifting back the run behind it so that every
    // key stays reachable from its home slot.
    const size_t mask = index_.size() - 1;
    size_t hole = slotOf(e);
    index_[hole] = 0;
    for (size_t j = (hole + 1) & mask; index_[j] != 0; j = (j + 1) & mask) {
      size_t home = hashes_[index_[j] - 1] & mask;
      bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      index_[hole] = index_[j];
      index_[j] = 0;
      hole = j;
    }
    if (e != last) index_[slotOf(last)] = static_cast<uint32_t>(e + 1);
    if (e != last) hashes_[e] = hashes_[last];
    hashes_.pop_back();
  }
  if (e != last) entries_[e] = std::move(entries_[last]);
  entries_.pop_back();
}

bool FieldMap::erase(const Key& k) {
  size_t e = locate(k);
  if (e == npos) return false;
  removeAt(e);
  return true;
}

Value FieldMap::take(const Key& k) {
  size_t e = locate(k);
  if (e == npos) return Value();
  Value v = std::move(entries_[e].second);
  removeAt(e);
  return v;
}

// --------------------------------------------------------------------- Table

Value Table::rawget(const Key& k) const {
  if (k.isInt()) {
    int64_t i = k.asInt();
    if (i >= 1 && static_cast<uint64_t>(i) <= array_.size()) return array_[i - 1];
  }
  const Value* v = hash_.find(k);
  return v ? *v : Value();
}

Value Table::get(const Key& k) const {
  Value v = rawget(k);
  if (v.isNil() && fallback_) return fallback_->get(k);
  return v;
}

void Table::set(const Key& k, Value v) {
  if (locked_ && rawget(k).isNil()) platform::raise("Attempt to modify read-only table");
  rawset(k, std::move(v));
}

void Table::setFallback(std::shared_ptr<const Table> fallback) {
  if (sealed_) platform::raise("cannot change a protected metatable");
  fallback_ = std::move(fallback);
}

void Table::lockNewKeys(bool locked) {
  if (sealed_) platform::raise("cannot change a protected metatable");
  locked_ = locked;
}

void Table::seal(std::shared_ptr<const Table> defaults) {
  if (sealed_) platform::raise("cannot change a protected metatable");
  fallback_ = std::move(defaults);
  locked_ = true;
  sealed_ = true;
}

void Table::rawset(const Key& k, Value v) {
  if (k.isInt()) {
    int64_t i = k.asInt();
    if (i >= 1 && static_cast<uint64_t>(i) <= array_.size()) {
      array_[i - 1] = std::move(v);
      while (!array_.empty() && array_.back().isNil()) array_.pop_back();
      return;
    }
    if (i == static_cast<int64_t>(array_.size()) + 1) {
      if (v.isNil()) {
        hash_.erase(k);
        return;
      }
      array_.push_back(std::move(v));
      hash_.erase(k);
      migrateFromHash();
      return;
    }
  }
  if (v.isNil())
    hash_.erase(k);
  else
    hash_.assign(k, std::move(v));
}

template <class K>
bool Table::insertKey(K&& k, Value&& v) {
  if (v.isNil()) return rawget(k).isNil();
  if (k.isInt()) {
    int64_t i = k.asInt();
    if (i >= 1 && static_cast<uint64_t>(i) <= array_.size()) return false;
    if (i == static_cast<int64_t>(array_.size()) + 1) {
      if (!hash_.empty() && hash_.contains(k)) return false;
      array_.push_back(std::move(v));
      migrateFromHash();
      return true;
    }
  }
  return hash_.tryEmplace(std::forward<K>(k), std::move(v)).second;
}

bool Table::insertNew(const Key& k, Value&& v) { return insertKey(k, std::move(v)); }
bool Table::insertNew(Key&& k, Value&& v) { return insertKey(std::move(k), std::move(v)); }

void Table::migrateFromHash() {
  if (hash_.empty()) return;
  for (;;) {
    Key next(static_cast<int64_t>(array_.size() + 1));
    if (!hash_.contains(next)) return;
    array_.push_back(hash_.take(next));
  }
}

void Table::forEach(const std::function<void(const Key&, const Value&)>& f) const {
  for (size_t i = 0; i < array_.size(); ++i)
    if (!array_[i].isNil()) f(Key(static_cast<int64_t>(i + 1)), array_[i]);
  for (const auto& [k, v] : hash_) f(k, v);
}

std::vector<Key> Table::sortedKeys() const {
  std::vector<Key> keys;
  keys.reserve(countFields());
  for (size_t i = 0; i < array_.size(); ++i)
    if (!array_[i].isNil()) keys.emplace_back(static_cast<int64_t>(i + 1));
  std::vector<Key> rest;
  for (const auto& [k, v] : hash_) rest.push_back(k);
  std::sort(rest.begin(), rest.end());
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

}  // namespace core
