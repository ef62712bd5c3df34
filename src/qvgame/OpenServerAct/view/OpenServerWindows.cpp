/*
 * Runs three open-server windows: a limited privilege with a later refund, a timed blessing with
 * shortcuts and gifts, and a two-page recharge feedback. Each has an offered() test, binds its
 * clicks in ctor() and draws its state in active(). The first two compare start times from the
 * player's module records with the server clock. They also count down on a one-second timer that
 * holds the window's pointer, so dtor() has to remove it. ModuleInfoChange events redraw these two
 * while they are open. Gifts, prices and texts come from config tables picked by the current
 * stage.
 */
#include "qvgame/OpenServerAct/view/OpenServerWindows.h"

#include <cstdio>

#include "config/ActivityHallData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Time.h"
#include "platform/qv/RichText.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.XianShiTeQuan", XianShiTeQuan);
CLIENT_REGISTER_UI("XianShiTeQuan", {.filename = "qvgame.OpenServerAct.view.XianShiTeQuan",
                                     .ctrl = "OpenServerActController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.ShouFuFanKui", ShouFuFanKui);
CLIENT_REGISTER_UI("ShouFuFanKui", {.filename = "qvgame.OpenServerAct.view.ShouFuFanKui",
                                    .ctrl = "OpenServerActController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.tianShenCiFu", tianShenCiFu);
CLIENT_REGISTER_UI("tianShenCiFu", {.filename = "qvgame.OpenServerAct.view.tianShenCiFu",
                                    .ctrl = "OpenServerActController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace C = OpenServerActConst;
OpenServerActController* family() { return OpenServerActController::instance(); }
// Falls back to an empty table when the module has no record yet, so callers can chain get()
// without testing the result first.
Value moduleData(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? v : Value::table();
}
double now() { return GameData::instance().getCurServerTime(); }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
// Fills the first "%s" only and appends nothing when there is none. The value is inserted as plain
// text, so a percent sign in it does no harm.
std::string format(const char* f, const std::string& a) {
  std::string out(f);
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, a);
  return out;
}
// Reads the item from the tile at click time, not when the handler is bound. The handlers set in
// ctor() therefore follow whatever the last redraw put on the tile, and a tile without an item
// shows no tip.
void showTip(BaseView& v, const std::string& tile) {
  qv::Widget* w = v.widget(tile);
  if (!w || w->getIntParam("item_type") <= 0) return;
  TipController::ItemTip tip;
  tip.item_type = w->getIntParam("item_type");
  TipController::instance().showItemCommTips(tip);
}
// A type of 0 or less hides the tile and stops its touches. The type is stored before the early
// return, so showTip() cannot find the item of an earlier draw on a tile that is now empty.
void drawTile(qv::Widget* tile, int64_t type, const std::string& count) {
  if (!tile) return;
  tile->setVisible(type > 0);
  tile->setTouchEnabled(type > 0);
  tile->setIntParam("item_type", type);
  if (type <= 0) return;
  if (qv::Widget* icon = tile->getChild("icon")) core::AwardFormats::setItemIcon(icon, type);
  if (qv::Widget* n = tile->getChild("count")) n->setText(count);
}

// The sky blessing's shortcuts: feature id, jump link, icon and description picture.
struct Shortcut {
  // Asked of is_open_sys() in fill(); an entry with id 0 would be shown without that question.
  int64_t sysId;
  const char* link;
  const char* icon;
  const char* des;
};
// The order matters: kOpenTab and the "entry" parameter of the slots refer to these rows by
// position, counted from 1. Inserting a row in the middle shifts both.
constexpr Shortcut kShortcuts[] = {{8600, "@use,3,8600,1", "act_btn_1.png", "act_zs_1.png"},
                                   {3400, "@use,3,3400,1", "act_btn_2.png", "act_zs_2.png"},
                                   {3300, "@use,3,3300,1", "act_btn_3.png", "act_zs_3.png"},
                                   {300, "@use,3,300,1", "act_btn_4.png", "act_zs_4.png"},
                                   {3500, "@use,3,3500,1", "act_btn_5.png", "act_zs_5.png"}};
// Which entries each stage shows.
const std::vector<int> kOpenTab[] = {{}, {1, 2, 3, 4, 5}, {1, 2, 5}};
}  // namespace

// Takes the text half of the engine's pair; the offered() tests use the other half, the open flag.
// Without an engine the text is empty.
std::string actRemainText(int actType, int tab) {
  ActManagerController* engine = ActManagerController::instance();
  return engine ? engine->getActOpenTime(actType, tab).second : "";
}

// ------------------------------------------------------------ limited privilege

int64_t XianShiTeQuan::boughtAt() { return moduleData(MT::MODULE_TYPE_PRIVILEGE).get(C::XSTQ_BOUGHT_KEY).asInt(); }

// A buyer keeps the window until the refund time, even if the activity has closed meanwhile;
// everyone else sees it only while the activity is open. At the exact refund second the comparison
// already fails.
bool XianShiTeQuan::offered() {
  const int64_t at = boughtAt();
  if (at > 0) return static_cast<double>(at + C::XSTQ_REFUND_SECONDS) > now();
  ActManagerController* engine = ActManagerController::instance();
  return engine && engine->getActOpenTime(C::XSTQ_ACT_TYPE, 1).first;
}

void XianShiTeQuan::ctor(const ViewOptions&) {
  onClick<XianShiTeQuan>(*this, widget("closeBtn"), [](XianShiTeQuan& v) { v.close(); });
  onClick<XianShiTeQuan>(*this, widget("tq_active"), [](XianShiTeQuan& v) { v.onBuy(); });
  onClick<XianShiTeQuan>(*this, widget("btn_left"), [](XianShiTeQuan& v) { v.rotate(1); });
  onClick<XianShiTeQuan>(*this, widget("btn_right"), [](XianShiTeQuan& v) { v.rotate(2); });
}

void XianShiTeQuan::dtor() { stopTimer(); }

// The wheel restarts at index 3 on each opening, and rotate(0) draws it without turning. The
// activity's remaining time is written once here and is not updated by the timer.
void XianShiTeQuan::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* w = widget("img_kuang2")) w->setPicture("jpg/act_base.png");
  if (qv::Widget* w = widget("title")) {
    w->setPicture("title/XianShiTeQuan.png");
    w->sizeToPicture();
  }
  if (qv::Widget* w = widget("title_effect")) w->setPicture("title/title_effect.png");
  if (qv::Widget* w = widget("img34")) w->setPicture("jpg/bg_xstq.jpg");
  index_ = 3;
  rotate(0);
  drawButton();
  setText(widget("act_time"), actRemainText(C::XSTQ_ACT_TYPE, 1));
  drawOffer();
}

