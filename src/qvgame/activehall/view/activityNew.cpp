/*
 * Draws the hall's daily page: a sorted list of at most eight activities, two progress bars and
 * the chests above them. Opening the page and a liveness change both repaint the bars and the
 * list; opening also sets the chest icons and the final chest's caption. The sorted list stays in
 * rows_, where a row's button finds its entry through the index given to it in ctor. The main
 * bar's fill carries updateAward as its callback, so chest states are drawn by way of setProValue.
 * A pressed chest asks the controller for its state again before it claims, refuses or shows the
 * item.
 */
#include "qvgame/activehall/view/activityNew.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/WidgetKit.h"
#include "platform/qv/Widgets.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/activehall/view/activehallViews.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activehall.view.activityNew", activityNew);
CLIENT_REGISTER_UI("activityNew", {.filename = "qvgame.activehall.view.activityNew", .ctrl = "activehallController"});

namespace {
using core::Value;
namespace C = activehallConst;
namespace MT = GameConsts::MODULE_TYPE;
using Hall = activehallController;

// The main bar's six sections, one per chest below the final one.
const std::vector<double> kSectionShares = {0.11, 0.17, 0.165, 0.165, 0.17, 0.2};
// Stands in for a chest whose prize row gives no positive item type, so its icon and tip still
// have an item to show.
constexpr int64_t kUnknownChestItem = 3030090;

// The points at which the main bar's sections end, one per tier below the last. The count has to
// match kSectionShares, since the two lists go to WidgetKit as a pair.
std::vector<double> sectionEnds() {
  std::vector<double> ends;
  for (int tier = 1; tier < C::kChestCount; ++tier) ends.push_back(static_cast<double>(Hall::chestNeed(tier)));
  return ends;
}
void setText(qv::Widget* parent, const char* name, const std::string& t) {
  if (qv::Widget* w = parent ? parent->getChild(name) : nullptr) w->setText(t);
}
}  // namespace

void activityNew::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/activityNew.ui"); }

// Takes the same ends and weights that setProValue gives the animated fill; change the two
// together or they will disagree.
double activityNew::mainBarShare(double points) {
  return core::WidgetKit::sectionShare(sectionEnds(), kSectionShares, points);
}

double activityNew::finalBarShare(double points) {
  // With needs of 100 and 150, 120 points give (120 - 100) / 50 = 0.4. Points under the sixth tier
  // give 0, points past the last one 1.
  const double from = static_cast<double>(Hall::chestNeed(C::kChestCount - 1));
  const double to = static_cast<double>(Hall::chestNeed(C::kChestCount));
  // Equal needs would divide by zero below, so the bar is then either empty or full.
  if (to <= from) return points >= to ? 1 : 0;
  return std::clamp((points - from) / (to - from), 0.0, 1.0);
}

int64_t activityNew::progressOf(const Value& activityRow) {
  return Hall::taskProgress(ConfigManager::getLivenessData(activityRow.get("liveness_id")));
}

// An unfinished row with id 7 gets 70, a finished one 1070. Unfinished rows come first as long as
// the ids in the list lie less than 100 apart: a finished id 1 and an unfinished id 101 both give
// 1010.
int64_t activityNew::sortKey(const Value& activityRow) {
  const Value task = ConfigManager::getLivenessData(activityRow.get("liveness_id"));
  const bool done = progressOf(activityRow) >= task.get("condtion").asInt();
  return activityRow.get("id").asInt() * 10 + (done ? 1000 : 0);
}

int64_t activityNew::chestItem(int tier) {
  const int64_t item = ConfigManager::getLivenessPrizeData(Value(int64_t{tier})).get("itemtype").asInt();
  return item > 0 ? item : kUnknownChestItem;
}

