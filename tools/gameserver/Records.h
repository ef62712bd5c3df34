// The server's short public logs (lottery wins, red packets sent and
// grabbed, worship): per record type its latest entries. A client asks for
// a type's entries with query_record and gets one record_info each; a new
// entry is pushed to every role in the world.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
class World;

class Records {
 public:
  static constexpr size_t kKept = 50;  // entries kept of each type
  struct Entry {
    int64_t type = 0;
    std::string userName;
    std::vector<int64_t> data;
  };
  explicit Records(GameServer& server);
  // A new entry, pushed to every role in the world (under the server's lock).
  void add(World& w, Entry e);
  std::vector<Entry> entries(int64_t type) const;
  // Keeps at most `n` entries of a type (the default is kKept).
  void limit(int64_t type, size_t n) { limits_[type] = n; }

 private:
  std::map<int64_t, std::deque<Entry>> kept_;
  std::map<int64_t, size_t> limits_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
