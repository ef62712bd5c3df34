// The entry window of a daily dungeon or of a function NPC's activity.
// Dungeon mode: the dungeon's name, the grade's prizes with their counts,
// the entries left today, the time limit and the entry item held against the
// count asked; enter (the dialogue event of the dungeon's map), buy (the
// entry item) and sweep (privilege members; asks first). NPC mode: the
// activity's title, its prizes, what it is and the button that takes the
// NPC's first offer; no buying or sweeping. The level asked is checked
// first, and so is an escort under way. A tap on a prize shows what it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class FuBenEnterView : public BaseView {
  CLIENT_CLASS(FuBenEnterView, BaseView, "qvgame.fuben.view.FuBenEnterView")

 public:
  static constexpr int kTiles = 4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // Shows the activity of an NPC (its row of the NPC activity table).
  void update(int64_t npcId);
  // Shows the daily dungeon at a place (from 1) of the material list.
  void ShowFuben(int index);
  // The privilege that sweeping from this window asks.
  static constexpr int64_t kSweepPrivilege = 3;
  // The diamonds of one paid sweep, which the privilege line holds the
  // player's diamonds (bound ones included) against.
  static constexpr int64_t kSweepDiamonds = 98;
  // Whether the player holds the sweeping privilege; without it, the prompt
  // that leads to the privilege page.
  static bool askSweepPrivilege();
  // The diamonds of one sweep of a dungeon task: the `gold` of its grade row
  // for the server's day (the last row past them; 0 without rows).
  static int64_t sweepPrice(int64_t taskId);
  int64_t mapId() const { return mapId_; }
  int64_t entriesLeft() const { return left_; }
  int64_t npcId() const { return npcId_; }
  const std::vector<int64_t>& prizes() const { return prizes_; }
  // Why the enter press would be refused (empty when it would go ahead).
  std::string refusal() const;

 private:
  void onEnterPress(const qv::EventArgs&);
  void onBuyPress(const qv::EventArgs&);
  void onSweepPress(const qv::EventArgs&);
  void showTiles(const std::vector<std::pair<int64_t, int64_t>>& prizes, bool counts);
  void redraw();
  void onClose(const qv::EventArgs&) { close(); }
  void onTile(int tile);
  int64_t npcId_ = 0, level_ = 0;
  bool dungeon_ = false;
  int index_ = 0;
  int64_t mapId_ = 0, item_ = 0, need_ = 0, left_ = 0;
  bool enough_ = true;
  bool saleShown_ = false;
  float enterX_ = 0;  // the entry's place in the skin
  std::vector<int64_t> prizes_;
};

}  // namespace game
