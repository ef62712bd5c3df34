// The combo window (the skill page and the equipment page) and its skill
// page: the combo level as stage and step, what the next level needs (a
// character or reincarnation level and skill crystals), the level-up button,
// the combo magic of the stage with its damage and the suit's bonus, its three
// moves, the attributes the level grants, the ingots with the crystals'
// quick-buy offers, and where crystals are found.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"

#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class LianJiBaseView : public BaseBigView {
  CLIENT_CLASS(LianJiBaseView, BaseBigView, "qvgame.LianJi.view.LianJiBaseView")

 public:
  static constexpr int kSkillBadge = 941, kEquipBadge = 942;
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

  void addAllGlobalEventHandler() override;

  void update_left_panel() override;
  void onUp(const qv::EventArgs&);
  // Buys one of the quick-buy offer in row `row` (from 1).
  void onBuy(int row);
  // The item tip of the offer in row `row`.
  void onOfferTip(int row);
  // The combo magic record the right panel shows (nil without one).
  const core::Value& skillRecord() const { return skill_; }

 private:
  void drawRight(int64_t shownLevel);
  void drawBuys();
  void drawMoney();
  void drawWays();
  core::Value skill_;
  int64_t skillLevel_ = 1;
  std::vector<core::Value> offers_;
};

}  // namespace game
