#include "core/base/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/Error.h"

namespace core {

// ------------------------------------------------------------------- keys

namespace detail {

uint64_t hashBytes(const char* p, size_t n) noexcept {
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ (n * 0xc2b2ae3d27d4eb4fULL);
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xff51afd7ed558ccdULL;
    h ^= h >> 32;
    p += 8;
    n -= 8;
  }
  if (n) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
  }
  return mixInt(h);
}

namespace {

// Interned records live for the process. Past these limits (a text too long
// to be a name, or more distinct keys than any data holds) a key keeps a
// record of its own, so text from outside cannot grow the store for ever.
constexpr size_t kMaxInternedText = 128;
constexpr size_t kMaxInterned = size_t(1) << 18;

struct ViewHash {
  size_t operator()(std::string_view s) const { return hashBytes(s.data(), s.size()); }
};

struct Interned {
  std::mutex lock;
  std::unordered_map<std::string_view, KeyRec*, ViewHash> texts;
  std::unordered_map<int64_t, KeyRec*> bigs;
  size_t count = 0;
};

Interned& interned() {
  static Interned* store = new Interned();  // kept to the end: keys may be read at exit
  return *store;
}

constexpr size_t kCacheSize = 1024;
struct CacheEntry {
  uint64_t hash = 0;
  KeyRec* rec = nullptr;
};
thread_local CacheEntry tCache[kCacheSize];

KeyRec* ownRecord(std::string_view s, uint64_t h) {
  auto* r = new KeyRec();
  r->hash = h;
  r->text = std::string(s);
  return r;
}

}  // namespace

uint64_t keyBitsOf(std::string_view s) {
  const uint64_t h = hashBytes(s.data(), s.size());
  if (s.size() > kMaxInternedText) return reinterpret_cast<uint64_t>(ownRecord(s, h)) | 3;
  CacheEntry& c = tCache[h & (kCacheSize - 1)];
  if (c.rec && c.hash == h && c.rec->text == s) return reinterpret_cast<uint64_t>(c.rec) | 1;
  Interned& store = interned();
  std::lock_guard<std::mutex> guard(store.lock);
  auto it = store.texts.find(s);
  KeyRec* r = nullptr;
  if (it != store.texts.end()) {
    r = it->second;
  } else if (store.count < kMaxInterned) {
    r = ownRecord(s, h);
    r->refs.store(-1);
    store.texts.emplace(std::string_view(r->text), r);
    ++store.count;
  } else {
    return reinterpret_cast<uint64_t>(ownRecord(s, h)) | 3;
  }
  c = {h, r};
  return reinterpret_cast<uint64_t>(r) | 1;
}

uint64_t keyBitsOfBig(int64_t i) {
  Interned& store = interned();
  auto make = [&] {
    auto* r = new KeyRec();
    r->isInt = true;
    r->i = i;
    r->hash = mixInt(static_cast<uint64_t>(i) << 1);
    return r;
  };
  std::lock_guard<std::mutex> guard(store.lock);
  auto it = store.bigs.find(i);
  if (it != store.bigs.end()) return reinterpret_cast<uint64_t>(it->second) | 1;
  if (store.count >= kMaxInterned) return reinterpret_cast<uint64_t>(make()) | 3;
  KeyRec* r = make();
  r->refs.store(-1);
  store.bigs.emplace(i, r);
  ++store.count;
  return reinterpret_cast<uint64_t>(r) | 1;
}

void releaseKeyRec(KeyRec* r) noexcept {
  if (r->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete r;
}

}  // namespace detail

bool Key::sameRec(const Key& o) const {
  // Both are records of their own, found by content.
  const detail::KeyRec* a = rec();
  const detail::KeyRec* b = o.rec();
  if (a->isInt != b->isInt) return false;
  return a->isInt ? a->i == b->i : (a->hash == b->hash && a->text == b->text);
}

