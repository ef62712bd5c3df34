/*
 * Handles the collection cards and the star-fate pieces: activating and raising cards, wearing,
 * levelling and decomposing pieces, and exchanging materials for new ones. Card levels live in
 * collections_, the pieces in two packages of the Bag, and the essence in a module record that
 * levelling spends and decomposing fills. Apart from collection_commit, its messages are shared
 * with earlier handlers, and each method passes on what does not concern a star fate. Each one
 * checks the whole request before it takes or changes anything.
 */
#include "tools/gameserver/StarFate.h"

#include <set>
#include <vector>

#include "core/net/ScriptInit.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
// The key in a piece's data under which its level is stored.
constexpr int64_t kSoulLevelKey = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_SOUL_LEVEL;
constexpr int64_t kEssenceKey = 1;
constexpr int64_t kEssenceItem = 30;  // the star-fate essence as an item type of the tables
constexpr int64_t kOfferFamily = 4;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Counts rows from 1 up to the first gap, so rows behind a gap do not count. A value that is no
// table gives 0, which makes the level checks below refuse at once.
int64_t rowCount(const Value& rows) {
  int64_t n = 0;
  while (rows.isTable() && rows.get(n + 1).isTable()) ++n;
  return n;
}
// Type 7030512 is a star fate by its leading 7, and its slot is 30512 / 10000 = 3.
int64_t slotOf(int64_t type) { return type % 1000000 / 10000; }
bool isStarFate(int64_t type) { return type / 1000000 == 7; }
}  // namespace

StarFate::StarFate(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  slots_ = tables::read(cfg + "FightSoulData.txt", "FightSoulData");
  levels_ = tables::read(cfg + "FightSoulUplevelData.txt", "FightSoulUplevelData");
  recycling_ = tables::read(cfg + "EquipmentRecyclingData.txt", "EquipmentRecyclingData");
  cards_ = tables::read(cfg + "CollectionIdData.txt", "CollectionIdData");
  cardLevels_ = tables::read(cfg + "CollectionData.txt", "CollectionData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  formulas_ = tables::read(cfg + "ItemFormulaData.txt", "ItemFormulaData");
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_XINGMING);
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_XINGMING_EQUIP);
  // Fetched before the registrations below take over the same names, so these hold the handlers
  // that were there earlier.
  nextWear_ = server.handler("equip_fight_soul");
  nextSoulLevel_ = server.handler("uplevel_soul");
  nextRecycle_ = server.handler("equipment_recycling");
  nextFormula_ = server.handler("item_formula");
  registrations_.addHandler(server, "collection_commit", [this](FeatureContext& c, const core::NetMessage& m) { onCommit(c, m); });
  registrations_.addHandler(server, "equip_fight_soul", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });
  registrations_.addHandler(server, "uplevel_soul", [this](FeatureContext& c, const core::NetMessage& m) { onSoulLevel(c, m); });
  registrations_.addHandler(server, "equipment_recycling", [this](FeatureContext& c, const core::NetMessage& m) { onRecycle(c, m); });
  registrations_.addHandler(server, "item_formula", [this](FeatureContext& c, const core::NetMessage& m) { onFormula(c, m); });
  registrations_.addEnterHook(server, [this](FeatureContext& c) {
    Value ids = Value::array(), levels = Value::array(), nums = Value::array();
    for (const auto& [id, level] : collections_[c.roleId]) {
      ids.push(L(id));
      levels.push(L(level));
      nums.push(L(0));
    }
    // A role without cards is sent no collection_info, while the essence is sent in either case.
    if (ids.size() > 0) c.send("collection_info", {ids, levels, nums});
    c.sendModule(MT::MODULE_TYPE_SUOL_SCORE);  // the star-fate essence
  });
}

void StarFate::setCardLevel(int64_t roleId, int64_t cardId, int64_t level) { collections_[roleId][cardId] = level; }

// 0 stands for a card not yet activated. The lookups use find, so asking about an unknown role or
// card adds no entry.
int64_t StarFate::cardLevel(int64_t roleId, int64_t cardId) const {
  const auto r = collections_.find(roleId);
  if (r == collections_.end()) return 0;
  const auto c = r->second.find(cardId);
  return c == r->second.end() ? 0 : c->second;
}

