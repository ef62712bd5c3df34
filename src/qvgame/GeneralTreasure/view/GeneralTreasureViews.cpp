/*
 * Draws the lottery window and the award pop-up from the controller's record, the config rows and
 * the bag's counts. On opening, the window copies the running lottery's rows and key, then redraws
 * its buttons and stages when the key count or the server's record changes. An opening button
 * locks all three and asks the controller to open; a result arrives through showResult, which
 * flies the drawn items to their cells and passes the result to treasure_award_show, and the
 * pop-up lists it in fill. Both views register with the controller while open, and their timer
 * callbacks hold weak pointers so a timer does not keep a view alive.
 */
#include "qvgame/GeneralTreasure/view/GeneralTreasureViews.h"

#include "platform/qv/Actions.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Time.h"
#include "qvgame/GeneralTreasure/GeneralTreasureRules.h"
#include "qvgame/GeneralTreasure/constData/GeneralTreasureConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.GeneralTreasure.view.GeneralTreasure", GeneralTreasure);
CLIENT_REGISTER_VIEW("qvgame.GeneralTreasure.view.GeneralTreasureGetTip", GeneralTreasureGetTip);
CLIENT_REGISTER_UI("GeneralTreasure", {.filename = "qvgame.GeneralTreasure.view.GeneralTreasure",
                                       .ctrl = "GeneralTreasureController", .order = core::UI_ORDER_FRAME, .sys_id = 10700});
CLIENT_REGISTER_UI("GeneralTreasureGetTip", {.filename = "qvgame.GeneralTreasure.view.GeneralTreasureGetTip",
                                             .ctrl = "GeneralTreasureController", .order = core::UI_ORDER_FRAME_CHILD});

namespace {
using core::Value;
namespace GC = GeneralTreasureConst;
namespace GR = GeneralTreasureRules;
std::string num(int64_t v) { return std::to_string(v); }
GeneralTreasureController* ctrl() { return GeneralTreasureController::instance(); }
// Without a bag controller the count is 0, so the labels show nothing held instead of failing.
int64_t itemCount(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(type) : 0;
}
// A name the layout lacks is skipped without a word, here and in showW, so one drawing method can
// serve layouts that leave out a part.
void setText(BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = v.widgetAt(name)) w->setText(text);
}
void showW(BaseView& v, const std::string& name, bool on) {
  if (qv::Widget* w = v.widgetAt(name)) w->setVisible(on);
}
std::string coloured(const std::string& t, bool ok) { return "<font color='" + std::string(ok ? "#00ff00" : "#ff0000") + "'>" + t + "</font>"; }
// The controller is given a weak pointer, so registering does not keep the view alive. Switching
// off stores an empty one under the same name, after which the name leads to no view.
void registerOn(BaseView& v, const std::string& name, bool on) {
  if (GeneralTreasureController* c = ctrl()) c->setView(name, on ? std::static_pointer_cast<BaseView>(v.shared_from_this()) : std::weak_ptr<BaseView>());
}
void itemTip(int64_t type) {
  TipController::ItemTip t;
  t.item_type = type;
  TipController::instance().showItemCommTips(t);
}
}  // namespace

// ---------------------------------------------------------------- the lottery window

