/*
 * Keeps a level and an energy for each role and lets them grow through three requests: converting
 * coins into energy, buying more conversions and spending energy on a level. The level gives a
 * stage, which in turn decides which special pieces a role may upgrade or wear. Levels and energy
 * live in records_, while the day's counts live in a module record that turns() empties on a new
 * day. Every handler makes its checks first and changes coins, counts, items or the record only
 * afterwards. The upgrade and wear handlers stand in front of earlier ones and pass on packages
 * that are not theirs.
 */
#include "tools/gameserver/KillGod.h"

#include <algorithm>
#include <set>
#include <vector>

#include "config/AttributeConsts.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kTurns = GameConsts::MODULE_TYPE::MODULE_TYPE_KILL_GOD_EXP_TURN;
constexpr int64_t kText = 38000;  // the first of the track's refusal texts
constexpr size_t kSignetSlots = 6;
constexpr int64_t kSignetSkill = 54000;  // the signet skill's cleave
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// The tens digit of look is the profession: look 21 gives 2. The clamp keeps the result a usable
// index into the level rows, which are split by profession, and a missing role counts as
// profession 1.
int64_t jobOf(const FeatureContext& ctx) { return ctx.role ? std::clamp<int64_t>(ctx.role->look / 10, 1, 3) : 1; }
bool upgradesHere(int64_t package) {
  return package == PT::PACKEGE_TYPE_STAMP_EQUIP || package == PT::PACKEGE_TYPE_MASSACRE_EQUIP ||
         package == PT::PACKAGE_TYPE_DRAGON_STAMP;
}
// The leading digits of a seven-digit type name its family: 1605000 / 100000 is 16, a slaughter
// piece. The last line stands for dragon seals, so callers must have checked the package
// beforehand.
bool fits(int64_t package, int64_t type) {
  if (package == PT::PACKEGE_TYPE_STAMP_EQUIP) return type / 100000 == 15;
  if (package == PT::PACKEGE_TYPE_MASSACRE_EQUIP) return type / 100000 == 16;
  return type / 100000 == 17;
}
}  // namespace

KillGod::KillGod(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  killGod_ = tables::read(cfg + "KillGodData.txt", "KillGodData");
  power_ = tables::read(cfg + "KillPowerData.txt", "KillPowerData");
  buyCount_ = tables::read(cfg + "KillPowerBuyCountData.txt", "KillPowerBuyCountData");
  metem_ = tables::read(cfg + "MetempsychosisData.txt", "MetempsychosisData");
  upgrades_ = tables::read(cfg + "ItemUpgradeData.txt", "ItemUpgradeData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  while (killGod_.get(levels_ + 1).isTable()) ++levels_;
  for (int64_t p : {PT::PACKEGE_TYPE_STAMP_EQUIP, PT::PACKEGE_TYPE_MASSACRE_EQUIP, PT::PACKAGE_TYPE_DRAGON_STAMP})
    bag.alsoSendAtEntry(p);
  // send() runs first because it calls turns(), which empties counts of an earlier day; the module
  // record sent after it then holds today's counts.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    send(ctx);
    if (ctx.roleId) ctx.sendModule(kTurns);
  });
  registrations_.addHandler(server, "up_kill_god_level", [this](FeatureContext& c, const core::NetMessage& m) { onUpLevel(c, m); });
  registrations_.addHandler(server, "buy_kill_god_count", [this](FeatureContext& c, const core::NetMessage& m) { onBuy(c, m); });
  // The earlier handler must be fetched before this one is registered under the same name, or
  // requests for other packages would come back here without end. The same holds for wear_equip
  // below.
  nextUpgrade_ = server.handler("item_upgrade");
  registrations_.addHandler(server, "item_upgrade", [this](FeatureContext& c, const core::NetMessage& m) { onUpgrade(c, m); });
  nextWear_ = server.handler("wear_equip");
  registrations_.addHandler(server, "wear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });
  server.withWorld([this](World& w) {
    w.damageWatchers.push_back(registrations_.guard([this](World::Player& p, const World::Monster&, int64_t, int64_t) {
      // Blows struck with fewer than six signets worn are not counted, but they do not reset the
      // count either: a role at 4 that takes a signet off and puts it back cleaves on its next
      // blow.
      if (bag_.package(p.roleId, PT::PACKEGE_TYPE_STAMP_EQUIP).size() < kSignetSlots) return;
      {
        // Blows 1 to 4 return here and the fifth starts the count over. The lock covers the
        // counter only and is gone before the message is sent.
        std::lock_guard<std::mutex> lock(blowsMu_);
        if (++blows_[p.roleId] < kBlowsPerCleave) return;
        blows_[p.roleId] = 0;
      }
      if (p.send) p.send("trigger_passive_skill", {L(kSignetSkill)});
    }));
  });
}

