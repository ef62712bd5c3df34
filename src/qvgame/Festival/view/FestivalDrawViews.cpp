/*
 * Draws the playable festival pages, such as wheels, a dice board, a jigsaw, eggs and a candy
 * hand-in, and sends the player's claims. A page's initData sets its module number, calls
 * initBaseView and usually asks for the module's state; initView then draws, and later
 * updateModule calls redraw from the numbered keys that FestivalController holds. Flags such as
 * spinning_, rolling_ and waiting_ hold back presses or redraws while an animation or pause runs.
 * Callbacks that may outlive a page keep a weak reference and check it before they touch the view.
 */
#include "qvgame/Festival/view/FestivalDrawViews.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "platform/qv/Actions.h"
#include "qvgame/Festival/FestivalDrawRules.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType03", FestivalType03);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType11", FestivalType11);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType13", FestivalType13);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType13GetTip", FestivalType13GetTip);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType13JP", FestivalType13JP);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType14", FestivalType14);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType15", FestivalType15);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType17", FestivalType17);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType17GetTip", FestivalType17GetTip);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType25", FestivalType25);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType26", FestivalType26);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType28", FestivalType28);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType29", FestivalType29);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType29Record", FestivalType29Record);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType30", FestivalType30);
// The stringised name serves as the UI key, as in UI::open("FestivalType13JP"), and as the tail of
// the class path, so it has to match the string given to CLIENT_REGISTER_VIEW above.
#define FESTIVAL_PAGE(name)                                                                         \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.Festival.view." #name, .ctrl = "FestivalController", \
                             .order = core::UI_ORDER_FRAME_CHILD})
// Unlike the pages, these register at dialog order with the modal style.
#define FESTIVAL_POPUP(name)                                                                        \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.Festival.view." #name, .ctrl = "FestivalController", \
                             .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL})
FESTIVAL_PAGE(FestivalType03);
FESTIVAL_PAGE(FestivalType11);
FESTIVAL_PAGE(FestivalType13);
FESTIVAL_PAGE(FestivalType14);
FESTIVAL_PAGE(FestivalType15);
FESTIVAL_PAGE(FestivalType17);
FESTIVAL_PAGE(FestivalType25);
FESTIVAL_PAGE(FestivalType26);
FESTIVAL_PAGE(FestivalType28);
FESTIVAL_PAGE(FestivalType29);
FESTIVAL_PAGE(FestivalType30);
FESTIVAL_POPUP(FestivalType13GetTip);
FESTIVAL_POPUP(FestivalType13JP);
FESTIVAL_POPUP(FestivalType17GetTip);
FESTIVAL_POPUP(FestivalType29Record);
#undef FESTIVAL_PAGE
#undef FESTIVAL_POPUP

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
namespace R = FestivalDrawRules;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
std::string num(int64_t n) { return std::to_string(n); }
constexpr int64_t kLegendRx = 2;  // the bag's legend kind of the hot-blood gear, shown as the player's own
std::string coloured(const std::string& text, bool ok) {
  return "<font color='" + std::string(ok ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
void colourText(qv::Widget* w, const std::string& text, bool ok) {
  if (!w) return;
  w->setText(text);
  w->setTextColour(ok ? core::Color::GREEN : core::Color::RED);
}
// Counts the normal package alone; without a bag controller the answer is 0, which callers treat
// as holding none.
int64_t heldInBag(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(itemType, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) : 0;
}
// Items of other kinds come back unchanged.
int64_t ownVariant(int64_t type) {
  return BagController::get_sz_type(type) == kLegendRx ? BagController::getMainPlayerEquip(type) : type;
}
// A prize entry {itemtype, num} (or a list whose first entry is one).
std::pair<int64_t, int64_t> prizeOf(const Value& items) {
  // A list is told from a single entry by its first element being a table. Callers read a type of
  // 0 or less as no prize.
  const Value first = items.get(int64_t{1}).isTable() ? items.get(int64_t{1}) : items;
  return {first.get("itemtype").asInt(), first.get("num").asInt()};
}
// A reward by job: entry `job` (entry 1 beyond the list), element 3 the item type and 4 the count.
std::pair<int64_t, int64_t> jobPrize(const Value& byJob) {
  const int64_t job = MainPlayData::instance().job;
  // The fallback covers a missing entry as well as a job past the end: job 4 with three entries
  // takes entry 1.
  Value e = byJob.get(job);
  if (!e.isTable() || job > static_cast<int64_t>(byJob.size())) e = byJob.get(int64_t{1});
  return {e.get(int64_t{3}).asInt(), e.get(int64_t{4}).asInt()};
}
// Empties the list and fills it with n visible clones of its item template, named from 1. Without
// a list or template the result is empty, so callers loop to the size of the result, not to n. Row
// pointers from an earlier call must not be used after a rebuild, because those rows have left the
// list.
std::vector<qv::Widget*> rowsOf(qv::Widget* listWidget, size_t n, const std::string& prefix = "row") {
  std::vector<qv::Widget*> out;
  auto* list = dynamic_cast<qv::ListView*>(listWidget);
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return out;
  list->removeAllItems();
  for (size_t i = 1; i <= n; ++i) {
    qv::Widget* row = templ->clone(prefix + std::to_string(i));
    row->setVisible(true);
    list->pushBackCustomItem(row);
    out.push_back(row);
  }
  return out;
}
void followLink(const std::string& link) {
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
}
void flash(qv::Widget* w, bool on, float s = 1.1f) {
  if (!w) return;
  // The old effect goes first so that repeated redraws do not stack effects on one widget; with
  // `on` false this just clears it.
  core::Badges::removeFlashEffect(w);
  if (on) core::Badges::addFlashEffect(w, s, s);
}
void showTip(const std::string& text) { TipController::instance().showTip(text); }
void itemTip(int64_t itemType) {
  TipController::ItemTip tip;
  tip.item_type = itemType;
  TipController::instance().showItemCommTips(tip);
}
// A plain view's item tile: icon, count and (when asked) the name.
void drawTile(BaseView& view, qv::Widget* tile, int64_t type, int64_t count, bool showName) {
  if (!tile) return;
  // Tiles are reused between results, so one without a prize is hidden before its old icon or name
  // could be seen.
  tile->setVisible(type > 0);
  if (type <= 0) return;
  if (qv::Widget* icon = tile->getChild("icon")) {
    core::AwardFormats::setItemIcon(icon, type);
    onClick<BaseView>(view, icon, [type](BaseView&) { itemTip(type); });
  }
  // A count of 1 is shown as no number; the text is still set, to wipe a larger count from an
  // earlier use.
  setText(tile->getChild("count"), count > 1 ? num(count) : "");
  if (qv::Widget* name = tile->getChild("name")) {
    name->setVisible(showName);
    if (showName) name->setText(ConfigManager::getItemName(L(type)));
  }
}
}  // namespace

// ============================================================ module 3: the prize wheel

qv::Widget* FestivalType03::layout() const { return widget(prizes_ == 6 ? "layout6" : prizes_ == 7 ? "layout7" : ""); }

void FestivalType03::initData() {
  module_idx = 3;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
  // The prize count decides between the two layouts and feeds prizeAngle, so it has to be known
  // before the lines below.
  prizes_ = static_cast<int64_t>(cfg.get(step).size());
  for (const char* name : {"layout6", "layout7"})
    if (qv::Widget* l = widget(name)) l->setVisible(l == layout());
  // The arrow starts at the position already on record. updateModule compares key 101 with it, so
  // a first reply that repeats the old position does not turn the arrow.
  position_ = FestivalController::moduleKey(3, 101);
  if (qv::Widget* arrow = widget("arrow")) arrow->setRotation(static_cast<float>(R::prizeAngle(prizes_, position_)));
  showTimeAndDes(false);
  onClick<FestivalType03>(*this, widget("btnStart"), [](FestivalType03& v) { v.start(); });
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_3);
}

void FestivalType03::initView() {
  // Both pictures are optional: an empty path leaves the widget as the layout made it.
  const Value pics = cfg.get("icon2");
  if (qv::Widget* w = widget("wheel_face"); w && !pics.get(int64_t{1}).toText().empty()) w->setPicture(pics.get(int64_t{1}).toText());
  if (qv::Widget* w = widget("hint"); w && !pics.get(int64_t{2}).toText().empty()) w->setPicture(pics.get(int64_t{2}).toText());
  update_view();
}

// Checks for a chance and sends the request. The turn itself begins in updateModule, once the
// reply carries a new position.
void FestivalType03::start() {
  FestivalController* c = ctrl();
  if (!c || spinning_) return;
  if (!c->get_red(3)) return showTip("抽奖次数不足");
  req_get_award(widget("btnStart"));
}

// A new prize position turns the arrow first; the marks follow a second after it stops.
void FestivalType03::updateModule(const Value& r) {
  if (r.get("type").asInt() != MT::MODULE_TYPE_FESTIVAL_3) return;
  const int64_t won = FestivalController::moduleKey(3, 101);
  // An unchanged position, or one outside 1 to prizes_, turns nothing and redraws at once, marks
  // included.
  if (won == position_ || won < 1 || won > prizes_) return update_view();
  qv::Widget* arrow = widget("arrow");
  // Both angles are taken before position_ is overwritten; afterwards the old one would be lost
  // and the turn would have no start.
  const double have = R::prizeAngle(prizes_, position_), target = R::prizeAngle(prizes_, won);
  position_ = won;
  spinning_ = true;
  setWidgetEnabled(widget("btnStart"), false);
  // Refreshes the numbers but leaves out the marks, which would give the prize away while the
  // arrow is still turning.
  update_view(false);
  // The rotation can end after the page has closed, so the callback holds the view weakly and
  // gives up when it is gone.
  std::weak_ptr<core::View> self = viewRef();
  auto stopped = [self] {
    auto page = self.lock();
    auto* v = dynamic_cast<FestivalType03*>(page.get());
    if (!v || v->isnil()) return;
    v->spinning_ = false;
    v->setWidgetEnabled(v->widget("btnStart"), true);
    // A mark timer left from an earlier spin is dropped, so one redraw at most is pending.
    if (v->markTimer_ != core::kNoTimer) v->killTimer(v->markTimer_);
    v->markTimer_ = v->setTimer(1.0, [](BaseView& bv, double) {
      auto& p = static_cast<FestivalType03&>(bv);
      // Timers repeat until killed; killing it on its first run makes this a one-shot.
      p.killTimer(p.markTimer_);
      p.markTimer_ = core::kNoTimer;
      p.update_view();
    });
  };
  // Without an arrow the end step runs directly; otherwise spinning_ would stay set and the button
  // disabled.
  if (!arrow) return stopped();
  core::Badges::runRotation(arrow, 0.7, R::prizeTurn(have, target), stopped);
}

// The two texts are refreshed on each call, the prize slots just when `marks` is set. A slot
// counts as won when the key with its own number is not 0.
void FestivalType03::update_view(bool marks) {
  setText(widget("numLab"), num(FestivalController::moduleKey(3, 100)));
  setText(widget("rcNum"), "今日累计充值：" + num(FestivalController::getDayChargeRMB()) + "元");
  qv::Widget* l = layout();
  if (!marks || !l) return;
  for (int64_t i = 1; i <= prizes_; ++i) {
    qv::Widget* slot = l->getChild("slot" + num(i));
    if (!slot) continue;
    const auto [type, count] = prizeOf(cfg.get(step).get(i).get("items"));
    set_item_view(slot->getChild("tile"), type, count, true);
    if (qv::Widget* got = slot->getChild("won")) got->setVisible(FestivalController::moduleKey(3, i) != 0);
  }
}

