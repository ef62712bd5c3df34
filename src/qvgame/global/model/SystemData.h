// The server-wide records by system type, as the server last sent them. Lives
// for the whole runtime; nothing empties it.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"

namespace game {

// A module or system record: {type, IntValues, StrValues}.
core::Value makeRecord(const core::NetMessage& m, bool missingValueIsZero);

class SystemData {
 public:
  static SystemData& instance();

  // Stores the record (replacing the old one whole) and dispatches SystemInfoChange with it.
  void parseSystemInfo(const core::NetMessage& m);
  // The stored record, or nil.
  core::Value getSystemInfo(int64_t type) const;
  // The stored record's IntValues, or a new empty table.
  core::Value getSystemData(int64_t type) const;

 private:
  std::unordered_map<int64_t, core::Value> system_info_;
};

}  // namespace game
