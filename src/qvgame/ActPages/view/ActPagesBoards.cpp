// The board pages: the dice board and the crystal compass. The server
// decides each throw and each draw; the pages learn the result from the next
// record, play it (the die and the walk, the selector's run) and announce
// the prizes reached. A request the server refuses brings no record: the
// page unlocks itself after a short wait instead of staying locked.
#include <algorithm>
#include <cstdio>

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

// Both pages learn a result by comparison: a fresh record is stored in `record_`, checked against
// the state the board last showed (`pos_` for the dice, `previous_` for the compass), and then
// either drawn at once or played. A playback ends by redrawing from whatever `record_` holds by
// then, so records that arrive meanwhile are not lost. While `rolling_` is set the buttons send
// nothing. Timers repeat until killed, so their ids are kept in fields and callbacks meant to run
// once kill their own. Hiding a page forgets the remembered state, so the next record is drawn
// without being played.
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeTTFW", ActTypeTTFW);
CLIENT_REGISTER_UI("ActTypeTTFW", {.filename = "qvgame.ActPages.view.ActTypeTTFW", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeMJLP", ActTypeMJLP);
CLIENT_REGISTER_UI("ActTypeMJLP", {.filename = "qvgame.ActPages.view.ActTypeMJLP", .ctrl = "ActManagerController"});

namespace {
using core::Value;
namespace PC = ActPagesConst;
// Counted from the request; the next record cancels the wait in both pages' `_updateViewInfo`.
constexpr double kUnlockSeconds = 3.0;

// A missing widget is skipped, so a layout without one label still gets the rest of the page
// drawn.
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// Without the activity controller the module id is 0, the same value as before any tab is
// selected.
int64_t moduleId() {
  ActManagerController* m = ActManagerController::instance();
  return m ? m->getCurMoudleIndex() : 0;
}
// When the formatter yields nothing the plain text is used, so the label loses only its colour.
std::string colored(const std::string& text, bool enough) {
  return core::AwardFormats::setTextColorExp(text, enough).value_or(text);
}
// The gain notice of a prize the page has just revealed.
void announce(int64_t item, int64_t count) {
  // Item 0 is what `awardOf` returns for a position without a prize, so the guard keeps such cells
  // silent.
  if (BagController* bag = BagController::instance(); bag && item > 0) bag->synchro_item_num(Value(), 0, item, count);
}
}  // namespace

// --- the dice board ---

void ActTypeTTFW::ctor(const ViewOptions&) {
  onClick<ActTypeTTFW>(*this, widget("btnStart"), [](ActTypeTTFW& v) { v.onStartFunc(); });
}

void ActTypeTTFW::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  if (qv::Widget* head = widget("moveNode"))
    if (qv::Widget* pic = head->getChild("head")) pic->setPicture("head_a" + std::to_string(MainPlayData::instance().look.asInt(11)) + ".png");
  hidden_ = false;
  // A second later, once, the die's pictures are loaded, so that the first roll does not wait for them.
  if (!diePreloaded_) {
    // Set before the timer fires, so activating the page again within that second does not start a
    // second load.
    diePreloaded_ = true;
    const core::TimerId once = setTimer(1.0, [](BaseView& v, double) {
      auto& page = static_cast<ActTypeTTFW&>(v);
      page.killTimer(page.preloadTimer_);
      page.preloadTimer_ = core::kNoTimer;
      // The loop visits every id from the roll effect up to the face of six, so the faces are
      // loaded only if their ids lie in that range. Each animation object is dropped as soon as it
      // is made.
      for (int64_t id = PC::DICE_ROLL_EFFECT; id <= PC::DICE_FACE_EFFECT(6); ++id) std::make_shared<core::EffectShows::EffectAnimation>(id);
    });
    preloadTimer_ = once;
  }
}

void ActTypeTTFW::onShow() {
  BaseActView2::onShow();
  hidden_ = false;
}

// With `pos_` at -1 the next record counts as a first one: `_updateViewInfo` redraws the board
// where the server has it instead of walking there.
void ActTypeTTFW::onHide() {
  BaseActView2::onHide();
  hidden_ = true;
  rolling_ = moving_ = false;
  pos_ = -1;
  stopTimers();
  stopDie();
}

// The die's bound timer is not in this list because `stopDie` owns it; callers that abandon a
// throw need both calls.
void ActTypeTTFW::stopTimers() {
  for (core::TimerId* t : {&dieTimer_, &walkTimer_, &lockTimer_})
    if (*t != core::kNoTimer) {
      killTimer(*t);
      *t = core::kNoTimer;
    }
}

// The start cell, ten along the top, six down the right, nine back along the
// bottom, four up the left and six along the middle to the final cell (61 apart).
void ActTypeTTFW::buildBoard() {
  // `built_` is set only once the template cell is found, so a redraw that comes too early tries
  // again later, and the cells are cloned a single time.
  if (built_) return;
  qv::Widget* templ = widget("slotBase");
  if (!templ || !templ->getParentWidget()) return;
  built_ = true;
  const float x0 = templ->getPositionX(), y0 = templ->getPositionY(), p = 61;
  // Entry 0 is the start cell and the runs add 10 + 6 + 9 + 4 + 6, which makes the 36 of `kCells`.
  // For example cell 11 lies at x0 + 610, y0, and cell 17 at x0 + 610, y0 - 366.
  std::vector<std::pair<float, float>> at;
  at.push_back({x0, y0});
  for (int k = 1; k <= 10; ++k) at.push_back({x0 + p * k, y0});
  for (int k = 1; k <= 6; ++k) at.push_back({x0 + p * 10, y0 - p * k});
  for (int k = 1; k <= 9; ++k) at.push_back({x0 + p * (10 - k), y0 - p * 6});
  for (int k = 1; k <= 4; ++k) at.push_back({x0 + p, y0 - p * (6 - k)});
  for (int k = 1; k <= 6; ++k) at.push_back({x0 + p * (1 + k), y0 - p * 2.5f});
  // Cell 1 is the template itself, so cloning starts at 2 and every clone hides the start mark it
  // inherited.
  for (int c = 2; c <= kCells; ++c) {
    qv::Widget* cell = templ->clone("cell_" + std::to_string(c));
    templ->getParentWidget()->addChildWidget(cell);
    if (qv::Widget* start = cell->getChild("start")) start->setVisible(false);
    const auto [x, y] = at[static_cast<size_t>(c - 1)];
    // The final cell has its own picture and is shifted by 10 on both axes to fit the end of the
    // middle row.
    cell->setPosition(c == kCells ? x + 10 : x, c == kCells ? y - 10 : y);
    if (c == kCells) cell->setPicture("item_a2.png");
  }
}

// Positions count from 0 at the start cell, so position p is cell p + 1. A normal prize takes two
// lookups: the plan gives a key for the position, and the key finds the prize in the pool. The ids
// used are those drawn on the board, not the record's, so a walk announces from the plan the
// player sees even when the record already names the next one. {0, 0} means no prize.
std::pair<int64_t, int64_t> ActTypeTTFW::awardOf(int position) const {
  const Value award = position == 35 ? base_.get("final_pool").get(drawnFinal_)
                                     : base_.get("normal_pool").get(base_.get("plan_cfg").get(drawnNormal_).get(int64_t{position}).asInt());
  if (!award.isTable()) return {0, 0};
  return {award.get("item_type").asInt(), award.get("item_num").asInt(1)};
}

void ActTypeTTFW::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  base_ = record.get("baseData");
  // The clamp keeps the position within the board, since it later picks a cell and a prize.
  received_ = static_cast<int>(std::clamp<int64_t>(record.get("curIdx").asInt(), 0, 35));
  // Any record counts as the answer to a pending request, so the unlock wait ends here.
  if (lockTimer_ != core::kNoTimer) {
    killTimer(lockTimer_);
    lockTimer_ = core::kNoTimer;
  }
  const int64_t remain = record.get("remain").asInt();
  setText(widget("numLab"), colored(std::to_string(remain), remain > 0));
  if (moving_) return;  // the walk ends in a redraw from the latest record
  // A negative `pos_` means nothing is remembered yet, and an equal position means the marker has
  // nowhere to go; both draw without a die.
  if (pos_ < 0 || received_ == pos_) return update_ttfw_view();
  showEffect(received_);
}

