/*
 * Draws the reward hall window and its pages, and turns the player's taps into requests to the
 * server. The hall builds a list of the entries that apply to this player, opens a page when its
 * entry is first selected, and afterwards shows or hides the same view. Pages read their state
 * through the shared controller and redraw when ModuleInfoChange brings the record they watch, so
 * a claim shows as taken after the server's answer and not at the tap. Handlers filter that event
 * by module type, because one event serves all records. When a record leaves the login-days or
 * find-back page nothing to offer, the page tells the controller, and the hall rebuilds its list
 * without that entry.
 */
#include "qvgame/fuli/view/fuliViews.h"

#include <algorithm>
#include <cstdio>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Calendar.h"
#include "core/utils/Common.h"
#include "platform/qv/Actions.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Color.h"
#include "platform/qv/Widgets.h"
#include "qvgame/fuli/fuliController.h"
#include "config/WelfareShopData.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/Follow/FollowController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

// The UI names registered here are the strings that menueTab, fuli_sign_tip::show and pickWay open
// by, so a renamed view must change in both places. The hall and its two dialogs give an explicit
// order; the pages, which selectPage opens with the hall as their parent, give none.
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuliBaseView", fuliBaseView);
CLIENT_REGISTER_UI("fuliBaseView", {.filename = "qvgame.fuli.view.fuliBaseView", .ctrl = "fuliController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_signView", fuli_signView);
CLIENT_REGISTER_UI("fuli_signView", {.filename = "qvgame.fuli.view.fuli_signView", .ctrl = "fuliController"});
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_sign_tip", fuli_sign_tip);
CLIENT_REGISTER_UI("fuli_sign_tip", {.filename = "qvgame.fuli.view.fuli_sign_tip", .ctrl = "fuliController",
                                     .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_onlineView", fuli_onlineView);
CLIENT_REGISTER_UI("fuli_onlineView", {.filename = "qvgame.fuli.view.fuli_onlineView", .ctrl = "fuliController"});
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_servenDayView", fuli_servenDayView);
CLIENT_REGISTER_UI("fuli_servenDayView", {.filename = "qvgame.fuli.view.fuli_servenDayView", .ctrl = "fuliController"});
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_findbackView", fuli_findbackView);
CLIENT_REGISTER_UI("fuli_findbackView", {.filename = "qvgame.fuli.view.fuli_findbackView", .ctrl = "fuliController"});
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_ressamllView", fuli_ressamllView);
CLIENT_REGISTER_UI("fuli_ressamllView", {.filename = "qvgame.fuli.view.fuli_ressamllView", .ctrl = "fuliController",
                                         .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_activecodeView", fuli_activecodeView);
CLIENT_REGISTER_VIEW("qvgame.fuli.view.fuli_noticeView", fuli_noticeView);
CLIENT_REGISTER_UI("fuli_noticeView", {.filename = "qvgame.fuli.view.fuli_noticeView", .ctrl = "fuliController"});
// A second UI name on the same view file: both notices can be listed in the hall as separate
// entries with separate views, and the view asks merge() which of the two it serves.
CLIENT_REGISTER_UI("fuli_noticeView_hf", {.filename = "qvgame.fuli.view.fuli_noticeView", .ctrl = "fuliController"});
CLIENT_REGISTER_UI("fuli_activecodeView", {.filename = "qvgame.fuli.view.fuli_activecodeView", .ctrl = "fuliController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace FC = fuliConst;
// A notice text at least this tall scrolls.
constexpr float kNoticeScrollHeight = 270;
// Callers treat a null controller as possible and test it before use. A helper that skips the test
// relies on its caller having made it.
fuliController* ctrl() { return fuliController::instance(); }
}  // namespace

// Formats a count of seconds as hours, minutes and seconds, each at least two digits wide. 3725
// gives 01:02:05. Hours are not wrapped at a day, so 90000 gives 25:00:00. The count is expected
// to be zero or more, since a negative one would put minus signs into the fields.
std::string onlineClock(int64_t seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}


// ------------------------------------------------------------------ the hall

const std::vector<fuliBaseView::MenuRow>& fuliBaseView::menueTab() {
  // A row's position is its entry index less one, so the order must follow the ENTRY_ constants in
  // fuliConst: row 1 is ENTRY_SEVENDAY, row 7 ENTRY_NOTICE_HF. showCondition, selectPage and
  // openers that pass an index all count on it, so a new row belongs at the end with a constant of
  // its own. The third field is the badge id bound to the entry's rednode.
  static const std::vector<MenuRow> rows = {
      {"十五日登录", "fuli_servenDayView", 13}, {"每日签到", "fuli_signView", 9},
      {"在线奖励", "fuli_onlineView", 10},      {"资源找回", "fuli_findbackView", 11},
      {"激活码兑换", "fuli_activecodeView", 12}, {"公 告", "fuli_noticeView", 3000},
      {"合服公告", "fuli_noticeView_hf", 3003}};
  return rows;
}

void fuliBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_BASE_FILENAME", "ui/fuliBaseWin.ui");
  v.set("TITLE_NAME", "奖励大厅");
  v.set("UI_FILENAME", "ui/fuliBaseView.ui");
}

// Each opening asks again for the four welfare records and the online time.
void fuliBaseView::ctor(const ViewOptions&) {
  if (fuliController* c = ctrl()) c->requideData();
  core::Network::instance().sendMsg("flush_onlie_time", {});
}

// forgetList runs deactive before it clears its maps, so the badge anchors are unbound on this
// path as well.
void fuliBaseView::dtor() { forgetList(); }

// The list is built on opening with the first entry selected; an entry asked
// for by the opener is selected after it.
void fuliBaseView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  // The list has to exist before any selection, because selectPage looks the index up in the nodes
  // made here. An argument that is absent or not a number becomes 0, which means no particular
  // entry. Asking for the entry already selected does nothing more.
  setLeftListItem();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_ONLINE_TIME);
  const int index = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 0;
  if (index != 0 && index != curIndex_) selectPage(index);
}

// Unbinds each entry's badge from its anchor, the counterpart of NodeBindRedDot in
// setLeftListItem. The badge id comes from newMeneTab_, which therefore must still hold the row
// while its node is in m_itemNodes_. A node whose widget is gone reads null and is skipped.
void fuliBaseView::deactive() {
  for (const auto& [i, node] : m_itemNodes_)
    if (qv::Widget* w = node.get())
      if (qv::Widget* anchor = w->getChild("rednode")) core::unBandRedDot(newMeneTab_[i].badge, anchor);
}

// Shows the window again without bringing back the pages that selectPage had hidden. A child whose
// name is in the menu counts as a page and is shown if it is the selected view; a child outside
// the menu, such as a dialog, is shown in any case. When the selected view no longer exists, no
// page is shown.
void fuliBaseView::onShow() {
  isShow_ = true;
  if (ui()) ui()->setVisible(true);
  std::shared_ptr<BaseView> selected;
  if (auto it = m_viewUI_.find(curIndex_); it != m_viewUI_.end()) selected = it->second.lock();
  for (BaseView* c : children_) {
    bool otherPage = false;
    for (const MenuRow& row : menueTab())
      if (c->getName() == row.uiName && (!selected || selected.get() != c)) otherPage = true;
    if (!otherPage) c->onShow();
  }
}

// Decides whether an entry is listed, by its index from 1. Entries with nothing left to offer drop
// out here, which is why the list is rebuilt when a record changes that answer. An index outside
// the menu, such as 0 or 8, reads false.
bool fuliBaseView::showCondition(int index) const {
  fuliController* c = ctrl();
  switch (index) {
    case FC::ENTRY_SEVENDAY: return c && c->isShowServenDay();
    case FC::ENTRY_FINDBACK: return c && c->isHasFindBackRes();
    case FC::ENTRY_NOTICE_HF: return GameData::instance().getServerMergetDay() > 0;  // merged servers only
    default: return index >= 1 && index <= static_cast<int>(menueTab().size());
  }
}

void fuliBaseView::forgetList() {
  // Must come before the clearing, since deactive walks m_itemNodes_ to find the anchors to
  // unbind.
  deactive();
  m_itemNodes_.clear();
  // These are weak references, so clearing them closes no page; the hall merely forgets which
  // views it opened.
  m_viewUI_.clear();
  saveItemIndex_.clear();
  curIndex_ = 0;
}

// Rebuilds the entries from nothing and ends by selecting the first one. Entries keep their menu
// index even when others are left out: without find-back runs and on a server never merged, the
// list holds 1, 2, 3, 5 and 6, so entry 5 is the fourth item. Code that needs a place in the list
// must ask the list for it and not use the index.
void fuliBaseView::setLeftListItem() {
  forgetList();
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (int i = 1; i <= static_cast<int>(menueTab().size()); ++i) {
    if (!showCondition(i)) continue;
    const MenuRow& row = menueTab()[static_cast<size_t>(i - 1)];
    qv::Widget* item = templ->clone("entry" + std::to_string(i));
    item->setVisible(true);
    item->setIntParam("index", i);
    item->setTouchEnabled(true);
    if (qv::Widget* lab = item->getChild("lab1")) {
      lab->setText(row.label);
      lab->setTextColour(core::Color::COLOR_BTN1_S);
    }
    onClick<fuliBaseView>(*this, item, [i](fuliBaseView& v) { v.selectPage(i); });
    list->pushBackCustomItem(item);
    // The node, the row and the saved index are recorded together. selectPage relies on this:
    // whatever stands first in saveItemIndex_ is also found in m_itemNodes_.
    m_itemNodes_[i] = item;
    newMeneTab_[i] = row;
    saveItemIndex_.push_back(i);
    if (qv::Widget* anchor = item->getChild("rednode")) core::NodeBindRedDot(row.badge, anchor);
  }
  list->setItemGap(10);
  list->jumpToOffset(0);
  // The first listed entry's page opens as part of the build. When the fifteen-day entry is left
  // out, that is the sign-in page, whose active signs the player in if today is still open.
  if (!saveItemIndex_.empty()) selectPage(saveItemIndex_.front());
}

// Makes one entry the selected one and returns whether the index asked for was listed. The
// fallback calls itself at most once, because the first saved index is itself listed. With an
// empty list nothing is opened, curIndex_ stays as it was and the result is false.
bool fuliBaseView::selectPage(int index) {
  const bool listed = m_itemNodes_.count(index) != 0;
  // An entry not listed (the merge notice of a server never merged) leaves
  // the window on its first entry rather than on no page at all.
  if (!listed && !saveItemIndex_.empty()) {
    selectPage(saveItemIndex_.front());
    return false;
  }
  for (const auto& [i, node] : m_itemNodes_) {
    qv::Widget* item = node.get();
    if (!item) continue;
    if (auto* radio = dynamic_cast<qv::Checkbox*>(item)) radio->setChecked(i == index);
    if (qv::Widget* w = item->getChild("select")) w->setVisible(i == index);
    if (qv::Widget* w = item->getChild("normal")) w->setVisible(i != index);
    auto page = m_viewUI_.find(i);
    std::shared_ptr<BaseView> open = page != m_viewUI_.end() ? page->second.lock() : nullptr;
    // A page that is alive with its UI loaded is shown or hidden in place and keeps its state. One
    // that was not yet opened, or has been closed since and leaves an expired reference, is opened
    // anew, but only if it is the page selected.
    if (open && open->ui()) {
      if (i == index) {
        core::UI::instance().show(open->getName());
      } else {
        core::UI::instance().hide(open->getName());
      }
    } else if (i == index) {
      m_viewUI_[i] = std::dynamic_pointer_cast<BaseView>(core::UI::instance().open(newMeneTab_[i].uiName, this));
    }
  }
  if (listed) curIndex_ = index;
  const int highlighted = listed ? index : (saveItemIndex_.empty() ? 0 : saveItemIndex_.front());
  for (const auto& [i, node] : m_itemNodes_)
    if (qv::Widget* item = node.get())
      if (qv::Widget* lab = item->getChild("lab1"))
        lab->setTextColour(i == highlighted ? core::Color::COLOR_BTN1_N : core::Color::COLOR_BTN1_S);
  // The list scrolls to show the selected entry.
  if (listed)
    if (auto* list = dynamic_cast<qv::ListView*>(widget("s_listView")); list && !tabInView(index)) {
      // getIndex gives the item's place in the list, which differs from the entry index as soon as
      // an earlier entry is left out. A negative place means the item is not in the list and
      // nothing scrolls.
      const int at = list->getIndex(entry(index));
      if (at >= 0) list->jumpToIndex(at);
    }
  return listed;
}

qv::Widget* fuliBaseView::entry(int index) const {
  auto it = m_itemNodes_.find(index);
  return it != m_itemNodes_.end() ? it->second.get() : nullptr;
}

// Whether the entry lies wholly inside the list's visible height. Both are converted to world
// space so that their edges can be compared despite the scrolling, and half a unit of tolerance
// absorbs rounding: for a list spanning 0 to 400, an item from -0.3 to 59.7 counts as in view,
// while one from -10 to 50 does not. A missing or hidden entry is not in view.
bool fuliBaseView::tabInView(int index) const {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  qv::Widget* item = entry(index);
  if (!list || !item || !item->isVisible()) return false;
  const engine::Vec2 lo = item->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 hi = item->convertToWorldSpace(engine::Vec2(item->getWidth(), item->getHeight()));
  const engine::Vec2 llo = list->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 lhi = list->convertToWorldSpace(engine::Vec2(list->getWidth(), list->getHeight()));
  return lo.y >= llo.y - 0.5f && hi.y <= lhi.y + 0.5f;
}

void fuliBaseView::clearFindResView() {
  // An entry that is not listed means the page was already dropped, so a repeated call ends here.
  if (!m_itemNodes_.count(FC::ENTRY_FINDBACK)) return;
  setLeftListItem();
  core::UI::instance().close("fuli_findbackView");
  // The rebuild has already selected the first entry, but before the close. Selecting it again
  // looks at its page afresh: a view still alive is shown, one that is gone is opened.
  if (!saveItemIndex_.empty()) selectPage(saveItemIndex_.front());
}

// Works as clearFindResView does, for the fifteen-day page. That page is entry 1, so once it is
// dropped the first listed entry is the sign-in page, and the player lands there.
void fuliBaseView::clearServenDayView() {
  if (!m_itemNodes_.count(FC::ENTRY_SEVENDAY)) return;
  setLeftListItem();
  core::UI::instance().close("fuli_servenDayView");
  if (!saveItemIndex_.empty()) selectPage(saveItemIndex_.front());
}

// ------------------------------------------------------------------ sign-in

namespace {
// The effect on a tier box that may be claimed.
constexpr int64_t kTierClaimEffect = 79971;
// The help text's entry in the language table.
constexpr int64_t kSignHelp = 166;
// A row's items paired with their counts.
std::vector<std::pair<int64_t, int64_t>> prizePairs(const Value& items, const Value& nums) {
  std::vector<std::pair<int64_t, int64_t>> out;
  // Config tables count from 1. When the counts are not a table the items are still listed: items
  // 101 and 102 then give the pairs (101, 0) and (102, 0).
  for (size_t i = 1; items.isTable() && i <= items.size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    out.emplace_back(items.get(k).asInt(), nums.isTable() ? nums.get(k).asInt() : 0);
  }
  return out;
}
// The day's reward: the first item of its row and its count.
std::pair<int64_t, int64_t> dayPrize(const Value& row) { return {row.get("itemtype").asInt(), row.get("num").asInt()}; }
}  // namespace

void fuli_signView::ctor(const ViewOptions&) {
  // All 31 cells are wired once, whatever the month; draw hides those the current month or the
  // table does not have. The day is captured by value, so each cell keeps its own number.
  for (int64_t d = 1; d <= 31; ++d)
    if (qv::Widget* cell = widget("day" + std::to_string(d))) {
      cell->setTouchEnabled(true);
      onClick<fuli_signView>(*this, cell, [d](fuli_signView& v) { v.tapDay(d); });
    }
  for (size_t i = 1; i <= 5; ++i)
    if (qv::Widget* box = widget("probg_" + std::to_string(i))) {
      if (qv::Widget* b = box->getChild("awardbox")) onClick<fuli_signView>(*this, b, [i](fuli_signView& v) { v.tapTier(i); });
      // The number in this label comes from signTimesAward_, while the bars and the claims use the
      // counts from signTiers(). A tier changed in one of them must be changed in the other, or
      // the label and the bar disagree.
      if (qv::Widget* w = box->getChild("num")) w->setText("累计" + std::to_string(signTimesAward_[i - 1]) + "次");
    }
  onClick<fuli_signView>(*this, widget("btn_tip"),
                         [](fuli_signView&) { TipController::instance().showTextTips(core::Common::lang(kSignHelp)); });
}

// Opening the page on a day not yet signed shows the day's reward and signs
// the player in; the server decides the day.
void fuli_signView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The month is taken from the server's time and not from the device's clock. When no valid year
  // comes back, 31 days are assumed so that no cell is hidden by mistake; in a 28-day February
  // cells 29 to 31 disappear.
  const core::calendar::Fields f = core::calendar::localFields(GameData::instance().getCurServerTime());
  monthDays_ = f.year > 0 ? core::calendar::daysInMonth(f.year, f.month) : 31;
  draw();
  fuliController* c = ctrl();
  if (c && !c->isSignToday()) {
    // Cells are filled by the number of sign-ins and not by the date. A player with 5 sign-ins who
    // opens the page on the 20th gets the reward of cell 6. The cap at the month's length applies
    // to the row shown in the popup, and the popup opens without waiting for the server's answer.
    const int64_t n = c->getHasSignDay();
    const Value row = ConfigManager::getConfig("SignDayData", Value(std::min(n + 1, monthDays_)));
    if (row.isTable()) fuli_sign_tip::show({{dayPrize(row)}, 1, 0, row.get("double_vip").asInt()});
    core::Network::instance().sendMsg("get_signin_award", {Value(n + 1)});
  }
}

void fuli_signView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_SIGN_IN) draw();
  });
}