bool Key::operator<(const Key& o) const {
  const bool ai = isInt(), bi = o.isInt();
  if (ai != bi) return ai;
  if (ai) return asInt() < o.asInt();
  if (bits_ == o.bits_) return false;
  return asString() < o.asString();
}

// ----------------------------------------------------------------- values

namespace {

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

// A string of more than the inline size: counted, with its bytes after it.
struct LongString : detail::Counted {
  size_t size;
  TableArena* arena;  // where the text lives, nullptr for a block of its own
  char* chars() { return reinterpret_cast<char*>(this + 1); }
};

struct ObjectBox : detail::Counted {
  std::shared_ptr<Referent> object;
};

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
    out = Key(v.asView());
    return true;
  }
  return false;
}

void Value::makeLong(std::string_view s, TableArena* arena) {
  void* mem = arena ? arena->allocate(sizeof(LongString) + s.size() + 1) : ::operator new(sizeof(LongString) + s.size() + 1);
  auto* rep = new (mem) LongString();
  rep->size = s.size();
  rep->arena = arena;
  if (arena) arena->hold();
  std::memcpy(rep->chars(), s.data(), s.size());
  rep->chars()[s.size()] = '\0';
  rep->firstRef();  // no other thread sees the text yet
  w0_ = reinterpret_cast<uint64_t>(rep);
  w1_ = tagWord(TLong);
}

std::string_view Value::longView() const {
  auto* rep = reinterpret_cast<LongString*>(w0_);
  return {rep->chars(), rep->size};
}

Value::Value(Table* t) noexcept {
  if (!t) return;
  t->retain();
  w0_ = reinterpret_cast<uint64_t>(t);
  w1_ = tagWord(TTable);
}

Value::Value(std::shared_ptr<Referent> o) {
  if (!o) return;
  auto* box = new ObjectBox();
  box->object = std::move(o);
  box->retain();
  w0_ = reinterpret_cast<uint64_t>(box);
  w1_ = tagWord(TObject);
}

std::shared_ptr<Referent> Value::asObject() const {
  if (tag() != TObject) return nullptr;
  return reinterpret_cast<const ObjectBox*>(w0_)->object;
}

void Value::drop(uint64_t w0, uint64_t w1) noexcept {
  auto* c = reinterpret_cast<const detail::Counted*>(w0);
  if (!c->dropRef()) return;
  switch (tagOf(w1)) {
    case TLong: {
      auto* rep = const_cast<LongString*>(static_cast<const LongString*>(c));
      TableArena* arena = rep->arena;
      rep->~LongString();
      if (!arena)
        ::operator delete(rep);
      else if (arena->dropRef())
        delete arena;
      break;
    }
    case TTable: detail::destroyTable(static_cast<const Table*>(c)); break;
    case TObject: delete static_cast<const ObjectBox*>(c); break;
    default: break;
  }
}

Value Value::array(std::initializer_list<Value> items) { return Value(Table::make(std::vector<Value>(items))); }

Value Value::table(std::initializer_list<std::pair<Key, Value>> fields) {
  auto t = Table::makeWithFields(fields.size());
  for (const auto& [k, v] : fields) t->set(k, v);
  return Value(std::move(t));
}

std::string Value::toText() const {
  switch (tag()) {
    case TInt: return std::to_string(static_cast<int64_t>(w0_));
    case TReal: return realText(real());
    case TShort:
    case TLong: return asString();
    default: return "";
  }
}

void Value::set(const Key& k, Value v) const {
  if (tag() != TTable) platform::raise("attempt to index a " + describe() + " value");
  tableRef()->set(k, std::move(v));
}

void Value::push(Value v) const {
  if (tag() != TTable) platform::raise("attempt to index a " + describe() + " value");
  tableRef()->push(std::move(v));
}

