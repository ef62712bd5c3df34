/*
 * Draws the privileges window with its three tabs, the order window and the official-account
 * window, and turns taps into calls on tequanController or into opening other windows. The views
 * keep almost no data of their own: a draw reads the current values from the controllers and
 * config tables, and event handlers draw again when a matching module or the VIP level changes.
 * Fixed buttons get their handlers in ctor, the rows of the recharge list in active. Red dots are
 * bound while a page is active and have to be released in deactive from the same widgets.
 */
#include "qvgame/tequan/view/tequanViews.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/WelfareShopData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/sdk/SdkUtil.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/VipService/VipServiceController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/investment/investmentController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

// The path given to CLIENT_REGISTER_VIEW must equal the filename in the matching
// CLIENT_REGISTER_UI row, which ties the window name to its class. The three tab pages give no
// order, as they show inside tequanBaseView.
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
CLIENT_REGISTER_VIEW("qvgame.tequan.view.payGZH", payGZH);
CLIENT_REGISTER_UI("payGZH", {.filename = "qvgame.tequan.view.payGZH", .ctrl = "tequanController",
                              .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace CC = chongzhiConst;
// Reads 0 while no chongzhiController exists, so a page drawn that early shows zero totals.
int64_t deposit(int64_t key) { return chongzhiController::instance() ? chongzhiController::instance()->getMoudelData(key) : 0; }
}  // namespace

std::string rechargeMoneyText(int64_t yuan) { return "充值" + std::to_string(yuan) + "元"; }
// A negative bonus counts as none too, and the empty text then clears the label of the cloned row.
std::string rechargeBackText(int64_t back) { return back > 0 ? "送" + std::to_string(back) + "钻石" : ""; }

std::string privilegeStateText(int64_t secondsLeft) {
  if (secondsLeft <= 0) return "未开通";
  return "剩余" + std::to_string(tequanController::wholeDaysLeft(secondsLeft)) + "天";
}

// Without days left the claim flag is ignored: (0, true) still reads as no card. (12, false) gives
// 12 days left with today's diamonds to be taken.
std::string monthCardStateText(int64_t daysLeft, bool takenToday) {
  if (daysLeft <= 0) return "尚未开通月卡";
  return "月卡剩余" + std::to_string(daysLeft) + "天，" + (takenToday ? "今日钻石已领取" : "今日钻石可领取");
}

// nextGift is looked at before vip: a positive value names that level's gift, and only otherwise
// does vip choose between all gifts taken and gifts starting at VIP1. With vip 3, nextGift 2,
// giftDiamonds 50 and dailyDiamonds 10 the line names the VIP2 gift of 50, then a full-width space
// and the daily gift of 10. At vip 0 the daily part drops out.
std::string vipGiftText(int64_t vip, int64_t nextGift, int64_t giftDiamonds, int64_t dailyDiamonds) {
  std::string level = nextGift > 0 ? "VIP" + std::to_string(nextGift) + "礼包：绑定钻石×" + std::to_string(giftDiamonds)
                                   : (vip > 0 ? "等级礼包已全部领取" : "VIP1起可领等级礼包");
  std::string daily = vip > 0 ? "每日礼包：绑定钻石×" + std::to_string(dailyDiamonds) : "";
  return daily.empty() ? level : level + "　" + daily;
}

// The rows stand in the order privileges, recharge, month card. The range test in active runs from
// PAGETQ to PAGEYK in that order, so a tab added or moved here needs those constants changed with
// it.
void tequanBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "特    权");
  PageConfig rows(3);
  // The line break stacks the two characters of the tab title.
  rows[0].tilte = "特\n权";
  rows[0].uiName = "tequanVipPage";
  rows[0].red_dot = tequanConst::RED_VIP_PAGE;
  rows[1].red_dot = tequanConst::RED_RECHARGE_PAGE;
  rows[1].tilte = "充\n值";
  rows[1].uiName = "tequanCzPage";
  rows[2].tilte = "月\n卡";
  rows[2].uiName = "tequanYkPage";
  rows[2].red_dot = tequanConst::RED_YUEKA;
  v.setTyped("PAGECONFIG", rows);
}

// args[0] may name the page to open on. No argument, a value that is no number, or a number
// outside PAGETQ to PAGEYK leads to the recharge page.
void tequanBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  int64_t page = !args.empty() && args[0].isNumber() ? args[0].asInt() : tequanConst::PAGECZ;
  if (page < tequanConst::PAGETQ || page > tequanConst::PAGEYK) page = tequanConst::PAGECZ;
  if (curSelcetIndex() != page) selectPage(static_cast<int>(page));
}