int64_t StarFate::qualityOf(int64_t itemType) const { return items_.get(itemType).get("name_color").asInt(); }

// Levels start at 1, so a piece with no stored level counts as level 1, not 0.
int64_t StarFate::soulLevel(const Bag::Item& item) {
  const auto it = item.data.find(kSoulLevelKey);
  return it == item.data.end() ? 1 : it->second;
}

// ---------------------------------------------------------------- collection

void StarFate::onCommit(FeatureContext& ctx, const core::NetMessage& m) {
  const Value ids = m.get("ids");
  if (ids.size() != 1) return ctx.refused(m.id, Refusal::NoSuchCard);
  // Card 305 is looked up as type 3, index 5. The row's own id is then compared with the one asked
  // for, so a row found under that position with another id is refused.
  const int64_t id = ids.get(1).asInt(), type = id / 100, index = id % 100;
  const Value card = cards_.get(type).get(index);
  if (!card.isTable() || card.get("id").asInt() != id) return ctx.refused(m.id, Refusal::NoSuchCard);
  const Value rows = cardLevels_.get(id);
  const int64_t level = cardLevel(ctx.roleId, id);
  // Rows are numbered by the level they lead to, so a card at level 3 of 3 rows has no next one.
  if (level >= rowCount(rows)) return ctx.refused(m.id, Refusal::CardTopLevel);
  const Value next = rows.get(level + 1);
  const int64_t own = card.get("itemtype").asInt(), universal = next.get("req_common_itemtype").asInt();
  int64_t need = next.get("req_num").asInt();
  const int64_t ownHeld = bag_.countOf(ctx.roleId, own);
  // Activation takes the card's own totems only; a raise takes its own first, then the universal ones.
  const int64_t fromOwn = std::min(need, ownHeld);
  // To raise a card that needs 10 with 7 of its own held takes those 7 and 3 universal ones. At
  // level 0 the universal share stays 0, and a shortfall is refused on the next line.
  const int64_t fromUniversal = level == 0 ? 0 : need - fromOwn;
  if (level == 0 && fromOwn < need) return ctx.refused(m.id, Refusal::TotemShort);
  if (fromUniversal > 0 && bag_.countOf(ctx.roleId, universal) < fromUniversal)
    return ctx.refused(m.id, Refusal::TotemShort);
  std::map<int64_t, int64_t> take;
  if (fromOwn > 0) take[own] = fromOwn;
  if (fromUniversal > 0) take[universal] = fromUniversal;
  // Both kinds go in one call, and the level is stored only if it succeeds.
  if (!bag_.takeItems(ctx, take)) return ctx.refused(m.id, Refusal::TotemShort);
  collections_[ctx.roleId][id] = level + 1;
  ctx.send("collection_info", {Value::array({L(id)}), Value::array({L(level + 1)}), Value::array({L(0)})});
}

// ---------------------------------------------------------------- star fate

void StarFate::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_XINGMING, m.get("item_id").asInt());
  // An item id not found in the star-fate bag belongs to another kind of equipment, so the message
  // goes on unchanged.
  if (!found) {
    if (nextWear_) return nextWear_(ctx, m);
    return ctx.refused(m.id, Refusal::NotAStarFate);
  }
  const Bag::Item piece = found->second;
  const int64_t slot = m.get("slot").asInt();
  // The slot asked for must be the one coded in the piece's type; a piece for slot 3 cannot be put
  // into slot 4.
  if (!isStarFate(piece.type) || slotOf(piece.type) != slot) return ctx.refused(m.id, Refusal::NotAStarFate);
  const Value row = slots_.get(slot);
  // Slots open by the floors recorded for the monster tower, compared with the slot row's
  // open_level.
  const int64_t floors = ctx.module(MT::MODULE_TYPE_MONSTER_TOWER).ints[1];
  if (!row.isTable() || floors < row.get("open_level").asInt()) return ctx.refused(m.id, Refusal::StarFateSlotLocked);
  bag_.move(ctx, PT::PACKAGE_TYPE_XINGMING, piece.id, PT::PACKAGE_TYPE_XINGMING_EQUIP, slot);
}

