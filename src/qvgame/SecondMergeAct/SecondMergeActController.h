// The second-merge event family: the activity of a server merged for the
// second time (merge count 2, merge days 1 to 7, the recharge-days ladder to
// day 10): login gift, merge gift, recharge-days ladder, lucky dial,
// god-equipment offering, liveness gifts, consumption ranking, super-value
// gifts, treasure-hunt gifts and showcase, and the daily merge boss.
#pragma once

#include <optional>

#include "core/net/NetMessage.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/SecondMergeAct/model/SecondMergeActModel.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class SecondMergeActController : public BaseController, public ActFamily {
  CLIENT_CLASS(SecondMergeActController, BaseController, "qvgame.SecondMergeAct.SecondMergeActController")

 public:
  static SecondMergeActController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override { model_.dtor(); }
  void addAllGlobalEventHandler() override;

  void updateTheMoudelData(std::optional<int> tab) override { model_.updateTheMoudelData(tab); }
  bool check_red_dot(int tab) override { return model_.check_red_dot(tab); }
  bool check_need_close(int tab) override;
  void judge_is_can_get_client(int tab) override { model_.judge_is_can_get_client(tab); }
  void setTheItemIsClicked(int tab) { model_.setTheItemIsClicked(tab); }
  static std::optional<int> getHaveBossCanKill() { return SecondMergeActModel::getHaveBossCanKill(); }
  // Merge count 2 and merge days 1 to 10.
  static bool checkSecondMergeAct();
  // The dial's slot from the server: announced once, then the dial page spins to it.
  void merge_lucky_dial_result(const core::NetMessage& m);
  SecondMergeActModel& model() { return model_; }

 private:
  void onModuleInfoChange(const core::Value& e);
  void onSystemInfoChange(const core::Value& e);
  void onItemCountChange(const core::Value& e);
  SecondMergeActModel model_;
};

}  // namespace game