// The shortcuts open other features' windows by registered name. The buy buttons are not wired
// here because their rows are only built in active.
void tequanCzPage::ctor(const ViewOptions&) {
  onClick<tequanCzPage>(*this, widget("btn_daily"), [](tequanCzPage&) { core::UI::instance().open("MeiRiShouChong"); });
  onClick<tequanCzPage>(*this, widget("btn_invest"), [](tequanCzPage&) { core::UI::instance().open("investmentView"); });
  onClick<tequanCzPage>(*this, widget("btn_rebate"), [](tequanCzPage&) { core::UI::instance().open("MeiRiFanLiBaseView"); });
}

// Releases what active binds; the pairs of red dot id and widget must stay the same in both
// methods.
void tequanCzPage::deactive() {
  if (qv::Widget* b = widget("btn_invest")) core::unBandRedDot(investmentConst::RED_ID, b);
  if (qv::Widget* b = widget("btn_rebate")) core::unBandRedDot(MRFLConst::RED_ALL, b);
}

// The package list comes last because a layout without the list or its row template leaves the
// method early, after the totals and the two entries are done.
void tequanCzPage::active(const ViewArgs& args) {
  BaseView::active(args);
  drawTotals();
  // The investment plan's entry shows while the plan is offered.
  if (qv::Widget* b = widget("btn_invest")) {
    investmentController* plan = investmentController::instance();
    b->setVisible(plan && plan->chekSysIsOpen());
    // Bound even when the button is hidden, so deactive can release it without asking whether the
    // plan was open.
    core::NodeBindRedDot(investmentConst::RED_ID, b);
  }
  // The daily rebate's entry goes once every reward of both ladders is taken.
  if (qv::Widget* b = widget("btn_rebate")) {
    b->setVisible(MRFLController::checkMRFLOpen());
    core::NodeBindRedDot(MRFLConst::RED_ALL, b);
  }
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  // A missing list and a list without a template both end as a null templ, so one test covers the
  // two.
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  // Without this a repeated active would append a second set of rows.
  list->removeAllItems();
  for (const RechargePackage& p : tequanController::packages()) {
    qv::Widget* row = templ->clone("pack" + std::to_string(p.id));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("money")) w->setText(rechargeMoneyText(p.money));
    if (qv::Widget* w = row->getChild("back")) w->setText(rechargeBackText(p.back));
    if (qv::Widget* b = row->getChild("btn_buy")) {
      // While payment is hidden the row still shows its price and bonus, only the button goes.
      b->setVisible(!tequanController::isHidePay());
      b->setIntParam("package", p.id);
      // The handler runs long after p is gone, so it captures a copy of the id.
      const int64_t id = p.id;
      onClick<tequanCzPage>(*this, b, [id](tequanCzPage& v) { v.buy(id); });
    }
    list->pushBackCustomItem(row);
  }
}

// A recharge changes the totals but not the packages, so the rows are left alone. News of the
// daily rebate may end its entry, hence the visibility is asked again.
void tequanCzPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    const int64_t type = r.get("type").asInt();
    if (type == MT::MODULE_TYPE_DEPOSIT) drawTotals();
    if (type == MT::MODULE_TYPE_DAILY_REBATE)
      if (qv::Widget* b = widget("btn_rebate")) b->setVisible(MRFLController::checkMRFLOpen());
  });
}

void tequanCzPage::buy(int64_t packageId) { tequanController::reqReCharge(packageId); }

void tequanCzPage::drawTotals() {
  if (qv::Widget* w = widget("s_total")) w->setText("累计充值：" + std::to_string(deposit(CC::KEY_TOTAL_YUAN)) + "元");
  // In this page s_vip carries today's recharge; tequanVipPage uses the same widget name for the
  // VIP level.
  if (qv::Widget* w = widget("s_vip")) w->setText("今日充值：" + std::to_string(deposit(CC::KEY_TODAY_YUAN)) + "元");
}