void XianShiTeQuan::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // Other modules' changes are ignored. A purchase arrives as a change of the privilege record,
    // which greys the button and starts the refund countdown without reopening the window.
    if (e.get("type").asInt() != MT::MODULE_TYPE_PRIVILEGE) return;
    drawButton();
    drawOffer();
  });
}

// Runs on opening and again on each privilege change, so both states are set in full. The
// isFlashing() test keeps a repeated draw from adding the effect twice.
void XianShiTeQuan::drawButton() {
  qv::Widget* b = widget("tq_active");
  qv::Widget* lab = widget("btn_lab");
  const bool bought = boughtAt() > 0;
  if (b) {
    b->setEnabled(!bought);
    b->setGrey(bought);
    // The offer pulses until it is bought.
    if (bought) core::Badges::removeFlashEffect(b);
    else if (!core::Badges::isFlashing(b)) core::Badges::addFlashEffect(b);
  }
  if (lab) {
    lab->setPicture(bought ? "tq_yjh.png" : "one_act.png");
    lab->sizeToPicture();  // the two labels differ in size
    lab->setGrey(bought);
  }
}

void XianShiTeQuan::drawOffer() {
  // The stage record names the config module, and the offer is that module's first row. A new
  // stage can thus change text and prices without a change here.
  const int64_t module = ActManagerController::stageRecord(C::XSTQ_ACT_TYPE).first.get("module_type").get(1).asInt();
  const Value offer = ConfigManager::getActConfig(module).get(1);
  setText(widget("act_des"), offer.get("des").toText());
  // The list price may be configured as a plain number or as a list, whose first entry is then
  // used.
  const Value listPrice = offer.get("condition_value");
  setText(widget("tq_yj"), std::to_string(listPrice.isTable() ? listPrice.get(1).asInt() : listPrice.asInt()));
  setText(widget("tq_xj"), std::to_string(offer.get("condition_value1").asInt()));
  setText(widget("tq_fh"), std::to_string(offer.get("condition_value1").asInt()));
  // The old timer goes first because this method also runs on record changes. The early return for
  // a player who has not bought then leaves no countdown running.
  stopTimer();
  if (boughtAt() <= 0) return setText(widget("tq_release_time"), "购买三天后返还");
  // Draws at once instead of leaving the text stale for the first second. If the refund time has
  // passed, tick() has written the final text and the test below starts no timer.
  tick();
  if (timer_ == core::kNoTimer && boughtAt() + C::XSTQ_REFUND_SECONDS > now())
    timer_ = core::TimerManager::instance().addTimer([this](double) { tick(); }, 1.0);
}

