/*
 * Hands out experience portions to roles standing in the event town. Talking to the NPC marks the
 * role in `talking_`, the menu's answer uses that mark up and teleports the role, and from then on
 * the tick alone decides. It finds the role on the map by itself, so any way into the town counts.
 * The day's state per role is kept in `days_` and survives leaving the town.
 */
#include "tools/gameserver/TownEvent.h"

#include "platform/base/Log.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// A missing or non-numeric argument reads as -1, which matches neither the NPC nor the event id.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kExpValue = 1, kCriticalValue = 2, kInnerValue = 3;
}  // namespace

TownEvent::TownEvent(GameServer& server) : server_(server) {
  // Fetched before registering under the same names, so that these are the earlier handlers and
  // not the ones added below.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  server.withWorld([this](World& w) { w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t now) { onTick(world, now); })); });
}

void TownEvent::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  // Any new talk ends the previous one, so an answer to another NPC's menu goes on to the earlier
  // handler.
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if (arg(m, 0) != kNpc || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kNpc, "皇城宴官", "皇城日日设宴，入城者皆可分享经验。", {{kEnterEvent, std::to_string(kMap)}});
  talking_[ctx.roleId] = true;
}

void TownEvent::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  // One talk is good for one answer, even a refused one.
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return ctx.refused(NpcMenu::kTaskEvent, Refusal::Dead);
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kMap, kEntry); why != Refusal::None)
    return ctx.refused(NpcMenu::kTaskEvent, why);
  log("role " + std::to_string(ctx.roleId) + " goes to the imperial town");
}

int64_t TownEvent::endStamp(const Day& d, int64_t nowMs) const {
  // The last of the day's portions is due then; the client closes two seconds after.
  const int64_t left = kPortionsPerDay - d.portions;
  // With 27 of 30 portions taken and the next due at 50000 ms, the last is due 2 portions later,
  // at 70000 ms, so the stamp is 70. With none left it is the current second.
  return (left > 0 ? d.nextMs + (left - 1) * kPortionMs : nowMs) / 1000;
}

void TownEvent::onTick(World& w, int64_t nowMs) {
  const int64_t today = DailyTasks::dayOf(nowMs);
  for (auto& [connection, p] : w.players()) {
    if (p.roleId == 0) continue;
    Day& d = days_[p.roleId];
    // A new day also resets inTown, so a role that stays in town overnight is treated as just
    // arrived and waits kArrivalMs again.
    if (d.day != today) d = Day{today};
    const bool inTown = p.mapId == kMap;
    if (!inTown) {
      d.inTown = false;  // leaving breaks the state off
      continue;
    }
    if (!d.inTown) {
      d.inTown = true;
      d.nextMs = nowMs + kArrivalMs;
      if (d.portions >= kPortionsPerDay) {
        if (p.send) p.send("map_param", {L(kMap), uints({p.roleId}), uints({0}), Value::array(), Value::array()});
        continue;
      }
    }
    // At most one portion per tick, and the next is timed from when this one was given: due at
    // 12000 but given at 12300, the next comes at 22300. Late ticks delay portions and never bunch
    // them up.
    if (d.portions < kPortionsPerDay && nowMs >= d.nextMs) givePortion(w, p, d, nowMs);
  }
}

void TownEvent::givePortion(World& w, World::Player& p, Day& d, int64_t nowMs) {
  ++d.portions;
  // Counted after the increment, so portions 5, 10 and so on are critical. At level 40 an ordinary
  // one gives 2000 and a critical one 4000.
  const bool critical = d.portions % kCriticalEvery == 0;
  const int64_t exp = portionExp(p.level) * (critical ? 2 : 1);
  d.nextMs = nowMs + kPortionMs;
  d.exp += exp;
  Combat::addExperience(w, p, exp);
  const int64_t end = endStamp(d, nowMs);
  // The portion is already counted and the experience added by now; without a send callback only
  // the messages are left out.
  if (!p.send) return;
  p.send("map_param", {L(kMap), uints({critical ? kCriticalValue : kExpValue, kInnerValue, p.roleId}),
                       uints({exp, kInnerPerPortion, end}), Value::array(), Value::array()});
  // The stamp alone starts the bar toward the next portion.
  if (d.portions < kPortionsPerDay)
    p.send("map_param", {L(kMap), uints({p.roleId}), uints({end}), Value::array(), Value::array()});
}

// Gives the count as the last tick left it, since only the tick starts a new day; a role never
// seen there has 0.
int64_t TownEvent::portionsToday(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = days_.find(roleId);
    n = it == days_.end() ? 0 : it->second.portions;
  });
  return n;
}

int64_t TownEvent::experienceGiven(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = days_.find(roleId);
    n = it == days_.end() ? 0 : it->second.exp;
  });
  return n;
}

}  // namespace gameserver
