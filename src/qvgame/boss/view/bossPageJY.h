// The experience bosses' page: a ladder of bosses, level n the list's n-th,
// which asks n - 1 reincarnations, three levels in view from the one below
// the highest cleared (within the ladder's ends). The role's experience-boss record gives
// the challenges used today (key 1, three a day), the highest level cleared
// (key 2) and the server second before which no challenge starts (key 3).
// A level cleared before is swept; the next one is challenged on its map
// (the server takes the level; the request carries none). A press sends one
// request: the button waits for the server's answer (the record, or a
// refusal) before it sends again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/boss/view/bossPages.h"
#include "qvgame/boss/constData/bossConst.h"

namespace game {

class bossPageJY : public bossPageGR {
  CLIENT_CLASS(bossPageJY, bossPageGR, "qvgame.boss.view.bossPageJY")

 public:
  static constexpr int64_t kDailyMax = bossConst::EXP_BOSS_DAILY;
  static void declareClassValues(core::ClassValues& v) {
    bossPageGR::declareClassValues(v);
    v.set("UI_FILENAME", "ui/bossBasePageJY.ui");
  }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void changPageIndex(const PageRow& row) override;
  void challenge() override;

  // The day's record as the page reads it.
  struct Day {
    int64_t used = 0, cleared = 0, waitUntil = 0;
  };
  static Day today();
  // The level first selected: the one above the highest cleared, or the
  // highest cleared while the reincarnations fall short of it.
  static int initialLevel(const Day& d, int64_t rebirths, int levels);
  // Whether a press of the selected level sweeps rather than challenges.
  static bool sweeps(int level, const Day& d) { return d.cleared > 0 && level <= d.cleared; }
  // Why a press sends nothing (empty: it sends).
  static std::string refusal(int level, const Day& d, int64_t rebirths, int64_t now);
  bool waiting() const { return waiting_; }
  // The reincarnations a level asks: one fewer than the level.
  static int64_t rebirthsFor(int level) { return level - 1; }
  // The first of the three levels in view: the one below the highest cleared,
  // at least the first and at most the third from the top.
  static constexpr int kShown = 3;
  static int firstShown(int64_t cleared, int levels);
  // The level shown on slot i (from 1), and the selected one (0: none).
  int levelOf(int i) const { return i >= 1 ? first_ + i - 1 : 0; }
  int selectedLevel() const { return levelOf(selected()); }

 protected:
  std::vector<Entry> buildEntries() override;
  void drawSelected() override;
  // A level whose reincarnations fall short shows its lock and what unlocks
  // it; an open one its state, the highest cleared marked.
  void drawEntry(int i) override;
  // A locked level tells what unlocks it and is not chosen.
  void onEntryTap(int i) override;

 private:
  bool waiting_ = false;  // a request sent, its answer not yet in
  int first_ = 1, levels_ = 0;
};

}  // namespace game
