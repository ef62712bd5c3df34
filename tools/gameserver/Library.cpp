/*
 * Runs the treasure library as a chain of hooks: a finished dig leads a role in, a gathered box is
 * vetted at the start and paid for at the end, and one message can open whatever remains. The
 * state of a visit lives in the role's module record, which entry fills in and both ways of
 * opening read and update. Both also price through boxCost, which goes by how many boxes are open
 * already and not by which box was picked.
 */
#include "tools/gameserver/Library.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/LockedContext.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;

namespace {
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kRecord = MT::MODULE_TYPE_TREASURE_MAP_INFO;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
void say(FeatureContext& ctx, int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); }
// Reads a key without inserting it, as operator[] would. Callers lean on the 0 for an absent key:
// no level means no visit, and no taken mark means the box is still closed.
int64_t at(const ModuleRecord& r, int64_t key) {
  auto it = r.ints.find(key);
  return it == r.ints.end() ? 0 : it->second;
}
}  // namespace

Library::Library(GameServer& server, Bag& bag, ItemShop& shop, TreasureDig& dig)
    : server_(server), bag_(bag), shop_(shop), back_(server, [](int map) { return map == kMap; }, "the treasure library") {
  // Dig level 4 gives library level 4 - 4 + 1 = 1 and dig level 5 gives 2; a lower dig level leads
  // nowhere.
  dig.onDugOut = [this](World& w, int64_t roleId, int64_t level) {
    if (level >= kFirstLeadingLevel) lockedEnter(w, roleId, level - kFirstLeadingLevel + 1);
  };
  // Fetched before the registration below, so that it holds the earlier handler. Fetched
  // afterwards it could be the library's own, which would then call itself.
  nextGather_ = server.handler("active_mapinteractive");
  registrations_.addHandler(server, "active_mapinteractive", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    const int64_t id = m.values.empty() || !m.values[0].isNumber() ? 0 : m.values[0].asInt();
    // Box 0 covers a player on another map, an unknown id and a first value that is missing or no
    // number. Such a message skips the library's checks and goes on to the earlier handler.
    const int box = p && p->mapId == kMap ? boxNumber(ctx.world, id) : 0;
    if (box > 0)
      if (auto why = gatherRefusal(ctx, box)) return say(ctx, *why);
    if (nextGather_) nextGather_(ctx, m);
  });
  registrations_.addHandler(server, "oneKeyTreasureMap", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId != 0) onOneKey(ctx);
  });
  server.withWorld([this](World& w) {
    markPrice_ = tables::read(w.resRoot() + "/config/ItemTypeData.txt", "ItemTypeData").get(kMark).get("price_gold").asInt();
    w.gatherWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Interactive& i, int64_t now) {
      if (i.mapId == kMap) onGathered(w, p, i.id, now);
    }));
  });
}

// Prices the box that would be opened next, counting from 1: with 2 open, n is 3 and the third
// entry of the level's row applies. The clamp holds n within 1 to 6, so 6 or more open boxes still
// read the sixth entry. An unknown level or a row too short for n costs 0.
int64_t Library::boxCost(int64_t level, int64_t opened) {
  auto row = game::DigTreasureConst::needMateral().find(level);
  if (row == game::DigTreasureConst::needMateral().end() || row->second.empty()) return 0;
  const size_t n = static_cast<size_t>(std::clamp<int64_t>(opened + 1, 1, kBoxes));
  return n <= row->second.size() ? row->second[n - 1] : 0;
}

// Adds up the prices as if the boxes were opened one after another: with 2 open and 4 left it sums
// the third to the sixth price. The total therefore equals that of gathering them singly.
int64_t Library::costOfTheRest(int64_t level, int64_t opened, int64_t left) {
  int64_t sum = 0;
  for (int64_t k = 0; k < left; ++k) sum += boxCost(level, opened + k);
  return sum;
}

// The list needs at least kBoxes entries, since lockedEnter indexes it by box number. Counts scale
// with the level, so the first award is 2 pieces at level 1 and 4 at level 2; a level below 1
// counts as 1.
std::vector<Library::Award> Library::awardsOf(int64_t level) {
  // Experience pills, potions, a treasure map and a treasure key; more of each in a higher library.
  static const std::vector<Award> base = {{4190002, 2}, {5010003, 3}, {5010001, 5}, {5010002, 5}, {5025101, 1}, {5021101, 1}};
  std::vector<Award> out = base;
  for (Award& a : out) a.count *= std::max<int64_t>(1, level);
  return out;
}

// Sorting makes a box's number depend on its id and not on the order of the container. The numbers
// are worked out afresh on each call, so they hold while the map's set of interactives stays the
// same. Ids beyond the sixth are dropped and are no boxes.
std::vector<int64_t> Library::boxesOf(World& w) {
  std::vector<int64_t> ids;
  for (const auto& [id, i] : w.interactives())
    if (i.mapId == kMap) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  if (ids.size() > static_cast<size_t>(kBoxes)) ids.resize(kBoxes);
  return ids;
}

int Library::boxNumber(World& w, int64_t interactiveId) {
  const std::vector<int64_t> ids = boxesOf(w);
  auto it = std::find(ids.begin(), ids.end(), interactiveId);
  return it == ids.end() ? 0 : static_cast<int>(it - ids.begin()) + 1;
}

