#include "core/net/Codec.h"

#include <cstdint>

#include "platform/base/Error.h"

namespace core {

namespace {

std::string idText(std::optional<int64_t> id) { return id ? std::to_string(*id) : std::string("nil"); }

}  // namespace

void Codec::encode(cc::SendSerialBuf& buf, std::optional<int64_t> id, const std::vector<Value>& args) const {
  const ProtoRow* row = id ? out_->row(*id) : nullptr;
  // Error texts are made only when something fails.
  auto prefix = [&] { return idText(id) + " in " + outName_; };
  if (!row) platform::raise(idText(id) + " cmd is not declare in " + outName_);
  auto argFail = [&](size_t i, const char* what) {
    platform::raise(prefix() + " args index " + std::to_string(i + 1) + what);
  };
  const auto& fields = row->fields;

  buf.beginMsg(static_cast<uint64_t>(*id));
  size_t count = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const Value& a = args[i];
    if (a.isNil()) break;
    if (i >= fields.size()) platform::raise(prefix() + " args and types not equal");
    const FieldDesc& f = fields[i];
    if (!f.sendTypeFound) platform::raise(prefix() + " typ format:[" + f.descriptor + "] wrong");
    switch (f.sendType) {
      case FieldType::Bool:
        if (!a.isBool()) argFail(i, " is not boolean!");
        buf.pushBool(a.asBool());
        break;
      case FieldType::Int:
        if (!a.isNumber()) argFail(i, " is not number!");
        buf.pushIntLua(a.asInt());
        break;
      case FieldType::Uint:
        if (a.isInt()) {
          int64_t v = a.asInt();
          if (v < 0) argFail(i, " is not unsigned!");
          buf.pushUintLua(static_cast<uint64_t>(v));
          break;
        }
        if (!a.isNumber()) argFail(i, " is not number!");
        if (a.asNumber() < 0) argFail(i, " is not unsigned!");
        buf.pushUintLua(static_cast<uint64_t>(a.asInt()));
        break;
      case FieldType::String:
        if (!a.isString()) argFail(i, " is not string!");
        buf.pushString(a.asString());
        break;
      case FieldType::IntArray:
      case FieldType::UintArray:
      case FieldType::StringArray: {
        if (!a.isTable()) argFail(i, " is not table!");
        auto t = a.asTable();
        const auto& items = t->items();
        buf.pushCount(items.size());
        auto elemFail = [&](size_t j, const char* what) {
          platform::raise(prefix() + " args index " + std::to_string(i + 1) + " element " + std::to_string(j + 1) +
                          what);
        };
        if (f.sendType == FieldType::StringArray) {
          for (size_t j = 0; j < items.size(); ++j) {
            if (!items[j].isString()) elemFail(j, " is not string!");
            buf.pushString(items[j].asString());
          }
        } else if (f.sendType == FieldType::IntArray) {
          for (size_t j = 0; j < items.size(); ++j) {
            if (!items[j].isNumber()) elemFail(j, " is not number!");
            buf.pushIntLua(items[j].asInt());
          }
        } else {
          for (size_t j = 0; j < items.size(); ++j) {
            const Value& e = items[j];
            if (e.isInt()) {
              int64_t v = e.asInt();
              if (v < 0) elemFail(j, " is not unsigned!");
              buf.pushUintLua(static_cast<uint64_t>(v));
              continue;
            }
            if (!e.isNumber()) elemFail(j, " is not number!");
            if (e.asNumber() < 0) elemFail(j, " is not unsigned!");
            buf.pushUintLua(static_cast<uint64_t>(e.asInt()));
          }
        }
        break;
      }
      case FieldType::Invalid:
        argFail(i, " is not valid!");
    }
    ++count;
  }
  if (count != fields.size()) platform::raise(prefix() + " args and types not equal");
  buf.endMsg();
}

NetMessage Codec::decode(cc::RecvSerialBuf& buf, const std::function<bool(int64_t)>& handled) const {
  NetMessage m;
  uint64_t raw = buf.beginMsg();
  if (raw > static_cast<uint64_t>(INT64_MAX)) platform::raise("message id above the 64-bit signed range");
  m.id = static_cast<int64_t>(raw);
  if (handled && !handled(m.id)) return m;
  const ProtoRow* row = in_->row(m.id);
  if (!row) platform::raise(std::to_string(m.id) + " cmd is not declare in " + inName_);
  m.values.reserve(row->fields.size());
  size_t i = 0;
  try {
    for (; i < row->fields.size(); ++i) {
      const FieldDesc& f = row->fields[i];
      FieldType t = f.splitFound ? f.recvType : FieldType::Invalid;
      switch (t) {
        case FieldType::Bool: m.values.emplace_back(buf.getBool()); break;
        case FieldType::Int: m.values.emplace_back(static_cast<long long>(buf.getIntLua())); break;
        case FieldType::Uint: m.values.emplace_back(static_cast<long long>(buf.getUintLua())); break;
        case FieldType::String: m.values.emplace_back(buf.getStringView()); break;
        case FieldType::IntArray:
        case FieldType::UintArray: {
          size_t n = buf.getCount();
          std::vector<Value> items;
          items.reserve(n);
          for (size_t j = 0; j < n; ++j) {
            items.emplace_back(static_cast<long long>(t == FieldType::IntArray ? buf.getIntLua()
                                                                                : static_cast<int64_t>(buf.getUintLua())));
          }
          m.values.emplace_back(std::make_shared<Table>(std::move(items)));
          break;
        }
        case FieldType::StringArray: {
          size_t n = buf.getCount();
          std::vector<Value> items;
          items.reserve(n);
          for (size_t j = 0; j < n; ++j) items.emplace_back(buf.getStringView());
          m.values.emplace_back(std::make_shared<Table>(std::move(items)));
          break;
        }
        case FieldType::Invalid:
          platform::raise(std::to_string(m.id) + " cmd in " + inName_ + " args index " + std::to_string(i + 1) +
                          " is not valid!");
      }
    }
  } catch (const platform::Error& e) {
    const std::string ids = std::to_string(m.id);
    std::string what = e.what();
    if (what.rfind(ids + " cmd", 0) == 0) throw;
    platform::raise(ids + " cmd in " + inName_ + " args index " + std::to_string(i + 1) + ": " + what);
  }
  m.row = row;
  return m;
}

}  // namespace core
