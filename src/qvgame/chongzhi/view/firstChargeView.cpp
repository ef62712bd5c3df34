#include "qvgame/chongzhi/view/firstChargeView.h"

#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/UIDefine.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.chongzhi.view.firstChargeView", firstChargeView);
CLIENT_REGISTER_UI("firstCharge", {.filename = "qvgame.chongzhi.view.firstChargeView", .ctrl = "chongzhiController",
                                   .order = core::UI_ORDER_FRAME});

namespace {
namespace MT = GameConsts::MODULE_TYPE;
chongzhiController* ctrl() { return chongzhiController::instance(); }
bool mayClaim() { return ctrl() && ctrl()->isCharge() && !ctrl()->hasGetAll_hl(); }
}  // namespace

std::string awardText(int64_t itemType, int64_t count) {
  return ConfigManager::getItemName(core::Value(itemType)) + " x" + std::to_string(count);
}

void firstChargeView::ctor(const ViewOptions&) {
  onClick<firstChargeView>(*this, widget("closeBtn"), [](firstChargeView& v) { v.close(); });
  onClick<firstChargeView>(*this, widget("btn_charge"), [](firstChargeView& v) { v.onCharge(); });
}

void firstChargeView::active(const ViewArgs& args) {
  BaseView::active(args);
  setBtnState();
  if (chongzhiController* c = ctrl()) c->clearEffectTimer();
  const std::vector<FirstChargeAward> awards = chongzhiController::firstChargeAwards();
  for (size_t i = 1; i <= 5; ++i) {
    qv::Widget* slot = widget("item" + std::to_string(i));
    if (!slot) continue;
    slot->setText(i <= awards.size() ? awardText(awards[i - 1].item_type, awards[i - 1].item_num) : "");
  }
}

void firstChargeView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const core::Value& r) {
    const int64_t type = r.get("type").asInt();
    if (type != MT::MODULE_TYPE_DEPOSIT && type != MT::MODULE_TYPE_TOTAL_FIRST_CHARGE) return;
    setBtnState();
    if (ctrl() && ctrl()->hasGetAll_hl()) close();
  });
}

void firstChargeView::setBtnState() {
  if (qv::Widget* b = widget("btn_charge")) b->setText(mayClaim() ? "领取" : "前往充值");
}

// Claims once the player has recharged; the window stays until the server's
// record says the gift is claimed.
void firstChargeView::onCharge() {
  if (mayClaim()) return chongzhiController::firstcharge_takeGift();
  tequanController::firstChageOpenChongZhi();
}

}  // namespace game
