/*
 * Answers four client requests that make a piece of equipment grow: a new item type, a higher
 * spirit-link level, a fresh roll of its premium attributes, and conversion into a war outfit.
 * Each handler takes the same path: it finds the piece in the role's bag, looks up the table row
 * of the step, refuses on a failed check, takes the cost, and only then changes the piece through
 * the bag and refreshes the role's attributes. A refused request therefore leaves the piece as it
 * was. The handlers share the tables read in the constructor and one roll state that moves on with
 * each roll.
 */
#include "tools/gameserver/LegendEquip.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/net/ScriptInit.h"
#include "qvgame/LegendEquip/LegendEquipRules.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;

constexpr int64_t kMergeCountType = 5013;

// The packages whose pieces grow here, and a piece's level by its family:
// legend pieces carry it in their level digits, mount and wing god
// equipment in their own.
bool growsHere(int64_t package) {
  return package == PT::PACKEGE_TYPE_lEGEND_EQUIP || package == PT::PACKEGE_TYPE_HORSE_EQUIP ||
         package == PT::PACKAGE_TYPE_WING_EQUIP;
}
// The leading digits of the type must match the package: 14xxxxx for legend pieces, 62xxxxx for
// mount and 63xxxxx for wing equipment. Type 6212340 gives 62 % 10 = 2 and a first digit of 6, so
// it fits the mount package.
bool fitsPackage(int64_t package, int64_t type) {
  if (package == PT::PACKEGE_TYPE_lEGEND_EQUIP) return type / 100000 == 14;
  if (package == PT::PACKEGE_TYPE_HORSE_EQUIP) return type / 100000 % 10 == 2 && type / 1000000 == 6;
  if (package == PT::PACKAGE_TYPE_WING_EQUIP) return type / 100000 % 10 == 3 && type / 1000000 == 6;
  return false;
}
// Both forms read the hundreds and tens digits and drop the last one: 1400123 gives 123 / 10 = 12,
// and 6200153 gives 620015 % 100 = 15.
int64_t pieceLevel(int64_t type) { return type / 100000 == 14 ? type % 1000 / 10 : type / 10 % 100; }
// Lists in a Value count from 1. Anything that is not a table gives an empty vector, so a missing
// column or argument reads as no entries.
std::vector<int64_t> ints(const Value& list) {
  std::vector<int64_t> out;
  for (int64_t i = 1; list.isTable() && i <= static_cast<int64_t>(list.size()); ++i) out.push_back(list.get(i).asInt());
  return out;
}
}  // namespace

LegendEquip::LegendEquip(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  upgrades_ = tables::read(cfg + "ItemUpgradeData.txt", "ItemUpgradeData");
  superLevels_ = tables::read(cfg + "SuperLevelData.txt", "SuperLevelData");
  stages_ = tables::read(cfg + "SuperAttrStageData.txt", "SuperAttrStageData");
  superAttrs_ = tables::read(cfg + "SuperAttrData.txt", "SuperAttrData");
  refining_ = tables::read(cfg + "LegendCLData.txt", "LegendCLData");
  battle_ = tables::read(cfg + "BattleEquipMergeData.txt", "BattleEquipMergeData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  bag.alsoSendAtEntry(PT::PACKEGE_TYPE_HORSE_EQUIP);
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_WING_EQUIP);
  // The handlers capture this, so the object must stay at one address while they are registered.
  // The tables are read before this point, so a handler finds them loaded.
  registrations_.addHandler(server, "item_upgrade", [this](FeatureContext& c, const core::NetMessage& m) { onUpgrade(c, m); });
  registrations_.addHandler(server, "up_super_level", [this](FeatureContext& c, const core::NetMessage& m) { onSuperLevel(c, m); });
  registrations_.addHandler(server, "reset_super_attr", [this](FeatureContext& c, const core::NetMessage& m) { onRefine(c, m); });
  registrations_.addHandler(server, "item_battle_equip", [this](FeatureContext& c, const core::NetMessage& m) { onBattleEquip(c, m); });
}

void LegendEquip::setMergeCount(int64_t count) {
  // The record starts empty, so it carries the count under key 1 and nothing else.
  ModuleRecord rec;
  rec.ints[1] = count;
  server_.setSystemData(kMergeCountType, rec);
}

// Integer division grants on even levels: level 3 gives 1, level 4 gives 2, and from level 10 on
// the cap of 5 holds.
int64_t LegendEquip::premiumFor(int64_t superLevel) { return std::min<int64_t>(kMaxPremium, superLevel / 2); }

// A linear congruential step whose modulus is the wraparound of uint64_t, so seed_ must stay
// unsigned. The shift keeps the upper 31 bits, which makes the result non-negative and fit for the
// % of the callers.
int64_t LegendEquip::nextRoll() {
  seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<int64_t>(seed_ >> 33);
}

