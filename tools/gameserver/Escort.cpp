/*
 * Runs each role's cart escort from the offer to its ending. A talk with a master arms one answer,
 * take() turns that answer into a cart, step() moves it, and handing in, giving up, robbery and
 * running out of time all finish through end(). State is split in two: carts_ holds where the cart
 * stands and its call for help, while the module record holds the end time, the flight cooldown
 * and the flags sent to the player. The talk and event handlers sit in front of those registered
 * earlier and pass on what is not theirs.
 */
#include "tools/gameserver/Escort.h"

#include "platform/base/Log.h"
#include "tools/gameserver/DailyTasks.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// A missing or non-numeric value reads as -1, which matches no NPC, direction or operation here,
// so a short message ends in the ordinary refusals.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
}  // namespace

Escort::Escort(GameServer& server) : server_(server) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  // Keyed by the table's row key, which handIn() looks up by the cart's level.
  tables::eachRow(tables::read(root + "/config/CarriageData.txt", "CarriageData"),
                  [&](const core::Key& k, const Value& row) { rewardOf_[k.asInt()] = row.get("bind_money").asInt(); });
  regs_ = std::make_unique<FeatureRegistrations>(server);
  // Both earlier handlers are fetched before the same names are registered below; fetched
  // afterwards, the fallback calls could lead back into this class.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  regs_->addHandler("trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  regs_->addHandler("task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  regs_->addHandler("carriage_move", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = step(ctx, arg(m, 0), arg(m, 1)); why != Refusal::None) ctx.refused(m.id, why);
  });
  regs_->addHandler("convoy_carriage", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = operate(ctx, arg(m, 0), arg(m, 1)); why != Refusal::None) ctx.refused(m.id, why);
  });
  registrations_.watchOn(server);
  server.withWorld([this](World& w) {
    // The watcher holds its own share of the flag, so the flag can still be read once the escort
    // is gone; `this` is touched only after that check.
    w.tickWatchers.push_back(registrations_.guard([this, alive = alive_](World& world, int64_t nowMs) {
      if (*alive) onTick(world, nowMs);
    }));
  });
}

// Under the server's lock, so that no tick runs on the escort as it goes.
Escort::~Escort() {
  server_.withWorld([this](World&) { *alive_ = false; });
}

void Escort::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t npcId = arg(m, 0);
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  // Any new talk withdraws an unanswered offer, so the next event goes to the NPC now spoken to
  // and not to take().
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if ((npcId != kMasterNpc && npcId != kEnvoyNpc && npcId != kHandInNpc) || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  if (npcId == kHandInNpc) {
    // Without a cart the hand-in is skipped and the plain greeting below is shown, the same one
    // that follows a successful hand-in.
    if (carts_.count(ctx.roleId))
      if (Refusal why = handIn(ctx); why != Refusal::None) return ctx.refused(NpcMenu::kTriggerNpc, why);
    return NpcMenu::show(ctx, kHandInNpc, "镖局掌柜", "镖车送到了？", {});
  }
  // The master tells the day's escorts left with his offer.
  ctx.module(kRecord).ints[kLeftToday] = leftToday(ctx.roleId, ctx.nowMs);
  ctx.sendModule(kRecord);
  std::vector<NpcMenu::Row> rows;
  if (!carts_.count(ctx.roleId)) rows.push_back({kTakeEvent, "1"});
  NpcMenu::show(ctx, npcId, npcId == kMasterNpc ? "镖局总管" : "押镖使者", "押送镖车到镖局掌柜处，可得丰厚奖励。", rows);
  talking_[ctx.roleId] = true;
}

void Escort::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  // One menu allows one answer: the flag drops before the answer is judged, so even a refused
  // answer needs a new talk.
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kTakeEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  if (Refusal why = take(ctx); why != Refusal::None) ctx.refused(NpcMenu::kTaskEvent, why);
}