// Redraws every cell from the record, so it may run at any time and in any number. With n
// sign-ins, cells 1 to n are grey and marked, and cell n + 1 pulses if today is not signed yet.
// With n at 5 and today open, cell 6 pulses; once the new record says 6 and signed, none does.
void fuli_signView::draw() {
  fuliController* c = ctrl();
  if (!c) return;
  const int64_t n = c->getHasSignDay();
  const bool signedToday = c->isSignToday();
  for (int64_t d = 1; d <= 31; ++d) {
    qv::Widget* cell = widget("day" + std::to_string(d));
    if (!cell) continue;
    const Value row = ConfigManager::getConfig("SignDayData", Value(d));
    // A cell needs both a row in the table and a day in this month. A hidden cell is left before
    // its children are touched.
    cell->setVisible(row.isTable() && d <= monthDays_);
    if (!cell->isVisible()) continue;
    const auto [item, num] = dayPrize(row);
    if (qv::Widget* w = cell->getChild("icon")) {
      w->setPicture(item > 0 ? core::UIUtil::getItemIcon(item) : "");
      w->setGrey(d <= n);
    }
    if (qv::Widget* w = cell->getChild("count")) w->setText(item > 0 ? std::to_string(num) : "");
    if (qv::Widget* w = cell->getChild("has_sign")) w->setVisible(d <= n);
    const int64_t vip = row.get("double_vip").asInt();
    if (qv::Widget* w = cell->getChild("tag")) {
      w->setVisible(vip >= 1);
      if (vip >= 1) w->setPicture("sign_double_" + std::to_string(vip) + ".png");
    }
    // The day to sign pulses; every other day's frame is still and hidden.
    if (qv::Widget* frame = cell->getChild("frame")) {
      const bool next = d == n + 1 && !signedToday;
      // The frame's visibility tells whether the pulse is already running. Without this test each
      // redraw would start another endless fade on the same frame.
      if (next && !frame->isVisible())
        frame->runAction(qv::RepeatForever::create(
            qv::Sequence::create({qv::FadeOut::create(0.6f), qv::FadeIn::create(0.6f)})));
      if (!next) frame->stopAllActions();
      frame->setVisible(next);
    }
  }
  setAwardPro();
}

