/*
 * Answers the martial soul and artifact requests of a role and keeps its soul level, power, shown
 * artifact and incubation slots in records_. The handlers check a request against the tables read
 * at construction, the bag and the record, and refuse before anything is changed. After that they
 * change the bag, the record or the artifact levels and send the client the new values. Souls
 * enter incubation through startGestation and leave it through onTake, while onRecycle earns the
 * power that onUpLevel spends.
 */
#include "tools/gameserver/MartialSouls.h"

#include <algorithm>
#include <set>
#include <vector>

#include "config/AttributeConsts.h"
#include "core/net/ScriptInit.h"
#include "qvgame/WuHun/WuHunRules.h"
#include "qvgame/WuHun/constData/WuHunConst.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace R = game::WuHunRules;
namespace K = game::WuHunConst;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kText = 37500;  // the first of the feature's system messages
Value uints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(L(x));
  return a;
}
// Looks the package up backwards in viewPackageType. The result 0 means that the package holds no
// souls, and the put-on, take-off and star requests use it to turn down a package number sent by
// the client.
int64_t kindOfPackage(int64_t package) {
  for (const auto& [kind, p] : K::viewPackageType)
    if (p == package) return kind;
  return 0;
}
}  // namespace

MartialSouls::MartialSouls(GameServer& server, Bag& bag, ArtifactLevels& artifacts, const std::string& resRoot)
    : server_(server), bag_(bag), artifactLevels_(artifacts) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  levels_ = tables::read(cfg + "WuHunLevelData.txt", "WuHunLevelData");
  stars_ = tables::read(cfg + "WuHunStarData.txt", "WuHunStarData");
  recycling_ = tables::read(cfg + "WuHunRecycleData.txt", "WuHunRecycleData");
  artifacts_ = tables::read(cfg + "ArtifactData.txt", "ArtifactData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  // The soul packages must go out at entry too, as the client needs them to show what is worn.
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_ATK_WUHUN);
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_DEF_WUHUN);
  registrations_.addEnterHook(server, [this](FeatureContext& c) { onEnter(c); });
  registrations_.addHandler(server, "puton_wuhun", [this](FeatureContext& c, const core::NetMessage& m) { onPutOn(c, m); });
  registrations_.addHandler(server, "putdown_wuhun", [this](FeatureContext& c, const core::NetMessage& m) { onPutDown(c, m); });
  registrations_.addHandler(server, "up_wuhun_level", [this](FeatureContext& c, const core::NetMessage& m) { onUpLevel(c, m); });
  registrations_.addHandler(server, "up_wuhun_star", [this](FeatureContext& c, const core::NetMessage& m) { onUpStar(c, m); });
  registrations_.addHandler(server, "recycle_wuhun", [this](FeatureContext& c, const core::NetMessage& m) { onRecycle(c, m); });
  registrations_.addHandler(server, "up_artifact_level", [this](FeatureContext& c, const core::NetMessage& m) { onUpArtifact(c, m); });
  registrations_.addHandler(server, "puton_shenqi", [this](FeatureContext& c, const core::NetMessage& m) { onShowArtifact(c, m); });
  registrations_.addHandler(server, "take_wuhun", [this](FeatureContext& c, const core::NetMessage& m) { onTake(c, m); });
}

// Copies the record inside withWorld, so the caller holds a snapshot that later requests don't
// change. A role without a record gets the default one, and nothing is added to records_.
MartialSouls::Record MartialSouls::record(int64_t roleId) const {
  Record out;
  server_.withWorld([&](World&) {
    auto it = records_.find(roleId);
    if (it != records_.end()) out = it->second;
  });
  return out;
}

void MartialSouls::setRecord(int64_t roleId, const Record& r) {
  server_.withWorld([&](World&) { records_[roleId] = r; });
}

int64_t MartialSouls::quality(int64_t itemType) const { return items_.get(itemType).get("name_color").asInt(); }

void MartialSouls::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

