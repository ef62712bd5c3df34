// Value: the dynamic datum used where data has no fixed shape: event payloads,
// decoded messages, data-table rows, skin parameters. A Value is absent (nil),
// a boolean, a number (an exact 64-bit integer or a real), a string, a table
// or a reference to an object. Tables are shared by reference, as rows of a
// data table are shared by all their readers.
//
// Layout: a Value is two words. Numbers and booleans are held in the first;
// strings of up to 14 bytes are held inline (no allocation); longer strings,
// tables and objects are counted references. Table keys are one word each:
// integers as they are, strings interned once, so a key compares and hashes
// as a number. A table keeps its keys 1..n in an array part and the rest in a
// flat open-addressing map that remembers the order its fields were added.
// A list read from the network keeps its items packed instead (integers in
// the narrowest width that holds them all, texts one after another), and
// makes Values of them only when a reader asks for the items in place.
#pragma once

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace core {

class Table;
class TableArena;

// Base of every object a Value may refer to.
class Referent {
 public:
  virtual ~Referent() = default;
};

namespace detail {

// The count of references of a shared part of a value. A part made on one
// thread may be read and released on another, so the count is atomic.
struct Counted {
  Counted() = default;
  Counted(const Counted&) noexcept {}
  Counted& operator=(const Counted&) noexcept { return *this; }
  mutable std::atomic<uint32_t> refs{0};
  void retain() const noexcept { refs.fetch_add(1, std::memory_order_relaxed); }
  // True when this was the last reference.
  bool dropRef() const noexcept { return refs.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  // The first reference of a part no other thread can see yet: a plain store.
  void firstRef() const noexcept { refs.store(1, std::memory_order_relaxed); }
};

void destroyTable(const Table* t) noexcept;

// The record a string key (or an integer key beyond 62 bits) stands for.
struct KeyRec {
  std::atomic<int32_t> refs{1};  // counted only for records that are not interned
  uint64_t hash = 0;
  bool isInt = false;
  int64_t i = 0;
  std::string text;
};

uint64_t hashBytes(const char* p, size_t n) noexcept;
inline uint64_t mixInt(uint64_t h) noexcept {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}
// The key word of a string or of a large integer: interned records are
// shared for the life of the process; past the interning limits a record of
// its own is made (bit 1 set) and counted.
uint64_t keyBitsOf(std::string_view s);
uint64_t keyBitsOfBig(int64_t i);
void releaseKeyRec(KeyRec* r) noexcept;

}  // namespace detail

// A counted reference to a table.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}  // NOLINT: implicit on purpose
  explicit Ref(T* p) noexcept : p_(p) {
    if (p_) p_->retain();
  }
  Ref(const Ref& o) noexcept : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) noexcept : Ref(o.get()) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : p_(o.release()) {}  // NOLINT
  ~Ref() { reset(); }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset() noexcept {
    if (T* p = std::exchange(p_, nullptr); p && p->dropRef()) detail::destroyTable(p);
  }
  // Gives up the reference without dropping it.
  T* release() noexcept { return std::exchange(p_, nullptr); }
  // Takes over a reference the pointee's count already holds.
  static Ref adopt(T* p) noexcept {
    Ref r;
    r.p_ = p;
    return r;
  }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const noexcept {
    return p_ == o.get();
  }
  bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

using TableRef = Ref<Table>;
using ConstTableRef = Ref<const Table>;

// A table key: an integer or a string. Integral reals are stored as integers.
// A key is one word; two keys are equal when their words are (save for the
// rare string beyond the interning limits, compared by its text).
class Key {
 public:
  Key(int64_t i) : bits_(small(i) ? static_cast<uint64_t>(i) << 1 : detail::keyBitsOfBig(i)) {}  // NOLINT
  Key(int i) noexcept : bits_(static_cast<uint64_t>(static_cast<int64_t>(i)) << 1) {}  // NOLINT
  Key(std::string_view s) : bits_(detail::keyBitsOf(s)) {}  // NOLINT
  Key(const std::string& s) : Key(std::string_view(s)) {}  // NOLINT
  Key(const char* s) : Key(std::string_view(s)) {}  // NOLINT
  Key(const Key& o) noexcept : bits_(o.bits_) {
    if (counted()) rec()->refs.fetch_add(1, std::memory_order_relaxed);
  }
  Key(Key&& o) noexcept : bits_(std::exchange(o.bits_, 0)) {}
  Key& operator=(const Key& o) noexcept {
    Key copy(o);
    std::swap(bits_, copy.bits_);
    return *this;
  }
  Key& operator=(Key&& o) noexcept {
    std::swap(bits_, o.bits_);
    return *this;
  }
  ~Key() {
    if (counted()) detail::releaseKeyRec(rec());
  }

  bool isInt() const { return !(bits_ & 1) || rec()->isInt; }
  bool isString() const { return !isInt(); }
  int64_t asInt() const { return !(bits_ & 1) ? static_cast<int64_t>(bits_) >> 1 : rec()->i; }
  const std::string& asString() const { return rec()->text; }
  std::string toString() const { return isInt() ? std::to_string(asInt()) : asString(); }

  bool operator==(const Key& o) const { return bits_ == o.bits_ || ((bits_ & o.bits_ & 3) == 3 && sameRec(o)); }
  bool operator!=(const Key& o) const { return !(*this == o); }
  // Integers ascending, then strings ascending.
  bool operator<(const Key& o) const;
  size_t hash() const { return !(bits_ & 1) ? detail::mixInt(bits_) : rec()->hash; }
  // The key's word: equal words mean equal keys.
  uint64_t bits() const { return bits_; }
  // Whether equality is equality of the words.
  bool plain() const { return !counted(); }

 private:
  static bool small(int64_t i) { return i >= -(int64_t(1) << 62) && i < (int64_t(1) << 62); }
  bool counted() const { return (bits_ & 3) == 3; }
  detail::KeyRec* rec() const { return reinterpret_cast<detail::KeyRec*>(bits_ & ~uint64_t(3)); }
  bool sameRec(const Key& o) const;

  uint64_t bits_;
};

struct KeyHash {
  size_t operator()(const Key& k) const { return k.hash(); }
};

class Value {
 public:
  enum class Kind { Nil, Bool, Int, Real, String, Table, Object };

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}  // NOLINT
  Value(bool b) noexcept : w0_(b ? 1 : 0), w1_(tagWord(TBool)) {}  // NOLINT
  Value(int i) noexcept : Value(static_cast<int64_t>(i), 0) {}  // NOLINT
  Value(unsigned i) noexcept : Value(static_cast<int64_t>(i), 0) {}  // NOLINT
  Value(long i) noexcept : Value(static_cast<int64_t>(i), 0) {}  // NOLINT
  Value(long long i) noexcept : Value(static_cast<int64_t>(i), 0) {}  // NOLINT
  Value(unsigned long i) noexcept : Value(static_cast<int64_t>(i), 0) {}  // NOLINT
  Value(unsigned long long i) noexcept : Value(static_cast<int64_t>(i), 0) {}  // NOLINT
  Value(double d) noexcept : w0_(std::bit_cast<uint64_t>(d)), w1_(tagWord(TReal)) {}  // NOLINT
  Value(float d) noexcept : Value(static_cast<double>(d)) {}  // NOLINT
  Value(const char* s) : Value(std::string_view(s)) {}  // NOLINT
  Value(const std::string& s) : Value(std::string_view(s)) {}  // NOLINT
  Value(std::string_view s) {  // NOLINT
    if (s.size() <= kInline) {
      char* c = reinterpret_cast<char*>(this);
      if (!s.empty()) std::memcpy(c, s.data(), s.size());
      c[14] = static_cast<char>(kInline - s.size());
      c[15] = static_cast<char>(TShort);
    } else {
      makeLong(s);
    }
  }
  Value(const Ref<Table>& t) noexcept : Value(t.get()) {}  // NOLINT
  Value(Ref<Table>&& t) noexcept {  // NOLINT
    if (Table* p = t.release()) {
      w0_ = reinterpret_cast<uint64_t>(p);
      w1_ = tagWord(TTable);
    }
  }
  explicit Value(Table* t) noexcept;
  Value(std::shared_ptr<Referent> o);  // NOLINT
  template <class T, class = std::enable_if_t<std::is_base_of_v<Referent, T> && !std::is_same_v<T, Referent>>>
  Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Referent>(std::move(o))) {}  // NOLINT

  Value(const Value& o) noexcept : w0_(o.w0_), w1_(o.w1_) {
    if (counted()) counter()->retain();
  }
  Value(Value&& o) noexcept : w0_(o.w0_), w1_(o.w1_) {
    o.w0_ = 0;
    o.w1_ = 0;
  }
  ~Value() {
    if (counted()) drop(w0_, w1_);
  }
  Value& operator=(const Value& o) noexcept {
    // The new content is held before the old goes: the source may live inside it.
    if (o.counted()) o.counter()->retain();
    const uint64_t a = w0_, b = w1_;
    w0_ = o.w0_;
    w1_ = o.w1_;
    if (tagOf(b) >= TLong) drop(a, b);
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    const uint64_t a = w0_, b = w1_;
    w0_ = o.w0_;
    w1_ = o.w1_;
    o.w0_ = 0;
    o.w1_ = 0;
    if (tagOf(b) >= TLong) drop(a, b);
    return *this;
  }

  // A new table with the given array items.
  static Value array(std::initializer_list<Value> items = {});
  // A new table from key/value pairs.
  static Value table(std::initializer_list<std::pair<Key, Value>> fields = {});

  Kind kind() const {
    const uint8_t t = tag();
    return static_cast<Kind>(t <= TShort ? t : t - 1);
  }
  bool isNil() const { return tag() == TNil; }
  bool isBool() const { return tag() == TBool; }
  bool isNumber() const { return tag() == TInt || tag() == TReal; }
  bool isInt() const { return tag() == TInt; }
  bool isReal() const { return tag() == TReal; }
  bool isString() const { return tag() == TShort || tag() == TLong; }
  bool isTable() const { return tag() == TTable; }
  bool isObject() const { return tag() == TObject; }
  // The script's truth: everything but nil and false is true.
  bool truthy() const { return !(isNil() || (isBool() && w0_ == 0)); }
  explicit operator bool() const { return truthy(); }

  // Accessors with a fallback for values of another kind.
  bool asBool(bool fallback = false) const { return isBool() ? w0_ != 0 : fallback; }
  double asNumber(double fallback = 0) const {
    if (tag() == TInt) return static_cast<double>(static_cast<int64_t>(w0_));
    if (tag() == TReal) return real();
    return fallback;
  }
  // Integers as they are; reals truncated toward zero.
  int64_t asInt(int64_t fallback = 0) const {
    if (tag() == TInt) return static_cast<int64_t>(w0_);
    if (tag() == TReal) {
      double d = real();
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return fallback;
      return static_cast<int64_t>(d);
    }
    return fallback;
  }
  // The text of a string; empty when not a string. The view lives as long as
  // this value (not a copy of it) stays unchanged.
  std::string_view asView() const {
    if (tag() == TShort) return {reinterpret_cast<const char*>(this), shortSize()};
    if (tag() == TLong) return longView();
    return {};
  }
  // The same, NUL-terminated.
  const char* cString() const { return isString() ? asView().data() : ""; }
  // A copy of the text; empty when not a string.
  std::string asString() const { return std::string(asView()); }
  // Numbers and strings as text (integers without a fraction); others "".
  std::string toText() const;
  // nullptr when not a table.
  Ref<Table> asTable() const;
  // The table itself, without a reference of its own; nullptr when not a table.
  Table* tablePtr() const { return tableRef(); }
  std::shared_ptr<Referent> asObject() const;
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
    if (w1_ == o.w1_ && w0_ == o.w0_ && tag() != TReal) return true;
    return slowEquals(o);
  }
  bool operator!=(const Value& o) const { return !(*this == o); }

  // A readable rendering for logs and test messages.
  std::string describe() const;

 private:
  friend class TableArena;
  // The kinds as stored; the counted ones come last.
  enum Tag : uint8_t { TNil, TBool, TInt, TReal, TShort, TLong, TTable, TObject };
  static constexpr size_t kInline = 14;
  static constexpr uint64_t tagWord(Tag t) { return static_cast<uint64_t>(t) << 56; }
  static uint8_t tagOf(uint64_t w1) { return static_cast<uint8_t>(w1 >> 56); }
  Value(int64_t i, int) noexcept : w0_(static_cast<uint64_t>(i)), w1_(tagWord(TInt)) {}

  uint8_t tag() const { return tagOf(w1_); }
  bool counted() const { return tag() >= TLong; }
  const detail::Counted* counter() const { return reinterpret_cast<const detail::Counted*>(w0_); }
  size_t shortSize() const { return kInline - static_cast<uint8_t>(w1_ >> 48); }
  double real() const { return std::bit_cast<double>(w0_); }
  Table* tableRef() const { return tag() == TTable ? reinterpret_cast<Table*>(w0_) : nullptr; }
  std::string_view longView() const;
  void makeLong(std::string_view s, TableArena* arena = nullptr);
  static void drop(uint64_t w0, uint64_t w1) noexcept;
  bool slowEquals(const Value& o) const;

  uint64_t w0_ = 0;
  uint64_t w1_ = 0;  // the top byte is the tag; inline strings use the rest
};
static_assert(sizeof(Value) == 16);

