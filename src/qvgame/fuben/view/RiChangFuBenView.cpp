/*
 * Shows the material dungeons as rows with one ticked, and starts either the ticked one's entry
 * window or a single sweep over them all. active loads maps_, draws the rows and starts the clock;
 * later dungeon events redraw the rows in place. selected_ is a place in maps_ counted from 1, set
 * by a tap or by the first row drawn with entries left. tickClock also supplies the price and
 * discount that onSweep quotes, so it has to run before a sweep is priced.
 */
#include "qvgame/fuben/view/RiChangFuBenView.h"

#include <algorithm>

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/FuBenEnterView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/task/taskController.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.RiChangFuBenView", RiChangFuBenView);
CLIENT_REGISTER_UI("RiChangFuBenView", {.filename = "qvgame.fuben.view.RiChangFuBenView", .ctrl = "fubenController",
                                        .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr float kRowHeight = 56;
// Green only when ok is true; otherwise the text is red.
std::string green(const std::string& t, bool ok) {
  return std::string("<font color = '") + (ok ? "#00FF00" : "#FF0000") + "'>" + t + "</font>";
}
}  // namespace

void RiChangFuBenView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/richangFubenView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&RiChangFuBenView::onClose)},
                                            {"enterBtn", bind(&RiChangFuBenView::onEnter)},
                                            {"btn_saodang", bind(&RiChangFuBenView::onSweep)}});
}

// Works out the same figure as the entry window's redraw, so a change to the rule belongs in both.
// With 2 entries a day, 1 extra and 1 used, 2 are left.
int64_t RiChangFuBenView::entriesLeft(int64_t mapId) {
  const Value row = ConfigManager::getFbMapData(L(mapId));
  const int64_t total = row.get("times").asInt() + fubenController::daily().vipExtra("cailiaofb_times");
  fubenController* fb = fubenController::instance();
  const auto rec = fb ? fb->model().record(mapId) : std::nullopt;
  return std::max<int64_t>(0, total - (rec ? rec->times : 0));
}

// Only adds up; nothing is sent or stored. Two dungeons with 2 and 3 entries left, each asking 1
// of the same scroll, at price 10 give counts {2, 3}, total 5, 5 scrolls and 50 diamonds.
RiChangFuBenView::SweepAll RiChangFuBenView::sweepAll(const std::vector<int64_t>& maps, int64_t price) {
  SweepAll out;
  for (int64_t map : maps) {
    const int64_t left = entriesLeft(map);
    if (left <= 0) continue;
    const Value row = ConfigManager::getFbMapData(L(map));
    // maps and counts grow together, so the same index in both means the same dungeon; the sweep
    // request relies on that pairing.
    out.maps.push_back(map);
    out.counts.push_back(left);
    out.total += left;
    // The scrolls asked are the dungeons' own entry items.
    if (const int64_t item = row.get("req_item").asInt(), need = row.get("req_numbers").asInt(); item > 0 && need > 0)
      out.scrolls[item] += left * need;
  }
  // Every entry swept costs the grade's price.
  out.diamonds = out.total * price;
  return out;
}

void RiChangFuBenView::active(const ViewArgs& args) {
  BaseView::active(args);
  maps_ = fubenController::daily().maps(1);
  if (qv::Widget* t = widget("title")) t->setText("日常副本");
  for (size_t i = 0; i < maps_.size(); ++i) drawRow(i);
  addGlobalEventHandler(core::Event::FuBenInfoChange, [this](const Value&) {
    for (int64_t map : maps_) updateInfo(map);
  });
  // Run once directly, so the grade, countdown and price are there without waiting for the timer.
  tickClock();
  clock_ = setTimer(1.0, [](BaseView& v, double) { static_cast<RiChangFuBenView&>(v).tickClock(); });
}

void RiChangFuBenView::deactive() {
  // The id is reset after the kill, so a second deactive does not kill a timer that is already
  // gone.
  if (clock_ != core::kNoTimer) killTimer(clock_);
  clock_ = core::kNoTimer;
  BaseView::deactive();
}

void RiChangFuBenView::tickClock() {
  const Value rows = ConfigManager::getTaskStepData(2).get(kClockTask);
  const taskController::Stage stage = taskController::getTheStage(rows);
  const Value row = rows.get(stage.index);
  qv::setNumberText(widget("grade"), qv::numberfont::kStage, "j" + std::to_string(stage.index));
  if (qv::Widget* box = widget("timeBox")) {
    // The last grade has no next one to count down to, so the box is hidden.
    box->setVisible(!stage.isMax);
    if (!stage.isMax)
      if (qv::Widget* t = box->getChild("time")) {
        const auto [h, m] = taskController::getTheFMGTimeStrByType(row);
        t->setText("距下一阶段：" + std::to_string(h) + "小时" + std::to_string(m) + "分");
      }
  }
  // grade_ starts at 0, so the first tick that finds another index fills in discount and price.
  // Later ticks touch them only when the grade moves on, which also updates an open window.
  if (stage.index != grade_) {
    grade_ = stage.index;
    discount_ = row.get("discount").asNumber();
    price_ = row.get("gold").asInt();
    if (qv::Widget* d = widget("discount")) d->setText(row.get("discount").toText() + "折");
  }
}

