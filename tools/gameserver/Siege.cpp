#include "tools/gameserver/Siege.h"

#include "config/AttributeConsts.h"
#include "core/net/NetMessage.h"
#include "core/utils/Time.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
// The royal guild: the first guild the world starts with, its leader the city lord.
constexpr int64_t kRoyalGuild = 1;
constexpr const char* kRoyalName = "青龙会";
constexpr int64_t kLord = 900000001, kRoyalMember = 900000003;

Value texts(const std::vector<std::string>& v) {
  Value a = Value::array();
  for (const auto& x : v) a.push(Value(x));
  return a;
}
std::vector<Value> kingWorld(int64_t nowS) {
  return {L(Siege::kKingWorld),
          wire::uints({Siege::kKeyGuild, Siege::kKeyLeader, 3, 4, 5, 6, Siege::kKeyAward, Siege::kKeyTerms,
                       Siege::kKeyNextStart}),
          wire::uints({kRoyalGuild, kLord, kRoyalMember, 0, 0, 0, 0, 2, nowS + 3 * 86400}),
          wire::uints({kRoyalGuild, Siege::kKeyFirstName}), texts({kRoyalName, kRoyalName})};
}
}  // namespace

Siege::Siege(GameServer& server, Records& records) : server_(server), records_(records) {
  server.addEnterHook([this](FeatureContext& ctx) {
    ctx.send("systemdata_info", kingWorld(ctx.nowMs / 1000));
    std::lock_guard<std::mutex> lock(mu_);
    ctx.send("systemdata_info", {L(kWorshipCounts), wire::uints({1, 2}), wire::uints({worships_, despisals_}),
                                 Value::array(), Value::array()});
  });
  server.addHandler("castellan_worship", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    worship(ctx, m);
  });
}

int Siege::window(int64_t nowS, int64_t atS) {
  const int64_t midnight = core::Time::getZoreTime(static_cast<double>(nowS));
  if (atS >= midnight + 12 * 3600 && atS <= midnight + 14 * 3600) return 1;
  if (atS >= midnight + 18 * 3600 && atS <= midnight + 20 * 3600) return 2;
  return 0;
}

void Siege::worship(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t kind = m.at(0).isNumber() ? m.at(0).asInt() : 0;
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  if (kind != 1 && kind != 2) return refuse(kMsgBadKind);
  const int64_t now = ctx.nowMs / 1000;
  const int current = window(now, now);
  if (current == 0) return refuse(kMsgNotNow);
  ModuleRecord& rec = ctx.module(kWorshipModule);
  const int64_t today = DailyTasks::dayOf(ctx.nowMs);
  if (rec.ints[0] != today) rec = {{{0, today}}, {}};
  if (rec.ints[1] != 0 && window(now, rec.ints[1]) == current) return refuse(kMsgDone);
  rec.ints[1] = now;
  rec.ints[2] = kind;
  const bool lucky = ctx.world.roll(100) < kLuckPercent;
  const int64_t coins = lucky ? 2 * kCoins : kCoins;
  if (World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId)) {
    p->money += coins;
    ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_MONEY), L(p->money)});
  }
  (kind == 1 ? worships_ : despisals_) += 1;
  ctx.sendModule(kWorshipModule);
  sendCounts(ctx.world);
  records_.add(ctx.world, {kWorshipRecord, ctx.role ? ctx.role->name : std::string(),
                           {kind, lucky ? 1 : 0, kAwardCoins, coins}});
}

void Siege::sendCounts(World& w) const {
  const std::vector<Value> args = {L(kWorshipCounts), wire::uints({1, 2}), wire::uints({worships_, despisals_}),
                                   Value::array(), Value::array()};
  for (const auto& [conn, p] : w.players())
    if (p.send && !p.scripted) p.send("systemdata_info", args);
}

int64_t Siege::worships() const {
  std::lock_guard<std::mutex> lock(mu_);
  return worships_;
}

int64_t Siege::despisals() const {
  std::lock_guard<std::mutex> lock(mu_);
  return despisals_;
}

}  // namespace gameserver
