// The sky-god tower's result window: a cleared level with its reward (a
// tile per item, or a line saying the level gives none), or a lost fight.
// Opened with {level, won}.
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class wanfaLGFResultView : public BaseView {
  CLIENT_CLASS(wanfaLGFResultView, BaseView, "qvgame.wanfa.view.wanfaLGFResultView")

 public:
  static constexpr int kTiles = 4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void show(int64_t level, bool won);
};

}  // namespace game
