/*
 * Draws the red-packet window, the recharge offer it opens and the reward detail of the ranking.
 * On opening, redpaperview fills the pool, the record lines and the first-grab layer, and armTimer
 * starts a one-second tick that governs the grab button and the countdown text. Record, module and
 * system events then keep these parts up to date. onGrab either sends the request through
 * redpaperController or opens redpapertips, whose button runs a callback that leads to the
 * recharge page and closes the main window.
 */
#include "qvgame/redpaper/view/redpaperview.h"

#include <cstdio>

#include "qvgame/viewBase/Clicks.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/WelfareShopData.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/redpaper/constData/redpaperConst.h"
#include "qvgame/redpaper/redpaperController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.redpaper.view.redpaperview", redpaperview);
CLIENT_REGISTER_UI("redpaperview", {.filename = "qvgame.redpaper.view.redpaperview", .ctrl = "redpaperController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.redpaper.view.redpaperattrview", redpaperattrview);
// The btn_attr handler opens this window by the name given here, so the two strings must agree.
CLIENT_REGISTER_UI("redpaperattrview", {.filename = "qvgame.redpaper.view.redpaperattrview", .ctrl = "redpaperController",
                                        .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.redpaper.view.redpapertips", redpapertips);
// openOffer opens this window and looks it up again by the same name.
CLIENT_REGISTER_UI("redpapertips", {.filename = "qvgame.redpaper.view.redpapertips", .ctrl = "redpaperController",
                                    .order = core::UI_ORDER_DIALOG});

namespace {
constexpr int64_t kGrabEffect = 99897;
using core::Value;
namespace RC = redpaperConst;
namespace RT = GameConsts::RECORD_TYPE;
redpaperController* ctrl() { return redpaperController::instance(); }
// Keeps other kinds of record out of the list when a record change is announced.
bool isRedRecord(const Value& r) {
  const int64_t t = r.get("type").asInt();
  return t == RT::RECORD_TYPE_SEND_RED || t == RT::RECORD_TYPE_TAKE_RED;
}
}  // namespace

// Anything that is not a grab reads as a send. The player's name is escaped, as it stands inside
// font tags. The arrived flag changes only the spacing: an amount of 50 reads "50元宝" for a line
// just in and "50 元宝" for one from the stored records.
std::string redpaperLine(const Value& record, bool arrived) {
  const bool take = record.get("type").asInt() == RT::RECORD_TYPE_TAKE_RED;
  const std::string name = core::UIUtil::escapeMarkup(record.get("user_name").toText());
  const int64_t amount = record.get("data").get(int64_t{1}).asInt();
  return "<font color='#be9a4e'>" + name + "</font>" + (take ? "抢到了" : "发了") + "<font color='#00ff00'> " +
         std::to_string(amount) + (arrived ? "元宝" : " 元宝") + "</font>";
}

// The daily limit goes before the cool-down, so after the last grab no countdown is shown. An
// empty text means that a grab is open. 125 seconds give "02:05", and minutes are not turned into
// hours: 3700 seconds give "61:40".
std::string redpaperCoolDown(int64_t grabsToday, int64_t secondsLeft) {
  if (grabsToday >= RC::MaxSnatchCount) return "请明天再来";
  if (secondsLeft <= 0) return "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(secondsLeft / 60),
                static_cast<long long>(secondsLeft % 60));
  return std::string(buf) + " 后才能抢红包";
}

void redpaperview::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/redpaperview.ui"); }

void redpaperview::ctor(const ViewOptions&) {
  onClick<redpaperview>(*this, widget("btn_qiang"), [](redpaperview& v) { v.onGrab(); });
  onClick<redpaperview>(*this, widget("btn_help"), [](redpaperview&) {
    TipController::instance().showTextTips(core::Common::lang(54));
  });
  // The rewards of the red-packet ranking, from the first place.
  onClick<redpaperview>(*this, widget("btn_attr"), [](redpaperview&) {
    // The argument is the place whose reward redpaperattrview reads from args[0].
    core::UI::instance().open("redpaperattrview", nullptr, {Value(int64_t{1})});
  });
  onClick<redpaperview>(*this, widget("closeBtn"), [](redpaperview& v) { v.close(); });
}

// The pool, the first-grab layer and the button are drawn at once; only the record lines wait for
// a timer. Without a controller nothing beyond the base activation happens.
void redpaperview::active(const ViewArgs& args) {
  BaseView::active(args);
  redpaperController* c = ctrl();
  if (!c) return;
  if (qv::Widget* w = widget("doubleHint")) w->setVisible(FestivalController::is_task_double_open());
  const std::vector<Value> records = c->getRedpaperRecord();
  drawPool();
  // The records stand in a moment after the window opens (a hundredth of a
  // second for each and one more), oldest first so that the newest ends on
  // top; a window closed by then adds none.
  if (!records.empty()) {
    // Drops a fill still waiting from an earlier activation, which would add its lines as well.
    if (opening_) killTimer(opening_);
    // The records are captured by value, as the local list is gone when the timer fires. For 20
    // records the delay is 0.21 seconds.
    opening_ = setTimer(0.01 * static_cast<double>(records.size() + 1), [records](BaseView& v, double) {
      auto& self = static_cast<redpaperview&>(v);
      // The timer repeats, so it has to be killed on its first run, or the same lines would be
      // added again and again.
      self.killTimer(self.opening_);
      self.opening_ = core::kNoTimer;
      for (const Value& r : records) self.addLine(r, false);
    });
  }
  drawFirstLayer();
  // Opening the window ends the button effect on the main screen, even if its minute is not over.
  c->clearEffectFlag();
  armTimer();
  // The reminder to recharge, once the grab button was pressed in this login.
  const Value deposit = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT);
  // All of these must hold: the button was pressed before, both deposit values are zero or less,
  // and there has been no grab today.
  if (c->getClickTag() && deposit.get(int64_t{1}).asInt() <= 0 && c->getMoudelData(RC::ModuleKey_RCount, true) == 0 &&
      deposit.get(int64_t{2}).asInt() <= 0)
    openOffer(1, 0);
}

void redpaperview::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Record_Data_Change, [this](const Value& r) {
    if (isRedRecord(r)) addLine(r, true);
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    // The event is raised for other modules as well; without this check their changes would redraw
    // the window too.
    if (r.get("type").asInt() != GameConsts::MODULE_TYPE::MODULE_TYPE_RED_PACKET) return;
    // A changed record may carry a new next-grab time, and the tick may have stopped itself since
    // the last one.
    armTimer();
    drawFirstLayer();
  });
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_RED_PACKET) drawPool();
  });
}