bool Value::slowEquals(const Value& o) const {
  if (isNumber() && o.isNumber()) {
    if (tag() == TInt && o.tag() == TInt) return w0_ == o.w0_;
    return asNumber() == o.asNumber();
  }
  if (tag() != o.tag()) return false;
  switch (tag()) {
    case TNil: return true;
    case TBool: return w0_ == o.w0_;
    case TShort: return w0_ == o.w0_ && w1_ == o.w1_;
    case TLong: return w0_ == o.w0_ || asView() == o.asView();
    case TTable:
    case TObject: return w0_ == o.w0_;
    default: return false;
  }
}

std::string Value::describe() const {
  switch (kind()) {
    case Kind::Nil: return "nil";
    case Kind::Bool: return w0_ ? "true" : "false";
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
uint32_t hash32(const Key& k) { return static_cast<uint32_t>(k.hash()); }

// The room a full part grows to. A part still searched straight through fills
// up to the straight-search size before it takes an index: a record reserved
// for 9 fields that gains a 10th stays a straight search, not an indexed part
// of 18.
size_t nextCapacity(size_t cap, size_t least, size_t linear) {
  const size_t doubled = std::max(least, cap * 2);
  return cap < linear && doubled > linear ? linear : doubled;
}
}  // namespace

FieldMap::~FieldMap() { clear(); }

void FieldMap::clear() noexcept {
  if (!vals_) return;
  Key* ks = keys();
  for (uint32_t i = 0; i < size_; ++i) {
    vals_[i].~Value();
    ks[i].~Key();
  }
  if (!borrowed_) std::free(vals_);
  vals_ = nullptr;
  size_ = cap_ = mask_ = 0;
  borrowed_ = false;
}

FieldMap::FieldMap(const FieldMap& o) {
  if (o.size_ == 0) return;
  grow(o.size_);
  for (uint32_t i = 0; i < o.size_; ++i) appendUnchecked(Key(o.keyAt(i)), Value(o.valueAt(i)));
}

FieldMap& FieldMap::operator=(const FieldMap& o) {
  if (this != &o) {
    FieldMap copy(o);
    *this = std::move(copy);
  }
  return *this;
}

FieldMap::FieldMap(FieldMap&& o) noexcept
    : vals_(std::exchange(o.vals_, nullptr)),
      size_(std::exchange(o.size_, 0)),
      cap_(std::exchange(o.cap_, 0)),
      mask_(std::exchange(o.mask_, 0)),
      borrowed_(std::exchange(o.borrowed_, false)) {}

FieldMap& FieldMap::operator=(FieldMap&& o) noexcept {
  if (this != &o) {
    clear();
    vals_ = std::exchange(o.vals_, nullptr);
    size_ = std::exchange(o.size_, 0);
    cap_ = std::exchange(o.cap_, 0);
    mask_ = std::exchange(o.mask_, 0);
    borrowed_ = std::exchange(o.borrowed_, false);
  }
  return *this;
}

void FieldMap::grow(size_t capacity) {
  if (capacity <= cap_) return;
  if (capacity > UINT32_MAX / 4) throw std::length_error("table too large");
  const size_t slots = capacity > kLinear ? std::bit_ceil(capacity * 2) : 0;
  auto* block = static_cast<Value*>(std::malloc(FieldMap::blockBytes(capacity, slots)));
  if (!block) throw std::bad_alloc();
  Key* newKeys = reinterpret_cast<Key*>(block + capacity);
  // Values and keys hold no pointers into themselves: moved by their bytes.
  if (size_) {
    std::memcpy(static_cast<void*>(block), vals_, size_ * sizeof(Value));
    std::memcpy(static_cast<void*>(newKeys), keys(), size_ * sizeof(Key));
  }
  if (!borrowed_) std::free(vals_);
  borrowed_ = false;
  vals_ = block;
  cap_ = static_cast<uint32_t>(capacity);
  mask_ = slots ? static_cast<uint32_t>(slots - 1) : 0;
  if (mask_) rebuildIndex();
}

void FieldMap::rebuildIndex() {
  uint32_t* idx = index();
  std::memset(idx, 0, (size_t(mask_) + 1) * sizeof(uint32_t));
  const Key* ks = keys();
  for (uint32_t e = 0; e < size_; ++e) {
    size_t pos = hash32(ks[e]) & mask_;
    while (idx[pos] != 0) pos = (pos + 1) & mask_;
    idx[pos] = e + 1;
  }
}

void FieldMap::reserve(size_t n) { grow(n); }

size_t FieldMap::locateIndexed(const Key& k) const {
  const uint32_t* idx = index();
  const Key* ks = keys();
  for (size_t pos = hash32(k) & mask_;; pos = (pos + 1) & mask_) {
    uint32_t slot = idx[pos];
    if (slot == 0) return npos;
    if (ks[slot - 1] == k) return slot - 1;
  }
}

size_t FieldMap::slotOf(size_t e) const {
  const uint32_t* idx = index();
  for (size_t pos = hash32(keys()[e]) & mask_;; pos = (pos + 1) & mask_)
    if (idx[pos] == e + 1) return pos;
}

void FieldMap::appendGrowing(Key&& k, Value&& v) {
  if (size_ == cap_) grow(nextCapacity(cap_, 4, kLinear));
  new (&keys()[size_]) Key(std::move(k));
  new (&vals_[size_]) Value(std::move(v));
  ++size_;
  if (mask_) {
    uint32_t* idx = index();
    size_t pos = hash32(keys()[size_ - 1]) & mask_;
    while (idx[pos] != 0) pos = (pos + 1) & mask_;
    idx[pos] = size_;
  }
}

std::pair<Value*, bool> FieldMap::tryEmplace(const Key& k, Value&& v) {
  size_t at = locate(k);
  if (at != npos) return {&vals_[at], false};
  // Both may live in this block, which growing moves.
  Key key(k);
  Value value(std::move(v));
  // Records are filled field by field: room for the usual record at once
  // instead of growing through 1, 2 and 4 fields.
  if (size_ == cap_) grow(nextCapacity(cap_, 8, kLinear));
  appendUnchecked(std::move(key), std::move(value));
  return {&vals_[size_ - 1], true};
}

void FieldMap::removeAt(size_t e) {
  const size_t last = size_ - 1;
  Key* ks = keys();
  if (mask_) {
    // Frees the entry's slot, shifting back the run behind it so that every
    // key stays reachable from its home slot.
    uint32_t* idx = index();
    size_t hole = slotOf(e);
    idx[hole] = 0;
    for (size_t j = (hole + 1) & mask_; idx[j] != 0; j = (j + 1) & mask_) {
      size_t home = hash32(ks[idx[j] - 1]) & mask_;
      bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      idx[hole] = idx[j];
      idx[j] = 0;
      hole = j;
    }
    if (e != last) idx[slotOf(last)] = static_cast<uint32_t>(e + 1);
  }
  if (e != last) {
    vals_[e] = std::move(vals_[last]);
    ks[e] = std::move(ks[last]);
  }
  vals_[last].~Value();
  ks[last].~Key();
  --size_;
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
  Value v = std::move(vals_[e]);
  removeAt(e);
  return v;
}

// --------------------------------------------------------------------- Table

namespace detail {
void destroyTable(const Table* t) noexcept {
  auto* table = const_cast<Table*>(t);
  if (TableArena* arena = table->arena_) {
    // A list's items in the arena go with their table.
    if (table->packed_ && table->packed_->kind == PackedItems::Values) std::destroy_n(table->packed_->values(), table->packed_->n);
    table->~Table();
    if (arena->dropRef()) delete arena;
  } else if (table->withItems_) {
    table->~Table();
    ::operator delete(table);
  } else {
    delete table;
  }
}
}  // namespace detail

void Table::set(const Key& k, Value v) {
  if (locked_ && !rawfind(k)) platform::raise("Attempt to modify read-only table");
  rawset(k, std::move(v));
}

void Table::setFallback(Ref<const Table> fallback) {
  if (sealed_) platform::raise("cannot change a protected metatable");
  fallback_ = std::move(fallback);
}

void Table::lockNewKeys(bool locked) {
  if (sealed_) platform::raise("cannot change a protected metatable");
  locked_ = locked;
}

void Table::seal(Ref<const Table> defaults) {
  if (sealed_) platform::raise("cannot change a protected metatable");
  fallback_ = std::move(defaults);
  locked_ = true;
  sealed_ = true;
}

Table* Table::makePacked(size_t bytes) {
  static_assert(sizeof(Table) % alignof(int64_t) == 0);
  auto* block = static_cast<unsigned char*>(::operator new(sizeof(Table) + sizeof(detail::PackedItems) + bytes));
  auto* t = new (block) Table();
  t->withItems_ = true;
  t->packed_ = new (block + sizeof(Table)) detail::PackedItems();
  return t;
}

namespace {
template <class T>
void storeOne(unsigned char* to, int64_t item) {
  const T v = static_cast<T>(item);
  std::memcpy(to, &v, sizeof(T));
}

template <class T>
void storeEach(unsigned char* to, const int64_t* items, size_t n) {
  if constexpr (sizeof(T) == 8) {
    std::memcpy(to, items, n * 8);
    return;
  }
  size_t i = 0;
#if defined(__SSE2__)
  // Items known to fit T are narrowed four at a time: the low halves of
  // four 64-bit items make four 32-bit ones, which pack (saturating, so
  // exactly for items in range) into 16-bit and 8-bit ones.
  if constexpr (sizeof(T) < 8) {
    auto low4 = [items](size_t at) {
      const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(items + at)));
      const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(items + at + 2)));
      return _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    };
    if constexpr (sizeof(T) == 1) {
      for (; i + 16 <= n; i += 16) {
        const __m128i lo = _mm_packs_epi32(low4(i), low4(i + 4));
        const __m128i hi = _mm_packs_epi32(low4(i + 8), low4(i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packs_epi16(lo, hi));
      }
    } else if constexpr (sizeof(T) == 2) {
      for (; i + 8 <= n; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 2), _mm_packs_epi32(low4(i), low4(i + 4)));
    } else {
      for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 4), low4(i));
    }
  }
