/*
 * Runs the lottery wheel from the server's records. The start button only sends a request; the
 * arrow moves when a changed lottery record reaches onLottery(), which looks for a new draw and
 * passes it to spin(). After the turn and a delay, report() hands over the prize and redraws the
 * wheel. Until then the draw waits in pending_, while the tiles and marks stay as they were.
 */
#include "qvgame/tower/view/TttTurntable.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "platform/qv/Actions.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tower.view.TttTurntable", TttTurntable);
CLIENT_REGISTER_UI("TttTurntable", {.filename = "qvgame.tower.view.TttTurntable", .ctrl = "fubenController",
                                    .order = core::UI_ORDER_FRAME + 1});

namespace {
using core::Value;
constexpr int64_t kTower = GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER;
constexpr int64_t kLottery = GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER_GAMBING;
int64_t keyOf(int64_t type, int64_t key) { return MainPlayData::instance().getModuleData(type).get(key).asInt(0); }
constexpr int64_t kFirstItemType = 1000;  // below: currencies, shown by their own counters
}  // namespace

void TttTurntable::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/TttTurntable.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", bind(&TttTurntable::onClose)}, {"startBtn", bind(&TttTurntable::onStart)}});
}

tower::Record TttTurntable::record() {
  tower::Record r{};
  for (int64_t k = 1; k <= tower::SLOTS; ++k) r[static_cast<size_t>(k - 1)] = keyOf(kLottery, k);
  return r;
}

int64_t TttTurntable::canChouJinagCnt() const {
  return tower::drawsLeft(keyOf(kTower, tower::KEY_HIGHEST), keyOf(kLottery, tower::KEY_DRAWS_USED));
}

void TttTurntable::active(const ViewArgs& args) {
  BaseView::active(args);
  // Taken before the handler is added, so slots already drawn when the window opens are not
  // mistaken for new draws.
  lottery_.snapshot(record());
  loadCycle(true);
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    if (type == kLottery) onLottery();
    // The highest floor is in this record and decides how many draws are left.
    if (type == kTower) loadCycle(true);
  });
}

void TttTurntable::deactive() {
  // The timer's callback uses this view, so it must not outlive the closing; the unreported draw
  // is dropped with it.
  if (reportTimer_ != core::kNoTimer) killTimer(reportTimer_);
  reportTimer_ = core::kNoTimer;
  pending_.reset();
  BaseView::deactive();
}

void TttTurntable::loadCycle(bool redraw) {
  prizes_ = tower::cyclePrizes(tower::cycleOf(keyOf(kLottery, tower::KEY_DRAWS_USED)));
  if (qv::Widget* c = widget("countTxt")) c->setText("幸运次数：" + std::to_string(canChouJinagCnt()));
  // Without redraw only the prizes and the counter change, so the tiles and marks do not give away
  // the result during the spin.
  if (!redraw) return;
  const tower::Record r = record();
  for (int64_t s = 1; s <= tower::SLOTS; ++s) {
    qv::Widget* slot = widget("slot" + std::to_string(s));
    auto it = prizes_.find(s);
    if (!slot || it == prizes_.end()) continue;
    ItemTiles::drawAward(*this, slot, it->second.item, it->second.count);
  }
  // The got marks: each key of the cycle's record marks the slot it holds.
  for (int64_t k = 1; k <= tower::SLOTS; ++k)
    if (qv::Widget* m = widgetAt("slot" + std::to_string(k) + "/mark")) m->setVisible(false);
  // Keys are not slots: if key 1 holds 7, slot 7 is marked. All marks are cleared first, so those
  // of a finished cycle vanish.
  for (int64_t k = 1; k <= tower::SLOTS; ++k)
    if (const int64_t got = r[static_cast<size_t>(k - 1)]; got > 0)
      if (qv::Widget* m = widgetAt("slot" + std::to_string(got) + "/mark")) m->setVisible(true);
}

void TttTurntable::onLottery() {
  if (auto d = lottery_.detect(record(), keyOf(kLottery, tower::KEY_DRAWS_USED))) spin(*d);
  loadCycle(false);
}

void TttTurntable::spin(const tower::Lottery::Draw& d) {
  qv::Widget* arrow = widget("arrow");
  qv::Widget* start = widget("startBtn");
  if (start) setWidgetEnabled(start, false);
  pending_ = d;
  const float turn = static_cast<float>(tower::spinTurn(arrow ? arrow->getRotation() : 0.0, d.slot));
  auto done = [this, start] {
    if (start) setWidgetEnabled(start, true);
    // Replaces a report still waiting from an earlier spin, so only one timer runs.
    if (reportTimer_ != core::kNoTimer) killTimer(reportTimer_);
    reportTimer_ = setTimer(kReportDelay, [this](BaseView&, double) {
      // Killed on its first call, which makes the timer fire once.
      killTimer(reportTimer_);
      reportTimer_ = core::kNoTimer;
      report();
    });
  };
  // Without an arrow the report still follows, after the delay alone.
  if (!arrow) return done();
  // Also drops an earlier turn's callback. The new turn was computed from the present angle, so it
  // still ends on the slot.
  arrow->stopAllActions();
  arrow->runAction(qv::Sequence::create({qv::RotateBy::create(static_cast<float>(kSpinTime), turn), qv::CallFunc::create(done)}));
}

void TttTurntable::report() {
  if (!pending_) return;
  const tower::Prize p = pending_->prize;
  pending_.reset();
  lastReported_ = p;
  // Type 1000 itself is not passed to the bag, only those above it.
  if (p.item > kFirstItemType)
    if (BagController* bag = BagController::instance()) bag->synchro_item_num(Value(), 0, p.item, p.count);
  loadCycle(true);
}

void TttTurntable::onStart(const qv::EventArgs&) {
  // Checked here before sending, so no request goes out when no draws are left.
  if (canChouJinagCnt() <= 0) return TipController::instance().showTip("幸运次数不足");
  core::Network::instance().sendMsg("monster_tower_gambing", {});
}

}  // namespace game
