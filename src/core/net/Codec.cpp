#include "core/net/Codec.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/base/Error.h"

namespace core {

namespace {

std::string idText(std::optional<int64_t> id) { return id ? std::to_string(*id) : std::string("nil"); }

}  // namespace

namespace {

// The refusals of encode; their texts are made only when something fails.
[[noreturn, gnu::cold, gnu::noinline]] void raiseArg(std::optional<int64_t> id, const std::string& table, size_t i,
                                                    const char* what) {
  platform::raise(idText(id) + " in " + table + " args index " + std::to_string(i + 1) + what);
}
[[noreturn, gnu::cold, gnu::noinline]] void raiseElement(std::optional<int64_t> id, const std::string& table, size_t i,
                                                        size_t j, const char* what) {
  platform::raise(idText(id) + " in " + table + " args index " + std::to_string(i + 1) + " element " +
                  std::to_string(j + 1) + what);
}
[[noreturn, gnu::cold, gnu::noinline]] void raiseRow(std::optional<int64_t> id, const std::string& table,
                                                    const char* what) {
  platform::raise(idText(id) + " in " + table + what);
}

inline uint64_t zigzag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0});
}
// A varint at p, one of a single byte (most list items) written in line.
[[gnu::always_inline]] inline char* putSmallFirst(char* p, uint64_t u) {
  if (u < 0x80) [[likely]] {
    *p = static_cast<char>(u);
    return p + 1;
  }
  return cc::SendSerialBuf::putVarintAt(p, u);
}
// The varint of a non-negative integer item at p; `odd` writes any other
// item (or refuses it). A small integer is told by one test of its value,
// the sign looked at only past one byte.
template <class Odd>
[[gnu::always_inline]] inline char* putUnsignedItem(char* p, const Value& e, Odd&& odd) {
  if (e.isInt()) [[likely]] {
    const auto u = static_cast<uint64_t>(e.asInt());
    if (u < 0x80) [[likely]] {
      *p = static_cast<char>(u);
      return p + 1;
    }
    if (static_cast<int64_t>(u) >= 0) return cc::SendSerialBuf::putVarintAt(p, u);
  }
  return odd(p, e);
}
template <class Odd>
[[gnu::always_inline]] inline char* putSignedItem(char* p, const Value& e, Odd&& odd) {
  if (e.isInt()) [[likely]] return putSmallFirst(p, zigzag(e.asInt()));
  return odd(p, e);
}
// Writes the integer items [e, end) held in place as varints, zig-zag
// encoded when Signed; `odd` writes any other item (or refuses it). One-byte
// items and longer ones each have a loop of their own, and a list stays in
// one while its items keep to that loop's kind: a run of longer items (times,
// prices) then jumps out of its loop and back no more than a run of one-byte
// ones (keys, counts) does. One-byte items go four at a time, with one
// store; longer ones of two and three bytes (most amounts) are written in
// line, each with one store. The place after the items. The room holds
// kFieldRoom bytes an item, so a store of four bytes for a shorter item
// stays inside it.
template <bool Signed, class Odd>
[[gnu::always_inline]] inline char* putIntItems(char* p, const Value* e, const Value* const end, Odd&& odd) {
  auto number = [](const Value& v) -> uint64_t {
    if constexpr (Signed) {
      return zigzag(v.asInt());
    } else {
      return static_cast<uint64_t>(v.asInt());
    }
  };
one:
  while (end - e >= 4) {
    if (!e[0].isInt() || !e[1].isInt() || !e[2].isInt() || !e[3].isInt()) [[unlikely]]
      break;
    const uint64_t a = number(e[0]), b = number(e[1]), c = number(e[2]), d = number(e[3]);
    if ((a | b | c | d) >= 0x80) break;
    const auto four = static_cast<uint32_t>(a | (b << 8) | (c << 16) | (d << 24));
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, &four, 4);
    } else {
      p[0] = static_cast<char>(a), p[1] = static_cast<char>(b), p[2] = static_cast<char>(c),
      p[3] = static_cast<char>(d);
    }
    p += 4;
    e += 4;
  }
  // Fewer than four left, or a longer item among the next four: one-byte
  // items one by one up to it.
  while (e != end) {
    if (!e->isInt()) [[unlikely]]
      break;
    const uint64_t u = number(*e);
    if (u >= 0x80) break;
    *p++ = static_cast<char>(u);
    ++e;
  }
  if (e == end) return p;
  do {
    if (e->isInt()) [[likely]] {
      const uint64_t u = number(*e);
      if (u < 0x80) goto one;
      if constexpr (std::endian::native == std::endian::little) {
        // The groups of seven bits moved apart by adding the number's bits
        // above each group to themselves, once for each group below them.
        if (u < (uint64_t{1} << 14)) {
          const auto x = static_cast<uint16_t>((u + (u & ~uint64_t{0x7f})) | 0x80);
          std::memcpy(p, &x, 2);
          p += 2;
          continue;
        }
        if (u < (uint64_t{1} << 21)) {
          uint64_t x = u + (u & ~uint64_t{0x7f});
          x += x & ~uint64_t{0x7fff};
          const auto w = static_cast<uint32_t>(x | 0x8080);
          std::memcpy(p, &w, 4);
          p += 3;
          continue;
        }
      }
      if (Signed || static_cast<int64_t>(u) >= 0) {
        p = cc::SendSerialBuf::putVarintAt(p, u);
        continue;
      }
    }
    p = odd(p, *e);
  } while (++e != end);
  return p;
}
// A list item that is not a plain integer: a real is written as its integer
// part, anything else refused as the item loop words it.
[[gnu::noinline]] char* putOddUnsigned(char* p, const Value& e, int64_t id, const std::string& table, size_t i,
                                       size_t j) {
  if (!e.isNumber()) raiseElement(id, table, i, j, " is not number!");
  if (e.asNumber() < 0) raiseElement(id, table, i, j, " is not unsigned!");
  return cc::SendSerialBuf::putVarintAt(p, static_cast<uint64_t>(e.asInt()));
}
[[gnu::noinline]] char* putOddSigned(char* p, const Value& e, int64_t id, const std::string& table, size_t i,
                                     size_t j) {
  if (!e.isNumber()) raiseElement(id, table, i, j, " is not number!");
  return cc::SendSerialBuf::putVarintAt(p, zigzag(e.asInt()));
}

