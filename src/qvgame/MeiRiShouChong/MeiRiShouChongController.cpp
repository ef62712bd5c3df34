/*
 * Drives the reward for the day's first recharge from two numbers of the deposit record: the run
 * of recharge days and today's recharge. Window and pop-up derive the reward day through one
 * shared helper, so they show the same config row. The window offers packages until today's
 * recharge is above zero, then the claim, and sets its buttons again when the deposit record
 * changes. The pop-up needs world entry, a due deposit record and the reply carrying its own daily
 * counter, in that order.
 */
#include "qvgame/MeiRiShouChong/MeiRiShouChongController.h"

#include <algorithm>

#include "config/WelfareShopData.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/chongzhi/view/firstChargeView.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tequan/view/tequanViews.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::MeiRiShouChong, {.dic = "MeiRiShouChong", .ctrl = "MeiRiShouChongController"});
CLIENT_REGISTER_CONTROLLER("qvgame.MeiRiShouChong.MeiRiShouChongController", MeiRiShouChongController);
CLIENT_REGISTER_VIEW("qvgame.MeiRiShouChong.MeiRiShouChongView", MeiRiShouChongView);
CLIENT_REGISTER_UI("MeiRiShouChong", {.filename = "qvgame.MeiRiShouChong.MeiRiShouChongView",
                                      .ctrl = "MeiRiShouChongController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.MeiRiShouChong.MeiRiShouChongYinDao", MeiRiShouChongYinDao);
CLIENT_REGISTER_UI("MeiRiShouChongYinDao", {.filename = "qvgame.MeiRiShouChong.MeiRiShouChongYinDao",
                                            .ctrl = "MeiRiShouChongController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace CC = chongzhiConst;
namespace MT = GameConsts::MODULE_TYPE;
namespace MC = MeiRiShouChongConst;
// Gives 0 while there is no recharge controller, which callers then read as no run and no recharge
// today.
int64_t deposit(int64_t key) { return chongzhiController::instance() ? chongzhiController::instance()->getMoudelData(key) : 0; }
int64_t todayDate() { return GameData::instance().getCurrentDay(); }
// Today's reward day, the same for the window and the pop-up.
int64_t today_reward_day() {
  return MeiRiShouChongController::rewardDay(MeiRiShouChongController::getHaveRechargeDays(), deposit(CC::KEY_TODAY));
}
void drawAward(BaseView& view, qv::Widget* slot, const MC::Award& award) {
  ItemTiles::drawAward(view, slot, award.item_type, award.num);
}
}  // namespace

MeiRiShouChongController* MeiRiShouChongController::instance() {
  return Globals::instance().as<MeiRiShouChongController>("MeiRiShouChongController");
}

int64_t MeiRiShouChongController::getHaveRechargeDays() { return deposit(CC::KEY_DAYS); }

int64_t MeiRiShouChongController::rewardDay(int64_t rechargeDays, int64_t todayRecharge) {
  // Keeps the reward day steady when the recharge lands: a run of 3 gives day 3 before it, and 4 -
  // 1 = 3 after it. The floor of 1 covers a fresh run, which gives 0 before the recharge and 1 - 1
  // = 0 after it.
  return std::max<int64_t>(1, todayRecharge > 0 ? rechargeDays - 1 : rechargeDays);
}

Value MeiRiShouChongController::rewardRow(int64_t day) { return ConfigManager::getFirstChargeData(day); }

void MeiRiShouChongController::take_first_charge() { core::Network::instance().sendMsg("take_first_charge", {}); }

MC::Award MeiRiShouChongController::rewardOf(const Value& row) {
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  // Script tables count from 1, so the first item sits at key 1. A row with no item list, or an
  // empty one, gives an award of zeros.
  if (!items.isTable() || items.size() < 1) return {};
  return {items.get(int64_t{1}).asInt(), std::max<int64_t>(1, nums.get(int64_t{1}).asInt())};
}

int64_t MeiRiShouChongController::showCntOf(const Value& counter, int64_t today) {
  // The record holds the day at key 0 and the count at key 1. A count from another day reads as 0,
  // so the counter starts afresh without being reset: day 120 with 3 showings gives 0 on day 121.
  if (!counter.isTable() || counter.get(int64_t{0}).asInt() != today) return 0;
  return std::max<int64_t>(0, counter.get(int64_t{1}).asInt());
}

int64_t MeiRiShouChongController::getTodayShowCnt() {
  return showCntOf(MainPlayData::instance().getModuleData(MT::MODULE_TYPE_MEIRICHARGETIP), todayDate());
}

bool MeiRiShouChongController::isCanShowTip() { return canShowTip(getHaveRechargeDays(), deposit(CC::KEY_TODAY)); }

void MeiRiShouChongController::recordTipShown() {
  // Writes today's date and the new count to keys 0 and 1 together, the pair showCntOf reads. The
  // sum starts from the local record, so the counter has to have arrived first; onModule makes
  // sure of that before it opens the pop-up.
  core::Network::instance().sendMsg(
      "set_module_data", {Value(int64_t{MT::MODULE_TYPE_MEIRICHARGETIP}), Value::array({Value(int64_t{0}), Value(int64_t{1})}),
                          Value::array({Value(todayDate()), Value(getTodayShowCnt() + 1)}), Value::array(), Value::array()});
}

void MeiRiShouChongController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, &MeiRiShouChongController::showDOWPTip);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &MeiRiShouChongController::onModule);
}

