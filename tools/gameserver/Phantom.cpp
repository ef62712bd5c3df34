/*
 * Tracks which phantoms a role has activated and which role first hit a boss. An activation passes
 * through onUpLevel, which makes its checks before it grants anything. Boss ingots take two steps:
 * the damage watcher enters the first attacker in belongers_, and the kill watcher removes that
 * entry and credits the role. The balances shown to the client live in the GHOST_INFO module
 * record, so a change to it is followed by a send. pickUp, luckyDrop and the lookups enter
 * withWorld themselves, while the handlers use the context they are given.
 */
#include "tools/gameserver/Phantom.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/net/ScriptInit.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingConst.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace Y = game::YuanBaoHuanLingConst;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kText = 37514;  // the phantom's system messages
constexpr int64_t kBossKind = 3;
constexpr const char* kLuckyFields[3] = {"advace_lucky_times", "add_super_lucky_times", "add_ultimate_lucky_times"};
}  // namespace

Phantom::Phantom(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  phantoms_ = tables::read(cfg + "GoldghostData.txt", "GoldghostData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addEnterHook(server, [this](FeatureContext& c) { onEnter(c); });
  registrations_.addHandler(server, "gold_ghost_uplevel", [this](FeatureContext& c, const core::NetMessage& m) { onUpLevel(c, m); });
  server.withWorld([this](World& w) {
    // The world's watcher lists are filled directly, so guard ties these callbacks to
    // registrations_, as addHandler does for messages.
    w.damageWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t, int64_t) {
      const World::MonsterType* t = w.monsterType(m.monsterType);
      if (!t || t->kind != kBossKind) return;
      // try_emplace leaves an existing entry alone: if role 7 hits first and role 9 second, the
      // boss stays with 7 and nothing is announced again.
      auto [it, fresh] = belongers_.try_emplace(m.actorId, p.roleId);
      if (!fresh) return;
      ++named_;
      w.toWatchers(m.actorId, "role_belonger", {L(m.actorId), Value(p.name), L(p.roleId)});
    }));
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& killer, const World::Monster& m, int64_t) {
      auto it = belongers_.find(m.actorId);
      if (it == belongers_.end()) return;
      const int64_t owner = it->second;
      // The entry goes before the checks below, so a kill by another role also clears it and the
      // next hit on this actor id names a new belonger.
      belongers_.erase(it);
      if (owner != killer.roleId || ingotsPerBoss_ <= 0) return;
      ModuleRecord& info = server_.lockedModule(owner, MT::MODULE_TYPE_GHOST_INFO);
      const int64_t cap = info.ints[Y::KEY_PICK_CAP];
      // A role that has activated no phantom has a cap of 0 and leaves here; a full phantom does
      // too, without a message.
      if (info.ints[Y::KEY_PICKED] >= cap) return;
      // The last pick-up may be partial: with a cap of 100, 90 picked and 20 per boss, the count
      // stops at 100.
      info.ints[Y::KEY_PICKED] = std::min(cap, info.ints[Y::KEY_PICKED] + ingotsPerBoss_);
      server_.lockedSendModule(owner, MT::MODULE_TYPE_GHOST_INFO);
    }));
  });
  // A piggy bank goes into the first free slot, its capacity value with it.
  for (int64_t type : game::BagConst::PIGGY_BANK_TAB)
    bag.setUseHook(type, [this, type](FeatureContext& ctx) -> std::optional<int64_t> {
      // Returning nullopt accepts the use, an error number refuses it. State and value share the
      // slot number as offset from their base keys, so both must be written for the same slot.
      ModuleRecord& info = ctx.module(MT::MODULE_TYPE_GHOST_INFO);
      for (int64_t slot = 1; slot <= 3; ++slot)
        if (info.ints[Y::KEY_PIGGY_STATE + slot] == 0) {
          info.ints[Y::KEY_PIGGY_STATE + slot] = 1;
          info.ints[Y::KEY_PIGGY_VALUE + slot] = items_.get(type).get("value").asInt();
          ctx.sendModule(MT::MODULE_TYPE_GHOST_INFO);
          return std::nullopt;
        }
      return errorNo(Refusal::PiggySlotsFull);
    });
}

Phantom::Record Phantom::record(int64_t roleId) const {
  Record out;
  server_.withWorld([&](World&) {
    auto it = records_.find(roleId);
    if (it != records_.end()) out = it->second;
  });
  return out;
}

void Phantom::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