// The level picks a stage, the stage picks the attribute rows, and those of the role's job with a
// key other than avoidKey take part in the draw. The result packs value and key as value * 1000 +
// key, so key 7 with value 250 becomes 250007; keys must stay below 1000 to be read back. It is -1
// when no row is left.
int64_t LegendEquip::rollPremium(int64_t superLevel, int64_t job, int64_t avoidKey) {
  const Value stage = stages_.get(superLevel).get("stage");
  std::vector<Value> rows;
  tables::eachRow(superAttrs_.get(stage.asInt()), [&](const core::Key&, const Value& row) {
    if (row.get("prof").asInt() == job && row.get("attr_type").asInt() != avoidKey) rows.push_back(row);
  });
  if (rows.empty()) return -1;
  const Value row = rows[static_cast<size_t>(nextRoll()) % rows.size()];
  // Raising hi to at least lo keeps the modulus below at 1 or more. With lo 10 and hi 14, a roll
  // of 23 gives 10 + 23 % 5 = 13, both ends included.
  const int64_t lo = row.get("min_value").asInt(), hi = std::max(lo, row.get("max_value").asInt());
  const int64_t value = lo + nextRoll() % (hi - lo + 1);
  return value * 1000 + row.get("attr_type").asInt();
}

// The result is a copy to read from; changes to the piece itself go through bag_.rework. When it
// is empty the refusal has been sent already, so callers just return.
std::optional<Bag::Item> LegendEquip::namedPiece(FeatureContext& ctx, const core::NetMessage& m, bool advancing) const {
  const int64_t package = m.at(0).asInt(), itemId = m.at(1).asInt();
  const auto piece = ctx.roleId ? bag_.itemOf(ctx.roleId, package, itemId) : std::nullopt;
  if (!growsHere(package) || !piece || !fitsPackage(package, piece->second.type)) {
    ctx.refused(m.id, Refusal::NoSuchPiece);
    return std::nullopt;
  }
  if (advancing && pieceLevel(piece->second.type) < 10) {
    ctx.refused(m.id, Refusal::BelowAdvance);
    return std::nullopt;
  }
  return piece->second;
}

void LegendEquip::onUpgrade(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const int64_t package = m.at(0).asInt(), itemId = m.at(1).asInt();
  const auto piece = namedPiece(ctx, m, false);
  if (!piece) return;
  const Value row = upgrades_.get(piece->type);
  const int64_t target = row.get("target_itemtype").asInt();
  // A row that names no target, or the piece's own type, ends the chain, so nothing is charged for
  // a step that changes nothing.
  if (!row.isTable() || target == 0 || target == piece->type) return refuse(Refusal::NoNextStep);
  // The cost, and the stacks the client names: each the role's own bag item of a material, named once.
  std::map<int64_t, int64_t> need;
  const std::vector<int64_t> ids = ints(row.get("req_id")), nums = ints(row.get("req_num"));
  // An id listed twice adds up, and an id without a number counts as 1: ids {A, A} with nums {2}
  // need 3 of A.
  for (size_t i = 0; i < ids.size(); ++i) need[ids[i]] += i < nums.size() ? nums[i] : 1;
  std::map<int64_t, int64_t> offered;
  std::set<int64_t> seen;
  for (int64_t id : ints(m.at(2))) {
    const auto stack = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id);
    // The insert stands last, so an id is marked as seen once it has proved to be a needed
    // material. Naming the same stack twice is refused, as its count would otherwise be added
    // twice.
    if (!stack || !need.count(stack->second.type) || !seen.insert(id).second) return refuse(Refusal::NotAMaterial);
    offered[stack->second.type] += stack->second.count;
  }
  for (const auto& [type, count] : need)
    if (offered[type] < count) return refuse(Refusal::TooFewMaterials);
  // The payment gets types and counts, not the stack ids named by the client; those served to
  // check the offer. It must succeed before the type changes.
  if (!bag_.takeItems(ctx, need)) return refuse(Refusal::TooFewMaterials);
  bag_.rework(ctx, package, itemId, [&](Bag::Item& item) { item.type = target; });
  bag_.refreshAttributes(ctx);
}

void LegendEquip::onSuperLevel(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const int64_t package = m.at(0).asInt(), itemId = m.at(1).asInt();
  const auto piece = namedPiece(ctx, m, true);
  if (!piece) return;
  const Bag::Item& item = *piece;
  const auto held = item.data.find(FD::ITEM_FIEDL_DATA_SUPER_LEVEL);
  const int64_t level = held == item.data.end() ? 0 : held->second;
  const Value row = superLevels_.get(game::LegendEquipRules::posType(item.type)).get(level + 1);
  if (!row.isTable()) return refuse(Refusal::NoNextStep);
  // The look holds job and sex as two digits: 31 is job 3, sex 1. Without a role both fall back to
  // 1.
  const int64_t job = ctx.role ? ctx.role->look / 10 : 1, sex = ctx.role ? ctx.role->look % 10 : 1;
  const int64_t cost = game::LegendEquipRules::adaptToPlayer(row.get("req_item_type").asInt(), job, sex), count = row.get("req_item_num").asInt();
  if (count > 0 && !bag_.takeByType(ctx, cost, count)) return refuse(Refusal::TooFewMaterials);
  bag_.rework(ctx, package, itemId, [&](Bag::Item& it) {
    it.data[FD::ITEM_FIEDL_DATA_SUPER_LEVEL] = level + 1;
    // Fills the piece up to the count its new level grants: going from 3 to 4 with one attribute
    // held rolls one more. A piece that lags behind catches up here, and one that holds more keeps
    // them. The break ends the loop when no row fits, since the size would not grow.
    while (static_cast<int64_t>(it.attrs.size()) < premiumFor(level + 1)) {
      const int64_t rolled = rollPremium(level + 1, job, -1);
      if (rolled < 0) break;
      it.attrs.push_back(rolled);
    }
  });
  bag_.refreshAttributes(ctx);
}

