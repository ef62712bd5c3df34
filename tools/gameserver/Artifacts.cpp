/*
 * Handles raising artifacts, drawing from the treasure ring and claiming the prizes for the number
 * of draws. Each handler holds mu_ throughout, checks the request, takes the cost, changes the
 * state and then sends it. Levels live in the shared ArtifactLevels store, while steps are kept
 * here in steps_of_. Draws and prizes share one module record: key 1 counts the draws, key 2 holds
 * a bit for each claimed prize and key 3 names the last slot drawn.
 */
#include "tools/gameserver/Artifacts.h"

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kSlots = 20;
// Draws needed for each of the five prizes; prize n is at index n - 1 and has bit n - 1 in the
// record's key 2.
constexpr std::array<int64_t, 5> kMilestones = {20, 50, 100, 150, 200};
}  // namespace

Artifacts::Artifacts(GameServer& server, Bag& bag, ItemShop& shop, Records& records, ArtifactLevels& levels,
                     const std::string& resRoot)
    : server_(server), bag_(bag), shop_(shop), records_(records), artifactLevels_(levels) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  levels_ = tables::read(cfg + "ArtifactUpLevelData.txt", "ArtifactUpLevelData");
  steps_ = tables::read(cfg + "ArtifactStepLevelData.txt", "ArtifactStepLevelData");
  draw_ = tables::read(cfg + "baozanConfig.txt", "baozanConfig");
  // On entering, the client gets its levels, steps and draw record without asking. The hook takes
  // mu_ because sendState() reads steps_of_.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    sendState(ctx);
    ctx.sendModule(MT::MODULE_TYPE_ARTIFACT_GAMBING);
  });
  registrations_.addHandler(server, "artifact_up", [this](FeatureContext& c, const core::NetMessage& m) { onUp(c, m); });
  registrations_.addHandler(server, "artifact_treasure_draw", [this](FeatureContext& c, const core::NetMessage& m) { onDraw(c, m); });
  registrations_.addHandler(server, "take_artifact_treasure_prize", [this](FeatureContext& c, const core::NetMessage& m) { onPrize(c, m); });
}

std::map<int64_t, int64_t> Artifacts::steps(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = steps_of_.find(roleId);
  return it == steps_of_.end() ? std::map<int64_t, int64_t>{} : it->second;
}

void Artifacts::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

// The caller must hold mu_. The levels come from the shared store, which has its own lock, so mu_
// is taken first and that one second.
void Artifacts::sendState(FeatureContext& ctx) {
  std::vector<int64_t> stepTypes, stepValues;
  for (const auto& [type, step] : steps_of_[ctx.roleId]) stepTypes.push_back(type), stepValues.push_back(step);
  artifactLevels_.send(ctx);
  ctx.send("artifact_steps", {uints(stepTypes), uints(stepValues)});
}

void Artifacts::onUp(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const int64_t type = m.at(0).asInt(), track = m.at(1).asInt();
  if (ctx.roleId == 0 || (track != 1 && track != 2)) return ctx.refused(m.id, Refusal::ArtifactTrackTop);
  if (type < 1 || type > ArtifactLevels::kMaxType) return ctx.refused(m.id, Refusal::ArtifactTrackTop);
  const int64_t level = artifactLevels_.level(ctx.roleId, type);
  // Steps need an active artifact: level 0 means it is not active yet, and track 1 must raise it
  // to 1 first.
  if (track == 2 && level <= 0) return refuse(ctx, m, errorNo(Refusal::ArtifactNotActive), kText + 2);
  const Value rows = (track == 1 ? levels_ : steps_).get(type);
  const int64_t step = steps_of_[ctx.roleId][type];
  const int64_t current = track == 1 ? level : step;
  // The row to reach sets the cost: from level 4, row 5 is read. When there is no such row the
  // track is at its top.
  const Value next = rows.get(current + 1);
  if (!next.isTable()) return refuse(ctx, m, errorNo(Refusal::ArtifactTrackTop), kText);
  const int64_t item = next.get("req_itemtype").asInt(), count = next.get("req_itemtype_num").asInt();
  // The material is taken before the level or step changes, so a failure here leaves both as they
  // were.
  if (bag_.countOf(ctx.roleId, item) < count || !bag_.takeByType(ctx, item, count))
    return refuse(ctx, m, errorNo(Refusal::ArtifactMaterialShort), kText + 1);
  if (track == 1) artifactLevels_.set(ctx.roleId, type, level + 1);
  else steps_of_[ctx.roleId][type] = step + 1;
  // Sent after the change, since sendState() reads the stored values again.
  sendState(ctx);
}