void redpaperview::drawPool() {
  // The pool is read without clearing, so its amount is not reset by a change of day; without a
  // controller it shows 0.
  if (qv::Widget* w = widget("s_pool")) w->setText(std::to_string(ctrl() ? ctrl()->getSystmeData(RC::SysDataKey_GoldNum, false) : 0));
}

void redpaperview::drawFirstLayer() {
  redpaperController* c = ctrl();
  qv::Widget* layer = widget("firstLayer");
  if (!c || !layer) return;
  // With NeedVipLevel at 1, the layer is seen only by players below VIP 1.
  layer->setVisible(MainPlayData::instance().getVip() < RC::NeedVipLevel);
  if (qv::Widget* w = widget("s_firstNum")) w->setText(std::to_string(c->getMoudelData(RC::ModuleKey_FristRedpagerNum, false)));
}

// A new line goes on top; the list keeps RecordNum lines.
void redpaperview::addLine(const Value& record, bool arrived) {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  // Takes lines off the bottom until 19 are left, so that the new one makes 20. The fill on
  // opening skips this, because the merged records number 20 at most.
  if (arrived)
    while (static_cast<int64_t>(list->getItems().size()) >= RC::RecordNum) list->removeItem(static_cast<int>(list->getItems().size()) - 1);
  qv::Widget* line = templ->clone("line");
  line->setVisible(true);
  if (qv::Widget* t = line->getChild("txt")) t->setText(redpaperLine(record, arrived));
  // Index 0 is the top, which is why the opening fill goes through its records from the oldest on.
  list->insertCustomItem(line, 0);
}

// Texts from top to bottom, so the line added last comes first; items without a text widget are
// left out.
std::vector<std::string> redpaperview::lines() const {
  std::vector<std::string> out;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_list")))
    for (qv::Widget* item : list->getItems())
      if (qv::Widget* t = item->getChild("txt")) out.push_back(t->getText());
  return out;
}

