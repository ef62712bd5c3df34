// The legend-title event on the stand-in game server. The total recharge
// (the deposit record, in hundredths of a yuan) earns four titles:
// take_title_event_prize 1 grants the titles earned and not yet owned, 0
// pays kDiamondsPerTitle bound diamonds once for each title earned. A role
// whose recharge of the day has reached 6 yuan enters the legend boss map
// once that day (enter_legend_boss_map); the bosses of the server's stage
// stand there at their cells, a killed one stands again at the next entry.
// leave_map on the map takes the role back where it came from. The day's
// entries go in the legend-boss record: key 0 the day, key 11 the entries.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "core/base/Value.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/MapReturn.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Titles;

class LegendBoss {
 public:
  static constexpr int kMap = 47003;
  static constexpr int64_t kRecord = 180, kDayKey = 0, kEntered = 11;
  static constexpr int64_t kEntryCents = 600, kEntriesPerDay = 1, kDiamondsPerTitle = 20;
  struct TitleRow {
    int64_t yuan, titleId;
  };
  static constexpr std::array<TitleRow, 4> kTitles{{{10, 15}, {100, 16}, {500, 17}, {1000, 20}}};
  static constexpr int64_t kMsgNotCharged = 47007, kMsgEntered = 47008, kMsgNoTitle = 47009, kMsgAllTaken = 47010,
                           kMsgInside = 47011;

  LegendBoss(GameServer& server, Titles& titles, ItemShop& shop);
  LegendBoss(const LegendBoss&) = delete;
  LegendBoss& operator=(const LegendBoss&) = delete;

  // The configuration row of a server day: the first row whose endDay
  // reaches it, else the last.
  core::Value stageRow(int64_t serverDay) const;
  // With the server's lock held: the boss types standing on the map.
  std::vector<int64_t> lockedStanding(World& w) const;

 private:
  void enter(FeatureContext& ctx);
  void takePrize(FeatureContext& ctx, int64_t kind);
  void standBosses(World& w, const core::Value& row);

  GameServer& server_;
  Titles& titles_;
  Purse purse_;
  core::Value table_;
  std::map<int64_t, int64_t> actors_;  // boss type -> its actor on the map
  MapReturn back_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
