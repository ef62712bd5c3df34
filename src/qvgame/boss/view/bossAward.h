// The award window of a boss in view: its drops, what taking part gives
// (hidden when the boss gives nothing), its description and its belonger
// ("无主" for none), with an attack on the belonger offered only when another
// player owns the boss. The window follows the boss's owner changes as they
// come; a second boss shown moves the listener to it, and a boss leaving view
// leaves the window standing with its last lines.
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
  ~bossAward() override;
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void showInfo(int64_t actorId);
  int64_t actorId() const { return actorId_; }

 private:
  void showBelonger();
  void unfollow();
  int64_t actorId_ = 0;
  int64_t followed_ = 0;
};

}  // namespace game
