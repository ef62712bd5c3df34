/*
 * Shared helpers for draw pages: reading loosely shaped records, sending requests and running a
 * selector round a ring. A page takes a step count from ringSteps and hands it to runSelector,
 * which spaces the steps with pauseAfter and reports each slot.
 */
#include "qvgame/ActPages/view/ActDrawKit.h"

#include <memory>

#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/bag/BagController.h"

namespace game::ActDrawKit {

using core::Value;

int64_t moduleId() {
  ActManagerController* m = ActManagerController::instance();
  return m ? m->getCurMoudleIndex() : 0;
}

int64_t eventOr(const Value& record, int64_t own) {
  const Value hook = record.isTable() ? record.get("enoughEvent") : Value();
  return hook.isNumber() && hook.asInt() > 0 ? hook.asInt() : own;
}

void send(int64_t event, int64_t module, int64_t index, const std::string& text) {
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(event), Value(module), Value(index), Value(text)});
}

void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}

std::string colored(const std::string& text, bool enough) { return core::AwardFormats::setTextColorExp(text, enough).value_or(text); }

void announce(int64_t item, int64_t count) {
  if (BagController* bag = BagController::instance(); bag && item > 0) bag->synchro_item_num(Value(), 0, item, count);
}

// Accepts a list of rows or one bare row: if entry 1 is a table it is the row, otherwise the
// argument itself is.
Value single(const Value& rows) {
  if (!rows.isTable()) return Value();
  return rows.get(int64_t{1}).isTable() ? rows.get(int64_t{1}) : rows;
}

// {0, 0} means no prize; a prize without a number counts as 1.
std::pair<int64_t, int64_t> prizeAt(const Value& row, int64_t at) {
  if (!row.isTable() || at < 1) return {0, 0};
  const Value item = row.get("prize_item").get(at);
  if (!item.isNumber()) return {0, 0};
  return {item.asInt(), row.get("prize_num").get(at).asInt(1)};
}

int64_t listInt(const Value& list, int64_t i, int64_t fallback) {
  return list.isTable() && list.get(i).isNumber() ? list.get(i).asInt() : fallback;
}

int64_t count(const Value& list) { return list.isTable() ? static_cast<int64_t>(list.size()) : 0; }

// Slots run from 1 to n, and the way is always more than one turn and at most two. With n = 8, 3
// to 5 takes 10 steps, 5 to 3 takes 14, and the same slot takes 16.
int ringSteps(int from, int to, int n) { return to > from ? to + n - from : to + 2 * n - from; }

// The last `slow` steps wait longer and longer. With steps = 10 and slow = 3, steps 8, 9 and 10
// pause 0.14, 0.21 and 0.42 s.
double pauseAfter(int i, int steps, int slow) { return i > steps - slow ? 0.02 * 21 / (steps - i + 1) : 0.02; }

core::TimerId runSelector(BaseView& view, int from, int steps, int n, int slow, std::function<void(BaseView&, int)> onStep,
                          std::function<void(BaseView&)> onEnd) {
  auto k = std::make_shared<int>(0);
  auto wait = std::make_shared<double>(0);
  // The callback must kill its own timer, but the id exists only after setTimer returns, so both
  // share it through a pointer.
  auto id = std::make_shared<core::TimerId>(core::kNoTimer);
  *id = view.setTimer(0.005, [=](BaseView& v, double dt) {
    if (v.isnil()) return;
    // The pause is tested before the end, so onEnd runs only after the last slot's pause is over.
    if (*wait > 0) {
      *wait -= dt > 0 ? dt : 0.005;
      return;
    }
    if (*k >= steps) {
      v.killTimer(*id);
      onEnd(v);
      return;
    }
    ++*k;
    // A remainder of 0 stands for slot n, as slots start at 1.
    const int slot = (from + *k) % n == 0 ? n : (from + *k) % n;
    onStep(v, slot);
    *wait = pauseAfter(*k, steps, slow);
  });
  return *id;
}

void unlockLater(BaseView& view, const std::string& button, std::function<bool(BaseView&)> idle, double seconds) {
  auto id = std::make_shared<core::TimerId>(core::kNoTimer);
  *id = view.setTimer(seconds, [id, button, idle](BaseView& v, double) {
    v.killTimer(*id);
    // idle is asked when the time is up, not when it is set, so a button stays locked if the page
    // is busy again by then.
    if (v.isnil() || !idle(v)) return;
    if (qv::Widget* b = v.widget(button); b && !b->isEnabled()) v.setWidgetEnabled(b, true);
  });
}

}  // namespace game::ActDrawKit