void activityNew::ctor(const ViewOptions&) {
  for (int i = 1; i <= kRows; ++i)
    if (qv::Widget* line = widget("row" + std::to_string(i)))
      if (qv::Widget* b = line->getChild("enterBtn")) {
        // The index is the row's place on the page, counted from 1, not the activity's id; onGo
        // turns it into an entry of rows_.
        b->setIntParam("index", i);
        bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs& e) { static_cast<activityNew&>(v).onGo(e); });
      }
  // Every chest carries its tier, the final one too.
  for (int i = 1; i <= C::kChestCount; ++i)
    if (qv::Widget* b = widget("item" + std::to_string(i))) {
      b->setIntParam("index", i);
      bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs& e) { static_cast<activityNew&>(v).onClickBox(e); });
    }
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    // Changes of other modules leave the page alone, which also keeps them from restarting the
    // bar's fill.
    if (type != MT::MODULE_TYPE_LIVENESS && type != MT::MODULE_TYPE_LIVENESS_CTL) return;
    selectedPageType();
    setProValue();
  });
}

void activityNew::active(const ViewArgs&) {
  if (Hall* c = Hall::instance()) c->setFinishFlag(false);
  setProValue();
  selectedPageType();
  // Icons and caption come from settings and not from today's points, so the change handler in
  // ctor has no need to repeat this step.
  initAward();
}

// ---------------------------------------------------------------- the list

void activityNew::selectedPageType() {
  std::vector<Value> rows;
  const Value today = ConfigManager::getActivityShowData(C::Activity_Type_Daily);
  // Settings tables count from 1, hence the loop from 1 up to and including size().
  for (size_t i = 1; i <= today.size(); ++i) {
    const Value r = today.get(static_cast<int64_t>(i));
    // An activity without a liveness row is dropped here, because the sort and fillEntry both read
    // its need from that row.
    if (r.isTable() && ConfigManager::getLivenessData(r.get("liveness_id")).isTable()) rows.push_back(r);
  }
  // Equal keys keep the order of the settings.
  std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) { return sortKey(a) < sortKey(b); });
  // The cut comes after the sort, so the rows lost are the last in order, finished ones before
  // unfinished ones.
  if (rows.size() > static_cast<size_t>(kRows)) rows.resize(kRows);
  // Stored before the lines are drawn: line i always shows rows_[i - 1], the entry its button will
  // follow.
  rows_ = std::move(rows);
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* line = widget("row" + std::to_string(i));
    if (!line) continue;
    const bool shown = static_cast<size_t>(i) <= rows_.size();
    line->setVisible(shown);
    if (shown) fillEntry(line, i, rows_[static_cast<size_t>(i - 1)]);
  }
}

void activityNew::fillEntry(qv::Widget* line, int, const Value& row) {
  const Value task = ConfigManager::getLivenessData(row.get("liveness_id"));
  const int64_t need = task.get("condtion").asInt();
  const int64_t p = progressOf(row);
  setText(line, "name", std::string(task.get("name").asView()));
  setText(line, "provalue", std::to_string(p) + "/" + std::to_string(need));
  const std::string desc(row.get("desc").asView());
  // Rows without a description or a positive exp fall back to fixed texts, so neither label is
  // left blank.
  setText(line, "dest", desc.empty() ? "经验" : desc);
  const int64_t exp = task.get("exp").asInt();
  setText(line, "add", exp > 0 ? std::to_string(exp) : "10");
  if (qv::Widget* icon = line->getChild("icon")) icon->setPicture("icon/main/" + std::string(row.get("liveness_icons").asView()));
  // The same comparison as in sortKey, so a row that sorts as finished also has its button
  // disabled.
  if (qv::Widget* b = line->getChild("enterBtn")) setWidgetEnabled(b, p < need);
}

void activityNew::onGo(const qv::EventArgs& e) {
  const size_t i = static_cast<size_t>(e.sender->getIntParam("index"));
  // A negative index becomes a huge size_t in the cast above and fails the upper check; index 0
  // fails the lower one.
  if (i < 1 || i > rows_.size()) return;
  followHallLink(rows_[i - 1].get("link").asInt());
}