Refusal Escort::take(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (carts_.count(ctx.roleId)) return Refusal::TaskRunning;
  // This must run before the count is raised, because leftToday() also resets a count from another
  // day. With 2 taken it gives 1; the count becomes 3 and the record below gets 0 left.
  const int64_t left = leftToday(ctx.roleId, ctx.nowMs);
  if (left <= 0) return Refusal::NoAttemptsLeft;
  ++taken_[ctx.roleId].count;
  Cart c;
  c.actorId = ctx.world.newActorId();
  c.mapId = p->mapId;
  // The owner's own cell is the fallback when none of the four neighbours tried below is walkable.
  c.cell = p->cell;
  if (const World::Map* m = ctx.world.map(p->mapId))
    for (World::Cell n : {World::Cell{p->cell.x + 1, p->cell.y}, World::Cell{p->cell.x - 1, p->cell.y},
                          World::Cell{p->cell.x, p->cell.y + 1}, World::Cell{p->cell.x, p->cell.y - 1}})
      if (m->walkable(n)) {
        c.cell = n;
        break;
      }
  carts_[ctx.roleId] = c;
  // The whole record is replaced, so the last escort's flags, hiding and flight cooldown do not
  // carry over. The end time is in seconds: at 5,000,000 ms it is 5000 + 1800 = 6800.
  ctx.module(kRecord) = {{{kAcceptLevel, c.level},
                          {kCurLevel, c.level},
                          {kEndTime, ctx.nowMs / 1000 + kEscortSecs},
                          {kCarId, c.actorId},
                          {kHp, kCarHp},
                          {kLeftToday, left - 1}},
                         {}};
  // The cart stands in view before the record that starts the escort names it.
  ctx.world.toWatchers(ctx.roleId, "carriage_info",
                       {L(c.actorId), L(ctx.roleId), L(c.cell.x), L(c.cell.y), L(0), Value(p->name), Value("木镖车")});
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + " takes an escort cart");
  return Refusal::None;
}

Refusal Escort::step(FeatureContext& ctx, int64_t cartId, int64_t dir) {
  auto it = carts_.find(ctx.roleId);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (it == carts_.end() || it->second.actorId != cartId) return Refusal::NotOwner;
  if (!p || p->mapId != it->second.mapId) return Refusal::TooFar;
  // Checked before the direction indexes DIR_DELTA below.
  if (dir < 0 || dir > 7) return Refusal::BadCount;
  Cart& c = it->second;
  // Measured from the cell the cart is leaving: at distance 7 it may still step farther off, and
  // then waits until the owner comes closer.
  if (World::distance(c.cell, p->cell) > kOwnerReach) return Refusal::TooFar;
  const auto [dx, dy] = BattleConsts::DIR_DELTA[dir];
  // The table's y runs against the map's, so a delta of 1 takes the cart from y 10 to y 9.
  const World::Cell to{c.cell.x + dx, c.cell.y - dy};
  const World::Map* m = ctx.world.map(c.mapId);
  if (!m || !m->walkable(to)) return Refusal::DestinationBlocked;
  c.cell = to;
  ctx.world.toWatchers(ctx.roleId, "move_to",
                       {L(c.actorId), L(to.x), L(to.y), L(dir), L(BattleConsts::ROLE_MOVE_TYPE_RUN), L(0)});
  return Refusal::None;
}

// The caller has already found a cart; the lookup here would otherwise create an empty one. Owner
// and cart must both be near the same NPC.
Refusal Escort::handIn(FeatureContext& ctx) {
  const Cart c = carts_[ctx.roleId];
  const World::Npc* npc = nullptr;
  if (const World::Player* p = ctx.world.player(ctx.connection)) npc = NpcMenu::npcNear(ctx.world, *p, kHandInNpc);
  if (!npc || c.mapId != ctx.world.player(ctx.connection)->mapId || World::distance(npc->cell, c.cell) > kHandInReach)
    return Refusal::TooFar;
  // A level with no row in the table pays 0 coins.
  Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + rewardOf_[c.level]);
  ++handedIn_[ctx.roleId];
  log("role " + std::to_string(ctx.roleId) + " hands the escort cart in");
  end(ctx.world, ctx.roleId, 0);
  return Refusal::None;
}