// ============================================================ module 11: the treasure wheel

void FestivalType11::initData() {
  module_idx = 11;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
  // The wheel's prizes are read once per set-up; the slot count from here bounds the results that
  // startRotate accepts.
  wheel_ = cfg.get(step);
  slots_ = static_cast<int64_t>(wheel_.size());
  showTimeAndDes(false);
  showCommonBg();
  if (qv::Widget* b = widget("btnStart")) {
    // req_get_award is later handed this same button, with the index already on it.
    b->setIntParam("module_index", 1);
    onClick<FestivalType11>(*this, b, [](FestivalType11& v) { v.start_lottery(); });
  }
  onClick<FestivalType11>(*this, widget("btn_lq"), [](FestivalType11& v) {
    followLink(v.cfg.get("link").get(int64_t{1}).toText());
    if (FestivalController* c = v.ctrl()) c->closeFestivalWin();
  });
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_11);
  if (FestivalController* c = ctrl()) c->send_query_accumulate_info(GameConsts::RECORD_TYPE::RECORD_TYPE_QUOQING);
}

void FestivalType11::initView() {
  resetArrow();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_recordlist"))) list->setItemGap(5);
  qv::setNumberText(widget("needNum"), qv::numberfont::kRecharge, num(cfg.get("req").get(int64_t{1}).asInt()) + "y");
  update_view();
  // addRecordRow inserts at the top, so after this loop the last stored entry stands first, in
  // line with the live rows that follow.
  if (FestivalController* c = ctrl())
    for (const Value& e : c->get_xunBaoRecord(GameConsts::RECORD_TYPE::RECORD_TYPE_QUOQING)) {
      if (destroyed_) return;
      addRecordRow(e, kStoredRecords);
    }
}

void FestivalType11::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  // Two events drive the page besides module updates: a draw result starts the arrow, and a new
  // record, sent by FestivalModel::set_xunBaoRecord, adds a row. Both are ignored once the page is
  // destroyed or while it has no act type.
  addGlobalEventHandler(core::Event::FestivalLunPanResult, [this](const Value& r) {
    if (!destroyed_ && actType) startRotate(r.get("id").asInt());
  });
  addGlobalEventHandler(core::Event::XunBao_Record_Change, [this](const Value& e) {
    if (!destroyed_ && actType) updateRecord(e);
  });
}

void FestivalType11::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_11) update_view();
}

void FestivalType11::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  // The prizes do not change after initData, so the tiles are set on the first pass alone; later
  // passes refresh the counts, the charge text and the button's flash.
  if (!tiles_) {
    tiles_ = true;
    for (int64_t i = 1; i <= slots_; ++i) {
      const auto [type, count] = prizeOf(wheel_.get(i).get("items"));
      set_item_view(widget("slot" + num(i)), type ? type : 1, count, false);
    }
  }
  const int64_t left = c->festival11_data();
  setText(widget("numLab"), "<font align='center'>剩余次数:" + coloured(num(left) + "次", left > 0) + "</font>");
  setText(widget("rcNum"), "活动累计充值：" + num(c->festivalData(11, 2)) + "元");
  flash(widget("btnStart"), left > 0);
}

void FestivalType11::start_lottery() {
  FestivalController* c = ctrl();
  if (!c || spinning_) return;
  if (c->festival11_data() <= 0) return showTip("剩余次数不足");
  // A full bag is refused here, before the button is disabled and a draw is spent.
  if (BagController::pakageIsFull()) return showTip("你背包已满，请整理");
  setWidgetEnabled(widget("btnStart"), false);
  // Set before the request goes out, so a second press is ignored until the result has been shown
  // or rejected by startRotate.
  spinning_ = true;
  req_get_award(widget("btnStart"));
}

// The result of a draw: the arrow turns forward to the won slot, timed by the
// frame clock (the timer's own steps), never by processor time. A slot the
// wheel does not have is no result: the button comes back.
void FestivalType11::startRotate(int64_t won) {
  if (won < 1 || won > slots_) {
    spinning_ = false;
    setWidgetEnabled(widget("btnStart"), true);
    return;
  }
  // The travel depends on the slot the arrow stands at, so the old slot is kept before current_
  // takes the new one.
  const int64_t old = current_;
  std::tie(prize_, prizeNum_) = prizeOf(wheel_.get(won).get("items"));
  current_ = won;
  // wheelTravel counts in slots and the factor turns that into degrees. On a wheel of 12 a slot is
  // 30 degrees, so a travel of 27 slots gives 810.
  totalAngle_ = static_cast<double>(R::wheelTravel(slots_, old, won)) * 360.0 / static_cast<double>(slots_);
  startAngle_ = arrowRotation();
  spinStart_ = core::TimerManager::instance().getCurrentTime();
  spinning_ = true;
  // A timer from an earlier spin would go on driving the same arrow beside the new one.
  if (spinTimer_ != core::kNoTimer) killTimer(spinTimer_);
  spinTimer_ = setTimer(0.1, [](BaseView& v, double dt) { static_cast<FestivalType11&>(v).advance(dt); });
}

// The spin's time is the frame clock's (the scheduler's own time), not processor time.
void FestivalType11::advance(double) {
  // Progress is worked out from the time since the start, not by adding up steps, so a late timer
  // call does not lengthen the spin.
  const double p = R::wheelProgress(core::TimerManager::instance().getCurrentTime() - spinStart_);
  qv::Widget* arrow = widget("arrow");
  // Progress may pass 1 on the last step; the cap keeps the arrow from running beyond its target.
  if (arrow) arrow->setRotation(static_cast<float>(startAngle_ + totalAngle_ * std::min(1.0, p)));
  if (p < 1) return;
  // Replaces the sum of start angle and whole turns with the slot's own rest angle, so rounding
  // and extra turns do not carry into the next spin.
  if (arrow) arrow->setRotation(static_cast<float>(R::wheelRest(slots_, current_)));
  killTimer(spinTimer_);
  spinTimer_ = core::kNoTimer;
  spinning_ = false;
  setWidgetEnabled(widget("btnStart"), true);
  // Copies are captured because prize_ and prizeNum_ may belong to a newer draw by the time the
  // next frame comes.
  const int64_t type = prize_, count = prizeNum_;
  std::weak_ptr<core::View> self = viewRef();
  core::TimerManager::instance().delayToNextFrame([self, type, count](double) {
    auto page = self.lock();
    auto* v = dynamic_cast<FestivalType11*>(page.get());
    // The announcement waits a frame, so the page is checked again: one that has gone by then
    // announces nothing.
    if (!v || v->isnil() || v->destroyed_) return;
    if (BagController* bag = BagController::instance()) bag->synchro_item_num(Value(), 0, type, count);
  });
}

float FestivalType11::arrowRotation() const {
  qv::Widget* arrow = widget("arrow");
  return arrow ? arrow->getRotation() : 0.f;
}

// Rotation 0 and current_ 1 go together: the next travel is counted from slot 1, so changing one
// without the other would stop the arrow at a wrong slot.
void FestivalType11::resetArrow() {
  current_ = 1;
  if (qv::Widget* arrow = widget("arrow")) arrow->setRotation(0);
  if (spinTimer_ != core::kNoTimer) killTimer(spinTimer_);
  spinTimer_ = core::kNoTimer;
}

void FestivalType11::onShow() {
  BaseFestivalView::onShow();
  // onHide stops the timer but leaves spinning_ set, and that tells this method a draw was cut
  // short. The arrow goes back to slot 1 and the button returns; the broken-off spin does not
  // resume, so its end step with the announcement is not reached.
  if (!spinning_) return;
  resetArrow();
  spinning_ = false;
  setWidgetEnabled(widget("btnStart"), true);
}

void FestivalType11::onHide() {
  BaseFestivalView::onHide();
  if (spinTimer_ != core::kNoTimer) killTimer(spinTimer_);
  spinTimer_ = core::kNoTimer;
}

// A record row: the name is another player's, shown as text; the item name is the link.
std::string FestivalType11::recordText(const Value& entry) {
  // Both names are escaped, so markup characters in them are shown as text and cannot open tags in
  // the row.
  const std::string name = core::AwardFormats::escapeMarkup(entry.get("user_name").toText());
  const Value data = entry.get("data");
  const int64_t type = data.get(int64_t{1}).asInt(), count = data.get(int64_t{2}).asInt();
  const std::string itemName = core::AwardFormats::escapeMarkup(ConfigManager::getItemName(L(type)));
  // An item without a colour counts as 1, and a colour missing from the table is drawn white.
  const int64_t q = ConfigManager::getItemColor(L(type)).asInt(1);
  const std::string colour = core::Color::COLOR_ITEM_STR.has(q) ? core::Color::COLOR_ITEM_STR[q] : "#ffffff";
  std::string out = "<font color='#d5ba5c'>" + name + "</font><font color='#cdcdb0'>抽到";
  if (count > 1) out += "<font color='#d5ba5c' >*" + num(count) + "个</font>";
  // The value attribute carries the item type; the click handler in addRecordRow reads it back to
  // open the tip.
  out += "</font><font color='" + colour + "' underline = '1' touch = 'true' value =" + num(type) + ">" + itemName + "</font>";
  return out;
}

void FestivalType11::updateRecord(const Value& entry) { addRecordRow(entry, kLiveRecords); }

// A record row at the top; a list holding `cap` rows or more gives up its last row first.
void FestivalType11::addRecordRow(const Value& entry, size_t cap) {
  // The record event is shared between record types, so entries of the others are passed over.
  if (entry.get("type").asInt() != GameConsts::RECORD_TYPE::RECORD_TYPE_QUOQING) return;
  auto* list = dynamic_cast<qv::ListView*>(widget("s_recordlist"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  std::vector<qv::Widget*> items = list->getItems();
  if (items.size() >= cap) list->removeItem(static_cast<int>(items.size()) - 1);
  qv::Widget* row = templ->clone("record");
  row->setVisible(true);
  if (qv::Widget* text = row->getChild("text")) {
    text->setText(recordText(entry));
    bindEvent(text, "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
      // A click without an element, or with a value that is not a number, gives 0 and opens no
      // tip.
      const int64_t type = a.elem ? std::atoll(a.elem->value.c_str()) : 0;
      if (type > 0) itemTip(type);
    });
  }
  list->insertCustomItem(row, 0);
}

size_t FestivalType11::recordRows() const {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_recordlist"));
  return list ? list->getItems().size() : 0;
}

// ============================================================ module 13: the wishing pool

void FestivalType13::initData() {
  module_idx = 13;
  viewType = 3;
  initBaseView();
  showTimeAndDes(false);
  if (qv::Widget* jp = widget("btn_jp")) jp->setVisible(false);
  if (qv::Widget* bg = widget("bg_1")) bg->setPicture(cfg.get("icon2").get(int64_t{1}).toText());
  startSecondCountdown();
  // The two buttons differ by j, which also picks the price from `req` and goes with the claim as
  // its index.
  for (int64_t j = 1; j <= 2; ++j)
    if (qv::Widget* b = widget("btn_" + num(j))) {
      b->setIntParam("module_index", j);
      onClick<FestivalType13>(*this, b, [j](FestivalType13& v) { v.wish(j); });
    }
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_13);
}

