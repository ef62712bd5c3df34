#include "tools/gameserver/ExpJade.h"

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
}  // namespace

ExpJade::ExpJade(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  vip_ = tables::read(cfg + "VipPrivilegeData.txt", "VipPrivilegeData");
  registrations_.addEnterHook(server, [](FeatureContext& ctx) {
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_EXP_ITME);
    if (rec.ints[0] != dayStamp(ctx.nowMs)) rec.ints = {{0, dayStamp(ctx.nowMs)}, {2, 0}};
    ctx.sendModule(MT::MODULE_TYPE_EXP_ITME);
  });
  registrations_.addHandler(server, "take_item_exp", [this](FeatureContext& c, const core::NetMessage& m) { onTake(c, m); });
}

void ExpJade::onTake(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r, int64_t text) {
    ctx.refused(m.id, r);
    ctx.send("system_msg", {L(text), Value::array()});
  };
  const Value ids = m.at(1);
  const int64_t itemId = ids.get(1).asInt();
  const auto found = ctx.roleId ? bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, itemId) : std::nullopt;
  if (!found || found->second.type < 5043001 || found->second.type > kSuper) return refuse(Refusal::JadeNotFull, kText + 1);
  const Bag::Item& jade = found->second;
  const int64_t capacity = items_.get(jade.type).get("value").asInt();
  const int64_t stored = jade.data.count(kStoreKey) ? jade.data.at(kStoreKey) : 0;
  if (capacity <= 0 || stored < capacity) return refuse(Refusal::JadeNotFull, kText + 1);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_EXP_ITME);
  if (rec.ints[0] != dayStamp(ctx.nowMs)) rec.ints = {{0, dayStamp(ctx.nowMs)}, {2, 0}};
  const int64_t vip = vipOf ? vipOf(ctx.roleId) : 0;
  const int64_t limit = kPerDay + (vip > 0 ? vip_.get(vip).get("jingyanyu_times").asInt() : 0);
  const bool counted = jade.type != kSuper;
  if (counted && rec.ints[2] >= limit) return refuse(Refusal::JadeNoUsesLeft, kText);
  if (!bag_.remove(ctx, PT::PACKAGE_TYPE_NORMAL, itemId)) return refuse(Refusal::JadeNotFull, kText + 1);
  if (counted) rec.ints[2] += 1;
  if (World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId)) Combat::addExperience(ctx.world, *p, capacity);
  ctx.sendModule(MT::MODULE_TYPE_EXP_ITME);
}

}  // namespace gameserver
