/*
 * Runs a dated lottery in which keys, or diamonds in their place, buy draws from a list of items.
 * openRow picks the running type from the server's dates, and both handlers start from it, so a
 * closed lottery refuses draws and stage awards alike. onOpen settles payment first, then draws,
 * and adds the openings to the role's module record; onStage compares that count with a stage's
 * requirement and marks the award as taken in the same record. mu_ is held through either handler,
 * so they run one at a time.
 */
#include "tools/gameserver/TreasureLottery.h"

#include <ctime>

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
namespace MT = GameConsts::MODULE_TYPE;
}  // namespace

// An empty resRoot falls back to the script's own resource root. The enter hook sends the lottery
// record as a role enters, so the client has its openings and claimed stages from the start.
TreasureLottery::TreasureLottery(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), shop_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  types_ = tables::read(cfg + "XmtlTreasureData.txt", "XmtlTreasureData");
  shows_ = tables::read(cfg + "XmtlTreasureItemData.txt", "XmtlTreasureItemData");
  stages_ = tables::read(cfg + "XmtlTreasureTimesData.txt", "XmtlTreasureTimesData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addEnterHook(server, [](FeatureContext& ctx) { ctx.sendModule(MT::MODULE_TYPE_GENERAL_TREASURE); });
  registrations_.addHandler(server, "artifact_gambing", [this](FeatureContext& c, const core::NetMessage& m) { onOpen(c, m); });
  registrations_.addHandler(server, "take_artifact_gambing_prize", [this](FeatureContext& c, const core::NetMessage& m) { onStage(c, m); });
}

Value TreasureLottery::openRow(int64_t nowMs) const {
  // A merge counts as a plain yes or no here. Once there is a merge date, days run from it and
  // only rows with merge_num 1 qualify; before that, days run from the opening date and rows need
  // 0.
  const int64_t merges = server_.mergeDate() > 0 ? 1 : 0;
  const int64_t day = merges ? GameServer::dayOfDate(server_.mergeDate(), nowMs) : GameServer::dayOfDate(server_.startDate(), nowMs);
  Value best;
  int64_t bestIndex = 0;
  for (int64_t type = 1; type <= kTypesAtMost; ++type) {
    const Value row = types_.get(type);
    if (!row.isTable() || row.get("merge_num").asInt() != merges) continue;
    if (day < row.get("begin_day").asInt() || day > row.get("end_day").asInt()) continue;
    // On day 5, rows for days 1 to 7 with index 2 and days 3 to 10 with index 4 both qualify, and
    // the second wins. On equal indexes the lower type stays, and an index of 0 or less is not
    // chosen.
    if (row.get("index").asInt() > bestIndex) bestIndex = row.get("index").asInt(), best = row;
  }
  return best;
}

void TreasureLottery::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

void TreasureLottery::onOpen(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const int64_t count = m.at(0).asInt();
  const bool autoBuy = m.at(1).asBool(m.at(1).asInt() != 0);
  if (ctx.roleId == 0 || (count != 1 && count != 10 && count != 20)) return ctx.refused(m.id, Refusal::LotteryKeysShort);
  const Value row = openRow(ctx.nowMs);
  if (!row.isTable()) return refuse(ctx, m, errorNo(Refusal::LotteryClosed), kText);
  const int64_t type = row.get("type").asInt(), key = row.get("replace_item").asInt();
  const Value list = shows_.get(type);
  const int64_t listSize = static_cast<int64_t>(list.size());
  if (listSize == 0) return refuse(ctx, m, errorNo(Refusal::LotteryClosed), kText);
  const int64_t held = bag_.countOf(ctx.roleId, key);
  // For 10 openings with 7 keys held, 3 are missing and the cost is three times the key's price.
  // With 12 held the difference is negative and is raised to 0.
  const int64_t missing = std::max<int64_t>(0, count - held);
  // Diamonds stand in for keys only with the player's automatic-buying flag, at the server's price.
  const int64_t cost = missing * items_.get(key).get("price_gold").asInt();
  Purse purse(shop_);
  // Refused before anything is taken, so a player who cannot cover the missing part keeps his
  // keys.
  if (missing > 0 && (!autoBuy || purse.ingots(ctx.roleId) < cost))
    return refuse(ctx, m, errorNo(Refusal::LotteryKeysShort), autoBuy ? kDiamondsText : kText + 1);
  // Only the keys actually held are taken, and the call is skipped when there are none. Keys go
  // before diamonds, so a failure here leaves the diamonds untouched.
  if (count - missing > 0 && !bag_.takeByType(ctx, key, count - missing)) return refuse(ctx, m, errorNo(Refusal::LotteryKeysShort), kText + 1);
  if (cost > 0) purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - cost);
  // Positions count from 1 and both ends are included, matching the list's own keys. Draws are
  // independent, so one position can come up several times.
  std::uniform_int_distribution<int64_t> pick(1, listSize);
  std::vector<int64_t> result;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t pos = nextPosition ? nextPosition(listSize) : pick(rng_);
    result.push_back(pos);
    const Value item = list.get(pos);
    // A position without a row gives no item but still stands in the result, which therefore has
    // exactly count entries.
    if (item.isTable()) bag_.giveItem(ctx, item.get("itemtype").asInt(), item.get("num").asInt());
  }
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_GENERAL_TREASURE);
  rec.ints[1] += count;
  ctx.send("xmtl_treasure_result", {L(count), uints(result)});
  ctx.sendModule(MT::MODULE_TYPE_GENERAL_TREASURE);
  // The watchers run while mu_ is still held, so one must not call back into onOpen or onStage on
  // this thread.
  for (const HuntWatcher& f : huntWatchers_) f(ctx, count);
}

void TreasureLottery::onStage(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const int64_t stage = m.at(0).asInt();
  const Value row = openRow(ctx.nowMs);
  if (ctx.roleId == 0 || !row.isTable()) return refuse(ctx, m, errorNo(Refusal::LotteryClosed), kText);
  const Value s = stages_.get(row.get("type").asInt()).get(stage);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_GENERAL_TREASURE);
  // ints[2] holds one bit per claimed stage, stage 1 in the lowest. With stages 1 and 3 claimed it
  // is 5, and 5 >> 2 & 1 is 1, so stage 3 is refused. The range test must come before the shift,
  // because stage 0 would shift by -1, which is undefined.
  if (!s.isTable() || stage < 1 || stage > 32 || rec.ints[1] < s.get("req_times").asInt() || ((rec.ints[2] >> (stage - 1)) & 1))
    return refuse(ctx, m, errorNo(Refusal::LotteryStageRefused), kText + 2);
  bag_.giveItem(ctx, s.get("itemtype").asInt(), s.get("num").asInt());
  // The 64-bit one keeps the shift valid up to stage 32, where the bit moves 31 places.
  rec.ints[2] |= int64_t{1} << (stage - 1);
  ctx.sendModule(MT::MODULE_TYPE_GENERAL_TREASURE);
}

}  // namespace gameserver