// The tiers' bars, marks and effects use the month-tested count, so last
// month's record shows no tier reached and offers none to claim.
void fuli_signView::setAwardPro() {
  // Used without a null test, because draw has made it before calling here. A new caller has to do
  // the same.
  fuliController* c = ctrl();
  const int64_t n = c->getHasSignDay();
  const std::vector<SignTier> tiers = fuliController::signTiers();
  int64_t previous = 0;
  for (size_t i = 1; i <= 5; ++i) {
    qv::Widget* box = widget("probg_" + std::to_string(i));
    if (!box) continue;
    box->setVisible(i <= tiers.size());
    const bool listed = i <= tiers.size();
    const int64_t t = listed ? tiers[i - 1].times : 0;
    const bool taken = listed && c->hasGetSignTier(i);
    qv::Widget* b = box->getChild("awardbox");
    if (b && listed) {
      // Only a taken box is disabled. One not yet reached must still accept a tap, since tapTier
      // answers it with a preview of the prize.
      setWidgetEnabled(b, !taken);
      b->setGrey(taken);
    }
    // Each bar fills over its own span only.
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(box->getChild("pro")); bar && listed) {
      // With tiers at 2, 5, 10, 17 and 26 and 7 sign-ins, the first two bars are full, the third
      // shows 7 - 5 = 2 of 5, and the last two are held at 0. The tiers must come in rising order:
      // a span below zero would break what std::clamp requires of its bounds.
      bar->setMaxValue(static_cast<double>(t - previous));
      bar->setValue(static_cast<double>(std::clamp<int64_t>(n - previous, 0, t - previous)));
    }
    if (qv::Widget* w = box->getChild("hasGet")) w->setVisible(taken);
    const bool glow = listed && !taken && n >= t;
    auto it = effects_.find(i);
    // effects_ remembers which boxes glow, so a redraw does not stack a second effect. The entry
    // is erased together with its effect, which lets the box glow again later, for instance in a
    // new month.
    if (glow && it == effects_.end() && b) effects_[i] = core::UIUtil::addEffect2(b, kTierClaimEffect).second;
    if (!glow && it != effects_.end()) {
      if (it->second) it->second->destroy();
      effects_.erase(it);
    }
    previous = t;
  }
  if (qv::Widget* w = widget("s_sign_times")) w->setText(std::to_string(n));
}

// The next unsigned cell is the one whose tap signs in; every other cell, signed or still ahead,
// shows its item's tips. A cell without an item does nothing.
void fuli_signView::tapDay(int64_t day) {
  fuliController* c = ctrl();
  if (!c) return;
  if (day == c->getHasSignDay() + 1 && !c->isSignToday()) {
    core::Network::instance().sendMsg("get_signin_award", {Value(day)});
    return;
  }
  const int64_t item = dayPrize(ConfigManager::getConfig("SignDayData", Value(day))).first;
  if (item > 0) TipController::instance().showItemTips(item);
}

// Answers a tap on a tier box by the first test that fits: unknown tier, already taken, not yet
// reached, and last the claim. The request carries the tier's position and not its count, so the
// tier of 10 sign-ins sends 3.
void fuli_signView::tapTier(size_t tier) {
  fuliController* c = ctrl();
  const std::vector<SignTier> tiers = fuliController::signTiers();
  if (!c || tier < 1 || tier > tiers.size()) return;
  if (c->hasGetSignTier(tier)) return TipController::instance().showTip("已领取");
  const SignTier& t = tiers[tier - 1];
  if (c->getHasSignDay() < t.times) return fuli_sign_tip::show({prizePairs(t.items, t.nums), 2, t.times, 0});
  core::Network::instance().sendMsg("get_signin_times", {Value(static_cast<int64_t>(tier))});
}

void fuli_sign_tip::ctor(const ViewOptions&) {
  onClick<fuli_sign_tip>(*this, widget("btn2"), [](fuli_sign_tip& v) { v.close(); });
  onClick<fuli_sign_tip>(*this, widget("closeBtn"), [](fuli_sign_tip& v) { v.close(); });
}

// Opens the dialog by name and fills it in the same step. If the opened view is missing or of
// another class, the contents are dropped without a message.
void fuli_sign_tip::show(const SignTipParam& param) {
  auto view = core::UI::instance().open("fuli_sign_tip");
  if (auto* tip = dynamic_cast<fuli_sign_tip*>(view.get())) tip->updateView(param);
}

// Fills the dialog for one of two uses. View type 2 previews an accumulated tier and borrows the
// VIP label for the number of sign-ins needed; any other type shows a day's reward, with the VIP
// text visible when the day has a VIP level of 1 or more. No parameter closes the dialog.
void fuli_sign_tip::updateView(const std::optional<SignTipParam>& param) {
  if (!param) return close();
  qv::Widget* times = widget("times");
  qv::Widget* vip = widget("viptxt");
  if (vip) vip->setText("VIP" + std::to_string(param->doubleVip) + "加成");
  if (param->viewType == 2) {
    if (times) times->setVisible(false);
    if (vip) {
      vip->setVisible(true);
      vip->setText("累计签到" + std::to_string(param->signCnt) + "次");
    }
    if (qv::Widget* w = widget("title_img")) w->setPicture("ui/title/leiji_sign.png");
  } else {
    if (times) times->setVisible(param->doubleVip >= 1);
    if (vip) vip->setVisible(param->doubleVip >= 1);
    if (qv::Widget* w = widget("title_img")) w->setPicture("ui/title/sign_award.png");
  }
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  // Clears the previous prizes first, as the same dialog can be filled more than once. The counter
  // rises for shown prizes alone, so tile names run without gaps even when an entry without an
  // item is skipped.
  list->removeAllItems();
  size_t i = 0;
  for (const auto& [item, num] : param->data) {
    if (item <= 0) continue;
    qv::Widget* tile = templ->clone("prize" + std::to_string(++i));
    tile->setVisible(true);
    if (qv::Widget* w = tile->getChild("icon")) {
      w->setPicture(core::UIUtil::getItemIcon(item));
      w->setTouchEnabled(true);
      const int64_t shown = item;
      onClick<fuli_sign_tip>(*this, w, [shown](fuli_sign_tip&) { TipController::instance().showItemTips(shown); });
    }
    if (qv::Widget* w = tile->getChild("count")) w->setText(std::to_string(num));
    list->pushBackCustomItem(tile);
  }
}