void MartialSouls::sendAttribute(FeatureContext& ctx, int attr, int64_t value) const {
  ctx.world.toWatchers(ctx.roleId, "role_attribute", {L(ctx.roleId), L(attr), L(value)});
}

// The three arrays run in parallel: position i of each describes the same slot. The map is sorted,
// so slots go out in ascending order, and an empty incubation sends three empty arrays.
void MartialSouls::sendIncubation(FeatureContext& ctx, const Record& r) const {
  std::vector<int64_t> ids, types, ends;
  for (const auto& [slot, soul] : r.incubation) ids.push_back(slot), types.push_back(soul.soulType), ends.push_back(soul.endSeconds);
  ctx.send("wuhun_pregnant_info", {uints(ids), uints(types), uints(ends)});
}

// Grids count from 1, which leaves 0 free to mean a full bag. A role without a holder has capacity
// 0 and is treated as full. With grids 1, 2 and 4 taken, the answer is 3.
int64_t MartialSouls::freeBagGrid(int64_t roleId) const {
  const auto h = bag_.holder(roleId);
  const int64_t capacity = h ? h->capacity : 0;
  const auto items = bag_.package(roleId, PT::PACKAGE_TYPE_NORMAL);
  for (int64_t g = 1; g <= capacity; ++g)
    if (!items.count(g)) return g;
  return 0;
}

void MartialSouls::onEnter(FeatureContext& ctx) {
  const Record& r = records_[ctx.roleId];
  sendAttribute(ctx, AttributeConsts::_ROLEATTRIB_WUHUN_LEVEL, r.level);
  sendAttribute(ctx, AttributeConsts::_ROLEATTRIB_WUHUN_EXP, r.power);
  sendAttribute(ctx, AttributeConsts::_ROLEATTRIB_SHOW_ARTIFACT_TYPE, r.shownArtifact);
  artifactLevels_.send(ctx);
  sendIncubation(ctx, r);
}

// The record is changed before the player is looked up, so a role that is away still gets its soul
// and sees it at the next entry through onEnter. The lowest slot that is both empty and unlocked
// at the role's level wins.
bool MartialSouls::startGestation(int64_t roleId, int64_t soulType, int64_t seconds) {
  bool started = false;
  // The clock runs in milliseconds and incubation ends in seconds: at 5,000,000 ms, a soul of 600
  // seconds ends at 5600.
  const int64_t now = server_.clockMillis() / 1000;
  server_.withWorld([&](World& w) {
    Record& r = records_[roleId];
    int64_t slot = 0;
    for (int64_t s = 1; s <= K::PreganatGrid && !slot; ++s)
      if (!r.incubation.count(s) && r.level >= K::UnLockPreganant(s)) slot = s;
    if (!slot) return;
    r.incubation[slot] = {soulType, now + seconds};
    started = true;
    World::Player* p = w.mutablePlayerByRole(roleId);
    if (!p || !p->send) return;
    std::vector<int64_t> ids, types, ends;
    for (const auto& [s, soul] : r.incubation) ids.push_back(s), types.push_back(soul.soulType), ends.push_back(soul.endSeconds);
    p->send("wuhun_award_tip", {});
    p->send("wuhun_pregnant_info", {uints(ids), uints(types), uints(ends)});
  });
  return started;
}

void MartialSouls::onPutOn(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t package = m.get("package_type").asInt(), slot = m.get("slot").asInt(), id = m.get("item_id").asInt();
  const Record& r = records_[ctx.roleId];
  const auto soul = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id);
  const int64_t kind = kindOfPackage(package);
  // The integer division accepts item types 4300000 to 4399999. The soul's kind must also match
  // the target package, so an attack soul can't be worn among the defence souls.
  if (!soul || (soul->second.type / 100000) != 43 || !kind || R::kindOf(soul->second.type) != kind)
    return refuse(ctx, m, errorNo(Refusal::MartialSoulNotHeld), kText);
  if (slot < 1 || slot > K::EquipGridNum || R::slotLocked(slot, r.level))
    return refuse(ctx, m, errorNo(Refusal::MartialSoulSlotLocked), kText + 1);
  // A soul already in the slot goes back to the bag where the new one was.
  bag_.move(ctx, PT::PACKAGE_TYPE_NORMAL, id, package, slot);
  // What is worn has changed, so the attributes are worked out again after the move.
  bag_.refreshAttributes(ctx);
}

