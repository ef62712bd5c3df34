/*
 * Keeps each role's lodge levels and star essence in memory and answers the requests that raise,
 * buy, wear and view them. Exchanges add essence, level-ups spend it, and the levels reached
 * decide which slots open and how far worn pieces can rise. Levels and essence sit in roles_ under
 * mu_, while the day's exchange count sits in the module record. The senders and level() take mu_
 * themselves through of(), so a handler must have released it before calling them. Wear and
 * upgrade requests for other packages pass to the handlers found at construction.
 */
#include "tools/gameserver/StarLodges.h"

#include <ctime>
#include <vector>

#include "config/AttributeConsts.h"
#include "core/net/ScriptInit.h"
#include "qvgame/XingXiu/constData/XingXiuConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/HolyEquip.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace XC = game::XingXiuConst;
using L = long long;

// Ten levels make a stage, rounded up: levels 1 to 10 are stage 1, level 11 starts stage 2, and a
// level of 0 or less is stage 0.
int64_t stageOf(int64_t level) { return level <= 0 ? 0 : (level + 9) / 10; }
// The hundred-thousands digit of a type in the nine millions, so 9203010 is kind 2; a type outside
// that range gives 0, which matches neither star package.
int64_t pieceKind(int64_t t) { return t / 1000000 == 9 ? t / 100000 % 10 : 0; }
// The two digits below the kind: 9203010 leaves 3010 after the remainder, hence slot 3.
int64_t pieceSlot(int64_t t) { return t % 100000 / 1000; }
Value uints(const std::vector<int64_t>& v) {
  Value out = Value::array();
  for (int64_t x : v) out.push(Value(static_cast<L>(x)));
  return out;
}
// The server clock's day as yyyymmdd.
int64_t dayOf(int64_t nowMs) {
  // The day turns at midnight in the host's local time zone, not in UTC.
  const std::time_t t = static_cast<std::time_t>(nowMs / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}
}  // namespace

StarLodges::StarLodges(GameServer& server, Bag& bag, const std::string& resRoot) : bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  stars_ = tables::read(cfg + "StarsData.txt", "StarsData");
  exchanges_ = tables::read(cfg + "StarsExchangeData.txt", "StarsExchangeData");
  upgrades_ = tables::read(cfg + "ItemUpgradeData.txt", "ItemUpgradeData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_STARS);
  bag.alsoSendAtEntry(PT::PACKAGE_TYPE_GOD_STARS);
  // The earlier handlers are fetched before the same names are registered below; fetched
  // afterwards, they would be this class's own and forwarding would call itself.
  nextWear_ = server.handler("wear_equip");
  nextUpgrade_ = server.handler("item_upgrade");
  nextInspect_ = server.handler("query_player_info");
  registrations_.addHandler(server, "up_stars_level", [this](FeatureContext& c, const core::NetMessage& m) { onUpLevel(c, m); });
  registrations_.addHandler(server, "stars_exchange", [this](FeatureContext& c, const core::NetMessage& m) { onExchange(c, m); });
  registrations_.addHandler(server, "wear_equip", [this](FeatureContext& c, const core::NetMessage& m) { onWear(c, m); });
  registrations_.addHandler(server, "item_upgrade", [this](FeatureContext& c, const core::NetMessage& m) { onUpgrade(c, m); });
  // Wrapped only when an earlier handler exists, because onInspect calls it without testing it.
  if (nextInspect_)
    registrations_.addHandler(server, "query_player_info", [this](FeatureContext& c, const core::NetMessage& m) { onInspect(c, m); });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    sendLevels(ctx, ctx.roleId);
    sendEssence(ctx);
    if (ctx.sendModule) ctx.sendModule(GameConsts::MODULE_TYPE::MODULE_TYPE_STARS);
  });
}

// Replaces the role's whole record, essence included, and sends nothing to the client.
void StarLodges::set(int64_t roleId, Lodges lodges) {
  std::lock_guard<std::mutex> lock(mu_);
  roles_[roleId] = std::move(lodges);
}

// Returns a copy, so the caller can read it without the lock; an unknown role yields an empty
// record and gains no entry in roles_.
StarLodges::Lodges StarLodges::of(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  const auto it = roles_.find(roleId);
  return it == roles_.end() ? Lodges{} : it->second;
}

// Walks the kinds upward and keeps the last one whose predecessor is high enough. If kind 2 had a
// frontLv of 30 and the role's kind 1 stood at 30, the answer would be kind 2 with its own level,
// even 0.
std::pair<int64_t, int64_t> StarLodges::highestOpen(int64_t roleId) const {
  std::pair<int64_t, int64_t> best{1, level(roleId, 1)};
  for (int64_t t = 2; t <= XC::kTypes; ++t)
    if (level(roleId, t - 1) >= XC::TypeConfig()[static_cast<size_t>(t)].frontLv) best = {t, level(roleId, t)};
  return best;
}

