/*
 * Rune requests arrive as five network messages, and each handler makes its checks before it
 * moves, spends or creates anything, so a refused request leaves the role as it was. Rune data
 * sits in the bag: a package, an item id, a level in the item's data and a list of attributes.
 * Essence lives in a module record that handlers change through the context and then send to the
 * client, while coins go through Purse. The three config tables supply level rows, slot conditions
 * and formulas. The merge figures and the compose counters belong to this object and are read and
 * written under its mutex.
 */
#include "tools/gameserver/Runes.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/net/ScriptInit.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/KillGod.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kEssence = GameConsts::MODULE_TYPE::MODULE_TYPE_VALUE_TYPE;
constexpr int64_t kLevel = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_TEXTURE_LEVEL;
// Base number of the rune refusal texts; handlers add a small offset, so a missing rune is
// answered with 38010 and a closed slot with 38006.
constexpr int64_t kText = 38000;
// Upper bound on one request's count, checked before the count multiplies the formula's material
// numbers.
constexpr int64_t kMaxCompose = 99;
// The slot is the two digits above the last four: 5130001 % 1000000 = 130001, and 130001 / 10000 =
// 13.
int64_t slotOf(int64_t type) { return type % 1000000 / 10000; }
// Six neighbouring slots share a type: slots 1 to 6 give 1, 7 to 12 give 2, and slot 13 gives (13
// + 5) / 6 = 3.
int64_t typeOf(int64_t type) { return (slotOf(type) + 5) / 6; }
// A rune without a level entry counts as level 1, and a stored value below 1 is raised to 1, so
// table lookups start at row 1.
int64_t levelOf(const Bag::Item& item) {
  auto it = item.data.find(kLevel);
  return it == item.data.end() ? 1 : std::max<int64_t>(1, it->second);
}
}  // namespace

Runes::Runes(GameServer& server, Bag& bag, KillGod& killGod, const std::string& resRoot)
    : server_(server), bag_(bag), killGod_(killGod) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  textures_ = tables::read(cfg + "TextureData.txt", "TextureData");
  open_ = tables::read(cfg + "TextureOpenData.txt", "TextureOpenData");
  formulas_ = tables::read(cfg + "TextureFormulaData.txt", "TextureFormulaData");
  bag.alsoSendAtEntry(PT::PACKEGE_TYPE_TEXTURE);
  bag.alsoSendAtEntry(PT::PACKEGE_TYPE_TEXTURE_STORAGE);
  // A connection that has no role yet has no essence to show, hence the check.
  registrations_.addEnterHook(server, [](FeatureContext& ctx) {
    if (ctx.roleId) ctx.sendModule(kEssence);
  });
  registrations_.addHandler(server, "inlaid_texture", [this](FeatureContext& c, const core::NetMessage& m) { onInlay(c, m); });
  registrations_.addHandler(server, "upgrade_texture", [this](FeatureContext& c, const core::NetMessage& m) { onLevel(c, m); });
  registrations_.addHandler(server, "resolve_texture", [this](FeatureContext& c, const core::NetMessage& m) { onResolve(c, m); });
  registrations_.addHandler(server, "reset_texture", [this](FeatureContext& c, const core::NetMessage& m) { onReset(c, m); });
  registrations_.addHandler(server, "texture_formula", [this](FeatureContext& c, const core::NetMessage& m) { onCompose(c, m); });
}

// Reads without creating anything: a role with no record, or a record without key 1, has 0
// essence.
int64_t Runes::essence(int64_t roleId) const {
  const auto rec = server_.module(roleId, kEssence);
  if (!rec) return 0;
  auto it = rec->ints.find(1);
  return it == rec->ints.end() ? 0 : it->second;
}

// Starts from the existing record so that its other entries survive when the whole record is
// written back.
void Runes::setEssence(int64_t roleId, int64_t essence) {
  ModuleRecord rec = server_.module(roleId, kEssence).value_or(ModuleRecord{});
  rec.ints[1] = essence;
  server_.setModule(roleId, kEssence, rec);
}

// Both figures change under one lock because onInlay reads them as a pair. The lock is released
// before the call into the server. Only the count is sent on; the days stay here.
void Runes::setMerges(int64_t count, int64_t days) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    merges_ = count;
    mergeDays_ = days;
  }
  ModuleRecord rec;
  rec.ints[1] = count;
  server_.setSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT, rec);
}

void Runes::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