#endif
  for (; i < n; ++i) {
    const T v = static_cast<T>(items[i]);
    std::memcpy(to + i * sizeof(T), &v, sizeof(T));
  }
}

// The OR of the items' magnitudes (a negative v counts as ~v).
uint64_t magnitudes(const int64_t* items, size_t n) {
  uint64_t m0 = 0, m1 = 0;
  size_t i = 0;
#if defined(__SSE2__)
  // Two items a lane pair: each one's sign, spread from its high half,
  // flips it to its magnitude.
  __m128i a = _mm_setzero_si128(), b = _mm_setzero_si128();
  auto magnitude = [](__m128i x) {
    return _mm_xor_si128(x, _mm_shuffle_epi32(_mm_srai_epi32(x, 31), _MM_SHUFFLE(3, 3, 1, 1)));
  };
  for (; i + 4 <= n; i += 4) {
    a = _mm_or_si128(a, magnitude(_mm_loadu_si128(reinterpret_cast<const __m128i*>(items + i))));
    b = _mm_or_si128(b, magnitude(_mm_loadu_si128(reinterpret_cast<const __m128i*>(items + i + 2))));
  }
  a = _mm_or_si128(a, b);
  m0 = static_cast<uint64_t>(_mm_cvtsi128_si64(a));
  m1 = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(a, a)));
