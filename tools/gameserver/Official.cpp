/*
 * Runs a role's official career as a loop over one Record per role in records_. Claimed tasks pay
 * feat in onTask, onLevelUp spends feat on levels, and the level then decides which seals onSeal
 * gives and which gear onWear accepts. The gear worn in the official package in turn lets onTitle
 * spend prestige on the next title. Handlers refuse at the first failed check and change the
 * record after the last one. Which seals and task grades were claimed is kept in the role's module
 * records, not in records_.
 */
#include "tools/gameserver/Official.h"

#include <algorithm>
#include <ctime>

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kTitleAttr = 18, kPrestigeAttr = 31;
constexpr int64_t kMaxLevel = 100, kSuitPieces = 10, kMaxTitle = 10, kArenaTask = 23;
void refuse(FeatureContext& ctx, const core::NetMessage& m, Refusal r) { ctx.refused(m.id, r); }
// Turns milliseconds since the epoch into a UTC date as one number, so the day changes at UTC
// midnight: 0 gives 19700101 and 86400000 gives 19700102. tm_year counts from 1900 and tm_mon from
// 0, hence the two additions.
int64_t ymd(int64_t ms) {
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}
// A grade row of a task entry (a list of grade rows) after `taked` claims.
Value gradeRow(const Value& entry, int64_t taked) {
  const int64_t n = static_cast<int64_t>(entry.size());
  // Rows count from 1, so with three rows no claims gives row 1, two claims give row 3, and three
  // claims stay at row 3. The size test comes first because std::clamp needs its lower bound not
  // above its upper one.
  return n > 0 ? entry.get(std::clamp<int64_t>(taked + 1, 1, n)) : Value();
}
// A non-zero sub_cond is the threshold to meet; condition counts only when sub_cond is 0.
int64_t needOf(const Value& row) {
  const int64_t sub = row.get("sub_cond").asInt();
  return sub != 0 ? sub : row.get("condition").asInt();
}
}  // namespace

Official::Official(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  // The worn official gear reaches the client with the entry, as the other worn families do.
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_OFFICIAL);
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  levels_ = tables::read(cfg + "OfficialData.txt", "OfficialData");
  titles_ = tables::read(cfg + "OfficialTitleData.txt", "OfficialTitleData");
  prizes_ = tables::read(cfg + "OfficialPrizeData.txt", "OfficialPrizeData");
  tasks_ = tables::read(cfg + "OfficialTaskData.txt", "OfficialTaskData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    // A set keeps one entry per date, so entering twice in a day counts once. This must come
    // before sendTasks below, whose count for task 10 is the size of this set.
    records_[ctx.roleId].loginDays.insert(ymd(ctx.nowMs));
    sendRecord(ctx, false);
    // The scripted players hold ranks of their own.
    int64_t n = 0;
    for (const auto& [conn, p] : ctx.world.players()) {
      (void)conn;
      if (!p.scripted) continue;
      Record& r = records_[p.roleId];
      // Scripted players without a level get 6, 11, 16, 21 and then 6 again, in the order the
      // world lists them. A level once given stays, because later entries find it non-zero.
      if (r.level == 0) r.level = 6 + 5 * (n % 4);
      ++n;
      ctx.send("officer_info", {L(p.roleId), L(r.level), L(0), L(0)});
    }
    sendTitle(ctx);
    sendTasks(ctx);
    ctx.sendModule(MT::MODULE_TYPE_OFFICIAL_LEVEL_PRIZE);
    ctx.sendModule(MT::MODULE_TYPE_OFFICIAL_TASK_FLAG);
  });
  registrations_.addHandler(server, "guanzhi_level_up", [this](FeatureContext& c, const core::NetMessage& m) { onLevelUp(c, m); });
  registrations_.addHandler(server, "takeOfficialLevelPrize", [this](FeatureContext& c, const core::NetMessage& m) { onSeal(c, m); });
  registrations_.addHandler(server, "take_official_task_award", [this](FeatureContext& c, const core::NetMessage& m) { onTask(c, m); });
  registrations_.addHandler(server, "up_official_title", [this](FeatureContext& c, const core::NetMessage& m) { onTitle(c, m); });
  // The handler registered so far is fetched before onWear takes the same message name, since
  // onWear passes the other packages on to it. The feature that owns wear_equip must therefore be
  // set up before this one.
  wearElse_ = server.handler("wear_equip");
  registrations_.addHandler(server, "wear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });
}

// Gives a copy, and a role without a record reads as all zeros without an entry being created for
// it.
Official::Record Official::record(int64_t roleId) const {
  auto it = records_.find(roleId);
  return it == records_.end() ? Record{} : it->second;
}

// Replaces the whole record, login days included, and sends nothing to the client.
void Official::setRecord(int64_t roleId, const Record& r) { records_[roleId] = r; }