// Hands out a copy, so a change counts only after setRecord. A role without a record reads as
// level 0 with energy 0, and no entry is made for it.
KillGod::Record KillGod::record(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  return it == records_.end() ? Record{} : it->second;
}

void KillGod::setRecord(int64_t roleId, Record r) {
  std::lock_guard<std::mutex> lock(mu_);
  records_[roleId] = r;
}

int64_t KillGod::stage(int64_t roleId) const {
  const int64_t level = record(roleId).level;
  // Ten levels make a stage, rounded up: levels 1 to 10 give 1 and level 11 gives 2. A level
  // beyond the table is held to the table's last stage.
  return level <= 0 ? 0 : std::min((level + 9) / 10, (levels_ + 9) / 10);
}

ModuleRecord& KillGod::turns(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(kTurns);
  const int64_t day = ctx.nowMs / 86'400'000;
  std::lock_guard<std::mutex> lock(mu_);
  // emplace leaves an existing day untouched, so it->second is still the day of the last call. The
  // first call for a role only notes the day and keeps the counts. Days are whole 86,400,000 ms
  // spans of the server's clock.
  auto [it, fresh] = countedDay_.emplace(ctx.roleId, day);
  if (!fresh && it->second != day) {
    rec.ints.clear();
    it->second = day;
  }
  return rec;
}

void KillGod::send(FeatureContext& ctx) {
  if (ctx.roleId == 0) return;
  // Called for its effect alone, emptying counts of an earlier day. It takes mu_ and so does
  // record(), so this method must not run with mu_ held.
  turns(ctx);
  const Record r = record(ctx.roleId);
  ctx.send("kill_god_info", {L(ctx.roleId), L(r.level), L(r.energy)});
}

void KillGod::refuse(FeatureContext& ctx, const core::NetMessage& m, int64_t refusal, int64_t text) const {
  ctx.refusedWithText(m.id, refusal, text);
}

Value KillGod::jobEntry(int64_t level, const FeatureContext& ctx) const { return killGod_.get(level).get(jobOf(ctx)); }

Value KillGod::band(int64_t level) const {
  for (int64_t i = 1; power_.isTable() && i <= static_cast<int64_t>(power_.size()); ++i) {
    const Value row = power_.get(i);
    // Both ends of req_level belong to the band. A level outside all bands gets an empty table,
    // which onUpLevel meets with 3 free conversions.
    if (level >= row.get("req_level").get(1).asInt() && level <= row.get("req_level").get(2).asInt()) return row;
  }
  return Value::table();
}

