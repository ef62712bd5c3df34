// The treasure lottery window (the opening buttons with their key counts,
// the time left, the stages with their awards, the show list, automatic
// buying) and the award pop-up that lists what the server drew and opens
// again.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/GeneralTreasure/GeneralTreasureController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class GeneralTreasure : public BaseBigView2, public TreasureWindowApi {
  CLIENT_CLASS(GeneralTreasure, BaseBigView2, "qvgame.GeneralTreasure.view.GeneralTreasure")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void setAutoBuyChecked(bool on) override;
  void showResult(int64_t times, const std::vector<int64_t>& result) override;
  static constexpr float kFlightDelay = 0.3f, kFlightSeconds = 1.0f;
  // How many copies of the drawn items are still flying to their cells.
  int flying() const { return flying_; }
  void onOpen(int button);
  void onStage(int slot);
  // The stages shown in the four slots (0: an empty slot).
  const std::vector<int64_t>& shownStages() const { return shown_; }

 private:
  void drawButtons();
  void drawStages();
  void drawShowList();
  void drawTime();
  void setButtonsEnabled(bool on);
  core::Value show_, stages_;
  int64_t key_ = 0;
  std::vector<int64_t> shown_ = {0, 0, 0, 0};
  core::TimerId clock_ = core::kNoTimer, buttons_ = core::kNoTimer, flight_ = core::kNoTimer;
  int flying_ = 0;  // copies of the drawn items still on their way
};

class GeneralTreasureGetTip : public BaseView, public TreasureAwardApi {
  CLIENT_CLASS(GeneralTreasureGetTip, BaseView, "qvgame.GeneralTreasure.view.GeneralTreasureGetTip")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void fill(int64_t times, const std::vector<int64_t>& result) override;
  void onContinue();
  // The item types shown, cell by cell (0: an empty cell).
  std::vector<int64_t> shownItems() const;
  int64_t times() const { return times_; }

 private:
  void drawPrice();
  int64_t times_ = 1;
  std::vector<int64_t> result_;
  core::TimerId lockTimer_ = core::kNoTimer;
};

}  // namespace game
