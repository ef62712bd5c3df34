// The combo window and its skill page: the combo level as stage and step,
// what the next level needs (a character or reincarnation level and skill
// crystals) and the level-up button.
#pragma once

#include <cstdint>

#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class LianJiBaseView : public BaseBigView {
  CLIENT_CLASS(LianJiBaseView, BaseBigView, "qvgame.LianJi.view.LianJiBaseView")

 public:
  static constexpr int kSkillBadge = 941;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onChangePage(int index, BaseView*) override { current_ = index; }
  int current() const { return current_; }

 private:
  int current_ = 0;
};

class LianJiSkillView : public BaseView, public ComboSkillPageApi {
  CLIENT_CLASS(LianJiSkillView, BaseView, "qvgame.LianJi.view.LianJiSkillView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void update_left_panel() override;
  void onUp(const qv::EventArgs&);
};

}  // namespace game
