/*
 * Runs three separate upgrades on one Record per role, each priced by its own table read at
 * construction. Every handler locks mu_, finds the next row, makes all its checks, and only then
 * takes the price and raises the level, so a refusal leaves the levels and counters as they were.
 * The stoves cost essence and coins, the bones cost bag items, and refining costs soul power. The
 * refining level also decides which bones are open. As mu_ is held throughout, metemLevel must not
 * call record() or setRecord().
 */
#include "tools/gameserver/SpiritStove.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/net/ScriptInit.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
constexpr int64_t kStoves = 4, kBones = 4;
// Groups levels by tens, rounding up: 1 to 10 are stage 1, 11 to 20 are stage 2, and 0 or less is
// stage 0.
int64_t stageOf(int64_t level) { return level <= 0 ? 0 : (level + 9) / 10; }
}  // namespace

SpiritStove::SpiritStove(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  stoves_ = tables::read(cfg + "SpiritStoveData.txt", "SpiritStoveData");
  bones_ = tables::read(cfg + "SoulBoneData.txt", "SoulBoneData");
  refining_ = tables::read(cfg + "RefinedSoulData.txt", "RefinedSoulData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  registrations_.addHandler(server, "up_spiritstove_level", [this](FeatureContext& c, const core::NetMessage& m) { onStove(c, m); });
  registrations_.addHandler(server, "up_soul_bone_level", [this](FeatureContext& c, const core::NetMessage& m) { onBone(c, m); });
  registrations_.addHandler(server, "up_refined_soul_level", [this](FeatureContext& c, const core::NetMessage& m) { onRefine(c, m); });
}

// Returns a copy, so the caller can read it without the lock; a role without a record gets an
// empty one, and none is stored for it.
SpiritStove::Record SpiritStove::record(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  return it == records_.end() ? Record{} : it->second;
}

void SpiritStove::setRecord(int64_t roleId, const Record& r) {
  std::lock_guard<std::mutex> lock(mu_);
  records_[roleId] = r;
}

void SpiritStove::onEnter(FeatureContext& ctx) {
  std::lock_guard<std::mutex> lock(mu_);
  const Record& r = records_[ctx.roleId];
  for (int64_t type = 1; type <= kStoves; ++type) sendStove(ctx, r, type);
  sendBones(ctx, r);
  sendRefining(ctx, r);
}

void SpiritStove::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

void SpiritStove::sendStove(FeatureContext& ctx, const Record& r, int64_t type) const {
  // The record is const here, so a missing stove is looked up as 0 instead of being inserted.
  auto at = [](const std::map<int64_t, int64_t>& m, int64_t k) { return m.count(k) ? m.at(k) : 0; };
  ctx.send("user_spirit_stove_data", {L(type), L(at(r.levels, type)), L(at(r.essence, type))});
}

// Sends two parallel arrays in ascending bone order, holding just the bones present in the record;
// a role with none gets two empty arrays.
void SpiritStove::sendBones(FeatureContext& ctx, const Record& r) const {
  std::vector<int64_t> types, levels;
  for (const auto& [bone, level] : r.bones) types.push_back(bone), levels.push_back(level);
  ctx.send("hungu_info", {L(ctx.roleId), uints(types), uints(levels)});
}

void SpiritStove::sendRefining(FeatureContext& ctx, const Record& r) const {
  ctx.send("role_attribute", {L(ctx.roleId), L(int64_t{AttributeConsts::_ROLEATTRIB_REFINED_SOUL_LEVEL}), L(r.refining)});
  ctx.send("role_attribute", {L(ctx.roleId), L(int64_t{AttributeConsts::_ROLEATTRIB_REFINED_SOUL_EXP}), L(r.soulPower)});
}

void SpiritStove::onStove(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const int64_t type = m.at(0).asInt();
  if (ctx.roleId == 0 || type < 1 || type > kStoves) return ctx.refused(m.id, Refusal::StoveTop);
  Record& r = records_[ctx.roleId];
  const Value rows = stoves_.get(type);
  // The type's rows are three equal blocks, one for each profession. With 300 rows a block is 100
  // long, so job 2 at level 4 reads row 1 * 100 + 4 + 1 = 105, and level 100 is the top.
  const int64_t block = static_cast<int64_t>(rows.size()) / 3;
  const int64_t level = r.levels[type];
  if (level >= block) return refuse(ctx, m, errorNo(Refusal::StoveTop), kText);
  const int64_t job = std::clamp<int64_t>(ctx.role ? ctx.role->look / 10 : 1, 1, 3);
  const Value next = rows.get((job - 1) * block + level + 1);
  if (!next.isTable()) return refuse(ctx, m, errorNo(Refusal::StoveTop), kText);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  // Puts the rebirth level above the plain one: rebirth 2 with level 80 gives 2080, which outranks
  // rebirth 1 at level 999. A role with no player in the world counts as level 1.
  const int64_t combined = (metemLevel ? metemLevel(ctx.roleId) : 0) * 1000 + (p ? p->level : 1);
  if (combined < next.get("req_level").asInt()) return refuse(ctx, m, errorNo(Refusal::StoveLevelShort), kText + 2);
  // The essence price is read from req_data where that is a number, and otherwise from req_feat.
  const int64_t essence = next.get("req_data").isNumber() ? next.get("req_data").asInt() : next.get("req_feat").asInt();
  if (r.essence[type] < essence) return refuse(ctx, m, errorNo(Refusal::StoveEssenceShort), kText + 1);
  const int64_t money = next.get("req_bind_money").asInt();
  if (Purse::coins(ctx.world, ctx.roleId) < money) return refuse(ctx, m, errorNo(Refusal::StoveCoinsShort), kText + 3);
  if (money > 0) Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) - money);
  // Price and level change only here, after the last refusal, so a role short of coins keeps its
  // essence.
  r.essence[type] -= essence;
  r.levels[type] = level + 1;
  sendStove(ctx, r, type);
  ctx.send("up_sprit_stove_result", {L(type), L(level + 1)});
}