void FestivalType13::initView() {
  const Value show = cfg.get("show_items").get(step);
  for (int64_t i = 1; i <= 8; ++i) {
    qv::Widget* slot = widget("item" + num(i));
    if (!slot) continue;
    // Not const, because gear may be swapped below for the player's own variant. An empty entry
    // hides its slot.
    auto [type, count] = prizeOf(show.get(i).get("items"));
    slot->setVisible(type > 0);
    if (type <= 0) continue;
    type = ownVariant(type);
    slot->setPicture(cfg.get("show_icon_bg").get(i).toText());
    // A single item is passed on with count 0, so the count is handed over from 2 up.
    set_item_view(slot, type, count > 1 ? count : 0, false);
  }
  update_view();
}

void FestivalType13::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_13) update_view();
}

// Sorts the tasks into claimable, still open and finished, keeping their config order within a
// group. With four tasks where 1 is finished and 3 is claimable, the order is 3, 2, 4, 1. Without
// a controller they count as open.
std::vector<int64_t> FestivalType13::taskOrder() const {
  FestivalController* c = ctrl();
  std::vector<int64_t> ready, open, done;
  // The cap keeps the keys apart: progress is under t and claimed stages under 10 + t, so an
  // eleventh task would read its progress from key 11, the claimed count of task 1.
  const int64_t tasks = std::min<int64_t>(10, static_cast<int64_t>(cfg.get("task_cfg").size()));
  for (int64_t t = 1; t <= tasks; ++t) {
    if (c && c->festival13_state(t)) done.push_back(t);
    else if (c && c->festival13_getstate(t).value_or(false)) ready.push_back(t);
    else open.push_back(t);
  }
  ready.insert(ready.end(), open.begin(), open.end());
  ready.insert(ready.end(), done.begin(), done.end());
  return ready;
}

void FestivalType13::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const std::vector<int64_t> order = taskOrder();
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), order.size());
  for (size_t p = 0; p < rows.size(); ++p) {
    const int64_t t = order[p];
    qv::Widget* row = rows[p];
    const Value stages = cfg.get("task_cfg").get(t);
    // `claimed` is the number of stages already taken, not a flag.
    const int64_t progress = c->festival13_data(t), claimed = c->festival13_data(10 + t);
    const int64_t n = static_cast<int64_t>(stages.size());
    const bool all = n <= claimed;
    // Picks the first stage not yet taken, held inside the list. With 3 stages, 1 claimed gives
    // stage 2, and 3 claimed stays at stage 3, so a finished task still shows a target.
    const Value next = stages.get(std::max<int64_t>(1, std::min(claimed + 1, n)));
    const int64_t target = next.get("req").asInt();
    const bool reachable = progress >= target;
    colourText(row->getChild("provalue"), num(progress) + "/" + num(target), reachable);
    const Value desc = cfg.get("task_desc").get(t);
    setText(row->getChild("dest"), FestivalRules::fillNumber(desc.get("desc").toText(), target));
    // A stage without its own score is shown as +10.
    setText(row->getChild("add"), "+" + num(next.get("scr").isNil() ? 10 : next.get("scr").asInt()));
    if (qv::Widget* icon = row->getChild("icon")) icon->setPicture(desc.get("icon").toText());
    if (qv::Widget* b = row->getChild("enterBtn")) {
      b->setIntParam("index", t);
      // The button has three states: finished (disabled), claimable (flashing) and not reached,
      // where a press follows the task's link.
      setWidgetEnabled(b, !all);
      b->setText(all ? "已领取" : reachable ? "领取" : "前往");
      flash(b, reachable && !all);
      // The lambda takes the task number, not the row number, since the sorted rows move when a
      // task changes group.
      onClick<FestivalType13>(*this, b, [t](FestivalType13& v) { v.pressTask(t); });
    }
  }
  // Key 101 holds the wish points; the same balance is set against both prices.
  const int64_t points = c->festival13_data(101);
  for (int64_t j = 1; j <= 2; ++j) {
    const int64_t need = cfg.get("req").get(j).asInt();
    colourText(widget("lab_req_" + num(j)), num(points) + "/" + num(need), points >= need);
    flash(widget("btn_" + num(j)), points >= need);
  }
}

// Works from the state at the time of the press, not from the label on the button. A reached stage
// sends the claim and leaves the page open; an unreached one follows the link and closes the
// festival window. A task with no stages left does nothing.
void FestivalType13::pressTask(int64_t t) {
  FestivalController* c = ctrl();
  if (!c) return;
  const Value stages = cfg.get("task_cfg").get(t);
  const int64_t n = static_cast<int64_t>(stages.size()), claimed = c->festival13_data(10 + t);
  if (claimed >= n) return;
  if (c->festival13_data(t) >= stages.get(claimed + 1).get("req").asInt()) {
    core::Network::instance().sendMsg("x999000013_takeWishTaskPoint", {L(t)});
    return;
  }
  const std::string link = cfg.get("task_desc").get(t).get("link").toText();
  followLink(link);
  c->closeFestivalWin();
}

void FestivalType13::wish(int64_t j) {
  FestivalController* c = ctrl();
  if (!c) return;
  // The same comparison that colours the price, made again with the present points before the
  // request is sent.
  if (cfg.get("req").get(j).asInt() > c->festival13_data(101)) return showTip("许愿点数不足");
  req_get_award(widget("btn_" + num(j)));
}

// ---- the wishes' result

void FestivalType13GetTip::ctor(const ViewOptions&) {
  onClick<FestivalType13GetTip>(*this, widget("btn_qd"), [](FestivalType13GetTip& v) { v.close(); });
  onClick<FestivalType13GetTip>(*this, widget("btnContinue"), [](FestivalType13GetTip& v) { v.again(); });
  // The widget is a placeholder: it stays hidden, and its position is the origin from which
  // updateViewInfo lays out the tiles.
  if (qv::Widget* p = widget("s_itemStart")) p->setVisible(false);
}

void FestivalType13GetTip::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    // The window stays open across repeated wishes, so the balance has to follow the module's
    // updates.
    if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_13) refreshPoints();
  });
}

void FestivalType13GetTip::refreshPoints() {
  const Value row = FestivalController::get_module_cfg(13);
  // The number of wishes just made selects the price, so the balance is set against the cost of
  // repeating a wish of the same size.
  const int64_t j = R::wishPriceIndex(wishes_);
  const int64_t points = FestivalController::moduleKey(13, 101), need = row.get("req").get(j).asInt();
  colourText(widget("labItem"), num(points) + "/" + num(need), points >= need);
}

// An id outside the step's pool names no prize: it is left out.
void FestivalType13GetTip::updateViewInfo(const std::vector<int64_t>& ids) {
  const Value row = FestivalController::get_module_cfg(13);
  const Value pool = row.get(FestivalController::get_festival_step(13));
  ids_.clear();
  for (int64_t id : ids)
    if (id >= 1 && id <= static_cast<int64_t>(pool.size())) ids_.push_back(id);
  // Counts the ids as received, including those left out above, because the price depends on how
  // many wishes were made and not on how many prizes can be drawn. It must be set before
  // refreshPoints uses it.
  wishes_ = static_cast<int64_t>(ids.size());
  setText(widget("btnContinue"), "许愿" + num(wishes_) + "次");
  refreshPoints();
  // Tiles are kept from earlier results; hiding them first means that three prizes after ten leave
  // no old tiles showing.
  for (qv::Widget* t : tiles_) t->setVisible(false);
  qv::Widget* place = widget("s_itemStart");
  qv::Widget* parent = place ? place->getParentWidget() : nullptr;
  qv::Widget* templ = widget("tile");
  if (!place || !parent || !templ) return;
  for (size_t i = 0; i < ids_.size(); ++i) {
    // A clone is made just when there are fewer tiles than prizes, so the pool grows to the
    // largest result and is then reused.
    if (i >= tiles_.size()) {
      qv::Widget* t = templ->clone("tile" + num(static_cast<int64_t>(i) + 1));
      parent->addChildWidget(t);
      tiles_.push_back(t);
    }
    qv::Widget* t = tiles_[i];
    // The layout depends on the tile's place and on the total, so it is worked out anew even for
    // reused tiles.
    const auto [dx, dy] = R::wishTile(static_cast<int64_t>(i) + 1, static_cast<int64_t>(ids_.size()));
    t->setPosition(place->getPositionX() + static_cast<float>(dx), place->getPositionY() - static_cast<float>(dy));
    const auto [type, count] = prizeOf(pool.get(ids_[i]).get("items"));
    drawTile(*this, t, type, count, true);
    if (qv::Widget* name = t->getChild("name")) name->setPositionY(-15);
  }
}

void FestivalType13GetTip::again() {
  const Value row = FestivalController::get_module_cfg(13);
  // The same index as in refreshPoints, so the price shown beside the button is the price checked,
  // and it goes with the claim.
  const int64_t j = R::wishPriceIndex(wishes_);
  if (row.get("req").get(j).asInt() > FestivalController::moduleKey(13, 101)) return showTip("许愿点数不足");
  if (FestivalController* c = FestivalController::instance()) c->festival_takePrize(c->moduleActType(13), 13, j);
}

// ---- the premium prizes

void FestivalType13JP::ctor(const ViewOptions&) {
  onClick<FestivalType13JP>(*this, widget("closeBtn"), [](FestivalType13JP& v) { v.close(); });
}

// Works for modules whose row has a "jipin" list by step; the shopping page opens it with module
// 26.
void FestivalType13JP::showInfo(int64_t module) {
  const Value row = FestivalController::get_module_cfg(module);
  const Value list = row.get("jipin").get(FestivalController::get_festival_step(module));
  const std::vector<qv::Widget*> rows = rowsOf(widget("stage_list"), list.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const auto [type, count] = prizeOf(list.get(static_cast<int64_t>(k) + 1).get("items"));
    qv::Widget* tile = rows[k]->getChild("tile");
    drawTile(*this, tile, type, count, true);
    if (qv::Widget* name = tile ? tile->getChild("name") : nullptr) name->setPositionY(-15);
  }
}

// ============================================================ module 14: the dice hunt

void FestivalType14::initData() {
  module_idx = 14;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
  destroyed_ = false;
  lapShown_ = 1;
  // No lap is numbered 0, since lapShown_ is at least 1, so this value forces the first
  // update_view to draw the cells.
  lapDrawn_ = 0;
  headPos_ = 0;
  rolling_ = moving_ = false;
  boards_ = cfg.get(step);
  // A second after set-up the die's faces are loaded, before the first roll.
  preloadTimer_ = setTimer(1.0, [](BaseView& bv, double) {
    auto& p = static_cast<FestivalType14&>(bv);
    // Killed on its first run, so the six faces are loaded once.
    p.killTimer(p.preloadTimer_);
    p.preloadTimer_ = core::kNoTimer;
    for (int64_t face = 1; face <= 6; ++face) {
      auto e = std::make_shared<core::EffectShows::EffectAnimation>(FestivalConst::DICE_EFFECTS(face));
      e->playAnimation(0, false);
      // faces_ keeps the effects alive until dtor destroys them.
      p.faces_.push_back(std::move(e));
    }
  });
  if (qv::Widget* b = widget("btnStart")) {
    b->setIntParam("module_index", 1);
    onClick<FestivalType14>(*this, b, [](FestivalType14& v) { v.onStartFunc(); });
  }
  onClick<FestivalType14>(*this, widget("btn_help"), [](FestivalType14& v) {
    TipController::instance().showTextTips(core::Common::lang(v.cfg.get("lang").asInt()));
  });
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_14);
}

