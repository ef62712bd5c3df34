// The second-week family (server days 8 to 21): thirteen tabs, five on days
// 8 to 14, five on days 15 to 21 and three continuous-recharge tabs whose
// open state follows their records; the week-activities button, which it
// removes once the activity has ended; and the surprise-feedback offer, whose
// claimable state it keeps and whose window it closes when the offer ends or
// the day changes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class SecondWeekActController : public BaseController, public ActFamily {
  CLIENT_CLASS(SecondWeekActController, BaseController, "qvgame.SecondWeekAct.SecondWeekActController")

 public:
  static SecondWeekActController* instance();
  void ctor(int);
  void dtor() override;
  void init() override;
  void addAllGlobalEventHandler() override;

  // The engine's family contract.
  void updateTheMoudelData(std::optional<int> tab) override;
  core::Value buildTab(int tab) const;
  bool check_red_dot(int tab) override;
  bool check_need_close(int tab) override { return tabShown(tab); }
  bool tabShown(int tab) const;
  void judge_is_can_get_client(int tab) override;
  void setTheItemIsClicked(int tab);

  // The activity runs: merge count at most 2, and a continuous-recharge tab
  // open or a server day of the two weeks (8 to 21).
  bool checkSecondWeekAct() const;
  int64_t getViewModuleType() const;
  bool checkJXFKIsOpen() const;
  void updateJXFKIsCanLQ();
  bool checkJXFKIsCanLQ() const { return jxhk_; }
  void updateLCHLOpenState();
  void updateHHLCOpenState();
  void updateXYLCOpenState();
  bool isOpen() const { return is_open_; }
  bool isHhlcOpen() const { return is_hhlc_open_; }
  bool isXylcOpen() const { return is_xylc_open_; }
  // The surprise-feedback row of a stage and sub-stage, or nil.
  static core::Value jxfkRow(int64_t stage, int64_t sub);

 private:
  void onModuleInfoChange(const core::Value& e);
  void onOtherDay(const core::Value& e);
  // Stores a new open flag; the main screen re-checks its buttons only on a change.
  void setFlag(bool& flag, bool value);
  bool tabInWindow(int tab) const;
  bool is_open_ = false, is_hhlc_open_ = false, is_xylc_open_ = false, jxhk_ = false;
  bool clicked1_ = false, clicked3_ = false;
  std::map<int, bool> red_;
};

}  // namespace game
