// The entry window of a boss NPC that serves several boss maps (floors):
// the floors open to the player, one row each, the last one chosen at first;
// tapping a floor chooses it when it is still open and shows its token cost.
// The enter button asks for the chosen floor itself, and nothing else: one
// press is one entry request (the NPC's dialogue event, which would enter
// the server's choice of floor as well, is not sent beside it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class bossEnter : public BaseView {
  CLIENT_CLASS(bossEnter, BaseView, "qvgame.boss.view.bossEnter")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void update(int64_t npcId);

  // The floors an NPC serves, in order (none: not a floor NPC).
  static const std::vector<int64_t>& floorsOf(int64_t npcId);
  // Whether a floor is open to a player: the merge terms (when asked), the
  // open-day window, and the condition level within the floor's bounds.
  struct Server {
    int64_t openDay = 0, mergeDay = 0, mergeCount = 0;
  };
  static bool isOpen(int64_t mapId, int64_t conditionLevel, const Server& s, bool withMerge);

  // The NPCs whose entry leads back to the home server.
  static constexpr int64_t kHomeNpc = 90004, kCrossHomeNpc = 120001;
  // The forbidden land's NPC and the reincarnations it asks.
  static constexpr int64_t kForbiddenNpc = 20414, kForbiddenRebirths = 9;
  // The cost line of a map's entry item with its way-to-get link ("" when it asks none).
  static std::string itemLine(int64_t mapId);
  void choose(int row);
  void enter();
  const std::vector<int64_t>& shown() const { return shown_; }
  int chosen() const { return chosen_; }
  // The dragon-hill boss behind this NPC's land (0: not a land's NPC).
  int64_t dragonBoss() const { return dragonBoss_; }

  // The dragon-hill boss of an NPC's land by the server's merge count
  // (the third row's when that count has none); 0 for any other NPC.
  static int64_t dragonBossOf(int64_t npcId, int64_t mergeCount);
  // The next spawn stamp of a dragon-hill boss, 0 when it stands now.
  static std::function<int64_t(int64_t)>& dragonRespawn();
  // The land's line: the time left to the boss's spawn, or that it stands.
  static std::string dragonLine(int64_t respawn, int64_t now);
  // The level a map's bounds are compared with: the kill-god level on a
  // kill-god map, the official level on an official map, else the
  // reincarnations × 1000.
  static int64_t conditionLevel(int64_t mapId);
  // The row (from 0) a list scrolls to at first: a long list with its
  // default below the second row brings the default up, never past the
  // last four rows.
  static int scrollIndex(int rows, int defaultRow);

 private:
  static Server server();
  void drawRows();
  void scrollToDefault();
  void tickDragon();
  // The maps the enter button reads: the rows shown, or a land's whole list.
  const std::vector<int64_t>& entries() const { return dragonBoss_ > 0 ? landMaps_ : shown_; }

  int64_t npcId_ = 0;
  std::vector<int64_t> shown_;
  int chosen_ = 0;  // 1-based row, 0 none
  bool sent_ = false;
  int64_t dragonBoss_ = 0;
  std::vector<int64_t> landMaps_;
  core::TimerId dragonTimer_ = core::kNoTimer;
};

}  // namespace game
