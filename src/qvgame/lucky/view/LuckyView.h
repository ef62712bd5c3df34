// The weapon-luck window: the worn weapon, its luck and stars, the oil
// held, one blessing, automatic blessing and automatic buying.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/lucky/LuckyRules.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// Holds the page's copy of the worn weapon and the flags of the blessing run. LuckyRules sees them
// only through the snapshot made by state().
class LuckyView : public BaseView {
  CLIENT_CLASS(LuckyView, BaseView, "qvgame.lucky.view.LuckyView")

 public:
  // Interval passed to setTimer for the automatic blessing ticks.
  static constexpr double kTick = 0.5;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void onClickZhuFu();
  void onClickAutoZhuFu();
  void onClickSeleBtn();
  void timerCallFun();
  void removeLuckyViewTimer();
  bool autoOn() const { return auto_; }
  bool autoBuy() const { return autoBuy_; }
  bool confirmed() const { return confirmed_; }
  bool inFlight() const { return inFlight_; }
  int64_t luck() const;

 private:
  LuckyRules::State state() const;
  void draw();
  void ask();
  void startTimer();
  // Not a table while no weapon is worn; luck() then gives 0.
  core::Value weapon_;
  int64_t oilType_ = 0;
  bool auto_ = false, autoBuy_ = false, confirmed_ = false, inFlight_ = false;
  // Id of the open confirmation, 0 when none is open.
  int asking_ = 0;
  // kNoTimer whenever no automatic run is ticking.
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