void FestivalType14::initView() {
  showTimeAndDes(false);
  setText(widget("num1"), cfg.get("req").get(int64_t{3}).isNil() ? "" : num(cfg.get("req").get(int64_t{3}).asInt()));
  const Value look = MainPlayData::instance().look;
  // A look that is not a number falls back to head picture 11.
  if (qv::Widget* head = widget("headImg")) head->setPicture("head_a" + num(look.isNumber() ? look.asInt() : 11) + ".png");
  update_view();
}

void FestivalType14::dtor() {
  // Set before the clean-up, so callbacks that test it turn back from here on.
  destroyed_ = true;
  stopDie();
  for (auto& e : faces_) e->destroy();
  faces_.clear();
}

void FestivalType14::updateModule(const Value& r) {
  if (r.get("type").asInt() != MT::MODULE_TYPE_FESTIVAL_14) return;
  // The server's new position may come before the die has stopped. Redrawing now would put the
  // head on its final cell at once; the walk ends with update_view, which takes in the data then.
  if (rolling_ || moving_) return;
  update_view();
}

void FestivalType14::buildBoard() {
  qv::Widget* templ = widget("slotBase");
  qv::Widget* panel = widget("slotPanel");
  if (!templ || !panel) return;
  // Set once the widgets are known to exist; update_view tests it, so a later redraw does not add
  // the 30 cells again.
  built_ = true;
  const float x0 = templ->getPositionX(), y0 = templ->getPositionY();
  templ->setIntParam("get", 0);
  for (int64_t c = 1; c <= 30; ++c) {
    qv::Widget* w = templ->clone("cell" + num(c));
    w->setVisible(true);
    if (qv::Widget* start = w->getChild("start")) start->setVisible(false);
    const R::Cell place = R::diceCell(c);
    // Cells stand 80 apart across and 75 apart down from the template: column 3, row 2 lies at x0
    // + 240, y0 - 150.
    float x = x0 + 80.f * static_cast<float>(place.col), y = y0 - 75.f * static_cast<float>(place.row);
    // The last cell is shifted by 10 on both axes and has a picture of its own.
    if (c == 30) {
      x += 10;
      y -= 10;
      w->setPicture("item_a2.png");
    }
    w->setPosition(x, y);
    panel->addChildWidget(w);
  }
}

qv::Widget* FestivalType14::cell(int64_t position) const {
  // Position 0 is the start, which is the template itself and not one of the numbered clones.
  if (position <= 0) return widget("slotBase");
  qv::Widget* panel = widget("slotPanel");
  return panel ? panel->getChild("cell" + num(position)) : nullptr;
}

std::pair<int64_t, int64_t> FestivalType14::prizeOf(int64_t position) const {
  const Value c = boards_.get(lapShown_).get(position);
  // A cell marked is_prof lists its prizes by job. The qualified name is needed because this
  // method hides the free prizeOf.
  if (c.get("is_prof").truthy()) return game::prizeOf(c.get("items").get(MainPlayData::instance().job));
  return game::prizeOf(c.get("items"));
}

void FestivalType14::placeHead(int64_t position) {
  qv::Widget* head = widget("moveNode");
  qv::Widget* c = cell(position);
  // The offset of 28 is the same as in startFunc's moves; if they differed, the head would jump
  // when the walk ends and it is placed again.
  if (head && c) head->setPosition(c->getPositionX(), c->getPositionY() + 28);
}

void FestivalType14::markCollected(int64_t position) {
  qv::Widget* c = cell(position);
  if (!c) return;
  // Key 3 is a bit set with a bit per board position. The result is also kept on the cell as
  // "get", which the walk reads to decide whether to announce a prize.
  const bool got = FestivalRules::bitSet(FestivalController::moduleKey(14, 3), position);
  if (qv::Widget* icon = c->getChild("icon")) icon->setGrey(got);
  c->setIntParam("get", got ? 1 : 0);
}

// Brings the whole board into line with the server's data. It also ends a roll: both flags are
// cleared and the button is enabled again, so it must not run in the middle of a walk.
void FestivalType14::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  lapShown_ = std::max<int64_t>(1, c->festival14_data(1));
  cells_ = static_cast<int64_t>(boards_.get(lapShown_).size());
  const auto [rolls, points] = c->festival14_leftTimes();
  headPos_ = c->festival14_data(2);
  rolling_ = moving_ = false;
  setWidgetEnabled(widget("btnStart"), true);
  if (!built_) buildBoard();
  // The prizes belong to the lap, so the cells are redrawn when the lap changes and left alone
  // otherwise.
  if (lapShown_ != lapDrawn_) {
    lapDrawn_ = lapShown_;
    for (int64_t p = 1; p <= 30; ++p) {
      qv::Widget* w = cell(p);
      const Value def = boards_.get(lapShown_).get(p);
      if (!w || !def.isTable()) continue;
      // A special cell shows a picture instead of a prize, chosen by sign and size: -2 gives
      // houtui2.png and 3 gives qianjin3.png. Icon and count are hidden, since the cell may have
      // held a prize on the lap before.
      const int64_t special = def.get("special_grid").asInt();
      qv::Widget* icon = w->getChild("icon");
      qv::Widget* count = w->getChild("count");
      qv::Widget* mark = w->getChild("start");
      if (special != 0) {
        if (icon) icon->setVisible(false);
        if (count) count->setVisible(false);
        if (mark) {
          mark->setVisible(true);
          mark->setPicture(special < 0 ? "ui/festival/houtui" + num(-special) + ".png" : "ui/festival/qianjin" + num(special) + ".png");
        }
        continue;
      }
      const auto [type, n] = prizeOf(p);
      if (type <= 0) continue;
      if (mark) mark->setVisible(false);
      if (icon) icon->setVisible(true);
      if (count) count->setVisible(true);
      set_item_view(w, type, n, false);
    }
  }
  placeHead(headPos_);
  // A lap without an entry costs 1.
  const int64_t cost = cfg.get("shaizi_cfg").get(lapShown_).asInt(1);
  colourText(widget("numLab"), num(cost) + "/" + num(points), points >= cost);
  // Outside the lap test, because the collected bits change within a lap.
  for (int64_t p = 1; p <= cells_; ++p) markCollected(p);
  (void)rolls;
}

void FestivalType14::onStartFunc() {
  FestivalController* c = ctrl();
  if (!c) return;
  if (c->festival14_leftTimes().first <= 0) return showTip("体力不足");
  if (BagController::pakageIsFull()) return showTip("你背包已满，请整理");
  // Checked last but set before the request, so a second press does not send another roll while
  // this one is under way.
  if (rolling_) return;
  rolling_ = true;
  // The walk starts where the head stood when the roll was sent: the move's
  // data may arrive before the number.
  rollFrom_ = c->festival14_data(2);
  setWidgetEnabled(widget("btnStart"), false);
  req_get_award(widget("btnStart"));
}

// Ends the pending timer and removes the die. With neither present it does nothing, so it can be
// called ahead of a new roll, on hide and on destruction alike.
void FestivalType14::stopDie() {
  if (dieTimer_ != core::kNoTimer) killTimer(dieTimer_);
  dieTimer_ = core::kNoTimer;
  if (die_ && die_->second) die_->second->destroy();
  die_.reset();
}

void FestivalType14::clearTimer() { 
  if (dieTimer_ != core::kNoTimer) killTimer(dieTimer_);
  dieTimer_ = core::kNoTimer;
}

void FestivalType14::showEffect(int64_t number) {
  stopDie();
  // A number that arrives when no roll is waiting, for instance after onHide has cleared rolling_,
  // is dropped.
  if (destroyed_ || !rolling_) return;
  const int64_t from = rollFrom_;
  std::weak_ptr<core::View> self = viewRef();
  // When the face has played once: 1.35 s later the walk. A face whose
  // pictures never load does not hold the walk back past its bound.
  auto faceDone = [self, from, number] {
    auto page = self.lock();
    auto* v = dynamic_cast<FestivalType14*>(page.get());
    if (!v || v->isnil()) return;
    if (v->destroyed_ || !v->rolling_) return v->stopDie();
    // The same handle first holds the bound timer; it is killed here so that the bound cannot fire
    // during the short delay before the walk.
    if (v->dieTimer_ != core::kNoTimer) v->killTimer(v->dieTimer_);
    v->dieTimer_ = v->setTimer(kDieDelay, [from, number](BaseView& bv, double) {
      auto& p = static_cast<FestivalType14&>(bv);
      p.stopDie();
      p.startFunc(from, number);
    });
  };
  die_ = core::EffectShows::addEffect3(widget("slotPanel"), FestivalConst::DICE_EFFECTS(number), 0, 0, false, faceDone, false, 999);
  // With no effect there will be no end callback either, so the walk starts at once.
  if (!die_) return startFunc(from, number);
  // If the face ended inside addEffect3, faceDone has already set the delay timer; starting the
  // bound would overwrite its handle.
  if (dieTimer_ == core::kNoTimer)
    dieTimer_ = setTimer(kFaceBound, [faceDone](BaseView&, double) { faceDone(); });
}

// The walk: 0.2 s onto each cell, a prize announced for a cell not collected
// before, then the server's cell (key 2) at the end.
void FestivalType14::startFunc(int64_t from, int64_t steps) {
  // From here on updateModule holds off for the walk as well as for the roll.
  moving_ = true;
  walked_.clear();
  qv::Widget* head = widget("moveNode");
  std::vector<qv::ActionPtr> seq;
  std::weak_ptr<core::View> self = viewRef();
  // The steps are gathered into one action sequence, so cells follow one another without timers; a
  // cell without a widget is skipped.
  for (int64_t p : R::diceWalk(from, steps, cells_)) {
    qv::Widget* c = cell(p);
    if (!c) continue;
    seq.push_back(qv::MoveTo::create(0.2f, c->getPositionX(), c->getPositionY() + 28));
    seq.push_back(qv::CallFunc::create([self, p] {
      auto page = self.lock();
      auto* v = dynamic_cast<FestivalType14*>(page.get());
      if (!v || v->isnil()) return;
      v->walked_.push_back(p);
      v->headPos_ = p;
      qv::Widget* w = v->cell(p);
      const auto [type, n] = v->prizeOf(p);
      // "get" must be read before markCollected below. The server's bits may already include this
      // cell, and marking it first would make a fresh prize look like one collected earlier.
      if (type > 0 && w && w->getIntParam("get") == 0)
        if (BagController* bag = BagController::instance()) bag->synchro_item_num(Value(), 0, type, n);
      v->markCollected(p);
    }));
    // The pause on the board's last cell is half as long.
    seq.push_back(qv::DelayTime::create(p == cells_ ? 0.1f : 0.2f));
  }
  // The closing redraw moves the head to the server's position and releases the flags and the
  // button.
  seq.push_back(qv::CallFunc::create([self] {
    auto page = self.lock();
    auto* v = dynamic_cast<FestivalType14*>(page.get());
    if (v && !v->isnil() && !v->destroyed_) v->update_view();
  }));
  // Without a head there is nothing to animate, so the redraw that ends the roll is made directly.
  if (head) head->runAction(qv::Sequence::create(std::move(seq)));
  else update_view();
}