// The one place where `pos_` catches up with `received_`. It also clears both flags, so every
// playback has to end here for the start button to work again.
void ActTypeTTFW::update_ttfw_view() {
  pos_ = received_;
  rolling_ = moving_ = false;
  buildBoard();
  const int64_t norId = record_.get("norId").asInt(1), bigId = record_.get("bigId").asInt(1);
  auto cell = [this](int c) { return c == 1 ? widget("slotBase") : widget("cell_" + std::to_string(c)); };
  // Prize icons are set only when the plan changes. The drawn id must be stored before the loop
  // because `awardOf` reads it; it starts at 0, so a first plan of 1 counts as a change.
  if (norId != drawnNormal_) {
    drawnNormal_ = norId;
    for (int i = 1; i <= 34; ++i) {
      const auto [item, count] = awardOf(i);
      if (item > 0) set_item_view(cell(i + 1), item, static_cast<double>(count));
    }
  }
  // Cells up to the marker are grey. This runs on every redraw, so a board that started over gets
  // its colours back.
  for (int i = 1; i <= 34; ++i)
    if (qv::Widget* c = cell(i + 1))
      if (qv::Widget* icon = c->getChild("icon")) icon->setGrey(i <= pos_);
  if (bigId != drawnFinal_) {
    drawnFinal_ = bigId;
    const auto [item, count] = awardOf(35);
    if (item > 0) set_item_view(cell(kCells), item, static_cast<double>(count), true);
  }
  // The walk greys the final cell when the marker reaches it, and this undoes that.
  if (qv::Widget* c = cell(kCells))
    if (qv::Widget* icon = c->getChild("icon")) icon->setGrey(false);
  if (qv::Widget* marker = widget("moveNode"); marker && cell(pos_ + 1)) {
    marker->setPosition(cell(pos_ + 1)->getPositionX(), cell(pos_ + 1)->getPositionY());
    markerCell_ = pos_ + 1;
  }
}

