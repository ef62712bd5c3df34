/*
 * Runs a dice climb in which each role has its own Run, held in runs_ from entry until it leaves.
 * Talk and task events lead into enter, which teleports the role and starts floor 1; a throw or a
 * test call then goes through startFloor, the one place that swaps boss and chest and resets the
 * floor's state. Kills arrive through a world watcher and open the way for the next throw.
 * Handlers pass a Refusal back up, and the registered lambda turns it into the answer. Rules are
 * read once, in the constructor.
 */
#include "tools/gameserver/RingDungeon.h"

#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// Gives -1 for a missing or non-numeric argument, a value that the range checks in throwDie and
// choose refuse and that matches neither kNpc nor kEnterEvent.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kBoxFloorEvery = 10;
}  // namespace

// The top floor is tested first, so it refuses a throw even when it is a box floor with its box
// taken. On a tenth floor bit 1 (value 2) must be set, which choose does for box 1; boxes 2 and 3
// alone do not open the way.
Refusal RingDungeon::Rules::throwRefusal(int64_t floor, int64_t boxBits, bool bossKilled) const {
  if (floor >= maxFloor) return Refusal::AtTopLevel;
  if (floor % kBoxFloorEvery == 0) return (boxBits & 2) ? Refusal::None : Refusal::NotReached;
  return bossKilled ? Refusal::None : Refusal::NotReached;
}

// Both ends of a row are inclusive and the first match wins. With rows 1-3 and 4-6, n = 4 takes
// the second row's cost; a number beyond the last row gives no price, and throwDie then refuses
// the golden throw.
std::optional<int64_t> RingDungeon::Rules::goldPrice(int64_t n) const {
  for (const Price& p : highCost)
    if (p.min <= n && n <= p.max) return p.cost;
  return std::nullopt;
}

// A floor with its own list uses it, others fall back to the list of floor 10. The pointer leads
// into rules_, and null means that neither list exists.
const std::vector<RingDungeon::Box>* RingDungeon::Rules::boxesOf(int64_t floor) const {
  if (auto it = boxes.find(floor); it != boxes.end()) return &it->second;
  if (auto it = boxes.find(kBoxFloorEvery); it != boxes.end()) return &it->second;
  return nullptr;
}

RingDungeon::RingDungeon(GameServer& server, Bag& bag, ItemShop& shop) : server_(server), bag_(bag), purse_(shop) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  const Value t = tables::read(root + "/config/TeJieData.txt", "TeJieData");
  rules_.mapId = static_cast<int>(t.get("map_id").asInt());
  rules_.freeCount = t.get("freeCount").asInt();
  rules_.normalCost = t.get("normalCost").asInt();
  rules_.maxFloor = t.get("maxFloor").asInt();
  const Value high = t.get("highCost");
  // The config tables count from 1, so the loop runs from 1 to size inclusive.
  for (size_t i = 1; i <= high.size(); ++i) {
    const Value r = high.get(static_cast<int64_t>(i));
    rules_.highCost.push_back({r.get("min").asInt(), r.get("max").asInt(), r.get("cost").asInt()});
  }
  tables::eachRow(t.get("boxAward"), [&](const core::Key& k, const Value& list) {
    for (size_t i = 1; i <= list.size(); ++i) {
      const Value b = list.get(static_cast<int64_t>(i));
      rules_.boxes[k.asInt()].push_back({b.get("item_type").asInt(), b.get("item_num").asInt(), b.get("cost").asInt()});
    }
  });
  tables::eachRow(t.get("bossId"), [&](const core::Key& k, const Value& v) { rules_.bosses[k.asInt()] = v.asInt(); });

  // The handlers present so far are fetched before this class registers its own under the same
  // names. Fetched afterwards, they would be this class's own, and passing a message on would call
  // itself without end.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  registrations_.addHandler(server, "throw_ring_fb_dice", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // A connection without a role gets no answer at all, here and in the two handlers below.
    if (ctx.roleId == 0) return;
    if (Refusal why = throwDie(ctx, arg(m, 0)); why != Refusal::None) ctx.refused(m.id, why);
  });
  registrations_.addHandler(server, "choose_ring_fb_award", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = choose(ctx, arg(m, 0)); why != Refusal::None) ctx.refused(m.id, why);
  });
  registrations_.addHandler(server, "leave_ring_fb", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = leave(ctx); why != Refusal::None) ctx.refused(m.id, why);
  });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t) { onKill(w, p, m); }));
  });
}

// Any talk first clears the role's talking_ flag, so an earlier menu of this NPC cannot catch an
// event meant for another one. The flag is set again only once the menu has been shown; talks with
// other NPCs go to the handler registered before.
void RingDungeon::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if (arg(m, 0) != kNpc || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kNpc, "特戒使者", "特戒秘境掷骰而上，每十层有宝箱。",
                {{kEnterEvent, std::to_string(rules_.mapId)}});
  talking_[ctx.roleId] = true;
}