Refusal Escort::operate(FeatureContext& ctx, int64_t op, int64_t who) {
  auto it = carts_.find(ctx.roleId);
  if (it == carts_.end()) return Refusal::NotRunning;
  ModuleRecord& rec = ctx.module(kRecord);
  const int64_t now = ctx.nowMs / 1000;
  switch (op) {
    case kOpFly: {
      if (rec.ints[kFly] > now) return Refusal::SkillCooldown;
      if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, it->second.mapId, it->second.cell);
          why != Refusal::None)
        return why;
      // Set only after the flight succeeds, so a refused one costs no cooldown. Flown at second
      // 1000, the next is allowed from 1030.
      rec.ints[kFly] = now + kCooldownSecs;
      break;
    }
    case kOpHelp: {
      if (who != ctx.roleId) return Refusal::NotOwner;
      // This cooldown lives on the cart in milliseconds, unlike the flight's, which is in the
      // record in seconds.
      if (ctx.nowMs < it->second.nextHelpMs) return Refusal::SkillCooldown;
      const World::Player* me = ctx.world.playerByRole(ctx.roleId);
      if (!me || me->guildId == 0) return Refusal::NotInGuild;
      it->second.nextHelpMs = ctx.nowMs + kCooldownSecs * 1000;
      // The call stands while the escort runs, at most until its time is up.
      it->second.helpUntil = rec.ints[kEndTime] > now ? rec.ints[kEndTime] : now + kCooldownSecs;
      tellGuild(ctx.world, ctx.roleId, it->second.helpUntil);
      return Refusal::None;
    }
    case kOpHide:
      if (rec.ints[kHide] == 1) return Refusal::AlreadyClaimed;
      rec.ints[kHide] = 1;
      break;
    case kOpGiveUp:
      // end() erases the cart and sends the record itself, so this case returns instead of
      // reaching the send below.
      end(ctx.world, ctx.roleId, kGaveUp);
      return Refusal::None;
    default:
      return Refusal::BadCount;
  }
  ctx.sendModule(kRecord);
  return Refusal::None;
}

void Escort::tellGuild(World& w, int64_t roleId, int64_t until) {
  const World::Player* caller = w.playerByRole(roleId);
  // Guild 0 means no guild; without this check all guildless players would count as fellow
  // members.
  if (!caller || caller->guildId == 0) return;
  for (const auto& [key, p] : w.players())
    if (p.roleId != roleId && p.guildId == caller->guildId && p.send) p.send("guild_callfor_help", {L(roleId), L(until)});
}

// The common exit for every ending; does nothing when the role has no cart. A flagKey of 0 leaves
// no ending flag, as after a hand-in or a timeout.
void Escort::end(World& w, int64_t roleId, int64_t flagKey) {
  auto it = carts_.find(roleId);
  if (it == carts_.end()) return;
  if (it->second.helpUntil != 0) tellGuild(w, roleId, 0);
  // Sent before the erase, since the actor id is read from the cart.
  w.toWatchers(roleId, "role_disappear", {L(it->second.actorId)});
  carts_.erase(it);
  ModuleRecord& rec = server_.lockedModule(roleId, kRecord);
  rec = {};
  if (flagKey) rec.ints[flagKey] = 1;
  rec.ints[kLeftToday] = kPerDay - taken_[roleId].count;
  server_.lockedSendModule(roleId, kRecord);
}

void Escort::onTick(World& w, int64_t nowMs) {
  // Collected first and ended afterwards, because end() erases from carts_ and would break the
  // loop over it.
  std::vector<int64_t> over;
  for (const auto& [roleId, c] : carts_)
    if (server_.lockedModule(roleId, kRecord).ints[kEndTime] * 1000 <= nowMs) over.push_back(roleId);
  for (int64_t roleId : over) end(w, roleId, 0);
}

int64_t Escort::leftToday(int64_t roleId, int64_t nowMs) {
  Taken& t = taken_[roleId];
  const int64_t day = DailyTasks::dayOf(nowMs);
  // The reset happens on reading: 3 taken on another day become 0, and the role has 3 again.
  if (t.day != day) t = {day, 0};
  return kPerDay - t.count;
}

bool Escort::rob(int64_t roleId) {
  bool robbed = false;
  server_.withWorld([&](World& w) {
    if (!carts_.count(roleId)) return;
    robbed = true;
    log("a scripted robber takes the escort cart of role " + std::to_string(roleId));
    end(w, roleId, kRobbed);
  });
  return robbed;
}

std::optional<World::Cell> Escort::cartCell(int64_t roleId) const {
  std::optional<World::Cell> cell;
  server_.withWorld([&](World&) {
    if (auto it = carts_.find(roleId); it != carts_.end()) cell = it->second.cell;
  });
  return cell;
}

int64_t Escort::handedIn(int64_t roleId) const {
  int64_t n = 0;
  // Looked up without inserting, as the method is const; a role that never handed in gets 0.
  server_.withWorld([&](World&) { n = handedIn_.count(roleId) ? handedIn_.at(roleId) : 0; });
  return n;
}

}  // namespace gameserver