void ActTypeTTFW::onStartFunc() {
  TipController& tips = TipController::instance();
  if (record_.get("remain").asInt() <= 0) return tips.showTip("剩余次数不足");
  if (BagController::pakageIsFull()) return tips.showTip("你背包已满，请整理");
  if (rolling_) return;
  // Set before the request goes out, so a second click cannot send another throw while the first
  // is unanswered.
  rolling_ = true;
  qv::Widget* btn = widget("btnStart");
  ActPageRequest::send(ActPageRequest::eventOf(record_, "callEvent", actType), moduleId(),
                       btn ? btn->getIntParam("module_index") : PC::TTFW_THROW_INDEX);
  // A refused throw brings no record: the button comes back by itself.
  lockTimer_ = setTimer(kUnlockSeconds, [](BaseView& v, double) {
    auto& page = static_cast<ActTypeTTFW&>(v);
    page.killTimer(page.lockTimer_);
    page.lockTimer_ = core::kNoTimer;
    // Released only when no walk is under way and no received position is still waiting to be
    // shown.
    if (!page.moving_ && page.pos_ == page.received_) page.rolling_ = false;
  });
}

// The die rolls, shows the face of the points thrown, and 1.35 s later the
// marker walks; points no die has (a move backwards, more than six) redraw at
// once, so the board never freezes. A die whose pictures never load does not
// hold the walk back past its bound.
void ActTypeTTFW::showEffect(int position) {
  stopTimers();
  stopDie();
  // A finished board comes back as position 0, which here means the final cell. From position 32 a
  // received 0 becomes target 35, a throw of 3; from 20 a received 3 gives -17 points and is only
  // redrawn.
  const int target = position == 0 ? 35 : position;
  const int points = target - pos_;
  if (points < 1 || points > 6) return update_ttfw_view();
  rolling_ = true;
  // The effects may call back after the page is gone, so the callbacks hold a weak reference and
  // look the page up each time.
  std::weak_ptr<core::View> self = viewRef();
  auto walk = [self, target] {
    auto page = self.lock();
    auto* v = dynamic_cast<ActTypeTTFW*>(page.get());
    // Once: from the face's end or from the bound, whichever comes first.
    if (!v || v->isnil() || v->moving_ || v->dieTimer_ != core::kNoTimer) return;
    if (v->boundTimer_ != core::kNoTimer) v->killTimer(v->boundTimer_);
    v->boundTimer_ = core::kNoTimer;
    if (v->hidden_) return v->stopDie();
    // `dieTimer_` doubles as the mark that the walk is already scheduled: the guard above turns
    // away a second call while it is set, and `moving_` does so afterwards.
    v->dieTimer_ = v->setTimer(kDieDelay, [target](BaseView& bv, double) {
      auto& p = static_cast<ActTypeTTFW&>(bv);
      p.killTimer(p.dieTimer_);
      p.dieTimer_ = core::kNoTimer;
      p.stopDie();
      if (!p.hidden_ && !p.isnil()) p.startFunc(target);
    });
  };
  auto face = [self, target, points, walk] {
    auto page = self.lock();
    auto* v = dynamic_cast<ActTypeTTFW*>(page.get());
    // A page already redrawn at the target has nothing left to show, so no face is played.
    if (!v || v->isnil() || v->hidden_ || v->pos_ == target) return;
    v->die_ = core::EffectShows::addEffect3(v->widget("effectPanel"), PC::DICE_FACE_EFFECT(points), 0, 0, false, walk, false, 999);
  };
  roll_ = core::EffectShows::addEffect3(widget("effectPanel"), PC::DICE_ROLL_EFFECT, 0, 0, false, face, true, 999);
  // If the roll effect cannot be made the face is tried directly, and if neither exists the walk
  // is scheduled without a die.
  if (!roll_) face();
  if (!roll_ && !die_) return walk();
  // The bound runs from the start of the roll, and the pause after the face still follows it, so
  // the walk starts at the latest after about 4.0 + 1.35 = 5.35 s.
  boundTimer_ = setTimer(kDieBound, [walk](BaseView&, double) { walk(); });
}

