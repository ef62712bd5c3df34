// Value: the dynamic datum used where data has no fixed shape: event payloads,
// decoded messages, data-table rows, skin parameters. A Value is absent (nil),
// a boolean, a number (an exact 64-bit integer or a real), a string, a table
// or a reference to an object. Tables are shared by reference, as rows of a
// data table are shared by all their readers.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace core {

class Table;

// Base of every object a Value may refer to.
class Referent {
 public:
  virtual ~Referent() = default;
};

// A table key: an integer or a string. Integral reals are stored as integers.
class Key {
 public:
  Key(int64_t i) : v_(i) {}  // NOLINT: implicit on purpose
  Key(int i) : v_(static_cast<int64_t>(i)) {}
  Key(std::string s) : v_(std::move(s)) {}
  Key(const char* s) : v_(std::string(s)) {}
  Key(std::string_view s) : v_(std::string(s)) {}

  bool isInt() const { return v_.index() == 0; }
  bool isString() const { return v_.index() == 1; }
  int64_t asInt() const { return std::get<0>(v_); }
  const std::string& asString() const { return std::get<1>(v_); }
  std::string toString() const { return isInt() ? std::to_string(asInt()) : asString(); }

  bool operator==(const Key& o) const { return v_ == o.v_; }
  bool operator<(const Key& o) const { return v_ < o.v_; }
  size_t hash() const {
    return isInt() ? std::hash<int64_t>()(asInt()) : std::hash<std::string>()(asString());
  }

 private:
  std::variant<int64_t, std::string> v_;
};

struct KeyHash {
  size_t operator()(const Key& k) const { return k.hash(); }
};

class Value {
 public:
  enum class Kind { Nil, Bool, Int, Real, String, Table, Object };

