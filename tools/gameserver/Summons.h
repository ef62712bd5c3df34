// Team summons on the stand-in game server: a role that uses a team summons
// order on a map that allows it calls every other member of its team; each
// member connected is sent the summons (callmember_info) with a time-out.
// A member answers by going (respon_call), which sends it beside the
// caller while the caller still stands on the summons' map, or by refusing
// (refuse_call); either way the summons is gone (delcall_record). Only the
// summoned role may answer its own summons, and only before it lapses.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "core/base/Value.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class Summons {
 public:
  static constexpr int64_t kTeamOrder = 5023011;  // the team summons order
  static constexpr int64_t kLifeSeconds = 60;     // how long a summons waits

  Summons(GameServer& server, Bag& bag);
  Summons(const Summons&) = delete;
  Summons& operator=(const Summons&) = delete;

  // Summons waiting for a role (for tests).
  size_t waitingFor(int64_t roleId) const;

 private:
  struct Call {
    int64_t caller = 0, target = 0;
    int mapId = 0;
    int64_t timeout = 0;  // server seconds
  };
  // The use of an order: the refusal, or nothing when the members were called.
  std::optional<int64_t> call(FeatureContext& ctx);
  void answer(FeatureContext& ctx, int64_t msgId, int64_t id, bool go);

  GameServer& server_;
  core::Value maps_;  // the maps where orders work
  mutable std::mutex mu_;
  std::map<int64_t, Call> calls_;  // by summons id
  int64_t nextId_ = 1;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
