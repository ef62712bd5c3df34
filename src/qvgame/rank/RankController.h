// The ranking feature, as far as the titles ask it so far: the corner tip
// that names the ranking titles gained and lost, and the ranking window's
// fuller popup while "rankView" is open (the window is not built yet, so
// that popup never shows).
#pragma once

#include <vector>

#include "qvgame/chengwei/model/chengweiModel.h"

namespace game {

struct RankController {
  static void showGetAndLostTips(const std::vector<TitleChange>& changes);
  static void showMoreGetAndLost(const TitleChangeTable& table);
};

}  // namespace game