namespace detail {

// The items of a packed array part, in the block that follows the header:
// integers of one width (1, 2, 4 or 8 bytes each), texts as the offset
// where each one ends (4 bytes each) followed by their bytes, or the items
// themselves as Values (a list kept in a table arena, read in place).
struct PackedItems {
  enum Kind : uint8_t { Int8, Int16, Int32, Int64, Text, Values };
  uint32_t n = 0;
  Kind kind = Int64;
  const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(this + 1); }
  unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
  // Item i counted from 0.
  Value at(size_t i) const {
    switch (kind) {
      case Int8: return Value(static_cast<long long>(reinterpret_cast<const int8_t*>(data())[i]));
      case Int16: return Value(static_cast<long long>(load<int16_t>(i)));
      case Int32: return Value(static_cast<long long>(load<int32_t>(i)));
      case Int64: return Value(static_cast<long long>(load<int64_t>(i)));
      case Text: return Value(text(i));
      case Values: return values()[i];
    }
    return Value();
  }
  const Value* values() const { return reinterpret_cast<const Value*>(data()); }
  Value* values() { return reinterpret_cast<Value*>(data()); }
  std::string_view text(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : load<uint32_t>(i - 1);
    const uint32_t end = load<uint32_t>(i);
    return {reinterpret_cast<const char*>(data()) + size_t(n) * 4 + begin, end - begin};
  }
  template <class T>
  T load(size_t i) const {
    T v;
    std::memcpy(&v, data() + i * sizeof(T), sizeof(T));
    return v;
  }
};
static_assert(sizeof(PackedItems) == 8);

}  // namespace detail

