// The stand-in game server's own players: a few scripted roles that walk
// about the town and the field by the step rule, and in the field go for the
// nearest monster and fight it with the normal attack, so that a client sees
// other players come, walk, fight and go.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/gameserver/World.h"

namespace gameserver {

class Bots {
 public:
  static constexpr int kWanderCells = 5;   // how far from home they walk about
  static constexpr int kHuntCells = 6;     // monsters they go for, from home
  static constexpr int64_t kStepMs = 600;
  static constexpr int64_t kBlowMs = 1000;

  // Puts the scripted players into the world (two in the town, two in the field).
  static void populate(World& w);
  static void tick(World& w, int64_t nowMs);

  // What a scripted player wears and shows, for those who inspect it: gear
  // in every package (package -> grid -> item type), the skins it owns and
  // wears, its mount and wing levels, and the levels an inspection reports.
  struct Looks {
    std::map<int64_t, std::map<int64_t, int64_t>> packages;
    // The levels a piece carries (package -> grid); a piece without a row has none.
    struct PieceLevels {
      int64_t advance = 0, lucky = 0, battle = 0, super = 0;
    };
    std::map<int64_t, std::map<int64_t, PieceLevels>> levels;
    std::map<int64_t, int64_t> skins;  // skin id -> level
    std::vector<int64_t> wornSkins;
    int64_t horseLevel = 0, wingLevel = 0;
    int64_t killGodLevel = 0, wuhunLevel = 0;
    int64_t stoveLevels[3] = {0, 0, 0};
    // Skill books by kind (1 mount, 2 wing): position -> (book, level).
    std::map<int64_t, std::map<int64_t, std::pair<int64_t, int64_t>>> books;
    std::map<int64_t, int64_t> constellations;  // kind 1..4 -> level
    std::map<int64_t, int64_t> artifacts;       // artifact type -> level
  };
  // Null for a role that is not one of the scripted players.
  static const Looks* looksOf(int64_t roleId);
};

}  // namespace gameserver
