/*
 * Keeps a bounded list of recent entries for each type and serves it two ways: add() pushes a new
 * entry to the players at once, and query_record replays the kept ones, oldest first. Both build
 * their record_info through message(), so the two forms stay alike.
 */
#include "tools/gameserver/Records.h"

#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
std::vector<Value> message(const Records::Entry& e) {
  Value data = Value::array();
  for (int64_t v : e.data) data.push(Value(v));
  return {Value(e.type), Value(e.userName), data, Value(std::string())};
}
}  // namespace

Records::Records(GameServer& server) {
  registrations_.addHandler(server, "query_record", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const Value& t = m.at(0);
    // find() is used because [] would create an empty list for any type a client asks about. A
    // type without a list gets no reply.
    auto it = kept_.find(t.isNumber() ? t.asInt() : -1);
    if (it == kept_.end()) return;
    for (const Entry& e : it->second) ctx.send("record_info", message(e));
  });
}

void Records::add(World& w, Entry e) {
  auto& list = kept_[e.type];
  list.push_back(e);
  auto bound = limits_.find(e.type);
  // A changed limit trims the list only at the type's next add.
  const size_t kept = bound == limits_.end() ? kKept : bound->second;
  while (list.size() > kept) list.pop_front();
  for (const auto& [conn, p] : w.players())
    if (!p.scripted && p.send) p.send("record_info", message(e));
}

std::vector<Records::Entry> Records::entries(int64_t type) const {
  auto it = kept_.find(type);
  return it == kept_.end() ? std::vector<Entry>{} : std::vector<Entry>(it->second.begin(), it->second.end());
}

}  // namespace gameserver