// The key a value stands for: integers and integral reals as integer keys,
// strings as they are; false for every other value.
bool keyOf(const Value& v, Key& out);

// The keyed part of a table: its fields in one block, in the order they were
// added (removing a field moves the last one into its place). Small parts are
// searched straight through, comparing key words; larger ones keep an
// open-addressing index of positions in the same block.
class FieldMap {
 public:
  struct Field {
    const Key& first;
    const Value& second;
  };
  class const_iterator {
   public:
    const_iterator(const Key* k, const Value* v) : k_(k), v_(v) {}
    Field operator*() const { return {*k_, *v_}; }
    const_iterator& operator++() {
      ++k_;
      ++v_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return k_ == o.k_; }
    bool operator!=(const const_iterator& o) const { return k_ != o.k_; }

   private:
    const Key* k_;
    const Value* v_;
  };

  FieldMap() noexcept = default;
  FieldMap(const FieldMap& o);
  FieldMap& operator=(const FieldMap& o);
  FieldMap(FieldMap&& o) noexcept;
  FieldMap& operator=(FieldMap&& o) noexcept;
  ~FieldMap();

  const_iterator begin() const { return {keys(), vals_}; }
  const_iterator end() const { return {keys() + size_, vals_ + size_}; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The i-th field in order.
  const Key& keyAt(size_t i) const { return keys()[i]; }
  const Value& valueAt(size_t i) const { return vals_[i]; }

  const Value* find(const Key& k) const {
    size_t at = locate(k);
    return at == npos ? nullptr : &vals_[at];
  }
  Value* find(const Key& k) {
    size_t at = locate(k);
    return at == npos ? nullptr : &vals_[at];
  }
  bool contains(const Key& k) const { return locate(k) != npos; }
  // Adds the field when the key is absent (v moved only then); the field's
  // value and whether it was added.
  std::pair<Value*, bool> tryEmplace(const Key& k, Value&& v);
  std::pair<Value*, bool> tryEmplace(Key&& k, Value&& v) { return tryEmplace(static_cast<const Key&>(k), std::move(v)); }
  // Sets the field, adding it when absent.
  void assign(const Key& k, Value&& v) {
    auto [slot, added] = tryEmplace(k, std::move(v));
    if (!added) *slot = std::move(v);
  }
  bool erase(const Key& k);
  // Removes the field and gives its value (nil when absent).
  Value take(const Key& k);
  void reserve(size_t n);
  // Adds a field known to be absent.
  void appendUnchecked(Key&& k, Value&& v) {
    if (size_ < cap_ && mask_ == 0) {
      new (&keys()[size_]) Key(std::move(k));
      new (&vals_[size_]) Value(std::move(v));
      ++size_;
      return;
    }
    appendGrowing(std::move(k), std::move(v));
  }

  // The position of the key, or npos.
  static constexpr size_t npos = static_cast<size_t>(-1);
  size_t locate(const Key& k) const {
    if (mask_ == 0) {
      const Key* ks = keys();
      if (k.plain()) {
        const uint64_t b = k.bits();
        for (uint32_t i = 0; i < size_; ++i)
          if (ks[i].bits() == b) return i;
        return npos;
      }
      for (uint32_t i = 0; i < size_; ++i)
        if (ks[i] == k) return i;
      return npos;
    }
    return locateIndexed(k);
  }

 private:
  // Up to this many fields the part is searched straight through.
  static constexpr uint32_t kLinear = 16;
  Key* keys() const { return reinterpret_cast<Key*>(vals_ + cap_); }
  uint32_t* index() const { return reinterpret_cast<uint32_t*>(keys() + cap_); }
  static constexpr size_t blockBytes(size_t cap, size_t slots) {
    return cap * (sizeof(Value) + sizeof(Key)) + slots * sizeof(uint32_t);
  }
  size_t locateIndexed(const Key& k) const;
  size_t slotOf(size_t e) const;
  void appendGrowing(Key&& k, Value&& v);
  void grow(size_t capacity);
  void rebuildIndex();
  void removeAt(size_t e);
  void clear() noexcept;

  friend class TableArena;
  friend class Table;
  // Takes a block of room for `capacity` fields that it does not own (an
  // arena's, or the room that follows a table made with it); growing leaves
  // it for a block of its own. Only an empty part takes a block, sized for no
  // index.
  void adoptBlock(void* block, size_t capacity) {
    vals_ = static_cast<Value*>(block);
    cap_ = static_cast<uint32_t>(capacity);
    mask_ = 0;
    borrowed_ = true;
  }

  Value* vals_ = nullptr;  // the block: values, then keys, then the index
  uint32_t size_ = 0;
  uint32_t cap_ = 0;
  uint32_t mask_ = 0;  // index slots - 1; 0 while there is no index
  bool borrowed_ = false;  // the block belongs to an arena
};

// The items of a table's array part in place, read as a vector of them is.
// It stands for the items as they are when it is made: a change to the
// table's array part leaves it behind, as it would a vector's iterators.
class ItemsView {
 public:
  using value_type = Value;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = const Value&;
  using const_reference = const Value&;
  using iterator = const Value*;
  using const_iterator = const Value*;