// Claims the event only while the role's last talk was with the ring NPC. The flag is used up by
// one event, so a second choice needs a new talk.
void RingDungeon::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  if (Refusal why = enter(ctx); why != Refusal::None) ctx.refused(NpcMenu::kTaskEvent, why);
}

// A run counts only while the player stands on the ring map; elsewhere the entry stays in runs_
// but throws and box choices are refused. The pointer leads into the map and ends with the erase
// in leave.
RingDungeon::Run* RingDungeon::runOf(FeatureContext& ctx) {
  auto it = runs_.find(ctx.roleId);
  const World::Player* p = ctx.world.player(ctx.connection);
  return it != runs_.end() && p && p->mapId == rules_.mapId ? &it->second : nullptr;
}

Refusal RingDungeon::enter(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (runs_.count(ctx.roleId)) return Refusal::TaskRunning;
  if (!ctx.world.map(rules_.mapId)) return Refusal::NoDestination;
  // One climb a day: the record's day is the day of the last entry.
  if (ctx.module(kRecord).ints[0] == DailyTasks::dayOf(ctx.nowMs)) return Refusal::NoAttemptsLeft;
  Run run;
  // The way back has to be noted before the teleport changes the player's map and cell.
  run.returnMap = p->mapId;
  run.returnCell = p->cell;
  // The day's record and the run are written only after the teleport succeeded, so a refused one
  // does not use up the day's entry.
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, rules_.mapId, kEntry); why != Refusal::None) return why;
  log("role " + std::to_string(ctx.roleId) + " enters the ring dungeon");
  ModuleRecord& rec = ctx.module(kRecord);
  if (rec.ints[0] != DailyTasks::dayOf(ctx.nowMs)) rec = {{{0, DailyTasks::dayOf(ctx.nowMs)}, {1, 0}}, {}};
  ctx.sendModule(kRecord);
  Run& r = runs_[ctx.roleId] = run;
  // The player is looked up again after the teleport instead of reusing p.
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) startFloor(ctx.world, *in, r, 1);
  return Refusal::None;
}

// Clears the old floor before building the new one, since removeBoss and removeChest need the ids
// still held in run. The golden throw count is left alone, because its price climbs over the whole
// run. The state goes out last, when boss, chest and bossKilled are settled.
void RingDungeon::startFloor(World& w, World::Player& p, Run& run, int64_t floor) {
  removeBoss(w, run);
  removeChest(w, run);
  run.floor = floor;
  run.boxes = 0;
  run.bossKilled = false;
  if (auto it = rules_.bosses.find(floor); it != rules_.bosses.end() && floor % kBoxFloorEvery != 0)
    run.boss = w.placeStayingMonster(rules_.mapId, it->second, kBossCell);
  if (floor % kBoxFloorEvery == 0) {
    World::Interactive chest;
    // Takes the first free id from kFirstBoxId upwards, so chests of several roles can stand on
    // the map at once.
    chest.id = kFirstBoxId;
    while (w.interactives().count(chest.id)) ++chest.id;
    chest.type = kBoxType;
    chest.kind = kBoxKind;
    chest.mapId = rules_.mapId;
    chest.cell = kBossCell;
    w.interactives()[chest.id] = chest;
    run.chest = chest.id;
  }
  // A floor without a boss of its own is passed as if it was killed.
  run.bossKilled = run.boss == 0 && floor % kBoxFloorEvery != 0;
  w.refreshSight(p);
  sendState(p.send, run);
}

void RingDungeon::removeBoss(World& w, Run& run) {
  if (!run.boss) return;
  if (World::Map* m = w.mutableMap(rules_.mapId))
    std::erase_if(m->monsters, [&](const World::Monster& mo) { return mo.actorId == run.boss; });
  // Watchers are told while run.boss still holds the id; the zero afterwards makes a second call
  // do nothing.
  w.toWatchers(run.boss, "role_disappear", {L(run.boss)});
  run.boss = 0;
}

void RingDungeon::removeChest(World& w, Run& run) {
  if (!run.chest) return;
  w.interactives().erase(run.chest);
  run.chest = 0;
}

void RingDungeon::sendState(const World::Send& send, const Run& run) const {
  if (!send) return;
  // The second and third arguments are parallel: each value stands at the position of its key.
  send("map_param", {L(rules_.mapId), uints({kValueFloor, kValueBoxes, kValueGold, kValueBoss}),
                     uints({run.floor, run.boxes, run.gold, run.bossKilled ? 1 : 0}), Value::array(), Value::array()});
}

// Counts only when the killer's own run owns the monster; a boss belonging to another role's run
// changes nothing here.
void RingDungeon::onKill(World& w, World::Player& p, const World::Monster& m) {
  auto it = runs_.find(p.roleId);
  if (it == runs_.end() || it->second.boss != m.actorId || it->second.bossKilled) return;
  it->second.bossKilled = true;
  // Pushes the respawn time out of reach, so the boss does not come back while the role stays on
  // the floor.
  if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = std::numeric_limits<int64_t>::max();
  sendState(p.send, it->second);
}

