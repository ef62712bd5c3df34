/*
 * Keeps one reincarnation record per role in memory and serves two upgrade requests on it. The
 * constructor reads the two cost tables, then registers the entry hook and the handlers. A handler
 * runs its checks first, changes the record last and answers with the full new state, not a
 * difference. Records come into being on first use, so a new role starts with zeros. Outside
 * callers go through record and setPower, which work inside withWorld.
 */
#include "tools/gameserver/Reincarnation.h"

#include <algorithm>

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/lunhui/lunhuiRules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace R = game::lunhuiRules;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
void refuse(FeatureContext& ctx, const core::NetMessage& m, Refusal r) { ctx.refused(m.id, r); }
}  // namespace

Reincarnation::Reincarnation(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  paths_ = tables::read(cfg + "RecurrentData.txt", "RecurrentData");
  rounds_ = tables::read(cfg + "RoundData.txt", "RoundData");
  // The slots rise on the worn combo suit, which the client shows.
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL);
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  registrations_.addHandler(server, "uplevel_recurrent", [this](FeatureContext& c, const core::NetMessage& m) { onPathUp(c, m); });
  registrations_.addHandler(server, "uplevel_newlunhui", [this](FeatureContext& c, const core::NetMessage& m) { onSlotUp(c, m); });
}

// Hands out a copy made inside withWorld, so the caller holds no reference into records_. An
// unknown role yields a zeroed record, and find, unlike operator[], adds no entry for it.
Reincarnation::Record Reincarnation::record(int64_t roleId) const {
  Record out;
  server_.withWorld([&](World&) {
    auto it = records_.find(roleId);
    if (it != records_.end()) out = it->second;
  });
  return out;
}

// Path numbers start at 1 in the message and at 0 in the array, hence p - 1. The types and levels
// arrays run in parallel and must keep the same order.
std::vector<Value> Reincarnation::pathArgs(const Record& r) {
  Value types = Value::array(), levels = Value::array();
  for (int64_t p = 1; p <= R::kPaths; ++p) {
    types.push(L(p));
    levels.push(L(r.paths[static_cast<size_t>(p - 1)]));
  }
  return {L(r.power), types, levels};
}

// The power is stored even when the role is not in the world; onEnter then sends it at the next
// entry. Negative values become 0.
void Reincarnation::setPower(int64_t roleId, int64_t power) {
  server_.withWorld([&](World& w) {
    Record& r = records_[roleId];
    r.power = std::max<int64_t>(0, power);
    if (World::Player* p = w.mutablePlayerByRole(roleId); p && p->send) p->send("recurrent_info", pathArgs(r));
  });
}

void Reincarnation::sendPaths(FeatureContext& ctx, const Record& r) const { ctx.send("recurrent_info", pathArgs(r)); }

void Reincarnation::onEnter(FeatureContext& ctx) {
  const Record& r = records_[ctx.roleId];
  sendPaths(ctx, r);
  Value slots = Value::array();
  for (int64_t level : r.slots) slots.push(L(level));
  ctx.send("lunhuiinfo_new", {slots});
}

void Reincarnation::onPathUp(FeatureContext& ctx, const core::NetMessage& m) {
  Record& r = records_[ctx.roleId];
  // The server picks the path, as the client shows it: the argument is always 0.
  const int64_t path = R::nextPath(r.paths);
  const int64_t level = r.paths[static_cast<size_t>(path - 1)];
  const Value rows = paths_.get(path);
  // Row n prices the step to level n, so a table of 50 rows ends the path at level 50. This check
  // keeps level + 1 within the table.
  if (level >= static_cast<int64_t>(rows.size())) return refuse(ctx, m, Refusal::PathAtTop);
  const int64_t cost = rows.get(level + 1).get("req_exp").asInt();
  if (r.power < cost) return refuse(ctx, m, Refusal::PathShort);
  r.power -= cost;
  ++r.paths[static_cast<size_t>(path - 1)];
  sendPaths(ctx, r);
}

void Reincarnation::onSlotUp(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t slot = m.at(0).asInt();
  Record& r = records_[ctx.roleId];
  // The range test must come before the array access below, which uses slot - 1.
  if (slot < 1 || slot > R::kSlots || !bag_.package(ctx.roleId, PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL).count(slot))
    return refuse(ctx, m, Refusal::NotWorn);
  int64_t& level = r.slots[static_cast<size_t>(slot - 1)];
  if (level >= R::kSlotTop) return refuse(ctx, m, Refusal::PathAtTop);
  const Value row = rounds_.get(slot).get(level + 1);
  if (!row.isTable()) return refuse(ctx, m, Refusal::PathAtTop);
  const int64_t tier = R::pathOf(r.paths[0]).chong;
  // Turns a level into a tier of ten, rounded up: 10 gives 1, 11 gives 2.
  const int64_t need = (row.get("req_recurrent_level").asInt() + 9) / 10;
  if (tier >= R::kTierTop || tier < need) return refuse(ctx, m, Refusal::PathShort);
  const int64_t item = row.get("req_item_type").asInt(), count = row.get("req_itemtype_num").asInt();
  // Taking the material is the last check because it already changes the bag; a refusal further
  // down would cost the player the items.
  if (count > 0 && !bag_.takeByType(ctx, item, count)) return refuse(ctx, m, Refusal::PathShort);
  ++level;
  Value slots = Value::array();
  for (int64_t l : r.slots) slots.push(L(l));
  ctx.send("lunhuiinfo_new", {slots});
}

}  // namespace gameserver