void redpaperview::armTimer() {
  // Taken over even while the timer runs, so that the next tick counts to the new time.
  if (redpaperController* c = ctrl()) nextTime_ = c->getMoudelData(RC::ModuleKey_NextTime, false);
  if (cd_ != core::kNoTimer) return;
  // Draws the state at once instead of a second later. cd_ is not set yet, so this call cannot
  // stop the timer; if a grab is already open, the timer's own first tick does that.
  tick();
  cd_ = setTimer(1.0, [](BaseView& v, double) { static_cast<redpaperview&>(v).tick(); });
}

// Recomputes the button and the text from the counters and the server clock, so a late tick causes
// no drift. After the tenth grab the timer goes on running, since only an open grab stops it.
void redpaperview::tick() {
  redpaperController* c = ctrl();
  if (!c) return;
  // Read with clearing on each tick, so once the record's date is past the count falls to 0.
  const int64_t grabs = c->getMoudelData(RC::ModuleKey_RCount, true);
  const int64_t left = nextTime_ - static_cast<int64_t>(GameData::instance().getCurServerTime());
  setWidgetEnabled(widget("btn_qiang"), grabs < RC::MaxSnatchCount && left <= 0);
  const std::string text = redpaperCoolDown(grabs, left);
  if (qv::Widget* w = widget("s_cd")) w->setText(text);
  // Nothing is left to count down, so the timer ends here; armTimer starts it again when the
  // red-packet record changes.
  if (grabs < RC::MaxSnatchCount && left <= 0 && cd_ != core::kNoTimer) {
    killTimer(cd_);
    cd_ = core::kNoTimer;
    if (qv::Widget* w = widget("lastLayer")) w->setVisible(false);
  }
}

// Opens the offer by name and then fetches it to hand over its data. If it cannot be found, or
// there is no controller, the offer is left unfilled.
void redpaperview::openOffer(int tag, int64_t rmbNum) {
  redpaperController* c = ctrl();
  core::UI::instance().open("redpapertips");
  auto* offer = dynamic_cast<redpapertips*>(core::UI::instance().getOpenedUI("redpapertips"));
  if (!offer || !c) return;
  // The offer may outlive this window, so its callback holds a weak pointer: the recharge page
  // opens in either case, and the window is closed only if it still exists.
  std::weak_ptr<BaseView> self = shared_from_this();
  offer->udateView(c->getMoudelData(RC::ModuleKey_FristRedpagerNum, false), [self] {
    tequanController::openTequanView(tequanConst::PAGECZ);
    if (auto v = self.lock()) v->close();
  }, tag, rmbNum);
}

// The grab rule by today's grabs and recharge. A grab that waits for a
// recharge shows the offer, never the grab effect; the effect plays only
// with a request sent.
void redpaperview::onGrab() {
  redpaperController* c = ctrl();
  if (!c) return;
  // Set before any of the checks, so a press that leads to an offer or to the limit tip counts as
  // well; active reads it at the next opening.
  c->setClickTag();
  const int64_t g = c->getMoudelData(RC::ModuleKey_RCount, true);
  const int64_t r = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT).get(int64_t{4}).asInt();
  // Neither the count nor the button is changed here; both follow when the changed module record
  // is announced.
  auto grab = [this] {
    redpaperController::takeRedPacket();
    TipController::instance().showEffect(kGrabEffect, 0, 0);
  };
  if (g == 0) {
    // The first grab of the day needs only some recharge, whatever the amount; later ones need
    // RechargeNeed.
    if (r > 0) return grab();
    // The offer to recharge first; the grab's effect plays all the same.
    TipController::instance().showEffect(kGrabEffect, 0, 0);
    return openOffer(1, 0);
  }
  // Tested before the recharge, so a player who has used up the day's grabs is not offered one.
  if (g >= RC::MaxSnatchCount) return TipController::instance().showTip("今日抢红包已满10次");
  if (r >= RC::RechargeNeed) return grab();
  // The offer names the amount still missing: with a recharge of 30 against 98 it shows 68.
  openOffer(2, RC::RechargeNeed - r);
}

void redpapertips::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/redpapertips.ui"); }

void redpapertips::ctor(const ViewOptions&) {
  onClick<redpapertips>(*this, widget("btn_get"), [](redpapertips& v) {
    // Works on a copy, so the function stays whole while it runs even if the view's own is
    // replaced. It is empty if udateView was never called, and then the button only closes the
    // window.
    auto call = v.callFunc_;
    if (call) call();
    v.close();
  });
  onClick<redpapertips>(*this, widget("closeBtn"), [](redpapertips& v) { v.close(); });
}

