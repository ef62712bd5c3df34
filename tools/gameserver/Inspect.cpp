/*
 * Answers a request to look at another player with a fixed run of messages: the player's record,
 * the worn packages, then the remaining levels. Gear comes from one of two sources, the looks of a
 * scripted player or the bag's packages, and both are brought into the same package, grid and type
 * map so that one sender serves them. Only scripted players get the mount, constellation and
 * artifact records at the end. The handler keeps a reference to the bag, which must outlive the
 * registration.
 */
#include "tools/gameserver/Inspect.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "core/net/NetMessage.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace PT = GameConsts::PACKAGE_TYPE;
using core::Value;
using wire::L;
using wire::uints;

namespace {

// The packages an inspection reports: gear worn in some way, never the bag
// or the storages.
bool reported(int64_t pkg) {
  // The list names what is held back, so a package type not listed here is shown to other players.
  switch (pkg) {
    case PT::PACKAGE_TYPE_NORMAL:
    case PT::PACKAGE_TYPE_STORAGE:
    case PT::PACKAGE_TYPE_GUILD_STORAGE:
    case PT::PACKAGE_TYPE_TREASURE:
    case PT::PACKAGE_TYPE_AMULET_STONE:
    case PT::PACKAGE_TYPE_SOUL:
    case PT::PACKEGE_TYPE_TEXTURE_STORAGE:
    case PT::PACKAGE_TYPE_XINGMING:
      return false;
    default:
      return true;
  }
}

using Levels = std::map<int64_t, Bots::Looks::PieceLevels>;

// Builds parallel lists, one entry per grid in rising grid order, so index i means the same piece
// in each of them. An empty grids map still sends a message, with empty lists.
void sendPackage(FeatureContext& ctx, int64_t roleId, int64_t pkg, const std::map<int64_t, int64_t>& grids,
                 const Levels& levels = {}) {
  std::vector<int64_t> pos, types, zeros, advance, lucky, battle, super;
  Value attrs = Value::array();
  for (const auto& [grid, type] : grids) {
    pos.push_back(grid);
    types.push_back(type);
    zeros.push_back(0);
    const auto it = levels.find(grid);
    // A grid without recorded levels gets a default PieceLevels, which keeps the lists equally
    // long.
    const Bots::Looks::PieceLevels l = it == levels.end() ? Bots::Looks::PieceLevels{} : it->second;
    advance.push_back(l.advance);
    lucky.push_back(l.lucky);
    battle.push_back(l.battle);
    super.push_back(l.super);
    attrs.push(Value(""));
  }
  // One list of zeros fills the three columns for which no value is kept here.
  const Value z = uints(zeros);
  ctx.send("query_equip_info", {L(roleId), L(Inspect::kPlayer), L(pkg), uints(pos), uints(types), uints(advance),
                                uints(lucky), uints(battle), z, uints(super), z, z, attrs});
}

}  // namespace

Inspect::Inspect(GameServer& server, Bag& bag) {
  registrations_.addHandler(server, "query_player_info", [&bag](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t target = m.get("player_id").asInt(), mode = m.get("mode").asInt();
    if (m.get("object_type").asInt() != kPlayer) return ctx.refused(m.id, Refusal::NoSuchPlayer);
    const World::Player* p = ctx.world.playerByRole(target);
    // The target must be in the world at this moment; a role known only to the bag is refused.
    if (!p) return ctx.refused(m.id, Refusal::NoSuchPlayer);
    std::map<int64_t, std::map<int64_t, int64_t>> packages;
    int64_t horse = 0, wing = 0, killGod = 0, wuhun = 0;
    const Bots::Looks* looks = Bots::looksOf(target);
    int64_t stoves[3] = {0, 0, 0};
    // Looks win over the bag. A player with neither keeps empty packages and zero levels and is
    // still answered.
    if (looks) {
      std::copy(std::begin(looks->stoveLevels), std::end(looks->stoveLevels), stoves);
      packages = looks->packages;
      horse = looks->horseLevel;
      wing = looks->wingLevel;
      killGod = looks->killGodLevel;
      wuhun = looks->wuhunLevel;
    } else if (const auto h = bag.holder(target)) {
      for (const auto& [pkg, grids] : h->packages) {
        // The filter applies to bag packages only; the packages of a scripted player are taken as
        // they are.
        if (!reported(pkg)) continue;
        for (const auto& [grid, item] : grids) packages[pkg][grid] = item.type;
      }
    }
    // For players without looks the wing, horse and stove levels stay 0.
    ctx.send("query_user_info", {L(target), L(mode), L(kPlayer), Value(p->name), Value(""), Value(p->guildName),
                                 L(p->level), L(p->look), L(wing), L(horse), L(stoves[0]), L(stoves[1]), L(stoves[2])});
    // The levels of a scripted player's pieces; other players' pieces carry none.
    auto piecesOf = [looks](int64_t pkg) {
      if (!looks) return Levels{};
      const auto it = looks->levels.find(pkg);
      return it == looks->levels.end() ? Levels{} : it->second;
    };
    // The index operator creates an empty entry when the player wears no normal gear, so this
    // message goes out in any case. The loop below skips the package to avoid sending it twice.
    sendPackage(ctx, target, PT::PACKAGE_TYPE_EQUIP_NORMAL, packages[PT::PACKAGE_TYPE_EQUIP_NORMAL],
                piecesOf(PT::PACKAGE_TYPE_EQUIP_NORMAL));
    for (const auto& [pkg, grids] : packages)
      if (pkg != PT::PACKAGE_TYPE_EQUIP_NORMAL && !grids.empty()) sendPackage(ctx, target, pkg, grids, piecesOf(pkg));
    ctx.send("query_user_otherinfo", {L(target), L(kPlayer), L(0), L(0), L(killGod), L(wuhun)});
    if (!looks) return;
    // The records the sheet's mount, constellation and artifact pages read.
    for (const auto& [kind, slots] : looks->books) {
      std::vector<int64_t> poss, items, levels;
      // Book first is the item and second its level; the three lists stay aligned by position.
      for (const auto& [pos, book] : slots) poss.push_back(pos), items.push_back(book.first), levels.push_back(book.second);
      ctx.send("hw_magic_info", {L(target), L(kind), uints(poss), uints(items), uints(levels)});
    }
    // Splits a map into a key list and a value list in the same order, the form both messages
    // below take.
    auto levelsOf = [](const std::map<int64_t, int64_t>& m) {
      std::vector<int64_t> keys, values;
      for (const auto& [k, v] : m) keys.push_back(k), values.push_back(v);
      return std::pair{uints(keys), uints(values)};
    };
    const auto [kinds, starLevels] = levelsOf(looks->constellations);
    ctx.send("stars_info", {L(target), kinds, starLevels});
    const auto [types, artifactLevels] = levelsOf(looks->artifacts);
    ctx.send("artifact_info", {L(target), types, artifactLevels});
  });
}

}  // namespace gameserver