void FestivalType14::onShow() {
  BaseFestivalView::onShow();
  if (built_) update_view();
}

void FestivalType14::onHide() {
  BaseFestivalView::onHide();
  // Clearing the flags lets updates that come while the page is hidden redraw it, and makes
  // showEffect ignore a late number.
  rolling_ = moving_ = false;
  stopDie();
}

// ============================================================ module 15: the treasure-hunt link

void FestivalType15::initData() {
  module_idx = 15;
  viewType = 3;
  initBaseView();
  onClick<FestivalType15>(*this, widget("btnJump"), [](FestivalType15& v) { v.onbtnJumpClick(); });
}

void FestivalType15::initView() {
  // The button picture and the effect are both optional: an empty path or an effect id of 0 leaves
  // the layout as it is.
  const std::string skin = cfg.get("btn_skin").toText();
  if (qv::Widget* b = widget("btnJump"); b && !skin.empty()) b->setPicture(skin);
  const Value effect = cfg.get("effect");
  if (qv::Widget* holder = widget("ani_container"); holder && effect.get("id").asInt() > 0) {
    auto show = core::EffectShows::addEffect2(holder, effect.get("id").asInt(), static_cast<float>(effect.get("x").asNumber()),
                                              static_cast<float>(effect.get("y").asNumber()), 1);
    if (show.second) show.second->setFlipX(false);
  }
}

void FestivalType15::onbtnJumpClick() {
  if (FestivalController* c = ctrl()) c->closeFestivalWin();
  followLink(cfg.get("link").get(int64_t{1}).toText());
}

// ============================================================ module 17: the jigsaw

void FestivalType17::initData() {
  module_idx = 17;
  viewType = 3;
  initBaseView();
  showTimeAndDes(false);
  prizes_ = cfg.get(step);
  startSecondCountdown();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_17);
}

void FestivalType17::initView() {
  for (int64_t i = 1; i <= static_cast<int64_t>(prizes_.size()); ++i)
    if (qv::Widget* piece = widget("item_" + num(i))) {
      // The piece number is stored on the widget that light() later passes to req_get_award.
      piece->setIntParam("module_index", i);
      onClick<FestivalType17>(*this, piece, [i](FestivalType17& v) { v.light(i); });
    }
  for (int64_t k = 1; k <= 2; ++k)
    if (qv::Widget* bg = widget("bg_" + num(k))) bg->setPicture(cfg.get("icon2").get(k).toText());
  update_view();
}

void FestivalType17::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_17) update_view();
}

// Key i holds the number of the prize that piece i uncovered, 0 while it is dark, and key 100 the
// chances left. One pass draws the pieces and collects three things from them: the set of prizes
// won, the lit count and the list compared with the last redraw.
void FestivalType17::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const int64_t n = static_cast<int64_t>(prizes_.size());
  const int64_t chances = c->festivalData(17, 100);
  const bool variant = cfg.get("ui_type").asInt() == 2;
  std::set<int64_t> won;
  std::vector<int64_t> pieces;
  int64_t lit = 0;
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t k = c->festivalData(17, i);
    pieces.push_back(k);
    if (k > 0) won.insert(k);
    qv::Widget* piece = widget("item_" + num(i));
    qv::Widget* glow = widget("light_" + num(i));
    if (glow) glow->setVisible(false);
    if (!piece) continue;
    // The picture name is the base plus a suffix: a lit piece 3 is p3.png, a dark one p3d.png and
    // its glow p3x.png. The variant uses the hlpt base and keeps the glow's own picture.
    const std::string base = variant ? "ui/festival/hlpt" + num(i) : "ui/festival/p" + num(i);
    if (k > 0) {
      ++lit;
      piece->setPicture(base + ".png");
      setWidgetEnabled(piece, false);
      piece->setGrey(false);
    } else {
      piece->setPicture(base + "d" + ".png");
      setWidgetEnabled(piece, true);
      piece->setGrey(true);
      // A dark piece glows just while there is a chance to light it.
      if (glow && chances > 0) {
        glow->setVisible(true);
        if (!variant) glow->setPicture("ui/festival/p" + num(i) + "x.png");
      }
    }
  }
  // A prize is announced once: when a piece turned lit since the last redraw.
  const auto announce = R::jigsawAnnounce(lastPieces_, pieces, !drawn_, c->festivalData(17, 101));
  // The new state is stored before jigsaw_puzzle runs, so a redraw set off by that call would not
  // see the same change again.
  drawn_ = true;
  lastPieces_ = pieces;
  if (announce) {
    const auto [type, count] = prizeOf(prizes_.get(*announce).get("items"));
    if (type > 0) c->jigsaw_puzzle(type, count);
  }
  if (lit < n) {
    setText(widget("lab_num"), "可点亮拼图次数：");
    // More chances than pieces would be of no use, so 12 chances on 9 pieces show as 9.
    colourText(widget("lab_times"), num(std::min(chances, n)), chances > 0);
    setText(widget("rcNum"), "今日累计充值：" + num(FestivalController::getDayChargeRMB()) + "元");
  } else {
    setText(widget("lab_num"), "已点亮所有拼图");
    setText(widget("lab_times"), "");
    setText(widget("rcNum"), "已领取所有奖励");
  }
  const std::vector<qv::Widget*> rows = rowsOf(widget("stage_list"), static_cast<size_t>(n));
  for (size_t k = 0; k < rows.size(); ++k) {
    const auto [type, count] = prizeOf(prizes_.get(static_cast<int64_t>(k) + 1).get("items"));
    set_item_view(rows[k]->getChild("tile"), type, count, true);
    // Rows stand for prizes, not pieces: row 4 is ticked when some piece holds the value 4.
    if (qv::Widget* got = rows[k]->getChild("get")) got->setVisible(won.count(static_cast<int64_t>(k) + 1) > 0);
  }
}

// A lit piece is ignored without a message; a dark one needs a chance under key 100.
void FestivalType17::light(int64_t i) {
  FestivalController* c = ctrl();
  if (!c || c->festivalData(17, i) > 0) return;
  if (c->festivalData(17, 100) <= 0) return showTip("点亮次数不足");
  req_get_award(widget("item_" + num(i)));
}

void FestivalType17GetTip::ctor(const ViewOptions&) {
  onClick<FestivalType17GetTip>(*this, widget("btn_qd"), [](FestivalType17GetTip& v) { v.close(); });
}

void FestivalType17GetTip::updateViewInfo(int64_t itemType, int64_t itemNum) {
  item_ = itemType;
  ++shows_;
  drawTile(*this, widget("item"), itemType, itemNum, true);
}

// ============================================================ module 25: the eggs

void FestivalType25::initData() {
  module_idx = 25;
  viewType = 1;
  waiting_ = false;
  initBaseView();
  startSecondCountdown();
  onClick<FestivalType25>(*this, widget("btn_help"), [](FestivalType25& v) {
    TipController::instance().showTextTips(core::Common::lang(v.cfg.get("lang").asInt()));
  });
  onClick<FestivalType25>(*this, widget("btn_link"), [](FestivalType25&) { followLink("@use,3,1000,2"); });
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_25);
}

int64_t FestivalType25::floors() const { return static_cast<int64_t>(cfg.get(step).size()); }

void FestivalType25::initView() {
  showTimeAndDes(false);
  showCommonBg();
  qv::setNumberText(widget("lab_rmb"), qv::numberfont::kRecharge, num(cfg.get("req").get(int64_t{1}).asInt()) + "y");
  if (qv::Widget* t = widget("get_tip")) t->setVisible(false);
  const int64_t n = floors();
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), static_cast<size_t>(n));
  for (size_t p = 0; p < rows.size(); ++p) {
    // Row 1 is at the top and shows the highest floor: with three floors, rows 1, 2 and 3 hold
    // floors 3, 2 and 1. The same reversal is used in update_view and smash.
    rows_[static_cast<int64_t>(p) + 1] = rows[p];
    drawFloor(rows[p], n - static_cast<int64_t>(p));
  }
}

void FestivalType25::updateModule(const Value& r) {
  // During the pause after a cleared floor, updates are not drawn, so the smashed eggs stay in
  // sight until the timer redraws.
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_25 && !waiting_) update_view();
}

void FestivalType25::drawFloor(qv::Widget* row, int64_t f) {
  FestivalController* c = ctrl();
  if (!row || !c) return;
  // Hammers for floor f are under key f, and egg j of that floor under 10 * f + j, so egg 3 of
  // floor 2 is key 23. An egg's value is its prize's place in the pool, 0 while it is whole.
  const int64_t hammers = c->festivalData(25, f);
  colourText(row->getChild("hammer_num"), num(hammers), hammers > 0);
  const auto chinese = core::AwardFormats::toChineseNumber(L(f));
  setText(row->getChild("floor_title"), "第" + (chinese ? *chinese : num(f)) + "层");
  if (qv::Widget* icon = row->getChild("floor_icon")) icon->setPicture("f_25_c" + num(f) + ".png");
  setText(row->getChild("hammer_name"), cfg.get("tools").get(f).toText());
  const auto [topType, topNum] = prizeOf(cfg.get("jipin").get(step).get(f).get(int64_t{1}).get("items"));
  set_item_view(row->getChild("top_tile"), topType, topNum, false);
  const Value pool = cfg.get(step).get(f).get("prize_pool");
  const int64_t eggs = R::eggsOnFloor(f, static_cast<int64_t>(pool.size()));
  for (int64_t j = 1; j <= 6; ++j) {
    qv::Widget* egg = row->getChild("egg" + num(j));
    if (!egg) continue;
    // The row is drawn many times over the same widgets, so the old click is removed first; an
    // opened or hidden egg must not keep it.
    unbindEvent(egg, "Clicked");
    egg->setVisible(j <= eggs);
    if (j > eggs) continue;
    const int64_t revealed = c->festivalData(25, 10 * f + j);
    qv::Widget* tile = egg->getChild("tile");
    qv::Widget* whole = egg->getChild("whole");
    if (qv::Widget* hammer = egg->getChild("hammer")) hammer->setVisible(false);
    if (revealed > 0) {
      // An opened egg shows its broken picture and the prize; a whole one hides the tile and takes
      // a click again.
      egg->setPicture("f_25_b" + num(f) + "_2.png");
      if (whole) whole->setVisible(false);
      egg->setGrey(false);
      const auto [type, count] = prizeOf(pool.get(revealed).get("items"));
      set_item_view(tile, type, count, false);
    } else {
      egg->setGrey(true);
      if (tile) tile->setVisible(false);
      if (whole) {
        whole->setVisible(true);
        whole->setPicture("f_25_b" + num(f) + "_1.png");
      }
      egg->setIntParam("module_index", 10 * f + j);
      onClick<FestivalType25>(*this, egg, [f, j](FestivalType25& v) { v.smash(f, j); });
    }
  }
}

