// The daily-goal family: the event window MeiRiMuBiao that follows the
// opening week (server days 8 to 16), with the day's luxury gifts and the
// treasure-hunt gift of the stage of the day, and the badge of the
// treasure-hunt stages (slot 4). Flags are numbered by slot.
#pragma once

#include <array>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class MeiRiMuBiaoController : public BaseController, public ActFamily {
  CLIENT_CLASS(MeiRiMuBiaoController, BaseController, "qvgame.MeiRiMuBiao.MeiRiMuBiaoController")

 public:
  static MeiRiMuBiaoController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override;

  void updateTheMoudelData(std::optional<int> tab) override;
  // Tab 2 only while the treasure-hunt stage of the today's goal gives one.
  bool check_need_close(int tab) override;
  bool check_red_dot(int slot) override;
  void judge_is_can_get_client(int slot) override;

  // True from midnight of the opening date plus 8 days, included, to plus 16 days, excluded.
  static bool getActStage();
  // 1 on server days 9-11, 2 on days 14-16, nothing on other days.
  static std::optional<int> showWhichStage();
  // The module change of a type (what the family's ModuleInfoChange handler does).
  void onModuleChange(int64_t type);

 private:
  std::array<std::optional<bool>, 6> flags_{};
};

}  // namespace game
