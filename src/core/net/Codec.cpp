#include "core/net/Codec.h"

#include <charconv>
#include <cstdint>
#include <cstring>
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

// The row of a message id. The row found last on this thread is taken again
// without the table's lookup while it still is one of the table's rows under
// that id (ids are unique in a table): a burst of one message looks it up once.
const ProtoRow* rowOf(const ProtoTable& table, int64_t id) {
  thread_local const ProtoRow* last = nullptr;
  const std::vector<ProtoRow>& rows = table.rows();
  const uintptr_t offset = reinterpret_cast<uintptr_t>(last) - reinterpret_cast<uintptr_t>(rows.data());
  if (offset < rows.size() * sizeof(ProtoRow) && offset % sizeof(ProtoRow) == 0 && last->id == id) return last;
  const ProtoRow* row = table.row(id);
  if (row) last = row;
  return row;
}

}  // namespace

void Codec::encode(cc::SendSerialBuf& buf, std::optional<int64_t> id, const std::vector<Value>& args) const {
  if (!id) platform::raise(idText(id) + " cmd is not declare in " + outName_);
  encode(buf, *id, args);
}

// The id comes as a plain number: an optional one, passed in two registers
// made from a byte and a word in memory, costs the call a stalled load.
void Codec::encode(cc::SendSerialBuf& buf, int64_t id, const std::vector<Value>& args) const {
  const ProtoRow* row = rowOf(*out_, id);
  if (!row) platform::raise(idText(id) + " cmd is not declare in " + outName_);
  const FieldDesc* const fields = row->fields.data();
  const size_t fieldCount = row->fields.size();
  const Value* const argv = args.data();
  const size_t argc = args.size();

  buf.beginMsg(static_cast<uint64_t>(id));
  // The fields are written through a local cursor, with room made only when
  // what is left runs short; the buffer learns the length once, at the end.
  char* limit;
  char* p = buf.place(64, limit);
  auto room = [&](size_t n) {
    if (static_cast<size_t>(limit - p) < n) {
      buf.commit(p);
      p = buf.place(n, limit);
    }
  };
  size_t count = 0;
  for (size_t i = 0; i < argc; ++i) {
    const Value& a = argv[i];
    if (a.isNil()) break;
    if (i >= fieldCount) raiseRow(id, outName_, " args and types not equal");
    const FieldDesc& f = fields[i];
    if (!f.sendTypeFound) raiseRow(id, outName_, (" typ format:[" + f.descriptor + "] wrong").c_str());
    switch (f.sendType) {
      case FieldType::Bool:
        if (!a.isBool()) raiseArg(id, outName_, i, " is not boolean!");
        room(1);
        *p++ = a.asBool() ? '\1' : '\0';
        break;
      case FieldType::Int: {
        if (!a.isNumber()) raiseArg(id, outName_, i, " is not number!");
        const int64_t v = a.asInt();
        room(10);
        p = cc::SendSerialBuf::putVarintAt(p, (static_cast<uint64_t>(v) << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0}));
        break;
      }
      case FieldType::Uint: {
        uint64_t u;
        if (a.isInt()) {
          const int64_t v = a.asInt();
          if (v < 0) raiseArg(id, outName_, i, " is not unsigned!");
          u = static_cast<uint64_t>(v);
        } else {
          if (!a.isNumber()) raiseArg(id, outName_, i, " is not number!");
          if (a.asNumber() < 0) raiseArg(id, outName_, i, " is not unsigned!");
          u = static_cast<uint64_t>(a.asInt());
        }
        room(10);
        p = cc::SendSerialBuf::putVarintAt(p, u);
        break;
      }
      case FieldType::String: {
        if (!a.isString()) raiseArg(id, outName_, i, " is not string!");
        const std::string_view s = a.asView();
        room(10 + s.size());
        p = cc::SendSerialBuf::putStringAt(p, s);
        break;
      }
      case FieldType::IntArray:
      case FieldType::UintArray:
      case FieldType::StringArray: {
        const Table* t = a.tablePtr();
        if (!t) raiseArg(id, outName_, i, " is not table!");
        const auto& items = t->items();
        const size_t n = items.size();
        room(10);
        p = cc::SendSerialBuf::putVarintAt(p, n);
        if (f.sendType == FieldType::StringArray) {
          for (size_t j = 0; j < n; ++j) {
            if (!items[j].isString()) raiseElement(id, outName_, i, j, " is not string!");
            const std::string_view s = items[j].asView();
            room(10 + s.size());
            p = cc::SendSerialBuf::putStringAt(p, s);
          }
        } else if (f.sendType == FieldType::IntArray) {
          room(10 * n);
          for (size_t j = 0; j < n; ++j) {
            const Value& e = items[j];
            int64_t v;
            if (e.isInt()) {
              v = e.asInt();
            } else {
              if (!e.isNumber()) raiseElement(id, outName_, i, j, " is not number!");
              v = e.asInt();
            }
            p = cc::SendSerialBuf::putVarintAt(p, (static_cast<uint64_t>(v) << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0}));
          }
        } else {
          room(10 * n);
          for (size_t j = 0; j < n; ++j) {
            const Value& e = items[j];
            uint64_t u;
            if (e.isInt()) {
              const int64_t v = e.asInt();
              if (v < 0) raiseElement(id, outName_, i, j, " is not unsigned!");
              u = static_cast<uint64_t>(v);
            } else {
              if (!e.isNumber()) raiseElement(id, outName_, i, j, " is not number!");
              if (e.asNumber() < 0) raiseElement(id, outName_, i, j, " is not unsigned!");
              u = static_cast<uint64_t>(e.asInt());
            }
            p = cc::SendSerialBuf::putVarintAt(p, u);
          }
        }
        break;
      }
      case FieldType::Invalid:
        raiseArg(id, outName_, i, " is not valid!");
    }
    ++count;
  }
  buf.commit(p);
  if (count != fieldCount) raiseRow(id, outName_, " args and types not equal");
  buf.endMsg();
}

