// The collection window's fixed data: where its seven jump icons lead, the
// effect that stands for each stage's last prize and the show pieces drawn
// greyed in slots without a fitting piece.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace game::collectSuiteConst {

struct Jump {
  const char* icon;
  int itype;          // 1: an activity teleport; otherwise a jump link
  const char* value;  // the teleport id or the link
};

// Icons 1 to 4 stand on the panel of the timed stages, 5 to 7 on the last
// stage's.
inline constexpr std::array<Jump, 7> JumpData = {{
    {"btn_guaji.png", 1, "2003"},
    {"btn_boss.png", 3, "@use,3,2200,1"},
    {"btn_huodong.png", 3, "@use,3,2100,1"},
    {"btn_shangcheng.png", 3, "@use,3,1800,2"},
    {"btn_shacheng.png", 3, "@use,3,2300,1"},
    {"btn_kuafu.png", 3, "@use,3,8300,1"},
    {"btn_banghui.png", 3, "@use,3,1300,1"},
}};

// The effect on the fourth prize of each stage (1 to 5).
inline constexpr std::array<int64_t, 6> LastEffectId = {0, 99926, 99926, 99926, 99926, 99926};

// The greyed show pieces by stage: stages 1 to 4 by sex, ten item types by
// slot to which job x 1000 is added (1 SS 0 T 00: slot SS, stage T); stage 5
// one list of legend pieces, 0 where no piece is shown.
inline std::vector<int64_t> showStage(int64_t stage) {
  std::vector<int64_t> slots;
  for (int64_t slot = 1; slot <= 10; ++slot) slots.push_back(1000000 + slot * 10000 + stage * 100);
  return slots;
}
inline const std::map<int64_t, std::map<int64_t, std::vector<int64_t>>>& ShowEquips() {
  static const std::map<int64_t, std::map<int64_t, std::vector<int64_t>>> t = [] {
    std::map<int64_t, std::map<int64_t, std::vector<int64_t>>> m;
    for (int64_t stage = 1; stage <= 4; ++stage)
      for (int64_t sex : {1, 2}) m[stage][sex] = showStage(stage);
    m[5][0] = {1401011, 1402012, 1403011, 0, 0, 0, 0, 0, 0, 0};
    return m;
  }();
  return t;
}

}  // namespace game::collectSuiteConst