  ItemsView() noexcept = default;
  ItemsView(const Value* data, size_t n) noexcept : data_(data), n_(n) {}
  ItemsView(const std::vector<Value>& v) noexcept : data_(v.data()), n_(v.size()) {}  // NOLINT: implicit on purpose

  const Value* begin() const noexcept { return data_; }
  const Value* end() const noexcept { return data_ + n_; }
  const Value* data() const noexcept { return data_; }
  size_t size() const noexcept { return n_; }
  bool empty() const noexcept { return n_ == 0; }
  const Value& operator[](size_t i) const noexcept { return data_[i]; }
  const Value& front() const noexcept { return data_[0]; }
  const Value& back() const noexcept { return data_[n_ - 1]; }
  // A vector of copies of the items.
  std::vector<Value> toVector() const { return std::vector<Value>(begin(), end()); }

  // Item by item, by the values' raw equality.
  friend bool operator==(const ItemsView& a, const ItemsView& b) {
    if (a.n_ != b.n_) return false;
    for (size_t i = 0; i < a.n_; ++i)
      if (a.data_[i] != b.data_[i]) return false;
    return true;
  }

 private:
  const Value* data_ = nullptr;
  size_t n_ = 0;
};

// A table: an array part for the keys 1..n and a keyed part for the rest.
// A table may be locked against new keys and may read missing fields from a
// fallback table (the defaults of a record).
class Table : public detail::Counted {
 public:
  // Members initialise themselves; nothing is zeroed first.
  Table() {}
  explicit Table(std::vector<Value> items) : array_(std::move(items)) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  static Ref<Table> make() { return fresh(new Table()); }
  static Ref<Table> make(std::vector<Value> items) { return fresh(new Table(std::move(items))); }
  // A new table with room for this many keyed fields. A record of a few
  // fields keeps them in the same block as the table itself, so reading a
  // field follows no pointer to another block; a table that outgrows that
  // room moves its fields to a block of their own.
  static Ref<Table> makeWithFields(size_t fields);
  // A list of these integers, held packed.
  static Ref<Table> makeInts(const int64_t* items, size_t n);
  // A list of these texts, held packed.
  static Ref<Table> makeTexts(const std::string_view* items, size_t n);
  // A list of n integers, each within lo..hi, held packed; its items are
  // written by setItem before the table is shared.
  static Ref<Table> makeInts(size_t n, int64_t lo, int64_t hi);
  // A list of n texts of `bytes` bytes in all, held packed; its items are
  // written by setItem, in order, before the table is shared.
  static Ref<Table> makeTexts(size_t n, size_t bytes);
  void setItem(size_t i, int64_t v);
  void setItem(size_t i, std::string_view s);

