// The experience dungeon's window, opened by its NPC (10215): the ten
// difficulties with their perfect-clear experience, the attempts left today
// and two buttons. The challenge enters the next difficulty through the NPC's
// dialogue; once every difficulty is cleared, or the next one is still
// locked, it offers the sweep instead. The sweep takes the highest
// difficulty cleared; while a new difficulty is open it asks first (muted
// for the day on request). The window reads the role's experience-dungeon
// record (key 100 the highest difficulty cleared, key 4 the attempts used
// today), asks the server for it on opening and does nothing on a press
// until it has arrived.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class ExpFuben : public BaseView {
  CLIENT_CLASS(ExpFuben, BaseView, "qvgame.RiChangFuBen.view.ExpFuben")

 public:
  static constexpr int kLevels = 10;
  static constexpr int64_t kNpc = 10215;
  static constexpr int64_t kUsedKey = 4, kClearedKey = 100;

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  struct Record {
    std::optional<int64_t> cleared;  // absent before the first perfect clear
    int64_t used = 0;
  };
  static Record record();
  static int64_t left(const Record& r);
  // The difficulty a challenge would take, and whether the combined level reaches it.
  static int next(const Record& r);
  static bool reachable(const Record& r, int64_t allLevel);
  // The combined level a difficulty asks (its first wave row's).
  static int64_t reqLevel(int difficulty);
  // "" for none, "(3转)" from 1000 up, "(60级)" below.
  static std::string levelSuffix(int64_t reqLevel);
  // The two texts of a difficulty's row.
  static std::string rowTitle(int difficulty, bool cleared);
  static std::string rowExp(int difficulty, bool cleared, bool doubled);

  // What a press of the challenge button does, in the order it is judged.
  enum class Challenge { SweepAllCleared, SweepLocked, NoAttempts, Escorting, Enter };
  static Challenge challengeStep(const Record& r, int64_t allLevel, bool escorting);
  // What the sweep does: refuse, ask first, or go.
  enum class Sweep { NoAttempts, Ask, Now };
  static Sweep sweepStep(const Record& r, int64_t allLevel);

  void challenge();
  void sweep();
  bool received() const { return received_; }

 private:
  void redraw();
  void runSweep();
  void onClose(const qv::EventArgs&) { close(); }
  bool received_ = false;  // the record asked on opening has arrived
};

}  // namespace game
