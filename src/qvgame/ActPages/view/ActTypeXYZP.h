// The cross-server lucky wheel: eighteen prize tiles form a ring. A single
// draw runs a marker along the ring onto the drawn tile; a ten-draw flies
// ten effects, one to each drawn tile. The tiles drawn lately are listed,
// newest first. The page sends its own draw message; the server decides.
//
// A result is fresh when the draws used (entry 2 of the record) grew: a
// later fill for another reason (a recharge, the other record) carries the
// old tile in entry 5 and replays nothing.
#pragma once

#include <vector>

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeXYZP : public BaseActView2 {
  CLIENT_CLASS(ActTypeXYZP, BaseActView2, "qvgame.ActPages.view.ActTypeXYZP")

 public:
  static constexpr int kTiles = 18, kHistory = 30, kTen = 10;
  static constexpr float kPitch = 87;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXYZP.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void dtor();
  void onShow() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  // The place of tile i (1-18) on the 7 x 4 rectangle, in steps of the pitch from the bottom-left corner.
  static std::pair<int, int> cellOf(int tile);
  // The marker's steps from tile p to tile r: one lap and the distance, 18 to 35.
  static int markerSteps(int p, int r) { return (r - p + kTiles) % kTiles + kTiles; }
  // The press of a draw button: kind 1 single, any other a ten-draw.
  void onDraw(int64_t kind);
  void unlock();
  bool locked() const { return locked_; }
  int marker() const { return marker_; }
  bool running() const { return running_; }
  // How many results the page has played (a single run or a ten-draw's effects).
  int shownResults() const { return shown_; }

 private:
  void buildRing();
  void drawHistory();
  void runMarker(int to);
  void tryTenShow();
  void lockButtons(bool on);
  core::Value record_;
  std::vector<int> results_;
  int64_t kind_ = 1, lastUsed_ = -1;
  int expected_ = 0, marker_ = 1, shown_ = 0;
  bool drawing_ = false, bursting_ = false, built_ = false, locked_ = false, running_ = false;
  core::TimerId unlock_ = core::kNoTimer, burst_ = core::kNoTimer;
};

}  // namespace game
