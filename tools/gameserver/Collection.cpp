/*
 * Keeps a role's progress in its module record, whose ints hold the stage, its start in seconds
 * and one bit for each claimed prize. Entering the world opens stage 1; a claim is then judged
 * against the pieces worn, paid through the bag and marked. The record goes to the client on each
 * entry and after each paid claim.
 */
#include "tools/gameserver/Collection.h"

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
// Read by prize number 1 to 4, so entry 0 is padding: prize 3 asks for 8 fitting pieces.
constexpr int64_t kTargets[5] = {0, 3, 5, 8, 10};
constexpr int64_t kAll = 15;
void refuse(FeatureContext& ctx, const core::NetMessage& m, Refusal r) { ctx.refused(m.id, r); }
}  // namespace

Collection::Collection(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  prizes_ = tables::read(cfg + "SystemPrizeData.txt", "SystemPrizeData").get(kPrizeModule);
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  registrations_.addHandler(server, "collectsuite_takePrize", [this](FeatureContext& c, const core::NetMessage& m) { onTake(c, m); });
}

void Collection::onEnter(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_EQUIP_COLLECT);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  const int64_t level = p ? p->level : (ctx.role ? ctx.role->level : 0);
  if (rec.ints[0] == 0 && level >= kShowLevel) {
    rec.ints[0] = 1;
    rec.ints[1] = ctx.nowMs / 1000;
    rec.ints[2] = 0;
  }
  ctx.sendModule(MT::MODULE_TYPE_EQUIP_COLLECT);
}

int64_t Collection::fitting(int64_t roleId, int64_t stage) const {
  static const int64_t kLevels[5] = {0, 1000, 11000, 21000, 41000};
  const auto worn = bag_.package(roleId, stage >= kLastStage ? PT::PACKEGE_TYPE_lEGEND_EQUIP : PT::PACKAGE_TYPE_EQUIP_NORMAL);
  int64_t n = 0;
  for (int64_t slot = 1; slot <= 10; ++slot) {
    auto it = worn.find(slot);
    if (it == worn.end()) continue;
    // The last stage counts any worn legend piece; testing for it first also keeps kLevels, which
    // ends at stage 4, from being read past its end.
    if (stage >= kLastStage || items_.get(it->second.type).get("level_require").asInt() >= kLevels[stage]) ++n;
  }
  return n;
}

void Collection::onTake(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t k = m.at(0).asInt();
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_EQUIP_COLLECT);
  const int64_t stage = rec.ints[0];
  if (stage < 1 || stage > kLastStage || k < 1 || k > 4) return refuse(ctx, m, Refusal::NoSuchStage);
  // Stages 1 to 4 lapse 259200 seconds after their start; the last one has no limit.
  if (stage < kLastStage && ctx.nowMs / 1000 > rec.ints[1] + 3 * 86400) return refuse(ctx, m, Refusal::NoSuchStage);
  if ((rec.ints[2] >> (k - 1)) & 1) return refuse(ctx, m, Refusal::AlreadyClaimed);
  if (fitting(ctx.roleId, stage) < kTargets[k]) return refuse(ctx, m, Refusal::StageUnmet);
  // Four rows to a stage: stage 2, prize 3 is row 7.
  const Value row = prizes_.get((stage - 1) * 4 + k);
  if (!row.isTable()) return refuse(ctx, m, Refusal::NoSuchStage);
  if (bag_.giveItem(ctx, row.get("prize_item").get(int64_t{1}).asInt(), row.get("prize_num").get(int64_t{1}).asInt()))
    return refuse(ctx, m, Refusal::BagFull);
  // Marked only once the item is given, so a refusal for a full bag leaves the prize open. The
  // claims may come in any order.
  rec.ints[2] |= int64_t{1} << (k - 1);
  if (rec.ints[2] == kAll && stage < kLastStage) {
    rec.ints[0] = stage + 1;
    rec.ints[1] = ctx.nowMs / 1000;
    rec.ints[2] = 0;
  }
  ctx.sendModule(MT::MODULE_TYPE_EQUIP_COLLECT);
}

}  // namespace gameserver