void GeneralTreasure::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GeneralTreasure.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"bzBtn_1", [](BaseView& b, const qv::EventArgs&) { static_cast<GeneralTreasure&>(b).onOpen(1); }},
                          {"bzBtn_2", [](BaseView& b, const qv::EventArgs&) { static_cast<GeneralTreasure&>(b).onOpen(2); }},
                          {"bzBtn_3", [](BaseView& b, const qv::EventArgs&) { static_cast<GeneralTreasure&>(b).onOpen(3); }},
                          {"autoCheck",
                           [](BaseView& b, const qv::EventArgs&) {
                             // The choice is kept in the controller and not in the window, which
                             // is how it outlasts closing; active puts it back into the box.
                             auto* box = dynamic_cast<qv::Checkbox*>(b.widget("autoCheck"));
                             if (GeneralTreasureController* c = ctrl(); c && box) c->setTheAutoBuyIsChecked(box->isChecked());
                           }},
                          {"btnClose", [](BaseView& b, const qv::EventArgs&) { b.close(); }},
                          {"btnCK", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,1702,1"); }},
                          {"btnDH", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,9701,3"); }}});
}

// The rows and the key are read once here and kept until the next opening, so they must be set
// before the draw calls below, which read show_, stages_ and key_.
void GeneralTreasure::active(const ViewArgs& args) {
  registerOn(*this, "GeneralTreasure", true);
  BaseBigView2::active(args);
  show_ = GeneralTreasureController::getTheShowConfigByType();
  stages_ = GeneralTreasureController::getTheTimesConfigByType();
  // Key 0 stands for no running lottery; the labels are then drawn for item 0.
  key_ = GeneralTreasureController::getTheReplaceItemByType().value_or(0);
  for (int i = 1; i <= 4; ++i)
    if (qv::Widget* cell = widgetAt("probg_" + num(i) + "/itemNode")) {
      cell->setIntParam("lq_type", 2);
      // The handler captures the slot and not a stage, because drawStages moves other stages into
      // the slots as awards are claimed. onStage looks up the stage at the time of the click.
      onClick<GeneralTreasure>(*this, cell, [i](GeneralTreasure& v) { v.onStage(i); });
    }
  // Drawn once at once, so the countdown does not wait for the first tick of the one-second timer
  // below.
  drawTime();
  core::TimerManager& timers = core::TimerManager::instance();
  std::weak_ptr<BaseView> self = weak_from_this();
  clock_ = timers.addTimer([self](double) {
    if (auto v = std::dynamic_pointer_cast<GeneralTreasure>(self.lock())) v->drawTime();
  }, 1.0);
  drawButtons();
  const std::string name = ConfigManager::getItemName(Value(key_));
  setText(*this, "btnLayer/tip", "每次开启消耗" + name + "x1或" + num(static_cast<int64_t>(ConfigManager::getItemPrice(Value(key_), 0))) + "元宝");
  drawShowList();
  setText(*this, "btnDH/count", num(itemCount(GC::kExchangeItem)));
  drawStages();
  // The layout's own state of the box is replaced by the choice the controller kept from an
  // earlier opening.
  if (GeneralTreasureController* c = ctrl()) setAutoBuyChecked(c->getTheAutoBuyIsChecked());
  if (qv::Widget* ck = widget("btnCK")) core::NodeBindRedDot(GC::kRecordBadge, ck);
}

void GeneralTreasure::close() {
  core::TimerManager& timers = core::TimerManager::instance();
  // Each id is reset after removal, so a second close finds nothing left to remove.
  for (core::TimerId* t : {&clock_, &buttons_, &flight_})
    if (*t != core::kNoTimer) timers.removeTimer(*t), *t = core::kNoTimer;
  registerOn(*this, "GeneralTreasure", false);
  // Automatic buying stays as the player left it.
  BaseBigView2::close();
}

void GeneralTreasure::addAllGlobalEventHandler() {
  // The window reacts to two items: the lottery's key changes the button labels, and the exchange
  // item only its own counter. Changes of other items are ignored.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    const int64_t type = e.get("item_type").asInt();
    if (type == key_) drawButtons(), drawStages();
    if (type == GC::kExchangeItem) setText(*this, "btnDH/count", num(itemCount(GC::kExchangeItem)));
  });
  // The openings and the claimed bits come from the server's record, so this event is what moves
  // the stages after a draw or a claim; claim itself changes nothing on the window.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() != GameConsts::MODULE_TYPE::MODULE_TYPE_GENERAL_TREASURE) return;
    drawButtons();
    drawStages();
  });
}

// Only sets the tick; the controller's own flag is not written here.
void GeneralTreasure::setAutoBuyChecked(bool on) {
  if (auto* box = dynamic_cast<qv::Checkbox*>(widget("autoCheck"))) box->setChecked(on);
}

void GeneralTreasure::drawButtons() {
  const std::string name = ConfigManager::getItemName(Value(key_));
  const int64_t held = itemCount(key_);
  for (int b = 1; b <= 3; ++b) {
    // The button number is also the position in the list of openings. With 12 keys held the labels
    // read 12/1 and 12/10 in green and 12/20 in red.
    const int64_t n = GC::kOpenings[static_cast<size_t>(b - 1)];
    setText(*this, "bzBtn_" + num(b) + "/btnDes", coloured(name + ":" + num(held) + "/" + num(n), held >= n));
  }
}