// All refusals come before the ingots are touched. A die of 0 is the ordinary throw and leaves the
// golden count alone; 1 to 6 name the golden face and leave the day's count alone.
Refusal RingDungeon::throwDie(FeatureContext& ctx, int64_t die) {
  Run* run = runOf(ctx);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!run || !p) return Refusal::NotRunning;
  if (die < 0 || die > 6) return Refusal::BadCount;
  if (Refusal why = rules_.throwRefusal(run->floor, run->boxes, run->bossKilled); why != Refusal::None) return why;
  ModuleRecord& rec = ctx.module(kRecord);
  int64_t cost = 0;
  if (die == 0) {
    // With a freeCount of 3, the throws that find 0, 1 or 2 in the count are free, and the fourth
    // costs normalCost.
    cost = rec.ints[1] < rules_.freeCount ? 0 : rules_.normalCost;
  } else {
    const auto price = rules_.goldPrice(run->gold + 1);
    if (!price) return Refusal::BadCount;
    cost = *price;
  }
  if (purse_.ingots(ctx.roleId) < cost) return Refusal::NotEnoughMoney;
  if (cost > 0) purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - cost);
  const int64_t points = die == 0 ? ctx.world.roll(6) + 1 : die;
  if (die == 0) {
    ++rec.ints[1];
    ctx.sendModule(kRecord);
  } else {
    ++run->gold;
  }
  ctx.send("ring_fb_dice_result", {Value(die != 0), L(points)});
  log("role " + std::to_string(ctx.roleId) + " throws " + std::to_string(points) + " on ring floor " +
      std::to_string(run->floor));
  // The sum is capped at the top floor. A throw can pass over a box floor: 7 plus 5 lands on 12,
  // and floor 10's boxes are never offered.
  startFloor(ctx.world, *p, *run, std::min(rules_.maxFloor, run->floor + points));
  return Refusal::None;
}

Refusal RingDungeon::choose(FeatureContext& ctx, int64_t box) {
  Run* run = runOf(ctx);
  if (!run) return Refusal::NotRunning;
  if (box < 1 || box > 3 || run->floor % kBoxFloorEvery != 0) return Refusal::BadCount;
  const std::vector<Box>* boxes = rules_.boxesOf(run->floor);
  if (!boxes || static_cast<size_t>(box) > boxes->size()) return Refusal::BadCount;
  // Box i owns bit i, bit 0 staying unused: boxes 1 and 3 taken give 2 + 8 = 10.
  if (run->boxes & (int64_t{1} << box)) return Refusal::AlreadyClaimed;
  const Box& b = (*boxes)[static_cast<size_t>(box - 1)];
  if (purse_.ingots(ctx.roleId) < b.cost) return Refusal::NotEnoughMoney;
  // The free grid is checked before the payment, so a full bag costs nothing.
  if (bag_.freeGrids(ctx.roleId) < 1) return Refusal::BagFull;
  if (b.cost > 0) purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - b.cost);
  bag_.giveItem(ctx, b.item, b.count);
  run->boxes |= int64_t{1} << box;
  sendState(ctx.send, *run);
  return Refusal::None;
}

Refusal RingDungeon::leave(FeatureContext& ctx) {
  auto it = runs_.find(ctx.roleId);
  if (it == runs_.end()) return Refusal::NotRunning;
  // A copy is needed because the erase destroys the entry while its boss, chest and return place
  // are still wanted. The day's record stays, so leaving does not open a second entry that day.
  Run run = it->second;
  runs_.erase(it);
  removeBoss(ctx.world, run);
  removeChest(ctx.world, run);
  log("role " + std::to_string(ctx.roleId) + " leaves the ring dungeon at floor " + std::to_string(run.floor));
  return Teleport::to(ctx.world, ctx.connection, 0, run.returnMap, run.returnCell);
}

// Returns 0 for a role without a run, which no running climb reports as its floor through enter or
// a throw.
int64_t RingDungeon::floorOf(int64_t roleId) const {
  int64_t f = 0;
  server_.withWorld([&](World&) {
    auto it = runs_.find(roleId);
    f = it == runs_.end() ? 0 : it->second.floor;
  });
  return f;
}

int64_t RingDungeon::chestOf(int64_t roleId) const {
  int64_t c = 0;
  server_.withWorld([&](World&) {
    auto it = runs_.find(roleId);
    c = it == runs_.end() ? 0 : it->second.chest;
  });
  return c;
}

// Skips the throw's conditions and price. Nothing happens unless the role is in the world and
// already has a run.
void RingDungeon::putOnFloor(int64_t roleId, int64_t floor) {
  server_.withWorld([&](World& w) {
    auto it = runs_.find(roleId);
    if (World::Player* p = w.mutablePlayerByRole(roleId); p && it != runs_.end()) startFloor(w, *p, it->second, floor);
  });
}

}  // namespace gameserver