// ------------------------------------------------------------------ online rewards

namespace {
// The help text's entry in the language table.
constexpr int64_t kOnlineHelp = 48;
}  // namespace

void fuli_onlineView::ctor(const ViewOptions&) {
  onClick<fuli_onlineView>(*this, widget("btn_award"),
                           [](fuli_onlineView&) { core::Network::instance().sendMsg("take_online_week", {}); });
  onClick<fuli_onlineView>(*this, widget("btn1"), [](fuli_onlineView&) {
    TipController::instance().showTextTips(core::Common::lang(kOnlineHelp));
  });
}

void fuli_onlineView::active(const ViewArgs& args) {
  BaseView::active(args);
  // build sorts by what can be claimed at seconds_, so the time must be read before it.
  if (fuliController* c = ctrl()) seconds_ = c->onlineSeconds();
  build();
  tick();
  // The handle is tested so that a page activated again keeps its one timer and does not tick
  // twice a second.
  if (timer_ == core::kNoTimer) timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<fuli_onlineView&>(v).tick(); });
  showWeekly();
}

void fuli_onlineView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() != MT::MODULE_TYPE_ONLINE_TIME) return;
    // A new record first updates the buttons and marks in place, and then moves the claimed tiles
    // down. The full sort is left to build, so tiles the player is looking at do not jump about.
    refreshTiles();
    sinkClaimed();
    showWeekly();
  });
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) {
    // The order for the new day is worked out with no time online; tick then reads the
    // controller's count and redraws the tiles with it.
    seconds_ = 0;
    build();
    tick();
    showWeekly();
  });
}

// Claimable first, then not yet reached, then claimed; ties by id.
void fuli_onlineView::build() {
  fuliController* c = ctrl();
  if (!c) return;
  std::vector<Value> rows;
  if (auto t = fuliController::onlineConfig().asTable())
    for (const core::Key& k : t->sortedKeys()) rows.push_back(t->get(k));
  // The numeric values of the states are the sort key: claimable 1, not reached 2, claimed 3. If
  // id 1 is claimed, 2 claimable and 3 not reached, the order is 2, 3, 1. Renumbering those
  // constants would reorder the list.
  std::stable_sort(rows.begin(), rows.end(), [&](const Value& a, const Value& b) {
    const int sa = c->getOnlineState(a.get("id").asInt(), seconds_), sb = c->getOnlineState(b.get("id").asInt(), seconds_);
    return sa != sb ? sa < sb : a.get("id").asInt() < b.get("id").asInt();
  });
  std::vector<int64_t> order;
  for (const Value& row : rows) order.push_back(row.get("id").asInt());
  fill(order);
}

// Builds the tiles in the order given. The id and the time needed are stored on each tile, so that
// the refresh every second does not have to look up the table. Buttons and marks are not set per
// tile; the refreshTiles call at the end does it for all of them.
void fuli_onlineView::fill(const std::vector<int64_t>& order) {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (int64_t id : order) {
    const Value row = fuliController::onlineConfig().get(id);
    qv::Widget* tile = templ->clone("award" + std::to_string(id));
    tile->setVisible(true);
    tile->setIntParam("id", id);
    tile->setIntParam("time", row.get("time").asInt());
    // One item slot per prize; a tap shows the item's tips, a missing count reads 0.
    const Value items = row.get("prize_item"), nums = row.get("prize_num");
    // The layout decides how many prizes fit: the loop ends at the first slot number that does not
    // exist, so slots must be numbered from 1 without a gap.
    for (int64_t i = 1;; ++i) {
      qv::Widget* slot = tile->getChild("item_" + std::to_string(i));
      if (!slot) break;
      const int64_t item = items.isTable() ? items.get(i).asInt() : 0;
      slot->setVisible(item > 0);
      if (item <= 0) continue;
      if (qv::Widget* w = slot->getChild("count")) w->setText(std::to_string(nums.isTable() ? nums.get(i).asInt() : 0));
      if (qv::Widget* icon = slot->getChild("icon")) {
        icon->setPicture(core::UIUtil::getItemIcon(item));
        icon->setTouchEnabled(true);
        onClick<fuli_onlineView>(*this, icon, [item](fuli_onlineView&) { TipController::instance().showItemTips(item); });
      }
    }
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(tile->getChild("pro"))) bar->setMaxValue(static_cast<double>(row.get("time").asInt()));
    if (qv::Widget* b = tile->getChild("btn2")) onClick<fuli_onlineView>(*this, b, [id](fuli_onlineView& v) { v.claim(id); });
    list->pushBackCustomItem(tile);
  }
  refreshTiles();
}

// Runs once a second. It changes the clock and the tiles' states but not their order, so a tile
// that becomes claimable lights up where it stands until the next build.
void fuli_onlineView::tick() {
  if (fuliController* c = ctrl()) seconds_ = c->onlineSeconds();
  if (qv::Widget* w = widget("s_online_time")) w->setText(onlineClock(seconds_));
  refreshTiles();
}

void fuli_onlineView::refreshTiles() {
  fuliController* c = ctrl();
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  if (!c || !list) return;
  for (qv::Widget* tile : list->getItems()) {
    // Both values were stored on the tile by fill, which is what ties a widget back to its row.
    const int64_t id = tile->getIntParam("id"), need = tile->getIntParam("time");
    const int state = c->getOnlineState(id, seconds_);
    if (qv::Widget* b = tile->getChild("btn2")) {
      const bool can = state == FC::OnlineAwardCanGet;
      b->setVisible(can);
      setWidgetEnabled(b, can);
      b->setGrey(!can);
      if (can) core::UIUtil::addFlashEffect(b);  // the frame is added once
      if (!can) core::UIUtil::removeFlashEffect(b);
    }
    if (qv::Widget* w = tile->getChild("hasetPic")) w->setVisible(state == FC::OnlineAwardHasGet);
    if (qv::Widget* w = tile->getChild("cannotgetPic")) w->setVisible(state == FC::OnlineAwardUnOpen);
    // The value is capped at the bar's maximum. For a reward at 1800 seconds, 600 seconds online
    // fill a third and the text reads 00:10:00; at 2000 seconds the bar stays at 1800 and the text
    // says the goal is reached.
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(tile->getChild("pro"))) bar->setValue(static_cast<double>(std::min(seconds_, need)));
    if (qv::Widget* w = tile->getChild("time")) w->setText(seconds_ >= need ? "已达成" : onlineClock(seconds_));
  }
}

// Claimed tiles go to the end of the list, in their order; the others stay.
void fuli_onlineView::sinkClaimed() {
  fuliController* c = ctrl();
  if (!c) return;
  const std::vector<int64_t> ids = tileIds();
  std::vector<int64_t> order;
  for (int64_t id : ids)
    if (c->getOnlineState(id, seconds_) != FC::OnlineAwardHasGet) order.push_back(id);
  for (int64_t id : ids)
    if (c->getOnlineState(id, seconds_) == FC::OnlineAwardHasGet) order.push_back(id);
  // Rebuilding recreates every tile, so it is done only when the order really changes. Tiles 3, 1,
  // 2 with 3 just claimed become 1, 2, 3; if 3 already stood last, nothing is rebuilt.
  if (order != ids) fill(order);
}

std::vector<int64_t> fuli_onlineView::tileIds() const {
  std::vector<int64_t> out;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_listView")))
    for (qv::Widget* tile : list->getItems()) out.push_back(tile->getIntParam("id"));
  return out;
}

// Last week's amount can be claimed and therefore controls the button; this week's is for display.
// After a claim the button goes grey once the new record brings last week's amount down to zero.
void fuli_onlineView::showWeekly() {
  fuliController* c = ctrl();
  if (!c) return;
  const int64_t last = c->getBindGold(FC::LastWeek_Online_time);
  if (qv::Widget* w = widget("s_lastweek_by")) w->setText(std::to_string(last));
  if (qv::Widget* w = widget("s_cur_by")) w->setText(std::to_string(c->getBindGold(FC::ThisWeek_Online_time)));
  if (qv::Widget* b = widget("btn_award")) {
    setWidgetEnabled(b, last > 0);
    b->setGrey(last <= 0);
  }
}

