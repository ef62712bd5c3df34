/*
 * Keeps ring levels in memory and raises them against a table read once at construction. onEnter
 * reports every ring, with 0 for one that has no stored level; onUp takes the items from the bag
 * before it changes a level. Both hold mu_ to their end, so nothing they call may use levels() or
 * setLevel() on the same thread: a std::mutex cannot be locked twice.
 */
#include "tools/gameserver/SpecialRings.h"

#include <algorithm>
#include <vector>

#include "core/net/ScriptInit.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
// Serves onUp both as the highest level and as the length of one profession's block of rows, so
// the two must stay equal.
int64_t capOf(int64_t ring) { return ring == 7 ? 10 : 100; }
}  // namespace

SpecialRings::SpecialRings(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  rows_ = tables::read(cfg + "SpecialRingData.txt", "SpecialRingData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  registrations_.addHandler(server, "up_specialring_level", [this](FeatureContext& c, const core::NetMessage& m) { onUp(c, m); });
}

std::map<int64_t, int64_t> SpecialRings::levels(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = levels_.find(roleId);
  return it == levels_.end() ? std::map<int64_t, int64_t>{} : it->second;
}

void SpecialRings::setLevel(int64_t roleId, int64_t ring, int64_t level) {
  std::lock_guard<std::mutex> lock(mu_);
  levels_[roleId][ring] = level;
}

void SpecialRings::onEnter(FeatureContext& ctx) {
  std::lock_guard<std::mutex> lock(mu_);
  const auto& mine = levels_[ctx.roleId];
  std::vector<int64_t> types, levels;
  for (int64_t ring = 1; ring <= kRings; ++ring) {
    types.push_back(ring);
    levels.push_back(mine.count(ring) ? mine.at(ring) : 0);
  }
  ctx.send("specialring_info", {uints(types), uints(levels), L(0)});
}

void SpecialRings::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

void SpecialRings::onUp(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const int64_t ring = m.at(0).asInt();
  if (ctx.roleId == 0 || ring < 1 || ring > kRings) return ctx.refused(m.id, Refusal::SpecialRingTop);
  int64_t& level = levels_[ctx.roleId][ring];
  const int64_t cap = capOf(ring);
  // Without this stop a ring at its cap would read into the next profession's block: ring 1 at
  // level 100 for job 1 would ask for row 101.
  if (level >= cap) return refuse(ctx, m, errorNo(Refusal::SpecialRingTop), kText);
  const int64_t job = std::clamp<int64_t>(ctx.role ? ctx.role->look / 10 : 1, 1, 3);
  // A look of 23 gives job 2, so ring 1 at level 4 reads row 1 * 100 + 4 + 1 = 105.
  const Value next = rows_.get(ring).get((job - 1) * cap + level + 1);
  if (!next.isTable()) return refuse(ctx, m, errorNo(Refusal::SpecialRingTop), kText);
  const int64_t item = next.get("req_item_type").asInt(), count = next.get("req_num").asInt();
  if (bag_.countOf(ctx.roleId, item) < count || !bag_.takeByType(ctx, item, count))
    return refuse(ctx, m, errorNo(Refusal::SpecialRingItemShort), kText + 1);
  // level refers into levels_, so this stores the raise, reached only after the bag has given up
  // the items.
  level += 1;
  ctx.send("specialring_info", {uints({ring}), uints({level}), L(1)});
}

}  // namespace gameserver
