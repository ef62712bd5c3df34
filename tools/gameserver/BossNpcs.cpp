/*
 * Reads the NPC boss table once, at construction, and then stands in front of two message
 * handlers: trigger_npc opens a dialogue and notes it in talking_, and task_event uses that note
 * to enter the map. Messages that concern no boss NPC go on to the handlers registered before. The
 * note is what links the two messages, so an event without an earlier talk is not taken here.
 */
#include "tools/gameserver/BossNpcs.h"

#include "platform/base/Log.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// A missing or non-numeric value gives -1, which is not kEvent, so a task_event without its index
// is refused.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kTriggerNpc = 153, kTaskEvent = 151;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
}  // namespace

BossNpcs::BossNpcs(GameServer& server, BossMaps& bossMaps) : server_(server), bossMaps_(bossMaps) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  tables::eachRow(tables::read(root + "/config/NpcBossConfig.txt", "NpcBossConfig"), [&](const core::Key& k, const Value& row) {
    if (!k.isInt()) return;
    const Value map = row.get("mapId");
    // The table may hold the map id as a number or as text; text that does not start with a number
    // gives 0.
    const int64_t mapId = map.isNumber() ? map.asInt() : std::atoll(map.toText().c_str());
    if (bossMaps_.bossMap(mapId)) npcs_[k.asInt()] = {row.get("name").toText(), row.get("dest").toText(), mapId};
  });
  // Fetched before this class registers its own, so that the fall-through calls reach the earlier
  // handlers and not onTalk and onEvent again.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
}

int64_t BossNpcs::mapOf(int64_t npcId) const {
  auto it = npcs_.find(npcId);
  return it == npcs_.end() ? 0 : it->second.mapId;
}

int64_t BossNpcs::entries() const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = entries_; });
  return n;
}

void BossNpcs::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t npcId = arg(m, 0);
  // A talk first closes the role's open dialogue, so one that fails or goes to another NPC leaves
  // no old entry open.
  talking_.erase(ctx.roleId);
  auto it = npcs_.find(npcId);
  if (it == npcs_.end() || ctx.roleId == 0) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !NpcMenu::inReach(ctx.world, *p, npcId)) return ctx.refused(kTriggerNpc, Refusal::TooFar);
  const Npc& row = it->second;
  ctx.send("task_talk", {L(npcId), L(0), Value(row.name)});
  ctx.send("task_talk_txt", {L(npcId), L(0), Value(row.dest)});
  ctx.send("task_event", {L(npcId), L(0), L(kEvent), L(1), Value(std::to_string(row.mapId))});
  ctx.send("task_talk_end", {L(npcId), L(0), Value(row.name)});
  talking_[ctx.roleId] = npcId;
}

void BossNpcs::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  auto it = talking_.find(ctx.roleId);
  if (ctx.roleId == 0 || it == talking_.end()) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  if (arg(m, 0) != kEvent) return ctx.refused(kTaskEvent, Refusal::NoSuchTask);
  const int64_t npcId = it->second, mapId = mapOf(npcId);
  if (Refusal why = bossMaps_.enterByNpc(ctx, mapId); why != Refusal::None) return ctx.refused(kTaskEvent, why);
  // Reached after a granted entry alone: one dialogue is good for one entry, and a second event
  // goes to nextEvent_.
  talking_.erase(ctx.roleId);
  ++entries_;
  log("role " + std::to_string(ctx.roleId) + " enters boss map " + std::to_string(mapId) + " by NPC " +
      std::to_string(npcId));
}

}  // namespace gameserver
