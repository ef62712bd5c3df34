// The third-week event family: the merge-server events of the weeks after a
// merge (merge days 8 to 35, merged once or twice) in one tab window of
// thirty tabs. The controller answers the activity engine's family
// operations, keeps the open flags of the three continuous-recharge tabs,
// routes module-data changes to tab rebuilds and badge recomputation, asks
// the server to set up the rich-man board, and presents a crystal-wheel
// multi-draw.
#pragma once

#include <optional>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/ThirdWeekAct/model/ThirdWeekActModel.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class ThirdWeekActController : public BaseController, public ActFamily {
  CLIENT_CLASS(ThirdWeekActController, BaseController, "qvgame.ThirdWeekAct.ThirdWeekActController")

 public:
  static ThirdWeekActController* instance();
  // The lucky continuous recharge waits for a claim (its score prizes or today's tier).
  static bool luckyRechargeRed();
  // The lucky continuous recharge's page fields, for every window that shows its page.
  static void writeLuckyRecharge(core::Value& mix);
  void ctor(int) {}
  void init() override;
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // The family operations.
  void updateTheMoudelData(std::optional<int> tab) override;
  void updateTheChildRed(int, const core::Value&) override {}
  bool check_need_close(int tab) override;
  bool check_red_dot(int tab) override { return model_.check_red_dot(tab); }
  bool check_thrid_week_red_dot(int tab) { return model_.check_thrid_week_red_dot(tab); }
  void judge_is_can_get_client(int tab) override { model_.judge_is_can_get_client(tab, is_xylc_open); }
  // Whether the family still runs (the main screen's button).
  bool checkThirdWeekAct() const;
  // A crystal-wheel draw's rewards: a multi-draw presents each as an item gain.
  void mj_treasure_reslut(const core::NetMessage& m);
  void presentDraw(const core::Value& ids);

  ThirdWeekActModel& model() { return model_; }
  bool is_open = false, is_hhlc_open = false, is_xylc_open = false;

 private:
  void onModuleInfoChange(const core::Value& e);
  void onOtherDay(const core::Value& e);
  void onSystemInfoChange(const core::Value& e);
  void setFlag(bool& flag, bool value);
  void richManCheck();
  ThirdWeekActModel model_;
  // The day the rich-man set-up was asked for (once a day until the plan arrives).
  int64_t richManAsked_ = 0;
};

}  // namespace game