#endif
  for (; i + 2 <= n; i += 2) {
    m0 |= static_cast<uint64_t>(items[i] ^ (items[i] >> 63));
    m1 |= static_cast<uint64_t>(items[i + 1] ^ (items[i + 1] >> 63));
  }
  if (i < n) m0 |= static_cast<uint64_t>(items[i] ^ (items[i] >> 63));
  return m0 | m1;
}
}  // namespace

Ref<Table> Table::makeInts(size_t n, int64_t lo, int64_t hi) {
  if (n == 0 || n > UINT32_MAX) return make(std::vector<Value>(n));
  auto within = [&](auto limit) {
    using T = decltype(limit);
    return lo >= std::numeric_limits<T>::min() && hi <= std::numeric_limits<T>::max();
  };
  using K = detail::PackedItems::Kind;
  const K kind = within(int8_t{}) ? K::Int8 : within(int16_t{}) ? K::Int16 : within(int32_t{}) ? K::Int32 : K::Int64;
  Table* t = makePacked(n << static_cast<int>(kind));
  t->packed_->n = static_cast<uint32_t>(n);
  t->packed_->kind = kind;
  return fresh(t);
}

Ref<Table> Table::makeInts(const int64_t* items, size_t n) {
  if (n == 0) return make();
  // The width the items need, from the OR of their magnitudes (a negative
  // v counts as ~v): an integer fits a width of k bits exactly when its
  // magnitude is below 2^(k-1), so every item lies within ~m..m and fits a
  // width exactly when all of them do. The ORs have no chain of compares
  // between items, so they go at the speed of the loads.
  const int64_t m = static_cast<int64_t>(magnitudes(items, n));
  Ref<Table> t = makeInts(n, ~m, m);
  if (!t->packed_) {
    for (size_t i = 0; i < n; ++i) t->setItem(i, items[i]);
    return t;
  }
  unsigned char* to = t->packed_->data();
  using K = detail::PackedItems::Kind;
  switch (t->packed_->kind) {
    case K::Int8: storeEach<int8_t>(to, items, n); break;
    case K::Int16: storeEach<int16_t>(to, items, n); break;
    case K::Int32: storeEach<int32_t>(to, items, n); break;
    default: storeEach<int64_t>(to, items, n); break;
  }
  return t;
}

