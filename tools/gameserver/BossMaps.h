// The boss maps of the stand-in game server. Every boss the boss lists name
// stands on its map from the start (the personal and experience maps keep
// theirs to the role that enters); a killed boss stands again after its
// monster type's respawn time, and the dungeons' boss watch tells every
// player both stamps.
//
// A role reaches a boss map by enter_boss_map or, from a cross-server NPC,
// enterCrossBossMap (both judged here: a boss map of
// the boss table, the level, the VIP level of a VIP map, the kill-god level
// of a kill-god map, the map's own VIP level, its days after the server
// merge, the spirit-injection total it asks, the demon-slaying
// tokens of the map, the entry item unless the map's waiver stamp of the
// bound-map record is ahead, the coins, the unbound diamonds it takes, and
// the curse of a cursed map), by an
// activity teleport or by the NPC's teleport. However it came, the stay ends
// at a time the server tells with boss_map_timeout; at that time, or on
// leave_map, the role goes back to where it came from. Killing a boss on a
// cursed map raises the role's curse (key 1 of the bound-map record); a VIP
// map's first entry of the day starts the role's VIP boss time (key 0 of the
// VIP boss record), and a stay on a VIP map ends with that time at the latest.
//
// The boss maps of the cross server (a map kind of 15 in the map table) are
// the cross server's own: a server's boss maps are either those or the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;

class BossMaps {
 public:
  static constexpr int64_t kTokenMax = 100;
  static constexpr int64_t kStaySecs = 1800;
  static constexpr int64_t kVipSecs = 3600;
  static constexpr int64_t kCursePerKill = 10, kCurseMax = 100;
  static constexpr int64_t kBindMapRecord = 110, kVipBossRecord = 271;
  static constexpr int64_t kTokenAttr = 32;
  // Map kinds of the boss table.
  static constexpr int64_t kKindVip = 4, kKindKillGod = 8, kKindStarLodge = 9, kKindOfficial = 11, kKindPersonal = 99;

  struct Map {
    int64_t mapId = 0, kind = 0, reqLevel = 0, minCondition = 0, item = 0, itemCount = 0, coins = 0, tokens = 0;
    int64_t reqVip = 0, mergeDays = 0, spiritTotal = 0, diamonds = 0;
    bool cursed = false;
    World::Cell entry;
  };

  // Which of the boss table's maps a server keeps.
  enum class Side { Home, Cross };
  static constexpr int64_t kCrossBossMapKind = 15;

  BossMaps(GameServer& server, Bag& bag, Side side = Side::Home);
  BossMaps(const BossMaps&) = delete;
  BossMaps& operator=(const BossMaps&) = delete;

  const Map* bossMap(int64_t mapId) const;
  // The role's VIP level and reincarnations (none when unset).
  std::function<int64_t(int64_t roleId)> vipOf, rebirthsOf;
  // The role's kill-god level (none when unset).
  std::function<int64_t(int64_t roleId)> killGodOf;
  // The role's highest star lodge opened and its level, and its official
  // level (none when unset).
  std::function<std::pair<int64_t, int64_t>(int64_t roleId)> lodgeOf;
  std::function<int64_t(int64_t roleId)> officialOf;
  // The role's spirit-injection total (none when unset), and its unbound
  // diamonds with the way to take them (a map that takes diamonds refuses
  // every role when unset).
  std::function<int64_t(int64_t roleId)> spiritTotalOf, diamondsOf;
  std::function<void(FeatureContext& ctx, int64_t diamonds)> payDiamonds;
  // Whether the highest lodge opened reaches a star-lodge map's code (the
  // lodge kind times 10000 plus the level within it).
  static bool lodgeReaches(std::pair<int64_t, int64_t> reached, int64_t code);

  // The entry judged as enter_boss_map judges it, for an NPC's entry event.
  Refusal enterByNpc(FeatureContext& ctx, int64_t mapId) { return enter(ctx, mapId); }
  // Takes n demon-slaying tokens from the role, within a handler; refused
  // when it holds fewer.
  Refusal payTokens(World& w, int64_t roleId, int64_t n);
  int64_t heldTokens(int64_t roleId) const {
    auto it = roles_.find(roleId);
    return it == roles_.end() ? kTokenMax : it->second.tokens;
  }

  // --- for tests: they take the server's lock ---
  int64_t tokens(int64_t roleId) const;
  void setTokens(int64_t roleId, int64_t n);
  // The boss actors standing on a map.
  std::vector<int64_t> bossesOn(int64_t mapId) const;

 private:
  struct Stay {
    int64_t mapId = 0, endSecs = 0;
    int returnMap = 0;
    World::Cell returnCell;
  };
  struct Role {
    int64_t tokens = kTokenMax;
    int lastMap = 0;
    World::Cell lastCell;
    std::optional<Stay> stay;
  };

  Refusal enter(FeatureContext& ctx, int64_t mapId);
  Refusal leave(World& w, int connection, Role& r);
  void onTick(World& w, int64_t nowMs);
  void onKill(World::Player& p, const World::Monster& m);
  void tellTokens(const World::Player& p, const Role& r) const;

  GameServer& server_;
  Bag& bag_;
  std::map<int64_t, Map> maps_;
  std::set<int64_t> cursedMaps_;
  std::map<int64_t, Role> roles_;
  GameServer::FeatureHandler nextLeave_, nextQuery_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