  // Own field, else the fallback's, else nil.
  Value get(const Key& k) const {
    for (const Table* t = this; t; t = t->fallback_.get()) {
      if (t->packed_ && !(k.bits() & 1)) {
        const uint64_t i = static_cast<uint64_t>(k.asInt() - 1);
        if (i < t->packed_->n) return t->packed_->at(i);
      }
      if (const Value* v = t->rawfind(k)) return *v;
    }
    return Value();
  }
  // The own or fallback field in place; nullptr when absent.
  const Value* find(const Key& k) const {
    for (const Table* t = this; t; t = t->fallback_.get())
      if (const Value* v = t->rawfind(k)) return v;
    return nullptr;
  }
  // Own field in place; nullptr when absent.
  const Value* rawfind(const Key& k) const {
    if (!(k.bits() & 1)) {
      const uint64_t i = static_cast<uint64_t>(k.asInt() - 1);
      if (packed_) {
        if (i < packed_->n) return packed_->kind == detail::PackedItems::Values ? &packed_->values()[i] : &unpacked()[i];
      } else if (i < array_.size()) {
        return array_[i].isNil() ? nullptr : &array_[i];
      }
    }
    if (hash_.empty()) return nullptr;
    return hash_.find(k);
  }
  // Own field only.
  Value rawget(const Key& k) const {
    if (packed_ && !(k.bits() & 1)) {
      const uint64_t i = static_cast<uint64_t>(k.asInt() - 1);
      if (i < packed_->n) return packed_->at(i);
    }
    if (const Value* v = rawfind(k)) return *v;
    return Value();
  }
  // Array item i counted from 0 (i below size()).
  Value item(size_t i) const { return packed_ ? packed_->at(i) : array_[i]; }
  // Whether the items are held packed (item() reads them without making
  // them Values in place).
  bool packedItems() const { return packed_ && packed_->kind != detail::PackedItems::Values; }
  // Sets a field; nil removes it. Throws "Attempt to modify read-only table"
  // when the table is locked and carries no such field of its own.
  void set(const Key& k, Value v);
  void rawset(const Key& k, Value v);
  // Adds a field the table does not hold yet; false (and no change) when it
  // holds one under that key. Ignores the lock, as rawset does.
  // The value is moved only when it is added.
  bool insertNew(const Key& k, Value&& v);
  bool insertNew(Key&& k, Value&& v) { return insertNew(static_cast<const Key&>(k), std::move(v)); }
  // Adds a keyed field under a key that is not an integer 1..n+1 and that the
  // table is known not to hold (its reader has made sure of both).
  void appendField(Key&& k, Value&& v) { hash_.appendUnchecked(std::move(k), std::move(v)); }
  // Room for this many keyed fields without rehashing.
  void reserveFields(size_t n) { hash_.reserve(n); }
  // Room for this many array items.
  void reserveItems(size_t n) {
    if (packed_) unpackForWrite();
    array_.reserve(n);
  }
  // Adds item n+1 (not nil) to a table whose keyed part holds no integer key
  // (its reader has made sure).
  void appendItem(Value&& v) {
    if (packed_) unpackForWrite();
    array_.push_back(std::move(v));
  }
  void push(Value v) { set(static_cast<int64_t>(size() + 1), std::move(v)); }

