// The general suit-skill window: a suit skill's current and next level with
// what the next level asks of the worn pieces, the skill's cooldown and its
// description. Its opener fills it entirely.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class killerGift3 : public BaseView {
  CLIENT_CLASS(killerGift3, BaseView, "qvgame.killer.view.killerGift3")

 public:
  struct Param {
    std::string targetTxt;
    int64_t act_level = 0;
    int64_t skill_id = 0;
    int64_t wearNum = 0, nextWearNum = 0;
    int64_t wearMaxNum = 10;
    int64_t max_level = 15;
    int64_t effectId = 0, icon_effect = 0;
  };

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerGift2.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateViewInof(const Param& param);
};

}  // namespace game
