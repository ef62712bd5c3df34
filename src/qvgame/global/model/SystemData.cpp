/*
 * Turns the server's parallel key and value lists into keyed records, and keeps the latest record
 * of each system type. makeRecord and storeTakes are shared with MainPlayData, which applies them
 * to its own stores. parseSystemInfo checks the limit, builds the record, stores it and only then
 * dispatches, so listeners can already read it back.
 */
#include "qvgame/global/model/SystemData.h"

#include "core/base/EventBus.h"
#include "core/base/RefusalLog.h"
#include "core/base/Runtime.h"

namespace game {

using core::Value;

// Pairs keys with values by position. Keys 1, 2, 3 with values 10, 20 give {1: 10, 2: 20}, plus 3:
// 0 when missingValueIsZero is set. Values beyond the last key are ignored, and a missing list
// leaves its table empty.
Value makeRecord(const core::NetMessage& m, bool missingValueIsZero) {
  Value ints = Value::table();
  Value strs = Value::table();
  auto keys = m.get("data_keys").asTable();
  auto vals = m.get("datas").asTable();
  if (keys) {
    const auto& k = keys->items();
    for (size_t i = 0; i < k.size(); ++i) {
      bool has = vals && i < vals->items().size();
      if (!has && !missingValueIsZero) continue;
      ints.set(core::Key(k[i].asInt()), has ? vals->items()[i] : Value(0));
    }
  }
  auto skeys = m.get("str_keys").asTable();
  auto svals = m.get("strs").asTable();
  if (skeys) {
    const auto& k = skeys->items();
    for (size_t i = 0; i < k.size(); ++i) {
      // A string key without a string is skipped whatever missingValueIsZero says.
      if (svals && i < svals->items().size()) strs.set(core::Key(k[i].asInt()), svals->items()[i]);
    }
  }
  return Value::table({{"type", m.get("type")}, {"IntValues", ints}, {"StrValues", strs}});
}

bool storeTakes(size_t kept, bool known, size_t cap, std::string_view store, int64_t type) {
  // A known type passes even when the store is full, as replacing its record adds no entry.
  if (known || kept < cap) return true;
  core::log_refused(std::string(store) + ": type beyond the limit", std::string(store) + ": refused a record of type " +
                                                                       std::to_string(type) + " beyond the " +
                                                                       std::to_string(cap) + " types kept");
  return false;
}

SystemData& SystemData::instance() { return core::Runtime::current().get<SystemData>(); }

void SystemData::parseSystemInfo(const core::NetMessage& m) {
  const int64_t type = m.get("type").asInt();
  if (!storeTakes(system_info_.size(), system_info_.count(type) != 0, kMaxTypes, "system data", type)) return;
  Value rec = makeRecord(m, false);
  system_info_[type] = rec;
  core::EventBus::instance().dispatchEvent(core::Event::SystemInfoChange, rec);
}

Value SystemData::getSystemInfo(int64_t type) const {
  auto it = system_info_.find(type);
  return it == system_info_.end() ? Value() : it->second;
}

Value SystemData::getSystemData(int64_t type) const {
  auto rec = getSystemInfo(type);
  return rec.isNil() ? Value::table() : rec.get("IntValues");
}

}  // namespace game
