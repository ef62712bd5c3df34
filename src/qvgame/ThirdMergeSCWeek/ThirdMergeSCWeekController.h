// The third merge's second-week event family: from merge day 8 of the third
// merge, one window of eleven tabs; tabs 1 to 3 (the continuous recharges)
// follow their own records, tabs 4 to 11 the merge days of the tab list.
#pragma once

#include <optional>

#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/ThirdMergeSCWeek/model/ThirdMergeSCWeekModel.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class ThirdMergeSCWeekController : public BaseController, public ActFamily {
  CLIENT_CLASS(ThirdMergeSCWeekController, BaseController, "qvgame.ThirdMergeSCWeek.ThirdMergeSCWeekController")

 public:
  static ThirdMergeSCWeekController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void updateTheMoudelData(std::optional<int> tab) override;
  bool check_red_dot(int tab) override { return model_.check_red_dot(tab); }
  bool check_need_close(int tab) override;
  void judge_is_can_get_client(int tab) override { model_.judge_is_can_get_client(tab, flags_); }
  // The main screen's button: merge count 3, and a continuous recharge running or merge days 8 to 21.
  bool checkThirdMergeScAct() const;
  const ThirdMergeSCWeekModel::Flags& flags() const { return flags_; }
  ThirdMergeSCWeekModel& model() { return model_; }

 private:
  void onModuleInfoChange(const core::Value& e);
  void setFlag(bool& flag, bool value);
  ThirdMergeSCWeekModel model_;
  ThirdMergeSCWeekModel::Flags flags_;
};

}  // namespace game