// Cancelling the bound timer with the effects matters: left running, it would start the walk of a
// throw that was given up.
void ActTypeTTFW::stopDie() {
  if (boundTimer_ != core::kNoTimer) killTimer(boundTimer_);
  boundTimer_ = core::kNoTimer;
  for (auto* e : {&roll_, &die_}) {
    if (*e && (*e)->second) (*e)->second->destroy();
    e->reset();
  }
}

// Cell by cell: onto the cell, grey it and announce its prize (from the plans
// drawn on the board), a pause (a longer one after the final cell), then the
// redraw from the latest record.
void ActTypeTTFW::startFunc(int target) {
  // From here until the redraw, `_updateViewInfo` only stores new records. `pos_` keeps the old
  // position during the walk, and `step` carries the progress.
  moving_ = true;
  const int from = pos_;
  auto step = std::make_shared<int>(from);
  auto wait = std::make_shared<int>(0);
  walkTimer_ = setTimer(0.1, [step, wait, target](BaseView& v, double) {
    auto& page = static_cast<ActTypeTTFW&>(v);
    if (page.hidden_ || page.isnil()) return;
    // The timer ticks every 0.1 s and `wait` counts ticks to skip. A normal cell skips 2, so the
    // marker moves every 0.3 s; the final cell skips 10, which holds it for about 1.1 s.
    if (*wait > 0) {
      --*wait;
      return;
    }
    if (*step >= target) {
      page.killTimer(page.walkTimer_);
      page.walkTimer_ = core::kNoTimer;
      page.update_ttfw_view();
      return;
    }
    const int i = ++*step;
    qv::Widget* cell = i + 1 == 1 ? page.widget("slotBase") : page.widget("cell_" + std::to_string(i + 1));
    if (qv::Widget* marker = page.widget("moveNode"); marker && cell) {
      marker->setPosition(cell->getPositionX(), cell->getPositionY());
      page.markerCell_ = i + 1;
    }
    if (cell)
      if (qv::Widget* icon = cell->getChild("icon")) icon->setGrey(true);
    const auto [item, count] = page.awardOf(i);
    announce(item, count);
    *wait = i == 35 ? 10 : 2;
  });
}

// --- the crystal compass ---

