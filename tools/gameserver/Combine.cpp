/*
 * Turns materials from a role's bag into copies of a target item, with both the recipe and the
 * profession limit looked up under the target's item type. The constructor loads the two tables
 * and registers the handler; each request then runs through onFormula, which checks everything but
 * the materials itself. Bag::exchange gets the offered items, the amounts to take and the result
 * in a single call, and its outcome becomes the refusal, if any.
 */
#include "tools/gameserver/Combine.h"

#include <ctime>
#include <map>
#include <vector>

#include "core/net/ScriptInit.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

Combine::Combine(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  formulas_ = tables::read(cfg + "ItemFormulaData.txt", "ItemFormulaData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addHandler(server, "item_formula", [this](FeatureContext& c, const core::NetMessage& m) { onFormula(c, m); });
}

int64_t Combine::mergeDays(int64_t nowMs) const { return GameServer::dayOfDate(server_.mergeDate(), nowMs); }

void Combine::onFormula(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const int64_t target = m.at(0).asInt();
  const core::Value formula = formulas_.get(target);
  const core::Value item = items_.get(target);
  if (ctx.roleId == 0 || !ctx.role || !formula.isTable() || !item.isTable() || !formula.get("req_id").isTable())
    return refuse(Refusal::NoSuchFormula);
  const int64_t prof = item.get("prof_require").asInt();
  // A requirement of 0 admits every profession; otherwise the tens of the role's look must match,
  // so look 21 passes only for profession 2.
  if (prof != 0 && prof != ctx.role->look / 10) return refuse(Refusal::NoSuchFormula);
  if (mergeDays(ctx.nowMs) < formula.get("req_world_lv").asInt()) return refuse(Refusal::NotOpenYet);
  const int64_t count = m.at(2).asInt();
  if (count <= 0 || count > kMaxCount) return refuse(Refusal::BadCount);
  // The stand-in's roles have not been reborn: the combined level is the level.
  if (ctx.role->level < formula.get("req_level").asInt()) return refuse(Refusal::LevelTooLow);
  // Amounts are summed by item type, so a formula naming one type twice asks for the total: 2 and
  // 3 of the same type at count 4 need 20.
  std::map<int64_t, int64_t> take;
  const core::Value ids = formula.get("req_id"), nums = formula.get("req_num");
  // The tables and the offered list are indexed from 1.
  for (int64_t i = 1; i <= static_cast<int64_t>(ids.size()); ++i) {
    const int64_t per = nums.get(i).asInt();
    if (per <= 0) continue;
    take[ids.get(i).asInt()] += per * count;
  }
  std::vector<int64_t> offered;
  const core::Value list = m.at(1);
  for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) offered.push_back(list.get(i).asInt());
  switch (bag_.exchange(ctx, offered, take, target, count)) {
    case Bag::Exchange::Done: return;
    case Bag::Exchange::NotHeld: return refuse(Refusal::NotAMaterial);
    case Bag::Exchange::TooFew: return refuse(Refusal::TooFewMaterials);
    case Bag::Exchange::NoRoom: return refuse(Refusal::BagFull);
  }
}

}  // namespace gameserver
