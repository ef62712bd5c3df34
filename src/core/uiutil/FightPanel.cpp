/*
 * Sums the fight power of a set of items and shows it on a panel built inside the caller's widget,
 * with an arrow and a gain number beside it. The first update builds the widgets, and later ones
 * find them again by name. The labels themselves hold the previous numbers: each update parses
 * their text to decide whether to roll or to write at once. Rolling timers are kept per panel, one
 * map for the value and one for the gain, so a new roll replaces the panel's earlier one.
 */
#include "core/uiutil/FightPanel.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/settings/Config.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/Parts.h"

namespace core {

using namespace uiutil;

// ----------------------------------------------------------- fight power

int64_t FightPanel::fightCapacity(std::optional<int64_t> id, std::optional<int> job, const Value& record) {
  return UIGameData::current().fightCapacity(id, job, record);
}

double FightPanel::getRandomNum(double lower, double upper) {
  auto& r = platform::random();
  if (upper > 100000000) {
    const double lo = lower / 10000, hi = upper / 10000;
    const double a = lo + (hi - lo) * r.real(), b = lo + (hi - lo) * r.real();
    return (a + b) * 10000;
  }
  // Both bounds lose their fraction before the draw, so the result is a whole number.
  return static_cast<double>(r.integer(static_cast<int64_t>(lower), static_cast<int64_t>(upper)));
}

namespace {
// Reads back what a label shows, dropping one leading "+". A missing label, empty text or text
// that is no number counts as 0, so callers can compare without checking first.
double shownNumber(const qv::Widget* label) {
  if (!label) return 0;
  std::string t = label->getText();
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  try {
    return t.empty() ? 0 : std::stod(t);
  } catch (...) {
    return 0;
  }
}
// Rounds down, not towards zero: 12.9 gives "12" and -0.5 gives "-1".
std::string wholeText(double v) { return std::to_string(static_cast<int64_t>(std::floor(v))); }
int digits(double v) { return static_cast<int>(wholeText(std::fabs(v)).size()); }
}  // namespace

TimerId FightPanel::startRoll(qv::Widget* label, std::map<const qv::Widget*, TimerId>& rolls, const qv::Widget* panel,
                          const std::string& prefix, double oldValue, double newValue, bool gain) {
  auto& tm = TimerManager::instance();
  // Two timers on one label would overwrite each other's text, so the panel's earlier roll is
  // stopped before a new one starts.
  if (auto it = rolls.find(panel); it != rolls.end()) tm.removeTimer(it->second, true);
  // A gain spins all its digits; a value keeps the digits above the change.
  const double change = gain ? newValue : newValue - oldValue;
  // The base is the power of ten just above the change, and digits below it spin. From 1234 to
  // 1250 the change is 16 and the base 100, so 1200 stays and 11 to 99 is added, showing 1211 to
  // 1299.
  double base = std::pow(10.0, digits(change));
  // A carry would alter a digit above the base, so the spin takes in one digit more. From 1234 to
  // 1300, 34 + 66 reaches 100, the base becomes 1000 and just 1000 is kept.
  if (std::fmod(oldValue, base) + change >= base) base *= 10;
  const double kept = gain ? 0 : std::floor(newValue / base) * base;
  auto ticks = std::make_shared<int>(0);
  // The timer can outlive the label, so it holds a weak reference and does nothing once the label
  // is gone.
  engine::Weak<qv::Widget> weak(label);
  const TimerId id = tm.addTimer(
      [weak, ticks, prefix, kept, base, newValue](double) {
        qv::Widget* l = weak.get();
        if (!l || l->isDestroyed()) return;
        // The twentieth call writes the true value, so the roll ends on the exact number instead
        // of a random one.
        if (++*ticks >= 20) {
          l->setText(prefix + wholeText(newValue));
        } else {
          l->setText(prefix + wholeText(kept + getRandomNum(base / 10 + 1, base - 1)));
        }
      },
      0.03, 20);
  rolls[panel] = id;
  // The handler captures this roll's own id, so destroying the label stops this timer whatever the
  // map holds by then.
  label->subscribeEvent("Destroy", [id](const qv::EventArgs&) {
    TimerManager::instance().removeTimer(id, true);
    return true;
  });
  return id;
}

void FightPanel::updateFight(qv::Widget* parent, const std::vector<int64_t>& ids, float x, float y, bool noRoll,
                         std::optional<double> given, float offx, const FightOptions& o) {
  if (!parent) return;
  // The label sits under "_fightImg", itself under "_fightBg", so reuse relies on getChild finding
  // nested names. On reuse the position, offsets and arrow visibility from the options are not
  // applied again.
  qv::Widget* value = parent->getChild("_fightValue");
  const bool existed = value != nullptr;
  qv::Widget* bg = nullptr;
  qv::Widget* arrow = nullptr;
  qv::Widget* gain = nullptr;
  if (!existed) {
    bg = makeChild(parent, "_fightBg");
    bg->setPicture(o.fightBg.value_or("zhandoulibg_a1.png"));
    styleSize(bg);
    bg->setPosition(x, y);
    qv::Widget* img = makeChild(bg, "_fightImg");
    img->setPicture("zhandouli_a1.png");
    styleSize(img);
    img->setPosition(54 + offx, 30 + o.offy);
    value = makeChild(img, "_fightValue", "BitmapLabel");
    static_cast<qv::Label*>(value)->setFontName("fonts/figth_A1.fnt");
    value->setText("0");
    value->setPosition(78, 22);
    value->setAnchorPoint(engine::Vec2(0, 0.5f));
    arrow = makeChild(value, "_upArrowImg");
    arrow->setPicture("jiantou_a6.png");
    styleSize(arrow);
    arrow->setPosition(150, 20);
    gain = makeChild(arrow, "_addFightValue", "BitmapLabel");
    static_cast<qv::Label*>(gain)->setFontName("fonts/extraFight.fnt");
    gain->setText("0");
    gain->setPosition(40, 22);
    gain->setAnchorPoint(engine::Vec2(0, 0.5f));
    arrow->setVisible(o.hasNewAttrIds || o.is_show_up);
    gain->setVisible(o.hasNewAttrIds);
  } else {
    bg = parent->getChild("_fightBg");
    arrow = value->getChild("_upArrowImg");
    gain = arrow ? arrow->getChild("_addFightValue") : nullptr;
  }
  const double shown = shownNumber(value);
  const double shownGain = shownNumber(gain);
  double v = 0;
  std::string prefix = "+";
  // A given value replaces the sum over the ids, and it is shown without the "+" and without the
  // background picture.
  if (given) {
    v = *given;
    prefix.clear();
    if (bg) bg->setPicture("");
  } else {
    for (int64_t id : ids) {
      if (id) v += static_cast<double>(fightCapacity(id));
    }
  }
  // Just a rise on an existing panel rolls. A first display, an equal or lower value, or noRoll
  // writes the text directly.
  if (existed && !noRoll && v > shown) {
    startRoll(value, valueRolls_, parent, prefix, shown, v, false);
  } else {
    value->setText(prefix + wholeText(v));
  }
  double next = 0;
  for (int64_t id : o.newAttrIds) {
    if (id) next += static_cast<double>(fightCapacity(id));
  }
  // The gain is the new ids' power minus the value above: 620 against 500 gives 120. Without new
  // ids it is minus the value.
  const double g = next - v;
  if (arrow) arrow->setPositionX(value->getWidth() + 20);
  if (gain) {
    // A fresh gain label reads "0", so the first gain is written at once and later changes to
    // another positive gain roll.
    if (shownGain != 0 && g > 0 && g != shownGain) {
      startRoll(gain, gainRolls_, parent, "", shownGain, g, true);
    } else {
      gain->setText(wholeText(g));
    }
  }
}

}  // namespace core