  size_t size() const { return packed_ ? packed_->n : array_.size(); }
  bool empty() const { return size() == 0 && hash_.empty(); }
  // The items in place; packed items are made Values here, once.
  ItemsView items() const {
    if (!packed_) return array_;
    if (packed_->kind == detail::PackedItems::Values) return {packed_->values(), packed_->n};
    return unpacked();
  }
  // The keyed part, in the order its fields were added.
  const FieldMap& fields() const { return hash_; }
  // Every own field: array items as keys 1..n, then the keyed part.
  template <class F>
  void forEach(F&& f) const {
    if (packed_) {
      for (size_t i = 0; i < packed_->n; ++i) f(Key(static_cast<int64_t>(i + 1)), packed_->at(i));
      for (size_t i = 0; i < hash_.size(); ++i) f(hash_.keyAt(i), hash_.valueAt(i));
      return;
    }
    for (size_t i = 0; i < array_.size(); ++i)
      if (!array_[i].isNil()) f(Key(static_cast<int64_t>(i + 1)), array_[i]);
    for (size_t i = 0; i < hash_.size(); ++i) f(hash_.keyAt(i), hash_.valueAt(i));
  }
  // Own keys in a fixed order: 1..n, then other integers ascending, then strings ascending.
  std::vector<Key> sortedKeys() const;
  size_t countFields() const { return size() + hash_.size(); }