// Tag 2 is the offer for a later grab, with its own title picture and the missing amount in view;
// any other tag hides that amount. The callback is kept until btn_get is pressed.
void redpapertips::udateView(int64_t num, std::function<void()> callFunc, int tag, int64_t rmbNum) {
  if (qv::Widget* w = widget("s_title")) w->setPicture(tag == 2 ? "r_title_pic_2.png" : "r_title_pic_1.png");
  if (qv::Widget* w = widget("s_rmb")) {
    w->setVisible(tag == 2);
    w->setText(std::to_string(rmbNum));
  }
  if (qv::Widget* w = widget("s_num")) w->setText(std::to_string(num));
  callFunc_ = std::move(callFunc);
}

// ---------------------------------------------------------------- the ranking's reward detail

void redpaperattrview::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/redpaperattrview.ui"); }

void redpaperattrview::ctor(const ViewOptions&) {
  onClick<redpaperattrview>(*this, widget("closeBtn"), [](redpaperattrview& v) { v.close(); });
}

// Lines follow the order of StaticAttrName, not that of the record. An entry whose low value is
// zero or less is left out even if its high value is set. A pair of 10 and 20 reads "10-20", and
// with a high value of 0 just "10".
std::vector<std::string> redpaperattrview::attributeLines(const Value& attrs) {
  std::vector<std::string> out;
  if (!attrs.isTable()) return out;
  // An entry without a key counts as 0 and is not looked up at all.
  auto valueOf = [&attrs](const std::string& key) { return key.empty() ? int64_t{0} : attrs.get(key).asInt(); };
  for (const AttributeConsts::KeyEntry& e : AttributeConsts::StaticAttrName) {
    const int64_t low = valueOf(e.key);
    if (low <= 0) continue;
    std::string value = std::to_string(low);
    if (e.isPair() && valueOf(e.high) > 0) value += "-" + std::to_string(valueOf(e.high));
    out.push_back(e.name + "  " + value);
  }
  return out;
}

void redpaperattrview::active(const ViewArgs& args) {
  BaseView::active(args);
  // Opened without arguments, or with one that is not a number, the window shows the first place.
  place_ = !args.empty() && args[0].isNumber() ? args[0].asInt() : 1;
  const Value row = ConfigManager::getRedPacketData(Value(place_));
  if (!row.isTable()) return;  // no reward for that place: the window stays empty
  if (qv::Widget* w = widget("s_place")) w->setText(row.get("txt_des").toText());
  if (qv::Widget* w = widget("s_des")) w->setText(row.get("des").toText());
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_attrList"))) {
    // Cleared first, so that activating the window again does not repeat the lines.
    list->removeAllItems();
    qv::Widget* templ = list->getItemTemplate();
    int n = 0;
    for (const std::string& line : attributeLines(ConfigManager::getAttributeData(row.get("attribute_id"))))
      if (templ) {
        qv::Widget* item = templ->clone("attr" + std::to_string(++n));
        item->setVisible(true);
        if (qv::Widget* text = item->getChild("text")) text->setText(line);
        list->pushBackCustomItem(item);
      }
  }
  const int64_t look = row.get("look").asInt();
  qv::Widget* title = widget("s_title");
  // The effect takes the place of the narrower layout below, so the two are never applied in one
  // activation.
  if (look != 0 && title) {
    core::EffectShows::addEffect2(title, look);
    return;
  }
  // Without a title effect the window is a quarter narrower, its title and close button lower.
  if (qv::Widget* bg = widget("bg")) {
    // Taken before the resize, since the moves below need the old width. For a backdrop 400 wide,
    // quarter is 100: the width becomes 300, the title and the close button go down by 100, and
    // the button moves left by 50, which is half of the width lost.
    const float quarter = bg->getWidth() / 4;
    bg->setContentSize(engine::Size(bg->getWidth() - quarter, bg->getHeight()));
    // The title may be missing here, as this branch is also reached without one.
    for (qv::Widget* w : {title, widget("closeBtn")})
      if (w) w->setPositionY(w->getPositionY() - quarter);
    // The backdrop narrows about its middle: the close button keeps to its corner.
    if (qv::Widget* close = widget("closeBtn")) close->setPositionX(close->getPositionX() - quarter / 2);
  }
}

}  // namespace game
