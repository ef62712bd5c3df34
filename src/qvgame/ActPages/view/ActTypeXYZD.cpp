/*
 * Redraws the eggs, tasks and points from each record and turns clicks into requests. A click
 * changes nothing in the stored record: onEgg and onTask check the last one, send, and leave the
 * new state to the next _updateViewInfo. The cost text and prize tiles are filled once per
 * activation, while tasks and eggs are redrawn with each record.
 */
#include "qvgame/ActPages/view/ActTypeXYZD.h"

#include "core/UIDefine.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/TilePool.h"
#include "core/utils/Common.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXYZD", ActTypeXYZD);
CLIENT_REGISTER_UI("ActTypeXYZD", {.filename = "qvgame.ActPages.view.ActTypeXYZD", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

// Fills one placeholder: the first %s wherever it stands, or the first %d if there is no %s.
// "Recharge %d" with 100 becomes "Recharge 100", and a text without either comes back unchanged.
std::string ActTypeXYZD::taskText(const std::string& desc, int64_t target) {
  if (desc.empty()) return "";
  const size_t at = desc.find("%s") != std::string::npos ? desc.find("%s") : desc.find("%d");
  if (at == std::string::npos) return desc;
  return desc.substr(0, at) + std::to_string(target) + desc.substr(at + 2);
}

void ActTypeXYZD::ctor(const ViewOptions&) {
  for (int i = 1; i <= kEggs; ++i)
    if (qv::Widget* egg = widget("eggItem_" + std::to_string(i))) {
      egg->setIntParam("index", i);
      bindEvent(egg, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYZD&>(v).onEgg(i); });
    }
}

void ActTypeXYZD::active(const ViewArgs& args) {
  BaseActView2::active(args);
  initView();
  // Makes the first record after each activation redraw the cost line and the prize tiles.
  setUp_ = false;
  record_ = Value();
  bindEvent(widget("s_helpBtn"), "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(242)); });
  for (int k = 1; k <= kTasks; ++k)
    if (qv::Widget* row = widget("task" + std::to_string(k)))
      bindEvent(row->getChild("enterBtn"), "Clicked", [k](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYZD&>(v).onTask(k); });
}

void ActTypeXYZD::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (isnil() || actType == 0 || !mgr) return;
  K::setText(widget("timeDesc"), mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeXYZD::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Has to come before the prize lookups below, which read configData in the form K::single
  // returns.
  configData = K::single(configData);
  record_ = record;
  const int64_t cost = record.get("eachCost").asInt(0), lucky = record.get("lucky").asInt(0);
  if (!setUp_) {
    setUp_ = true;
    K::setText(widget("s_tipsLab"), "每次砸蛋消耗<font color='#00ff00'>" + std::to_string(cost) + "</font>点幸运值");
    for (int i = 1; i <= kPrizes; ++i) {
      qv::Widget* t = widget("up_" + std::to_string(i));
      const auto [item, n] = K::prizeAt(configData, i);
      if (!t) continue;
      t->setVisible(item > 0);
      set_item_view(t, item, static_cast<double>(n), false);
    }
  }
  K::setText(widget("s_numLab"), K::colored(std::to_string(lucky), lucky >= cost));
  for (int k = 1; k <= kTasks; ++k) drawTask(k);
  for (int i = 1; i <= kEggs; ++i) {
    qv::Widget* egg = widget("eggItem_" + std::to_string(i));
    if (!egg) continue;
    // Entry i holds the index of the prize egg i gave, with 0 for an egg still whole. If entry 3
    // is 5, egg 3 hides its shell and shows prize 5; if that prize has no item, the tile is reset
    // but still shown.
    const int64_t p = K::listInt(record.get("itemIdxs"), i);
    qv::Widget* face = egg->getChild("bg_2");
    qv::Widget* whole = egg->getChild("bg_1");
    const auto [item, n] = K::prizeAt(configData, p);
    if (face) {
      if (p > 0 && item > 0) set_item_view(face, item, static_cast<double>(n), false);
      else core::TilePool::resetTheItem(face);
      face->setVisible(p > 0);
    }
    if (whole) whole->setVisible(p <= 0);
  }
}

void ActTypeXYZD::drawTask(int k) {
  qv::Widget* row = widget("task" + std::to_string(k));
  if (!row) return;
  const Value t = record_.get("taskDatas").get(int64_t{k});
  row->setVisible(t.isTable());
  if (!t.isTable()) return;
  const int64_t target = t.get("task").get("req").asInt(0), num = t.get("num").asInt(0);
  // State 1 is claimable, 2 sends the player to the task and 3 is claimed. A missing state counts
  // as 2, and a number outside 1 to 3 takes the text of 2, which keeps the lookup inside the
  // array.
  const int state = static_cast<int>(t.get("state").asInt(2));
  K::setText(row->getChild("provalue"), K::colored(std::to_string(num) + "/" + std::to_string(target), num >= target));
  K::setText(row->getChild("dest"), taskText(t.get("descInfo").get("desc").asString(), target));
  const Value scr = t.get("task").get("scr");
  // A task without a score of its own shows +10.
  K::setText(row->getChild("add"), "+" + (scr.isNil() ? std::string("10") : scr.toText()));
  if (qv::Widget* icon = row->getChild("icon")) icon->setPicture(t.get("descInfo").get("icon").asString());
  if (qv::Widget* b = row->getChild("enterBtn")) {
    setWidgetEnabled(b, state != 3);
    static const char* kText[] = {"", "领取", "前往", "已领取"};
    K::setText(b->getChild("lab"), kText[state >= 1 && state <= 3 ? state : 2]);
    // Removed before the check, so a task that is no longer claimable loses the effect and one
    // that still is does not collect a second.
    core::Badges::removeFlashEffect(b);
    if (state == 1) core::Badges::addFlashEffect(b);
    b->setIntParam("index", k);
    b->setIntParam("module_index", t.get("module_type_id").asInt(0));
    b->setIntParam("state", state);
  }
}

void ActTypeXYZD::onTask(int k) {
  const Value t = record_.get("taskDatas").get(int64_t{k});
  if (!t.isTable()) return;
  // State 2 follows the task's link and state 1 sends the claim; in any other state the click does
  // nothing.
  const int64_t state = t.get("state").asInt(2);
  if (state == 2) return TransportUtil::instance().split_event_by_str(t.get("descInfo").get("link").asString());
  if (state == 1) K::send(ActManagerConsts::HFHD_ACT_TYPE_MOUDEL_TYPE, kTaskModule, t.get("module_type_id").asInt(0));
}

void ActTypeXYZD::onEgg(int egg) {
  // Both checks use the last record, so points spent by a request still under way are not yet
  // counted here.
  if (record_.get("lucky").asInt(0) < record_.get("eachCost").asInt(0)) return TipController::instance().showTip("幸运值不足");
  if (K::listInt(record_.get("itemIdxs"), egg) > 0) return TipController::instance().showTip("该金蛋已被砸破");
  if (qv::Widget* e = widget("eggItem_" + std::to_string(egg)))
    if (qv::Widget* hammer = e->getChild("hammer")) {
      hammer->setVisible(true);
      // The callback needs the timer's id, which is known only after setTimer returns, so both
      // share a holder that is filled afterwards.
      auto id = std::make_shared<core::TimerId>(core::kNoTimer);
      *id = setTimer(0.5, [id, egg](BaseView& v, double) {
        // Killing the timer in its first call makes the hammer's half second a single shot. The
        // egg is then looked up by name again rather than through a kept pointer.
        v.killTimer(*id);
        if (v.isnil()) return;
        if (qv::Widget* e2 = v.widget("eggItem_" + std::to_string(egg)))
          if (qv::Widget* h = e2->getChild("hammer")) h->setVisible(false);
      });
    }
  // Sent at once, without waiting for the hammer to disappear.
  K::send(ActManagerConsts::HFHD_ACT_TYPE_MOUDEL_TYPE, kSmashModule, egg);
}

}  // namespace game