void tequanVipPage::ctor(const ViewOptions&) {
  onClick<tequanVipPage>(*this, widget("btn_recharge"),
                         [](tequanVipPage&) { tequanController::openTequanView(tequanConst::PAGECZ); });
  onClick<tequanVipPage>(*this, widget("btn_buy_all"), [](tequanVipPage&) { tequanController::buyAllPrivileges(); });
  onClick<tequanVipPage>(*this, widget("btn_service"), [](tequanVipPage&) { core::UI::instance().open("VipService"); });
  if (qv::Widget* gifts = widget("gifts")) {
    onClick<tequanVipPage>(*this, gifts->getChild("btn_level_gift"), [](tequanVipPage&) { tequanController::takeVipGift(); });
    onClick<tequanVipPage>(*this, gifts->getChild("btn_daily_gift"), [](tequanVipPage&) { tequanController::takeVipDaily(); });
  }
  // Cards pair with widgets by id: card 2 belongs to the widget card2, and a card without such a
  // widget is passed over. The handler keeps only the id, never a pointer into this temporary
  // list.
  for (const PrivilegeCard& c : tequanController::privilegeCards()) {
    const int64_t id = c.id;
    if (qv::Widget* row = widget("card" + std::to_string(id)))
      onClick<tequanVipPage>(*this, row->getChild("btn_buy"), [id](tequanVipPage&) { tequanController::buyPrivilege(id); });
  }
}

// The two gift dots stay on fixed buttons, so they are bound once here. The renewal dot moves
// between cards and is bound in draw.
void tequanVipPage::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* gifts = widget("gifts")) {
    core::NodeBindRedDot(tequanConst::RED_VIP_LEVEL_GIFT, gifts->getChild("btn_level_gift"));
    core::NodeBindRedDot(tequanConst::RED_VIP_DAILY_GIFT, gifts->getChild("btn_daily_gift"));
  }
  draw();
}

void tequanVipPage::deactive() {
  if (qv::Widget* gifts = widget("gifts")) {
    core::unBandRedDot(tequanConst::RED_VIP_LEVEL_GIFT, gifts->getChild("btn_level_gift"));
    core::unBandRedDot(tequanConst::RED_VIP_DAILY_GIFT, gifts->getChild("btn_daily_gift"));
  }
  // Released from the button draw recorded, which need not belong to the card cardToRenew names by
  // now.
  if (renewBadged_) core::unBandRedDot(tequanConst::RED_CARD_RENEW, renewBadged_);
  // Must be cleared: with the old pointer kept, the next draw would see no change and leave the
  // button without its badge.
  renewBadged_ = nullptr;
}

namespace {
// Identifies the blink among the actions of the buy-all button; another action there needs a
// different tag.
constexpr int kBuyFlashTag = 7301;
}  // namespace

// A call while the blink runs does nothing, so two fades never compete for the button's opacity.
void tequanVipPage::flashBuyButton() {
  qv::Widget* b = widget("btn_buy_all");
  if (!b || b->getActionByTag(kBuyFlashTag)) return;
  // One round lasts 0.8 seconds: 0.4 down to 0.35 opacity and 0.4 back to full.
  auto flash = qv::RepeatForever::create(qv::Sequence::create({qv::FadeTo::create(0.4f, 0.35f), qv::FadeIn::create(0.4f)}));
  flash->setTag(kBuyFlashTag);
  b->runAction(flash);
}

bool tequanVipPage::buyButtonFlashing() const {
  qv::Widget* b = widget("btn_buy_all");
  return b && b->getActionByTag(kBuyFlashTag) != nullptr;
}

// For each button the text, touch and grey state follow one condition, so a button that looks
// spent cannot be pressed.
void tequanVipPage::drawGifts() {
  qv::Widget* gifts = widget("gifts");
  if (!gifts) return;
  const int64_t vip = MainPlayData::instance().getVip(), next = tequanController::nextVipGift();
  if (qv::Widget* w = gifts->getChild("s_gift"))
    w->setText(vipGiftText(vip, next, tequanController::vipGiftOf(next), tequanController::vipDailyOf(vip)));
  if (qv::Widget* b = gifts->getChild("btn_level_gift")) {
    b->setText(next > 0 ? "领取VIP" + std::to_string(next) + "礼包" : "已领取");
    b->setTouchEnabled(next > 0);
    b->setGrey(next <= 0);
  }
  if (qv::Widget* b = gifts->getChild("btn_daily_gift")) {
    const bool can = tequanController::checkVipLibao2();
    // When the gift cannot be taken the level picks the reason: a VIP has taken it today, a player
    // at level 0 needs VIP1 first.
    b->setText(can ? "领取每日礼包" : (vip > 0 ? "今日已领取" : "VIP1可领取"));
    b->setTouchEnabled(can);
    b->setGrey(!can);
  }
}

