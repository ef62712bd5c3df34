/*
 * Keeps the divine-power levels of the roles and uses them as gates for equipment. Power levels
 * gate the god-soul pieces, and the lowest level of a complete god-soul set in turn gates the holy
 * pieces, so the handlers read both levels_ and the bag's worn packages. Gates are checked before
 * the bag or levels_ is changed. Wear, upgrade and formula requests that concern neither kind of
 * piece go on to the handler registered earlier. mu_ guards levels_ alone, and level() and
 * levels() lock it themselves, so their callers must not hold it.
 */
#include "tools/gameserver/HolyEquip.h"

#include <algorithm>
#include <set>

#include "core/net/ScriptInit.h"
#include "qvgame/ShengZhuang/constData/ShengZhuangConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace SZ = game::ShengZhuangConst;
using L = long long;

// An item type carries its kind, set, slot and level in its decimal digits: 12305040 splits into
// kind 12, set 3, slot 5 and level 4. The last digit is dropped.
int64_t pieceLevel(int64_t t) { return t % 1000 / 10; }
int64_t pieceSet(int64_t t) { return t % 1000000 / 100000; }
int64_t pieceSlot(int64_t t) { return t % 100000 / 1000; }
// The table lists count from 1, so entry 1 is the first; a missing or empty list gives the
// fallback.
int64_t first(const Value& list, int64_t fallback) {
  return list.isTable() && list.size() > 0 ? list.get(int64_t{1}).asInt() : fallback;
}
// The god-soul set whose package this is, or 0.
int64_t soulSetOf(int64_t package) {
  // The table maps set to package, so the reverse lookup walks it. onWear and onUpgrade take the 0
  // for "not one of ours", so 0 can't be used as a set number.
  for (const auto& [set, pkg] : SZ::SH_PACKAGES())
    if (pkg == package) return set;
  return 0;
}
int64_t holySetOf(int64_t package) {
  for (const auto& [set, pkg] : SZ::SJ_PACKAGE_TYPE())
    if (pkg == package) return set;
  return 0;
}
Value uints(const std::vector<int64_t>& v) {
  Value out = Value::array();
  for (int64_t x : v) out.push(Value(static_cast<L>(x)));
  return out;
}
}  // namespace

std::optional<Refusal> checkOffered(const Bag& bag, int64_t roleId, const Value& ids, const std::map<int64_t, int64_t>& need) {
  std::map<int64_t, int64_t> offered;
  std::set<int64_t> seen;
  // When ids is not a table the loop is skipped, nothing counts as offered, and a positive need
  // ends as TooFewMaterials.
  for (int64_t i = 1; ids.isTable() && i <= static_cast<int64_t>(ids.size()); ++i) {
    const int64_t id = ids.get(i).asInt();
    const auto stack = bag.itemOf(roleId, PT::PACKAGE_TYPE_NORMAL, id);
    // The insert fails for an id already seen, so naming one stack twice can't count it twice. One
    // bad id refuses the whole request.
    if (!stack || !need.count(stack->second.type) || !seen.insert(id).second) return Refusal::NotAMaterial;
    // The whole stack counts: stacks of 3 and 4 of one type offer 7 and meet a need of 5.
    offered[stack->second.type] += stack->second.count;
  }
  for (const auto& [type, count] : need)
    if (offered[type] < count) return Refusal::TooFewMaterials;
  return std::nullopt;
}

std::optional<Refusal> raiseWorn(Bag& bag, FeatureContext& ctx, int64_t package, int64_t itemId, const Value& row,
                                 const Value& ids) {
  // Only the first entry of each list is charged; a row without req_num costs one item.
  const std::map<int64_t, int64_t> cost = {{first(row.get("req_id"), 0), first(row.get("req_num"), 1)}};
  if (const auto why = checkOffered(bag, ctx.roleId, ids, cost)) return why;
  // The payment comes before the rework, so a failed payment leaves the piece as it was.
  if (!bag.takeItems(ctx, cost)) return Refusal::TooFewMaterials;
  const int64_t target = row.get("target_itemtype").asInt();
  bag.rework(ctx, package, itemId, [&](Bag::Item& item) { item.type = target; });
  bag.refreshAttributes(ctx);
  return std::nullopt;
}

