#include "qvgame/tequan/view/tequanViews.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tequan.view.tequanBaseView", tequanBaseView);
CLIENT_REGISTER_UI("tequanBaseView", {.filename = "qvgame.tequan.view.tequanBaseView", .ctrl = "tequanController",
                                      .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.tequan.view.tequanCzPage", tequanCzPage);
CLIENT_REGISTER_UI("tequanCzPage", {.filename = "qvgame.tequan.view.tequanCzPage", .ctrl = "tequanController"});
CLIENT_REGISTER_VIEW("qvgame.tequan.view.tequanVipPage", tequanVipPage);
CLIENT_REGISTER_UI("tequanVipPage", {.filename = "qvgame.tequan.view.tequanVipPage", .ctrl = "tequanController"});
CLIENT_REGISTER_VIEW("qvgame.tequan.view.tequanYkPage", tequanYkPage);
CLIENT_REGISTER_UI("tequanYkPage", {.filename = "qvgame.tequan.view.tequanYkPage", .ctrl = "tequanController"});
CLIENT_REGISTER_VIEW("qvgame.tequan.view.tequanPayView", tequanPayView);
CLIENT_REGISTER_UI("tequanPayView", {.filename = "qvgame.tequan.view.tequanPayView", .ctrl = "tequanController",
                                     .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace CC = chongzhiConst;
int64_t deposit(int64_t key) { return chongzhiController::instance() ? chongzhiController::instance()->getMoudelData(key) : 0; }
}  // namespace

std::string rechargeMoneyText(int64_t yuan) { return "充值" + std::to_string(yuan) + "元"; }
std::string rechargeBackText(int64_t back) { return back > 0 ? "送" + std::to_string(back) + "钻石" : ""; }

void tequanBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "特    权");
  PageConfig rows(3);
  rows[0].tilte = "特\n权";
  rows[0].uiName = "tequanVipPage";
  rows[1].tilte = "充\n值";
  rows[1].uiName = "tequanCzPage";
  rows[2].tilte = "月\n卡";
  rows[2].uiName = "tequanYkPage";
  v.setTyped("PAGECONFIG", rows);
}

void tequanBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  int64_t page = !args.empty() && args[0].isNumber() ? args[0].asInt() : tequanConst::PAGECZ;
  if (page < tequanConst::PAGETQ || page > tequanConst::PAGEYK) page = tequanConst::PAGECZ;
  if (curSelcetIndex() != page) selectPage(static_cast<int>(page));
}

void tequanCzPage::ctor(const ViewOptions&) {
  onClick<tequanCzPage>(*this, widget("btn_daily"), [](tequanCzPage&) { core::UI::instance().open("MeiRiShouChong"); });
}

void tequanCzPage::active(const ViewArgs& args) {
  BaseView::active(args);
  drawTotals();
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (const RechargePackage& p : tequanController::packages()) {
    qv::Widget* row = templ->clone("pack" + std::to_string(p.id));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("money")) w->setText(rechargeMoneyText(p.money));
    if (qv::Widget* w = row->getChild("back")) w->setText(rechargeBackText(p.back));
    if (qv::Widget* b = row->getChild("btn_buy")) {
      b->setIntParam("package", p.id);
      const int64_t id = p.id;
      onClick<tequanCzPage>(*this, b, [id](tequanCzPage& v) { v.buy(id); });
    }
    list->pushBackCustomItem(row);
  }
}

void tequanCzPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_DEPOSIT) drawTotals();
  });
}

void tequanCzPage::buy(int64_t packageId) { tequanController::reqReCharge(packageId); }

void tequanCzPage::drawTotals() {
  if (qv::Widget* w = widget("s_total")) w->setText("累计充值：" + std::to_string(deposit(CC::KEY_TOTAL_YUAN)) + "元");
  if (qv::Widget* w = widget("s_vip")) w->setText("今日充值：" + std::to_string(deposit(CC::KEY_TODAY_YUAN)) + "元");
}

void tequanVipPage::ctor(const ViewOptions&) {
  onClick<tequanVipPage>(*this, widget("btn_recharge"),
                         [](tequanVipPage&) { tequanController::openTequanView(tequanConst::PAGECZ); });
}

void tequanVipPage::active(const ViewArgs& args) {
  BaseView::active(args);
  draw();
}

void tequanVipPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_DEPOSIT) draw();
  });
}

void tequanVipPage::draw() {
  if (qv::Widget* w = widget("s_vip")) w->setText("VIP" + std::to_string(MainPlayData::instance().getVip()));
  if (qv::Widget* w = widget("s_next")) w->setText("累计充值" + std::to_string(deposit(CC::KEY_TOTAL_YUAN)) + "元");
  if (qv::Widget* w = widget("s_perk")) w->setText("充值提升VIP等级，享受更多特权");
}

void tequanYkPage::ctor(const ViewOptions&) {
  onClick<tequanYkPage>(*this, widget("btn_buy"), [](tequanYkPage&) {
    tequanController::reqReCharge(ConfigManager::getConfig("RechargeConfig").get("MonthCard").get("package").asInt());
  });
}

void tequanYkPage::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value card = ConfigManager::getConfig("RechargeConfig").get("MonthCard");
  if (qv::Widget* w = widget("s_desc"))
    w->setText("月卡" + std::to_string(card.get("days").asInt()) + "天，每日领取" + std::to_string(card.get("daily").asInt()) + "元宝");
  if (qv::Widget* w = widget("s_state")) w->setText("");
}

void tequanPayView::ctor(const ViewOptions&) {
  onClick<tequanPayView>(*this, widget("closeBtn"), [](tequanPayView& v) { v.close(); });
  onClick<tequanPayView>(*this, widget("btn_pay"), [](tequanPayView& v) {
    v.showState("支付中…");
    if (tequanController* c = tequanController::instance()) c->payOrder();
  });
}

void tequanPayView::showOrder(const std::string& orderId, const Value& goldInfo) {
  if (qv::Widget* w = widget("s_order")) w->setText("订单号：" + orderId);
  if (qv::Widget* w = widget("s_amount"))
    w->setText(goldInfo.get("item_name").toText() + "  " + std::to_string(goldInfo.get("amount").asInt() / 100) + "元");
  showState("");
}

void tequanPayView::showState(const std::string& text) {
  if (qv::Widget* w = widget("s_state")) w->setText(text);
}

}  // namespace game