// Locks mu_ through of(); the mutex is not recursive, so calling this with mu_ held would
// deadlock. A kind not yet raised counts as level 0.
int64_t StarLodges::level(int64_t roleId, int64_t type) const {
  const Lodges l = of(roleId);
  const auto it = l.levels.find(type);
  return it == l.levels.end() ? 0 : it->second;
}

void StarLodges::sendLevels(FeatureContext& ctx, int64_t roleId) const {
  std::vector<int64_t> types, levels;
  // The two lists run in parallel, with an entry for every kind, so an unraised one is reported as
  // 0.
  for (int64_t t = 1; t <= XC::kTypes; ++t) types.push_back(t), levels.push_back(level(roleId, t));
  ctx.send("stars_info", {Value(static_cast<L>(roleId)), uints(types), uints(levels)});
}

void StarLodges::sendEssence(FeatureContext& ctx) const {
  ctx.send("role_attribute", {Value(static_cast<L>(ctx.roleId)), Value(L{AttributeConsts::_ROLEATTRIB_STARS_EXP}),
                              Value(static_cast<L>(of(ctx.roleId).essence))});
}

// The client names only the kind; the level sought is the role's present one plus one, and the
// cost comes from that level's row.
void StarLodges::onUpLevel(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  const int64_t type = m.at(0).asInt();
  if (ctx.roleId == 0 || type < 1 || type > XC::kTypes) return refuse(Refusal::NoSuchLodge);
  if (type > 1 && level(ctx.roleId, type - 1) < XC::TypeConfig()[static_cast<size_t>(type)].frontLv)
    return refuse(Refusal::NoSuchLodge);
  const int64_t next = level(ctx.roleId, type) + 1;
  const Value row = stars_.get(type).get(next);
  // The table has no row past the last level, so a missing row means the lodge can rise no
  // further.
  if (!row.isTable()) return refuse(Refusal::LodgeAtTop);
  const int64_t rebirths = rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
  if (rebirths < row.get("req_zs_lv").asInt()) return refuse(Refusal::RebirthShort);
  {
    // Testing and paying the essence share one lock, so an exchange cannot change the balance
    // between them. The block ends before the senders, which lock again.
    std::lock_guard<std::mutex> lock(mu_);
    Lodges& l = roles_[ctx.roleId];
    const int64_t cost = row.get("req_exp").asInt();
    if (l.essence < cost) return refuse(Refusal::EssenceShort);
    l.essence -= cost;
    l.levels[type] = next;
  }
  sendEssence(ctx);
  sendLevels(ctx, ctx.roleId);
}

void StarLodges::onExchange(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  if (ctx.roleId == 0 || !ctx.role || !ctx.module) return refuse(Refusal::NoExchangeRow);
  const int64_t lv = ctx.role->level;
  Value row;
  // Rows are keyed from 1 and the loop stops at the first whose level range, both ends included,
  // holds the role's level.
  for (int64_t i = 1; i <= static_cast<int64_t>(exchanges_.size()) && row.isNil(); ++i) {
    const Value r = exchanges_.get(i);
    if (r.get("min_level").asInt() <= lv && lv <= r.get("max_level").asInt()) row = r;
  }
  if (!row.isTable()) return refuse(Refusal::NoExchangeRow);
  ModuleRecord& rec = ctx.module(GameConsts::MODULE_TYPE::MODULE_TYPE_STARS);
  const int64_t today = dayOf(ctx.nowMs);
  // A new day clears the count at once, but the day itself is written only after a paid exchange.
  // A refusal in between does no harm: the stored day still differs, so the next request clears
  // the count again.
  if (rec.ints[0] != today) rec.ints[1] = 0;
  if (rec.ints[1] >= XC::DAY_MAX_EXCHANGE) return refuse(Refusal::ExchangesUsedUp);
  // The role must stand at least one level above its floor: with a floor of 80, level 80 is
  // refused and 81 passes.
  if (lv < (levelFloorOf ? levelFloorOf(ctx.roleId) : 0) + 1) return refuse(Refusal::NoExchangeRow);
  const auto holder = bag_.holder(ctx.roleId);
  // Experience is tested first, so that a failed payment on the next line can be reported as a
  // lack of coins.
  if (!holder || holder->exp < row.get("req_exp").asInt()) return refuse(Refusal::ExpShort);
  if (!bag_.spendExpAndCoins(ctx, row.get("req_exp").asInt(), row.get("req_money").asInt())) return refuse(Refusal::CoinsShort);
  // The exchange is counted only once the payment has gone through.
  rec.ints[0] = today;
  rec.ints[1] += 1;
  {
    std::lock_guard<std::mutex> lock(mu_);
    roles_[ctx.roleId].essence += row.get("add_stars_exp").asInt();
  }
  sendEssence(ctx);
  ctx.sendModule(GameConsts::MODULE_TYPE::MODULE_TYPE_STARS);
}

