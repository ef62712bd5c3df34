/*
 * Turns full experience jades into experience and keeps a pool of experience that a role of
 * sufficient VIP level can claim. Both live in one module record per role, which is brought to the
 * current day before it is read or changed. Other code fills the pool through addToPool; the two
 * client messages empty it or use up a jade.
 */
#include "tools/gameserver/ExpJade.h"

#include <algorithm>
#include <limits>

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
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
constexpr int64_t kStoreKey = 10;

// The jade record as of today: a record of an earlier day starts afresh.
ModuleRecord& asOfToday(ModuleRecord& rec, int64_t nowMs) {
  // Key 0 holds the day's stamp and key 2 the counted uses. Assigning the whole map drops
  // everything else, so experience left in the pool is gone the next day. A new record has stamp 0
  // and is set up the same way.
  if (rec.ints[0] != dayStamp(nowMs)) rec.ints = {{0, dayStamp(nowMs)}, {2, 0}};
  return rec;
}
ModuleRecord& todaysRecord(FeatureContext& ctx) { return asOfToday(ctx.module(MT::MODULE_TYPE_EXP_ITME), ctx.nowMs); }
}  // namespace

ExpJade::ExpJade(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  vip_ = tables::read(cfg + "VipPrivilegeData.txt", "VipPrivilegeData");
  // On entering, the record is brought to today before it is sent, so the client doesn't see
  // yesterday's uses.
  registrations_.addEnterHook(server, [](FeatureContext& ctx) {
    todaysRecord(ctx);
    ctx.sendModule(MT::MODULE_TYPE_EXP_ITME);
  });
  registrations_.addHandler(server, "take_item_exp", [this](FeatureContext& c, const core::NetMessage& m) { onTake(c, m); });
  registrations_.addHandler(server, "get_expitem_pool_exp",
                            [this](FeatureContext& c, const core::NetMessage& m) { onClaimPool(c, m); });
}

void ExpJade::addToPool(int64_t roleId, int64_t exp) {
  if (exp <= 0) return;
  const int64_t nowMs = server_.clockMillis();
  server_.withWorld([&](World&) {
    ModuleRecord& rec = asOfToday(server_.lockedModule(roleId, MT::MODULE_TYPE_EXP_ITME), nowMs);
    // The addition stops at the maximum instead of overflowing: with the pool 10 below it and 50
    // to add, the pool is first cut to 50 below, then ends exactly at the maximum.
    rec.ints[kPoolKey] = std::min(rec.ints[kPoolKey], std::numeric_limits<int64_t>::max() - exp) + exp;
    server_.lockedSendModule(roleId, MT::MODULE_TYPE_EXP_ITME);
  });
}

// The claim names nothing: the VIP level and the amount are the server's own.
void ExpJade::onClaimPool(FeatureContext& ctx, const core::NetMessage& m) {
  if (!ctx.roleId) return;
  if ((vipOf ? vipOf(ctx.roleId) : 0) < kPoolVip) return ctx.refused(m.id, Refusal::VipTooLow);
  World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
  ModuleRecord& rec = todaysRecord(ctx);
  const int64_t pooled = rec.ints[kPoolKey];
  if (!p || pooled <= 0) return ctx.refused(m.id, Refusal::ExpPoolEmpty);
  // The amount was copied out above, so the pool can be emptied before it is paid.
  rec.ints[kPoolKey] = 0;
  Combat::addExperience(ctx.world, *p, pooled);
  ctx.sendModule(MT::MODULE_TYPE_EXP_ITME);
}

void ExpJade::onTake(FeatureContext& ctx, const core::NetMessage& m) {
  // One tip: the feature's own text.
  auto refuse = [&](Refusal r, int64_t text) { ctx.refusedWithText(m.id, errorNo(r), text); };
  const Value ids = m.at(1);
  // Only the first id of the list is used; script lists count from 1.
  const int64_t itemId = ids.get(1).asInt();
  const auto found = ctx.roleId ? bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, itemId) : std::nullopt;
  if (!found || found->second.type < 5043001 || found->second.type > kSuper) return refuse(Refusal::JadeNotFull, kText + 1);
  const Bag::Item& jade = found->second;
  const int64_t capacity = items_.get(jade.type).get("value").asInt();
  const int64_t stored = jade.data.count(kStoreKey) ? jade.data.at(kStoreKey) : 0;
  // A type without a capacity in the item table reads as 0 and is refused, since otherwise any
  // stored amount would pass as full.
  if (capacity <= 0 || stored < capacity) return refuse(Refusal::JadeNotFull, kText + 1);
  ModuleRecord& rec = todaysRecord(ctx);
  const int64_t vip = vipOf ? vipOf(ctx.roleId) : 0;
  // VIP level 0 has no extra uses and skips the table.
  const int64_t limit = kPerDay + (vip > 0 ? vip_.get(vip).get("jingyanyu_times").asInt() : 0);
  // Jades of the kSuper type neither need a free use nor take one.
  const bool counted = jade.type != kSuper;
  if (counted && rec.ints[2] >= limit) return refuse(Refusal::JadeNoUsesLeft, kText);
  // Removal comes before the count and the reward, so a jade that can't be removed costs no use
  // and gives nothing.
  if (!bag_.remove(ctx, PT::PACKAGE_TYPE_NORMAL, itemId)) return refuse(Refusal::JadeNotFull, kText + 1);
  if (counted) rec.ints[2] += 1;
  // The capacity is paid, not the stored amount: a jade of capacity 1000 holding 1200 gives 1000.
  if (World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId)) Combat::addExperience(ctx.world, *p, capacity);
  ctx.sendModule(MT::MODULE_TYPE_EXP_ITME);
}

}  // namespace gameserver