void Phantom::onEnter(FeatureContext& ctx) {
  // Indexing creates an empty record on a role's first entry, so level 0 is sent.
  const Record& r = records_[ctx.roleId];
  ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_GHOST_LEVEL), L(r.level)});
  ctx.sendModule(MT::MODULE_TYPE_GHOST_INFO);
  ctx.sendModule(MT::MODULE_TYPE_GOLD_GOST_INFO);
}

void Phantom::onUpLevel(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t n = m.get("level").asInt();
  const Value row = phantoms_.get(n);
  if (!row.isTable()) return refuse(ctx, m, errorNo(Refusal::NoSuchPhantom), kText + 2);
  Record& r = records_[ctx.roleId];
  // Checked before the gate and the grants, since a second activation would add the lucky charges
  // again.
  if (r.active.count(n)) return refuse(ctx, m, errorNo(Refusal::PhantomActive), kText);
  const int64_t t = row.get("req_turnpost_times").asInt(), v = row.get("req_vip_level").asInt();
  const int64_t jobs = jobChangesOf ? jobChangesOf(ctx.roleId) : 0, vip = vipOf ? vipOf(ctx.roleId) : 0;
  // The t > 0 and v > 0 guards keep an unset requirement from passing by itself. With t = 0 and v
  // = 5, a role of VIP 3 is refused although its job changes are >= 0; with t = 2 and v = 5,
  // either 2 job changes or VIP 5 will do.
  if (!((t == 0 && v == 0) || (t > 0 && jobs >= t) || (v > 0 && vip >= v)))
    return refuse(ctx, m, errorNo(Refusal::PhantomGateUnmet), kText + 1);
  r.active.insert(n);
  ctx.module(MT::MODULE_TYPE_GOLD_GOST_INFO).ints[n] = 1;
  ModuleRecord& info = ctx.module(MT::MODULE_TYPE_GHOST_INFO);
  // Charges add up over activations, whatever the order. The field names count from 0 and the
  // tiers from 1, hence tier - 1.
  for (int64_t tier = 1; tier <= 3; ++tier) info.ints[Y::KEY_LUCKY + tier] += row.get(kLuckyFields[tier - 1]).asInt();
  // Phantoms may be activated out of order. After phantom 3, activating phantom 1 still adds its
  // charges but leaves level and cap at those of 3.
  if (n > r.level) {
    r.level = n;
    info.ints[Y::KEY_PICK_CAP] = row.get("award_gold_limit").asInt();
  }
  ctx.sendModule(MT::MODULE_TYPE_GOLD_GOST_INFO);
  ctx.sendModule(MT::MODULE_TYPE_GHOST_INFO);
  ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_GHOST_LEVEL), L(r.level)});
}

void Phantom::pickUp(int64_t roleId, int64_t ingots) {
  server_.withWorld([&](World&) {
    ModuleRecord& info = server_.lockedModule(roleId, MT::MODULE_TYPE_GHOST_INFO);
    const int64_t cap = info.ints[Y::KEY_PICK_CAP];
    // Unlike the kill watcher, this sends the record even when the cap leaves the count unchanged.
    info.ints[Y::KEY_PICKED] = std::min(cap, info.ints[Y::KEY_PICKED] + ingots);
    server_.lockedSendModule(roleId, MT::MODULE_TYPE_GHOST_INFO);
  });
}

int64_t Phantom::belongerOf(int64_t actorId) const {
  int64_t out = 0;
  server_.withWorld([&](World&) {
    auto it = belongers_.find(actorId);
    if (it != belongers_.end()) out = it->second;
  });
  return out;
}

// Spends one charge of the tier and then reports the drop. A tier outside 1 to 3 or without
// charges does nothing. The charge is spent even if the role is not in the world; just the
// lucky_critical_info message needs a player to send to.
void Phantom::luckyDrop(int64_t roleId, int64_t tier, int64_t itemType) {
  if (tier < 1 || tier > 3) return;
  server_.withWorld([&](World& w) {
    ModuleRecord& info = server_.lockedModule(roleId, MT::MODULE_TYPE_GHOST_INFO);
    if (info.ints[Y::KEY_LUCKY + tier] <= 0) return;
    --info.ints[Y::KEY_LUCKY + tier];
    server_.lockedSendModule(roleId, MT::MODULE_TYPE_GHOST_INFO);
    if (World::Player* p = w.mutablePlayerByRole(roleId); p && p->send) p->send("lucky_critical_info", {L(tier), L(itemType)});
  });
}

}  // namespace gameserver