void Table::setItem(size_t i, int64_t v) {
  if (!packed_) {
    array_[i] = Value(static_cast<long long>(v));
    return;
  }
  unsigned char* to = packed_->data();
  using K = detail::PackedItems::Kind;
  switch (packed_->kind) {
    case K::Int8: storeOne<int8_t>(to + i, v); break;
    case K::Int16: storeOne<int16_t>(to + i * 2, v); break;
    case K::Int32: storeOne<int32_t>(to + i * 4, v); break;
    default: storeOne<int64_t>(to + i * 8, v); break;
  }
}

Ref<Table> Table::makeTexts(size_t n, size_t bytes) {
  if (n == 0 || n > UINT32_MAX / 4 || bytes > UINT32_MAX) return make(std::vector<Value>(n));
  Table* t = makePacked(n * 4 + bytes);
  t->packed_->n = static_cast<uint32_t>(n);
  t->packed_->kind = detail::PackedItems::Text;
  return fresh(t);
}

void Table::setItem(size_t i, std::string_view s) {
  if (!packed_) {
    array_[i] = Value(s);
    return;
  }
  const size_t n = packed_->n;
  unsigned char* ends = packed_->data();
  const uint32_t begin = i == 0 ? 0 : packed_->load<uint32_t>(i - 1);
  if (!s.empty()) std::memcpy(ends + n * 4 + begin, s.data(), s.size());
  const uint32_t end = begin + static_cast<uint32_t>(s.size());
  std::memcpy(ends + i * 4, &end, 4);
}

Ref<Table> Table::makeTexts(const std::string_view* items, size_t n) {
  size_t bytes = 0;
  for (size_t i = 0; i < n; ++i) bytes += items[i].size();
  Ref<Table> t = makeTexts(n, bytes);
  for (size_t i = 0; i < n; ++i) t->setItem(i, items[i]);
  return t;
}