void ActTypeMJLP::ctor(const ViewOptions&) {
  onClick<ActTypeMJLP>(*this, widget("btnReset"), [](ActTypeMJLP& v) { v.onReset(); });
  onClick<ActTypeMJLP>(*this, widget("btnGetOne"), [](ActTypeMJLP& v) { v.onGetOne(); });
  onClick<ActTypeMJLP>(*this, widget("btnGetAll"), [](ActTypeMJLP& v) { v.onGetAll(); });
}

void ActTypeMJLP::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

// Without remembered flags the next record becomes the new baseline, so prizes taken while the
// page was hidden are not played as a draw.
void ActTypeMJLP::onHide() {
  BaseActView2::onHide();
  hasPrevious_ = false;
  previous_.clear();
  rolling_ = false;
  for (core::TimerId* t : {&stepTimer_, &lockTimer_})
    if (*t != core::kNoTimer) {
      killTimer(*t);
      *t = core::kNoTimer;
    }
}

// Returns the lowest slot that went from free to taken; flags missing from either list count as
// free. When no slot did, one case remains: with only slot 9 free before and all fourteen free
// now, slot 9 was the last draw and is returned. Several free slots turning into an empty board
// give 0.
int ActTypeMJLP::newlyTaken(const std::vector<int>& before, const std::vector<int>& now) {
  int prevFree = 0, nowFree = 0, lastFree = 0;
  for (int i = 1; i <= kSlots; ++i) {
    const int b = i <= static_cast<int>(before.size()) ? before[static_cast<size_t>(i - 1)] : 0;
    const int n = i <= static_cast<int>(now.size()) ? now[static_cast<size_t>(i - 1)] : 0;
    if (b == 0) {
      ++prevFree;
      lastFree = i;
    }
    if (n == 0) ++nowFree;
    if (n == 1 && b == 0) return i;
  }
  // The last free slot was taken and the board started over.
  return nowFree == kSlots && prevFree == 1 && lastFree > 0 ? lastFree : 0;
}

void ActTypeMJLP::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  if (lockTimer_ != core::kNoTimer) {
    killTimer(lockTimer_);
    lockTimer_ = core::kNoTimer;
  }
  // A run under way ends on its slot and then draws the latest record.
  if (stepTimer_ != core::kNoTimer) return;
  const Value state = record.get("awardState");
  if (!state.isTable()) return draw();
  std::vector<int> now;
  for (int i = 1; i <= kSlots; ++i) now.push_back(state.get(int64_t{i}).asInt() == 1 ? 1 : 0);
  // The first record has nothing to be compared with, so its flags are only remembered.
  if (!hasPrevious_) {
    previous_ = now;
    hasPrevious_ = true;
    return draw();
  }
  const int taken = newlyTaken(previous_, now);
  if (taken == 0) {
    previous_ = now;
    return draw();
  }
  // `previous_` is left at the old flags on purpose: the board greys slots from it, so the prize
  // is not given away before the selector arrives.
  run(taken);
}