// The countdown to the refund; once the time has come it stops on the refund done.
void XianShiTeQuan::tick() {
  const double end = static_cast<double>(boughtAt() + C::XSTQ_REFUND_SECONDS);
  if (end <= now()) {
    stopTimer();
    return setText(widget("tq_release_time"), "已返还");
  }
  setText(widget("tq_release_time"), format("返还时间:%s", core::Time::getRemainTime5(end)));
}

// May be called at any time, also with no timer running. Resetting the handle is what lets
// drawOffer() start a new one.
void XianShiTeQuan::stopTimer() {
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
}

void XianShiTeQuan::onBuy() {
  if (boughtAt() > 0) return;
  // The client checks against the constant price, while the window displays the configured one, so
  // the two have to be kept equal. Too little gold leads to the top-up tip instead of the
  // confirmation.
  if (MainPlayData::instance().getGold() < static_cast<double>(C::XSTQ_PRICE)) {
    TipController::instance().showCZTips();
    return;
  }
  // The confirm callback captures nothing from the window, so it still works if the window is
  // closed while the question is open.
  TipController::instance().showConfirm("提示", "是否确定购买<font color = '#00FF00'>全部特权</font>", "确定", "取消",
                                        [] { tequanController::send_quick_buy_privilege(); }, nullptr);
}

// Id 1 steps back, 0 only redraws and any other id steps forward, wrapping within 1 to 3. From the
// opening index 3, a step forward gives 1, and a step back from there gives 3 again.
void XianShiTeQuan::rotate(int id) {
  if (id == 1) index_ = index_ == 1 ? 3 : index_ - 1;
  else if (id != 0) index_ = index_ == 3 ? 1 : index_ + 1;
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* w = widget("tq_img_" + std::to_string(i)))
      w->setPicture("ui/jpg/bg_sxtq_" + std::to_string(pictureOfSlot(i)) + ".png");
}

// ------------------------------------------------------------ sky blessing

int64_t tianShenCiFu::blessingStart() { return moduleData(MT::MODULE_TYPE_SKY_BLESSING).get(int64_t{1}).asInt(); }

// Field 1 of the record is the start time and field 2 the taken flag. Besides an untaken,
// unexpired blessing, the day needs a gift stage, since fill() would otherwise close the window
// right away.
bool tianShenCiFu::offered() {
  const int64_t start = blessingStart();
  const bool taken = moduleData(MT::MODULE_TYPE_SKY_BLESSING).get(int64_t{2}).asInt() != 0;
  return !taken && start > 0 && static_cast<double>(start + C::SKY_BLESSING_SECONDS) > now() && family() &&
         family()->getTheShowStage().has_value();
}

