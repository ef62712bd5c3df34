// Boss corpse digging on the stand-in game server: the corpse of a boss whose
// monster row carries the dig flag lies a while after its death, and each
// living player on its map may dig it once from within two cells, up to
// twenty digs a day. A dig yields the sure items (full chance) of the boss's
// drop table, counts in the player's daily dig record and is announced with
// grub_info to everyone who sees the corpse, listing who has dug it. The
// digger carries the digging status for five seconds, naming the corpse, so
// that everyone who sees the digger sees it dig.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct ModuleRecord;

class Dig {
 public:
  // The monster row's flag bit of a diggable corpse.
  static constexpr int64_t kDigFlag = 0x10000;
  // How long a diggable corpse lies.
  static constexpr int64_t kCorpseMs = 30000;
  static constexpr int kReachCells = 2;
  static constexpr int64_t kDailyDigs = 20;
  // The daily record of digs: its module type and the key of the count.
  static constexpr int64_t kRecordType = 172, kCountKey = 1;
  // How long the digging status lasts.
  static constexpr int64_t kDiggingMs = 5000;

  // Judges and, when allowed, carries out one dig; `record` is the player's daily dig record.
  static Refusal dig(World& w, World::Player& p, int64_t corpseId, ModuleRecord& record, int64_t nowMs);

  static void install(GameServer& server);
};

class Bag;
struct FeatureContext;

// Treasure maps on the stand-in game server. Using a map of level 1 to 5
// (item types 5025101 to 5025105) assigns that level a dig site: a walkable
// cell a few cells from the role on the map it stands on, written into the
// treasure-map record (module 264: key L the map, 10 + L the cell as
// y * 1000 + x, 20 + L the map's item type, 10 the digs of the day); the map
// stays in the bag. fly_to_treasure_map takes a role on another map to the
// site's map; start_grub_treasure, from within a cell of the site, digs for
// five seconds (treasure_dig_state 1, then 0): the map is used up, the
// level's prize paid and the site cleared. Maps of the open day 5 on only,
// ten a day but for the super and legendary maps.
class TreasureDig {
 public:
  static constexpr int64_t kMsgNoSite = 39040, kMsgNotThere = 39041, kMsgDigging = 39042, kMsgSameMap = 39043,
                           kMsgNoneLeft = 39044, kMsgTooEarly = 39045, kMsgBagFull = 39008;
  static constexpr int64_t kFirstMap = 5025101, kLevels = 5, kSuperMap = 5025104, kLegendMap = 5025105;
  static constexpr int64_t kDigsKey = 10, kDailyDigs = 10, kOpenDay = 5;
  static constexpr int64_t kDigMs = 5000, kSiteDistance = 3;

  TreasureDig(GameServer& server, Bag& bag);

  static int64_t cellKey(World::Cell c) { return int64_t{c.y} * 1000 + c.x; }
  static World::Cell cellOf(int64_t key) { return World::Cell{static_cast<int>(key % 1000), static_cast<int>(key / 1000)}; }
  // A walkable cell about `distance` cells from `from` on the map, or `from` itself.
  static World::Cell siteNear(const World::Map& map, World::Cell from, int distance);
  // Called under the server's lock when a role's dig of a level has paid out (the library's way in).
  std::function<void(World& w, int64_t roleId, int64_t level)> onDugOut;

 private:
  std::optional<int64_t> onUse(FeatureContext& ctx, int64_t level);
  void onFly(FeatureContext& ctx, int64_t level);
  void onDig(FeatureContext& ctx, int64_t level);
  void finish(World& w, int64_t nowMs);

  struct Digging {
    int64_t level = 0, doneAtMs = 0;
  };
  GameServer& server_;
  Bag& bag_;
  std::map<int64_t, Digging> digging_;  // role -> its dig
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
