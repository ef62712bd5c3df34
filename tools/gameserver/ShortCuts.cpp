/*
 * Stores and replays each role's shortcut slots. The short_cut handler checks a change, stores it
 * in roles_ and echoes that one slot; the enter hook sends the role's whole set as three parallel
 * arrays. Both, and slots(), take mu_ around roles_ and send only after releasing it.
 */
#include "tools/gameserver/ShortCuts.h"

#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

bool validSlot(int64_t slot) {
  return (slot >= 1 && slot <= ShortCuts::kMaxBarSlot) || slot == ShortCuts::kScrollMark || slot == ShortCuts::kWarriorSlot;
}
}  // namespace

ShortCuts::ShortCuts(GameServer& server) {
  registrations_.addHandler(server, "short_cut", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t slot = m.get("index").asInt(), type = m.get("type").asInt(), value = m.get("value").asInt();
    // Kind 0 only empties a slot.
    const bool emptied = type == 0 && value == 0;
    if (ctx.roleId == 0 || !validSlot(slot) || (type != kSkillBox && type != kBagBox && !emptied))
      return ctx.failed(m.id, kErrBadSlot);
    {
      std::lock_guard<std::mutex> lock(mu_);
      // An emptied slot is not erased but kept as (0, 0), so later world entries still report it
      // as empty.
      roles_[ctx.roleId][slot] = {type, value};
    }
    ctx.send("short_cuts", {Value::array({L(slot)}), Value::array({L(type)}), Value::array({L(value)})});
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    Value indexs = Value::array(), types = Value::array(), values = Value::array();
    {
      std::lock_guard<std::mutex> lock(mu_);
      // A role with no entry gets an empty one here, and so three empty arrays.
      for (const auto& [slot, rec] : roles_[ctx.roleId]) {
        indexs.push(L(slot));
        types.push(L(rec.first));
        values.push(L(rec.second));
      }
    }
    ctx.send("short_cuts", {indexs, types, values});
  });
}

// Returns a copy, so the caller can read it without the lock.
std::map<int64_t, std::pair<int64_t, int64_t>> ShortCuts::slots(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = roles_.find(roleId);
  return it == roles_.end() ? std::map<int64_t, std::pair<int64_t, int64_t>>{} : it->second;
}

}  // namespace gameserver
