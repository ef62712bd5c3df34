#include "tools/gameserver/Dig.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// The sure entries of a drop table (item type, count).
std::vector<std::pair<int64_t, int64_t>> sureItems(const World& w, int64_t dropId) {
  static std::mutex mu;
  static std::map<std::string, Value> byRoot;
  std::lock_guard<std::mutex> lock(mu);
  auto it = byRoot.find(w.resRoot());
  if (it == byRoot.end())
    it = byRoot.emplace(w.resRoot(), tables::read(w.resRoot() + "/config/MonsterDropData.txt", "MonsterDropData")).first;
  std::vector<std::pair<int64_t, int64_t>> out;
  const Value entries = it->second.get(dropId).get("drops");
  for (size_t i = 1; i <= entries.size(); ++i) {
    const Value e = entries.get(static_cast<int64_t>(i));
    if (e.get("rate").asInt() >= 10000) out.emplace_back(e.get("itemtype").asInt(), e.get("num").asInt(1));
  }
  return out;
}

}  // namespace

Refusal Dig::dig(World& w, World::Player& p, int64_t corpseId, ModuleRecord& record, int64_t now) {
  if (!p.alive) return Refusal::Dead;
  auto [map, mo] = w.findMonster(corpseId);
  if (!map || !mo || map->id != p.mapId) return Refusal::UnknownTarget;
  const World::MonsterType* t = w.monsterType(mo->monsterType);
  if (mo->alive || now >= mo->goneAtMs || !t || !(t->flag & kDigFlag)) return Refusal::NotDiggable;
  if (World::distance(mo->cell, p.cell) > kReachCells) return Refusal::TooFar;
  if (mo->diggers.count(p.roleId)) return Refusal::DugAlready;
  int64_t& used = record.ints[kCountKey];
  if (used >= kDailyDigs) return Refusal::DigsUsedUp;
  for (const auto& [item, count] : sureItems(w, t->dropId))
    if (w.grantItem)
      if (auto full = w.grantItem(p, item, count)) return Refusal::BagFull;
  ++used;
  mo->diggers.insert(p.roleId);
  Value who = Value::array();
  for (int64_t role : mo->diggers) who.push(L(role));
  w.toWatchers(mo->actorId, "grub_info", {L(mo->actorId), who});
  if (!p.seenActors.count(mo->actorId) && p.send) p.send("grub_info", {L(mo->actorId), who});
  return Refusal::None;
}

void Dig::install(GameServer& server) {
  server.addHandler("grub", [](FeatureContext& ctx, const core::NetMessage& m) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    if (!p) return;
    const int64_t id = m.values.empty() ? 0 : m.values[0].asInt();
    ModuleRecord& record = ctx.module(kRecordType);
    if (Refusal r = dig(ctx.world, *p, id, record, ctx.nowMs); r != Refusal::None) {
      ctx.failed(m.id, errorNo(r));
      return;
    }
    ctx.sendModule(kRecordType);
  });
}

}  // namespace gameserver