void FestivalType25::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  const int64_t n = floors();
  // Looks for a floor whose eggs are all open and stops at the first one found. This call still
  // draws it below; after 2 s the timer redraws with the data then at hand, and waits again if a
  // floor is still fully open.
  for (int64_t f = 1; f <= n && !waiting_; ++f) {
    const Value pool = cfg.get(step).get(f).get("prize_pool");
    const int64_t eggs = std::min<int64_t>(f == 1 ? 6 : f == 2 ? 5 : 4, static_cast<int64_t>(pool.size()));
    if (eggs < (f == 1 ? 6 : f == 2 ? 5 : 4)) continue;  // a short pool never counts as smashed empty
    bool all = true;
    for (int64_t j = 1; j <= eggs && all; ++j) all = c->festivalData(25, 10 * f + j) != 0;
    if (!all) continue;
    waiting_ = true;
    waitTimer_ = setTimer(2.0, [](BaseView& v, double) {
      auto& p = static_cast<FestivalType25&>(v);
      p.killTimer(p.waitTimer_);
      p.waitTimer_ = core::kNoTimer;
      p.waiting_ = false;
      p.update_view();
    });
  }
  // Watches the hammers of floors 2 and 3 against the last count seen. A rise from 1 to 2 shows
  // the tip, and a fall does not. On the first pass there is no earlier count, so it is just
  // stored.
  for (int64_t f = 2; f <= 3; ++f) {
    const int64_t now = c->festivalData(25, f);
    auto it = seen_.find(f);
    if (it != seen_.end() && now > it->second) {
      if (qv::Widget* t = widget("get_tip")) t->setVisible(true);
      // A further gain while the tip is up restarts its 2 s, instead of letting the older timer
      // hide it early.
      if (tipTimer_ != core::kNoTimer) killTimer(tipTimer_);
      tipTimer_ = setTimer(2.0, [](BaseView& v, double) {
        auto& p = static_cast<FestivalType25&>(v);
        if (qv::Widget* t = p.widget("get_tip")) t->setVisible(false);
        p.killTimer(p.tipTimer_);
        p.tipTimer_ = core::kNoTimer;
      });
      showTip(cfg.get("tools").get(f).toText() + "个数+1");
    }
    seen_[f] = now;
  }
  // Drawn even when waiting_ has just been set above, so the last opened egg shows its prize
  // during the pause.
  for (auto& [p, row] : rows_) drawFloor(row, n - p + 1);
  setText(widget("rcNum"), "活动累计充值：" + num(c->festivalData(25, 100)) + "元");
}

void FestivalType25::smash(int64_t f, int64_t j) {
  FestivalController* c = ctrl();
  if (!c) return;
  // The eggs on screen may be about to be replaced, so presses are refused until the pause is
  // over.
  if (waiting_) return showTip("惊喜砸蛋重置中,请稍后");
  // Turns the floor back into its row: floor 1 of three is row 3. count() comes first because
  // operator[] would add an empty entry.
  qv::Widget* row = rows_.count(floors() - f + 1) ? rows_[floors() - f + 1] : nullptr;
  qv::Widget* egg = row ? row->getChild("egg" + num(j)) : nullptr;
  if (qv::Widget* hammer = egg ? egg->getChild("hammer") : nullptr) {
    hammer->setVisible(true);
    hammer->setPicture("f_25_h_" + num(f) + ".png");
    // The hammer hides itself after half a second; a redraw in between hides it too.
    hammer->runAction(qv::Sequence::create({qv::DelayTime::create(0.5f), qv::Hide::create()}));
  }
  if (c->festivalData(25, f) <= 0) return showTip("锤子数量不足");
  // The egg was given 10 * f + j as its module_index when it was drawn.
  req_get_award(egg);
}

// ============================================================ module 26: the shopping spree

void FestivalType26::active(const ViewArgs& args) {
  BaseFestivalView::active(args);
  if (FestivalController* c = ctrl()) c->reset_red_module_26();
}

void FestivalType26::initData() {
  module_idx = 26;
  viewType = 1;
  initBaseView();
  showTimeAndDes(false);
  showCommonBg();
  startSecondCountdown();
  // Two sources feed the page: the system data gives the end time for the countdown, the module
  // data the goods, discounts and refreshes.
  GlobalController::instance().querySystemInfo(ST::SYSTEMDATA_TYPE_CRAZY_BUY);
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_26);
}

void FestivalType26::initView() {
  setText(widget("btn_refresh"), num(cfg.get("req").get(int64_t{1}).asInt()) + "元宝刷新");
  if (qv::Widget* b = widget("btn_get")) b->setIntParam("module_index", 1);
  if (qv::Widget* b = widget("btn_refresh")) b->setIntParam("module_index", 2);
  onClick<FestivalType26>(*this, widget("btn_get"), [](FestivalType26& v) { v.buyAll(); });
  onClick<FestivalType26>(*this, widget("btn_refresh"), [](FestivalType26& v) { v.refresh(); });
  onClick<FestivalType26>(*this, widget("btn_link"), [](FestivalType26&) {
    auto view = core::UI::instance().open("FestivalType13JP");
    // The prize popup of module 13 is shared; the module number tells it whose list to show.
    if (auto* jp = dynamic_cast<FestivalType13JP*>(view.get())) jp->showInfo(26);
  });
  onClick<FestivalType26>(*this, widget("btn_help"), [](FestivalType26& v) {
    TipController::instance().showTextTips(core::Common::lang(v.cfg.get("lang").asInt()));
  });
  update_view();
  setupCountdown();
}

void FestivalType26::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& r) {
    if (!destroyed_ && actType && r.get("type").asInt() == ST::SYSTEMDATA_TYPE_CRAZY_BUY) setupCountdown();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& r) {
    // The colour of the total depends on the player's gold, so a change to either gold attribute
    // redraws the page.
    const int64_t key = r.get("key").asInt();
    if (!destroyed_ && actType && (key == AttributeConsts::_ROLEATTRIB_GOLD || key == AttributeConsts::_ROLEATTRIB_GOLD_BIND))
      update_view();
  });
}

void FestivalType26::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_26) {
    update_view();
    setupCountdown();
  }
}

int64_t FestivalType26::refreshesLeft() const {
  // Key 99 counts the refreshes used and `req` entry 2 is the limit. With a limit of 5, 3 used
  // leaves 2; the floor of 0 keeps a count past the limit from going negative.
  return std::max<int64_t>(0, cfg.get("req").get(int64_t{2}).asInt() - FestivalController::moduleKey(26, 99));
}

// Slot i has its goods number under key i and its rate under key 10 + i; key 98 tells whether the
// lot has been bought. Prices are worked out here and summed into total_, which buyAll relies on,
// so a change of goods has to pass through this method first.
void FestivalType26::update_view() {
  const Value slots = cfg.get(step);
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), slots.size());
  const bool bought = FestivalController::moduleKey(26, 98) != 0;
  total_ = 0;
  for (size_t k = 0; k < slots.size(); ++k) {
    const int64_t i = static_cast<int64_t>(k) + 1;
    const Value goods = slots.get(i);
    const Value g = goods.get(R::spreeIndex(FestivalController::moduleKey(26, i), static_cast<int64_t>(goods.size())));
    const int64_t d = FestivalController::moduleKey(26, 10 + i), gold = g.get("gold").asInt();
    const int64_t price = R::spreePrice(gold, d);
    // Added before the row test, so the sum covers slots that have no row to show it.
    total_ += price;
    if (k >= rows.size()) continue;
    qv::Widget* row = rows[k];
    if (qv::Widget* badge = row->getChild("sale")) {
      badge->setVisible(d < 100);
      // The rate is shown in tenths: 85 reads 8.5 and 50 reads 5.0. At 100 the badge is hidden.
      setText(badge->getChild("sale_txt"), num(d / 10) + "." + num(d % 10));
    }
    const auto [type, count] = prizeOf(g.get("items"));
    set_item_view(row->getChild("tile"), type, count > 1 ? count : 0, true);
    setText(row->getChild("old_price"), num(gold));
    setText(row->getChild("now_price"), num(price));
    if (qv::Widget* m = row->getChild("bought")) m->setVisible(bought);
  }
  const bool enough = MainPlayData::instance().getGold() >= static_cast<double>(total_);
  setWidgetEnabled(widget("btn_get"), !bought);
  // After a purchase the amount due is shown as 0, in green whatever the player's gold.
  colourText(widget("total"), num(bought ? 0 : total_), bought || enough);
  const int64_t left = refreshesLeft();
  colourText(widget("refresh_left"), num(left), left > 0);
}

void FestivalType26::setupCountdown() {
  const Value info = SystemData::instance().getSystemData(ST::SYSTEMDATA_TYPE_CRAZY_BUY);
  endTime_ = info.get(int64_t{2}).asInt();
  if (endTime_ > 0) {
    // Created just when none is running, since this method is called again on system and module
    // updates; a second timer would double the ticks.
    if (countdown_ == core::kNoTimer) countdown_ = setTimer(1.0, [](BaseView& v, double) { static_cast<FestivalType26&>(v).tick(); });
    // With an end time set, the button follows the refreshes left; without one it stays enabled,
    // and refresh() itself turns the press down.
    setWidgetEnabled(widget("btn_refresh"), refreshesLeft() > 0);
  } else {
    if (countdown_ != core::kNoTimer) killTimer(countdown_);
    countdown_ = core::kNoTimer;
    setWidgetEnabled(widget("btn_refresh"), true);
  }
  // Updates the text now; the first timer call would come a second later.
  tick();
}

void FestivalType26::tick() {
  // Rounding the clock down makes a started second count in full: with an end of 1000 and a time
  // of 990.4, 10 s are left.
  int64_t left = endTime_ - static_cast<int64_t>(std::floor(GameData::instance().getCurServerTime()));
  if (left <= 0) {
    left = 0;
    // At zero the timer is stopped; setupCountdown starts it again when new data brings a later
    // end.
    if (countdown_ != core::kNoTimer) killTimer(countdown_);
    countdown_ = core::kNoTimer;
  }
  char text[32];
  // 3725 s come out as 01:02:05: one hour, then 125 s left over, which is two minutes and five
  // seconds.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left % 86400 / 3600),
                static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
  setText(widget("countdown"), text);
}

// A refresh with none left is never sent (the tip says why), whatever the countdown.
void FestivalType26::refresh(bool confirmed) {
  if (refreshesLeft() <= 0) return showTip("刷新次数不足");
  const bool bought = FestivalController::moduleKey(26, 98) != 0;
  // Asks first when the offer is unbought and some slot's rate is 50 or less, since a refresh
  // would give up a bargain. A bought lot is refreshed without a question.
  if (!bought && !confirmed) {
    bool deal = false;
    for (size_t i = 1; i <= cfg.get(step).size(); ++i)
      deal = deal || FestivalController::moduleKey(26, 10 + static_cast<int64_t>(i)) <= 50;
    if (deal) {
      // The dialog may be answered after the page has closed, hence the weak reference.
      std::weak_ptr<core::View> self = viewRef();
      TipController::instance().showConfirm("提示", "当前还有超值商品未购买,确定刷新吗？", "确定", "取消",
                                            [self] {
                                              auto page = self.lock();
                                              if (auto* v = dynamic_cast<FestivalType26*>(page.get()); v && !v->isnil())
                                                v->refresh(true);
                                            },
                                            nullptr);
      return;
    }
  }
  if (MainPlayData::instance().getGold() < static_cast<double>(cfg.get("req").get(int64_t{1}).asInt())) {
    TipController::instance().showCZTips();
    return;
  }
  req_get_award(widget("btn_refresh"));
}

