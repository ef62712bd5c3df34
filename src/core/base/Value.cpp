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

Value Table::rawget(const Key& k) const {
  if (k.isInt()) {
    int64_t i = k.asInt();
    if (i >= 1 && static_cast<uint64_t>(i) <= array_.size()) return array_[i - 1];
  }
  auto it = hash_.find(k);
  return it == hash_.end() ? Value() : it->second;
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
    hash_[k] = std::move(v);
}

bool Table::insertNew(const Key& k, Value&& v) {
  if (v.isNil()) return rawget(k).isNil();
  if (k.isInt()) {
    int64_t i = k.asInt();
    if (i >= 1 && static_cast<uint64_t>(i) <= array_.size()) return false;
    if (i == static_cast<int64_t>(array_.size()) + 1) {
      if (!hash_.empty() && hash_.count(k)) return false;
      array_.push_back(std::move(v));
      migrateFromHash();
      return true;
    }
  }
  return hash_.try_emplace(k, std::move(v)).second;
}

void Table::migrateFromHash() {
  if (hash_.empty()) return;
  for (;;) {
    auto it = hash_.find(Key(static_cast<int64_t>(array_.size() + 1)));
    if (it == hash_.end()) return;
    array_.push_back(std::move(it->second));
    hash_.erase(it);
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
