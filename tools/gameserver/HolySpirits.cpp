/*
 * Keeps one shared table of spirit holders and sends it whole, at entry and after each change. The
 * first entry also seeds the table from the scripted players. mu_ guards holders_ and seeded_, and
 * record() must run under it; both ways of giving build the record under the lock and send it
 * after the release.
 */
#include "tools/gameserver/HolySpirits.h"

#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

using core::Value;
using wire::L;

HolySpirits::HolySpirits(GameServer& server) : server_(server) {
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    // The scripted players hold the first spirits until someone takes them.
    if (!seeded_) {
      seeded_ = true;
      int64_t n = 1;
      // Spirits 1 to 4 at most are seeded, the last two stay free. Spirit 1 starts at level 2,
      // spirit 4 at level 5, and spirits already given are skipped.
      for (const auto& [conn, p] : ctx.world.players()) {
        (void)conn;
        while (n <= kSpirits - 2 && holders_.count(n)) ++n;
        if (!p.scripted || n > kSpirits - 2) continue;
        holders_[n] = {p.roleId, n + 1, p.name};
      }
    }
    ctx.send("systemdata_info", record());
  });
}

std::vector<Value> HolySpirits::record() const {
  std::vector<int64_t> keys, values, strKeys;
  Value strs = Value::array();
  // For a held spirit 3, key 3 carries the role id, 13 the level and 23 the server number; a free
  // one sends only key 3 with 0.
  for (int64_t n = 1; n <= kSpirits; ++n) {
    auto it = holders_.find(n);
    keys.push_back(n);
    values.push_back(it == holders_.end() ? 0 : it->second.roleId);
    if (it == holders_.end()) continue;
    keys.push_back(n + 10);
    values.push_back(it->second.level);
    keys.push_back(n + 20);
    values.push_back(server_.serverId());
    strKeys.push_back(it->second.roleId);
    strs.push(Value(it->second.name));
  }
  return {L(kType), wire::uints(keys), wire::uints(values), wire::uints(strKeys), strs};
}

void HolySpirits::give(int64_t n, Holder h) {
  if (n < 1 || n > kSpirits) return;
  std::vector<Value> rec;
  {
    std::lock_guard<std::mutex> lock(mu_);
    holders_[n] = std::move(h);
    rec = record();
  }
  server_.push("systemdata_info", rec);
}

void HolySpirits::lockedGive(World& w, int64_t n, Holder h) {
  if (n < 1 || n > kSpirits) return;
  std::vector<Value> rec;
  {
    std::lock_guard<std::mutex> lock(mu_);
    holders_[n] = std::move(h);
    rec = record();
  }
  for (auto& [conn, p] : w.players())
    if (p.send) p.send("systemdata_info", rec);
}

}  // namespace gameserver