void tianShenCiFu::ctor(const ViewOptions&) {
  onClick<tianShenCiFu>(*this, widget("btn_close"), [](tianShenCiFu& v) { v.close(); });
  onClick<tianShenCiFu>(*this, widget("btn_jump"), [](tianShenCiFu& v) { v.onButton(); });
  onClick<tianShenCiFu>(*this, widget("btn_jump2"), [](tianShenCiFu& v) { v.onButton(); });
  for (int i = 1; i <= 6; ++i) {
    const std::string tile = "item_" + std::to_string(i);
    // The tile name is captured by value, as the handler outlives this loop.
    onClick<tianShenCiFu>(*this, widget(tile), [tile](tianShenCiFu& v) { showTip(v, tile); });
  }
  for (int i = 1; i <= 5; ++i)
    onClick<tianShenCiFu>(*this, widget("sys_" + std::to_string(i)), [i](tianShenCiFu& v) {
      // Slot i is not shortcut i: fill() packs the open shortcuts into the first slots and stores
      // each one's number on its widget. The range check also covers a slot that was never filled.
      qv::Widget* entry = v.widget("sys_" + std::to_string(i));
      if (!entry || !entry->isVisible()) return;
      const int k = static_cast<int>(entry->getIntParam("entry"));
      if (k < 1 || k > 5) return;
      // After closing, only the copied number and the static table are used, nothing of the view.
      v.close();
      TransportUtil::instance().split_event_by_str(kShortcuts[k - 1].link);
    });
}

// Both callbacks hold this window's pointer, so a timer left behind would call into a destroyed
// object.
void tianShenCiFu::dtor() {
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  if (closing_ != core::kNoTimer) core::TimerManager::instance().removeTimer(closing_);
  timer_ = closing_ = core::kNoTimer;
}

void tianShenCiFu::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* w = widget("img_bg")) w->setPicture("ui/jpg/mrcz_bg.png");
  if (qv::Widget* w = widget("title_effect")) w->setPicture("title/title_effect.png");
  // The claim button's two effects, once for the window's life.
  if (qv::Widget* claim = widget("btn_jump2"); claim && claim->getIntParam("effects") == 0) {
    claim->setIntParam("effects", 1);
    core::EffectShows::addEffect2(claim, 99878);
    core::EffectShows::addEffect2(claim, 99877);
  }
  // Has to be set before the first tick(), which measures from it. The start is read once per
  // opening, so a later record change does not move the countdown.
  start_ = blessingStart();
  // The countdown's first tick runs at once; an hour already over ends the window on the next frame.
  if (timer_ == core::kNoTimer) timer_ = core::TimerManager::instance().addTimer([this](double) { tick(); }, 1.0);
  if (!tick()) return;
  fill();
}

// Closing is put off to a one-shot timer because the callers, tick() and fill(), are still running
// inside the window. The countdown goes on meanwhile, and the guard keeps its further ticks from
// queuing a second close.
void tianShenCiFu::closeSoon() {
  if (closing_ != core::kNoTimer) return;
  closing_ = core::TimerManager::instance().addTimer(
      [this](double) {
        // Cleared before close(), since this timer has already fired and dtor() should not try to
        // remove it.
        closing_ = core::kNoTimer;
        close();
      },
      0.0, 1);
}

void tianShenCiFu::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // A deposit can turn the jump button into the claim button, so the whole content is drawn
    // again.
    if (e.get("type").asInt() == MT::MODULE_TYPE_DEPOSIT) fill();
  });
}