void ActTypeMJLP::draw() {
  const Value base = record_.get("baseData");
  const int64_t held = record_.get("mjNum").asInt(), remain = record_.get("remain").asInt();
  const int64_t one = base.get("getOneCost").asInt(), all = base.get("getAllCost").asInt(), reset = base.get("resetCost").asInt();
  setText(widget("numLab"), "当前魔晶:" + std::to_string(held));
  if (qv::Widget* b = widget("btnGetOne")) {
    if (held >= one)
      core::UIUtil::instance().addRedDot(b, -8, -8);
    else
      core::UIUtil::instance().removeRedDot(b);
  }
  setText(widget("remainLab"), "<font align='center'>剩余重置次数:" +
                                   colored(std::to_string(remain) + "/" + std::to_string(base.get("resetMax").asInt()), remain > 0) +
                                   "</font>");
  // The labels and the prices are paired by index, so both arrays must keep the order reset, one,
  // all.
  const char* costs[] = {"cost1", "cost2", "cost3"};
  const int64_t prices[] = {reset, one, all};
  for (int i = 0; i < 3; ++i)
    setText(widget(costs[i]), "<font align='center'>消耗:<font color='#b024b3'>" + std::to_string(prices[i]) + "魔晶</font></font>");
  const Value tiers = base.get("MoJingGet"), progress = record_.get("mjData");
  for (int i = 1; i <= 4; ++i) {
    qv::Widget* bar = widget("proBg" + std::to_string(i));
    const Value t = tiers.get(int64_t{i});
    if (!bar) continue;
    bar->setVisible(t.isTable());
    if (!t.isTable()) continue;
    const int64_t most = t.get("max").asInt();
    // Progress is capped at the tier's maximum, so 120 of 100 is shown as 100/100 and the bar
    // stays within its range.
    const int64_t cur = std::min(progress.isTable() ? progress.get(int64_t{i}).asInt() : 0, most);
    setText(bar->getChild("cost"), "<font align='center'>每天充值<font color='#00ff00'>" + std::to_string(t.get("recharge").asInt()) +
                                       "元</font>可获得<font color='#b024b3'>" + std::to_string(t.get("get").asInt()) + "魔晶</font></font>");
    setText(bar->getChild("proLab"), std::to_string(cur) + "/" + std::to_string(most));
    if (qv::Widget* b = bar->getChild("bar")) {
      b->setIntParam("max", most);
      b->setIntParam("value", cur);
      // A maximum of 0 would divide by zero, so such a tier shows an empty bar.
      if (auto* pb = dynamic_cast<qv::ProgressBar*>(b)) pb->setPercent(most > 0 ? 100.0 * static_cast<double>(cur) / static_cast<double>(most) : 0);
    }
  }
  const Value ids = record_.get("awardData"), treasure = base.get("treasure");
  free_ = 0;
  for (int i = 1; i <= kSlots; ++i) {
    qv::Widget* slot = widget("iSlot" + std::to_string(i));
    const int64_t id = ids.isTable() ? ids.get(int64_t{i}).asInt() : 0;
    const Value prize = treasure.isTable() ? treasure.get(id) : Value();
    // A slot is redrawn only when its prize id changed. An id with no prize entry is not
    // remembered, so it is tried again at the next draw.
    if (slot && id != shown_[static_cast<size_t>(i)] && prize.isTable()) {
      set_item_view(slot, prize.get("item_type").asInt(), static_cast<double>(prize.get("num").asInt(1)));
      shown_[static_cast<size_t>(i)] = id;
    }
    // Taken marks come from `previous_`, not from the record, so callers update `previous_` before
    // drawing.
    const bool taken = i <= static_cast<int>(previous_.size()) && previous_[static_cast<size_t>(i - 1)] == 1;
    if (slot) {
      if (qv::Widget* mark = slot->getChild("get")) mark->setVisible(taken);
      if (qv::Widget* icon = slot->getChild("icon")) icon->setGrey(taken);
    }
    if (!taken) ++free_;
  }
  // `free_` and `rolling_` must both be settled before the buttons are drawn, since their grey
  // state depends on them.
  rolling_ = false;
  drawButtons();
}

// Grey is only the look; the click handlers test `rolling_`, the free slots and the resets left
// themselves.
void ActTypeMJLP::drawButtons() {
  const int64_t remain = record_.get("remain").asInt();
  if (qv::Widget* b = widget("btnGetOne")) b->setGrey(rolling_);
  if (qv::Widget* b = widget("btnGetAll")) b->setGrey(rolling_ || free_ < 10);
  if (qv::Widget* b = widget("btnReset")) b->setGrey(rolling_ || remain <= 0);
}

void ActTypeMJLP::call(int64_t module, int64_t index) {
  ActPageRequest::send(ActPageRequest::eventOf(record_, "callEvent", actType), module, index);
  // A refused draw brings no record: the buttons come back by themselves.
  lockTimer_ = setTimer(kUnlockSeconds, [](BaseView& v, double) {
    auto& page = static_cast<ActTypeMJLP&>(v);
    page.killTimer(page.lockTimer_);
    page.lockTimer_ = core::kNoTimer;
    // During a run the lock stays, because the run's own final draw releases it.
    if (page.stepTimer_ == core::kNoTimer) {
      page.rolling_ = false;
      page.drawButtons();
    }
  });
}