// Redraws the four slots from the record: the slots start at the stage worked out from the
// unbroken run of claimed stages, and each slot's stage number is kept in shown_ for the clicks.
void GeneralTreasure::drawStages() {
  const int64_t count = GeneralTreasureController::record(1), claimed = GeneralTreasureController::record(2);
  const int64_t n = static_cast<int64_t>(stages_.size());
  setText(*this, "xb_count", num(count));
  const auto [start, end] = GR::shownStages(GR::claimedInRow(n, claimed), n);
  (void)end;
  for (int i = 1; i <= 4; ++i) {
    const int64_t s = start + i - 1;
    const std::string base = "probg_" + num(i);
    const Value row = stages_.get(s);
    // A lottery with fewer than four stages leaves slots over. They get 0, which onStage takes as
    // nothing to click.
    shown_[static_cast<size_t>(i - 1)] = row.isTable() ? s : 0;
    // An empty slot is cleared piece by piece, since the widgets keep what an earlier draw put
    // there.
    if (!row.isTable()) {
      setText(*this, base + "/num", "");
      showW(*this, base + "/itemNode/tag", false);
      showW(*this, base + "/itemNode/red", false);
      if (qv::Widget* icon = widgetAt(base + "/itemNode/icon")) icon->setPicture("");
      continue;
    }
    // A bar covers only the stretch from the stage before to this one. With stages at 20 and 50
    // openings and a count of 35, the second bar stands at 15 of 30; at a count of 10 it is
    // clamped to 0, and at 60 it is full. The clamp needs req >= prev, so req_times must not fall
    // from one stage to the next.
    const int64_t req = row.get("req_times").asInt(), prev = s > 1 ? stages_.get(s - 1).get("req_times").asInt() : 0;
    setText(*this, base + "/num", num(req));
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(widgetAt(base + "/pro"))) {
      bar->setMaxValue(static_cast<double>(req - prev));
      bar->setValue(static_cast<double>(std::clamp<int64_t>(count >= req ? req - prev : count - prev, 0, req - prev)));
    }
    // The state decides the look: 2 greys the icon and shows the tag, 1 shows the red mark, 0
    // shows neither.
    const int state = GR::stageState(stages_, s, count, claimed);
    if (qv::Widget* cell = widgetAt(base + "/itemNode")) cell->setIntParam("grade", s);
    if (qv::Widget* icon = widgetAt(base + "/itemNode/icon")) {
      icon->setPicture(ConfigManager::getItemIcon(row.get("itemtype")));
      icon->setGrey(state == 2);
    }
    showW(*this, base + "/itemNode/tag", state == 2);
    showW(*this, base + "/itemNode/red", state == 1);
  }
}

// Cell i shows row i of the show list. The server's results use the same row numbers, which is how
// showResult finds the cell an item flies to.
void GeneralTreasure::drawShowList() {
  for (int64_t i = 1; i <= 12; ++i) {
    qv::Widget* cell = widgetAt("awardShowList/cell" + num(i));
    if (!cell) continue;
    const Value row = show_.get(i);
    // Cells past the end of the list are hidden, and they get no click handler.
    cell->setVisible(row.isTable());
    if (!row.isTable()) continue;
    const int64_t type = row.get("itemtype").asInt();
    if (qv::Widget* icon = cell->getChild("icon")) icon->setPicture(ConfigManager::getItemIcon(Value(type)));
    // An award of a single piece shows no number.
    if (qv::Widget* c = cell->getChild("count")) c->setText(row.get("num").asInt() > 1 ? num(row.get("num").asInt()) : "");
    // The type is captured by value because the row is local to this pass of the loop, while the
    // click comes later.
    onClick<GeneralTreasure>(*this, cell, [type](GeneralTreasure&) { itemTip(type); });
  }
}

void GeneralTreasure::drawTime() {
  const std::optional<int64_t> end = GeneralTreasureController::endStamp();
  // A lottery without an end shows no countdown.
  if (qv::Widget* line = widget("labTimeDes")) line->setVisible(end.has_value());
  // The text is written only while time is left; once the end is reached it is no longer
  // refreshed. The end stamp itself is passed to getRemainTime2, not the difference.
  if (end && *end - static_cast<int64_t>(GameData::instance().getCurServerTime()) > 0)
    setText(*this, "labTimeDes/time", "剩余" + core::Time::getRemainTime2(static_cast<double>(*end)));
}

void GeneralTreasure::setButtonsEnabled(bool on) {
  for (int b = 1; b <= 3; ++b) setWidgetEnabled(widget("bzBtn_" + num(b)), on);
}