void Runes::onInlay(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t slot = m.at(0).asInt(), itemId = m.at(1).asInt();
  // Only a rune in the store can be inlaid; role 0 is treated as owning none, which spares the bag
  // the lookup.
  const auto rune = ctx.roleId ? bag_.itemOf(ctx.roleId, PT::PACKEGE_TYPE_TEXTURE_STORAGE, itemId) : std::nullopt;
  if (!rune) return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
  const Value row = open_.get(slot);
  // The client names the slot, but the rune's own type decides it: a rune of slot 13 is refused
  // for slot 12 even when that slot is open.
  if (slotOf(rune->second.type) != slot || !row.isTable()) return refuse(ctx, m, errorNo(Refusal::RuneSlotClosed), kText + 6);
  if (killGod_.stage(ctx.roleId) < row.get("req_kill_lv").asInt()) return refuse(ctx, m, errorNo(Refusal::RuneSlotClosed), kText + 6);
  int64_t merges = 0, days = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    merges = merges_;
    days = mergeDays_;
  }
  // With no merge every slot is closed. After exactly one, the slot's req_merge_day must be
  // reached: at 10 days, a slot asking 15 stays shut. From the second merge on, the days no longer
  // count.
  if (merges == 0 || (merges == 1 && days < row.get("req_merge_day").asInt()))
    return refuse(ctx, m, errorNo(Refusal::RuneSlotClosed), kText + 6);
  bag_.move(ctx, PT::PACKEGE_TYPE_TEXTURE_STORAGE, itemId, PT::PACKEGE_TYPE_TEXTURE, slot);
  // Worn runes count towards the role's attributes, so these are worked out again once the rune
  // has moved.
  bag_.refreshAttributes(ctx);
}

void Runes::onLevel(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t slot = m.at(0).asInt();
  if (ctx.roleId == 0) return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
  const auto worn = bag_.package(ctx.roleId, PT::PACKEGE_TYPE_TEXTURE);
  auto it = worn.find(slot);
  if (it == worn.end()) return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
  const int64_t level = levelOf(it->second);
  // Costs stand on the row of the level to be reached: a level 1 rune pays what row 2 asks. A
  // missing row means the rune is at its top.
  const Value next = textures_.get(it->second.type).get(level + 1);
  if (!next.isTable()) return refuse(ctx, m, errorNo(Refusal::RuneTop), kText + 11);
  ModuleRecord& rec = ctx.module(kEssence);
  const int64_t cost = next.get("upgrade_exp").asInt(), price = next.get("upgrade_money").asInt();
  if (rec.ints[1] < cost) return refuse(ctx, m, errorNo(Refusal::RuneEssenceShort), kText + 7);
  const int64_t coins = Purse::coins(ctx.world, ctx.roleId);
  // Coins are checked before the essence is deducted, so a role short of coins loses neither.
  if (coins < price) return refuse(ctx, m, errorNo(Refusal::NotEnoughMoney), 33002);
  rec.ints[1] -= cost;
  Purse::setCoins(ctx.world, ctx.roleId, coins - price);
  bag_.setData(ctx, PT::PACKEGE_TYPE_TEXTURE, it->second.id, kLevel, level + 1);
  ctx.sendModule(kEssence);
  bag_.refreshAttributes(ctx);
}

void Runes::onResolve(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0) return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
  const Value ids = m.at(0);
  std::set<int64_t> seen;
  int64_t gain = 0;
  // First pass: checks and adds up without removing, so one bad id refuses the whole list. An id
  // named twice fails the insert into seen; otherwise its essence would be counted twice for one
  // rune.
  for (int64_t i = 1; ids.isTable() && i <= static_cast<int64_t>(ids.size()); ++i) {
    const int64_t id = ids.get(i).asInt();
    const auto rune = bag_.itemOf(ctx.roleId, PT::PACKEGE_TYPE_TEXTURE_STORAGE, id);
    if (!rune || !seen.insert(id).second) return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
    gain += textures_.get(rune->second.type).get(levelOf(rune->second)).get("resolve_exp").asInt();
  }
  // Reached with nothing seen when the list is empty or the argument is not a table.
  if (seen.empty()) return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
  for (int64_t id : seen) bag_.remove(ctx, PT::PACKEGE_TYPE_TEXTURE_STORAGE, id);
  ctx.module(kEssence).ints[1] += gain;
  ctx.sendModule(kEssence);
}

