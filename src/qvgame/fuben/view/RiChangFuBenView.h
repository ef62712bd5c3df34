// The daily dungeons' list: a row per material dungeon with its entries left
// today (the first with entries is ticked), the grade of the daily dungeons
// with the time to the next one and its sweep discount, the entry window of
// the ticked dungeon, and the sweep of every entry left at once (privilege
// members; the dungeon scrolls asked are bought first; asks first).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class RiChangFuBenView : public BaseView {
  CLIENT_CLASS(RiChangFuBenView, BaseView, "qvgame.fuben.view.RiChangFuBenView")

 public:
  // The task whose grade rows give the daily dungeons' grade clock.
  static constexpr int64_t kClockTask = 204010;
  static constexpr int64_t kSweepPrivilege = 3;  // as the entry window's sweep
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;

  // Entries left today of a dungeon, with the VIP's extra.
  static int64_t entriesLeft(int64_t mapId);
  // What the sweep of everything left would ask at `price` diamonds an
  // entry: the dungeons with entries left, their entries, and the scrolls and
  // diamonds that takes.
  struct SweepAll {
    std::vector<int64_t> maps, counts;
    int64_t total = 0, diamonds = 0;
    std::map<int64_t, int64_t> scrolls;  // entry item -> count
  };
  static SweepAll sweepAll(const std::vector<int64_t>& maps, int64_t price);

  // Redraws the row of a dungeon's map.
  void updateInfo(int64_t mapId);
  void select(int place);
  int selected() const { return selected_; }
  const std::vector<int64_t>& maps() const { return maps_; }
  int64_t grade() const { return grade_; }
  // The grade's price of one entry swept (the clock task's grade row `gold`).
  int64_t sweepPrice() const { return price_; }

 private:
  void drawRow(size_t place);
  void tickClock();
  void onEnter(const qv::EventArgs&);
  void onSweep(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
  std::vector<int64_t> maps_;
  int selected_ = 0;  // place from 1, 0 none
  int64_t grade_ = 0;
  double discount_ = 0;
  int64_t price_ = 0;
  core::TimerId clock_ = core::kNoTimer;
};

}  // namespace game
