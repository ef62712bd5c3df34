// The third server-merge event family: the first seven days after the
// server's third merge in one window of fifteen tabs (login gift, merge
// gift, recharge wheel, consecutive-recharge groups, lucky pool, rare rebate,
// lucky eggs, welfare boss, discount packs, consumption gifts, treasure-hunt
// gifts and showcase, merge boss, contest, rename).
#pragma once

#include <optional>

#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/ThirdMergeAct/model/ThirdMergeActModel.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class ThirdMergeActController : public BaseController, public ActFamily {
  CLIENT_CLASS(ThirdMergeActController, BaseController, "qvgame.ThirdMergeAct.ThirdMergeActController")

 public:
  static ThirdMergeActController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override { model_.reset(); }
  void addAllGlobalEventHandler() override;

  void updateTheMoudelData(std::optional<int> tab) override;
  void updateTheChildRed(int tab, const core::Value& rows) override;
  bool check_red_dot(int tab) override { return model_.check_red_dot(tab); }
  bool check_need_close(int tab) override;
  void judge_is_can_get_client(int tab) override { model_.judge_is_can_get_client(tab); }
  // Merge count 3 and merge days 1 to 7: the main screen's button.
  static bool checkThirdMergeAct();
  ThirdMergeActModel& model() { return model_; }

 private:
  void onModuleInfoChange(const core::Value& e);
  void onSystemInfoChange(const core::Value& e);
  void onLuckyPool(const core::Value& e);
  void onRecord(const core::Value& e);
  void onEnterGameEnd(const core::Value& e);
  ThirdMergeActModel model_;
};

}  // namespace game
