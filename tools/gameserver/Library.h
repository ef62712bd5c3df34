// The treasure library of the stand-in game server (map 481). A dig of the
// super or the legendary treasure map opens its way: the digger is taken
// into the library of level 1 or 2 (the way back is remembered, leave_map
// returns there), and six awards are drawn into the treasure-map record
// (keys 101-106 the items, 111-116 the counts; 1001-1006 cleared, 10000 the
// level, 10001 the boxes opened). Each of the library's six boxes opens once
// per visit by gathering it: the marks the next box costs (by the level and
// the boxes opened so far) are checked when the gathering starts and taken
// when it ends, and a full bag refuses. oneKeyTreasureMap opens every box
// left at once: the marks held pay first, the missing ones at the mark's
// diamond price, bound diamonds before the others; a short balance or too
// little room in the bag refuses and nothing is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/MapReturn.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;
class ItemShop;
class TreasureDig;

class Library {
 public:
  static constexpr int kMap = 481;
  static constexpr int64_t kMark = 5025201;
  // Digs of these treasure-map levels lead into the library, of level (dig level - 3).
  static constexpr int64_t kFirstLeadingLevel = 4;
  static constexpr int64_t kMsgNotInLibrary = 47500, kMsgBoxOpened = 47501, kMsgMarksShort = 47502,
                           kMsgDiamondsShort = 47503, kMsgBagFull = 47504, kMsgNothingLeft = 47505;
  // Record keys.
  static constexpr int64_t kItemKey = 100, kCountKey = 110, kTakenKey = 1000, kLevelKey = 10000, kOpenedKey = 10001;
  static constexpr int kBoxes = 6;

  Library(GameServer& server, Bag& bag, ItemShop& shop, TreasureDig& dig);
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // With the server's lock held: takes a role into the library of a level, its awards drawn.
  Refusal lockedEnter(World& w, int64_t roleId, int64_t level);
  // The marks the next box costs, and all the boxes left (the same rows as the client's).
  static int64_t boxCost(int64_t level, int64_t opened);
  static int64_t costOfTheRest(int64_t level, int64_t opened, int64_t left);
  // The six awards of a level's library: item types and counts.
  struct Award {
    int64_t item = 0, count = 0;
  };
  static std::vector<Award> awardsOf(int64_t level);
  // The library's boxes: the interactive ids in box order (1 to 6).
  static std::vector<int64_t> boxesOf(World& w);

 private:
  // The box number (1 to 6) of an interactive, 0 for none of the library's.
  static int boxNumber(World& w, int64_t interactiveId);
  std::optional<int64_t> gatherRefusal(FeatureContext& ctx, int box);
  void onGathered(World& w, World::Player& p, int64_t interactiveId, int64_t nowMs);
  void onOneKey(FeatureContext& ctx);

  GameServer& server_;
  Bag& bag_;
  ItemShop& shop_;
  MapReturn back_;
  GameServer::FeatureHandler nextGather_;
  int64_t markPrice_ = 0;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
