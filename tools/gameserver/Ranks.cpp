/*
 * Answers three leaderboard queries from one function: each handler calls ranking(), which builds
 * the whole table afresh from the players in the world and the stored roles, then cuts it into the
 * message it needs. Nothing is cached between queries, so a reply shows the values held at that
 * moment. Types beyond the three built-in ones take their values from the Sources map given to
 * install; a type with neither is answered empty or refused with NoSuchRanking.
 */
#include "tools/gameserver/Ranks.h"

#include <algorithm>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
// The client's rank types, as the server numbers them.
constexpr int64_t kLevel = 1, kCombatPower = 2, kPriestCombatPower = 3, kRedPacket = 11;
constexpr int64_t kPriest = 4;
// Types answered with an empty list instead of a refusal: 4 to 11, 100 and 101 to 106. It is asked
// only when a type is not built in and has no source, so a source registered for type 5 takes
// precedence.
bool keptEmpty(int64_t type) { return (type >= 4 && type <= kRedPacket) || type == 100 || (type > 100 && type <= 106); }

// The messages carry rows as parallel arrays, one for each field. The member pointer picks the
// column, and the row order is kept so that equal indexes belong together.
Value ints(const std::vector<Ranks::Row>& rows, int64_t Ranks::Row::*field) {
  Value a = Value::table();
  for (const auto& r : rows) a.push(Value(r.*field));
  return a;
}
Value texts(const std::vector<Ranks::Row>& rows, std::string Ranks::Row::*field) {
  Value a = Value::table();
  for (const auto& r : rows) a.push(Value(r.*field));
  return a;
}
// A value that is not a number becomes -1, which fails the page checks and matches no built-in
// type.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
}  // namespace

bool Ranks::ranking(const GameServer& server, const World& w, int64_t type, std::vector<Row>& out,
                    const Sources& sources) {
  out.clear();
  const auto source = sources.find(type);
  // An entry holding an empty function counts as no source, since calling it would throw.
  const bool sourced = source != sources.end() && source->second;
  if (type != kLevel && type != kCombatPower && type != kPriestCombatPower && !sourced) return keptEmpty(type);
  auto add = [&](int64_t id, const std::string& name, const std::string& guild, int64_t look, int64_t level,
                 int64_t maxHp) {
    Row r;
    r.id = id;
    r.name = name;
    r.guild = guild;
    // look packs two values: 41 gives profession 4 and sex 1.
    r.profession = look / 10;
    r.sex = look % 10;
    r.level = level;
    if (type == kPriestCombatPower && r.profession != kPriest) return;
    // A source wins even over a built-in type. Level 10 with 500 maximum HP gives 10 * 120 + 500 /
    // 5 = 1300; stored roles are added with 0 HP, so the same level gives 1200 there.
    r.value = sourced ? source->second(id) : type == kLevel ? level : combatPower(level, maxHp);
    if (sourced && r.value <= 0) return;
    out.push_back(std::move(r));
  };
  for (const auto& [conn, p] : w.players()) add(p.roleId, p.name, p.guildName, p.look, p.level, p.maxHp);
  for (const Role& role : server.lockedAllRoles()) {
    if (w.playerByRole(role.id)) continue;  // in the world: its present values above
    add(role.id, role.name, "", role.look, role.level, 0);
  }
  // Equal values are ordered by the lower id, so places do not change between queries while the
  // values stand still.
  std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
    return a.value != b.value ? a.value > b.value : a.id < b.id;
  });
  if (out.size() > static_cast<size_t>(kMaxRows)) out.resize(static_cast<size_t>(kMaxRows));
  // Places are numbered from 1 after the cut, which leaves 0 free to mean not ranked.
  for (size_t i = 0; i < out.size(); ++i) out[i].order = static_cast<int64_t>(i) + 1;
  return true;
}

void Ranks::install(GameServer& server, Sources sources) {
  server.addHandler("query_rank_info", [&server, sources](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const int64_t type = arg(m, 0), page = arg(m, 1), perPage = arg(m, 2);
    if (page < 1 || perPage < 1 || perPage > kMaxPageRows) return ctx.refused(m.id, Refusal::BadPage);
    std::vector<Row> all;
    if (!ranking(server, ctx.world, type, all, sources)) return ctx.refused(m.id, Refusal::NoSuchRanking);
    // Rounds up: 50 rows at 20 a page give (50 + 19) / 20 = 3 pages, and an empty ranking gives 0.
    const int64_t total = (static_cast<int64_t>(all.size()) + perPage - 1) / perPage;
    std::vector<Row> rows;
    for (int64_t i = (page - 1) * perPage; i < page * perPage && i < static_cast<int64_t>(all.size()); ++i)
      rows.push_back(all[static_cast<size_t>(i)]);
    ctx.send("rank_info", {Value(type), Value(page), Value(total), ints(rows, &Row::id), ints(rows, &Row::order),
                           texts(rows, &Row::name), ints(rows, &Row::profession), texts(rows, &Row::guild),
                           ints(rows, &Row::value), ints(rows, &Row::level), ints(rows, &Row::sex)});
  });
  server.addHandler("query_user_rank_info", [&server, sources](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const int64_t type = arg(m, 0), target = arg(m, 1);
    std::vector<Row> all;
    if (!ranking(server, ctx.world, type, all, sources)) return ctx.refused(m.id, Refusal::NoSuchRanking);
    // The row is filled from the player or role itself, because a target outside the kept places
    // has no row in the ranking; its order and value then stay 0.
    Row own;
    own.id = target;
    if (const World::Player* p = ctx.world.playerByRole(target)) {
      own.name = p->name;
      own.guild = p->guildName;
      own.profession = p->look / 10;
      own.level = p->level;
    } else {
      const auto roles = server.lockedAllRoles();
      auto it = std::find_if(roles.begin(), roles.end(), [&](const Role& r) { return r.id == target; });
      if (it == roles.end()) return ctx.refused(m.id, Refusal::UnknownTarget);
      own.name = it->name;
      own.profession = it->look / 10;
      own.level = it->level;
    }
    for (const Row& r : all) {
      if (r.id != target) continue;
      own.order = r.order;  // 0: not ranked
      own.value = r.value;
    }
    ctx.send("user_rank_info", {Value(type), Value(own.id), Value(own.order), Value(own.name), Value(own.profession),
                                Value(own.guild), Value(own.value), Value(int64_t(own.order > 0 ? 1 : 0)),
                                Value(own.level)});
  });
  server.addHandler("query_cross_rank", [&server, sources](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const int64_t type = arg(m, 0);
    std::vector<Row> all;
    if (!ranking(server, ctx.world, type, all, sources)) return ctx.refused(m.id, Refusal::NoSuchRanking);
    ctx.send("cross_rank_info", {Value(type), ints(all, &Row::id), ints(all, &Row::order), texts(all, &Row::name),
                                 ints(all, &Row::value)});
  });
}

}  // namespace gameserver