// Recharges move the distance to the next level and privilege news changes cards and gifts, while
// the VIP level arrives as a player attribute. Other modules and attributes are ignored, which
// spares a full draw on each of them.
void tequanVipPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    const int64_t type = r.get("type").asInt();
    if (type == MT::MODULE_TYPE_DEPOSIT || type == MT::MODULE_TYPE_PRIVILEGE) draw();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_VIP_LEVEL) draw();
  });
}

// Can run any number of times: the only thing carried from one run to the next is renewBadged_.
void tequanVipPage::draw() {
  const int64_t vip = MainPlayData::instance().getVip();
  if (qv::Widget* w = widget("s_vip")) w->setText("VIP" + std::to_string(vip));
  if (qv::Widget* w = widget("s_next")) {
    // need is the total at which the next level starts, and 0 or less means there is none. With
    // need 500 and have 320 the line asks for 180 more. The max holds it at 0 when the total has
    // passed the threshold but the level shown has not moved yet.
    const int64_t need = tequanController::nextVipRecharge(), have = deposit(CC::KEY_TOTAL_YUAN);
    w->setText(need > 0 ? "累计充值" + std::to_string(have) + "元，再充值" + std::to_string(std::max<int64_t>(0, need - have)) +
                              "元可升级至VIP" + std::to_string(vip + 1)
                        : "累计充值" + std::to_string(have) + "元，已达最高VIP等级");
  }
  // The plus is a fraction shown in percent. The added 0.5 rounds to the nearest whole: 0.29 * 100
  // comes out just under 29 in double arithmetic, and the cast alone would cut it to 28.
  if (qv::Widget* w = widget("s_perk"))
    w->setText("每日挖掘次数+" + std::to_string(tequanController::getWajueCount()) + "，回收装备经验+" +
               std::to_string(static_cast<int64_t>(tequanController::recycleEquipExpPlus() * 100 + 0.5)) + "%");
  // Rows the table lacks stay hidden; cards past the rows are not drawn.
  const std::vector<PrivilegeCard> cards = tequanController::privilegeCards();
  for (int i = 1; i <= 3; ++i) {
    qv::Widget* row = widget("card" + std::to_string(i));
    if (!row) continue;
    // Found by id and not by position, so the table may list its cards in any order.
    auto it = std::find_if(cards.begin(), cards.end(), [i](const PrivilegeCard& c) { return c.id == i; });
    row->setVisible(it != cards.end());
    if (it == cards.end()) continue;
    const int64_t left = tequanController::privilegeLeft(it->id);
    if (qv::Widget* w = row->getChild("name")) w->setText(it->name);
    if (qv::Widget* w = row->getChild("desc")) w->setText(it->desc);
    if (qv::Widget* w = row->getChild("state")) w->setText(privilegeStateText(left));
    // The std::string around the space is needed: the conditional yields a const char*, and two C
    // strings cannot be added.
    if (qv::Widget* w = row->getChild("btn_buy"))
      w->setText((left > 0 ? "续费" : "购买") + std::string(" ") + std::to_string(it->price) + "钻石");
  }
  if (qv::Widget* w = widget("btn_buy_all"))
    w->setText("全部特权 " + std::to_string(tequanController::buyAllPrice()) + "钻石");
  // The renewal badge sits on the buy button of the card nearest its end.
  qv::Widget* renew = nullptr;
  // An id of 0 means no card, and renew then stays null, as it does for a card without a row.
  if (const int64_t id = tequanController::cardToRenew())
    if (qv::Widget* row = widget("card" + std::to_string(id))) renew = row->getChild("btn_buy");
  // Rebinding only on a change keeps repeated draws from binding the dot twice. A null renew just
  // releases the old button.
  if (renew != renewBadged_) {
    if (renewBadged_) core::unBandRedDot(tequanConst::RED_CARD_RENEW, renewBadged_);
    if (renew) core::NodeBindRedDot(tequanConst::RED_CARD_RENEW, renew);
    renewBadged_ = renew;
  }
  drawGifts();
  // The VIP service shows once the recharges reach the channel's level.
  if (qv::Widget* w = widget("btn_service")) w->setVisible(VipServiceController::checkServiceOpen());
}

