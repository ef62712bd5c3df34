/*
 * Draws the HP of one target and animates its fall. Choosing a target picks the layered bars or
 * the single bar and subscribes to HP changes. Each change reaches updateHp, which sets a step and
 * starts a timer if none runs; drainTick then redraws until the bar meets the real HP. Everything
 * works on one State object for the process, and a target that leaves takes the same path as a new
 * one, with null.
 */
#include "core/managers/HpBarManager.h"

#include <array>
#include <cmath>
#include <optional>

#include "core/managers/TimerManager.h"
#include "core/utils/Math.h"
#include "platform/qv/Widgets.h"

namespace core::HpBarManager {

namespace {

struct Drain {
  std::optional<double> shown;
  double step = 0;
  std::optional<int> recordedTop;
  // Percent of one layer, following the top bar's fill with a lag. No widget draws it; it only
  // decides how long the timer keeps running.
  std::optional<double> trail;
  TimerId timer = kNoTimer;
  // Max HP read when the timer starts, so the scale holds still for the whole drain.
  double maxAtStart = 0;
};

struct State {
  qv::Widget* ui = nullptr;
  qv::Widget* barBg = nullptr;
  std::array<qv::ProgressBar*, MAX_BAR_COLOR_NUM> bars{};
  qv::Widget* hpCountLabel = nullptr;
  qv::Widget* shield = nullptr;
  qv::Widget* immune = nullptr;
  qv::ProgressBar* single = nullptr;
  std::shared_ptr<Target> target;
  Bar bar = Bar::None;
  double maxHp = 0;
  int layers = 0;
  std::vector<int> layerToBar;
  double shieldLeft = 0;
  Drain drain;
};

State& state() {
  static State s;
  return s;
}

// Gives null for a missing child or one of another widget type, so stored widgets are tested
// before use.
template <class W = qv::Widget>
W* child(qv::Widget* ui, const std::string& name) {
  return ui ? dynamic_cast<W*>(ui->getChild(name)) : nullptr;
}

void show(qv::Widget* w, bool on) {
  if (w) w->setVisible(on);
}

void setMultiVisible(bool on) {
  State& s = state();
  show(s.hpCountLabel, on);
  show(s.barBg, on);
  show(s.shield, on);
  show(s.immune, on);
  for (auto* b : s.bars) show(b, on);
}

void hideBar(Bar bar) {
  State& s = state();
  if (bar == Bar::Multi) setMultiVisible(false);
  if (bar == Bar::Single) {
    show(s.barBg, false);
    show(s.single, false);
  }
  resetTempData();
}

std::string number(double v) {
  if (v == std::floor(v)) return std::to_string(static_cast<int64_t>(v));
  return std::to_string(v);
}

void drainTick() {
  State& s = state();
  Drain& d = s.drain;
  if (!s.target) return;
  for (auto* b : s.bars) show(b, false);
  const double cur = s.target->hp();
  // A fall moves down by the step and stops at the real HP. A rise has a positive step from below,
  // so the next line puts it on the real HP in one tick.
  double shown = d.shown.value_or(cur) + d.step;
  if (shown <= cur) shown = cur;
  d.shown = shown;
  if (s.bar == Bar::Single) {
    if (s.single) s.single->setPercent(d.maxAtStart > 0 ? (shown == d.maxAtStart ? 100 : shown / d.maxAtStart * 100) : 0);
    if (shown == cur) {
      resetTempData();
      s.drain.shown = cur;
    }
    return;
  }
  if (s.layers <= 0) {
    if (s.hpCountLabel) s.hpCountLabel->setText("");
    resetTempData();
    return;
  }
  const double L = d.maxAtStart / s.layers;
  const double p = shown == d.maxAtStart ? 100 : std::fmod(shown, L) / L * 100;
  // With 1000 HP in 4 layers, L is 250: 600 HP lies in layer 3, drawn as 100 of 250 above a full
  // layer 2. The small subtraction keeps a quotient a hair above 2 from rounding up to 3.
  const int n = static_cast<int>(std::ceil(shown / L - 1e-9));
  if (s.hpCountLabel) s.hpCountLabel->setText(s.layers <= 1 ? "" : "x" + std::to_string(n));
  auto barOf = [&](int layer) -> qv::ProgressBar* {
    if (layer < 1 || layer > static_cast<int>(s.layerToBar.size())) return nullptr;
    return s.bars[s.layerToBar[layer - 1] - 1];
  };
  qv::ProgressBar* top = barOf(n);
  qv::ProgressBar* lower = n > 1 ? barOf(n - 1) : nullptr;
  if (lower) {
    lower->setValue(L);
    lower->setVisible(true);
    lower->setLocalZOrder(101);
  }
  if (top) {
    top->setVisible(true);
    top->setLocalZOrder(201);
    top->setValue(shown - L * (n - 1));
  }
  if (shown == cur && (!d.trail || *d.trail <= p)) {
    // This clears the shown HP too, so it is put back for the next fall to start from.
    resetTempData();
    s.drain.shown = cur;
    return;
  }
  const std::optional<int> topNumber = n >= 1 && n <= static_cast<int>(s.layerToBar.size())
                                           ? std::optional<int>(s.layerToBar[n - 1])
                                           : std::nullopt;
  // The first top bar starts the trail level with its fill, a later one restarts it at 100. Below,
  // the gap closes by a fifteenth per tick: from 70 towards 40 the trail moves to 68.
  if (topNumber && topNumber != d.recordedTop) {
    d.trail = d.recordedTop ? 100.0 : p;
    d.recordedTop = topNumber;
  }
  if (d.trail && *d.trail > p) {
    const double g = p - *d.trail;
    *d.trail += g / 15;
    if (g > -0.1) {
      resetTempData();
      s.drain.shown = cur;
    }
  }
}

void prepareLayers() {
  State& s = state();
  Target& t = *s.target;
  s.layers = t.isPlayerType() ? 1 : t.isMonsterType() ? std::max(0, t.getHpBarCount()) : 0;
  s.layerToBar.clear();
  // Layers 1 to 5 have their own bars; higher ones cycle through bars 3, 4 and 5, so layer 6 uses
  // 3 and layer 9 uses 3 again. Neighbouring layers never share a bar, which drainTick needs to
  // draw two at once.
  for (int k = 1; k <= s.layers; ++k)
    s.layerToBar.push_back(k <= MAX_BAR_COLOR_NUM ? k : BOTTOM_BAR_COLOR_NUM + 1 + k % CIRCLE_COLOR_NUM);
  for (int i = 0; i < MAX_BAR_COLOR_NUM; ++i) {
    qv::ProgressBar* b = s.bars[i];
    if (!b) continue;
    if (s.layers > 0) b->setMaxValue(s.maxHp / s.layers);
    b->setLocalZOrder(10 * (i + 1) + 2);
    // Layers stay hidden until updateHp starts the timer, whose first tick draws them.
    b->setVisible(false);
  }
  s.drain.shown.reset();
  if (s.barBg) s.barBg->setTouchEnabled(t.isPlayerType());
}

// Runs once s.target has changed but while s.bar still names the old bar, so that bar is hidden
// and its timer stopped before the new one is set up.
void selectBar() {
  State& s = state();
  if (s.bar != Bar::None) hideBar(s.bar);
  if (!s.target) {
    if (s.bar == Bar::Multi) {
      s.maxHp = 0;
      s.layers = 0;
      s.layerToBar.clear();
      for (int i = 0; i < 2; ++i) {
        if (!s.bars[i]) continue;
        s.bars[i]->setValue(0);
        s.bars[i]->setVisible(false);
        s.bars[i]->stopAllActions();
      }
      resetTempData();
    }
    s.bar = Bar::None;
    return;
  }
  s.maxHp = s.target->maxHp();
  if (s.target->isCollectType()) {
    s.bar = Bar::Single;
    show(s.barBg, true);
    show(s.single, true);
    if (s.single) s.single->setPercent(100);
    return;
  }
  s.bar = Bar::Multi;
  setMultiVisible(true);
  prepareLayers();
}

}  // namespace

void initHpBar(qv::Widget* ui) {
  State& s = state();
  s.ui = ui;
  s.barBg = child(ui, "barBg");
  for (int i = 0; i < MAX_BAR_COLOR_NUM; ++i) s.bars[i] = child<qv::ProgressBar>(ui, "bloodbar" + std::to_string(i + 1));
  s.hpCountLabel = child(ui, "hplabel");
  s.shield = child(ui, "shield");
  s.immune = child(ui, "buff");
  s.single = child<qv::ProgressBar>(ui, "targethp");
  s.target.reset();
  s.bar = Bar::None;
}

void setTargetRole(std::shared_ptr<Target> target) {
  State& s = state();
  // The same id keeps the running drain, the subscription and the object already held.
  if (s.target && target && s.target->getId() == target->getId()) return;
  if (s.target) s.target->unlisten();
  s.shieldLeft = 0;
  s.target = std::move(target);
  selectBar();
  if (s.target) s.target->listen([] { onHpChangeHandler(); }, [] { onRemoveHandler(); });
}

Target* getTargetRole() { return state().target.get(); }

void resetHpBar() {
  hideBar(Bar::Single);
  hideBar(Bar::Multi);
}

void updateHeadAndName() {
  State& s = state();
  if (!s.target || s.bar == Bar::None) return;
  if (s.shieldLeft == 0) show(s.shield, false);
  const int type = s.target->monsterType();
  show(s.immune, s.target->isMonsterType() && (type == 1 || type == 6 || type == 7 || type == 9));
}

void updateHp() {
  State& s = state();
  if (!s.target || s.bar == Bar::None) return;
  Drain& d = s.drain;
  const double cur = s.target->hp();
  if (d.shown && *d.shown == cur) return;
  if (!d.shown) d.shown = cur;
  // Worked out afresh on each change: from 1000 to 700 the step is -50, and a hit to 480 when the
  // bar stands at 900 makes it -70. With nothing shown yet the step is 0, so a target's first
  // change is drawn without a slide.
  d.step = (cur - *d.shown) / 6;
  if (d.timer == kNoTimer) {
    d.maxAtStart = s.target->maxHp();
    d.timer = TimerManager::instance().addTimer([](double) { drainTick(); }, 1.0 / 60);
  }
}

void onHpChangeHandler() { updateHp(); }
void onRemoveHandler() { setTargetRole(nullptr); }

void updateShield(int64_t, double hp, double remainHP) {
  State& s = state();
  if (!s.target || s.bar == Bar::None || !s.target->isMonsterType()) return;
  s.shieldLeft = remainHP;
  if (remainHP == 0) {
    show(s.shield, false);
    return;
  }
  if (auto* bar = child<qv::ProgressBar>(s.shield, "defprogress"))
    bar->setPercent(hp > 0 ? Math::round(100.0 * remainHP / hp, 1) : 0);
  if (qv::Widget* text = child(s.shield, "txtdef")) text->setText(number(remainHP) + "/" + number(hp));
  show(s.shield, true);
}

void setShieldVisible(bool isVisible) {
  State& s = state();
  if (!s.target || s.bar == Bar::None) return;
  show(s.shield, isVisible);
  if (!isVisible) s.shieldLeft = 0;
}

void resetTempData() {
  Drain& d = state().drain;
  // The timer goes first because the next line wipes its id. drainTick also ends its own timer
  // through here, from inside the callback.
  if (d.timer != kNoTimer) TimerManager::instance().removeTimer(d.timer);
  d = Drain{};
}

Bar currentBar() { return state().bar; }
int layerCount() { return state().layers; }
const std::vector<int>& layerBars() { return state().layerToBar; }
bool drainRunning() { return state().drain.timer != kNoTimer; }
double remainingShield() { return state().shieldLeft; }

}  // namespace core::HpBarManager