  // Both throw once the table is sealed.
  void setFallback(Ref<const Table> fallback);
  void lockNewKeys(bool locked = true);
  // The fallback table; nullptr for a sealed table, whose link stays hidden.
  Ref<const Table> fallback() const { return sealed_ ? nullptr : fallback_; }
  bool locked() const { return locked_; }

  // Makes the table a read-only record over `defaults`: missing fields read
  // the defaults, new keys are refused, own fields may still be overwritten.
  // The link can be made once; it can be neither read nor replaced later.
  void seal(Ref<const Table> defaults);
  bool sealed() const { return sealed_; }

 private:
  friend class TableArena;
  friend void detail::destroyTable(const Table* t) noexcept;
  static Ref<Table> fresh(Table* t) noexcept {
    t->firstRef();
    return Ref<Table>::adopt(t);
  }
  void migrateFromHash();
  static Table* makePacked(size_t bytes);
  const std::vector<Value>& unpacked() const {
    if (!unpacked_.load(std::memory_order_acquire)) unpackSlow();
    return array_;
  }
  void unpackSlow() const;
  // Makes the packed items plain ones, for a change to the array part.
  void unpackForWrite();

  std::vector<Value> array_;  // with packed items, their Values once made
  FieldMap hash_;
  Ref<const Table> fallback_;
  TableArena* arena_ = nullptr;  // where the table lives when it is not on its own
  // The packed items, in the table's own block; null for plain items.
  detail::PackedItems* packed_ = nullptr;
  bool locked_ = false;
  bool sealed_ = false;
  bool withItems_ = false;  // the block holds packed items or the fields' room after the table
  mutable std::atomic<bool> unpacked_{false};  // array_ holds the packed items as Values
};

// A block of memory that holds many tables (the rows of one data table): one
// allocation for them all. It lives while any of its tables does.
//
// The arena is made and filled on one thread. While it is filled, the holds
// its tables and texts take are counted in a plain counter and settled into
// the shared count when the maker lets go (done()); until then the shared
// count carries a large hold of the maker's, so that tables dropped while
// the arena is filled never bring it to zero. Tables and texts drop their
// holds on the shared count, from any thread.
class TableArena : public detail::Counted {
 public:
  static TableArena* create();
  // A new table in the arena, with room for this many keyed fields.
  Ref<Table> make(size_t fields = 0) {
    auto* t = new (allocate(sizeof(Table))) Table();
    t->arena_ = this;
    hold();
    if (fields > 0 && fields <= FieldMap::kLinear)
      t->hash_.adoptBlock(allocate(FieldMap::blockBytes(fields, 0)), fields);
    else if (fields)
      t->reserveFields(fields);
    return Table::fresh(t);
  }
  // A new table whose array part is these items (none nil), kept in the
  // arena; the vector is left empty, its room kept for the next list. The
  // table's items move to a block of their own when its array part changes.
  Ref<Table> makeList(size_t fields, std::vector<Value>& items);
  // A string value whose text, when too long to be inline, lives in the arena.
  Value text(std::string_view s) {
    if (s.size() <= Value::kInline) return Value(s);
    Value v;
    v.makeLong(s, this);
    return v;
  }
  // Drops the maker's hold; the arena goes with its last table or text.
  void done() noexcept;
  // Arenas alive in the process (for checking that each one goes).
  static size_t alive() noexcept;