// The row of a message id. The row found last on this thread is taken again
// without the table's lookup while its place still holds a row of the table
// under that id (ids are unique in a table): a burst of one message looks it
// up once. The place is kept as a byte offset into the table's rows, so
// checking it is one bound and one id compared, whichever table it was
// found in.
const ProtoRow* rowOf(const ProtoTable& table, int64_t id) {
  thread_local size_t lastAt = 0;
  const std::vector<ProtoRow>& rows = table.rows();
  const char* const base = reinterpret_cast<const char*>(rows.data());
  const auto bytes = static_cast<size_t>(reinterpret_cast<const char*>(rows.data() + rows.size()) - base);
  if (lastAt < bytes) {
    const auto* const last = reinterpret_cast<const ProtoRow*>(base + lastAt);
    if (last->id == id) [[likely]] return last;
  }
  const ProtoRow* row = table.row(id);
  if (row) lastAt = static_cast<size_t>(reinterpret_cast<const char*>(row) - base);
  return row;
}

// The room of one message's value list, kept on each thread for the next
// message read there with as many fields: a burst of one message kind, read
// and handled one by one, takes its lists' room from the heap once. A message
// holds room for its own fields only, kept or not. Lists of more than
// kKeptValues places are not kept. Once the thread's keeper is gone (the
// thread ending), lists are freed as they go.
constexpr size_t kKeptValues = 32;
struct KeptRoom {
  std::vector<Value> list;
  ~KeptRoom();
};
thread_local bool keptRoomGone = false;
thread_local KeptRoom keptRoom;
KeptRoom::~KeptRoom() { keptRoomGone = true; }

