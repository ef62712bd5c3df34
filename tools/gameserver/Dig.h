// Boss corpse digging on the stand-in game server: the corpse of a boss whose
// monster row carries the dig flag lies a while after its death, and each
// living player on its map may dig it once from within two cells, up to
// twenty digs a day. A dig yields the sure items (full chance) of the boss's
// drop table, counts in the player's daily dig record and is announced with
// grub_info to everyone who sees the corpse, listing who has dug it.
#pragma once

#include <cstdint>

#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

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

  // Judges and, when allowed, carries out one dig; `record` is the player's daily dig record.
  static Refusal dig(World& w, World::Player& p, int64_t corpseId, ModuleRecord& record, int64_t nowMs);

  static void install(GameServer& server);
};

}  // namespace gameserver
