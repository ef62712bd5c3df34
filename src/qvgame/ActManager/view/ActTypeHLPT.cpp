/*
 * Turns pushed records into lit pieces, a prize list and a counter, and turns a touch into a
 * request for one piece. The touch handler converts the position to the panel's own coordinates,
 * touchAt finds the sector with pieceAt, and the answer comes back as a push. Between pushes
 * old_idx remembers the last prize row, so _updateViewInfo can tell a new win from a repeated
 * record.
 */
#include "qvgame/ActManager/view/ActTypeHLPT.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeHLPT", ActTypeHLPT);
CLIENT_REGISTER_UI("ActTypeHLPT", {.filename = "qvgame.ActManager.view.ActTypeHLPT", .ctrl = "ActManagerController"});

using core::Value;

// atan2 counts anticlockwise from the right; taking off 90 and subtracting from 360 makes it
// clockwise from the top, with y upwards. A point straight right gives 90 degrees, 90 / 360 * 7 =
// 1.75, so piece 2; straight left gives 270, 5.25, so piece 6. The exact centre counts as straight
// right, and min keeps the result at 7 or below.
int ActTypeHLPT::pieceAt(double dx, double dy) {
  const double angle = std::atan2(dy, dx) * 180.0 / M_PI - 90;
  const double a = std::fmod(std::fmod(360 - angle, 360) + 360, 360);
  return std::min(7, static_cast<int>(std::floor(a / 360 * 7)) + 1);
}

void ActTypeHLPT::active(const ViewArgs& a) {
  BaseActView2::active(a);
  // With old_idx at -1 the first push only sets the starting point and announces nothing.
  select_idx = old_idx = -1;
  core::TimerManager::instance().removeTimer(clock_);
  std::weak_ptr<BaseView> weak = weak_from_this();
  clock_ = core::TimerManager::instance().addTimer(
      [weak](double) {
        if (auto v = std::dynamic_pointer_cast<ActTypeHLPT>(weak.lock())) v->cutDownTime();
      },
      1.0);
  pushed_ = false;
  if (qv::Widget* mid = widget("midPanel")) {
    mid->setTouchEnabled(true);
    bindEvent(mid, "Clicked", [](BaseView& v, const qv::EventArgs& e) {
      auto& page = static_cast<ActTypeHLPT&>(v);
      qv::Widget* panel = page.widget("midPanel");
      const engine::Vec2 p = panel->convertToNodeSpace(e.position);
      page.touchAt(p.x, p.y);
    });
  }
}

void ActTypeHLPT::deactive() {
  select_idx = old_idx = -1;  // no stale prize pops up when shown again
  BaseActView2::deactive();
}

void ActTypeHLPT::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (!pushed_ || !mgr) return;
  if (qv::Widget* t = widget("act_time2")) t->setText(mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeHLPT::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  mix_ = record;
  pushed_ = true;
  cutDownTime();
  const Value rows = record.get("configData"), tabs = record.get("getTabs");
  const int64_t remain = record.get("remain").asInt(0);
  const int64_t nRows = rows.isTable() ? static_cast<int64_t>(rows.size()) : 0;
  std::set<int64_t> won;
  lit_ = 0;
  // A value above 0 is the number of the prize row that the piece revealed, and 0 is unlit. If
  // piece 1 holds 3, the piece is lit and prize 3 gets its mark below. Unlit pieces glow only
  // while lights remain.
  for (int64_t i = 1; i <= 7; ++i) {
    const int64_t v = tabs.get(i).asInt(0);
    if (qv::Widget* piece = widget("item_" + std::to_string(i))) {
      piece->setGrey(v <= 0);
      piece->setTouchEnabled(v <= 0);
    }
    if (qv::Widget* glow = widget("light_" + std::to_string(i))) glow->setVisible(v <= 0 && remain > 0);
    if (v > 0) {
      won.insert(v);
      ++lit_;
    }
  }
  select_idx = record.get("select_idx").asInt(-1);
  // A change from 2 to 5 announces row 5, and so does a change from 0. A repeated index or a
  // previous -1 stays silent, so pushes for other reasons do not show the prize again.
  if (select_idx > 0 && select_idx != old_idx && old_idx != -1) {
    const Value row = rows.get(select_idx);
    if (row.isTable())
      if (BagController* bag = BagController::instance())
        bag->synchro_item_num(Value(), 0, row.get("prize_item").get(int64_t{1}).asInt(), row.get("prize_num").get(int64_t{1}).asInt(1));
  }
  old_idx = select_idx;
  qv::Widget* num = widget("lab_num");
  qv::Widget* times = widget("lab_times");
  qv::Widget* rc = widget("rcNum");
  if (lit_ < nRows) {
    if (num) num->setText("可点亮拼图次数：");
    // The number shown is capped at the number of prize rows: 9 lights with 7 rows read as 7.
    if (times)
      times->setText(std::string("<font color='") + (remain > 0 ? "#00ff00" : "#ff0000") + "'>" +
                     std::to_string(std::min(remain, nRows)) + "</font>");
    if (rc) rc->setText("今日累计充值：" + std::to_string(FestivalController::getDayChargeRMB()) + "元");
  } else {
    if (num) num->setText("已点亮所有拼图");
    if (times) times->setText("");
    if (rc) rc->setText("已领取所有奖励");
  }
  for (int64_t k = 1; k <= 7; ++k) {
    qv::Widget* entry = widget("prize_" + std::to_string(k));
    if (!entry) continue;
    const Value row = rows.get(k);
    entry->setVisible(row.isTable());
    if (!row.isTable()) continue;
    set_item_view(entry, row.get("prize_item").get(int64_t{1}).asInt(), row.get("prize_num").get(int64_t{1}).asNumber(1), true);
    if (qv::Widget* got = entry->getChild("get")) got->setVisible(won.count(k) != 0);
  }
}

void ActTypeHLPT::touchAt(float x, float y) {
  // Before the first push mix_ is empty, so remain reads 0 and the touch ends in the tip.
  if (mix_.get("remain").asInt(0) <= 0) return TipController::instance().showTip("点亮次数不足");
  const int piece = pieceAt(x - kCentreX, y - kCentreY);
  ActManagerController* mgr = ActManagerController::instance();
  const int64_t module = mgr ? mgr->getCurMoudleIndex() : 0;
  // The record may name its own event in claimId; otherwise the page's default is used.
  const int64_t event = mix_.get("claimId").asInt(ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE2);
  core::Network::instance().sendMsg(std::string_view("executeSpecialEvent"),
                                    {Value(event), Value(module), Value(int64_t{piece}), Value("")});
}

void ActTypeHLPT::dtor() {
  // deactive() leaves the clock running, so it has to be stopped here.
  core::TimerManager::instance().removeTimer(clock_);
  clock_ = core::kNoTimer;
}

}  // namespace game