// The state is tested again at the tap, against the seconds of the latest tick. The follow-up
// showChargeView_fuli is called right after the request and does not wait for the server's reply.
void fuli_onlineView::claim(int64_t id) {
  fuliController* c = ctrl();
  if (!c) return;
  if (c->getOnlineState(id, seconds_) != FC::OnlineAwardCanGet) return TipController::instance().showTip("在线时间不足");
  core::Network::instance().sendMsg("get_online_award", {Value(id)});
  c->showChargeView_fuli(id);
}

// ------------------------------------------------------------------ login days

namespace {
// The glow of a tile worth a visit, and its scale.
constexpr int64_t kTileGlow = 99875;
constexpr float kTileGlowScale = 1.2f;
// The top row's tiles: seven to a page, three pages, the last ending on day 9's tile.
constexpr int kTilesPerPage = 7, kLastPage = 2;
// Scroll offsets are calculated from this figure and not measured from the widgets, so it must
// match the layout. One page is 7 * 124 = 868 wide, and an offset of 8 * 124 = 992 puts day 9 at
// the left edge with day 15 as the seventh tile.
constexpr float kTileWidth = 124;
constexpr double kAutoSelectDelay = 0.5;
// Each reward grid has its children numbered item1 to item5; a prize beyond the fifth is not
// shown.
constexpr int kRewardTiles = 5;
// The login days the page rewards.
constexpr int64_t maxDays = fuliConst::LoginDays;
// The format must contain a single %lld, the one argument given. A name longer than the 64-byte
// buffer would be cut short.
std::string dayPicture(const char* format, int64_t day) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, static_cast<long long>(day));
  return buf;
}
}  // namespace

std::string loginChargeTip(bool recharged) { return recharged ? "每日首冲领取额外奖励（1/1）" : "每日首冲领取额外奖励（0/1）"; }

void fuli_servenDayView::ctor(const ViewOptions&) {
  for (int64_t d = 1; d <= maxDays; ++d)
    if (qv::Widget* tile = widget("day" + std::to_string(d))) {
      tile->setTouchEnabled(true);
      onClick<fuli_servenDayView>(*this, tile, [d](fuli_servenDayView& v) { v.selectDay(d); });
    }
  onClick<fuli_servenDayView>(*this, widget("btn_award_1"), [](fuli_servenDayView& v) { v.claimLogin(); });
  onClick<fuli_servenDayView>(*this, widget("btn_award_2"), [](fuli_servenDayView& v) { v.claimCharge(); });
  onClick<fuli_servenDayView>(*this, widget("btn_next"), [](fuli_servenDayView& v) { v.pageBy(1); });
  onClick<fuli_servenDayView>(*this, widget("btn_back"), [](fuli_servenDayView& v) { v.pageBy(-1); });
  if (qv::Widget* row = widget("s_gridView"))
    row->subscribeEvent("PositionChanged", [this](const qv::EventArgs&) {
      // Dragging the row by hand moves it without pageBy, so the page and the arrows are read
      // again from the actual position.
      readPage();
      showPageButtons();
    });
}

// The page reads the login days, lights its tiles and, half a second later,
// selects the first day with a reward to claim.
void fuli_servenDayView::active(const ViewArgs& args) {
  BaseView::active(args);
  fuliController* c = ctrl();
  if (c) c->clearSevenDayFlag();
  readPage();
  showPageButtons();
  // Read before selectDay, which draws the tiles and the reward buttons by comparing each day with
  // this count.
  login_ = c ? c->getModuleData(1) : 0;
  if (qv::Widget* w = widget("txt_loginday")) w->setText("累计登录天数:" + std::to_string(login_) + "天");
  selectDay(day_);
  scheduleAutoSelect();
}

void fuli_servenDayView::addAllGlobalEventHandler() {
  // Both records and the day change redraw the page, but only a new login-days record also looks
  // for the next reward to claim. A recharge or a new day leaves the player on the day being
  // viewed.
  auto refresh = [this](bool reselect) {
    if (fuliController* c = ctrl()) login_ = c->getModuleData(1);
    drawRewards();
    drawTiles();
    if (reselect) scheduleAutoSelect();
  };
  addGlobalEventHandler(core::Event::ModuleInfoChange, [refresh](const Value& r) {
    // The test for the last reward comes first and returns, because the hall is about to drop this
    // page and drawing it again would serve nothing.
    const int64_t type = r.get("type").asInt();
    // The last of the fifteen login rewards taken: the hall drops the page.
    if (type == MT::MODULE_TYPE_LOGIN_DAYS && ctrl() && !ctrl()->isShowServenDay()) return ctrl()->clearServenDayView();
    if (type == MT::MODULE_TYPE_LOGIN_DAYS) refresh(true);
    if (type == MT::MODULE_TYPE_LOGIN_CHARGE) refresh(false);  // a recharge today shows at once
  });
  addGlobalEventHandler(core::Event::IsOtherDayChange, [refresh](const Value&) { refresh(false); });
}

// Whether a day has something to claim: a login reward that is reached and not taken, or a
// claimable recharge reward. With 6 login days an untaken day 4 qualifies, while day 7 does not
// yet. Both the glow and the automatic selection use this answer, so they agree on the days.
bool fuli_servenDayView::worthAGlow(int64_t d) const {
  fuliController* c = ctrl();
  if (!c) return false;
  return (!c->hasGetSevenDayAward(d) && login_ >= d) || c->chargeRewardState(d) == LoginRewardState::Claimable;
}

void fuli_servenDayView::scheduleAutoSelect() {
  // A second call within the delay restarts it, so several records arriving together lead to one
  // selection.
  if (autoTimer_ != core::kNoTimer) killTimer(autoTimer_);
  autoTimer_ = setTimer(kAutoSelectDelay, [](BaseView& v, double) {
    auto& page = static_cast<fuli_servenDayView&>(v);
    // Killing the timer inside its own callback makes it a one-shot. The handle is cleared as
    // well, so that the next schedule does not kill a timer that has already ended.
    page.killTimer(page.autoTimer_);
    page.autoTimer_ = core::kNoTimer;
    page.autoSelect();
  });
}

void fuli_servenDayView::autoSelect() {
  // With nothing to claim, the day picked the last time is selected again, so the choice does not
  // fall back to day 1.
  int64_t day = lastAuto_;
  for (int64_t d = 1; d <= maxDays; ++d)
    if (worthAGlow(d)) {
      day = d;
      break;
    }
  lastAuto_ = day;
  selectDay(day);
  // Day 15 pages on to the row's end; another day jumps to its page.
  auto* row = dynamic_cast<qv::ScrollView*>(widget("s_gridView"));
  if (!row) return;
  if (day == maxDays) {
    page_ = std::min(page_ + 1, kLastPage);
    row->jumpToOffset(std::min(8 * kTileWidth, row->getMaxOffset()));
  } else {
    // The division is on whole numbers: days 1 to 7 give 0 and days 8 to 14 give 1, which is an
    // offset of 868 and puts day 8 first. The cap keeps the row from being pushed past its end.
    row->jumpToOffset(std::min(static_cast<float>(day / 8) * kTilesPerPage * kTileWidth, row->getMaxOffset()));
  }
  readPage();
  showPageButtons();
}

// Derives the page from where the row stands, so drags, jumps and arrows end in the same page
// number.
void fuli_servenDayView::readPage() {
  auto* row = dynamic_cast<qv::ScrollView*>(widget("s_gridView"));
  if (!row) return;
  const float offset = row->getScrollOffset();
  // The end has to be tested apart, because the last page is shorter than a full step. At an end
  // offset of 992, rounding gives 992 / 868 + 0.5, about 1.64, and so page 1, and the next arrow
  // would stay lit. Elsewhere the nearest page wins: 400 reads as page 0, 500 as page 1. A row too
  // short to scroll is page 0.
  page_ = offset >= row->getMaxOffset() - 0.5f && row->getMaxOffset() > 0
              ? kLastPage
              : std::clamp(static_cast<int>(offset / (kTilesPerPage * kTileWidth) + 0.5f), 0, kLastPage);
}

void fuli_servenDayView::showPageButtons() {
  for (const auto& [name, on] : {std::pair<const char*, bool>{"btn_next", page_ < kLastPage}, {"btn_back", page_ > 0}})
    if (qv::Widget* b = widget(name)) {
      setWidgetEnabled(b, on);
      b->setGrey(!on);
    }
}