int64_t Official::level(int64_t roleId) const { return record(roleId).level; }

// The tens of look give the job, held within 1 to 3: look 21 gives 2, look 5 gives 1 and look 47
// gives 3. Without a role the job is 1.
int64_t Official::jobOf(const FeatureContext& ctx) { return std::clamp<int64_t>(ctx.role ? ctx.role->look / 10 : 1, 1, 3); }

// Rows are found by level and then by job. A level outside the table gives an empty Value, which
// onLevelUp takes as the end of the ladder.
Value Official::levelRow(int64_t level, int64_t job) const {
  const Value rows = levels_.get(level);
  return rows.isTable() ? rows.get(job) : Value();
}

// Watchers are told when the level rises; at entry and after a task claim the record goes to the
// role alone.
void Official::sendRecord(FeatureContext& ctx, bool toWatchers) {
  const Record& r = records_[ctx.roleId];
  const std::vector<Value> args = {L(ctx.roleId), L(r.level), L(r.feat), L(0)};
  if (toWatchers) ctx.world.toWatchers(ctx.roleId, "officer_info", args);
  ctx.send("officer_info", args);
}

void Official::sendTitle(FeatureContext& ctx) {
  const Record& r = records_[ctx.roleId];
  // The two lists run in parallel: the first value belongs to the first attribute id, so they must
  // be kept in the same order.
  ctx.send("role_attributes", {L(ctx.roleId), wire::uints({kTitleAttr, kPrestigeAttr}), wire::uints({r.title, r.prestige})});
}

// Works the count out afresh on each call, so a claim is judged by the present state and not by
// what the client was last sent. A hook that is not set counts as 0.
int64_t Official::progress(FeatureContext& ctx, int64_t type) const {
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  switch (type) {
    case 1: return p ? p->level : (ctx.role ? ctx.role->level : 0);
    case 2: return rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
    case 10: return static_cast<int64_t>(record(ctx.roleId).loginDays.size());
    case 22: return ctx.module(MT::MODULE_TYPE_MONSTER_TOWER).ints[1];  // the sky tower's floors cleared
    case kArenaTask: return arenaPlaceOf ? arenaPlaceOf(ctx.roleId) : 0;  // lower is better, 0 unranked
    default: return 0;  // growth this server does not keep: nothing counted
  }
}

// Overwrites the stored count of each task in the table before sending the module. onTask does not
// read these stored counts; it calls progress itself.
void Official::sendTasks(FeatureContext& ctx) {
  ModuleRecord& plans = ctx.module(MT::MODULE_TYPE_OFFICIAL_TASK);
  if (auto t = tasks_.asTable())
    t->forEach([&](const core::Key& k, const Value&) { plans.ints[k.asInt()] = progress(ctx, k.asInt()); });
  ctx.sendModule(MT::MODULE_TYPE_OFFICIAL_TASK);
}

void Official::onLevelUp(FeatureContext& ctx, const core::NetMessage& m) {
  Record& r = records_[ctx.roleId];
  // The row of the level to be reached holds the demands: a role at level 5 is measured against
  // row 6.
  const Value next = levelRow(r.level + 1, jobOf(ctx));
  if (r.level >= kMaxLevel || !next.isTable()) return refuse(ctx, m, Refusal::OfficialAtTop);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  // The stand-in's roles have not been reborn: the combined level is the level.
  const int64_t level = p ? p->level : (ctx.role ? ctx.role->level : 0);
  if (level < next.get("req_level").asInt()) return refuse(ctx, m, Refusal::OfficialLevelShort);
  const int64_t cost = next.get("req_exp").asInt();
  if (r.feat < cost) return refuse(ctx, m, Refusal::FeatShort);
  // Feat is spent, not just compared: with 350 feat and a cost of 300, the role goes up one level
  // and keeps 50. One message raises one level, however much feat is left.
  r.feat -= cost;
  ++r.level;
  sendRecord(ctx, true);
}

void Official::onSeal(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t stage = m.at(0).asInt();
  const Record& r = records_[ctx.roleId];
  const Value rows = prizes_.get(stage);
  if (!rows.isTable()) return refuse(ctx, m, Refusal::OfficialAtTop);
  // A stage spans five levels and opens at its first: level 0 reaches no stage, levels 1 to 5
  // reach stage 1, level 6 reaches stage 2 and level 100 reaches stage 20.
  if (stage < 1 || stage > (r.level + 4) / 5) return refuse(ctx, m, Refusal::SealNotReached);
  ModuleRecord& claimed = ctx.module(MT::MODULE_TYPE_OFFICIAL_LEVEL_PRIZE);
  if (claimed.ints[stage] == 1) return refuse(ctx, m, Refusal::AlreadyClaimed);
  if (bag_.freeGrids(ctx.roleId) < 1) return refuse(ctx, m, Refusal::BagFull);
  // A true result from giveItem means the item was not given. The claim is marked after this, so a
  // role refused here can ask again.
  if (bag_.giveItem(ctx, rows.get(jobOf(ctx)).get("prize_itemtype").asInt(), 1)) return refuse(ctx, m, Refusal::BagFull);
  claimed.ints[stage] = 1;
  ctx.sendModule(MT::MODULE_TYPE_OFFICIAL_LEVEL_PRIZE);
}