void Table::unpackSlow() const {
  // Readers on several threads may ask at once: one makes the Values.
  static std::mutex making;
  std::lock_guard<std::mutex> lock(making);
  if (unpacked_.load(std::memory_order_relaxed)) return;
  auto& items = const_cast<std::vector<Value>&>(array_);
  items.reserve(packed_->n);
  for (size_t i = 0; i < packed_->n; ++i) items.push_back(packed_->at(i));
  unpacked_.store(true, std::memory_order_release);
}

void Table::unpackForWrite() {
  if (packed_->kind == detail::PackedItems::Values) {
    // Items kept in an arena move to the table's own vector; what they leave
    // behind is nil, which needs no destroying.
    Value* from = packed_->values();
    array_.reserve(packed_->n);
    for (size_t i = 0; i < packed_->n; ++i) array_.push_back(std::move(from[i]));
    packed_ = nullptr;
    return;
  }
  (void)unpacked();
  // The packed block stays with the table's own until the table goes.
  packed_ = nullptr;
}

void Table::rawset(const Key& k, Value v) {
  if (packed_ && k.isInt()) unpackForWrite();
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
      if (!hash_.empty()) {
        hash_.erase(k);
        migrateFromHash();
      }
      return;
    }
  }
  if (v.isNil())
    hash_.erase(k);
  else
    hash_.assign(k, std::move(v));
}

bool Table::insertNew(const Key& k, Value&& v) {
  if (v.isNil()) return !rawfind(k);
  if (packed_ && k.isInt()) unpackForWrite();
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
  return hash_.tryEmplace(k, std::move(v)).second;
}

void Table::migrateFromHash() {
  if (hash_.empty()) return;
  if (packed_) unpackForWrite();
  for (;;) {
    Key next(static_cast<int64_t>(array_.size() + 1));
    if (!hash_.contains(next)) return;
    array_.push_back(hash_.take(next));
  }
}

std::vector<Key> Table::sortedKeys() const {
  std::vector<Key> keys;
  keys.reserve(countFields());
  if (packed_)
    for (size_t i = 0; i < packed_->n; ++i) keys.emplace_back(static_cast<int64_t>(i + 1));
  else
    for (size_t i = 0; i < array_.size(); ++i)
      if (!array_[i].isNil()) keys.emplace_back(static_cast<int64_t>(i + 1));
  std::vector<Key> rest;
  rest.reserve(hash_.size());
  for (size_t i = 0; i < hash_.size(); ++i) rest.push_back(hash_.keyAt(i));
  std::sort(rest.begin(), rest.end());
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

// ---------------------------------------------------------------- TableArena

namespace {
constexpr size_t kArenaBlock = 64 * 1024;
std::atomic<size_t> gArenas{0};

// Blocks of arenas that went, kept for the arenas made next, up to a limit.
// Tables are mostly let go to be loaded again (a rebuild of the runtime), and
// blocks handed back to the system would come back as pages to fault in
// afresh.
class SpareBlocks {
 public:
  using Block = std::unique_ptr<std::byte[]>;
  Block take() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (!spare_.empty()) {
        Block b = std::move(spare_.back());
        spare_.pop_back();
        return b;
      }
    }
    return Block(new std::byte[kArenaBlock]);
  }
  // Keeps the blocks while there is room for them; the rest go back.
  void give(std::vector<Block>& blocks) {
    std::lock_guard<std::mutex> guard(lock_);
    for (Block& b : blocks) {
      if (spare_.size() >= kMost) break;
      spare_.push_back(std::move(b));
    }
  }

 private:
  static constexpr size_t kMost = 64;  // 4 MB
  std::mutex lock_;
  std::vector<Block> spare_;
};