 private:
  friend void detail::destroyTable(const Table* t) noexcept;
  friend class Value;
  // The maker's hold on the shared count while the arena is filled.
  static constexpr uint32_t kMakerHold = uint32_t(1) << 31;
  TableArena();
  ~TableArena();
  void* allocate(size_t bytes) {
    bytes = (bytes + 15) & ~size_t(15);
    if (bytes > room_ - used_) return allocateBlock(bytes);
    void* p = top_ + used_;
    used_ += bytes;
    return p;
  }
  void* allocateBlock(size_t bytes);
  // A hold of a new table or text, counted in the plain counter.
  void hold() noexcept {
    if (++unsettled_ == kMakerHold / 2) settle();
  }
  void settle() noexcept {
    refs.fetch_add(unsettled_, std::memory_order_relaxed);
    unsettled_ = 0;
  }
  std::vector<std::unique_ptr<std::byte[]>> blocks_;  // of the usual size
  std::vector<std::unique_ptr<std::byte[]>> large_;  // each for one allocation beyond it
  std::byte* top_ = nullptr;  // the block being filled
  size_t used_ = 0;
  size_t room_ = 0;
  uint32_t unsettled_ = 0;
};

inline Value Value::get(const Key& k) const {
  if (const Table* t = tableRef())
    if (const Value* v = t->find(k)) return *v;
  return Value();
}
inline Ref<Table> Value::asTable() const { return Ref<Table>(tableRef()); }
inline size_t Value::size() const { return tag() == TTable ? tableRef()->size() : 0; }

}  // namespace core