namespace {

// Strings of no or one byte are shared: on the wire they take one or two
// bytes, far less than a string of their own would take in memory.
const Value& shortString(std::string_view s) {
  static const std::vector<Value> shared = [] {
    std::vector<Value> v;
    v.reserve(257);
    v.emplace_back(std::string());
    for (int c = 0; c < 256; ++c) v.emplace_back(std::string(1, static_cast<char>(c)));
    return v;
  }();
  return shared[s.empty() ? 0 : 1 + static_cast<uint8_t>(s[0])];
}

// A refusal's words, put together in place; whole() is false when they
// did not fit (the caller then words it the long way).
struct Words {
  char text[256];
  size_t size = 0;
  bool over = false;
  void add(std::string_view s) {
    if (s.size() > sizeof text - size) {
      over = true;
      return;
    }
    std::memcpy(text + size, s.data(), s.size());
    size += s.size();
  }
  void number(int64_t v) {
    char digits[24];
    add(std::string_view(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits)));
  }
  bool whole() const { return !over; }
};

void pushString(std::vector<Value>& to, std::string_view s) {
  if (s.size() <= 1)
    to.push_back(shortString(s));
  else
    to.emplace_back(s);
}

}  // namespace

void Codec::word(const Refusal& why, std::string& out) const {
  // The words are put together on the stack and appended once; words too
  // long for it (a table of a long name) go straight into `out`.
  auto say = [&](auto& w) {
    auto bufferWords = [&] {
      w.add("receive buffer: ");
      w.add(why.reason);
      w.add(" at byte ");
      w.number(static_cast<int64_t>(why.at));
      w.add(" of ");
      w.number(static_cast<int64_t>(why.size));
    };
    switch (why.kind) {
      case Refusal::Kind::Frame:
        bufferWords();
        return;
      case Refusal::Kind::IdRange:
        w.add("message id above the 64-bit signed range");
        return;
      case Refusal::Kind::Undeclared:
        w.number(why.id);
        w.add(" cmd is not declare in ");
        w.add(inName_);
        return;
      case Refusal::Kind::Field:
      case Refusal::Kind::Invalid:
        w.number(why.id);
        w.add(" cmd in ");
        w.add(inName_);
        w.add(" args index ");
        w.number(static_cast<int64_t>(why.index + 1));
        if (why.kind == Refusal::Kind::Invalid) {
          w.add(" is not valid!");
          return;
        }
        w.add(": ");
        bufferWords();
        return;
    }
  };
  Words w;
  say(w);
  if (w.whole()) {
    out.append(w.text, w.size);
    return;
  }
  struct Long {
    std::string& out;
    void add(std::string_view s) { out += s; }
    void number(int64_t v) { out += std::to_string(v); }
  } words{out};
  say(words);
}

bool Codec::tryDecode(cc::RecvSerialBuf& buf, NetMessage& m, std::string& error,
                      const std::function<bool(int64_t)>& handled) const {
  Refusal why;
  if (tryDecode(buf, m, why, handled)) return true;
  error.clear();
  word(why, error);
  return false;
}

bool Codec::tryDecode(cc::RecvSerialBuf& buf, NetMessage& m, Refusal& why,
                      const std::function<bool(int64_t)>& handled) const {
  m = NetMessage();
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
  const FieldDesc* const fields = row->fields.data();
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
    const FieldDesc& f = fields[i];
    FieldType t = f.splitFound ? f.recvType : FieldType::Invalid;
    Value* const place = places + i;
    switch (t) {
      case FieldType::Bool: {
        bool v;
        if (!buf.readBool(v)) return refuse();
        new (place) Value(v);
        break;
      }
      case FieldType::Int: {
        int64_t v;
        if (!buf.readInt(v)) return refuse();
        new (place) Value(static_cast<long long>(v));
        break;
      }
      case FieldType::Uint: {
        uint64_t v;
        if (!buf.readUint(v)) return refuse();
        new (place) Value(static_cast<long long>(v));
        break;
      }
      case FieldType::String: {
        std::string_view v;
        if (!buf.readStringView(v)) return refuse();
        if (v.size() <= 1)
          new (place) Value(shortString(v));
        else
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
        std::vector<Value> items;
        if (t == FieldType::IntArray || t == FieldType::UintArray) {
          // Numbers go straight into their places, as the fields do.
          items.resize(n);
          Value* out = items.data();
          auto put = [out](size_t j, int64_t v) { new (&out[j]) Value(static_cast<long long>(v)); };
          const bool read = t == FieldType::IntArray ? buf.readVarints<true>(n, put) : buf.readVarints<false>(n, put);
          if (!read) return refuse();
        } else {
          items.reserve(n);
          for (size_t j = 0; j < n; ++j) {
            std::string_view v;
            if (!buf.readStringView(v)) return refuse();
            pushString(items, v);
          }
        }
        new (place) Value(Table::make(std::move(items)));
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
  std::string error;
  if (!tryDecode(buf, m, error, handled)) platform::raise(error);
  return m;
}

}  // namespace core
