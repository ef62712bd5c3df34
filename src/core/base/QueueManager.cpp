/*
 * Stores queued values as rows of one table shared by all queue names, and takes them off in order
 * of row id. push() encodes the value as literal text and inserts it; pop() selects the lowest id
 * under its name, deletes that row and decodes the text. pushRequest() builds a plain table and
 * goes through push(). A Queue does not create the table itself, so it should come from
 * getQueue().
 */
#include "core/base/QueueManager.h"

#include <cmath>
#include <cstdio>

#include "core/base/KbDB.h"
#include "core/managers/TableParser.h"
#include "platform/base/Error.h"

namespace core {

namespace {

constexpr const char* kTable = "queue";

// Values are kept as the text of a data literal, read back by the table
// parser: never evaluated, and every text survives byte for byte.
void encode(const Value& v, std::string& out, int depth) {
  // The outermost value has depth 0. The limit also stops a table that contains itself, and since
  // push() encodes before it inserts, a refused value leaves no row.
  if (depth > 32) platform::raise("Queue: value nested too deeply");
  switch (v.kind()) {
    case Value::Kind::Nil: return;  // absent fields are left out
    case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; return;
    case Value::Kind::Int: out += std::to_string(v.asInt()); return;
    case Value::Kind::Real: {
      const double d = v.asNumber();
      if (!std::isfinite(d)) platform::raise("Queue: cannot store a number that is not finite");
      char buf[40];
      // Eighteen significant digits bring a double back exactly, and the exponent keeps a real
      // apart from an integer: 2.0 becomes 2.00000000000000000e+00.
      std::snprintf(buf, sizeof buf, "%.17e", d);
      out += buf;
      return;
    }
    case Value::Kind::String: {
      out += '"';
      // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not taken for control
      // characters and pass unchanged.
      for (unsigned char c : v.asString()) {
        if (c == '"' || c == '\\') {
          out += '\\';
          out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
      }
      out += '"';
      return;
    }
    case Value::Kind::Table: {
      out += '{';
      for (const Key& k : v.asTable()->sortedKeys()) {
        out += '[';
        encode(k.isInt() ? Value(k.asInt()) : Value(k.asString()), out, depth + 1);
        out += "]=";
        encode(v.asTable()->rawget(k), out, depth + 1);
        out += ',';
      }
      out += '}';
      return;
    }
    case Value::Kind::Object: platform::raise("Queue: cannot store an object");
  }
}

Value decode(const std::string& text) {
  // The braces make the text the first element of a table, so a bare 5 is parsed as {5} and get(1)
  // gives 5.
  return tables::parseTable("{" + text + "}", "queue").value.get(1);
}

}  // namespace

void Queue::push(const Value& value) {
  Value record = Value::table({{"name", name}});
  if (!value.isNil()) {
    std::string text;
    encode(value, text, 0);
    record.set("value", text);
  }
  KbDB::instance().insert(kTable, record);
}

Value Queue::pop() {
  auto& db = KbDB::instance();
  const Value rows = db.execute("SELECT id, value FROM queue WHERE name = ? ORDER BY id LIMIT 1", {name});
  // False marks an empty queue; a queued nil still comes back as a table, with its id and no
  // value.
  if (rows.isNil()) return Value(false);
  const Value row = rows.get(1);
  // Deletes by id, so other rows of the same name stay. The row is gone before its value is
  // decoded.
  db.delete_(kTable, Value::table({{"id", row.get("id")}}));
  const Value stored = row.get("value");
  return Value::table({{"id", row.get("id")}, {"value", stored.isNil() ? Value() : decode(stored.asString())}});
}

void Queue::pushRequest(const engine::network::HttpRequest& req) {
  using Type = engine::network::HttpRequest::Type;
  Value record = Value::table({{"reqType", static_cast<int64_t>(req.type)}, {"url", req.url}});
  if (req.type == Type::POST) {
    record.set("reqDataSize", static_cast<int64_t>(req.body.size()));
    record.set("reqData", req.body);
  }
  push(record);
}

namespace QueueManager {
Queue getQueue(const std::string& name) {
  KbDB::instance().checkTb(kTable, DBStruct::Queue);
  return Queue(name);
}
}  // namespace QueueManager

}  // namespace core