// Moves one page either way, held between the first and the last. Page 2 would lie at 1736, so the
// cap to the row's largest offset is what makes it stop at the end. The arrows follow the target
// page at once and do not wait for the scroll to finish.
void fuli_servenDayView::pageBy(int step) {
  page_ = std::clamp(page_ + step, 0, kLastPage);
  if (auto* row = dynamic_cast<qv::ScrollView*>(widget("s_gridView")))
    row->scrollToOffset(std::min(static_cast<float>(page_) * kTilesPerPage * kTileWidth, row->getMaxOffset()), 0.5f);
  showPageButtons();
}

// Makes a day the one shown and redraws everything that depends on it. Days outside 1 to 15 are
// ignored and the current day stays.
void fuli_servenDayView::selectDay(int64_t day) {
  if (day < 1 || day > maxDays) return;
  day_ = day;
  // The day shown is a switch already on: its tile takes no tap until another is chosen.
  for (int64_t d = 1; d <= maxDays; ++d)
    if (qv::Widget* tile = widget("day" + std::to_string(d))) tile->setEnabled(d != day_);
  const Value row = ConfigManager::getConfig("CumulativeLoginData", Value(day_));
  if (qv::Widget* w = widget("worth")) w->setText(row.isTable() ? std::to_string(row.get("price").asInt()) : "");
  // The day's title picture is the row's; a row without one keeps the day's own.
  const auto [effect, title] = fuliController::getEffectAndTitleImg(day_);
  if (qv::Widget* w = widget("img_logday")) w->setPicture(title.empty() ? dayPicture("big_day_%lld.png", day_) : title);
  // The previous day's effect is destroyed before the next is added, and the handle is cleared
  // because a day without an effect adds none.
  if (shown_) shown_->destroy();
  shown_.reset();
  if (effect > 0)
    shown_ = core::UIUtil::addEffect2(widget("effe_layer"), effect).second;
  fillGrid("grid_award_1", row.get("prize_item"), row.get("prize_num"));
  fillGrid("grid_award_2", row.get("prize_item2"), row.get("prize_num2"));
  // Both run after day_ has changed: the buttons depend on the chosen day, and the tiles give that
  // day its own picture.
  drawRewards();
  drawTiles();
}

void fuli_servenDayView::fillGrid(const std::string& name, const Value& items, const Value& nums) {
  qv::Widget* grid = widget(name);
  if (!grid) return;
  for (int i = 1; i <= kRewardTiles; ++i) {
    qv::Widget* tile = grid->getChild("item" + std::to_string(i));
    if (!tile) continue;
    // A list that is not a table reads as item 0 in every slot, which hides the tiles left over
    // from the day shown before.
    const int64_t item = items.isTable() ? items.get(int64_t{i}).asInt() : 0;
    tile->setVisible(item > 0);
    if (item <= 0) continue;
    if (qv::Widget* w = tile->getChild("pic_xy")) w->setVisible(false);
    // A reward without its count is one piece.
    const Value n = nums.isTable() ? nums.get(int64_t{i}) : Value();
    if (qv::Widget* w = tile->getChild("count")) w->setText(std::to_string(n.isNumber() ? n.asInt() : 1));
    if (qv::Widget* icon = tile->getChild("icon")) {
      icon->setPicture(core::UIUtil::getItemIcon(item));
      icon->setTouchEnabled(true);
      onClick<fuli_servenDayView>(*this, icon, [item](fuli_servenDayView&) { TipController::instance().showItemTips(item); });
    }
  }
}

void fuli_servenDayView::drawTiles() {
  fuliController* c = ctrl();
  if (!c) return;
  for (int64_t d = 1; d <= maxDays; ++d) {
    qv::Widget* tile = widget("day" + std::to_string(d));
    if (!tile) continue;
    const Value row = ConfigManager::getConfig("CumulativeLoginData", Value(d));
    if (qv::Widget* w = tile->getChild("icon")) w->setPicture(core::UIUtil::getItemIcon(row.get("tab_item").asInt()));
    if (qv::Widget* w = tile->getChild("day_txt")) w->setPicture(dayPicture(d == day_ ? "txt_day_%lld_s.png" : "txt_day_%lld.png", d));
    if (qv::Widget* w = tile->getChild("name")) w->setPicture(dayPicture("item_name_%lld.png", d));
    // Glows are removed and added afresh at each draw. Without the removal, repeated records would
    // pile effects on one tile, and a day just claimed would go on glowing.
    if (auto it = glows_.find(d); it != glows_.end()) {
      if (it->second) it->second->destroy();
      glows_.erase(it);
    }
    if (worthAGlow(d)) {
      core::UIUtil::EffectShow glow = core::UIUtil::addEffect2(tile, kTileGlow);
      if (glow.first) glow.first->setScale(kTileGlowScale);
      glows_[d] = glow.second;
    }
    // A past day counts as done once its login reward is taken, since its recharge reward can no
    // longer be claimed. Today needs both: at login day 5, day 3 gets the mark for its login
    // reward alone, and day 5 waits for the recharge reward too.
    const bool taken = c->hasGetSevenDayAward(d) &&
                       (d < login_ || (d == login_ && c->chargeRewardState(d) == LoginRewardState::Taken));
    if (qv::Widget* w = tile->getChild("tag")) w->setVisible(taken);
  }
}

void fuli_servenDayView::drawRewards() {
  fuliController* c = ctrl();
  if (!c) return;
  const bool loginTaken = c->hasGetSevenDayAward(day_);
  // A login reward stays claimable after its day: with 5 login days reached, an untaken day 2
  // still shows its button.
  const bool loginClaimable = !loginTaken && login_ >= day_;
  if (qv::Widget* b = widget("btn_award_1")) {
    b->setVisible(loginClaimable);
    if (loginClaimable) core::UIUtil::addFlashEffect(b);  // the frame is added once
    if (!loginClaimable) core::UIUtil::removeFlashEffect(b);
  }
  if (qv::Widget* w = widget("hasget_txt_1")) w->setVisible(loginTaken);
  // A past day's recharge reward reads taken only when it was claimed; one
  // recharged and never claimed reads missed.
  const LoginRewardState state = c->chargeRewardState(day_);
  const bool recharged = c->hasChargeLoginDay(day_);
  qv::Widget* b = widget("btn_award_2");
  qv::Widget* label = b ? b->getChild("lab1") : nullptr;
  const bool today = day_ == login_;
  if (b) {
    // Unlike the login reward, the recharge button belongs to today alone. It stays visible while
    // the reward is locked, because it then leads to the recharge page; the label picture tells
    // the two uses apart.
    b->setVisible(today && state != LoginRewardState::Taken);
    if (state == LoginRewardState::Claimable) core::UIUtil::addFlashEffect(b);
    if (state != LoginRewardState::Claimable) core::UIUtil::removeFlashEffect(b);
  }
  if (label && state == LoginRewardState::Claimable) label->setPicture("sign_getaward.png");
  if (label && state == LoginRewardState::Locked) label->setPicture("serven_gocharge.png");
  if (qv::Widget* w = widget("hasget_txt_2")) {
    // Missed also covers past days without any recharge. Those show no text at all, as there was
    // no reward to lose; the words for a missed reward need a recharge on that day.
    const bool missed = state == LoginRewardState::Missed && recharged;
    w->setVisible(state == LoginRewardState::Taken || missed);
    w->setText(missed ? "已错过" : "已领取");
  }
  if (qv::Widget* w = widget("extra_tip")) w->setText(loginChargeTip(recharged));
}

void fuli_servenDayView::claimLogin() {
  if (day_ > login_) return TipController::instance().showTip("登录天数不足");
  // The second value names the reward of the day: 1 for the login reward here, 2 for the recharge
  // reward in claimCharge.
  core::Network::instance().sendMsg("take_multi_login_award", {Value(day_), Value(int64_t{1})});
}

void fuli_servenDayView::claimCharge() {
  fuliController* c = ctrl();
  if (!c) return;
  // The button behind this is visible only when the day shown is today's login day, so login_ in
  // the test and day_ in the request are the same day.
  if (c->hasChargeLoginDay(login_))
    core::Network::instance().sendMsg("take_multi_login_award", {Value(day_), Value(int64_t{2})});
  else
    tequanController::openCZView();
}

// ------------------------------------------------------------------ find-back