  Value() noexcept : i_(0) {}
  Value(std::nullptr_t) noexcept : i_(0) {}
  Value(bool b) noexcept : kind_(Kind::Bool), i_(b ? 1 : 0) {}
  Value(int i) noexcept : kind_(Kind::Int), i_(i) {}
  Value(unsigned i) noexcept : kind_(Kind::Int), i_(i) {}
  Value(long i) noexcept : kind_(Kind::Int), i_(i) {}
  Value(long long i) noexcept : kind_(Kind::Int), i_(i) {}
  Value(unsigned long i) noexcept : kind_(Kind::Int), i_(static_cast<int64_t>(i)) {}
  Value(unsigned long long i) noexcept : kind_(Kind::Int), i_(static_cast<int64_t>(i)) {}
  Value(double d) noexcept : kind_(Kind::Real), i_(std::bit_cast<int64_t>(d)) {}
  Value(float d) noexcept : Value(static_cast<double>(d)) {}
  Value(const char* s) : Value(std::string_view(s)) {}
  Value(std::string s) : kind_(Kind::String), p_(std::make_shared<std::string>(std::move(s))) {}
  Value(std::string_view s) : kind_(Kind::String), p_(std::make_shared<std::string>(s)) {}
  Value(std::shared_ptr<Table> t) noexcept;
  Value(std::shared_ptr<Referent> o) noexcept;
  template <class T, class = std::enable_if_t<std::is_base_of_v<Referent, T> && !std::is_same_v<T, Referent>>>
  Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Referent>(std::move(o))) {}

  Value(const Value& o) noexcept : kind_(o.kind_) {
    if (o.shared())
      new (&p_) std::shared_ptr<void>(o.p_);
    else
      i_ = o.i_;
  }
  Value(Value&& o) noexcept : kind_(o.kind_) { takeFrom(o); }
  ~Value() {
    if (shared()) p_.~shared_ptr();
  }
  Value& operator=(const Value& o) noexcept {
    if (!shared() && !o.shared()) {
      kind_ = o.kind_;
      i_ = o.i_;
      return *this;
    }
    if (this != &o) *this = Value(o);
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    if (!shared()) {
      kind_ = o.kind_;
      takeFrom(o);
      return *this;
    }
    // The old content goes last: the source may live inside it.
    Value old(std::move(*this));
    kind_ = o.kind_;
    takeFrom(o);
    return *this;
  }

  // A new table with the given array items.
  static Value array(std::initializer_list<Value> items = {});
  // A new table from key/value pairs.
  static Value table(std::initializer_list<std::pair<Key, Value>> fields = {});

  Kind kind() const { return kind_; }
  bool isNil() const { return kind_ == Kind::Nil; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Real; }
  bool isInt() const { return kind_ == Kind::Int; }
  bool isReal() const { return kind_ == Kind::Real; }
  bool isString() const { return kind_ == Kind::String; }
  bool isTable() const { return kind_ == Kind::Table; }
  bool isObject() const { return kind_ == Kind::Object; }
  // The script's truth: everything but nil and false is true.
  bool truthy() const { return !(isNil() || (isBool() && i_ == 0)); }
  explicit operator bool() const { return truthy(); }

  // Accessors with a fallback for values of another kind.
  bool asBool(bool fallback = false) const { return isBool() ? i_ != 0 : fallback; }
  double asNumber(double fallback = 0) const {
    if (kind_ == Kind::Int) return static_cast<double>(i_);
    if (kind_ == Kind::Real) return real();
    return fallback;
  }
  // Integers as they are; reals truncated toward zero.
  int64_t asInt(int64_t fallback = 0) const {
    if (kind_ == Kind::Int) return i_;
    if (kind_ == Kind::Real) {
      double d = real();
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return fallback;
      return static_cast<int64_t>(d);
    }
    return fallback;
  }
  // Empty text when not a string.
  const std::string& asString() const {
    return kind_ == Kind::String ? *static_cast<const std::string*>(p_.get()) : emptyText();
  }
  // Numbers and strings as text (integers without a fraction); others "".
  std::string toText() const;
  // nullptr when not a table.
  std::shared_ptr<Table> asTable() const {
    return kind_ == Kind::Table ? std::static_pointer_cast<Table>(p_) : nullptr;
  }
  std::shared_ptr<Referent> asObject() const {
    return kind_ == Kind::Object ? std::static_pointer_cast<Referent>(p_) : nullptr;
  }
  template <class T>
  std::shared_ptr<T> as() const {
    return std::dynamic_pointer_cast<T>(asObject());
  }

  // Table access; on a non-table value get() reads nil and set() throws.
  Value get(const Key& k) const;
  Value operator[](const Key& k) const { return get(k); }
  void set(const Key& k, Value v) const;
  // Array length of a table (0 for other kinds).
  size_t size() const;
  void push(Value v) const;

  // Raw equality: numbers by value across kinds, strings by content, tables and
  // objects by identity.
  bool operator==(const Value& o) const {
    if (kind_ == o.kind_ && kind_ != Kind::Real && kind_ != Kind::String) {
      if (kind_ == Kind::Table || kind_ == Kind::Object) return p_.get() == o.p_.get();
      return i_ == o.i_;
    }
    return slowEquals(o);
  }
  bool operator!=(const Value& o) const { return !(*this == o); }

  // A readable rendering for logs and test messages.
  std::string describe() const;

 private:
  // String, table and object values hold their content by a shared pointer;
  // every other kind keeps its payload in i_ (reals by their bit pattern,
  // booleans as 0 and 1).
  bool shared() const { return kind_ >= Kind::String; }
  double real() const { return std::bit_cast<double>(i_); }
  Table* tableRef() const { return static_cast<Table*>(p_.get()); }
  // Takes o's content into this value, whose own content is already gone,
  // and leaves o nil when the content was shared. kind_ is set by the caller.
  void takeFrom(Value& o) noexcept {
    if (o.shared()) {
      new (&p_) std::shared_ptr<void>(std::move(o.p_));
      o.p_.~shared_ptr();
      o.kind_ = Kind::Nil;
      o.i_ = 0;
    } else {
      i_ = o.i_;
    }
  }
  bool slowEquals(const Value& o) const;
  static const std::string& emptyText();

  Kind kind_ = Kind::Nil;
  union {
    int64_t i_;
    std::shared_ptr<void> p_;
  };
};

// The key a value stands for: integers and integral reals as integer keys,
// strings as they are; false for every other value.
bool keyOf(const Value& v, Key& out);