HolyEquip::HolyEquip(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  powers_ = tables::read(cfg + "SLPowerData.txt", "SLPowerData");
  upgrades_ = tables::read(cfg + "ItemUpgradeData.txt", "ItemUpgradeData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  for (const auto& [set, pkg] : SZ::SH_PACKAGES()) bag.alsoSendAtEntry(pkg);
  for (const auto& [set, pkg] : SZ::SJ_PACKAGE_TYPE()) bag.alsoSendAtEntry(pkg);
  // The handlers present so far are fetched before this class adds its own under the same names;
  // fetched afterwards, the fall-through would lead back into this class.
  nextWear_ = server.handler("wear_equip");
  nextUpgrade_ = server.handler("item_upgrade");
  nextFormula_ = server.handler("item_formula");
  registrations_.addHandler(server, "sl_power_up_level", [this](FeatureContext& c, const core::NetMessage& m) { onUpLevel(c, m); });
  registrations_.addHandler(server, "wear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });
  registrations_.addHandler(server, "item_upgrade", [this](FeatureContext& c, const core::NetMessage& m) { onUpgrade(c, m); });
  registrations_.addHandler(server, "item_formula", [this](FeatureContext& c, const core::NetMessage& m) { onFormula(c, m); });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { sendLevels(ctx); });
}

void HolyEquip::setLevels(int64_t roleId, std::map<int64_t, int64_t> levels) {
  // Replaces the role's whole map: a type left out reads as 0 from then on. The client is not told
  // here.
  std::lock_guard<std::mutex> lock(mu_);
  levels_[roleId] = std::move(levels);
}

std::map<int64_t, int64_t> HolyEquip::levels(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  const auto it = levels_.find(roleId);
  return it == levels_.end() ? std::map<int64_t, int64_t>{} : it->second;
}

int64_t HolyEquip::level(int64_t roleId, int64_t type) const {
  const auto all = levels(roleId);
  const auto it = all.find(type);
  return it == all.end() ? 0 : it->second;
}

void HolyEquip::sendLevels(FeatureContext& ctx) const {
  std::vector<int64_t> types, values;
  // Types without a stored level are sent as 0, so the two lists stay parallel and have the same
  // length for every role.
  for (int64_t t = 1; t <= SZ::SL_TYPE_MAX; ++t) types.push_back(t), values.push_back(level(ctx.roleId, t));
  ctx.send("sl_power_info", {uints(types), uints(values)});
}

int64_t HolyEquip::soulSuitLevel(int64_t roleId, int64_t set) const {
  const auto pkg = SZ::SH_PACKAGES().find(set);
  if (pkg == SZ::SH_PACKAGES().end()) return 0;
  const auto worn = bag_.package(roleId, pkg->second);
  // -1 marks that no slot has been read yet. Slot levels 4, 3 and 5 give 3, while a single empty
  // slot ends the search with 0, however high the others are.
  int64_t lowest = -1;
  for (int64_t slot = 1; slot <= SZ::SH_POS(set); ++slot) {
    const auto it = worn.find(slot);
    if (it == worn.end()) return 0;
    lowest = lowest < 0 ? pieceLevel(it->second.type) : std::min(lowest, pieceLevel(it->second.type));
  }
  return std::max<int64_t>(lowest, 0);
}

std::pair<int64_t, int64_t> HolyEquip::requirementOf(int64_t itemType) const {
  // A value of 3005 reads as kind or set 3 at level 5. A value of 0 gives a need of 0, which a
  // level of 0 already meets.
  const int64_t value = items_.get(itemType).get("value").asInt();
  return {value / 1000, value % 1000};
}

void HolyEquip::onUpLevel(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const int64_t type = m.at(0).asInt();
  if (ctx.roleId == 0 || type < 1 || type > SZ::SL_OPEN_MAX) return refuse(Refusal::NoSuchPower);
  // Levels rise one at a time, so the row looked up is the one for the level to be reached; no
  // such row means the power is at its top.
  const int64_t next = level(ctx.roleId, type) + 1;
  const Value row = powers_.get(type).get(next);
  if (!row.isTable()) return refuse(Refusal::PowerAtTop);
  // The step's gate: another type (or, for the fifth, each of the four) at a level first.
  const int64_t r = row.get("req_sl_type").asInt(), n = row.get("req_sl_level").asInt();
  // With type 5, no req_sl_type and a req_sl_level of 10, levels 10, 10, 9 and 10 are refused at q
  // = 3. For other types a req_sl_type of 0 means no gate.
  for (int64_t q = 1; q <= 4; ++q)
    if (((r == 0 && type == 5) || r == q) && level(ctx.roleId, q) < n) return refuse(Refusal::PowerLocked);
  const int64_t item = row.get("req_itemtype").asInt(), count = row.get("req_num").asInt();
  // Taken last, after the refusals above, so that a locked or finished power costs nothing. A row
  // without an item or a count is free.
  if (item > 0 && count > 0 && !bag_.takeByType(ctx, item, count)) return refuse(Refusal::TooFewMaterials);
  {
    // The lock ends with this block because sendLevels locks mu_ again through level(), and a
    // std::mutex must not be locked twice by one thread.
    std::lock_guard<std::mutex> lock(mu_);
    levels_[ctx.roleId][type] = next;
  }
  sendLevels(ctx);
}

void HolyEquip::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t pkg = m.at(0).asInt(), slot = m.at(1).asInt(), id = m.at(2).asInt();
  const int64_t soulSet = soulSetOf(pkg), holySet = holySetOf(pkg);
  if (soulSet == 0 && holySet == 0) {
    if (nextWear_) nextWear_(ctx, m);
    return;
  }
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const auto piece = ctx.roleId ? bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id) : std::nullopt;
  if (!piece) return refuse(Refusal::NoSuchPiece);
  const int64_t t = piece->second.type;
  const int64_t kind = soulSet ? SZ::KIND_SHENHUN : SZ::KIND_SHENGZHUANG;
  // The package, slot and item id come from the client, so the piece's own digits must agree with
  // the kind, set and slot asked for.
  if (t / 1000000 != kind || pieceSet(t) != (soulSet ? soulSet : holySet) || pieceSlot(t) != slot)
    return refuse(Refusal::WrongPackage);
  // In the first set slot 1 needs power level 1, slot 2 level 6 and slot 3 level 11; the other
  // open sets have no such slot gate.
  if (soulSet) {
    if (soulSet > SZ::SH_OPEN_MAX || slot < 1 || slot > SZ::SH_POS(soulSet)) return refuse(Refusal::PieceSlotLocked);
    // The first set's slots open one by one with the first divine power.
    if (soulSet == 1 && level(ctx.roleId, 1) < (slot - 1) * 5 + 1) return refuse(Refusal::PieceSlotLocked);
  } else {
    // The suit check below holds for sets 1 to 4; from set 5 on only the open range and the slot
    // count limit the piece.
    if (holySet > SZ::SJ_OPEN_MAX || slot < 1 || slot > SZ::SJ_SLOTS) return refuse(Refusal::PieceSlotLocked);
    // A holy piece of level L wants the whole god-soul set at level L or more.
    if (holySet < 5 && soulSuitLevel(ctx.roleId, holySet) < pieceLevel(t)) return refuse(Refusal::SoulSuitShort);
  }
  if (!bag_.move(ctx, PT::PACKAGE_TYPE_NORMAL, id, pkg, slot)) return refuse(Refusal::NoSuchPiece);
  bag_.refreshAttributes(ctx);
}

