// The today's-goal family: the first-week event window JinRiMuBiao with its
// luxury gifts of the day, the treasure-hunt gift ladder and the luxury wheel;
// the daily-goal rows of server days 1 to 16 with their goal checks, the
// treasure-hunt stage by server day, the wheel's draws and its once-a-day
// recharge notice, and the badges of the treasure hunt (slot 3) and the
// wheel (slot 4). Badges go by slot; tabs map to slots through the manager.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class JinRiMuBiaoController : public BaseController, public ActFamily {
  CLIENT_CLASS(JinRiMuBiaoController, BaseController, "qvgame.JinRiMuBiao.JinRiMuBiaoController")

 public:
  static JinRiMuBiaoController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override;

  // --- the family contract ---
  void updateTheMoudelData(std::optional<int> tab) override;
  bool check_need_close(int tab) override;
  bool check_red_dot(int slot) override;
  void judge_is_can_get_client(int slot) override;

  // --- services ---
  // The treasure-hunt stage by server day: 1 (days 1-7), 2 (9-11), 3 (14-16), none otherwise.
  static std::optional<int> getTheCZXBStage();
  static std::optional<int> stageOfDay(int64_t day);
  // The first row and the flag base of a stage's treasure-hunt rows.
  static std::pair<int, int> stageRows(int stage);  // {first position, count}
  static int stageBase(int stage);
  // (draws left, treasure hunts) of the luxury wheel.
  static std::pair<int64_t, int64_t> getTheHHZPNum();
  void setHHZPIsNoticed();
  static bool getHHZPIsNoticed();
  void setCZXBClick();
  // One 0/1 per row: flag i of the word for row i (flags above 32 read 0).
  static core::Value getModuleViewData2(int64_t word, size_t rows);
  // Today's nine goal rows of prize module 65, or an empty list.
  static core::Value getJRMBShowData();
  static std::pair<int64_t, int64_t> getTargetById(int64_t id);
  // (progress, target) of a goal: param has funcType, id and, for types 1-14, moduleId and key.
  static std::pair<int64_t, int64_t> checkTargetFunc(const core::Value& param);
  static int64_t getFSLevel();
  // The growth features' hook after their state changes.
  void judge_jrmb_red() {}

  static constexpr int kDailyGoalModule = 65;

 private:
  std::array<std::optional<bool>, 6> flags_{};
  // The treasure-hunt watch.
  std::optional<int64_t> huntsSeen_;
  bool evaluated_ = false;
  bool visited_ = true;
};

}  // namespace game
