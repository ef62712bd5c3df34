// The tower lottery: ten prizes of the cycle on a wheel, the draws left and
// the start button. A draw the server records spins the arrow to its slot;
// a second later the prize of that draw is reported and the wheel redrawn.
#pragma once

#include <cstdint>
#include <optional>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/tower/TowerRules.h"

namespace game {

class TttTurntable : public BaseView {
  CLIENT_CLASS(TttTurntable, BaseView, "qvgame.tower.view.TttTurntable")

 public:
  static constexpr double kSpinTime = 0.7, kReportDelay = 1.0;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;

  int64_t canChouJinagCnt() const;
  // The prize of the last draw reported, for what the window shows.
  std::optional<tower::Prize> lastReported() const { return lastReported_; }

 private:
  static tower::Record record();
  void loadCycle(bool redraw);
  void onLottery();
  void spin(const tower::Lottery::Draw& d);
  void report();
  void onStart(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

  tower::Lottery lottery_;
  std::map<int64_t, tower::Prize> prizes_;
  std::optional<tower::Lottery::Draw> pending_;
  std::optional<tower::Prize> lastReported_;
  core::TimerId reportTimer_ = core::kNoTimer;
};

}  // namespace game