void FestivalType26::buyAll() {
  if (FestivalController::moduleKey(26, 98) != 0) return;
  // total_ is the sum from the last update_view, the amount the player sees on the page.
  if (MainPlayData::instance().getGold() < static_cast<double>(total_)) {
    TipController::instance().showCZTips();
    return;
  }
  req_get_award(widget("btn_get"));
}

// ============================================================ module 28: the treasure-hunt ranking

std::string FestivalType28::nameAt(int64_t rank) {
  const Value info = SystemData::instance().getSystemInfo(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_TREASURE_28);
  // Two look-ups: the rank leads to a player id, and the id to a name. An empty rank, or an id
  // without a name, gives the placeholder text.
  const int64_t id = info.get("IntValues").get(rank).asInt();
  const std::string name = id ? info.get("StrValues").get(id).toText() : "";
  return name.empty() ? "虚位以待" : name;
}

int64_t FestivalType28::myRank() {
  const Value ids = SystemData::instance().getSystemData(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_TREASURE_28);
  const int64_t me = MainPlayData::instance().playerId;
  // The test for me != 0 keeps an unset player id from matching an empty rank. A result of 0 means
  // not ranked.
  for (int64_t r : FestivalController::intKeys(ids))
    if (ids.get(r).asInt() == me && me != 0) return r;
  return 0;
}

void FestivalType28::initData() {
  module_idx = 28;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_28);
  GlobalController::instance().querySystemInfo(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_TREASURE_28);
}

Value FestivalType28::tierReward(int64_t tier) const { return cfg.get("x_treasure_rank_cfg").get(step).get(tier); }

void FestivalType28::initView() {
  showCommonBg();
  // The first tier stands in its own tile above the list; update_view fills the remaining tiers.
  const auto [type, count] = jobPrize(tierReward(1));
  set_item_view(widget("top_tile"), type, count, true);
  setText(widget("top_cond"), "<font color='#a67f59' align='center'>寻宝<font color='#2cb91e'>" +
                                  num(cfg.get("x_treasure_rank_limit").get(step).get(int64_t{1}).asInt()) + "</font>次可参与</font>");
  update_view();
}

void FestivalType28::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& r) {
    if (!destroyed_ && actType && r.get("type").asInt() == ST::SYSTEMDATA_TYPE_FESTIVE_RANK_TREASURE_28) update_view();
  });
}

void FestivalType28::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_28) update_view();
}

void FestivalType28::update_view() {
  // These are the first ranks of the rows: row 1 names ranks 2 and 3, row 2 ranks 4 and 5. The
  // third row is the prize for taking part and uses tier 6 just to look up its worth.
  static const int64_t tiers[] = {2, 4, 6};
  static const char* pictures[] = {"f_28_2.png", "f_28_3.png", "f_29_4.png"};
  setText(widget("top_name"), nameAt(1));
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), 3);
  // Key 1 counts the player's hunts, and key 2 is not 0 once the prize for taking part has been
  // claimed.
  const int64_t hunts = FestivalController::moduleKey(28, 1), claimed = FestivalController::moduleKey(28, 2);
  const Value join = cfg.get("x_festival_join_cfg").get(step);
  const int64_t need = join.get("req_times").asInt();
  for (size_t p = 0; p < rows.size(); ++p) {
    qv::Widget* row = rows[p];
    const int64_t tier = tiers[p];
    setText(row->getChild("worth"), num(cfg.get("x_treasure_rank_worth").get(step).get(tier).asInt()));
    if (qv::Widget* pic = row->getChild("rank_pic")) pic->setPicture(pictures[p]);
    qv::Widget* b = row->getChild("btn");
    if (p < 2) {
      for (const char* n : {"name1", "name2"})
        if (qv::Widget* w = row->getChild(n)) w->setVisible(true);
      if (b) b->setVisible(false);
      setText(row->getChild("name1"), nameAt(tier));
      setText(row->getChild("name2"), nameAt(tier + 1));
      setText(row->getChild("cond"), "<font color='#a67f59'>寻宝</font><font color='#2cb91e'>" +
                                         num(cfg.get("x_treasure_rank_limit").get(step).get(tier).asInt()) +
                                         "</font><font color='#a67f59'>次可参与</font>");
      const auto [type, count] = jobPrize(tierReward(tier));
      set_item_view(row->getChild("tile"), type, count, true);
      continue;
    }
    for (const char* n : {"name1", "name2"})
      if (qv::Widget* w = row->getChild(n)) w->setVisible(false);
    const auto [type, count] = prizeOf(join.get("items"));
    set_item_view(row->getChild("tile"), type, count, true);
    setText(widget("my_count"), "<font color='#a67f59'>寻宝次数: </font><font color='#2cb91e'>" + num(hunts) + "</font>");
    const int64_t rank = myRank();
    setText(widget("my_rank"), "<font color='#a67f59'>我的排名: </font><font color='#2cb91e'>" +
                                   (rank ? num(rank) : std::string("未入榜")) + "</font>");
    if (b) {
      b->setVisible(true);
      core::Badges::removeFlashEffect(b);
      // Until claimed, the button stays enabled whether or not the count is reached; pressJoin
      // decides between the claim and the link.
      if (claimed == 0) {
        setWidgetEnabled(b, true);
        b->setIntParam("module_index", 1);
        b->setText(hunts >= need ? "领取奖励" : "前往寻宝");
        flash(b, hunts >= need);
        onClick<FestivalType28>(*this, b, [](FestivalType28& v) { v.pressJoin(); });
      } else {
        b->setText("已领取");
        setWidgetEnabled(b, false);
        unbindEvent(b, "Clicked");
      }
    }
    // The remainder stops at 0: a need of 20 shows 8 after 12 hunts and 0 after 23.
    setText(row->getChild("cond"), "<font color='#a67f59'>再寻宝</font><font color='#2cb91e'>" +
                                       num(std::max<int64_t>(0, need - hunts)) +
                                       "</font><font color='#a67f59'>次即可领取参与奖</font>");
  }
}

void FestivalType28::pressJoin() {
  // Checked at the press, because the button's label dates from the last redraw. Below the
  // required count the press follows the link instead of claiming.
  if (FestivalController::moduleKey(28, 2) != 0) return;
  const int64_t need = cfg.get("x_festival_join_cfg").get(step).get("req_times").asInt();
  if (FestivalController::moduleKey(28, 1) >= need) {
    if (FestivalController* c = ctrl()) c->festival_takePrize(actType, 28, 1);
    return;
  }
  followLink(cfg.get("link").get(int64_t{1}).toText());
}

// ============================================================ module 29: the lucky number

void FestivalType29::initData() {
  module_idx = 29;
  viewType = 3;
  initBaseView();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_29);
  GlobalController::instance().querySystemInfo(ST::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11);
  onClick<FestivalType29>(*this, widget("btn_link"), [](FestivalType29&) {
    core::UI& ui = core::UI::instance();
    if (!ui.isOpened("FestivalType29Record")) ui.open("FestivalType29Record");
  });
  onClick<FestivalType29>(*this, widget("btn_help"), [](FestivalType29& v) {
    TipController::instance().showTextTips(core::Common::lang(v.cfg.get("lang").asInt()));
  });
  // 5 stands for the prize button; 1 to 4 are the rows.
  onClick<FestivalType29>(*this, widget("btn_prize"), [](FestivalType29& v) { v.press(5); });
}

void FestivalType29::initView() {
  // Both tables are kept for press() as well, so they must be set before the first redraw and
  // click.
  stepCfg_ = cfg.get(step);
  rowsCfg_ = cfg.get("req_rmb").get(step);
  update_view();
}

void FestivalType29::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& r) {
    if (!destroyed_ && actType && r.get("type").asInt() == ST::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11) update_view();
  });
}

void FestivalType29::updateModule(const Value& r) {
  const int64_t type = r.get("type").asInt();
  // Deposit updates redraw too, since the progress of the rows is measured by the day's charge.
  if (type == MT::MODULE_TYPE_FESTIVAL_29 || type == MT::MODULE_TYPE_DEPOSIT) update_view();
}

void FestivalType29::update_view() {
  FestivalController* c = ctrl();
  if (!c) return;
  // Held to 4 because press() takes larger numbers as the prize button.
  const int64_t n = std::min<int64_t>(4, static_cast<int64_t>(rowsCfg_.size()));
  const int64_t day = c->openDay(actType);
  const auto [bigType, bigNum] = jobPrize(stepCfg_.get("luckyPrize").get(day));
  set_item_view(widget("big_tile"), bigType, bigNum, true);
  const auto winner = FestivalController::get_rank_name(day);
  setText(widget("winner"), winner && !winner->empty() ? *winner : "无");
  // Absent: not drawn yet; 0: the day's draw failed.
  const auto code = FestivalController::get_rank_code(day);
  const auto state = R::luckyDraw(code);
  if (state == R::LuckyDraw::Failed) colourText(widget("lucky_num"), "未达成开奖条件", false);
  else colourText(widget("lucky_num"), state == R::LuckyDraw::Drawn ? num(*code) : cfg.get("req").get(int64_t{1}).toText(), true);
  // Entry 10000 of the codes is not a day: it is read here as the count of numbers given out,
  // which the condition below compares with the required amount.
  const int64_t given = FestivalController::get_rank_code(10000).value_or(0);
  const int64_t need = stepCfg_.get("req_lucky_nums").asInt();
  const bool met = state != R::LuckyDraw::Failed && given >= need;
  if (qv::Widget* m = widget("reached")) m->setVisible(met);
  setText(widget("cond"), "<font color='#a67f59'>开奖条件：全服幸运数字≥<font color='" + std::string(met ? "#00ff00" : "#ff0000") +
                              "'>" + num(need) + "</font>个</font>");
  int64_t held = 0, claimed = 0;
  for (int64_t i = 1; i <= n; ++i) {
    // Key i holds the player's number from row i, and key 1 + 10 * i tells whether its prize was
    // taken, so row 2 uses keys 2 and 21. The comparisons add 1 or 0.
    held += c->festivalData(29, i) > 0;
    claimed += c->festivalData(29, 1 + 10 * i) > 0;
  }
  qv::Widget* prize = widget("btn_prize");
  if (held > 0) {
    for (const char* w : {"question", "join_hint"})
      if (qv::Widget* x = widget(w)) x->setVisible(false);
    if (prize) prize->setVisible(true);
    if (qv::Widget* x = widget("prize_count")) {
      x->setVisible(true);
      // Shows what is still to claim out of what is held: three numbers with one claimed read 2/3.
      x->setText(num(held - claimed) + "/" + num(held));
    }
    if (prize) {
      prize->setIntParam("module_index", 5);
      flash(prize, claimed < held);
      setWidgetEnabled(prize, held > claimed);
    }
    const auto [type, count] = prizeOf(stepCfg_.get("eventPrize").get(day).get("items"));
    set_item_view(widget("prize_tile"), type, count, false);
  } else {
    if (qv::Widget* t = widget("prize_tile")) t->setVisible(false);
    for (const char* w : {"question", "join_hint"})
      if (qv::Widget* x = widget(w)) x->setVisible(true);
    if (prize) prize->setVisible(false);
    if (qv::Widget* x = widget("prize_count")) x->setVisible(false);
  }
  const int64_t today = FestivalController::getDayChargeRMB();
  // With no draw yet this is -1, and a failed draw gives 0; neither can equal `mine` where it is
  // compared, because that is above 0.
  const int64_t w = code.value_or(-1);
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), static_cast<size_t>(n));
  for (size_t k = 0; k < rows.size(); ++k) {
    const int64_t i = static_cast<int64_t>(k) + 1;
    qv::Widget* row = rows[k];
    const int64_t a = rowsCfg_.get(i).get("rmb").asInt();
    setText(row->getChild("cond"), a == 1 ? "今日首充" : "今日充值");
    const std::string amount = a == 1 ? "" : num(a) + "y";
    qv::setNumberText(row->getChild("amount"), qv::numberfont::kRecharge, amount);
    qv::Widget* progress = row->getChild("progress");
    colourText(progress, "(" + num(a == 1 ? 1 : std::min(today, a)) + "/" + num(a) + ")", a <= today);
    // The progress text is set after the amount, by 15 a character plus 10: "100y" has four
    // characters, so it moves 70 to the right. An empty amount leaves just the 10.
    if (progress)
      if (qv::Widget* am = row->getChild("amount"))
        progress->setPositionX(am->getPositionX() + static_cast<float>(15 * amount.size() + 10));
    const int64_t mine = c->festivalData(29, i);
    qv::Widget* box = row->getChild("num_box");
    qv::Widget* b = row->getChild("btn");
    if (mine > 0) {
      // A row shows either the number already drawn or the button to get one, not both; the win
      // mark needs a match with the day's code.
      if (box) {
        box->setVisible(true);
        setText(box->getChild("text"), "<font color='#a67f59'>幸运数字: </font><font color='#2cb91e'>" + num(mine) + "</font>");
      }
      if (qv::Widget* win = row->getChild("win")) win->setVisible(mine == w);
      if (b) b->setVisible(false);
    } else {
      if (box) box->setVisible(false);
      if (qv::Widget* win = row->getChild("win")) win->setVisible(false);
      if (b) {
        b->setVisible(true);
        b->setIntParam("module_index", i);
        flash(b, a <= today);
        onClick<FestivalType29>(*this, b, [i](FestivalType29& v) { v.press(i); });
      }
    }
  }
}