void StarFate::onSoulLevel(FeatureContext& ctx, const core::NetMessage& m) {
  // The star-fate page names the worn piece by its item id; the war-soul page names a slot.
  const int64_t named = m.get("slot").asInt();
  const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_XINGMING_EQUIP, named);
  if (!found) {
    if (nextSoulLevel_) return nextSoulLevel_(ctx, m);
    return ctx.refused(m.id, Refusal::NotAStarFate);
  }
  const Bag::Item piece = found->second;
  const Value rows = levels_.get(piece.type);
  const int64_t level = soulLevel(piece);
  // Also refuses a piece whose type has no level rows, as the count is then 0 and the level at
  // least the default 1.
  if (level >= rowCount(rows)) return ctx.refused(m.id, Refusal::StarFateTopLevel);
  ModuleRecord& essence = ctx.module(MT::MODULE_TYPE_SUOL_SCORE);
  const int64_t need = rows.get(level + 1).get("req_num").asInt();
  if (essence.ints[kEssenceKey] < need) return ctx.refused(m.id, Refusal::StarFateEssenceShort);
  // essence is a reference into the role's module record, so this is the payment itself. With 100
  // held and a price of 40, 60 remain, and sendModule below reports the new sum.
  essence.ints[kEssenceKey] -= need;
  bag_.setData(ctx, PT::PACKAGE_TYPE_XINGMING_EQUIP, piece.id, kSoulLevelKey, level + 1);
  ctx.sendModule(MT::MODULE_TYPE_SUOL_SCORE);
}

void StarFate::onRecycle(FeatureContext& ctx, const core::NetMessage& m) {
  if (m.get("package_type").asInt() != PT::PACKAGE_TYPE_XINGMING) {
    if (nextRecycle_) return nextRecycle_(ctx, m);
    return;
  }
  // Every failure gives this one answer, with 0 first and empty rewards. It is used only before
  // the first piece is removed, so one bad id turns down the whole request.
  auto fail = [&] { ctx.send("equip_recycling_result", {L(0), L(0), L(0), Value::array(), Value::array()}); };
  const Value ids = m.get("item_ids");
  if (ids.size() == 0 || ids.size() > static_cast<size_t>(kBagSize)) return fail();
  const auto worn = bag_.package(ctx.roleId, PT::PACKAGE_TYPE_XINGMING_EQUIP);
  std::set<int64_t> seen;
  std::vector<Bag::Item> pieces;
  int64_t essence = 0;
  std::map<int64_t, int64_t> rewards;
  for (size_t i = 1; i <= ids.size(); ++i) {
    const int64_t id = ids.get(static_cast<int64_t>(i)).asInt();
    const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_XINGMING, id);
    // A repeated id is refused, since the same piece would otherwise add its rewards twice.
    if (!found || !seen.insert(id).second) return fail();
    const Bag::Item& p = found->second;
    const auto w = worn.find(slotOf(p.type));
    // Only a piece no better than the one worn in its slot may be decomposed.
    if (w == worn.end() || qualityOf(p.type) > qualityOf(w->second.type)) return fail();
    const Value row = recycling_.get(p.type);
    if (!row.isTable()) return fail();
    essence += row.get("exp").asInt();
    // The piece's targets, and back the costs of its levels above 1 in the
    // items its targets name (the essence its levels took, when it yields essence).
    std::map<int64_t, int64_t> own;
    const Value types = row.get("target_itemtype"), nums = row.get("target_num");
    for (size_t k = 1; k <= types.size(); ++k)
      if (nums.get(static_cast<int64_t>(k)).asInt() > 0)
        own[types.get(static_cast<int64_t>(k)).asInt()] += nums.get(static_cast<int64_t>(k)).asInt();
    const Value rows = levels_.get(p.type);
    // Row lv holds what was paid to reach level lv, so a level 3 piece gets back rows 3 and 2. If
    // those cost 20 and 10 and the target yields 5, the total is 35. Costs in an item that is not
    // among the targets are not returned, and a level 1 piece skips the loop.
    for (int64_t lv = soulLevel(p); lv >= 2; --lv) {
      auto it = own.find(rows.get(lv).get("req_item").asInt());
      if (it != own.end()) it->second += rows.get(lv).get("req_num").asInt();
    }
    // Summed up piece by piece, so that each refund looks only at the targets of its own piece and
    // not at those of the others.
    for (const auto& [type, count] : own) rewards[type] += count;
    pieces.push_back(p);
  }
  // The star-fate essence goes to its record, not into the bag.
  if (auto it = rewards.find(kEssenceItem); it != rewards.end()) {
    // Taken out before the grid check below, so the essence does not claim a free grid.
    essence += it->second;
    rewards.erase(it);
  }
  // Asks for one free grid per kind of reward, whatever its count, and before any piece is
  // removed.
  if (static_cast<int64_t>(rewards.size()) > bag_.freeGrids(ctx.roleId)) return fail();
  // From here on nothing is refused: the pieces go, then the rewards and the essence come in.
  for (const Bag::Item& p : pieces) bag_.remove(ctx, PT::PACKAGE_TYPE_XINGMING, p.id);
  Value types = Value::array(), nums = Value::array();
  for (const auto& [type, count] : rewards) {
    bag_.giveItem(ctx, type, count);
    types.push(L(type));
    nums.push(L(count));
  }
  ctx.module(MT::MODULE_TYPE_SUOL_SCORE).ints[kEssenceKey] += essence;
  ctx.sendModule(MT::MODULE_TYPE_SUOL_SCORE);
  ctx.send("equip_recycling_result", {L(1), L(0), L(0), types, nums});
}

