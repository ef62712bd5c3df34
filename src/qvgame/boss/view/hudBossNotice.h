// The boss refresh pop-up: a boss the player may challenge stands again. It
// names the boss and its map; "前往" opens the boss window, where the player
// challenges it, and the close button dismisses the notice. It closes by
// itself after a while.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class hudBossNotice : public BaseView {
  CLIENT_CLASS(hudBossNotice, BaseView, "qvgame.boss.view.hudBossNotice")

 public:
  static constexpr double kShownFor = 10;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  void updateInfo(int64_t monsterId, int64_t mapId);
  // The notice's text for a boss and its map.
  static std::string textOf(int64_t monsterId, int64_t mapId);
  int64_t monsterId() const { return monsterId_; }

 private:
  int64_t monsterId_ = 0, mapId_ = 0;
  double shown_ = 0;
};

}  // namespace game
