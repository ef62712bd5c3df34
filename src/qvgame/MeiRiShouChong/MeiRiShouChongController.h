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

namespace MeiRiShouChongConst {
// The guide pop-up shows at most this many times a day.
inline constexpr int64_t MeiRiShouChongTipsCnt = 3;
// The second reward slot: the small one until the seventh day of the run.
struct Award {
  int64_t item_type = 0, num = 0;
};
inline Award secondAward(int64_t day) { return day < 7 ? Award{5022010, 1} : Award{4070101, 50}; }
}  // namespace MeiRiShouChongConst

class MeiRiShouChongController : public BaseController {
  CLIENT_CLASS(MeiRiShouChongController, BaseController, "qvgame.MeiRiShouChong.MeiRiShouChongController")

 public:
  static MeiRiShouChongController* instance();
  void ctor(int) { entered_ = tipAsked_ = waitingCounter_ = false; }
  void dtor() override { entered_ = tipAsked_ = waitingCounter_ = false; }
  void addAllGlobalEventHandler() override;

  static int64_t getHaveRechargeDays();
  // The reward's day of the run: today's recharge counts in the run once it is in.
  static int64_t rewardDay(int64_t rechargeDays, int64_t todayRecharge);
  // The reward's table row of that day (nil when there is none).
  static core::Value rewardRow(int64_t day);
  static void take_first_charge();
  // The reward of a day's row: its first item and count (none without a row).
  static MeiRiShouChongConst::Award rewardOf(const core::Value& row);
  // How often the guide pop-up showed today (its counter record is the client's own).
  static int64_t getTodayShowCnt();
  static int64_t showCntOf(const core::Value& counter, int64_t today);
  // The guide pop-up is for a run of 1 to 16 recharge days not yet recharged today.
  static bool isCanShowTip();
  static bool canShowTip(int64_t rechargeDays, int64_t todayRecharge) {
    return rechargeDays >= 1 && rechargeDays <= 16 && todayRecharge <= 0;
  }
  // Counts one showing of the guide pop-up today.
  static void recordTipShown();
  // On entering the world: asks for the counter and shows the pop-up while it may.
  void showDOWPTip(const core::Value&);

 private:
  void onModule(const core::Value& record);
  void askTipCounter();
  bool entered_ = false;   // in the world since login
  bool tipAsked_ = false;  // the counter asked for, once a login
  bool waitingCounter_ = false;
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
  bool effectsAdded_ = false;
};

// The guide pop-up: today's reward in small; a tap leads to the window.
class MeiRiShouChongYinDao : public BaseView {
  CLIENT_CLASS(MeiRiShouChongYinDao, BaseView, "qvgame.MeiRiShouChong.MeiRiShouChongYinDao")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/MeiRiShouChongYinDao.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

}  // namespace game