// ---------------------------------------------------------------- exchange

void StarFate::onFormula(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t target = m.at(0).asInt();
  const Value formula = formulas_.get(target);
  // Only formulas that make a star fate and belong to kOfferFamily are handled here; the rest go
  // to the earlier handler.
  if (!isStarFate(target) || !formula.isTable() || formula.get("upgrade_type").asInt() != kOfferFamily) {
    if (nextFormula_) return nextFormula_(ctx, m);
    return ctx.refused(m.id, Refusal::NoSuchFormula);
  }
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  if (ctx.roleId == 0 || !ctx.role || !items_.get(target).isTable()) return refuse(Refusal::NoSuchFormula);
  // One piece per exchange, whatever count is asked.
  if (m.at(2).asInt() != 1) return refuse(Refusal::BadCount);
  // Only the first material of the formula is used. A missing id or a price of zero or less is
  // refused, so a piece is not given away for nothing.
  const int64_t material = formula.get("req_id").get(1).asInt(), need = formula.get("req_num").get(1).asInt();
  if (material == 0 || need <= 0) return refuse(Refusal::NoSuchFormula);
  // The items named must be the role's own stacks of the material.
  const Value list = m.at(1);
  // The list is only checked, not used for payment: the amount comes from the formula and is
  // counted and taken by type, and an empty list passes.
  for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) {
    const auto found = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, list.get(i).asInt());
    if (!found || found->second.type != material) return refuse(Refusal::NotAMaterial);
  }
  if (bag_.countOf(ctx.roleId, material) < need) return refuse(Refusal::TooFewMaterials);
  // The star-fate bag holds as many pieces as the client shows.
  constexpr int64_t room = game::BagConst::XINGMING_GRID_NUM;
  // Tested before the materials are taken, so a full star-fate bag costs the role nothing.
  if (static_cast<int64_t>(bag_.package(ctx.roleId, PT::PACKAGE_TYPE_XINGMING).size()) >= room)
    return refuse(Refusal::StarFateBagFull);
  if (!bag_.takeItems(ctx, {{material, need}})) return refuse(Refusal::TooFewMaterials);
  bag_.add(ctx, PT::PACKAGE_TYPE_XINGMING, target, {}, room);
}

}  // namespace gameserver