void LegendEquip::onRefine(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const int64_t package = m.at(0).asInt(), itemId = m.at(1).asInt();
  const auto piece = namedPiece(ctx, m, true);
  if (!piece) return;
  const Bag::Item& item = *piece;
  const int64_t k = static_cast<int64_t>(item.attrs.size());
  if (k == 0) return refuse(Refusal::NoPremium);
  // One lock per attribute the piece holds, 0 or 1, and one attribute at least left to roll.
  const std::vector<int64_t> locks = ints(m.at(2));
  if (static_cast<int64_t>(locks.size()) != k) return refuse(Refusal::BadLocks);
  int64_t locked = 0;
  for (int64_t l : locks) {
    if (l != 0 && l != 1) return refuse(Refusal::BadLocks);
    locked += l;
  }
  // With every attribute locked there would be a cost and nothing to roll.
  if (locked >= k) return refuse(Refusal::BadLocks);
  // The cost: the position's reset items by the attribute count (more per lock) and the common material.
  const std::vector<int64_t> resets = ints(refining_.get("x_reset_consume_it").get(game::LegendEquipRules::posType(item.type)));
  if (resets.empty()) return refuse(Refusal::NoNextStep);
  // Three attributes with one lock cost entry 3 of the reset numbers plus entry 1 of the lock
  // numbers, for each reset item; if those are 4 and 2, that is 6 of each.
  int64_t per = refining_.get("x_reset_consume_num").get(k).asInt();
  if (locked > 0) per += refining_.get("x_lock_consume_num").get(locked).asInt();
  std::map<int64_t, int64_t> take;
  for (int64_t r : resets) take[r] += per;
  if (const int64_t common = refining_.get("cl_costItem").asInt(); common > 0)
    take[common] += refining_.get("cl_ss_num").get(k).asInt();
  if (!bag_.takeItems(ctx, take)) return refuse(Refusal::TooFewMaterials);
  const int64_t level = item.data.count(FD::ITEM_FIEDL_DATA_SUPER_LEVEL) ? item.data.at(FD::ITEM_FIEDL_DATA_SUPER_LEVEL) : 0;
  const int64_t job = ctx.role ? ctx.role->look / 10 : 1;
  bag_.rework(ctx, package, itemId, [&](Bag::Item& it) {
    for (size_t j = 0; j < it.attrs.size(); ++j) {
      if (locks[j] == 1) continue;
      // The remainder is the key of the old attribute (250007 gives 7), so the new roll lands on a
      // different key. Keys in the piece's other slots are not excluded. A result of -1 leaves the
      // old attribute in place.
      const int64_t rolled = rollPremium(level, job, it.attrs[j] % 1000);
      if (rolled >= 0) it.attrs[j] = rolled;
    }
  });
  bag_.refreshAttributes(ctx);
}

void LegendEquip::onBattleEquip(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const int64_t itemId = m.at(0).asInt();
  // The item id is the first argument here and the package is fixed, so namedPiece, which reads
  // the package first, does not apply.
  const auto piece = ctx.roleId ? bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_EQUIP_NORMAL, itemId) : std::nullopt;
  if (!piece) return refuse(Refusal::NoSuchPiece);
  const Value row = battle_.get(piece->second.type);
  if (!row.isTable()) return refuse(Refusal::NoNextStep);
  // Only pieces of eleven turns or more become war outfits.
  if (items_.get(piece->second.type).get("level_require").asInt() < kOutfitGrade) return refuse(Refusal::BelowOutfitGrade);
  const auto level = piece->second.data.find(FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL);
  // The level is set to 1 below, so a second request for the same piece stops here before anything
  // is taken.
  if (level != piece->second.data.end() && level->second >= 1) return refuse(Refusal::ConvertedAlready);
  if (!bag_.takeByType(ctx, row.get("req_itemtype").asInt(), row.get("req_itemtype_num").asInt()))
    return refuse(Refusal::TooFewMaterials);
  bag_.setData(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, itemId, FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL, 1);
  bag_.refreshAttributes(ctx);
}

}  // namespace gameserver
