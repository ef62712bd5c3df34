/*
 * Stands in front of the talk and task-event handlers already registered, and judges the dialogues
 * of three NPCs. A talk notes in talking_ which NPC the role faces, and the role's next event is
 * judged by that note, not by an NPC id in the message. Talks to other NPCs, and events from a
 * role without a note, go on to the earlier handlers. A refused event keeps the note, so the role
 * can choose again; an accepted one erases it.
 */
#include "tools/gameserver/SpecialNpcs.h"

#include <chrono>

#include "platform/base/Log.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/Heroes.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
// Gives -1 for a missing or non-numeric value, which matches none of the NPC ids or event rows
// tested below.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// Counts in real calendar days, so the last day of a month and the first of the next differ by 1,
// which subtracting the raw yyyymmdd numbers would get wrong.
int64_t daysOf(int64_t yyyymmdd) {
  using namespace std::chrono;
  const year_month_day d{year{static_cast<int>(yyyymmdd / 10000)}, month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                         day{static_cast<unsigned>(yyyymmdd % 100)}};
  return sys_days{d}.time_since_epoch().count();
}
constexpr int64_t kEquipKind = 1, kDeputyEquipKind = 6, kLegendFamily = 4, kHotBloodGrade = 7, kFirstSlot = 1;
}  // namespace

SpecialNpcs::SpecialNpcs(GameServer& server, BossMaps& bossMaps, Bag& bag, ItemShop& shop)
    : server_(server), bossMaps_(bossMaps), bag_(bag), shop_(shop) {
  // The earlier handlers must be fetched before this class registers under the same names, or the
  // chain would not lead to them.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
}

// Reads the decimal digits of the type: 1402000 has kind 1 and family digit 4 and passes; 6000700
// has kind 6 and passes by its hundreds digit 7; 2402000 fails on its kind.
bool SpecialNpcs::legendGodEquip(int64_t t) {
  if (t / 1000000 != kEquipKind && t / 1000000 != kDeputyEquipKind) return false;
  return t % 1000000 / 100000 == kLegendFamily || t % 1000 / 100 >= kHotBloodGrade;
}

// A start date of zero or less counts as day 1, which keeps the two-map NPC closed. Four calendar
// days after the start gives 4 + 1 = 5, the first day that meets kOpenDay.
int64_t SpecialNpcs::serverDay(int64_t nowMs) const {
  const int64_t start = server_.startDate();
  if (start <= 0) return 1;
  return daysOf(dayStamp(nowMs)) - daysOf(start) + 1;
}

int64_t SpecialNpcs::entries() const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = entries_; });
  return n;
}

int64_t SpecialNpcs::heals() const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = heals_; });
  return n;
}

void SpecialNpcs::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t npcId = arg(m, 0);
  // A new talk closes the role's former dialogue first, even if this talk is then refused, so a
  // later event is not judged against an NPC the role has left.
  talking_.erase(ctx.roleId);
  const bool ours = npcId == kLegendTempleNpc || npcId == kTwoMapNpc || npcId == kHealerNpc;
  if (!ours || ctx.roleId == 0) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (npcId == kLegendTempleNpc) {
    // The boss NPCs give the temple's dialogue; this file only judges its entry.
    talking_[ctx.roleId] = npcId;
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !NpcMenu::inReach(ctx.world, *p, npcId)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  if (npcId == kTwoMapNpc)
    NpcMenu::show(ctx, npcId, "秘境使者", "两处秘境，任选其一。",
                  {{1, std::to_string(kSecondMap)}, {2, std::to_string(kFirstMap)}});
  else
    NpcMenu::show(ctx, npcId, "神医", "伤势在身？我可为你疗伤。", {{1, "1"}, {2, "2"}, {3, "3"}});
  // Noted only after the reach check, so a role too far away gets no open dialogue.
  talking_[ctx.roleId] = npcId;
}

void SpecialNpcs::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  auto it = talking_.find(ctx.roleId);
  if (ctx.roleId == 0 || it == talking_.end()) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  const int64_t npcId = it->second, event = arg(m, 0);
  if (npcId == kLegendTempleNpc) {
    const auto worn = bag_.package(ctx.roleId, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_EQUIP_NORMAL);
    const auto slot = worn.find(kFirstSlot);
    if (slot == worn.end() || !legendGodEquip(slot->second.type))
      return ctx.refused(NpcMenu::kTaskEvent, Refusal::LegendGodEquipMissing);
    // Closed before the event goes on, so the role's further events reach the earlier handler
    // without another equipment check until it talks again.
    talking_.erase(it);
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  const Refusal why = npcId == kTwoMapNpc ? twoMaps(ctx, event) : heal(ctx, event);
  if (why != Refusal::None) return ctx.refused(NpcMenu::kTaskEvent, why);
  talking_.erase(ctx.roleId);
}

Refusal SpecialNpcs::twoMaps(FeatureContext& ctx, int64_t event) {
  if (event != 1 && event != 2) return Refusal::NoSuchTask;
  if (serverDay(ctx.nowMs) < kOpenDay) return Refusal::MapsNotOpenYet;
  const int64_t mapId = event == 2 ? kFirstMap : kSecondMap;
  if (Refusal why = bossMaps_.enterByNpc(ctx, mapId); why != Refusal::None) return why;
  // Counted only once BossMaps has accepted, so refused entries leave the counter alone.
  ++entries_;
  log("role " + std::to_string(ctx.roleId) + " enters map " + std::to_string(mapId) + " by the two-map NPC");
  return Refusal::None;
}

Refusal SpecialNpcs::heal(FeatureContext& ctx, int64_t event) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  // The third row heals the role's hero, for coins.
  if (event == 3) {
    if (p->money < kHealCoins) return Refusal::NotEnoughMoney;
    if (!heroes_) return Refusal::HeroNotOut;
    // The hero is healed before the coins go, so a refusal here costs nothing. This row also
    // returns before the full-health check below, so a role at full health can still use it.
    if (Refusal why = heroes_->heal(ctx.world, ctx.roleId); why != Refusal::None) return why;
    Purse::setCoins(ctx.world, ctx.roleId, p->money - kHealCoins);
    ++heals_;
    return Refusal::None;
  }
  if (event != 1 && event != 2) return Refusal::NoSuchTask;
  // Tested before either payment, so a role at full health is not charged.
  if (p->hp >= p->maxHp) return Refusal::HealthFull;
  Purse purse(shop_);
  if (event == 1) {
    if (p->money < kHealCoins) return Refusal::NotEnoughMoney;
    // With 60000 coins the role keeps 10000; with 49999 it was refused above, and neither its
    // health nor its purse changes.
    Purse::setCoins(ctx.world, ctx.roleId, p->money - kHealCoins);
  } else {
    const int64_t ingots = purse.ingots(ctx.roleId);
    if (ingots < kHealIngots) return Refusal::NotEnoughMoney;
    purse.setIngots(ctx.world, ctx.roleId, ingots - kHealIngots);
  }
  p->hp = p->maxHp;
  ctx.send("role_attributes", Combat::playerAttributes(*p));
  ++heals_;
  return Refusal::None;
}

}  // namespace gameserver
