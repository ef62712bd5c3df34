#include "qvgame/tequan/tequanController.h"

#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/WebUtil.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tequan/view/tequanViews.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::tequan, {.dic = "tequan", .ctrl = "tequanController"});
CLIENT_REGISTER_CONTROLLER("qvgame.tequan.tequanController", tequanController);

namespace {
using core::Value;
Value rechargeTable(const char* part) { return ConfigManager::getConfig("RechargeConfig").get(part); }
}  // namespace

tequanController* tequanController::instance() { return Globals::instance().as<tequanController>("tequanController"); }

void tequanController::dtor() {
  order_.clear();
  goldInfo_ = Value();
  paying_ = false;
}

void tequanController::openTequanView(int64_t page) {
  if (page < tequanConst::PAGETQ || page > tequanConst::PAGEYK) page = tequanConst::PAGECZ;
  core::UI& ui = core::UI::instance();
  if (auto* open = dynamic_cast<tequanBaseView*>(ui.getOpenedUI("tequanBaseView"))) {
    open->selectPage(static_cast<int>(page));
    return;
  }
  ui.open("tequanBaseView", nullptr, {Value(page)});
}

std::vector<RechargePackage> tequanController::packages() {
  std::vector<RechargePackage> out;
  const Value rows = rechargeTable("RechargeBack");
  const std::vector<int64_t> special = {71, 72};  // the merge-server events' gift packages
  if (auto t = rows.asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value r = t->get(k);
      const int64_t id = r.get("id").asInt();
      if (id == special[0] || id == special[1] || r.get("money").asInt() <= 0) continue;
      out.push_back({id, r.get("money").asInt(), r.get("back").asInt()});
    }
  return out;
}

std::vector<int64_t> tequanController::dailyFirstChargePackages() {
  std::vector<int64_t> out;
  const Value ids = rechargeTable("MeiRiShouChongStage");
  for (size_t i = 1; ids.isTable() && i <= ids.size(); ++i) out.push_back(ids.get(static_cast<int64_t>(i)).asInt());
  return out;
}

bool tequanController::reqReCharge(int64_t id) {
  const Value row = rechargeTable("RechargeBack").get(id);
  const int64_t money = row.isTable() ? row.get("money").asInt() : 0;
  if (money <= 0) return false;
  core::WebUtil::requestPayGold(Value::table({{"item_id", Value(std::to_string(id))},
                                              {"item_name", Value("充值" + std::to_string(money) + "元")},
                                              {"amount", Value(money * 100)},
                                              {"money_type", Value(int64_t{1})}}));
  return true;
}

void tequanController::showOrder(const std::string& orderId, const Value& goldInfo) {
  order_ = orderId;
  goldInfo_ = goldInfo;
  paying_ = false;
  core::UI& ui = core::UI::instance();
  if (!ui.isOpened("tequanPayView")) ui.open("tequanPayView");
  if (auto* v = dynamic_cast<tequanPayView*>(ui.getOpenedUI("tequanPayView"))) v->showOrder(orderId, goldInfo);
}

// One request per press: a press while the answer is awaited sends nothing.
void tequanController::payOrder() {
  if (order_.empty() || paying_) return;
  paying_ = true;
  const std::string id = order_;
  core::WebUtil::requestPayOrder(id, [id](bool paid) {
    tequanController* c = instance();
    if (!c || c->order_ != id) return;
    c->paying_ = false;
    auto* v = dynamic_cast<tequanPayView*>(core::UI::instance().getOpenedUI("tequanPayView"));
    if (!paid) {
      if (v) v->showState("支付失败，请重试");
      return;
    }
    c->order_.clear();
    TipController::instance().showTip("支付成功，元宝即将到账");
    if (v) v->close();
  });
}

}  // namespace game
