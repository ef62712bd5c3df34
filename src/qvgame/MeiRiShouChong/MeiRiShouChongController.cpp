#include "qvgame/MeiRiShouChong/MeiRiShouChongController.h"

#include <algorithm>

#include "config/WelfareShopData.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/chongzhi/view/firstChargeView.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tequan/view/tequanViews.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::MeiRiShouChong, {.dic = "MeiRiShouChong", .ctrl = "MeiRiShouChongController"});
CLIENT_REGISTER_CONTROLLER("qvgame.MeiRiShouChong.MeiRiShouChongController", MeiRiShouChongController);
CLIENT_REGISTER_VIEW("qvgame.MeiRiShouChong.MeiRiShouChongView", MeiRiShouChongView);
CLIENT_REGISTER_UI("MeiRiShouChong", {.filename = "qvgame.MeiRiShouChong.MeiRiShouChongView",
                                      .ctrl = "MeiRiShouChongController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace CC = chongzhiConst;
int64_t deposit(int64_t key) { return chongzhiController::instance() ? chongzhiController::instance()->getMoudelData(key) : 0; }
}  // namespace

MeiRiShouChongController* MeiRiShouChongController::instance() {
  return Globals::instance().as<MeiRiShouChongController>("MeiRiShouChongController");
}

int64_t MeiRiShouChongController::getHaveRechargeDays() { return deposit(CC::KEY_DAYS); }

int64_t MeiRiShouChongController::rewardDay(int64_t rechargeDays, int64_t todayRecharge) {
  return std::max<int64_t>(1, todayRecharge > 0 ? rechargeDays - 1 : rechargeDays);
}

Value MeiRiShouChongController::rewardRow(int64_t day) { return ConfigManager::getFirstChargeData(day); }

void MeiRiShouChongController::take_first_charge() { core::Network::instance().sendMsg("take_first_charge", {}); }

void MeiRiShouChongView::ctor(const ViewOptions&) {
  onClick<MeiRiShouChongView>(*this, widget("closeBtn"), [](MeiRiShouChongView& v) { v.close(); });
  onClick<MeiRiShouChongView>(*this, widget("btn_charge"), [](MeiRiShouChongView& v) {
    if (deposit(CC::KEY_TODAY) <= 0) tequanController::firstChageOpenChongZhi();
    else if (!chongzhiController::instance() || !chongzhiController::instance()->isGetAward())
      MeiRiShouChongController::take_first_charge();
    v.close();
  });
  const std::vector<int64_t> ids = tequanController::dailyFirstChargePackages();
  for (size_t i = 1; i <= 4 && i <= ids.size(); ++i) {
    const int64_t id = ids[i - 1];
    onClick<MeiRiShouChongView>(*this, widget("recharge" + std::to_string(i)),
                                [id](MeiRiShouChongView&) { tequanController::reqReCharge(id); });
  }
}

void MeiRiShouChongView::active(const ViewArgs& args) {
  BaseView::active(args);
  const int64_t day = MeiRiShouChongController::rewardDay(MeiRiShouChongController::getHaveRechargeDays(), deposit(CC::KEY_TODAY));
  const Value row = MeiRiShouChongController::rewardRow(day);
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  if (qv::Widget* w = widget("get_item1"))
    w->setText(items.isTable() && items.size() >= 1 ? awardText(items.get(int64_t{1}).asInt(), nums.get(int64_t{1}).asInt()) : "");
  // The fixed second slot: from the seventh day of the run on, the larger one.
  if (qv::Widget* w = widget("get_item2")) w->setText(day < 7 ? awardText(5022010, 1) : awardText(4070101, 50));
  if (qv::Widget* w = widget("lab_day")) w->setText("连续充值第" + std::to_string(day) + "天");
  std::vector<RechargePackage> all = tequanController::packages();
  const std::vector<int64_t> ids = tequanController::dailyFirstChargePackages();
  for (size_t i = 1; i <= 4; ++i) {
    const auto it = i <= ids.size() ? std::find_if(all.begin(), all.end(), [&](const RechargePackage& p) { return p.id == ids[i - 1]; })
                                    : all.end();
    if (qv::Widget* b = widget("recharge" + std::to_string(i))) b->setText(it == all.end() ? "" : rechargeMoneyText(it->money));
    if (qv::Widget* w = widget("extra_lab" + std::to_string(i))) w->setText(it == all.end() ? "" : rechargeBackText(it->back));
  }
  setBtnState();
}

void MeiRiShouChongView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT) setBtnState();
  });
}

// Before today's recharge the packages; after it the claim, which stays
// taken once the server says so.
void MeiRiShouChongView::setBtnState() {
  const bool charged = deposit(CC::KEY_TODAY) > 0;
  const bool taken = chongzhiController::instance() && chongzhiController::instance()->isGetAward();
  if (qv::Widget* w = widget("rechargePage")) w->setVisible(!charged);
  if (qv::Widget* b = widget("btn_charge")) {
    b->setVisible(charged);
    b->setText(taken ? "已领取" : "领取奖励");
    setWidgetEnabled(b, charged && !taken);
  }
}

}  // namespace game
