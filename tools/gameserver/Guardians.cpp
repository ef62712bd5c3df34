/*
 * Guardian levels live in memory per role and type, and the client hears of them only through
 * sendLevels, both at entry and after a raise. A raise passes through onLevelUp, which settles the
 * conditions first, then takes the item, and only then writes the new level, so a refused request
 * leaves the level as it was.
 */
#include "tools/gameserver/Guardians.h"

#include <vector>

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kTypes = 3;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Counts rows 1, 2, 3 and so on up to the first gap, so rows behind a gap are out of reach. A type
// without a table counts 0, which makes its guardian top level from the start.
int64_t rowCount(const Value& rows) {
  int64_t n = 0;
  while (rows.isTable() && rows.get(n + 1).isTable()) ++n;
  return n;
}
}  // namespace

Guardians::Guardians(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  levels_ = tables::read(cfg + "DefData.txt", "DefData");
  bag.alsoSendAtEntry(PT::PACKEGE_TYPE_DEF_EQUIP);
  registrations_.addHandler(server, "up_defend_level", [this](FeatureContext& c, const core::NetMessage& m) { onLevelUp(c, m); });
  registrations_.addEnterHook(server, [this](FeatureContext& c) { sendLevels(c, {1, 2, 3}); });
}

void Guardians::setLevel(int64_t roleId, int64_t type, int64_t level) { roles_[roleId][type] = level; }

int64_t Guardians::level(int64_t roleId, int64_t type) const {
  const auto r = roles_.find(roleId);
  if (r == roles_.end()) return 0;
  const auto t = r->second.find(type);
  return t == r->second.end() ? 0 : t->second;
}

void Guardians::sendLevels(FeatureContext& ctx, const std::vector<int64_t>& types) {
  Value ts = Value::array(), ls = Value::array();
  for (int64_t t : types) {
    ts.push(L(t));
    ls.push(L(level(ctx.roleId, t)));
  }
  ctx.send("defend_info", {ts, ls});
}

void Guardians::onLevelUp(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t type = m.get("type").asInt();
  if (type < 1 || type > kTypes) return ctx.refused(m.id, Refusal::NoSuchGuardian);
  if (server_.mergeDate() <= 0) return ctx.refused(m.id, Refusal::GuardiansBeforeMerge);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  const int64_t rebirths = rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
  // Three rebirths at level 0 give 3000 and pass, two at level 999 give 2999 and are refused.
  // Without rebirthsOf only the plain level counts.
  if (rebirths * 1000 + (p ? p->level : 0) < 3000) return ctx.refused(m.id, Refusal::GuardiansBelowRebirth);
  const Value rows = levels_.get(type);
  const int64_t current = level(ctx.roleId, type);
  if (current >= rowCount(rows)) return ctx.refused(m.id, Refusal::GuardianTopLevel);
  // The row of the level to be reached sets the price: at level 0 row 1 is read.
  const Value row = rows.get(current + 1);
  if (!bag_.takeItems(ctx, {{row.get("req_itemtype").asInt(), row.get("req_num").asInt()}}))
    return ctx.refused(m.id, Refusal::GuardianItemShort);
  roles_[ctx.roleId][type] = current + 1;
  sendLevels(ctx, {type});
}

}  // namespace gameserver