void SpiritStove::onBone(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const int64_t bone = m.at(0).asInt();
  if (ctx.roleId == 0 || bone < 1 || bone > kBones) return ctx.refused(m.id, Refusal::SoulBoneLocked);
  Record& r = records_[ctx.roleId];
  const Value rows = bones_.get(bone);
  // The bone's first row sets the unlock for all its levels, and whole stages are compared: a
  // requirement of 20 is stage 2, so refining level 11 already meets it while level 10 does not.
  if (stageOf(r.refining) < stageOf(rows.get(1).get("req_level").asInt()))
    return refuse(ctx, m, errorNo(Refusal::SoulBoneLocked), kText + 4);
  const int64_t level = r.bones[bone];
  // Bones have no profession blocks, so the row number is simply the next level.
  const Value next = rows.get(level + 1);
  if (level >= static_cast<int64_t>(rows.size()) || !next.isTable()) return refuse(ctx, m, errorNo(Refusal::SoulBoneTop), kText + 5);
  const int64_t item = next.get("req_item_type").asInt(), count = next.get("req_num").asInt();
  if (bag_.countOf(ctx.roleId, item) < count || !bag_.takeByType(ctx, item, count))
    return refuse(ctx, m, errorNo(Refusal::SoulBoneItemShort), kText + 6);
  r.bones[bone] = level + 1;
  sendBones(ctx, r);
  // The first value is 0 here, where a stove's answer carries its type from 1 to 4, so the two can
  // be told apart.
  ctx.send("up_sprit_stove_result", {L(0), L(level + 1)});
}

void SpiritStove::onRefine(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  if (ctx.roleId == 0) return ctx.refused(m.id, Refusal::RefiningTop);
  Record& r = records_[ctx.roleId];
  // The table itself sets the top: refining ends where the next row is missing.
  const Value next = refining_.get(r.refining + 1);
  if (!next.isTable()) return refuse(ctx, m, errorNo(Refusal::RefiningTop), kText + 7);
  const int64_t need = next.get("req_exp").asInt();
  if (r.soulPower < need) return refuse(ctx, m, errorNo(Refusal::SoulPowerShort), kText + 8);
  // What is left over stays for the next level: 120 soul power against a price of 100 leaves 20.
  r.soulPower -= need;
  r.refining += 1;
  sendRefining(ctx, r);
}

}  // namespace gameserver