// The hour of the blessing: the window closes itself when it is over.
bool tianShenCiFu::tick() {
  // A missing start time counts as over, just like an expired one. The false result tells active()
  // to skip filling a window that is about to close.
  const double left = static_cast<double>(start_ + C::SKY_BLESSING_SECONDS) - now();
  if (start_ <= 0 || left <= 0) {
    closeSoon();
    return false;
  }
  setText(widget("release_time"), "<font align=center>剩余时间:" + core::Time::getHMSByTime(left) + "</font>");
  return true;
}

void tianShenCiFu::fill() {
  const std::optional<int> s = family() ? family()->getTheShowStage() : std::nullopt;
  // A day without a gift stage offers nothing: the window does not stay.
  if (!s) return closeSoon();
  stage_ = *s;
  shortcuts_.clear();
  int slot = 0;
  // Closed features are skipped and later ones move up. In stage 2 the list is 1, 2, 5: with
  // feature 3400 closed, slot 1 shows entry 1, slot 2 shows entry 5, and slots 3 to 5 are hidden
  // below.
  for (int k : kOpenTab[stage_]) {
    const Shortcut& e = kShortcuts[k - 1];
    if (e.sysId != 0 && !TransportUtil::instance().is_open_sys(Value(e.sysId))) continue;
    qv::Widget* entry = widget("sys_" + std::to_string(++slot));
    shortcuts_.push_back(e.sysId);
    if (!entry) continue;
    entry->setVisible(true);
    entry->setIntParam("entry", k);
    if (qv::Widget* icon = entry->getChild("icon")) icon->setPicture(e.icon);
    if (qv::Widget* des = entry->getChild("des")) des->setPicture(e.des);
  }
  for (int i = slot + 1; i <= 5; ++i)
    if (qv::Widget* entry = widget("sys_" + std::to_string(i))) entry->setVisible(false);
  const Value gift = ConfigManager::getConfig("GodGiftData", Value(int64_t{stage_}));
  // Two parallel lists counted from 1. A missing item list gives type 0, which makes drawTile()
  // hide the tile.
  const Value items = gift.get("item"), nums = gift.get("item_num");
  for (int i = 1; i <= 6; ++i) {
    const int64_t type = items.isTable() ? items.get(int64_t{i}).asInt() : 0;
    const double n = nums.isTable() ? nums.get(int64_t{i}).asNumber() : 0;
    drawTile(widget("item_" + std::to_string(i)), type, core::AwardFormats::getFormatNum(n).toText());
  }
  setText(widget("label_value"), std::to_string(gift.get("gift_value").asInt()));
  // Exactly one of the two buttons is visible: the claim after a recharge, the jump before it.
  // onButton() asks the same question again at the click, so both can share one handler.
  const bool recharged = family() && family()->getCurMoneyRecharge(2) > 0;
  if (qv::Widget* w = widget("btn_jump2")) w->setVisible(recharged);
  if (qv::Widget* w = widget("btn_jump")) w->setVisible(!recharged);
}

// The claim is only sent, and the window closes without waiting for an answer. Without a recharge
// it follows the link and opens the recharge view, and does not close this window itself.
void tianShenCiFu::onButton() {
  if (family() && family()->getCurMoneyRecharge(2) > 0) {
    core::Network::instance().sendMsg("take_tscf_prize", {});
    return close();
  }
  TransportUtil::instance().split_event_by_str("@use,3,1003,2");
  tequanController::openChongzhiView();
}

// ------------------------------------------------------------ first-recharge feedback

bool ShouFuFanKui::offered() {
  ActManagerController* engine = ActManagerController::instance();
  return engine && engine->getActOpenTime(C::OPENSERVER_ACT_FANKUI, 1).first;
}

// Finds the highest level whose need_recharge is covered by twice the given total: for 50, rows
// needing up to 100 count. It looks at all rows, so their order does not matter, and returns 0
// when none fits or the table is missing.
int64_t ShouFuFanKui::vipOfDouble(int64_t totalYuan) {
  const Value table = ConfigManager::getConfig("VipData");
  int64_t best = 0;
  if (auto t = table.asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value row = t->get(k);
      const int64_t level = row.get("level").asInt();
      if (level >= 1 && row.get("need_recharge").asInt() <= 2 * totalYuan && level > best) best = level;
    }
  return best;
}