namespace {
constexpr int64_t kExpAward = 8;
// Experience prizes in the table are multiples of this base, which depends on the player's level,
// so an amount is worked out when it is shown and not stored.
double expBase() { return GameConsts::AWARD_COUNT_EXP(MainPlayData::instance().getLevel()); }
int64_t runsLeft(int64_t type) { return ctrl() ? ctrl()->getMoudelData(type, MT::MODULE_TYPE_FIND_RESOURCE_CTL) : 0; }
// Reads an entry of a config list, with the fallback standing in for a missing list or an entry
// that is not a number. Prices fall back to 0 and prize amounts to 1.
double numberAt(const Value& list, int64_t i, double fallback) {
  return list.isTable() && list.get(i).isNumber() ? list.get(i).asNumber() : fallback;
}
std::string formatted(double v) {
  const Value shown = core::UIUtil::getFormatNum(v);
  return shown.isNil() ? "0" : shown.toText();
}
}  // namespace

// Works out what a number of runs costs and pays for way 1 (money) or 2 (gold). With a price of
// 100, an amount of 2 and 3 runs, the price is 300 and an ordinary prize pays 6; an experience
// prize at a base of 50 pays 2 * 50 * 3 = 300. An unknown way, a negative run count or a missing
// row returns the quote as constructed.
FindBackQuote findBackQuote(const Value& row, int way, int64_t runs, double base) {
  FindBackQuote q;
  if (!row.isTable() || (way != 1 && way != 2) || runs < 0) return q;
  q.price = static_cast<int64_t>(numberAt(row.get("req_num"), way, 0)) * runs;
  const Value ids = row.get("prize_id"), types = row.get("prize_type");
  const Value amounts = row.get(way == 1 ? "prize_amount_money" : "prize_amount_gold");
  for (size_t i = 1; ids.isTable() && i <= ids.size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    const bool exp = ids.get(k).asInt() == kExpAward || types.get(k).asInt() == kExpAward;
    // One amount is added per prize id, in the table's order, even when its entry is missing. The
    // dialog matches amounts to its tiles by position alone, so none may be skipped.
    q.amounts.push_back(numberAt(amounts, k, 1) * (exp ? base : 1) * static_cast<double>(runs));
  }
  return q;
}

// Gives the prizes of a single run for the tile in the list, at the gold way's amounts. It stops
// at two because the tile has two slots; the dialog lists them all.
std::vector<core::Award> findBackRowPrizes(const Value& row, double base) {
  std::vector<core::Award> out;
  const Value ids = row.get("prize_id"), types = row.get("prize_type"), amounts = row.get("prize_amount_gold");
  for (size_t i = 1; ids.isTable() && i <= ids.size() && out.size() < 2; ++i) {
    const auto k = static_cast<int64_t>(i);
    const int64_t type = types.get(k).asInt();
    out.push_back({type, ids.get(k).asInt(), numberAt(amounts, k, 1) * (type == kExpAward ? base : 1)});
  }
  return out;
}

// Opening the page lists every offered activity with runs left and puts out
// the page's badge until the next login.
void fuli_findbackView::active(const ViewArgs& args) {
  BaseView::active(args);
  build();
  if (fuliController* c = ctrl()) c->clearFindBackFlag();
}

void fuli_findbackView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_FIND_RESOURCE_CTL) follow();
  });
}

void fuli_findbackView::build() {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  const Value rows = ConfigManager::getFindResourceData();
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    const int64_t type = row.get("type").asInt();
    const int64_t left = runsLeft(type);
    // Activities with nothing to find back get no tile, so follow only has to update tiles or
    // remove them.
    if (left <= 0) continue;
    qv::Widget* tile = templ->clone("res" + std::to_string(type));
    tile->setVisible(true);
    tile->setIntParam("type", type);
    if (qv::Widget* w = tile->getChild("left_cnt")) w->setText("剩余次数：" + std::to_string(left));
    if (qv::Widget* w = tile->getChild("title_icon")) w->setPicture(row.get("icons").asString());
    qv::Widget* btn1 = tile->getChild("btn1");
    qv::Widget* btn2 = tile->getChild("btn2");
    if (btn1) onClick<fuli_findbackView>(*this, btn1, [type](fuli_findbackView& v) { v.pickWay(type, 1); });
    // Only a req_num2 given as the number 0 removes the second way; a row without the field still
    // offers both. The remaining button is shifted by half its height to sit between the two
    // places.
    const Value only = row.get("req_num2");
    if (only.isNumber() && only.asInt() == 0) {
      if (btn2) {
        btn2->setVisible(false);
        btn2->setTouchEnabled(false);
      }
      if (btn1) btn1->setPosition(engine::Vec2(btn1->getPositionX(), btn1->getPositionY() - btn1->getHeight() / 2));
    } else if (btn2) {
      onClick<fuli_findbackView>(*this, btn2, [type](fuli_findbackView& v) { v.pickWay(type, 2); });
    }
    const std::vector<core::Award> prizes = findBackRowPrizes(row, expBase());
    for (size_t s = 1; s <= 2; ++s) {
      qv::Widget* slot = tile->getChild("item_" + std::to_string(s));
      if (!slot) continue;
      slot->setVisible(s <= prizes.size());
      if (s > prizes.size()) continue;
      const core::Award a = prizes[s - 1];
      if (qv::Widget* w = slot->getChild("count")) w->setText(formatted(a.num));
      if (qv::Widget* w = slot->getChild("icon")) w->setPicture(core::UIUtil::getAwardIcon(a).value_or(""));
      slot->setTouchEnabled(true);
      onClick<fuli_findbackView>(*this, slot, [a](fuli_findbackView&) {
        TipController::ItemTip tip;
        tip.item_type = a.id;
        TipController::instance().showItemCommTips(tip);
      });
    }
    list->pushBackCustomItem(tile);
  }
}

// The list follows the record: a run count changes in place, an activity
// without runs leaves the list, and the last one leaving drops the page.
void fuli_findbackView::follow() {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listView"));
  if (!list) return;
  bool removed = false;
  const std::vector<qv::Widget*> tiles = list->getItems();
  // Goes from the last tile to the first so that a removal does not shift the places still to be
  // visited. With tiles 0 and 2 used up, 2 is removed first and 0 keeps its number.
  for (int i = static_cast<int>(tiles.size()) - 1; i >= 0; --i) {
    const int64_t left = runsLeft(tiles[static_cast<size_t>(i)]->getIntParam("type"));
    if (left > 0) {
      if (qv::Widget* w = tiles[static_cast<size_t>(i)]->getChild("left_cnt")) w->setText("剩余次数：" + std::to_string(left));
      continue;
    }
    list->removeItem(i);
    removed = true;
  }
  // A pass that removed nothing does not report, so a list that was empty from the start does not
  // drop the page. The report comes last because it leads the hall to close this very page.
  if (removed && list->getItems().empty())
    if (fuliController* c = ctrl()) c->clearFindResView();
}

std::vector<int64_t> fuli_findbackView::listedTypes() const {
  std::vector<int64_t> out;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_listView")))
    for (qv::Widget* tile : list->getItems()) out.push_back(tile->getIntParam("type"));
  return out;
}

// The record may have changed since the tile was drawn, so the runs are checked again before the
// dialog opens. Way 1 pays with money, way 2 with gold.
void fuli_findbackView::pickWay(int64_t type, int way) {
  if (runsLeft(type) <= 0) return TipController::instance().showTip("没有可找回次数");
  auto view = core::UI::instance().open("fuli_ressamllView");
  if (auto* small = dynamic_cast<fuli_ressamllView*>(view.get())) small->showView(type, way);
}

void fuli_ressamllView::ctor(const ViewOptions&) {
  onClick<fuli_ressamllView>(*this, widget("btn_add"), [](fuli_ressamllView& v) { v.add(); });
  onClick<fuli_ressamllView>(*this, widget("btn_sub"), [](fuli_ressamllView& v) { v.sub(); });
  onClick<fuli_ressamllView>(*this, widget("btn2"), [](fuli_ressamllView& v) { v.send(); });
  onClick<fuli_ressamllView>(*this, widget("btn_1"), [](fuli_ressamllView& v) { v.close(); });
  onClick<fuli_ressamllView>(*this, widget("closeBtn"), [](fuli_ressamllView& v) { v.close(); });
}