// The keyed part of a table: its fields in one array, in the order they were
// added (removing a field moves the last one into its place). Small parts are
// searched straight through; larger ones keep an open-addressing index of
// positions beside the array, so a field costs no allocation of its own.
class FieldMap {
 public:
  using value_type = std::pair<Key, Value>;
  using const_iterator = std::vector<value_type>::const_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  const Value* find(const Key& k) const { return const_cast<FieldMap*>(this)->find(k); }
  Value* find(const Key& k) {
    size_t at = locate(k);
    return at == npos ? nullptr : &entries_[at].second;
  }
  bool contains(const Key& k) const { return locate(k) != npos; }
  // Adds the field when the key is absent (v moved only then); the field's
  // value and whether it was added.
  std::pair<Value*, bool> tryEmplace(const Key& k, Value&& v);
  // The same, taking the key too when it is added.
  std::pair<Value*, bool> tryEmplace(Key&& k, Value&& v);
  // Sets the field, adding it when absent.
  void assign(const Key& k, Value&& v) {
    auto [slot, added] = tryEmplace(k, std::move(v));
    if (!added) *slot = std::move(v);
  }
  bool erase(const Key& k);
  // Removes the field and gives its value (nil when absent).
  Value take(const Key& k);
  void reserve(size_t n);

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  template <class K>
  std::pair<Value*, bool> emplaceKey(K&& k, Value&& v);
  // Up to this many fields the part is searched straight through.
  static constexpr size_t kLinear = 12;
  size_t locate(const Key& k) const;
  // The index slot holding entry `e`.
  size_t slotOf(size_t e) const;
  void rebuildIndex(size_t capacity);
  void removeAt(size_t e);

  std::vector<value_type> entries_;
  std::vector<uint32_t> hashes_;  // per entry, kept while the index exists
  std::vector<uint32_t> index_;   // entry + 1 per slot, 0 for a free slot
};

// A table: an array part for the keys 1..n and a keyed part for the rest.
// A table may be locked against new keys and may read missing fields from a
// fallback table (the defaults of a record).
class Table {
 public:
  // Members initialise themselves; nothing is zeroed first.
  Table() {}
  explicit Table(std::vector<Value> items) : array_(std::move(items)) {}

  // Own field, else the fallback's, else nil.
  Value get(const Key& k) const;
  // Own field only.
  Value rawget(const Key& k) const;
  // Sets a field; nil removes it. Throws "Attempt to modify read-only table"
  // when the table is locked and carries no such field of its own.
  void set(const Key& k, Value v);
  void rawset(const Key& k, Value v);
  // Adds a field the table does not hold yet; false (and no change) when it
  // holds one under that key. Ignores the lock, as rawset does.
  // The value is moved only when it is added.
  bool insertNew(const Key& k, Value&& v);
  bool insertNew(Key&& k, Value&& v);
  // Room for this many keyed fields without rehashing.
  void reserveFields(size_t n) { hash_.reserve(n); }
  // Room for this many array items.
  void reserveItems(size_t n) { array_.reserve(n); }
  void push(Value v) { set(static_cast<int64_t>(array_.size() + 1), std::move(v)); }

  size_t size() const { return array_.size(); }
  bool empty() const { return array_.empty() && hash_.empty(); }
  const std::vector<Value>& items() const { return array_; }
  // The keyed part, in the order its fields were added.
  const FieldMap& fields() const { return hash_; }
  // Every own field: array items as keys 1..n, then the keyed part.
  void forEach(const std::function<void(const Key&, const Value&)>& f) const;
  // Own keys in a fixed order: 1..n, then other integers ascending, then strings ascending.
  std::vector<Key> sortedKeys() const;
  size_t countFields() const { return array_.size() + hash_.size(); }

  // Both throw once the table is sealed.
  void setFallback(std::shared_ptr<const Table> fallback);
  void lockNewKeys(bool locked = true);
  // The fallback table; nullptr for a sealed table, whose link stays hidden.
  std::shared_ptr<const Table> fallback() const { return sealed_ ? nullptr : fallback_; }
  bool locked() const { return locked_; }

  // Makes the table a read-only record over `defaults`: missing fields read
  // the defaults, new keys are refused, own fields may still be overwritten.
  // The link can be made once; it can be neither read nor replaced later.
  void seal(std::shared_ptr<const Table> defaults);
  bool sealed() const { return sealed_; }

 private:
  void migrateFromHash();
  template <class K>
  bool insertKey(K&& k, Value&& v);

  std::vector<Value> array_;
  FieldMap hash_;
  std::shared_ptr<const Table> fallback_;
  bool locked_ = false;
  bool sealed_ = false;
};

inline Value Value::get(const Key& k) const { return kind_ == Kind::Table ? tableRef()->get(k) : Value(); }
inline size_t Value::size() const { return kind_ == Kind::Table ? tableRef()->size() : 0; }

}  // namespace core