void MartialSouls::onPutDown(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t package = m.get("package_type").asInt(), slot = m.get("slot").asInt();
  if (!kindOfPackage(package)) return refuse(ctx, m, errorNo(Refusal::MartialSoulSlotEmpty), kText + 2);
  const auto worn = bag_.package(ctx.roleId, package);
  auto it = worn.find(slot);
  if (it == worn.end()) return refuse(ctx, m, errorNo(Refusal::MartialSoulSlotEmpty), kText + 2);
  // The target grid is chosen here, because a move onto a taken grid would be a swap and not a
  // plain take-off.
  const int64_t grid = freeBagGrid(ctx.roleId);
  if (!grid) return refuse(ctx, m, errorNo(Refusal::MartialSoulBagFull), kText + 11);
  bag_.move(ctx, package, it->second.id, PT::PACKAGE_TYPE_NORMAL, grid);
  bag_.refreshAttributes(ctx);
}

void MartialSouls::onUpLevel(FeatureContext& ctx, const core::NetMessage& m) {
  Record& r = records_[ctx.roleId];
  // The cost stands in the row of the level to be reached, so a missing next row ends the levels
  // just as HouseMaxLevel does.
  if (r.level >= K::HouseMaxLevel || !levels_.get(r.level + 1).isTable())
    return refuse(ctx, m, errorNo(Refusal::MartialSoulLevelTop), kText + 3);
  const int64_t need = levels_.get(r.level + 1).get("req_exp").asInt();
  if (r.power < need) return refuse(ctx, m, errorNo(Refusal::MartialSoulPowerShort), kText + 4);
  // Power beyond the cost is kept: 500 power against a cost of 300 leaves 200 for the next level.
  r.power -= need;
  ++r.level;
  sendAttribute(ctx, AttributeConsts::_ROLEATTRIB_WUHUN_EXP, r.power);
  sendAttribute(ctx, AttributeConsts::_ROLEATTRIB_WUHUN_LEVEL, r.level);
}

void MartialSouls::onUpStar(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t package = m.get("package_type").asInt(), id = m.get("item_id").asInt();
  // An unknown package gives an empty optional, so it shares the refusal of a soul that isn't
  // there.
  const auto soul = kindOfPackage(package) ? bag_.itemOf(ctx.roleId, package, id) : std::nullopt;
  if (!soul) return refuse(ctx, m, errorNo(Refusal::MartialSoulNotHeld), kText);
  const int64_t type = soul->second.type;
  const int64_t q = quality(type);
  auto it = soul->second.data.find(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_WUHUN_STAR_LEVEL);
  // A soul that has never been raised carries no star entry and counts as star 0, so its first
  // rise reads row 1.
  const int64_t star = it == soul->second.data.end() ? 0 : it->second;
  const Value next = stars_.get(type).get(star + 1);
  if ((q != 6 && q != 7) || star >= K::MAX_STAR || !next.isTable())
    return refuse(ctx, m, errorNo(Refusal::MartialSoulStarTop), kText + 5);
  const int64_t material = next.get("req_item_type").asInt(), count = next.get("req_num").asInt();
  // Taking the material is the last check, after the quality, the star limit and the next row have
  // passed. A refusal for any of those therefore costs nothing.
  if (bag_.countOf(ctx.roleId, material) < count || !bag_.takeByType(ctx, material, count))
    return refuse(ctx, m, errorNo(Refusal::MartialSoulStarShort), kText + 6);
  bag_.setData(ctx, package, id, game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_WUHUN_STAR_LEVEL, star + 1);
  bag_.refreshAttributes(ctx);
}