// Starts an opening of 1, 10 or 20 for button 1, 2 or 3. The buttons are locked for kLockSeconds
// whatever the answer, and an opening still in flight after that is stopped by the inFlight test.
void GeneralTreasure::onOpen(int button) {
  GeneralTreasureController* c = ctrl();
  if (!c || button < 1 || button > 3 || c->inFlight()) return;
  // Locked before the controller is asked, so a second click cannot come between.
  setButtonsEnabled(false);
  core::TimerManager& timers = core::TimerManager::instance();
  // A lock still running is replaced; otherwise its older timer would free the buttons before the
  // new two seconds are over.
  if (buttons_ != core::kNoTimer) timers.removeTimer(buttons_);
  std::weak_ptr<BaseView> self = weak_from_this();
  buttons_ = timers.addTimer([self](double) {
    auto v = std::dynamic_pointer_cast<GeneralTreasure>(self.lock());
    if (!v) return;
    // The callback removes its own timer, so the lock ends once, and clears the id so that close
    // does not remove it again.
    core::TimerManager::instance().removeTimer(v->buttons_);
    v->buttons_ = core::kNoTimer;
    v->setButtonsEnabled(true);
  }, GC::kLockSeconds);
  c->open(GC::kOpenings[static_cast<size_t>(button - 1)]);
}

// Takes the slot number 1 to 4. A claimable stage is claimed, a pending one shows the tip of its
// award, and a taken one does nothing.
void GeneralTreasure::onStage(int slot) {
  const int64_t s = shown_[static_cast<size_t>(slot - 1)];
  if (s <= 0) return;
  // Worked out again from the present record instead of remembered from the last draw, so the
  // click follows the record as it stands now.
  const int state = GR::stageState(stages_, s, GeneralTreasureController::record(1), GeneralTreasureController::record(2));
  if (state == 1) {
    if (GeneralTreasureController* c = ctrl()) c->claim(s);
  } else if (state == 0) {
    itemTip(stages_.get(s).get("itemtype").asInt());
  }
}

// The drawn items fly to their cells: a copy of the effect template per
// result waits 0.3 s, then moves in 1 s to the won item's cell of the show
// list; each arrival removes its copy and opens (or fills again) the award
// pop-up with the whole result.
void GeneralTreasure::showResult(int64_t times, const std::vector<int64_t>& result) {
  core::TimerManager& timers = core::TimerManager::instance();
  if (flight_ != core::kNoTimer) timers.removeTimer(flight_);
  flight_ = core::kNoTimer;
  qv::Widget* templ = widget("effectNode");
  qv::Widget* layer = templ ? templ->getParentWidget() : nullptr;
  // With no template to copy, or nothing drawn, there is nothing to fly, so the result goes
  // straight to the pop-up.
  if (!layer || result.empty()) {
    if (GeneralTreasureController* c = ctrl()) c->treasure_award_show(times, result);
    return;
  }
  std::weak_ptr<BaseView> self = weak_from_this();
  for (size_t k = 0; k < result.size(); ++k) {
    qv::Widget* copy = templ->clone("effect" + num(static_cast<int64_t>(k + 1)));
    layer->addChildWidget(copy);
    copy->setOrder(1000);
    copy->setVisible(true);
    // The copy's own place is the fallback target: a result whose cell is not found moves nowhere
    // but still ends its sequence and reports the result.
    engine::Vec2 to = copy->getPosition();
    // The cell lies under another parent, so its centre goes through world coordinates into those
    // of the layer that holds the copy.
    if (qv::Widget* cell = widgetAt("awardShowList/cell" + num(result[k]))) to = layer->convertToNodeSpace(cell->getWorldCenter());
    // Raised for each copy and lowered on its arrival, so ten results count up to 10 and back to
    // 0.
    ++flying_;
    copy->runAction(qv::Sequence::create({qv::DelayTime::create(kFlightDelay), qv::EaseExponentialInOut::create(qv::MoveTo::create(kFlightSeconds, to.x, to.y)),
                                          qv::CallFunc::create([self, copy, times, result] {
                                            copy->destroy();
                                            auto v = std::dynamic_pointer_cast<GeneralTreasure>(self.lock());
                                            if (!v) return;
                                            --v->flying_;
                                            if (GeneralTreasureController* c = ctrl()) c->treasure_award_show(times, result);
                                          })}));
  }
}

// ---------------------------------------------------------------- the award pop-up

void GeneralTreasureGetTip::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GeneralTreasureGetTip.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnContinue", [](BaseView& b, const qv::EventArgs&) { static_cast<GeneralTreasureGetTip&>(b).onContinue(); }},
                          {"btn_qd", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void GeneralTreasureGetTip::active(const ViewArgs& args) {
  registerOn(*this, "GeneralTreasureGetTip", true);
  BaseView::active(args);
  const std::optional<int64_t> key = GeneralTreasureController::getTheReplaceItemByType();
  // With no lottery running the picture is cleared, so the icon of an earlier key does not stay.
  if (qv::Widget* w = widget("itemIcon")) w->setPicture(key ? ConfigManager::getItemIcon(Value(*key)) : "");
}

void GeneralTreasureGetTip::close() {
  // The lock timer goes with the pop-up, and its id is reset so that onContinue starts afresh on
  // the next opening.
  if (lockTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(lockTimer_);
  lockTimer_ = core::kNoTimer;
  registerOn(*this, "GeneralTreasureGetTip", false);
  BaseView::close();
}

void GeneralTreasureGetTip::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // The fallback of -1 keeps an event that carries item type 0 from matching when no lottery
    // runs.
    if (e.get("item_type").asInt() == GeneralTreasureController::getTheReplaceItemByType().value_or(-1)) drawPrice();
  });
}

