/*
 * Upgrades worn god pieces from table rows, with a separate path for the hot-blood tiers.
 * onUpgrade decodes the requested id, checks it against the role and hands the higher tiers to
 * onHotBlood. Both paths finish their own checks before calling takeFragments, because that call
 * spends fragments or ingots and nothing after it refuses. The worn slot is then changed, and
 * attributes are refreshed last.
 */
#include "tools/gameserver/GodEquip.h"

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include <algorithm>

#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
// Only position 2 carries a sex digit in its upgrade id; other positions have 0 there.
bool sexMatched(int64_t position) { return position == 2; }
// The type needs 1 as its millions part and 4 as its hundred-thousands digit, as in 1400130.
bool isGod(int64_t type) { return type / 1000000 == 1 && type % 1000000 / 100000 == 4; }
// Among god pieces, a hundreds digit of 7 or more marks hot blood: 1400760 qualifies, 1400130 does
// not.
bool isHotBlood(int64_t type) { return isGod(type) && type % 1000 / 100 >= 7; }
constexpr int64_t kHotBloodFirst = 6;
// The tier is the tens digit alone, so 1400130 is tier 3 and the result stays within 0 to 9.
int64_t tierOf(int64_t type) { return type % 100 / 10; }
}  // namespace

GodEquip::GodEquip(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  // An empty resRoot falls back to the root ScriptInit gives.
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  upgrades_ = tables::read(cfg + "GodItemUpgradeData.txt", "GodItemUpgradeData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addHandler(server, "god_item_upgrade", [this](FeatureContext& c, const core::NetMessage& m) { onUpgrade(c, m); });
  registrations_.addEnterHook(server, [](FeatureContext& c) { c.send("sz_info", {}); });
}

void GodEquip::onUpgrade(FeatureContext& ctx, const core::NetMessage& m) {
  if (!ctx.role) return ctx.refused(m.id, Refusal::NoSuchUpgrade);
  const int64_t id = m.get("id").asInt(), named = m.get("item_id").asInt();
  const int64_t job = ctx.role->look / 10, sex = ctx.role->look % 10;
  const int64_t position = id / 100 % 10, tier = id % 100;
  // A role with look 21 has job 2 and sex 1. For position 2, tier 3 its id is 20000 + 1000 + 200 +
  // 3 = 21203; for position 1 it is 20103.
  const int64_t expected = job * 10000 + (sexMatched(position) ? sex : 0) * 1000 + position * 100 + tier;
  const Value row = upgrades_.get(id);
  if (id != expected || !row.isTable()) return ctx.refused(m.id, Refusal::NoSuchUpgrade);
  if (tier >= kHotBloodFirst) return onHotBlood(ctx, m, row, position, tier);
  // The piece named must be the god piece worn in the slot at the tier below; with none worn, the slot's first tier.
  const auto worn = bag_.package(ctx.roleId, PT::PACKAGE_TYPE_EQUIP_NORMAL);
  const auto there = worn.find(position);
  // A worn hot-blood piece does not count as held here, so it is treated like an ordinary piece in
  // the slot.
  const bool holdsGod = there != worn.end() && isGod(there->second.type) && !isHotBlood(there->second.type);
  // A worn tier 3 piece accepts only tier 4, named by its item id. With none held the name must be
  // 1, and the tier 0 for position 1 or 1 for other positions.
  if (holdsGod ? (named != there->second.id || tierOf(there->second.type) + 1 != tier)
               : (named != 1 || tier != (position == 1 ? 0 : 1)))
    return ctx.refused(m.id, Refusal::NotTheWornPiece);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  const int64_t level = p ? p->level : ctx.role->level, rebirths = rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
  const int64_t req = row.get("req_level").asInt();
  // One column holds two kinds of condition: 2000 asks for 2 rebirths, while 80 asks for level 80.
  if (req >= 1000 ? rebirths < req / 1000 : level < req) return ctx.refused(m.id, Refusal::GodEquipLevelLow);
  // The displaced piece needs a free grid, which must be known before any fragments are spent.
  if (!holdsGod && there != worn.end() && bag_.freeGrids(ctx.roleId) <= 0) return ctx.refused(m.id, Refusal::BagFull);
  if (!takeFragments(ctx, m, row.get("req_item_num").asInt())) return ctx.refused(m.id, Refusal::FragmentsShort);
  const int64_t target = row.get("target_equip").asInt();
  if (holdsGod) {
    // Only the type changes, so the piece stays in its slot and keeps its other item data.
    bag_.rework(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, there->second.id, [target](Bag::Item& i) { i.type = target; });
  } else if (there != worn.end()) {
    // An ordinary piece in the slot goes back into the bag first.
    const Bag::Item off = there->second;
    // The slot is emptied before the new piece is added at the same position. The copy in off
    // keeps the old item's data past its removal.
    bag_.remove(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, off.id);
    bag_.putIn(ctx, off);
    bag_.add(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, target, {}, 0, position);
  } else {
    bag_.add(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, target, {}, 0, position);
  }
  bag_.refreshAttributes(ctx);
  ctx.send("sz_info", {});
}

// A hot-blood upgrade: the named piece is the hot-blood piece worn in the
// slot at the tier below (1 with none worn, for the first hot-blood tier),
// and the bag piece named as consumed is of the row's kind; both the
// fragments and that piece are taken.
void GodEquip::onHotBlood(FeatureContext& ctx, const core::NetMessage& m, const Value& row, int64_t position, int64_t tier) {
  const int64_t named = m.get("item_id").asInt(), consumedId = m.get("consume_id").asInt();
  const auto worn = bag_.package(ctx.roleId, PT::PACKAGE_TYPE_EQUIP_NORMAL);
  const auto there = worn.find(position);
  // An ordinary god piece counts as none worn here; the first hot-blood tier then sends it back to
  // the bag.
  const bool holdsHot = there != worn.end() && isHotBlood(there->second.type);
  if (holdsHot ? (named != there->second.id || tierOf(there->second.type) + 1 != tier) : (named != 1 || tier != kHotBloodFirst))
    return ctx.refused(m.id, Refusal::NotTheWornPiece);
  // The consumed piece must lie in the normal bag, not among the worn equipment, and match the
  // row's kind exactly.
  const auto consumed = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, consumedId);
  if (!consumed || consumed->second.type != row.get("req_equip").asInt())
    return ctx.refused(m.id, Refusal::HotBloodPieceMissing);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  const int64_t level = p ? p->level : ctx.role->level, rebirths = rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
  const int64_t req = row.get("req_level").asInt();
  if (req >= 1000 ? rebirths < req / 1000 : level < req) return ctx.refused(m.id, Refusal::GodEquipLevelLow);
  if (!takeFragments(ctx, m, row.get("req_item_num").asInt())) return ctx.refused(m.id, Refusal::FragmentsShort);
  // Removed only once the fragments are paid, so a refusal above costs the player nothing.
  bag_.remove(ctx, PT::PACKAGE_TYPE_NORMAL, consumedId);
  const int64_t target = row.get("target_equip").asInt();
  if (holdsHot) {
    bag_.rework(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, there->second.id, [target](Bag::Item& i) { i.type = target; });
  } else {
    if (there != worn.end()) {
      // What the slot held goes back into the bag, where the consumed piece left room.
      const Bag::Item off = there->second;
      bag_.remove(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, off.id);
      bag_.putIn(ctx, off);
    }
    bag_.add(ctx, PT::PACKAGE_TYPE_EQUIP_NORMAL, target, {}, 0, position);
  }
  bag_.refreshAttributes(ctx);
  ctx.send("sz_info", {});
}

bool GodEquip::takeFragments(FeatureContext& ctx, const core::NetMessage& m, int64_t need) {
  need = std::max<int64_t>(need, 0);
  // held is capped at the need. Needing 10 with 4 in the bag gives held 4 and short 6; with 15 it
  // gives 10 and 0.
  const int64_t held = std::min(bag_.countOf(ctx.roleId, kFragment), need), shortBy = need - held;
  if (shortBy > 0) {
    if (m.get("auto_buy").asInt() != 1 || !shop_) return false;
    Purse purse(*shop_);
    const int64_t price = items_.get(kFragment).get("price_gold").asInt();
    // Six short at a price of 5 cost 30 ingots. A price of 0 or less refuses the purchase instead
    // of giving fragments away.
    if (price <= 0 || purse.ingots(ctx.roleId) < shortBy * price) return false;
    // Held fragments go first, so a failure here leaves the ingots untouched.
    if (held > 0 && !bag_.takeItems(ctx, {{kFragment, held}})) return false;
    // Bought fragments never enter the bag; only their price is deducted.
    purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - shortBy * price);
    return true;
  }
  // A need of 0 succeeds without touching the bag.
  return need == 0 || bag_.takeItems(ctx, {{kFragment, need}});
}

}  // namespace gameserver