void MartialSouls::onRecycle(FeatureContext& ctx, const core::NetMessage& m) {
  const std::vector<int64_t> ids = m.intList("item_ids");
  if (ids.empty() || ids.size() > K::RECYCLE_BATCH) return refuse(ctx, m, errorNo(Refusal::MartialSoulRecycleBatch), kText + 7);
  // All or nothing: every id is a distinct bag soul of the role with a recycling row.
  std::set<int64_t> seen;
  int64_t gain = 0;
  for (int64_t id : ids) {
    const auto soul = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id);
    // insert reports false for an id already seen, so a soul named twice can't be paid for twice.
    // One bad id refuses the whole batch.
    if (!seen.insert(id).second || !soul || !recycling_.get(soul->second.type).isTable())
      return refuse(ctx, m, errorNo(Refusal::MartialSoulNotRecyclable), kText + 8);
    gain += recycling_.get(soul->second.type).get("award_exp").asInt();
  }
  // Removal waits for a second loop, when the whole batch has passed and gain is complete.
  for (int64_t id : ids) bag_.remove(ctx, PT::PACKAGE_TYPE_NORMAL, id);
  Record& r = records_[ctx.roleId];
  r.power += gain;
  sendAttribute(ctx, AttributeConsts::_ROLEATTRIB_WUHUN_EXP, r.power);
}

void MartialSouls::onUpArtifact(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t type = m.get("type").asInt();
  Record& r = records_[ctx.roleId];
  const Value rows = artifacts_.get(type);
  // Level 0 is an artifact not yet activated, so its activation is simply the step to row 1 and
  // needs no code of its own.
  const int64_t level = artifactLevels_.level(ctx.roleId, type);
  // A type ends at its own last row.
  const Value next = rows.get(level + 1);
  if (!next.isTable()) return refuse(ctx, m, errorNo(Refusal::ArtifactTop), kText + 9);
  const int64_t material = next.get("req_item_type").asInt(), count = next.get("req_item_num").asInt();
  // The order matters: takeByType runs last, once the soul level and the count are known to
  // suffice, because it is the call that spends.
  if (r.level < next.get("req_level").asInt() || bag_.countOf(ctx.roleId, material) < count ||
      !bag_.takeByType(ctx, material, count))
    return refuse(ctx, m, errorNo(Refusal::ArtifactShort), kText + 10);
  artifactLevels_.set(ctx.roleId, type, level + 1);
  artifactLevels_.send(ctx);
}

void MartialSouls::onShowArtifact(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t type = m.get("type").asInt();
  Record& r = records_[ctx.roleId];
  // Type 0 skips the level check, since it hides the artifact and there is nothing to own.
  if (type != 0 && artifactLevels_.level(ctx.roleId, type) <= 0)
    return refuse(ctx, m, errorNo(Refusal::ArtifactInactive), kText + 12);
  r.shownArtifact = type;
  sendAttribute(ctx, AttributeConsts::_ROLEATTRIB_SHOW_ARTIFACT_TYPE, type);
}

void MartialSouls::onTake(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t slot = m.get("slot").asInt();
  Record& r = records_[ctx.roleId];
  auto it = r.incubation.find(slot);
  // A soul is ripe from its end second on: an end of 5600 is refused at 5,599,999 ms and accepted
  // at 5,600,000 ms.
  if (it == r.incubation.end() || it->second.endSeconds > ctx.nowMs / 1000)
    return refuse(ctx, m, errorNo(Refusal::IncubationNotRipe), kText + 13);
  // Room is checked before the add, because the incubation entry is erased right after it.
  if (!freeBagGrid(ctx.roleId)) return refuse(ctx, m, errorNo(Refusal::MartialSoulBagFull), kText + 11);
  const auto h = bag_.holder(ctx.roleId);
  bag_.add(ctx, PT::PACKAGE_TYPE_NORMAL, it->second.soulType, {}, h ? h->capacity : 0);
  // Erased last, since the add still reads the soul type through this iterator.
  r.incubation.erase(it);
  sendIncubation(ctx, r);
}

}  // namespace gameserver