// The pop-up waits for its counter, asked for once a login as soon as the
// player is in the world and the deposit record says the pop-up is due.
void MeiRiShouChongController::showDOWPTip(const Value&) {
  entered_ = true;
  askTipCounter();
}

void MeiRiShouChongController::askTipCounter() {
  // The ask is used up only once the pop-up is due. A call that comes before world entry or before
  // the deposit record returns here and leaves the next event free to try again.
  if (!entered_ || tipAsked_ || !isCanShowTip()) return;
  tipAsked_ = true;
  // Set before the query goes out, so that the reply is expected from the moment it can arrive.
  waitingCounter_ = true;
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_MEIRICHARGETIP);
}

void MeiRiShouChongController::onModule(const Value& record) {
  const int64_t type = record.get("type").asInt();
  // A change of the deposit record is another chance to ask, for when it comes later than world
  // entry.
  if (type == MT::MODULE_TYPE_DEPOSIT) return askTipCounter();
  if (!waitingCounter_ || type != MT::MODULE_TYPE_MEIRICHARGETIP) return;
  // Cleared at the first reply, so a later change of the counter record, such as the one
  // recordTipShown causes, does not open the pop-up again.
  waitingCounter_ = false;
  // Checked again because a recharge may have come in while the query was under way. Counts 0, 1
  // and 2 pass and 3 stops it.
  if (isCanShowTip() && getTodayShowCnt() < MC::MeiRiShouChongTipsCnt && !core::UI::instance().getOpenedUI("MeiRiShouChong"))
    core::UI::instance().open("MeiRiShouChongYinDao");
}

void MeiRiShouChongView::ctor(const ViewOptions&) {
  onClick<MeiRiShouChongView>(*this, widget("closeBtn"), [](MeiRiShouChongView& v) { v.close(); });
  // Both buttons share this handler, which goes by the deposit state at the time of the click and
  // not by the button. It leads to the recharge while today's is missing, claims if the reward is
  // not yet taken, and closes the window in either case.
  auto charge = [](MeiRiShouChongView& v) {
    if (deposit(CC::KEY_TODAY) <= 0) tequanController::firstChageOpenChongZhi();
    else if (!chongzhiController::instance() || !chongzhiController::instance()->isGetAward())
      MeiRiShouChongController::take_first_charge();
    v.close();
  };
  onClick<MeiRiShouChongView>(*this, widget("btn_charge"), charge);
  onClick<MeiRiShouChongView>(*this, widget("effect_btn"), charge);
  const std::vector<int64_t> ids = tequanController::dailyFirstChargePackages();
  for (size_t i = 1; i <= 4 && i <= ids.size(); ++i) {
    // Copied into the handler because ids is gone once the constructor returns.
    const int64_t id = ids[i - 1];
    onClick<MeiRiShouChongView>(*this, widget("recharge" + std::to_string(i)),
                                [id](MeiRiShouChongView&) { tequanController::reqReCharge(id); });
  }
}