// Makes `list` (empty) hold room for n values: the kept room when it is of
// that size, else room of exactly n.
inline void roomFor(std::vector<Value>& list, size_t n) {
  if (!keptRoomGone) {
    std::vector<Value>& kept = keptRoom.list;
    if (kept.capacity() == n) {
      list.swap(kept);
      return;
    }
  }
  list.reserve(n);
}

}  // namespace

void NetMessage::keepRoom(std::vector<Value>& list) noexcept {
  list.clear();
  // The room of the last list is kept; one kept already of another size is
  // freed in its place, one of the same size stays. `list` is left without
  // room either way.
  if (list.capacity() <= kKeptValues && !keptRoomGone) {
    std::vector<Value>& kept = keptRoom.list;
    if (kept.capacity() != list.capacity()) kept.swap(list);
  }
  std::vector<Value>().swap(list);
}

void Codec::encode(cc::SendSerialBuf& buf, std::optional<int64_t> id, const std::vector<Value>& args) const {
  if (!id) platform::raise(idText(id) + " cmd is not declare in " + outName_);
  encode(buf, *id, args);
}

// The id comes as a plain number: an optional one, passed in two registers
// made from a byte and a word in memory, costs the call a stalled load.
// Its start is aligned to a cache line and its loops to 32 bytes (the places
// jumped to, 16), so that neither where the linker happens to place it nor
// the code ahead of a loop moves the speed of its list loops: unaligned, the
// four-at-a-time loop of one-byte items ran slower than one at a time.
#if defined(__GNUC__) && !defined(__clang__)
#define CODEC_ENCODER_LOOPS gnu::optimize("align-loops=32", "align-jumps=16")
#else
#define CODEC_ENCODER_LOOPS  // clang has no per-function alignment of loops
#endif
[[gnu::aligned(64), CODEC_ENCODER_LOOPS]] void Codec::encode(
    cc::SendSerialBuf& buf, int64_t id, const std::vector<Value>& args) const {
  const ProtoRow* row = rowOf(*out_, id);
  if (!row) platform::raise(idText(id) + " cmd is not declare in " + outName_);
  const FieldStep* s = row->sendSteps.data();
  const size_t fieldCount = row->sendSteps.size();
  const FieldStep* const stepsEnd = s + fieldCount;
  const size_t argc = args.size();
  if (argc < fieldCount) [[unlikely]] {
    // Too few arguments for the row: walked as the same arguments with nils
    // after them, the walk stops at the first nil and refuses the count as
    // it would at the arguments' end, so that the walk below never looks at
    // where the arguments end.
    std::vector<Value> padded(args);
    padded.resize(fieldCount);
    encode(buf, id, padded);
    return;
  }
  const Value* const argv = args.data();

  // The fields are written through a local cursor; the buffer learns the
  // length once, at the end. Room is kept for every field still to come at
  // its longest fixed part (a number, a boolean, a length or a count: at
  // most kFieldRoom bytes), made once here: only a text's bytes and a list's
  // items ask for more, with the room of the fields after them.
  constexpr size_t kFieldRoom = 10;
  char* limit;
  char* p = buf.beginPlaced(static_cast<uint64_t>(id), kFieldRoom * fieldCount, limit);
  // The walk goes by the argument and its field's step side by side, so
  // that reaching a field's kind is one load: the field's place in the row
  // is worked out only for a refusal.
  const Value* a = argv;
  auto index = [&] { return static_cast<size_t>(s - row->sendSteps.data()); };
  // Room for n bytes of the current field's own beyond its fixed part, and
  // for the fixed parts of the fields after it.
  auto room = [&](size_t n) {
    const size_t need = n + kFieldRoom * static_cast<size_t>(stepsEnd - s);
    if (static_cast<size_t>(limit - p) < need) [[unlikely]] {
      buf.commit(p);
      p = buf.place(need, limit);
    }
  };
  // The walk stops at the first nil argument; every field before it is
  // written. A nil is looked for only where an argument is not of its
  // field's kind, so a well-formed message pays for one test a field.
  while (s != stepsEnd) {
    switch (s->type) {
      case FieldType::Bool:
        if (!a->isBool()) {
          if (a->isNil()) goto done;
          raiseArg(id, outName_, index(), " is not boolean!");
        }
        *p++ = a->asBool() ? '\1' : '\0';
        break;
      case FieldType::Int: {
        // A run of numbers of one kind is written in one go.
        const size_t run = s->run;  // never past the row's end
        const Value* const runEnd = a + run;
        for (const Value* e = a; e != runEnd; ++e) {
          if (!e->isNumber()) {
            s += e - a;
            a = e;
            if (e->isNil()) goto done;
            raiseArg(id, outName_, index(), " is not number!");
          }
          p = putSmallFirst(p, zigzag(e->asInt()));
        }
        s += run;
        a = runEnd;
        continue;
      }
      case FieldType::Uint: {
        const size_t run = s->run;  // never past the row's end
        const Value* const runEnd = a + run;
        for (const Value* e = a; e != runEnd; ++e) {
          if (e->isInt()) [[likely]] {
            const auto u = static_cast<uint64_t>(e->asInt());
            if (u < 0x80) [[likely]] {
              *p++ = static_cast<char>(u);
              continue;
            }
            if (static_cast<int64_t>(u) >= 0) {
              p = cc::SendSerialBuf::putVarintAt(p, u);
              continue;
            }
          }
          // A nil stops the walk here, a negative or anything but a number
          // is refused; a real goes out as its integer part, and the run
          // goes on.
          if (e->isNil()) {
            s += e - a;
            a = e;
            goto done;
          }
          const size_t at = index() + static_cast<size_t>(e - a);
          if (!e->isNumber()) raiseArg(id, outName_, at, " is not number!");
          if (e->asNumber() < 0) raiseArg(id, outName_, at, " is not unsigned!");
          p = cc::SendSerialBuf::putVarintAt(p, static_cast<uint64_t>(e->asInt()));
        }
        s += run;
        a = runEnd;
        continue;
      }
      case FieldType::String: {
        if (!a->isString()) {
          if (a->isNil()) goto done;
          raiseArg(id, outName_, index(), " is not string!");
        }
        const std::string_view text = a->asView();
        room(text.size());
        p = cc::SendSerialBuf::putStringAt(p, text);
        break;
      }
      case FieldType::IntArray:
      case FieldType::UintArray:
      case FieldType::StringArray: {
        const FieldType type = s->type;
        const Table* t = a->tablePtr();
        if (!t) {
          if (a->isNil()) goto done;
          raiseArg(id, outName_, index(), " is not table!");
        }
        const size_t n = t->size();
        if (type == FieldType::StringArray) {
          p = putSmallFirst(p, n);
          // Each text asks for its own room; a list read from the network
          // holds its items packed, read one by one as Values made for the
          // moment.
          auto writeTexts = [&](auto&& itemAt) {
            for (size_t j = 0; j < n; ++j) {
              const auto& e = itemAt(j);
              if (!e.isString()) raiseElement(id, outName_, index(), j, " is not string!");
              const std::string_view text = e.asView();
              room(text.size());
              p = cc::SendSerialBuf::putStringAt(p, text);
            }
          };
          if (t->packedItems()) {
            writeTexts([t](size_t j) { return t->item(j); });
          } else {
            const Value* const items = t->items().data();
            writeTexts([items](size_t j) -> const Value& { return items[j]; });
          }
          break;
        }
        room(kFieldRoom * n);
        p = putSmallFirst(p, n);
        if (t->packedItems()) {
          // Packed items are read one by one, as Values made for the moment.
          for (size_t j = 0; j < n; ++j) {
            const Value e = t->item(j);
            if (type == FieldType::IntArray) {
              p = putSignedItem(p, e, [&](char* to, const Value& odd) {
                return putOddSigned(to, odd, id, outName_, index(), j);
              });
            } else {
              p = putUnsignedItem(p, e, [&](char* to, const Value& odd) {
                return putOddUnsigned(to, odd, id, outName_, index(), j);
              });
            }
          }
          break;
        }
        // Items in place: integers are written straight on, anything else
        // (a real, or an item that is refused) out of the loop's way.
        const Value* const items = t->items().data();
        if (type == FieldType::UintArray) {
          p = putIntItems<false>(p, items, items + n, [&](char* to, const Value& odd) {
            return putOddUnsigned(to, odd, id, outName_, index(), static_cast<size_t>(&odd - items));
          });
        } else {
          p = putIntItems<true>(p, items, items + n, [&](char* to, const Value& odd) {
            return putOddSigned(to, odd, id, outName_, index(), static_cast<size_t>(&odd - items));
          });
        }
        break;
      }
      case FieldType::Invalid:
        if (a->isNil()) goto done;
        if (!s->found) raiseRow(id, outName_, (" typ format:[" + row->fields[index()].descriptor + "] wrong").c_str());
        raiseArg(id, outName_, index(), " is not valid!");
      default:
        // A step's kind is always one of the above (the table makes it).
        __builtin_unreachable();
    }
    ++a;
    ++s;
  }
  // Every field written: one argument more is one too many, unless nil.
  if (argc > fieldCount && !a->isNil()) raiseRow(id, outName_, " args and types not equal");
done:
  if (s != stepsEnd) [[unlikely]] {
    buf.commit(p);
    raiseRow(id, outName_, " args and types not equal");
  }
  buf.endPlaced(p);
}