// Builds the row's widgets on the first call and afterwards refreshes only the text and the tick.
// The tap handler is thus bound once per row, however often the row is redrawn.
void RiChangFuBenView::drawRow(size_t place) {
  qv::Widget* holder = widget("fbList");
  if (!holder || place >= maps_.size()) return;
  const std::string name = "row" + std::to_string(place + 1);
  qv::Widget* r = holder->getChild(name);
  if (!r) {
    r = holder->createChild(name, "Widget");
    // Rows are 50 high at a step of 56, which leaves a gap of 6. In a holder 300 high their
    // centres lie at 272, 216 and so on downwards.
    r->setSize(holder->getWidth() - 20, kRowHeight - 6);
    // Children are placed from the holder's lower left corner by their centres.
    r->setPosition({holder->getWidth() / 2, holder->getHeight() - kRowHeight / 2 - kRowHeight * static_cast<float>(place)});
    r->setTouchEnabled(true);
    qv::Widget* cb = r->createChild("cb1", "Checkbox");
    cb->setSize(40, 40);
    // The row takes the touch: the box only shows the choice.
    cb->setTouchEnabled(false);
    cb->setPosition({30, (kRowHeight - 6) / 2});
    qv::Widget* t = r->createChild("text", "RichText");
    t->setSize(r->getWidth() - 80, 34);
    t->setPosition({40 + (r->getWidth() - 80) / 2, (kRowHeight - 6) / 2});
    const int at = static_cast<int>(place) + 1;
    auto pick = [at](BaseView& v, const qv::EventArgs&) { static_cast<RiChangFuBenView&>(v).select(at); };
    bindEvent(r, "Clicked", pick);
  }
  const int64_t map = maps_[place];
  const Value row = ConfigManager::getFbMapData(L(map));
  const int64_t left = entriesLeft(map);
  const std::string count = core::AwardFormats::setTextColorExp(std::to_string(left), left > 0).value_or(std::to_string(left));
  r->getChild("text")->setText("<font font-size = '19' color='#ffdd3f'>" + row.get("map_name").toText() + "</font>  " +
                               row.get("map_background").toText() + "  (剩" + count + "次)");
  // If row 1 has no entries and row 2 has some, row 2 gets the tick. Once a row is chosen, running
  // out of entries does not move the tick.
  if (left > 0 && selected_ == 0) select(static_cast<int>(place) + 1);
  else if (auto* box = dynamic_cast<qv::Checkbox*>(r->getChild("cb1"))) box->setChecked(selected_ == static_cast<int>(place) + 1);
}

void RiChangFuBenView::updateInfo(int64_t mapId) {
  for (size_t i = 0; i < maps_.size(); ++i)
    if (maps_[i] == mapId) drawRow(i);
}

// A place outside the list leaves the choice as it was. Every existing row's box is set, which
// unticks the former choice; rows not built yet get their state from drawRow.
void RiChangFuBenView::select(int place) {
  qv::Widget* holder = widget("fbList");
  if (!holder || place < 1 || static_cast<size_t>(place) > maps_.size()) return;
  selected_ = place;
  for (size_t i = 0; i < maps_.size(); ++i)
    if (qv::Widget* r = holder->getChild("row" + std::to_string(i + 1)))
      if (auto* box = dynamic_cast<qv::Checkbox*>(r->getChild("cb1"))) box->setChecked(static_cast<int>(i) + 1 == place);
}

void RiChangFuBenView::onEnter(const qv::EventArgs&) {
  // Nothing is chosen when no dungeon had entries left and no row was tapped.
  if (selected_ == 0) return TipController::instance().showTip("请选择副本");
  if (fubenController* fb = fubenController::instance()) fb->showFuben(selected_);
}

void RiChangFuBenView::onSweep(const qv::EventArgs&) {
  auto& tips = TipController::instance();
  if (!FuBenEnterView::askSweepPrivilege()) return;
  const SweepAll all = sweepAll(maps_, price_);
  if (all.maps.empty()) return tips.showTip("没有可扫荡次数");
  BagController* bag = BagController::instance();
  int64_t held = 0, needed = 0;
  for (const auto& [item, need] : all.scrolls) {
    const int64_t have = bag ? bag->getItemCount(item) : 0;
    // Stops at the first item that falls short and offers just the difference: 3 held of 5 needed
    // asks for 2. Further short items come up on the next press.
    if (have < need) return tips.showQuickBuyTips(item, static_cast<int>(need - have));
    // Sums over all the items, for one line of text. That line is drawn green without a test,
    // since a shortage has already returned above.
    held += have;
    needed += need;
  }
  const auto gold = static_cast<int64_t>(MainPlayData::instance().attr("gold").asNumber());
  const std::string text = "一键扫荡次数：" + std::to_string(all.total) + "<br/>消耗副本卷轴：" +
                           green(std::to_string(held) + "/" + std::to_string(needed), true) + "<br/>消耗钻石数量：" +
                           green(std::to_string(gold) + "/" + std::to_string(all.diamonds), gold >= all.diamonds);
  // The callback sends these copies, so the request matches the counts shown even if the records
  // change while the dialog is open.
  const std::vector<int64_t> maps = all.maps, counts = all.counts;
  const int dialog = tips.showConfirm("提示", text, "确定", "取消", [maps, counts] {
    if (fubenController* fb = fubenController::instance()) fb->sweep(fubenController::kSweepList, maps, counts);
  }, nullptr);
  // Needs the id showConfirm returns, so it can only follow that call.
  tips.showSaleImg(dialog, discount_);
}

}  // namespace game
