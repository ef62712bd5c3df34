// The Azure Dragon holy light: which of the eight first-set pieces are worn,
// the bonus attributes (grey while the set is incomplete) and the suit skill.
#pragma once

#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class ShengZhuangEquipSuit : public BaseView {
  CLIENT_CLASS(ShengZhuangEquipSuit, BaseView, "qvgame.ShengZhuang.view.ShengZhuangEquipSuit")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendEquipSuit.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateViewInfo();
  std::string listText() const;

 private:
  // The suit skill's block under the text: its height and the icon's side.
  static constexpr float kSkillHeight = 90, kSkillIcon = 54;
  void drawSkill(const core::Value& skillRecord);
};

}  // namespace game
