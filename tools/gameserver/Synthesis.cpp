/*
 * Checks each synthesis request against its table row and the role's own items, and changes the
 * bag only after those checks pass. Fusing and merging are answered wholly here and may use worn
 * pieces as well as bag items. Formulas and decompositions look for a matching row first and,
 * finding none, pass the request to the handler that was registered earlier. Level, profession and
 * sex limits come packed in numbers that the handlers take apart.
 */
#include "tools/gameserver/Synthesis.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kAdvanceKey = 2;  // the extra-data key of a piece's advance level
void refuse(FeatureContext& ctx, const core::NetMessage& m, Refusal r) { ctx.refused(m.id, r); }
// The ten-thousands digit: a type ending in 23456 gives 2.
int64_t partDigit(int64_t t) { return t % 100000 / 10000; }
// Table lists count from 1, while the vector returned counts from 0.
std::vector<int64_t> numbers(const Value& list) {
  std::vector<int64_t> out;
  for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) out.push_back(list.get(i).asInt());
  return out;
}
// A piece without the key has not been advanced and counts as 0.
int64_t advanceOf(const Bag::Item& it) {
  auto f = it.data.find(kAdvanceKey);
  return f == it.data.end() ? 0 : f->second;
}
}  // namespace

Synthesis::Synthesis(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  uplevel_ = tables::read(cfg + "EquipUplevelData.txt", "EquipUplevelData");
  merge_ = tables::read(cfg + "EquipMergeData.txt", "EquipMergeData");
  formulas_ = tables::read(cfg + "ItemFormulaData.txt", "ItemFormulaData");
  resolve_ = tables::read(cfg + "ItemResolveData.txt", "ItemResolveData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  registrations_.addHandler(server, "item_uplevel", [this](FeatureContext& c, const core::NetMessage& m) { onUplevel(c, m); });
  registrations_.addHandler(server, "item_merge", [this](FeatureContext& c, const core::NetMessage& m) { onMerge(c, m); });
  // Fetched before the name is registered again on the next line; the other order would make the
  // fallback this class's own handler. The same holds for item_resolve.
  formulaElse_ = server.handler("item_formula");
  registrations_.addHandler(server, "item_formula", [this](FeatureContext& c, const core::NetMessage& m) { onFormula(c, m); });
  resolveElse_ = server.handler("item_resolve");
  registrations_.addHandler(server, "item_resolve", [this](FeatureContext& c, const core::NetMessage& m) { onResolve(c, m); });
}

// The message carries the target type and then three item ids, each found in the bag or, for at
// most one of them, among the worn equipment.
void Synthesis::onUplevel(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t target = m.at(0).asInt();
  const Value row = uplevel_.get(target);
  if (!ctx.role || !row.isTable()) return refuse(ctx, m, Refusal::NoSuchRecipe);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  // The live player's level is preferred to the stored role's. The requirement packs reincarnation
  // and level: 2080 means reincarnation 2 and level 80.
  const int64_t level = p ? p->level : ctx.role->level, req = row.get("req_level").asInt();
  const int64_t prof = row.get("prof_require").asInt();
  // The look holds the profession above its last digit, so look 12 is profession 1; a required
  // profession of 0 admits everyone. Reincarnation and level must both be met, one not making up
  // for the other.
  if (level < req % 1000 || metem(ctx) < req / 1000 || (prof != 0 && prof != ctx.role->look / 10))
    return refuse(ctx, m, Refusal::RecipeUnfit);
  const std::vector<int64_t> types = numbers(row.get("req_itemtype"));
  if (types.empty()) return refuse(ctx, m, Refusal::NoSuchRecipe);
  // The first listed material sets the level that a worn piece must match.
  const int64_t materialLevel = items_.get(types.front()).get("level_require").asInt();
  std::set<int64_t> seen;
  std::vector<std::pair<int64_t, int64_t>> take;  // package, item id
  bool wornUsed = false;
  for (int i = 1; i <= 3; ++i) {
    const int64_t id = m.at(static_cast<size_t>(i)).asInt();
    // Without this, one piece named three times would count as three.
    if (!seen.insert(id).second) return refuse(ctx, m, Refusal::NotAMaterial);
    if (auto held = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id)) {
      // A bag piece must be of a type the recipe lists.
      if (std::find(types.begin(), types.end(), held->second.type) == types.end()) return refuse(ctx, m, Refusal::NotAMaterial);
      take.emplace_back(PT::PACKAGE_TYPE_NORMAL, id);
      continue;
    }
    const auto worn = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_EQUIP_NORMAL, id);
    // A worn piece need not be on the recipe's list: it must share the target's part digit and the
    // materials' required level, and a second worn piece is refused.
    if (!worn || wornUsed || partDigit(worn->second.type) != partDigit(target) ||
        items_.get(worn->second.type).get("level_require").asInt() != materialLevel)
      return refuse(ctx, m, Refusal::NotAMaterial);
    wornUsed = true;
    take.emplace_back(PT::PACKAGE_TYPE_EQUIP_NORMAL, id);
  }
  // Removal waits until all three pieces have passed, so a refusal in the loop leaves them
  // untouched.
  for (const auto& [pkg, id] : take) bag_.remove(ctx, pkg, id);
  if (bag_.giveItem(ctx, target, 1)) return refuse(ctx, m, Refusal::BagFull);
  // A worn piece may have been among the materials, which changes the role's attributes.
  bag_.refreshAttributes(ctx);
}

