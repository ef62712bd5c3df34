/*
 * Shows the hall window with its daily and limited-time tabs, and fills the limited-time page.
 * That page builds and sorts its rows once in its constructor; each opening then lays out one line
 * per row, writes the texts and selects the first. The selection is kept as a row id, which the
 * highlight and the go button both search for. Following a link closes the whole window.
 */
#include "qvgame/activehall/view/activehallViews.h"

#include "core/uiutil/AwardFormats.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activehall.view.activehallBaseView", activehallBaseView);
CLIENT_REGISTER_UI("activehallBaseView", {.filename = "qvgame.activehall.view.activehallBaseView",
                                          .ctrl = "activehallController",
                                          .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.activehall.view.activityNewLimit", activityNewLimit);
CLIENT_REGISTER_UI("activityNewLimit",
                   {.filename = "qvgame.activehall.view.activityNewLimit", .ctrl = "activehallController"});

namespace {
using core::Value;
namespace C = activehallConst;
// Accepts a missing parent or child, so a layout without one of the labels simply leaves that text
// out.
void setText(qv::Widget* parent, const char* name, const std::string& t) {
  if (qv::Widget* w = parent ? parent->getChild(name) : nullptr) w->setText(t);
}
}  // namespace

// ---------------------------------------------------------------- window

void activehallBaseView::declareClassValues(core::ClassValues& v) {
  // The large frame: the mid frame's page area (740 x 460) cannot hold the
  // hall's pages (1040 x 560).
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "活动大厅");
  PageConfig rows(2);
  // The order of the entries gives the page numbers that openWin and getDefPage use: 1 daily, 2
  // limited-time. The line break in a title stacks its two characters on the tab.
  rows[0].tilte = "每\n日";
  rows[0].uiName = "activityNew";
  rows[0].red_id = 2321;
  rows[1].tilte = "限\n时";
  rows[1].uiName = "activityNewLimit";
  v.setTyped("PAGECONFIG", rows);
}

void activehallBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // A missing or non-numeric argument opens page 1. A number outside 1 and 2, say 5, differs from
  // the current index and falls back to page 1 in the call below.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  if (curSelcetIndex() != page) selectPage(page >= 1 && page <= 2 ? page : 1);
}

void followHallLink(int64_t jumpId) {
  const Value row = ConfigManager::getConfig("JumplinkData", Value(jumpId));
  const std::string link = std::string(row.get("jump_id").asView());
  // A row without a link text leaves the window open, as there is nowhere to go.
  if (link.empty()) return;
  TransportUtil::instance().split_event_by_str(link);
  activehallController::closeHDDT();
}

// ---------------------------------------------------------------- limited-time page

void activityNewLimit::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/activityNewLimit.ui"); }

void activityNewLimit::ctor(const ViewOptions&) {
  // Only the first line is bound here; the others are cloned from it in layRows and bound there.
  bindLine(widget("row1"), 1);
  detail_ = std::make_unique<activityLimitDetail>(*this, widget("pic_6"));
  if (qv::Widget* go = widget("gotoBtn"))
    bindEvent(go, "Clicked", [](BaseView& v, const qv::EventArgs& e) { static_cast<activityNewLimit&>(v).onGo(e); });
  // The rows and their order are decided once, when the page is made.
  buildRows();
}

void activityNewLimit::active(const ViewArgs&) {
  showRows();
  // The page opens on its first row.
  selectItem(1);
}

void activityNewLimit::deactive() { BaseView::deactive(); }

std::string activityNewLimit::stateText(const Row& r) { return C::ActivityStr(r.sortId); }

namespace {
const qv::ColourValue kTimeColour = qv::ColourValue::fromBytes(183, 177, 169);
// Ended and not running today share the grey, so only the state text tells them apart.
qv::ColourValue stateColour(int sortId) {
  if (sortId == C::Activity_Status_Begin) return core::Color::GREEN;
  if (sortId == C::Activity_Status_NotBegin) return core::Color::YELLOW;
  return core::Color::GRAY;
}
}  // namespace

void activityNewLimit::buildRows() {
  // Today's timed rows, with today's stamps and states.
  const Value today = activehallController::getTheActSortData(ConfigManager::getActivityShowData(C::Activity_Type_Limit));
  GameData& game = GameData::instance();
  rows_.clear();
  for (size_t i = 1; i <= today.size(); ++i) {
    const Value r = today.get(static_cast<int64_t>(i));
    if (!r.isTable()) continue;
    Row row;
    row.id = r.get("id").asInt();
    row.link = r.get("link").asInt();
    row.name = std::string(r.get("name").asView());
    // The siege's days depend on the server's open and merge days, not on the table row alone, so
    // its time text is made by a function of its own.
    row.time = row.id == C::kSiegeRow ? activityLimitTexts::siegeTime(r, core::Time::getweekday(), game.getServerStartDay(),
                                                                      game.getServerMergetDay())
                                      : activityLimitTexts::listTime(r);
    row.level = activityLimitTexts::levelText(r.get("level_limit").asInt());
    row.start = r.get("startTamp").asInt();
    row.priority = r.get("priority").asInt();
    // The record already carries today's stamps and state, and selectItem hands it to the detail
    // panel as it is.
    row.record = r;
    row.sortId = static_cast<int>(r.get("sortId").asInt());
    rows_.push_back(std::move(row));
  }
  // The state numbers double as the sort order: running, not begun, ended, not today. A running
  // 20:00 row therefore stands above a 12:00 row that has ended. Within a state the earlier start
  // comes first, then the higher priority, and full ties keep the table's order.
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
    if (a.sortId != b.sortId) return a.sortId < b.sortId;
    if (a.start != b.start) return a.start < b.start;
    return a.priority > b.priority;
  });
}