void MeiRiShouChongView::active(const ViewArgs& args) {
  BaseView::active(args);
  const int64_t day = today_reward_day();
  const Value row = MeiRiShouChongController::rewardRow(day);
  // The price label reads the row's price plus 1000.
  if (qv::Widget* w = widget("lab_price")) w->setText(std::to_string(row.get("price").asInt() + 1000));
  drawAward(*this, widget("get_item1"), MeiRiShouChongController::rewardOf(row));
  drawAward(*this, widget("get_item2"), MC::secondAward(day));
  if (qv::Widget* w = widget("title")) w->setPicture("title/MeiRiShouChong.png");
  if (qv::Widget* w = widget("img_des")) w->setPicture(row.get("icon_big").asString());
  if (qv::Widget* w = widget("lab_day")) w->setText("连续充值第" + std::to_string(day) + "天");
  std::vector<RechargePackage> all = tequanController::packages();
  const std::vector<int64_t> ids = tequanController::dailyFirstChargePackages();
  for (size_t i = 1; i <= 4; ++i) {
    // The end iterator stands for both gaps, a button beyond the id list and an id with no
    // package; the texts are then emptied so that no old price stays on the button.
    const auto it = i <= ids.size() ? std::find_if(all.begin(), all.end(), [&](const RechargePackage& p) { return p.id == ids[i - 1]; })
                                    : all.end();
    if (qv::Widget* b = widget("recharge" + std::to_string(i))) b->setText(it == all.end() ? "" : rechargeMoneyText(it->money));
    if (qv::Widget* w = widget("extra_lab" + std::to_string(i))) w->setText(it == all.end() ? "" : rechargeBackText(it->back));
  }
  // Has to come before setBtnState, which adds the claim's effects when the flag is clear.
  effectsAdded_ = false;
  setBtnState();
  // The window takes the place of the guide pop-up, whichever way it was opened.
  core::UI::instance().close("MeiRiShouChongYinDao");
}

void MeiRiShouChongView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    // A recharge or a claim confirmed while the window is open switches the buttons at once.
    if (r.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT) setBtnState();
  });
}

// Before today's recharge the packages; after it the claim, which stays
// taken once the server says so.
void MeiRiShouChongView::setBtnState() {
  const bool charged = deposit(CC::KEY_TODAY) > 0;
  const bool taken = chongzhiController::instance() && chongzhiController::instance()->isGetAward();
  if (qv::Widget* w = widget("rechargePage")) w->setVisible(!charged);
  if (qv::Widget* w = widget("effect_btn")) w->setVisible(!charged);
  if (qv::Widget* b = widget("btn_charge")) {
    b->setVisible(charged);
    // The label picture reads the button's offer; once taken the button says so in words.
    if (qv::Widget* lab = b->getChild("lab1")) {
      lab->setVisible(!taken);
      lab->setPicture(charged ? "lingqujiangli.png" : "sc_btntxt.png");
    }
    b->setText(taken ? "已领取" : "");
    // The button can be pressed just between recharge and claim; once taken it stays visible but
    // disabled, with its text.
    setWidgetEnabled(b, charged && !taken);
    // The claim's two effects, once while the window is open.
    if (charged && !effectsAdded_) {
      effectsAdded_ = true;
      core::UIUtil::addEffect2(b, 99878);
      core::UIUtil::addEffect2(b, 99877);
    }
  }
}

// --- the guide pop-up ---

void MeiRiShouChongYinDao::ctor(const ViewOptions&) {
  // Counted when the view is built and not in active, so activating the same view again does not
  // use up another of the day's showings.
  MeiRiShouChongController::recordTipShown();
  onClick<MeiRiShouChongYinDao>(*this, widget("bg"), [](MeiRiShouChongYinDao& v) {
    core::UI::instance().open("MeiRiShouChong");
    v.close();
  });
}

void MeiRiShouChongYinDao::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value row = MeiRiShouChongController::rewardRow(today_reward_day());
  // With no row for the day there is nothing to show, so the pop-up closes itself.
  if (!row.isTable()) return close();
  const MC::Award award = MeiRiShouChongController::rewardOf(row);
  if (qv::Widget* item = widget("s_item")) {
    if (qv::Widget* w = item->getChild("icon")) w->setPicture(core::UIUtil::getItemIcon(award.item_type));
    // An award of zeros, from a row without items, leaves the count blank.
    if (qv::Widget* w = item->getChild("count")) w->setText(award.num > 0 ? std::to_string(award.num) : "");
  }
  const std::string icon = row.get("icon").asString();
  // A row without its own title picture falls back to a fixed one.
  if (qv::Widget* w = widget("s_title_pic")) w->setPicture(icon.empty() ? "ui/jpg/dowp_tip_1.png" : icon);
  if (qv::Widget* w = widget("bottompic")) w->setPicture("ui/jpg/dowp_tipbottom.png");
}

}  // namespace game