namespace {

// A refusal's words are written at a cursor that stays in a register: fixed
// words by their known length, numbers by std::to_chars past the small ones.
template <size_t N>
[[gnu::always_inline]] inline char* put(char* p, const char (&s)[N]) {
  std::memcpy(p, s, N - 1);
  return p + N - 1;
}
[[gnu::always_inline]] inline char* put(char* p, const char* s, size_t n) {
  std::memcpy(p, s, n);
  return p + n;
}
constexpr size_t kNumberRoom = 20;  // the longest int64_t in decimal, its sign included
// Numbers below 100 (most ids, places and sizes of a refused frame) are
// written without the general conversion.
[[gnu::always_inline]] inline char* putCount(char* p, uint64_t v) {
  if (v < 10) {
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  if (v < 100) {
    const auto tens = static_cast<uint32_t>(v) / 10;
    p[0] = static_cast<char>('0' + tens);
    p[1] = static_cast<char>('0' + (static_cast<uint32_t>(v) - 10 * tens));
    return p + 2;
  }
  return std::to_chars(p, p + kNumberRoom, v).ptr;
}
[[gnu::always_inline]] inline char* putNumber(char* p, int64_t v) {
  if (v >= 0) return putCount(p, static_cast<uint64_t>(v));
  return std::to_chars(p, p + kNumberRoom, v).ptr;
}

// The words of `why` from `p` on; the place after them. `table` is the
// incoming table's name, `reason` the buffer's reason (Frame, Field).
char* sayRefusal(char* p, const Codec::Refusal& why, std::string_view table, const char* reason, size_t reasonSize) {
  using Kind = Codec::Refusal::Kind;
  switch (why.kind) {
    case Kind::IdRange:
      return put(p, "message id above the 64-bit signed range");
    case Kind::Undeclared:
      p = putNumber(p, why.id);
      p = put(p, " cmd is not declare in ");
      return put(p, table.data(), table.size());
    case Kind::Field:
    case Kind::Invalid:
      p = putNumber(p, why.id);
      p = put(p, " cmd in ");
      p = put(p, table.data(), table.size());
      p = put(p, " args index ");
      p = putCount(p, why.index + 1);
      if (why.kind == Kind::Invalid) return put(p, " is not valid!");
      p = put(p, ": ");
      break;
    case Kind::Frame:
      break;
  }
  p = put(p, "receive buffer: ");
  p = put(p, reason, reasonSize);
  p = put(p, " at byte ");
  p = putCount(p, why.at);
  p = put(p, " of ");
  return putCount(p, why.size);
}

}  // namespace

void Codec::word(const Refusal& why, std::string& out) const {
  const bool bufferWords = why.kind == Refusal::Kind::Frame || why.kind == Refusal::Kind::Field;
  const size_t reasonSize = bufferWords ? std::strlen(why.reason) : 0;
  // Room for the longest words of any kind (a field's: its fixed words, the
  // table's name, the buffer's reason and four numbers). They are written on
  // the stack and appended once; words longer than that room (a table of a
  // long name) are written in place in `out`, made that long and cut back.
  const size_t room = 64 + 4 * kNumberRoom + inName_.size() + reasonSize;
  char words[256];
  if (room <= sizeof words) {
    out.append(words, static_cast<size_t>(sayRefusal(words, why, inName_, why.reason, reasonSize) - words));
    return;
  }
  const size_t from = out.size();
  out.resize(from + room);
  char* const start = out.data() + from;
  out.resize(from + static_cast<size_t>(sayRefusal(start, why, inName_, why.reason, reasonSize) - start));
}

namespace {
// A refusal raised, worded only then.
[[noreturn, gnu::cold, gnu::noinline]] void raiseRefusal(const Codec& codec, const Codec::Refusal& why) {
  std::string error;
  codec.word(why, error);
  platform::raise(error);
}
}  // namespace

bool Codec::tryDecode(cc::RecvSerialBuf& buf, NetMessage& m, std::string& error,
                      const std::function<bool(int64_t)>& handled) const {
  Refusal why;
  if (tryDecode(buf, m, why, handled)) return true;
  error.clear();
  word(why, error);
  return false;
}

// The buffer's reads are taken in line here, each one of them (left to
// itself the compiler calls the string read out of the loop).
[[gnu::flatten]] bool Codec::tryDecode(cc::RecvSerialBuf& buf, NetMessage& m, Refusal& why,
                                       const std::function<bool(int64_t)>& handled) const {
  // The message's own list keeps its room for this one.
  m.id = 0;
  m.row = nullptr;
  m.values.clear();
  uint64_t raw = 0;
  auto bufferFacts = [&] {
    why.reason = buf.error();
    why.size = buf.payload().size();
    why.at = why.size - buf.remaining();
  };
  if (!buf.readBegin(raw)) {
    why.kind = Refusal::Kind::Frame;
    bufferFacts();
    return false;
  }
  if (raw > static_cast<uint64_t>(INT64_MAX)) {
    why.kind = Refusal::Kind::IdRange;
    return false;
  }
  m.id = static_cast<int64_t>(raw);
  if (handled && !handled(m.id)) return true;
  const ProtoRow* row = in_->row(m.id);
  if (!row) {
    why.kind = Refusal::Kind::Undeclared;
    why.id = m.id;
    return false;
  }
  // Every field takes its place in the row at once: the places are nil,
  // which holds nothing to release, and each value is made over its place.
  const size_t fieldCount = row->fields.size();
  const FieldStep* const steps = row->recvSteps.data();
  // A list without room takes the room kept from an earlier message, or
  // room of its size; one with room, read into again, is filled in place.
  if (m.values.capacity() < fieldCount) roomFor(m.values, fieldCount);
  m.values.resize(fieldCount);
  Value* const places = m.values.data();
  size_t i = 0;
  // A refusal keeps its facts only: nothing is worded or made for it.
  auto refuse = [&] {
    why.kind = Refusal::Kind::Field;
    why.id = m.id;
    why.index = i;
    bufferFacts();
    m.values.clear();
    return false;
  };
  for (; i < fieldCount; ++i) {
    const FieldStep step = steps[i];
    const FieldType t = step.type;
    Value* const place = places + i;
    switch (t) {
      case FieldType::Bool: {
        bool v;
        if (!buf.readBool(v)) return refuse();
        new (place) Value(v);
        break;
      }
      case FieldType::Int:
      case FieldType::Uint: {
        // A run of numbers of one kind is read in one go: the reading place
        // stays in a register, not reloaded after every value made.
        const size_t run = step.run;
        auto put = [place](size_t j, int64_t v) { new (place + j) Value(static_cast<long long>(v)); };
        const bool read = t == FieldType::Int ? buf.readVarints<true>(run, put) : buf.readVarints<false>(run, put);
        if (!read) {
          // The numbers read before the one refused hold their places; the
          // places after them are still nil.
          while (!places[i].isNil()) ++i;
          return refuse();
        }
        i += run - 1;
        break;
      }
      case FieldType::String: {
        std::string_view v;
        if (!buf.readStringView(v)) return refuse();
        new (place) Value(v);
        break;
      }
      case FieldType::IntArray:
      case FieldType::UintArray:
      case FieldType::StringArray: {
        // Every element takes at least a byte, so the count is bounded by
        // the bytes left and so is the room made for it.
        size_t n;
        if (!buf.readCount(n)) return refuse();
        // Lists are held packed. A short one is read into room on the
        // stack, then packed; a long one is read twice: once for the room
        // its items take, once into that room (texts of the last field
        // once, into the room the bytes left bound).
        constexpr size_t kOnStack = 128;
        const bool ints = t == FieldType::IntArray || t == FieldType::UintArray;
        auto readInts = [&](auto&& put) {
          return t == FieldType::IntArray ? buf.readVarints<true>(n, put) : buf.readVarints<false>(n, put);
        };
        if (ints && n <= kOnStack) {
          int64_t items[kOnStack];
          if (!readInts([&items](size_t j, int64_t v) { items[j] = v; })) return refuse();
          new (place) Value(Table::makeInts(items, n));
        } else if (n <= kOnStack) {
          // Room for the views, left unset: only the n read are used.
          alignas(std::string_view) unsigned char room[kOnStack * sizeof(std::string_view)];
          auto* const items = reinterpret_cast<std::string_view*>(room);
          for (size_t j = 0; j < n; ++j) {
            std::string_view* const item = new (items + j) std::string_view;
            if (!buf.readStringView(*item)) return refuse();
          }
          new (place) Value(Table::makeTexts(items, n));
        } else {
          const std::string_view rest = buf.payload().substr(buf.payload().size() - buf.remaining());
          auto probe = cc::RecvSerialBuf::over(rest);
          if (ints) {
            // The items' magnitudes ORed (a negative v counts as ~v) bound
            // them within ~m..m, which fits a width exactly when they do.
            uint64_t m = 0;
            auto span = [&m](size_t, int64_t v) { m |= static_cast<uint64_t>(v ^ (v >> 63)); };
            const bool fits = t == FieldType::IntArray ? probe.readVarints<true>(n, span)
                                                       : probe.readVarints<false>(n, span);
            if (!fits) {
              readInts([](size_t, int64_t) {});  // for the refusal's words and place
              return refuse();
            }
            Ref<Table> list = Table::makeInts(n, ~static_cast<int64_t>(m), static_cast<int64_t>(m));
            Table* const to = list.get();
            readInts([to](size_t j, int64_t v) { to->setItem(j, v); });
            new (place) Value(std::move(list));
          } else if (i + 1 == fieldCount) {
            // The last field's texts take at most the bytes left but one
            // per text (its length): read once, into room of that size.
            Ref<Table> list = Table::makeTexts(n, buf.remaining() - n);
            std::string_view v;
            for (size_t j = 0; j < n; ++j) {
              if (!buf.readStringView(v)) return refuse();
              list->setItem(j, v);
            }
            new (place) Value(std::move(list));
          } else {
            size_t bytes = 0;
            std::string_view v;
            for (size_t j = 0; j < n; ++j) {
              if (!probe.readStringView(v)) {
                while (buf.readStringView(v)) {
                }
                return refuse();
              }
              bytes += v.size();
            }
            Ref<Table> list = Table::makeTexts(n, bytes);
            for (size_t j = 0; j < n; ++j) {
              buf.readStringView(v);
              list->setItem(j, v);
            }
            new (place) Value(std::move(list));
          }
        }
        break;
      }
      case FieldType::Invalid:
        why.kind = Refusal::Kind::Invalid;
        why.id = m.id;
        why.index = i;
        m.values.clear();
        return false;
    }
  }
  m.row = row;
  return true;
}

NetMessage Codec::decode(cc::RecvSerialBuf& buf, const std::function<bool(int64_t)>& handled) const {
  NetMessage m;
  Refusal why;
  if (!tryDecode(buf, m, why, handled)) raiseRefusal(*this, why);
  return m;
}

}  // namespace core