void ShouFuFanKui::ctor(const ViewOptions&) {
  onClick<ShouFuFanKui>(*this, widget("closeBtn"), [](ShouFuFanKui& v) { v.close(); });
  for (int p = 1; p <= 2; ++p)
    onClick<ShouFuFanKui>(*this, widget("item_base_" + std::to_string(p)), [p](ShouFuFanKui& v) { v.selectPage(p); });
  for (int i = 1; i <= 10; ++i) {
    const std::string tile = "item_" + std::to_string(i);
    onClick<ShouFuFanKui>(*this, widget(tile), [tile](ShouFuFanKui& v) { showTip(v, tile); });
  }
}

void ShouFuFanKui::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* w = widget("title")) {
    w->setPicture("title/ShouFuFanKui.png");
    w->sizeToPicture();
  }
  if (qv::Widget* w = widget("img_bg")) w->setPicture("ui/jpg/sffk_bg.png");
  // Page 0 matches no tab, so selectPage(1) does not take the first page for one already shown and
  // draws it on each opening.
  page_ = 0;
  selectPage(1);
}

void ShouFuFanKui::selectPage(int p) {
  // Also rejects page numbers other than 1 and 2, which keeps the index into kNames in range; its
  // row 0 is a filler so that pages index it directly.
  if (p == page_ || (p != 1 && p != 2)) return;
  // Each tab's label picture, plain and selected.
  static const char* const kNames[3][2] = {{"", ""}, {"ljsz.png", "ljsz2.png"}, {"ybfl.png", "ybfl2.png"}};
  for (int k = 1; k <= 2; ++k) {
    qv::Widget* tab = widget("item_base_" + std::to_string(k));
    if (!tab) continue;
    tab->setPicture(k == p ? "fenlan1.png" : "fenlan2.png");
    if (qv::Widget* name = tab->getChild("btnName"))
      name->setPicture(kNames[k][k == p ? 1 : 0]);
    if (qv::Widget* view = widget("img_view_" + std::to_string(k))) view->setVisible(k == p);
  }
  page_ = p;
  // The stage's module list is indexed by page, so each page has its own config module, of which
  // the first row is used.
  const int64_t module = ActManagerController::stageRecord(C::OPENSERVER_ACT_FANKUI).first.get("module_type").get(int64_t{p}).asInt();
  const Value record = ConfigManager::getActConfig(module).get(1);
  qv::Widget* view = widget("img_view_" + std::to_string(p));
  if (view) setText(view->getChild("lab_des"), record.get("des").toText());
  if (p == 1) {
    const Value items = record.get("prize_item"), nums = record.get("prize_num");
    for (int i = 1; i <= 10 && items.isTable() && i <= static_cast<int>(items.size()); ++i)
      if (qv::Widget* tile = widget("item_" + std::to_string(i))) {
        const int64_t type = items.get(int64_t{i}).asInt();
        tile->setIntParam("item_type", type);
        if (qv::Widget* icon = tile->getChild("icon")) core::AwardFormats::setItemIcon(icon, type);
        setText(tile->getChild("num"), std::to_string(nums.isTable() ? nums.get(int64_t{i}).asInt() : 0));
      }
    return;
  }
  // Integer division drops the remainder: a recharge of 19850 gives 198, and the text then shows
  // 198, 396 and the level that 396 reaches.
  const int64_t total = family() ? family()->getCurMoneyRecharge(1) / 100 : 0;
  std::string text = C::OPENSERVER_ACT_FANKUI_LAB;
  // Each pass fills the first "%s" still left, so the order of the three values must follow the
  // order in the text. Surplus values are dropped.
  for (const std::string& part : {std::to_string(total), std::to_string(2 * total), std::to_string(vipOfDouble(total))})
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, part);
  if (view) setText(view->getChild("lab_value"), text);
}

}  // namespace game