void HolyEquip::onUpgrade(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t pkg = m.at(0).asInt(), itemId = m.at(1).asInt();
  const int64_t soulSet = soulSetOf(pkg), holySet = holySetOf(pkg);
  if (soulSet == 0 && holySet == 0) {
    if (nextUpgrade_) nextUpgrade_(ctx, m);
    return;
  }
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const auto piece = ctx.roleId ? bag_.itemOf(ctx.roleId, pkg, itemId) : std::nullopt;
  // The piece must be worn in its own set's package.
  if (!piece || pieceSet(piece->second.type) != (soulSet ? soulSet : holySet)) return refuse(Refusal::NoSuchPiece);
  const Value row = upgrades_.get(piece->second.type);
  const int64_t target = row.get("target_itemtype").asInt();
  if (!row.isTable() || target == 0 || target == piece->second.type) return refuse(Refusal::NoNextStep);
  // The requirement is that of the piece to be reached, not of the one worn. Its first part is a
  // power type for a god-soul piece and a god-soul set for a holy one.
  const auto [kind, need] = requirementOf(target);
  if (soulSet && level(ctx.roleId, kind) < need) return refuse(Refusal::PowerLocked);
  if (holySet && soulSuitLevel(ctx.roleId, kind) < need) return refuse(Refusal::SoulSuitShort);
  if (const auto why = raiseWorn(bag_, ctx, pkg, itemId, row, m.at(2))) refuse(*why);
}

void HolyEquip::onFormula(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t target = m.at(0).asInt();
  // This only adds a gate in front: the composing itself, with its costs, is left to the earlier
  // handler.
  if (target / 1000000 == SZ::KIND_SHENGZHUANG) {
    // A holy piece is made only while the god-soul suit it needs is complete.
    const auto [set, need] = requirementOf(target);
    if (soulSuitLevel(ctx.roleId, set) < need) return ctx.refused(m.id, Refusal::SoulSuitShort);
  }
  if (nextFormula_) nextFormula_(ctx, m);
}

}  // namespace gameserver
