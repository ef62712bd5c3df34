// The tower's tracking panel: the floor being fought, its boss and rewards,
// the fight's countdown, and after a cleared floor the settlement of what
// dropped since the last one, whose "下一层" starts the next floor; leaving
// at the end of the climb offers the lottery while draws are left; the next
// star-fate slot the climb opens stands below the rewards. Each map
// message is an event of the fight: the panel handles what it carries and
// empties the values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainTTTPanel : public mainBaseView {
  CLIENT_CLASS(mainTTTPanel, mainBaseView, "qvgame.tower.view.mainTTTPanel")

 public:
  static constexpr double kSettleDelay = 3.6, kSettleDelayHigh = 5.0;
  static constexpr int64_t kHighFloor = 35;
  // The floor's rewards are shown a tile each, up to this many.
  static constexpr size_t kAwardTiles = 4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  // Leaving at the climb's end (under 30 s of the countdown left, or none)
  // offers the tower's lottery while draws are left.
  void onExit() override;
  static constexpr int64_t kLateLeave = 30;
  // The next star-fate slot the climb opens, shown while the top-right menu is closed.
  void showGoldIcon(bool show) override;
  // The first slot (from 1) whose opening floor lies above `floor`, or 0 when every slot is open.
  static int64_t nextSlot(int64_t floor);
  // The preview of a slot: "<name>星命槽", "<floor>解锁" with the floor that
  // opens it, and the icon of its star-fate item.
  static std::string previewName(int64_t slot);
  static std::string previewLine(int64_t slot);
  static int64_t previewItem(int64_t slot) { return 7000000 + slot * 10000 + 6001; }
  // The item type a ground drop counts under: its own for an item, the
  // money's for a money drop (0 for another kind).
  static int64_t dropItem(const core::Value& drop);

  int64_t floor() const { return floor_; }
  const std::map<int64_t, int64_t>& dropTally() const { return tally_; }

 private:
  void initInfo(int64_t floor);
  void walkToBoss();
  void settle();
  void onDrop(const core::Value& drop);
  void setPreViewItem();

  int64_t floor_ = 0;
  int64_t killValue_ = 0;
  bool walked_ = false;
  std::map<int64_t, int64_t> tally_;
  std::vector<std::pair<int64_t, int64_t>> settling_;  // the tally a pending settlement shows
  core::TimerId settleTimer_ = core::kNoTimer;
};

}  // namespace game