// ---------------------------------------------------------------- bars and chests

void activityNew::setProValue() {
  const double points = static_cast<double>(Hall::livenessPoints());
  if (qv::Widget* w = widget("s_curValue")) w->setText(std::to_string(Hall::livenessPoints()));
  core::WidgetKit::SectionPro pro;
  pro.proValues = sectionEnds();
  pro.proRate = kSectionShares;
  pro.curValue = points;
  pro.proBar = widget("s_proBar");
  // The chests are redrawn through this callback, not directly, whenever there is a bar to fill.
  pro.callFunc = [this] { updateAward(); };
  // Only the latest fill runs; the page's timers end with the page.
  if (pro.proBar) {
    auto old = autoTimes.find(pro.proBar);
    // A second fill on the same bar would otherwise run beside the first, for instance when
    // liveness changes during the opening fill.
    if (old != autoTimes.end()) core::TimerManager::instance().removeTimer(old->second);
    autoTimes[pro.proBar] = core::WidgetKit::setSectionPro(pro);
  } else {
    // Without the bar no fill exists to call back, so the chests are drawn at once.
    updateAward();
  }
  // The widget counts from 0 to 100, so a share of 0.4 becomes 40. The cast yields null for a
  // missing widget as well as for one of another type.
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_proBar2"))) bar->setValue(finalBarShare(points) * 100);
}

void activityNew::updateAward() {
  for (int i = 1; i <= C::kChestCount; ++i) {
    qv::Widget* box = widget("item" + std::to_string(i));
    if (!box) continue;
    qv::Widget* red = box->getChild("red");
    qv::Widget* get = box->getChild("get");
    qv::Widget* select = box->getChild("select");
    if (!red || !get || !select) continue;
    // Everything is switched off first and the state then turns on what it needs, so a chest that
    // goes from claimable to claimed loses its badge and pulse.
    red->setVisible(false);
    get->setVisible(false);
    select->setVisible(false);
    core::Badges::stopFlashEffect(select);
    switch (Hall::chestState(i)) {
      case Hall::Chest::Claimed: get->setVisible(true); break;
      case Hall::Chest::Claimable:
        red->setVisible(true);
        select->setVisible(true);
        core::Badges::runFlashEffect(select, 1.2f, 1.2f, true);
        break;
      case Hall::Chest::Locked: break;
    }
    if (qv::Widget* need = widget("proValue" + std::to_string(i))) need->setText(std::to_string(Hall::chestNeed(i)));
  }
}

void activityNew::initAward() {
  // Stops before the final chest, whose icon is not set here; the caption below tells the points
  // it needs.
  for (int i = 1; i < C::kChestCount; ++i)
    if (qv::Widget* box = widget("item" + std::to_string(i)))
      if (qv::Widget* icon = box->getChild("icon")) core::AwardFormats::setItemIcon(icon, chestItem(i));
  if (qv::Widget* dest = widget("s_dest"))
    dest->setText("活跃度达到 " + std::to_string(Hall::chestNeed(C::kChestCount)) + "可开启每日终极宝箱");
}

void activityNew::onClickBox(const qv::EventArgs& e) {
  const int tier = static_cast<int>(e.sender->getIntParam("index"));
  activehallController* c = activehallController::instance();
  // The controller is needed to claim, and the tier is checked because chestState and chestItem
  // take it as it comes.
  if (!c || tier < 1 || tier > C::kChestCount) return;
  switch (Hall::chestState(tier)) {
    case Hall::Chest::Locked: TipController::instance().showItemTips(chestItem(tier)); break;
    case Hall::Chest::Claimed: TipController::instance().showTip("每天只能领取1次"); break;
    // Nothing is redrawn here; the chest keeps its look until updateAward runs again.
    case Hall::Chest::Claimable: c->takeActivePrize(tier); break;
  }
}

}  // namespace game