// Prepares the dialog for one activity and starts with all its runs selected. The row and the runs
// left are kept from this moment, so that plus and minus reprice without another look at the table
// or the record. A way other than 2 is taken as 1.
void fuli_ressamllView::showView(int64_t type, int way) {
  row_ = ConfigManager::getFindResourceData(Value(type));
  type_ = type;
  way_ = way == 2 ? 2 : 1;
  left_ = runsLeft(type);
  runs_ = left_;
  if (qv::Widget* w = widget("title_img")) w->setPicture(way_ == 1 ? "findback_title_1.png" : "findback_title_2.png");
  if (qv::Widget* w = widget("s_gold")) w->setPicture(std::string(GameConsts::AWARD_BG_ICON(way_ == 1 ? 1 : 0)));
  auto* list = dynamic_cast<qv::ListView*>(widget("listView"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (templ) {
    list->removeAllItems();
    const Value ids = row_.get("prize_id");
    for (size_t i = 1; ids.isTable() && i <= ids.size(); ++i) {
      qv::Widget* tile = templ->clone("prize" + std::to_string(i));
      tile->setVisible(true);
      if (qv::Widget* w = tile->getChild("icon")) w->setPicture(core::UIUtil::getItemIcon(ids.get(static_cast<int64_t>(i)).asInt()));
      list->pushBackCustomItem(tile);
    }
  }
  draw();
}

void fuli_ressamllView::draw() {
  const FindBackQuote q = findBackQuote(row_, way_, runs_, expBase());
  if (auto* list = dynamic_cast<qv::ListView*>(widget("listView"))) {
    size_t i = 0;
    for (qv::Widget* tile : list->getItems()) {
      // Tile and amount belong together by position: showView made the tiles from the same prize
      // ids, in the same order, that findBackQuote walks.
      if (qv::Widget* w = tile->getChild("count"); w && i < q.amounts.size()) w->setText(formatted(q.amounts[i]));
      ++i;
    }
  }
  if (qv::Widget* w = widget("s_find_num")) w->setText(std::to_string(runs_));
  if (qv::Widget* w = widget("s_money_cnt")) {
    w->setText(formatted(static_cast<double>(q.price)));
    const MainPlayData& me = MainPlayData::instance();
    // The price is coloured by whether the purse of the chosen way covers it. It is the same
    // comparison send makes, so the colour foretells the refusal.
    core::UIUtil::setTextColor(w, (way_ == 1 ? me.getMoney() : me.getGold()) >= static_cast<double>(q.price));
  }
}

// Together with sub this keeps the number of runs between 1 and the runs left. When none are left
// the number is 0, neither button changes it, and send refuses.
void fuli_ressamllView::add() {
  if (runs_ >= left_) return;
  ++runs_;
  draw();
}

void fuli_ressamllView::sub() {
  if (runs_ <= 1) return;
  --runs_;
  draw();
}

// Checks the purse before asking; the server takes the price and pays.
void fuli_ressamllView::send() {
  const FindBackQuote q = findBackQuote(row_, way_, runs_, expBase());
  const MainPlayData& me = MainPlayData::instance();
  // Tested before the purse, since zero runs cost nothing and would pass both price checks.
  if (runs_ < 1) return TipController::instance().showTip("没有可找回次数");
  if (way_ == 1 && me.getMoney() < static_cast<double>(q.price)) return TipController::instance().showTipsGetItem(1);
  if (way_ == 2 && me.getGold() < static_cast<double>(q.price)) return TipController::instance().showTipsGetItem(0);
  core::Network::instance().sendMsg("find_resource", {Value(type_), Value(runs_), Value(static_cast<int64_t>(way_))});
  // Closes without waiting for an answer. The new run count comes with the find-back record, and
  // the page behind follows it.
  close();
}

// ------------------------------------------------------------------ gift codes

void fuli_activecodeView::ctor(const ViewOptions&) {
  bindTextField(dynamic_cast<qv::EditBox*>(widget("s_input_box")));
  onClick<fuli_activecodeView>(*this, widget("btn_get"), [](fuli_activecodeView& v) {
    // The code goes as typed, an empty one too: the server judges every code.
    qv::Widget* input = v.widget("s_input_box");
    FollowController::send_activity_code2(FollowConst::GiftCodeRequest, input ? input->getText() : std::string());
  });
}

// ------------------------------------------------------------------ the update notice

void fuli_noticeView::ctor(const ViewOptions&) {
  onClick<fuli_noticeView>(*this, widget("btn_get"), [](fuli_noticeView& v) {
    // The page changes nothing itself: the server's version record answers.
    core::Network::instance().sendMsg(v.merge() ? "take_merge_placard" : "take_placard", {});
  });
}

void fuli_noticeView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The reward tiles and the text are built once; the button and the mark depend on records that
  // can change while the page is hidden, so they are drawn at every activation.
  if (!built_) build();
  drawState();
}

void fuli_noticeView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_VERSION) drawState();
  });
  // The notice serving the server's merge count: a count told after the page was built builds it again.
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& e) {
    // Before the first build this event can be ignored, because build reads the merge count in
    // force at that time. Afterwards another count may select another notice, so the contents are
    // made again.
    if (e.get("type").asInt() != GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT || !built_) return;
    build();
    drawState();
  });
}

// Loads the notice this view serves and fills its prizes and text. It must run before drawState,
// which tests the date of the notice stored here.
void fuli_noticeView::build() {
  built_ = true;
  notice_ = merge() ? fuliController::getHeFuNoticCfg() : fuliController::getKaiFuNoticCfg();
  if (qv::Widget* t = widget("title")) t->setPicture(merge() ? "ui/title/fuli_notice_2.png" : "ui/title/fuli_notice_1.png");
  auto* list = dynamic_cast<qv::ListView*>(widget("s_listview"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (list && templ) {
    list->removeAllItems();
    for (size_t i = 1; notice_.items.isTable() && i <= notice_.items.size(); ++i) {
      const auto k = static_cast<int64_t>(i);
      const int64_t item = notice_.items.get(k).asInt();
      qv::Widget* tile = templ->clone("award" + std::to_string(i));
      tile->setVisible(true);
      if (qv::Widget* w = tile->getChild("icon")) {
        core::AwardFormats::setItemIcon(w, item);
        w->setTouchEnabled(true);
        onClick<fuli_noticeView>(*this, w, [item](fuli_noticeView&) {
          TipController::ItemTip tip;
          tip.item_type = item;
          TipController::instance().showItemCommTips(tip);
        });
      }
      if (qv::Widget* w = tile->getChild("count")) w->setText(std::to_string(notice_.nums.get(k).asInt()));
      if (qv::Widget* w = tile->getChild("name")) {
        w->setText(ConfigManager::getItemName(Value(item)));
        const int64_t quality = ConfigManager::getItemData(Value(item)).get("name_color").asInt();
        // The quality picks the colour by position, so it is held between 1 and 7. An item whose
        // quality reads 0 takes colour 1.
        w->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(quality, 1, 7)]);
      }
      list->pushBackCustomItem(tile);
    }
  }
  // The text grows the scrolling area; a short text does not scroll.
  auto* area = dynamic_cast<qv::ScrollView*>(widget("s_list_desView"));
  auto* label = dynamic_cast<qv::RichText*>(widget("base_content"));
  if (area && label) {
    // A second build would otherwise leave the old text beneath the new one.
    if (qv::Widget* old = area->getChild("content")) old->destroy();
    auto* text = dynamic_cast<qv::RichText*>(label->clone("content"));
    text->setVisible(true);
    text->setText(notice_.found ? notice_.text : std::string());
    // The height can be measured only after the text is set, as it depends on how the lines wrap.
    // An empty notice still gets 30.
    const float h = std::max(30.0f, text->getTextHeight());
    text->setContentSize(engine::Size(label->getWidth(), h));
    const float inner = std::max(area->getHeight(), h);
    area->setInnerContainerSize(engine::Size(area->getWidth(), inner));
    // Places the text's centre so that its top meets the top of the scrolled area. In an area 300
    // high, a text of 100 is centred at 250 and fills 200 to 300; a text of 500 makes the inner
    // area 500 high and is centred at 250.
    text->setPosition(engine::Vec2(area->getWidth() / 2, inner - h / 2));
    area->addItemChild(text);
    const bool scrolls = h >= kNoticeScrollHeight;
    area->setTouchEnabled(scrolls);
    if (qv::Widget* arrow = widget("s_arrow")) arrow->setVisible(scrolls);
  }
}

// Two answers decide the page. Whether the notice's reward is meant for this server or role shows
// or hides the prizes as a whole; whether it can still be taken then chooses between the button
// and the mark for a reward already received. The merge notice and the update notice have their
// own tests for both.
void fuli_noticeView::drawState() {
  fuliController* c = ctrl();
  const bool inTime = merge() ? fuliController::checkInTime_HF() : fuliController::noticeInTime(notice_);
  const bool canGet = c && (merge() ? c->canGetAward_HF() : c->noticeCanGet());
  if (qv::Widget* b = widget("btn_get")) {
    b->setVisible(inTime && canGet);
    b->setTouchEnabled(inTime && canGet);
  }
  if (qv::Widget* w = widget("s_hasget")) w->setVisible(inTime && !canGet);
  if (qv::Widget* list = widget("s_listview")) list->setVisible(inTime);
}

}  // namespace game