SpareBlocks& spareBlocks() {
  static SpareBlocks* spare = new SpareBlocks();  // kept to the end: arenas may go at exit
  return *spare;
}
}  // namespace

TableArena::TableArena() { gArenas.fetch_add(1, std::memory_order_relaxed); }

TableArena::~TableArena() {
  spareBlocks().give(blocks_);
  gArenas.fetch_sub(1, std::memory_order_relaxed);
}

size_t TableArena::alive() noexcept { return gArenas.load(std::memory_order_relaxed); }

TableArena* TableArena::create() {
  auto* a = new TableArena();
  a->refs.store(kMakerHold, std::memory_order_relaxed);
  return a;
}

void TableArena::done() noexcept {
  // What the maker's hold stood for beyond its own reference is the holds
  // taken while filling: the shared count keeps those and loses the maker's.
  const uint32_t drop = kMakerHold - unsettled_;
  unsettled_ = 0;
  if (refs.fetch_sub(drop, std::memory_order_acq_rel) == drop) delete this;
}

void* TableArena::allocateBlock(size_t bytes) {
  const size_t size = std::max(kArenaBlock, bytes);
  if (size == kArenaBlock) {
    blocks_.push_back(spareBlocks().take());
    top_ = blocks_.back().get();
  } else {
    large_.emplace_back(new std::byte[size]);
    top_ = large_.back().get();
  }
  used_ = bytes;
  room_ = size;
  return top_;
}

Ref<Table> TableArena::makeList(size_t fields, std::vector<Value>& items) {
  const size_t n = items.size();
  if (n == 0 || n > UINT32_MAX) {
    Ref<Table> t = make(fields);
    t->array_ = std::move(items);
    items.clear();
    return t;
  }
  static_assert(sizeof(Table) % alignof(Value) == 0 && sizeof(detail::PackedItems) % alignof(Value) == 0);
  const size_t itemBytes = sizeof(detail::PackedItems) + n * sizeof(Value);
  Table* t;
  void* room;
  if (fields == 0) {
    // The usual list, with no keyed fields: the table and its items are
    // one allocation.
    auto* block = static_cast<unsigned char*>(allocate(sizeof(Table) + itemBytes));
    t = new (block) Table();
    t->arena_ = this;
    hold();
    room = block + sizeof(Table);
  } else {
    t = make(fields).release();
    room = allocate(itemBytes);
  }
  auto* packed = new (room) detail::PackedItems();
  packed->n = static_cast<uint32_t>(n);
  packed->kind = detail::PackedItems::Values;
  Value* to = packed->values();
  for (size_t i = 0; i < n; ++i) new (&to[i]) Value(std::move(items[i]));
  items.clear();  // nil all through, after the move
  t->packed_ = packed;
  return Table::fresh(t);  // the one reference, whichever way the table was made
}

// ------------------------------------------------------------ sized tables

Ref<Table> Table::makeWithFields(size_t fields) {
  if (fields == 0 || fields > FieldMap::kLinear) {
    Ref<Table> t = make();
    if (fields) t->reserveFields(fields);
    return t;
  }
  // The fields' room follows the table in its block: values, then keys.
  static_assert(sizeof(Table) % alignof(Value) == 0 && sizeof(Table) % alignof(Key) == 0);
  static_assert(alignof(Table) >= alignof(Value));
  // Room for two fields more than asked: a reader that adds a field or two
  // of its own to a record (the bag adds its extra data) keeps them there.
  const size_t cap = std::min<size_t>(fields + 2, FieldMap::kLinear);
  const size_t room = FieldMap::blockBytes(cap, 0);
  auto* block = static_cast<unsigned char*>(::operator new(sizeof(Table) + room));
  auto* t = new (block) Table();
  t->withItems_ = true;  // freed with the table, as one block
  t->hash_.adoptBlock(block + sizeof(Table), cap);
  return fresh(t);
}

}  // namespace core