void KillGod::onUpLevel(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !ctx.role) return refuse(ctx, m, errorNo(Refusal::BadCount), 0);
  const int64_t kind = m.at(0).asInt();
  // The changes are made on this copy and stored at the end, so any refusal on the way leaves the
  // record as it was.
  Record r = record(ctx.roleId);
  const int64_t rebirths = rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
  const World::Player* player = ctx.world.playerByRole(ctx.roleId);
  const int64_t level = player ? player->level : ctx.role->level;
  if (kind == 1) {
    if (r.level >= levels_) return refuse(ctx, m, errorNo(Refusal::KillGodTop), kText + 11);
    const Value next = jobEntry(r.level + 1, ctx);
    if (r.energy < next.get("req_exp").asInt()) return refuse(ctx, m, errorNo(Refusal::KillGodEnergyShort), kText);
    // Rebirths outweigh levels: 2 rebirths at level 50 make 2050. Only the energy asked is taken
    // below, and the rest counts towards the next level.
    if (rebirths * 1000 + level < next.get("req_level").asInt())
      return refuse(ctx, m, errorNo(Refusal::KillGodRebirthShort), kText + 1);
    r.energy -= next.get("req_exp").asInt();
    ++r.level;
  } else if (kind == 2) {
    ModuleRecord& counts = turns(ctx);
    const Value row = band(level);
    const int64_t free = row.get("day_times").isNil() ? 3 : row.get("day_times").asInt();
    // Key 2 counts conversions bought and key 1 those used: 3 free + 2 bought - 5 used leaves 0,
    // which is refused.
    if (free + counts.ints[2] - counts.ints[1] <= 0) return refuse(ctx, m, errorNo(Refusal::NoConversionLeft), kText + 2);
    const int64_t coins = Purse::coins(ctx.world, ctx.roleId), price = row.get("req_money").asInt();
    if (coins < price) return refuse(ctx, m, errorNo(Refusal::NotEnoughMoney), 33002);
    int64_t rollback = 0;
    const Value group = metem_.get(rebirths);
    for (int64_t i = 1; group.isTable() && i <= static_cast<int64_t>(group.size()); ++i)
      if (group.get(i).get("job").asInt() == jobOf(ctx)) rollback = group.get(i).get("rollback_level").asInt();
    // The level must lie above the rollback level of the role's rebirth and profession: with a
    // rollback of 80 the lowest is 81. Without a matching row the rollback stays 0.
    if (level < rollback + 1) return refuse(ctx, m, errorNo(Refusal::ConversionLevelShort), kText + 3);
    Purse::setCoins(ctx.world, ctx.roleId, coins - price);
    ++counts.ints[1];
    ctx.sendModule(kTurns);
    r.energy += row.get("add_power").asInt();
  } else {
    return refuse(ctx, m, errorNo(Refusal::BadCount), 0);
  }
  setRecord(ctx.roleId, r);
  send(ctx);
}

void KillGod::onBuy(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0) return refuse(ctx, m, errorNo(Refusal::BadCount), 0);
  const int64_t wanted = m.at(0).asInt();
  if (wanted <= 0 || wanted > 999) return refuse(ctx, m, errorNo(Refusal::BadCount), 0);
  const Value row = buyCount_.get(vipOf ? vipOf(ctx.roleId) : 0);
  ModuleRecord& counts = turns(ctx);
  const int64_t left = std::max<int64_t>(0, row.get("day_tatol_times").asInt() - counts.ints[2]);
  // A wish beyond the day's remainder is cut down, not refused: 10 wanted with 4 left buys 4 and
  // charges for 4.
  const int64_t n = std::min(wanted, left);
  if (n <= 0) return refuse(ctx, m, errorNo(Refusal::NoPurchaseLeft), kText + 4);
  // Paying comes last because it takes the diamonds; without a payIngots function the purchase is
  // refused.
  if (!payIngots || !payIngots(ctx, n * row.get("req_gold").asInt()))
    return refuse(ctx, m, errorNo(Refusal::NotEnoughMoney), 33003);
  counts.ints[2] += n;
  ctx.sendModule(kTurns);
}