Refusal Library::lockedEnter(World& w, int64_t roleId, int64_t level) {
  // The move comes first, so a refused one leaves the record of the previous visit as it was.
  const Refusal why = back_.lockedTake(w, roleId, kMap);
  if (why != Refusal::None) return why;
  ModuleRecord& rec = server_.lockedModule(roleId, kRecord);
  const std::vector<Award> awards = awardsOf(level);
  for (int k = 1; k <= kBoxes; ++k) {
    rec.ints[kItemKey + k] = awards[static_cast<size_t>(k - 1)].item;
    rec.ints[kCountKey + k] = awards[static_cast<size_t>(k - 1)].count;
    // Marks of an earlier visit must go, or its boxes would still count as opened. Box 3, for
    // example, uses keys 103, 113 and 1003.
    rec.ints.erase(kTakenKey + k);
  }
  rec.ints[kLevelKey] = level;
  rec.ints[kOpenedKey] = 0;
  server_.lockedSendModule(roleId, kRecord);
  platform::log::write(platform::log::Level::Info,
                       "game server: role " + std::to_string(roleId) + " enters the treasure library of level " + std::to_string(level));
  return Refusal::None;
}

// Returns the message of the first check that fails, or nothing when the box may be opened. It
// takes no payment, which lets it run both when gathering starts and again when it ends.
std::optional<int64_t> Library::gatherRefusal(FeatureContext& ctx, int box) {
  const ModuleRecord& rec = ctx.module(kRecord);
  if (at(rec, kLevelKey) <= 0) return kMsgNotInLibrary;
  if (at(rec, kTakenKey + box) > 0) return kMsgBoxOpened;
  if (bag_.freeGrids(ctx.roleId) < 1) return kMsgBagFull;
  if (bag_.countOf(ctx.roleId, kMark) < boxCost(at(rec, kLevelKey), at(rec, kOpenedKey))) return kMsgMarksShort;
  return std::nullopt;
}

// A gathered box pays its award for the marks it costs, checked again: they may have gone meanwhile.
void Library::onGathered(World& w, World::Player& p, int64_t interactiveId, int64_t nowMs) {
  const int box = boxNumber(w, interactiveId);
  if (box == 0 || p.scripted) return;
  int connection = -1;
  // The watcher is handed a player but no connection, so the connection is found by comparing
  // addresses within the world's player list. A player who is not in the list gets nothing.
  for (const auto& [c, pl] : w.players())
    if (&pl == &p) connection = c;
  if (connection < 0) return;
  FeatureContext ctx = lockedContext(server_, w, connection, p.roleId, nowMs);
  if (auto why = gatherRefusal(ctx, box)) return say(ctx, *why);
  ModuleRecord& rec = ctx.module(kRecord);
  if (!bag_.takeByType(ctx, kMark, boxCost(at(rec, kLevelKey), at(rec, kOpenedKey)))) return say(ctx, kMsgMarksShort);
  if (bag_.giveItem(ctx, at(rec, kItemKey + box), at(rec, kCountKey + box))) say(ctx, kMsgBagFull);
  rec.ints[kTakenKey + box] = 1;
  // Raised after the payment, because the price is read from this count; raising it earlier would
  // charge for the following box.
  rec.ints[kOpenedKey] += 1;
  ctx.sendModule(kRecord);
}

void Library::onOneKey(FeatureContext& ctx) {
  const World::Player* p = ctx.world.player(ctx.connection);
  ModuleRecord& rec = ctx.module(kRecord);
  const int64_t level = at(rec, kLevelKey);
  if (!p || p->mapId != kMap || level <= 0) return say(ctx, kMsgNotInLibrary);
  std::vector<int> left;
  for (int k = 1; k <= kBoxes; ++k)
    if (at(rec, kTakenKey + k) <= 0) left.push_back(k);
  if (left.empty()) return say(ctx, kMsgNothingLeft);
  // From here to the bag check everything is worked out and tested before the first payment, so
  // those refusals have nothing to undo.
  const int64_t marks = costOfTheRest(level, at(rec, kOpenedKey), static_cast<int64_t>(left.size()));
  const int64_t paidInMarks = std::min(marks, bag_.countOf(ctx.roleId, kMark));
  // With 10 marks due, 7 held and a mark price of 5, the role pays 7 marks and 3 * 5 = 15
  // diamonds.
  const int64_t diamonds = (marks - paidInMarks) * markPrice_;
  Purse purse(shop_);
  const int64_t bound = purse.boundIngots(ctx.roleId), unbound = purse.ingots(ctx.roleId);
  if (bound + unbound < diamonds) return say(ctx, kMsgDiamondsShort);
  // Asks for one free grid per box left, whatever the counts of the awards.
  if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(left.size())) return say(ctx, kMsgBagFull);
  if (paidInMarks > 0 && !bag_.takeByType(ctx, kMark, paidInMarks)) return say(ctx, kMsgMarksShort);
  // Of 15 diamonds with 10 bound and 20 unbound, 10 come from the bound ones and 5 from the
  // others, leaving 0 and 15.
  const int64_t fromBound = std::min(bound, diamonds);
  if (fromBound > 0) purse.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
  if (diamonds > fromBound) purse.setIngots(ctx.world, ctx.roleId, unbound - (diamonds - fromBound));
  for (int k : left) {
    if (bag_.giveItem(ctx, at(rec, kItemKey + k), at(rec, kCountKey + k))) say(ctx, kMsgBagFull);
    rec.ints[kTakenKey + k] = 1;
  }
  rec.ints[kOpenedKey] += static_cast<int64_t>(left.size());
  ctx.sendModule(kRecord);
}

}  // namespace gameserver