void activityNewLimit::showRows() {
  // Has to come first, since it creates the lines that the loop fills. The loop runs over lines
  // rather than rows so that a line without a row is hidden.
  layRows(rows_.size());
  for (int i = 1; i <= lines_; ++i) {
    qv::Widget* w = widget("row" + std::to_string(i));
    if (!w) continue;
    const bool shown = static_cast<size_t>(i) <= rows_.size();
    w->setVisible(shown);
    if (!shown) continue;
    const Row& r = rows_[static_cast<size_t>(i - 1)];
    setText(w, "name", r.name);
    setText(w, "time", r.time);
    setText(w, "level", r.level);
    setText(w, "state", stateText(r));
    for (const char* part : {"time", "level"})
      if (qv::Widget* label = w->getChild(part)) label->setTextColour(kTimeColour);
    if (qv::Widget* state = w->getChild("state")) state->setTextColour(stateColour(r.sortId));
  }
  markSelected();
}

void activityNewLimit::selectItem(int index) {
  const bool has = index >= 1 && static_cast<size_t>(index) <= rows_.size();
  // With no rows, or an index out of range, the id becomes 0 and the detail panel is given a nil
  // record in place of the previous row.
  selected_ = has ? rows_[static_cast<size_t>(index - 1)].id : 0;
  markSelected();
  if (detail_) detail_->show(has ? rows_[static_cast<size_t>(index - 1)].record : Value());
}

void activityNewLimit::markSelected() {
  // The lines follow the sort each second; the highlight follows the chosen row.
  for (int i = 1; i <= lines_; ++i)
    if (qv::Widget* w = widget("row" + std::to_string(i)))
      if (qv::Widget* mark = w->getChild("select"))
        mark->setVisible(selected_ != 0 && static_cast<size_t>(i) <= rows_.size() &&
                         rows_[static_cast<size_t>(i - 1)].id == selected_);
}

void activityNewLimit::bindLine(qv::Widget* line, int index) {
  if (!line) return;
  // The click handler captures nothing, so the line's number travels on the widget itself and
  // onLine reads it back from the sender.
  line->setIntParam("row", index);
  line->setTouchEnabled(true);
  bindEvent(line, "Clicked", [](BaseView& v, const qv::EventArgs& e) { static_cast<activityNewLimit&>(v).onLine(e); });
}

void activityNewLimit::layRows(size_t count) {
  auto* list = dynamic_cast<qv::ScrollView*>(widget("rowList"));
  qv::Widget* first = widget("row1");
  // An unchanged row count returns early, which keeps the list's scroll position; otherwise the
  // jump at the end would bring it back to the top.
  if (!list || !first || count == laidRows_) return;
  laidRows_ = count;
  for (; static_cast<size_t>(lines_) < count; ++lines_) {
    qv::Widget* line = first->clone("row" + std::to_string(lines_ + 1));
    list->getInnerContainer()->addChildWidget(line);
    bindLine(line, lines_ + 1);
  }
  // The container is never lower than the list, so a few rows sit at its top and not at its
  // bottom. Positions count up from the bottom: with a step of 50 and 12 rows in a list 400 high,
  // the container is 600, row 1 is centred at 575 and row 2 at 525.
  const float height = std::max(list->getHeight(), kRowStep * static_cast<float>(count));
  list->setInnerContainerSize(engine::Size(list->getWidth(), height));
  for (int i = 1; i <= lines_; ++i)
    if (qv::Widget* w = widget("row" + std::to_string(i)))
      w->setPosition(engine::Vec2(w->getPositionX(), height - kRowStep / 2 - kRowStep * static_cast<float>(i - 1)));
  list->jumpToTop();
}

void activityNewLimit::onLine(const qv::EventArgs& e) { selectItem(static_cast<int>(e.sender->getIntParam("row"))); }

void activityNewLimit::onGo(const qv::EventArgs&) {
  // The way to the chosen row, whatever its state: the server tells when it is not open.
  for (const Row& r : rows_)
    if (r.id == selected_) return followHallLink(r.link);
}

}  // namespace game