// The package id is looked up at the tap under the same key draw uses, so the button orders the
// package whose price is on the page.
void tequanYkPage::ctor(const ViewOptions&) {
  onClick<tequanYkPage>(*this, widget("btn_buy"), [](tequanYkPage&) {
    tequanController::reqReCharge(ConfigManager::getConfig("RechargeConfig").get("MonthCard").get("package").asInt());
  });
  onClick<tequanYkPage>(*this, widget("btn_take"), [](tequanYkPage&) { tequanController::takeMonthCard(); });
}

void tequanYkPage::active(const ViewArgs& args) {
  BaseView::active(args);
  draw();
}

void tequanYkPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_PRIVILEGE) draw();
  });
}

// The claim button shows only while today's diamonds wait; it comes back the next day, not after the claim.
void tequanYkPage::draw() {
  const Value card = ConfigManager::getConfig("RechargeConfig").get("MonthCard");
  // The month card is a recharge package with extras: days and daily come from its own row, the
  // price from the RechargeBack row its package id points to.
  const Value pack = ConfigManager::getConfig("RechargeConfig").get("RechargeBack").get(card.get("package").asInt());
  if (qv::Widget* w = widget("s_desc"))
    w->setText(std::to_string(pack.get("money").asInt()) + "元月卡：" + std::to_string(card.get("days").asInt()) + "天，每日领取" +
               std::to_string(card.get("daily").asInt()) + "钻石");
  const int64_t days = tequanController::monthCardDaysLeft();
  const bool taken = tequanController::monthCardTakenToday();
  if (qv::Widget* w = widget("s_state")) w->setText(monthCardStateText(days, taken));
  if (qv::Widget* w = widget("btn_buy")) w->setText(days > 0 ? "续费月卡" : "购买月卡");
  if (qv::Widget* w = widget("btn_take")) {
    // The button stays visible as long as the card runs; once today's diamonds are taken it
    // changes its text and takes no touch.
    w->setVisible(days > 0);
    w->setText(taken ? "已领取" : "领取");
    w->setTouchEnabled(days > 0 && !taken);
  }
}

void tequanPayView::ctor(const ViewOptions&) {
  onClick<tequanPayView>(*this, widget("closeBtn"), [](tequanPayView& v) { v.close(); });
  onClick<tequanPayView>(*this, widget("btn_pay"), [](tequanPayView& v) {
    // Written before payOrder runs: a result reported through showState during that call would
    // otherwise be overwritten by this waiting text.
    v.showState("支付中…");
    if (tequanController* c = tequanController::instance()) c->payOrder();
  });
}

void tequanPayView::showOrder(const std::string& orderId, const Value& goldInfo) {
  if (qv::Widget* w = widget("s_order")) w->setText("订单号：" + orderId);
  // amount counts hundredths of a yuan and the division drops the rest: 600 shows 6, and so does
  // 650.
  if (qv::Widget* w = widget("s_amount"))
    w->setText(goldInfo.get("item_name").toText() + "  " + std::to_string(goldInfo.get("amount").asInt() / 100) + "元");
  // Clears the state an earlier order may have left in this window.
  showState("");
}

void tequanPayView::showState(const std::string& text) {
  if (qv::Widget* w = widget("s_state")) w->setText(text);
}

// ------------------------------------------------------------ official account

std::string payGZH::account() {
  const Value row = ConfigManager::getWechatAward();
  // A missing row gives an empty name, which active and copy both take as no account.
  if (!row.isTable()) return "";
  return row.get("public_account").toText();
}

void payGZH::ctor(const ViewOptions&) {
  onClick<payGZH>(*this, widget("closeBtn"), [](payGZH& v) { v.close(); });
  onClick<payGZH>(*this, widget("copyBtn"), [](payGZH& v) { v.copy(); });
}

// Panel and copy button follow the same test, so an empty name leaves no bare frame and no button
// with nothing to copy.
void payGZH::active(const ViewArgs& args) {
  BaseView::active(args);
  const std::string name = account();
  if (qv::Widget* w = widget("gzhPanel")) w->setVisible(!name.empty());
  if (qv::Widget* w = widget("nameLab")) w->setText(name);
  if (qv::Widget* w = widget("copyBtn")) w->setVisible(!name.empty());
}

void payGZH::copy() {
  const std::string name = account();
  // Keeps the player's clipboard from being replaced by an empty text.
  if (name.empty()) return;
  core::sdk::SdkUtil::setClipboard(Value(name));
  TipController::instance().showTip("复制成功");
}

}  // namespace game