void Artifacts::onDraw(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const int64_t count = m.at(0).asInt();
  if (ctx.roleId == 0 || (count != 1 && count != 10)) return ctx.refused(m.id, Refusal::TreasureGoldShort);
  Purse purse(shop_);
  const int64_t keys = bag_.countOf(ctx.roleId, kKey);
  const int64_t price = count == 1 ? kOneGold : kTenGold;
  const int64_t bound = purse.boundIngots(ctx.roleId), unbound = purse.ingots(ctx.roleId);
  // Keys pay for the whole request or not at all: with 9 keys, ten draws cost the full gold price
  // and the keys stay.
  if (keys >= count) {
    if (!bag_.takeByType(ctx, kKey, count)) return refuse(ctx, m, errorNo(Refusal::TreasureGoldShort), kText + 3);
  } else {
    if (bound + unbound < price) return refuse(ctx, m, errorNo(Refusal::TreasureGoldShort), kText + 3);
    // Bound ingots go first and unbound ones cover the rest. At a price of 100 with 30 bound, 30
    // and 70 are taken. The sum was checked above, so neither balance drops below zero.
    const int64_t fromBound = std::min(bound, price);
    if (fromBound) purse.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
    if (price - fromBound) purse.setIngots(ctx.world, ctx.roleId, unbound - (price - fromBound));
  }
  const bool merged = server_.mergeDate() > 0;
  // A merged server draws from a ring of its own.
  const Value ring = draw_.get(merged ? "show2" : "show");
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  std::uniform_int_distribution<int64_t> pick(1, kSlots);
  for (int64_t i = 0; i < count; ++i) {
    // nextSlot, when set, replaces the random pick and so can fix the outcome. The random pick
    // runs from 1 to kSlots, both included.
    const int64_t slot = nextSlot ? nextSlot() : pick(rng_);
    const Value row = ring.get(slot);
    if (row.isTable()) bag_.giveItem(ctx, row.get("id").asInt(), row.get("count").asInt());
    // One update of the draw record per draw, naming its slot.
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_ARTIFACT_GAMBING);
    rec.ints[1] += 1;
    rec.ints[3] = slot;
    ctx.sendModule(MT::MODULE_TYPE_ARTIFACT_GAMBING);
    // Uses the name looked up before the loop, or an empty one if the player was not found in the
    // world.
    if (row.isTable()) records_.add(ctx.world, {GameConsts::RECORD_TYPE::RECORD_TYPE_ARTIFACT_TREASURE, p ? p->name : "", {row.get("id").asInt()}});
  }
}

void Artifacts::onPrize(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  if (ctx.roleId == 0) return ctx.refused(m.id, Refusal::TreasurePrizeNone);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_ARTIFACT_GAMBING);
  // Prizes go in milestone order: the next is the first whose bit is clear.
  int64_t next = 1;
  while (next <= 5 && ((rec.ints[2] >> (next - 1)) & 1)) ++next;
  // The test for next > 5 must come first, as it keeps the index inside kMilestones.
  if (next > 5 || rec.ints[1] < kMilestones[static_cast<size_t>(next - 1)])
    return refuse(ctx, m, errorNo(Refusal::TreasurePrizeNone), kText + 4);
  const Value prize = draw_.get("award").get(next);
  if (prize.isTable()) bag_.giveItem(ctx, prize.get("id").asInt(), prize.get("count").asInt());
  rec.ints[2] |= int64_t{1} << (next - 1);
  // Clears the slot, so that this update of the record does not name a draw.
  rec.ints[3] = 0;
  ctx.sendModule(MT::MODULE_TYPE_ARTIFACT_GAMBING);
}

}  // namespace gameserver