// For a row, k is sent as it is once the day's charge reaches the row's amount; below it the row's
// link is followed, and a row that already has its number does nothing. The prize button claims
// the first row with a number whose prize is not yet taken.
void FestivalType29::press(int64_t k) {
  FestivalController* c = ctrl();
  if (!c) return;
  if (k <= 4) {
    if (c->festivalData(29, k) > 0) return;
    if (rowsCfg_.get(k).get("rmb").asInt() <= FestivalController::getDayChargeRMB()) {
      c->festival_takePrize(actType, 29, k);
      return;
    }
    followLink(cfg.get("link").get(k).toText());
    return;
  }
  const int64_t n = std::min<int64_t>(4, static_cast<int64_t>(rowsCfg_.size()));
  // Prize claims are numbered after the rows: row 2 is sent as 4 + 2 = 6. When no row is left to
  // claim, 5 is sent.
  for (int64_t i = 1; i <= n; ++i)
    if (c->festivalData(29, i) > 0 && c->festivalData(29, 1 + 10 * i) == 0) return c->festival_takePrize(actType, 29, 4 + i);
  c->festival_takePrize(actType, 29, 5);
}

void FestivalType29Record::ctor(const ViewOptions&) {
  onClick<FestivalType29Record>(*this, widget("closeBtn"), [](FestivalType29Record& v) { v.close(); });
}

void FestivalType29Record::active(const ViewArgs& args) {
  BaseView::active(args);
  const int64_t act = FestivalController::get_module_actType(29);
  const int64_t day = FestivalController::get_open_day(act);
  // Today has its row once drawn: with a winner, or failed (number 0, no winner).
  const bool drawnToday = FestivalController::get_rank_name(day) || FestivalController::get_rank_code(day);
  const int64_t rows = drawnToday ? day : day - 1;
  // On day 3 before the draw there are 2 rows. The lower bound matters when day is 0 and rows
  // would be -1, which as an unsigned size would be huge; the upper bound limits the list to 60.
  const std::vector<qv::Widget*> list = rowsOf(widget("s_list"), static_cast<size_t>(std::max<int64_t>(0, std::min<int64_t>(rows, 60))));
  for (size_t k = 0; k < list.size(); ++k) {
    const int64_t e = static_cast<int64_t>(k) + 1;
    const std::optional<int64_t> drawn = FestivalController::get_rank_code(e);
    const int64_t code = drawn.value_or(0);
    const std::string name = FestivalController::get_rank_name(e).value_or("");
    const auto chinese = core::AwardFormats::toChineseNumber(L(e));
    // Three cases: a number is shown in green, a stored 0 as a failed draw, and a day without an
    // entry as an empty text.
    const std::string shown = code ? "<font color='#00ff00'>" + num(code) + "</font>"
                              : drawn ? "<font color='#ff0000'>未达成开奖条件</font>"
                                      : std::string("<font color='#00ff00'></font>");
    setText(list[k]->getChild("lab1"), "<font color='#978572'>第" + (chinese ? *chinese : num(e)) + "天幸运数字：</font>" + shown);
    setText(list[k]->getChild("lab2"), "<font color='#978572'>幸运得主：</font><font color='#00ff00'>" +
                                           (name.empty() ? std::string("无") : core::AwardFormats::escapeMarkup(name)) + "</font>");
  }
}

// ============================================================ module 30: the candy hand-in

void FestivalType30::initData() {
  module_idx = 30;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_30);
}

void FestivalType30::initView() {
  if (qv::Widget* w = widget("lab_today")) w->setVisible(false);
  if (qv::Widget* box = widget("awardBox")) box->setIntParam("module_index", 1);
  showTimeAndDes(false);
  showCommonBg();
  const std::string skin = cfg.get("btn_skin").toText();
  if (qv::Widget* b = widget("btnGet"); b && !skin.empty()) b->setPicture(skin);
  if (qv::Widget* bg = widget("page_bg")) bg->setPicture(cfg.get("icon2").get(int64_t{1}).toText());
  setTopDesVisible(false);
  onClick<FestivalType30>(*this, widget("btnGet"), [](FestivalType30& v) { v.handIn(); });
  onClick<FestivalType30>(*this, widget("awardBox"), [](FestivalType30& v) { v.pressBox(); });
  onClick<FestivalType30>(*this, widget("btn_help"), [](FestivalType30& v) {
    TipController::instance().showTextTips(core::Common::lang(v.cfg.get("lang").asInt()));
  });
  // The config's keys are the candy item types. They have to be read before update_view, which
  // builds the rows from them.
  candies_ = FestivalController::intKeys(cfg.get("x_festival_cfg").get(step));
  update_view();
  if (qv::Widget* preview = widget("preview")) {
    const float y = preview->getPositionY(), x = preview->getPositionX();
    // The preview floats up by 10 and back without end, 1.4 s a round. The position is read once
    // and the moves are absolute, so it does not drift.
    preview->runAction(qv::RepeatForever::create(qv::Sequence::create(
        {qv::MoveTo::create(0.5f, x, y + 10), qv::DelayTime::create(0.2f), qv::MoveTo::create(0.5f, x, y), qv::DelayTime::create(0.2f)})));
  }
}

void FestivalType30::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& r) {
    if (destroyed_ || !actType) return;
    // An event that names no package counts as the normal one, the same package that heldInBag
    // counts.
    const int64_t pkg = r.get("package_type").asInt(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL);
    if (pkg != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
    const int64_t type = r.get("item_type").asInt();
    // Bag changes are frequent, so the list is rebuilt just for candies; the score and the box do
    // not depend on the bag.
    if (std::find(candies_.begin(), candies_.end(), type) != candies_.end()) rebuildCandies();
  });
}

void FestivalType30::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_30) update_view();
}

// 0 means there is no candy to choose.
int64_t FestivalType30::selectedCandy() const { return selected_ < candies_.size() ? candies_[selected_] : 0; }

// Counts the candies again and picks the first one held: counts of 0, 3 and 5 select the second.
// With none held the first stays selected, so the preview still shows a reward. The choice is made
// anew at each rebuild, and counts_ keeps the order of candies_.
void FestivalType30::rebuildCandies() {
  counts_.clear();
  selected_ = 0;
  bool found = false;
  for (size_t k = 0; k < candies_.size(); ++k) {
    counts_.push_back(heldInBag(candies_[k]));
    if (!found && counts_.back() > 0) {
      selected_ = k;
      found = true;
    }
  }
  const Value reward = cfg.get("x_festival_cfg").get(step).get(selectedCandy()).get("items");
  const auto [type, count] = prizeOf(reward);
  set_item_view(widget("preview"), type, count, true);
  const std::vector<qv::Widget*> rows = rowsOf(widget("awardList"), candies_.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    if (qv::Widget* m = rows[k]->getChild("selected")) m->setVisible(k == selected_);
    qv::Widget* tile = rows[k]->getChild("tile");
    set_item_view(tile, candies_[k], counts_[k], true);
    if (qv::Widget* icon = tile ? tile->getChild("icon") : nullptr) icon->setGrey(counts_[k] == 0);
    // Written after set_item_view so that the held count appears as it is, 0 included.
    if (qv::Widget* c = tile ? tile->getChild("count") : nullptr) c->setText(num(counts_[k]));
  }
}

void FestivalType30::update_view() {
  const Value box = cfg.get("x_sacrifice_score_cfg").get(step);
  const int64_t target = box.get("req_score").asInt(), score = FestivalController::moduleKey(30, 2);
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("bar"))) {
    // The range is at least 1, even when the config gives no target. The bar stops at the target
    // while the label shows the true score, as in 120/100.
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(1, target)));
    bar->setValue(static_cast<double>(std::min(score, target)));
  }
  setText(widget("bar_lab"), num(score) + "/" + num(target));
  // Key 3 marks the box as claimed and key 2 holds the score; the box flashes when the score is
  // reached and it has not been claimed.
  const bool claimed = FestivalController::moduleKey(30, 3) > 0;
  qv::Widget* b = widget("awardBox");
  setWidgetEnabled(b, !claimed);
  if (b) {
    core::Badges::removeFlashEffect(b);
    if (score >= target && !claimed) core::Badges::addFlashEffect(b, 1.2f, 1.2f, 0, 0, "select_a2.png");
  }
  rebuildCandies();
}

void FestivalType30::handIn() {
  // The size test comes before counts_ is indexed, as the list is empty until the first rebuild.
  if (candies_.empty() || selected_ >= counts_.size() || counts_[selected_] == 0) return showTip("没有可上交的糖果");
  // Key 1 is the number of hand-ins made, set against the limit from the config.
  if (FestivalController::moduleKey(30, 1) >= cfg.get("x_max_sacrifice_times_pey_day").asInt()) return showTip("当天上交次数已满");
  // The candy's item type itself goes as the index of the claim.
  if (FestivalController* c = ctrl()) c->festival_takePrize(actType, 30, selectedCandy());
}

void FestivalType30::pressBox() {
  const Value box = cfg.get("x_sacrifice_score_cfg").get(step);
  const int64_t target = box.get("req_score").asInt(), score = FestivalController::moduleKey(30, 2);
  // One press, two uses: a box that is full and unclaimed sends the claim, otherwise the tip of
  // its prize opens.
  if (score >= target && FestivalController::moduleKey(30, 3) == 0) {
    req_get_award(widget("awardBox"));
    return;
  }
  itemTip(prizeOf(box.get("items")).first);
}

}  // namespace game
