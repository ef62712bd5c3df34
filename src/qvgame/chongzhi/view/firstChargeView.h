// The first-recharge gift window: the gift's awards, and one button that
// claims the gift once the player has recharged or leads to the recharge
// page before. It closes itself once the server says the gift is claimed.
#pragma once

#include <string>
#include <vector>

#include "core/UIUtil.h"

#include "qvgame/mvc/BaseView.h"

namespace game {

// "name xcount" of an award as its slot shows it.
std::string awardText(int64_t itemType, int64_t count);

class firstChargeView : public BaseView {
  CLIENT_CLASS(firstChargeView, BaseView, "qvgame.chongzhi.view.firstChargeView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/firstCharge.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void setBtnState();
  void onCharge();

 private:
  void showEffects();
  std::vector<core::UIUtil::EffectPtr> effects_;
};

}  // namespace game