void KillGod::onUpgrade(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t package = m.at(0).asInt(), itemId = m.at(1).asInt();
  if (!upgradesHere(package)) {
    if (nextUpgrade_) return nextUpgrade_(ctx, m);
    return refuse(ctx, m, errorNo(Refusal::NoSuchPiece), 0);
  }
  const auto piece = ctx.roleId ? bag_.itemOf(ctx.roleId, package, itemId) : std::nullopt;
  if (!piece || !fits(package, piece->second.type)) return refuse(ctx, m, errorNo(Refusal::NoSuchPiece), 0);
  const Value row = upgrades_.get(piece->second.type);
  const int64_t target = row.get("target_itemtype").asInt();
  // An upgrade line ends where the type has no row, no target or itself as its target.
  if (!row.isTable() || target == 0 || target == piece->second.type) return refuse(ctx, m, errorNo(Refusal::NoNextStep), kText + 11);
  const int64_t value = items_.get(target).get("value").asInt();
  // The target's value is turned into a stage by the same rounding as in stage(): value 11 asks
  // for stage 2.
  if (stage(ctx.roleId) < (value + 9) / 10) return refuse(ctx, m, errorNo(Refusal::KillGodStageShort), kText + 5);
  // Only the first material of the recipe, in the amount it asks; the stacks named must be the role's of it.
  const int64_t material = row.get("req_id").get(1).asInt();
  const int64_t amount = std::max<int64_t>(1, row.get("req_num").get(1).asInt());
  int64_t offered = 0;
  std::set<int64_t> seen;
  const Value ids = m.at(2);
  for (int64_t i = 1; ids.isTable() && i <= static_cast<int64_t>(ids.size()); ++i) {
    const auto stack = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, ids.get(i).asInt());
    // A stack named twice is refused, since its count would otherwise be added twice to the offer.
    if (!stack || stack->second.type != material || !seen.insert(ids.get(i).asInt()).second)
      return refuse(ctx, m, errorNo(Refusal::NotAMaterial), kText + 9);
    offered += stack->second.count;
  }
  // The offer only has to cover the recipe: with 8 offered and 5 asked, 5 are taken, by type and
  // not by the stacks named.
  if (offered < amount || !bag_.takeItems(ctx, {{material, amount}}))
    return refuse(ctx, m, errorNo(Refusal::TooFewMaterials), kText + 9);
  bag_.rework(ctx, package, itemId, [&](Bag::Item& item) { item.type = target; });
  bag_.refreshAttributes(ctx);
}

void KillGod::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t package = m.at(0).asInt(), slot = m.at(1).asInt();
  if (package != PT::PACKEGE_TYPE_STAMP_EQUIP && package != PT::PACKEGE_TYPE_MASSACRE_EQUIP) {
    if (nextWear_) return nextWear_(ctx, m);
    return refuse(ctx, m, errorNo(Refusal::NoSuchPiece), 0);
  }
  const auto piece = ctx.roleId && ctx.role ? bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, m.at(2).asInt()) : std::nullopt;
  if (!piece || !fits(package, piece->second.type)) return refuse(ctx, m, errorNo(Refusal::NoSuchPiece), 0);
  // The hundreds-of-thousands digits aside, the next two name the piece's own slot: 1605000 / 1000
  // % 100 is 5. Such a piece may also go into slot 6, and one of slot 7 into slot 8.
  const int64_t type = piece->second.type, own = type / 1000 % 100;
  // A second bracelet or ring goes into the pair's right slot.
  const bool paired = package == PT::PACKEGE_TYPE_MASSACRE_EQUIP && (own == 5 || own == 7) && slot == own + 1;
  const Value row = items_.get(type);
  const int64_t prof = row.get("prof_require").asInt(), sex = row.get("gender_require").asInt();
  // The tens digit of look is compared with the profession and the units digit with the sex; a
  // requirement of 0 fits everyone.
  if ((slot != own && !paired) || (prof != 0 && prof != ctx.role->look / 10) || (sex != 0 && sex != ctx.role->look % 10))
    return refuse(ctx, m, errorNo(Refusal::KillerPieceUnfit), 0);
  if (stage(ctx.roleId) < (row.get("value").asInt() + 9) / 10)
    return refuse(ctx, m, errorNo(Refusal::KillGodStageShort), kText + 5);
  // The attributes are refreshed after the move, so that they are worked out with the piece
  // already worn.
  bag_.move(ctx, PT::PACKAGE_TYPE_NORMAL, piece->second.id, package, slot);
  bag_.refreshAttributes(ctx);
}

}  // namespace gameserver
