// The resource secret realm page of the activity hall: four realms side by
// side, each with its open day, required level and the entries left today
// (one free, one more after a recharge today), and the way in through the
// dungeon controller.
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseView.h"

namespace game {

class ziyuanMJView : public BaseView {
  CLIENT_CLASS(ziyuanMJView, BaseView, "qvgame.activehall.view.ziyuanMJView")

 public:
  static constexpr int kRealms = 4;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // Redraws realm i's state from the open day, the level and today's entries.
  void updateTime(int i);

  // Entries left today with `used` entries spent and whether the player recharged today.
  static int64_t entriesLeft(int64_t used, bool recharged);

 private:
  void onEnter(const qv::EventArgs& e);
};

}  // namespace game