void ActTypeMJLP::onReset() {
  if (rolling_) return;
  const Value base = record_.get("baseData");
  TipController& tips = TipController::instance();
  if (record_.get("remain").asInt() <= 0) return tips.showTip("剩余次数不足");
  if (record_.get("mjNum").asInt() < base.get("resetCost").asInt()) return tips.showTip("魔晶数量不足");
  call(PC::MJLP_RESET, 1);
}

void ActTypeMJLP::onGetOne() {
  if (rolling_) return;
  if (record_.get("mjNum").asInt() < record_.get("baseData").get("getOneCost").asInt())
    return TipController::instance().showTip("魔晶数量不足");
  // Cleared again by `draw` once the answer is shown, or by the unlock timer in `call`.
  rolling_ = true;
  drawButtons();
  call(PC::MJLP_DRAW, 1);
}

void ActTypeMJLP::onGetAll() {
  if (rolling_) return;
  TipController& tips = TipController::instance();
  // The same limit as in `drawButtons`: with 9 free slots the request is not sent and the player
  // gets a tip.
  if (free_ < 10) return tips.showTip("未领取的奖励不足10个");
  if (record_.get("mjNum").asInt() < record_.get("baseData").get("getAllCost").asInt()) return tips.showTip("魔晶数量不足");
  // Both draws use the same module; index 1 takes one prize and index 2 takes all.
  call(PC::MJLP_DRAW, 2);
}

// One lap at least, slowing over the last fourteen steps; then the notice of
// the prize in the slot reached and the board as the latest record has it.
void ActTypeMJLP::run(int target) {
  rolling_ = true;
  drawButtons();
  // From slot 3 to 5 this gives 5 + 14 - 3 = 16 steps, one lap and two more; from 5 to 3 it gives
  // 26, and from a slot to itself 28.
  const int steps = stepsBetween(selector_, target);
  // Copied because `selector_` moves with every step, while the slot is computed from the starting
  // point.
  const int from = selector_;
  auto k = std::make_shared<int>(0);
  auto wait = std::make_shared<double>(0);
  if (stepTimer_ != core::kNoTimer) killTimer(stepTimer_);
  stepTimer_ = setTimer(0.01, [k, wait, steps, from, target](BaseView& v, double dt) {
    auto& page = static_cast<ActTypeMJLP&>(v);
    if (page.isnil()) return;
    // The pause is used up by elapsed time, with the timer's nominal 0.01 s standing in when no
    // positive time is reported.
    if (*wait > 0) {
      *wait -= dt > 0 ? dt : 0.01;
      return;
    }
    if (*k >= steps) {
      // The timer id is cleared first so that later records are compared again instead of being
      // left for this run. The flags are then taken from the latest record before `draw`, which
      // marks the slots from them.
      page.killTimer(page.stepTimer_);
      page.stepTimer_ = core::kNoTimer;
      page.selector_ = target;
      const Value ids = page.record_.get("awardData");
      const Value prize = page.record_.get("baseData").get("treasure").get(ids.isTable() ? ids.get(int64_t{target}).asInt() : 0);
      if (prize.isTable()) announce(prize.get("item_type").asInt(), prize.get("num").asInt(1));
      page.previous_.clear();
      const Value state = page.record_.get("awardState");
      for (int i = 1; i <= kSlots; ++i) page.previous_.push_back(state.isTable() && state.get(int64_t{i}).asInt() == 1 ? 1 : 0);
      page.draw();
      return;
    }
    ++*k;
    // Slots count from 1, so the sum is shifted down before the modulo and up after it: from 3,
    // step 16 gives 18 % 14 + 1 = 5.
    const int slot = ((from + *k - 1) % kSlots) + 1;
    if (qv::Widget* sel = page.widget("selectImg"))
      if (qv::Widget* s = page.widget("iSlot" + std::to_string(slot))) sel->setPosition(s->getPositionX(), s->getPositionY());
    // Kept current during the run, so if the page is hidden halfway the next run starts from the
    // slot where the frame stopped. The pause set next grows from 0.42 / 14 = 0.03 s at thirteen
    // steps to go to 0.42 s on the last slot, which also delays the prize notice.
    page.selector_ = slot;
    *wait = steps - *k < kSlots ? 0.02 * 21 / (steps - *k + 1) : 0.02;
  });
}

}  // namespace game