void Official::onTask(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t type = m.at(0).asInt();
  const Value entry = tasks_.get(type);
  if (!entry.isTable() || entry.size() == 0) return refuse(ctx, m, Refusal::NoSuchTask);
  ModuleRecord& flags = ctx.module(MT::MODULE_TYPE_OFFICIAL_TASK_FLAG);
  // The number of grades already claimed also picks the next one: with three rows, the values 0, 1
  // and 2 claim rows 1, 2 and 3, and 3 is refused.
  const int64_t taked = flags.ints[type];
  if (taked >= static_cast<int64_t>(entry.size())) return refuse(ctx, m, Refusal::AlreadyClaimed);
  const Value row = gradeRow(entry, taked);
  const int64_t plan = progress(ctx, type), need = needOf(row);
  // The arena task is met by a low place: with a need of 10, place 4 passes, place 11 fails and 0,
  // meaning unranked, fails too. The other tasks need a count of 10 or more.
  const bool met = type == kArenaTask ? plan > 0 && plan <= need : plan >= need;
  if (!met) return refuse(ctx, m, Refusal::NotReached);
  // The money goes first because it is the one step that can still fail. Feat and the claim count
  // are untouched when it does, so the grade stays open.
  if (const int64_t money = row.get("award_money").asInt(); money > 0)
    if (bag_.giveItem(ctx, row.get("award_money_type").asInt(), money)) return refuse(ctx, m, Refusal::BagFull);
  records_[ctx.roleId].feat += row.get("award_official_scr").asInt();
  flags.ints[type] = taked + 1;
  ctx.sendModule(MT::MODULE_TYPE_OFFICIAL_TASK_FLAG);
  sendTasks(ctx);
  sendRecord(ctx, false);
}

void Official::onTitle(FeatureContext& ctx, const core::NetMessage& m) {
  Record& r = records_[ctx.roleId];
  const Value next = titles_.get(r.title + 1);
  if (r.title >= kMaxTitle || !next.isTable()) return refuse(ctx, m, Refusal::OfficialAtTop);
  const auto worn = bag_.package(ctx.roleId, PT::PACKAGE_TYPE_OFFICIAL);
  // Title 0 needs positions 1 to 10 of the official package, title 1 needs 11 to 20, and so on.
  // These are the positions onWear fills for suit stage title + 1, so the two formulas must change
  // together. The pieces stay worn.
  for (int64_t slot = 1; slot <= kSuitPieces; ++slot)
    if (!worn.count(r.title * 10 + slot)) return refuse(ctx, m, Refusal::SuitIncomplete);
  const int64_t cost = next.get("req_exp").asInt();
  if (r.prestige < cost) return refuse(ctx, m, Refusal::PrestigeShort);
  r.prestige -= cost;
  ++r.title;
  ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(ctx.roleId), L(kTitleAttr), L(r.title)});
  sendTitle(ctx);
}

// Official gear goes into the official package at (suit stage - 1) * 10 + slot,
// once the official level reaches the piece's; anything else is the bag's.
void Official::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  if (m.at(0).asInt() != PT::PACKAGE_TYPE_OFFICIAL) {
    if (wearElse_) wearElse_(ctx, m);
    return;
  }
  const int64_t slot = m.at(1).asInt(), id = m.at(2).asInt();
  const auto held = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id);
  if (!held) return refuse(ctx, m, Refusal::NotAMaterial);
  const int64_t type = held->second.type;
  // The digits of the type carry the place: 1803045 has the prefix 18, piece slot 3 and stage 4,
  // and its last digit is not used here. The slot named by the client must equal the decoded one.
  const int64_t stage = type % 1000 / 10, pieceSlot = type % 100000 / 1000;
  if (type / 100000 != 18 || stage < 1 || stage > 10 || pieceSlot < 1 || pieceSlot > 10 || slot != pieceSlot)
    return refuse(ctx, m, Refusal::NotAMaterial);
  if (records_[ctx.roleId].level < items_.get(type).get("value").asInt()) return refuse(ctx, m, Refusal::OfficialGearLocked);
  // Stage 4 with slot 3 lands at position 33. Each stage has its own ten positions, so pieces of
  // different stages do not share one.
  bag_.move(ctx, PT::PACKAGE_TYPE_NORMAL, id, PT::PACKAGE_TYPE_OFFICIAL, (stage - 1) * 10 + pieceSlot);
}

}  // namespace gameserver