// Shows one result over whatever the pop-up held before, so it may be called again while open. The
// pop-up has 20 cells, as many as the largest opening; ten results fill cells 1 to 10 and hide 11
// to 20.
void GeneralTreasureGetTip::fill(int64_t times, const std::vector<int64_t>& result) {
  // At least 1, so the continue button and the price are not drawn for zero openings.
  times_ = std::max<int64_t>(times, 1);
  result_ = result;
  const Value list = GeneralTreasureController::getTheShowConfigByType();
  for (int64_t i = 1; i <= 20; ++i) {
    qv::Widget* cell = widgetAt("awardShowList/cell" + num(i));
    if (!cell) continue;
    // Each result is a row number in the show list. A number without a row leaves its cell visible
    // but blank, with item type 0.
    const Value row = i <= static_cast<int64_t>(result_.size()) ? list.get(result_[static_cast<size_t>(i - 1)]) : Value();
    cell->setVisible(i <= static_cast<int64_t>(result_.size()));
    cell->setIntParam("item_type", row.isTable() ? row.get("itemtype").asInt() : 0);
    if (qv::Widget* icon = cell->getChild("icon")) icon->setPicture(row.isTable() ? ConfigManager::getItemIcon(row.get("itemtype")) : "");
    if (qv::Widget* name = cell->getChild("name")) name->setText(row.isTable() ? ConfigManager::getItemName(row.get("itemtype")) : "");
  }
  setText(*this, "btnContinue/lab", "开启" + num(times_) + "次");
  drawPrice();
  // The button follows the controller's flight state, so a refill while a draw is still out does
  // not free it.
  setWidgetEnabled(widget("btnContinue"), !(ctrl() && ctrl()->inFlight()));
}

// Reads the widgets and not result_, so it tells what is really on show; hidden cells are left
// out.
std::vector<int64_t> GeneralTreasureGetTip::shownItems() const {
  std::vector<int64_t> out;
  for (int64_t i = 1; i <= 20; ++i)
    if (qv::Widget* cell = widgetAt("awardShowList/cell" + num(i)); cell && cell->isVisible()) out.push_back(cell->getIntParam("item_type"));
  return out;
}

void GeneralTreasureGetTip::drawPrice() {
  const std::optional<int64_t> key = GeneralTreasureController::getTheReplaceItemByType();
  const int64_t price = key ? static_cast<int64_t>(ConfigManager::getItemPrice(Value(*key), 0)) : 0, held = key ? itemCount(*key) : 0;
  // The price is for the whole count: 20 diamonds a key and 10 openings give 200. The bracket
  // opened at the end of this label is closed in labItem, so the two labels read as one line and
  // must be changed together.
  setText(*this, "labPrice", "<img src ='money_zs1.png' valign = center></img><font> " + num(price * times_) + "</font> (");
  setText(*this, "labItem", coloured(num(held) + "/" + num(times_), held >= times_) + ")开启" + num(times_) + "次");
}

// Continue opens again with the same count, locked like the window's buttons while a draw is in flight.
void GeneralTreasureGetTip::onContinue() {
  GeneralTreasureController* c = ctrl();
  if (!c || c->inFlight()) return;
  c->open(times_);
  // Set after the call, so the button ends up locked even if the opening refilled the pop-up
  // meanwhile.
  setWidgetEnabled(widget("btnContinue"), false);
  core::TimerManager& timers = core::TimerManager::instance();
  if (lockTimer_ != core::kNoTimer) timers.removeTimer(lockTimer_);
  std::weak_ptr<BaseView> self = weak_from_this();
  // Frees the button after kLockSeconds even if no result has come; the inFlight test above then
  // still refuses a second draw.
  lockTimer_ = timers.addTimer([self](double) {
    auto v = std::dynamic_pointer_cast<GeneralTreasureGetTip>(self.lock());
    if (!v) return;
    core::TimerManager::instance().removeTimer(v->lockTimer_);
    v->lockTimer_ = core::kNoTimer;
    v->setWidgetEnabled(v->widget("btnContinue"), true);
  }, GC::kLockSeconds);
}

}  // namespace game