void StarLodges::onWear(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t pkg = m.at(0).asInt(), slot = m.at(1).asInt(), id = m.at(2).asInt();
  if (pkg != PT::PACKAGE_TYPE_STARS && pkg != PT::PACKAGE_TYPE_GOD_STARS) {
    if (nextWear_) nextWear_(ctx, m);
    return;
  }
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  // The piece must lie in the normal bag; a connection without a role finds nothing and is
  // refused.
  const auto piece = ctx.roleId ? bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, id) : std::nullopt;
  if (!piece) return refuse(Refusal::NoSuchPiece);
  const int64_t t = piece->second.type;
  // The god package takes kind 1 and the other star package kind 2, and the slot asked for must be
  // the one written in the piece's type.
  if (pieceKind(t) != (pkg == PT::PACKAGE_TYPE_GOD_STARS ? 1 : 2) || pieceSlot(t) != slot) return refuse(Refusal::WrongPackage);
  // The slot opens with the lodge level its level-1 piece names.
  const int64_t opener = 9000000 + pieceKind(t) * 100000 + slot * 1000 + 10;
  // For kind 2 and slot 3 the opener is 9203010. Its value packs lodge kind and level, so 2015
  // would ask for level 15 in lodge 2.
  const int64_t value = items_.get(opener).get("value").asInt();
  if (!items_.get(opener).isTable() || level(ctx.roleId, value / 1000) < value % 1000) return refuse(Refusal::PieceSlotLocked);
  if (!bag_.move(ctx, PT::PACKAGE_TYPE_NORMAL, id, pkg, slot)) return refuse(Refusal::NoSuchPiece);
  // Reached only after the move succeeded, since the worn set has changed.
  bag_.refreshAttributes(ctx);
}

void StarLodges::onUpgrade(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t pkg = m.at(0).asInt(), itemId = m.at(1).asInt();
  if (pkg != PT::PACKAGE_TYPE_STARS && pkg != PT::PACKAGE_TYPE_GOD_STARS) {
    if (nextUpgrade_) nextUpgrade_(ctx, m);
    return;
  }
  auto refuse = [&](Refusal r) { ctx.refused(m.id, r); };
  // Unlike wearing, the piece is looked up in the star package itself, so one still in the bag
  // cannot be raised here.
  const auto piece = ctx.roleId ? bag_.itemOf(ctx.roleId, pkg, itemId) : std::nullopt;
  if (!piece || pieceKind(piece->second.type) != (pkg == PT::PACKAGE_TYPE_GOD_STARS ? 1 : 2)) return refuse(Refusal::NoSuchPiece);
  const Value row = upgrades_.get(piece->second.type);
  const int64_t target = row.get("target_itemtype").asInt();
  // A target of 0 or of the piece's own type marks the end of the chain.
  if (!row.isTable() || target == 0 || target == piece->second.type) return refuse(Refusal::NoNextStep);
  // The lodge's stage, not its level, must reach the target's.
  const int64_t value = items_.get(target).get("value").asInt();
  // With a target value of 2020, lodge 2 at level 11 suffices, as both are stage 2; at level 10 it
  // is stage 1 and refused.
  if (stageOf(level(ctx.roleId, value / 1000)) < stageOf(value % 1000)) return refuse(Refusal::LodgeStageShort);
  if (const auto why = raiseWorn(bag_, ctx, pkg, itemId, row, m.at(2))) refuse(*why);
}

void StarLodges::onInspect(FeatureContext& ctx, const core::NetMessage& m) {
  // The earlier handler answers first, so the levels follow the rest of the sheet.
  nextInspect_(ctx, m);
  // A scripted player's lodges come with his looks; a role's are kept here.
  const int64_t target = m.get("player_id").asInt();
  // The finding is carried out of the locked block because sendLevels takes mu_ again.
  bool kept = false;
  {
    std::lock_guard<std::mutex> lock(mu_);
    kept = roles_.count(target) > 0;
  }
  if (kept && !Bots::looksOf(target)) sendLevels(ctx, target);
}

}  // namespace gameserver
