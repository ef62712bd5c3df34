/*
 * Hands a role its invite code when it talks to one NPC and meets the place, server day, level and
 * VIP conditions. The code is made on the first successful talk, kept in the role's module record
 * and sent again unchanged on later talks. Talks with other NPCs go to the earlier trigger_npc
 * handler, fetched before this one is added.
 */
#include "tools/gameserver/InviteCodes.h"

#include "platform/base/Log.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/ServerCalendar.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
// A code of eight characters drawn from the role's id: distinct roles get
// distinct codes, and no code reads like another's by a confusable letter.
std::string codeFor(int64_t roleId) {
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  // Multiplying by an odd number maps different low 40 bits to different low 40 bits, and eight
  // letters of 5 bits use exactly those.
  uint64_t n = static_cast<uint64_t>(roleId) * 0x9E3779B97F4A7C15ull + 0x5DEECE66Dull;
  std::string code;
  for (int i = 0; i < 8; ++i) {
    code += kAlphabet[n % 32];
    n /= 32;
  }
  return code;
}
}  // namespace

InviteCodes::InviteCodes(GameServer& server) : server_(server) {
  nextTalk_ = server.handler("trigger_npc");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (arg(m, 0) != kCodeNpc || ctx.roleId == 0) {
      if (nextTalk_) nextTalk_(ctx, m);
      return;
    }
    onTake(ctx);
  });
}

void InviteCodes::onTake(FeatureContext& ctx) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !NpcMenu::inReach(ctx.world, *p, kEnvoy)) return refuse(kMsgNotHere);
  // The server's day on its own calendar (UTC+8), as every dated feature counts it.
  if (ServerCalendar::dayOf(server_.startDate(), ctx.nowMs) < kFirstOpenDay) return refuse(kMsgTooEarly);
  // Two rebirths at level 150 count as 2150. An unset rebirthsOf or vipOf counts as 0.
  const int64_t allLevel = (rebirthsOf ? rebirthsOf(ctx.roleId) : 0) * 1000 + p->level;
  if (allLevel < kLeastAllLevel || (vipOf ? vipOf(ctx.roleId) : 0) < kLeastVip) return refuse(kMsgTooWeak);
  ModuleRecord& rec = ctx.module(kRecord);
  // ints[0] is the index of the code in strs; below 1 it means none was made yet.
  if (rec.ints[0] < 1 || rec.strs[rec.ints[0]].empty()) {
    rec.ints[0] = 1;
    rec.strs[1] = codeFor(ctx.roleId);
    ctx.sendModule(kRecord);
    platform::log::write(platform::log::Level::Info,
                         "game server: role " + std::to_string(ctx.roleId) + " takes invite code " + rec.strs[1]);
  }
  ctx.send("request_invitecode_reslut", {Value(rec.strs[rec.ints[0]])});
}

std::string InviteCodes::codeOf(int64_t roleId) const {
  // Looks up with count and at, so asking for a code neither creates a record entry nor makes a
  // code; a role without one gets an empty string.
  const std::optional<ModuleRecord> rec = server_.module(roleId, kRecord);
  if (!rec || !rec->ints.count(0) || !rec->strs.count(rec->ints.at(0))) return "";
  return rec->strs.at(rec->ints.at(0));
}

}  // namespace gameserver