void Runes::onReset(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t secId = m.at(0).asInt(), mainId = m.at(1).asInt();
  const int64_t secRow = m.at(2).asInt(), mainRow = m.at(3).asInt();
  // One rune cannot play both parts, since the second is removed at the end and would take the
  // changed one with it.
  if (ctx.roleId == 0 || secId == mainId) return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
  const auto sec = bag_.itemOf(ctx.roleId, PT::PACKEGE_TYPE_TEXTURE_STORAGE, secId);
  int64_t mainPackage = PT::PACKEGE_TYPE_TEXTURE;
  auto main = bag_.itemOf(ctx.roleId, mainPackage, mainId);
  // The worn package is searched first, then the store. mainPackage is reassigned inside the call,
  // so the later rework goes to the package where the rune was found.
  if (!main) main = bag_.itemOf(ctx.roleId, mainPackage = PT::PACKEGE_TYPE_TEXTURE_STORAGE, mainId);
  if (!sec || !main || typeOf(sec->second.type) != typeOf(main->second.type))
    return refuse(ctx, m, errorNo(Refusal::NoSuchRune), kText + 10);
  const std::vector<int64_t>& from = sec->second.attrs;
  const std::vector<int64_t>& to = main->second.attrs;
  // Rows come from the client counted from 1, while the vectors count from 0; this check must
  // precede the indexing below.
  if (secRow < 1 || secRow > static_cast<int64_t>(from.size()) || mainRow < 1 || mainRow > static_cast<int64_t>(to.size()))
    return refuse(ctx, m, errorNo(Refusal::BadReplacement), 0);
  // The same key, or a key the main rune does not carry.
  const int64_t key = from[static_cast<size_t>(secRow - 1)] % 1000;
  const bool sameKey = to[static_cast<size_t>(mainRow - 1)] % 1000 == key;
  const bool lacks = std::none_of(to.begin(), to.end(), [key](int64_t a) { return a % 1000 == key; });
  // Keeps a key from being doubled. The last three digits are the key: if the main rune has keys 5
  // and 8, an attribute 12008 may replace row 2 but not row 1, where key 8 would then stand twice.
  if (!sameKey && !lacks) return refuse(ctx, m, errorNo(Refusal::BadReplacement), 0);
  ModuleRecord& rec = ctx.module(kEssence);
  if (rec.ints[1] < kReplaceEssence) return refuse(ctx, m, errorNo(Refusal::RuneEssenceShort), kText + 7);
  const int64_t coins = Purse::coins(ctx.world, ctx.roleId);
  if (coins < kReplaceCoins) return refuse(ctx, m, errorNo(Refusal::NotEnoughMoney), 33002);
  rec.ints[1] -= kReplaceEssence;
  Purse::setCoins(ctx.world, ctx.roleId, coins - kReplaceCoins);
  // The whole attribute moves, value and key together, not just the key that was compared.
  const int64_t moved = from[static_cast<size_t>(secRow - 1)];
  bag_.rework(ctx, mainPackage, mainId, [&](Bag::Item& item) { item.attrs[static_cast<size_t>(mainRow - 1)] = moved; });
  bag_.remove(ctx, PT::PACKEGE_TYPE_TEXTURE_STORAGE, secId);
  ctx.sendModule(kEssence);
}

void Runes::onCompose(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t menu = m.at(0).asInt(), count = m.at(1).asInt();
  const bool charm = m.at(2).asBool();
  const Value row = formulas_.get(menu);
  if (ctx.roleId == 0 || !row.isTable()) return refuse(ctx, m, errorNo(Refusal::NoSuchFormula), 0);
  if (count < 1 || count > kMaxCompose) return refuse(ctx, m, errorNo(Refusal::BadCount), 0);
  std::map<int64_t, int64_t> take;
  const Value types = row.get("req_item_types"), nums = row.get("req_item_nums");
  // Adding with += lets a formula list one material in several places. A need of 3 at count 4
  // takes 12, and a second entry of the same type adds to that.
  for (int64_t i = 1; types.isTable() && i <= static_cast<int64_t>(types.size()); ++i)
    take[types.get(i).asInt()] += nums.get(i).asInt() * count;
  if (charm) take[kCharm] += count;
  for (const auto& [type, n] : take)
    if (bag_.countOf(ctx.roleId, type) < n) return refuse(ctx, m, errorNo(Refusal::TooFewMaterials), kText + 9);
  const auto store = bag_.package(ctx.roleId, PT::PACKEGE_TYPE_TEXTURE_STORAGE);
  // Room is checked for the whole batch: 150 stored runes and 50 new ones just fit in 200, while
  // 151 and 50 are refused.
  if (static_cast<int64_t>(store.size()) + count > kStoreSize) return refuse(ctx, m, errorNo(Refusal::RuneStoreFull), kText + 8);
  const Value made = row.get("item_types");
  // An empty result list must be refused before the materials go, and before its size serves as
  // divisor below.
  if (!made.isTable() || made.size() == 0) return refuse(ctx, m, errorNo(Refusal::NoSuchFormula), 0);
  if (!bag_.takeItems(ctx, take)) return refuse(ctx, m, errorNo(Refusal::TooFewMaterials), kText + 9);
  for (int64_t i = 0; i < count; ++i) {
    int64_t n = 0;
    {
      std::lock_guard<std::mutex> lock(mu_);
      // The counter is kept per role, not per formula, and runs on between requests.
      n = composed_[ctx.roleId]++;
    }
    // Results take turns instead of being drawn at random. With three results, counters 0, 1, 2
    // and 3 pick entries 1, 2, 3 and 1 again; a charm is consumed but does not alter the pick.
    const int64_t type = made.get(n % static_cast<int64_t>(made.size()) + 1).asInt();
    bag_.add(ctx, PT::PACKEGE_TYPE_TEXTURE_STORAGE, type, {{kLevel, 1}}, kStoreSize);
  }
}

}  // namespace gameserver
