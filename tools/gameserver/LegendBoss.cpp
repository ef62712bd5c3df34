/*
 * Runs two requests around the recharge record: entering the boss map and collecting title prizes.
 * Entry looks at today's recharge and the day's entry count, while prizes look at the total
 * recharge. Both go through today(), which brings the legend-boss record to the current day before
 * it is read. The bosses are shared by all visitors through actors_, so an entry revives or adds
 * bosses and never doubles one that stands.
 */
#include "tools/gameserver/LegendBoss.h"

#include "core/net/ScriptInit.h"
#include "platform/base/Log.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Titles.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kPaidKeyBase = 100;  // legend-boss record: 100 + title id, its diamonds paid
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
void tell(FeatureContext& ctx, int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); }
// The role's legend-boss record of today: another day's entries are gone.
ModuleRecord& today(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(LegendBoss::kRecord);
  const int64_t day = DailyTasks::dayOf(ctx.nowMs);
  // Only the entry count starts over with the day. The paid marks from key 100 up stay, since each
  // title pays its diamonds once for good.
  if (rec.ints[LegendBoss::kDayKey] != day) {
    rec.ints[LegendBoss::kDayKey] = day;
    rec.ints[LegendBoss::kEntered] = 0;
  }
  return rec;
}
// The deposit record may still hold an earlier day's sum, so its date is compared first and a
// stale sum counts as 0.
int64_t todayCents(FeatureContext& ctx) {
  ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  return dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kToday] : 0;
}
}  // namespace

LegendBoss::LegendBoss(GameServer& server, Titles& titles, ItemShop& shop)
    : server_(server), titles_(titles), purse_(shop), back_(server, [](int mapId) { return mapId == kMap; }, "legend boss map") {
  server.withWorld([&](World& w) { table_ = tables::read(w.resRoot() + "/config/velkarnzhijiaConfig.txt", "velkarnzhijiaConfig"); });
  registrations_.addHandler(server, "enter_legend_boss_map", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId != 0) enter(ctx);
  });
  registrations_.addHandler(server, "take_title_event_prize", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    // A missing or non-numeric kind becomes -1, which is neither prize and gets no answer.
    const int64_t kind = !m.values.empty() && m.values[0].isNumber() ? m.values[0].asInt() : -1;
    if (kind == 0 || kind == 1) takePrize(ctx, kind);
  });
  // The day's record as it stands when the role comes in.
  registrations_.addEnterHook(server, [](FeatureContext& ctx) {
    today(ctx);
    ctx.sendModule(kRecord);
  });
}

Value LegendBoss::stageRow(int64_t serverDay) const {
  Value last;
  for (size_t i = 1; table_.isTable() && i <= table_.size(); ++i) {
    const Value row = table_.get(static_cast<int64_t>(i));
    // The first match wins, so the rows must rise by endDay: with ends 7 and 14, day 8 takes the
    // second row and so does day 20. An empty table gives nil.
    if (row.get("endDay").asInt() >= serverDay) return row;
    last = row;
  }
  return last;
}

std::vector<int64_t> LegendBoss::lockedStanding(World& w) const {
  std::vector<int64_t> out;
  for (const auto& [type, actor] : actors_)
    if (World::Monster* mo = w.monster(kMap, actor); mo && mo->alive) out.push_back(type);
  return out;
}

void LegendBoss::standBosses(World& w, const Value& row) {
  const Value bosses = row.get("boss");
  for (size_t i = 1; bosses.isTable() && i <= bosses.size(); ++i) {
    const Value b = bosses.get(static_cast<int64_t>(i));
    const int64_t type = b.get("monsterId").asInt();
    // A boss already on the map is kept: a dead one becomes due at the last tick, a living one is
    // left alone with its wounds. As actors_ is keyed by type, a type listed twice stands once.
    if (auto it = actors_.find(type); it != actors_.end()) {
      if (World::Monster* mo = w.monster(kMap, it->second)) {
        if (!mo->alive) mo->respawnAtMs = w.lastTick();
        continue;
      }
    }
    const World::Cell at{static_cast<int>(b.get("x").asInt()), static_cast<int>(b.get("y").asInt())};
    // Actor 0 means nothing was placed; it is not remembered, so the next entry tries again.
    if (const int64_t actor = w.placeStayingMonster(kMap, type, at); actor != 0) actors_[type] = actor;
  }
}

void LegendBoss::enter(FeatureContext& ctx) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return;
  if (p->mapId == kMap) return tell(ctx, kMsgInside);
  if (todayCents(ctx) < kEntryCents) return tell(ctx, kMsgNotCharged);
  ModuleRecord& rec = today(ctx);
  if (rec.ints[kEntered] >= kEntriesPerDay) {
    ctx.sendModule(kRecord);
    return tell(ctx, kMsgEntered);
  }
  // The bosses are made ready before the role is moved, so it arrives on a map where they have
  // been set up.
  standBosses(ctx.world, stageRow(GameServer::dayOfDate(server_.startDate(), ctx.nowMs)));
  // The entry is counted only after the move succeeds, so a refused move does not use up the day's
  // entry.
  if (back_.lockedTake(ctx.world, ctx.roleId, kMap) != Refusal::None) return tell(ctx, kMsgInside);
  ++rec.ints[kEntered];
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + " enters the legend boss map");
}

void LegendBoss::takePrize(FeatureContext& ctx, int64_t kind) {
  // Whole yuan only: 9999 hundredths count as 99 and miss the title at 100.
  const int64_t totalYuan = ctx.module(MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kTotal] / 100;
  if (totalYuan < kTitles[0].yuan) return tell(ctx, kMsgNoTitle);
  ModuleRecord& rec = today(ctx);
  int64_t given = 0;
  for (const TitleRow& t : kTitles) {
    // kTitles rises by yuan, so the first title out of reach ends the search.
    if (totalYuan < t.yuan) break;
    if (kind == 1) {
      // Only a grant that succeeds is counted, so a role with nothing new to receive gets the
      // refusal below.
      if (titles_.lockedGrant(ctx.world, ctx.roleId, t.titleId)) ++given;
    } else if (rec.ints[kPaidKeyBase + t.titleId] == 0) {
      rec.ints[kPaidKeyBase + t.titleId] = 1;
      ++given;
    }
  }
  if (given == 0) return tell(ctx, kMsgAllTaken);
  if (kind == 0) {
    // Paid in one sum: a total of 600 yuan reaches three titles, which makes 60 diamonds if none
    // was paid before.
    purse_.setBoundIngots(ctx.world, ctx.roleId, purse_.boundIngots(ctx.roleId) + given * kDiamondsPerTitle);
    ctx.sendModule(kRecord);
  }
  log("role " + std::to_string(ctx.roleId) + " takes " + std::to_string(given) + " legend title prizes of kind " +
      std::to_string(kind));
}

}  // namespace gameserver
