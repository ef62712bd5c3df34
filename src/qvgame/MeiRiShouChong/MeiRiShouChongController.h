// The daily first charge: a reward for the day's first recharge that grows
// with the player's run of recharge days, which the server counts. Its
// window offers the day's recharge packages until today's recharge is in,
// then claims the reward once; the server keeps the claim in the deposit
// record.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class MeiRiShouChongController : public BaseController {
  CLIENT_CLASS(MeiRiShouChongController, BaseController, "qvgame.MeiRiShouChong.MeiRiShouChongController")

 public:
  static MeiRiShouChongController* instance();
  void ctor(int) {}
  void dtor() override {}

  static int64_t getHaveRechargeDays();
  // The reward's day of the run: today's recharge counts in the run once it is in.
  static int64_t rewardDay(int64_t rechargeDays, int64_t todayRecharge);
  // The reward's table row of that day (nil when there is none).
  static core::Value rewardRow(int64_t day);
  static void take_first_charge();
};

class MeiRiShouChongView : public BaseView {
  CLIENT_CLASS(MeiRiShouChongView, BaseView, "qvgame.MeiRiShouChong.MeiRiShouChongView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/MeiRiShouChong.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

 private:
  void setBtnState();
};

}  // namespace game
