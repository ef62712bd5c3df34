// The award window of a boss in view: its drops, what taking part gives
// (hidden when the boss gives nothing), its description and its belonger
// ("无主" for none), with an attack on the belonger offered only when another
// player owns the boss. The window holds the boss by actor id and reads it
// afresh twice a second, so a boss leaving view (or a second boss shown)
// leaves nothing behind that follows it; out of view it keeps its last lines.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class bossAward : public BaseView {
  CLIENT_CLASS(bossAward, BaseView, "qvgame.boss.view.bossAward")

 public:
  static constexpr int kTiles = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void showInfo(int64_t actorId);
  int64_t actorId() const { return actorId_; }

 private:
  void showBelonger();
  int64_t actorId_ = 0;
};

}  // namespace game
