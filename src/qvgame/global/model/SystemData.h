// The server-wide records by system type, as the server last sent them. Lives
// for the whole runtime; nothing empties it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"

namespace game {

// A module or system record: {type, IntValues, StrValues}.
core::Value makeRecord(const core::NetMessage& m, bool missingValueIsZero);

// Whether a store keyed by the server's type numbers may take a record of
// `type`: one of a type it keeps is always taken, a new type only while the
// store holds fewer than `cap`. A refusal is logged, naming `store`.
bool storeTakes(size_t kept, bool known, size_t cap, std::string_view store, int64_t type);

class SystemData {
 public:
  // System types kept at most: several times the types the client reads.
  static constexpr size_t kMaxTypes = 1024;

  static SystemData& instance();

  // Stores the record (replacing the old one whole) and dispatches
  // SystemInfoChange with it; a new type past kMaxTypes is refused.
  void parseSystemInfo(const core::NetMessage& m);
  // The stored record, or nil.
  core::Value getSystemInfo(int64_t type) const;
  // The stored record's IntValues, or a new empty table.
  core::Value getSystemData(int64_t type) const;

 private:
  std::unordered_map<int64_t, core::Value> system_info_;
};

}  // namespace game