void Synthesis::onMerge(FeatureContext& ctx, const core::NetMessage& m) {
  // Every failure sends the flag 0 before the refusal, so the client gets its item_merge answer
  // either way.
  auto fail = [&](Refusal r) {
    ctx.send("item_merge", {L(0)});
    refuse(ctx, m, r);
  };
  const int64_t a = m.at(0).asInt(), b = m.at(1).asInt();
  // Equal ids would merge a piece with itself.
  if (a == b || !ctx.role) return fail(Refusal::NotAMaterial);
  // Searches the bag first and then the worn equipment, and returns the package along with the
  // item, as the later changes need both.
  auto find = [&](int64_t id) -> std::optional<std::pair<int64_t, Bag::Item>> {
    if (auto it = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id)) return std::pair{int64_t{PT::PACKAGE_TYPE_NORMAL}, it->second};
    if (auto it = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_EQUIP_NORMAL, id))
      return std::pair{int64_t{PT::PACKAGE_TYPE_EQUIP_NORMAL}, it->second};
    return std::nullopt;
  };
  const auto first = find(a), second = find(b);
  if (!first || !second || first->second.type != second->second.type || advanceOf(first->second) != advanceOf(second->second))
    return fail(Refusal::NotAMaterial);
  const int64_t type = first->second.type, from = advanceOf(first->second);
  const Value rows = merge_.get(type);
  Value row;
  // The type's recipes form a list with one row per step: a pair at advance level 2 needs the row
  // whose req_itemtype_level is 2. Should several match, the last is taken.
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i)
    if (rows.get(i).get("req_itemtype_level").asInt() == from && rows.get(i).get("req_itemtype").asInt() == type) row = rows.get(i);
  if (!row.isTable()) return fail(Refusal::NoSuchRecipe);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  const int64_t level = p ? p->level : ctx.role->level, req = row.get("req_level").asInt();
  const int64_t prof = row.get("prof_require").asInt(), sex = row.get("gender_require").asInt();
  // The same packing as in onUplevel, with the look's last digit as the sex: look 12 is profession
  // 1, sex 2. A zero in the row sets no limit.
  if (metem(ctx) < req / 1000 || level < req % 1000 || (prof != 0 && prof != ctx.role->look / 10) ||
      (sex != 0 && sex != ctx.role->look % 10))
    return fail(Refusal::RecipeUnfit);
  // The piece that stays is the worn one when one of the two is worn.
  const bool keepSecond = second->first == PT::PACKAGE_TYPE_EQUIP_NORMAL && first->first != PT::PACKAGE_TYPE_EQUIP_NORMAL;
  // With both pieces in the bag, or both worn, the first one named stays.
  const auto& keep = keepSecond ? *second : *first;
  const auto& gone = keepSecond ? *first : *second;
  bag_.remove(ctx, gone.first, gone.second.id);
  // The kept piece is changed in place, so it retains its id and its package; only its advance
  // level becomes the one the row names.
  bag_.setData(ctx, keep.first, keep.second.id, kAdvanceKey, row.get("level").asInt());
  ctx.send("item_merge", {L(1)});
}

void Synthesis::onFormula(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t key = m.at(0).asInt();
  Value formula;
  // The rows are searched by content because the request names an itemtype, not the table's own
  // key; only rows whose data is 6 are handled here.
  if (auto t = formulas_.asTable())
    t->forEach([&](const core::Key&, const Value& row) {
      if (row.get("data").asInt() == 6 && row.get("itemtype").asInt() == key) formula = row;
    });
  if (!formula.isTable()) {
    if (formulaElse_) formulaElse_(ctx, m);
    return;
  }
  // A formula is made once per request; any other count is refused.
  if (m.at(2).asInt() != 1) return refuse(ctx, m, Refusal::BadCount);
  std::map<int64_t, int64_t> take;
  const std::vector<int64_t> ids = numbers(formula.get("req_id")), nums = numbers(formula.get("req_num"));
  // Amounts for a repeated material add up: ids 5 and 5 with numbers 2 and 1 ask for 3. An id
  // without a number adds 0.
  for (size_t k = 0; k < ids.size(); ++k) take[ids[k]] += k < nums.size() ? nums[k] : 0;
  std::vector<int64_t> offered = numbers(m.at(1));
  // The product is the key without its leading part: 64050123 gives 4050123. The outcome returned
  // tells which refusal, if any, to send.
  switch (bag_.exchange(ctx, offered, take, key % kFormulaBase, 1)) {
    case Bag::Exchange::Done: return;
    case Bag::Exchange::NotHeld: return refuse(ctx, m, Refusal::NotAMaterial);
    case Bag::Exchange::TooFew: return refuse(ctx, m, Refusal::TooFewMaterials);
    case Bag::Exchange::NoRoom: return refuse(ctx, m, Refusal::BagFull);
  }
}

void Synthesis::onResolve(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t id = m.at(0).asInt();
  const auto held = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id);
  Value row;
  // An item not in the bag leaves the row empty, so that request too goes to the earlier handler.
  if (held)
    if (auto t = resolve_.asTable())
      t->forEach([&](const core::Key&, const Value& r) {
        if (r.get("itemtype").asInt() == held->second.type) row = r;
      });
  if (!row.isTable()) {
    if (resolveElse_) resolveElse_(ctx, m);
    return;
  }
  const int64_t combo = comboLevelOf ? comboLevelOf(ctx.roleId) : 0;
  // The required combo level is counted in millions: 3000000 asks for level 3. With comboLevelOf
  // unset the role counts as level 0.
  if (combo < row.get("req_level").asInt() / 1000000) return refuse(ctx, m, Refusal::RecipeUnfit);
  const int64_t gain = row.get("target_num").get(int64_t{1}).asInt();
  bag_.remove(ctx, PT::PACKAGE_TYPE_NORMAL, id);
  // A row that yields nothing still uses up the piece, but then no fragments are given.
  if (gain > 0 && bag_.giveItem(ctx, kFragment, gain)) return refuse(ctx, m, Refusal::BagFull);
}

}  // namespace gameserver
