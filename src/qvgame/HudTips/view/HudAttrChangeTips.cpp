/*
 * Turns a batch of attribute changes into short texts and shows them on label lines that are
 * cloned once and then reused. playerAttrChange builds the texts, resets the lines and starts a
 * repeating timer; each tick reveals the next line and hands it to the base view's
 * cretaTipsAction. The timer reads lines_, texts_ and next_, so a new batch stops it before
 * changing them.
 */
#include "qvgame/HudTips/view/HudAttrChangeTips.h"

#include <cmath>
#include <set>

#include "core/UIDefine.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

namespace {
// The caption letter of each shown attribute.
const std::map<std::string, std::string>& letters() {
  static const std::map<std::string, std::string> t = {
      {"fight", "k"},       {"max_hp", "r"},    {"max_sp", "t"},   {"atk_min", "k"},         {"atk_max", "k"},
      {"matk_min", "k"},    {"matk_max", "k"},  {"datk_min", "k"}, {"datk_max", "k"},        {"def_min", "u"},
      {"def_max", "u"},     {"mdef_min", "m"},  {"mdef_max", "m"}, {"hit", "n"},             {"flee", "q"},
      {"critical", "l"},    {"critical_damage", "p"},              {"tenacity", "o"},        {"holy_atk", "s"},
  };
  return t;
}
const std::pair<const char*, const char*> kPairs[] = {
    {"atk_min", "atk_max"}, {"matk_min", "matk_max"}, {"datk_min", "datk_max"}, {"def_min", "def_max"}, {"mdef_min", "mdef_max"}};

// A job other than 1, 2 or 4 gets an empty set, so lineTexts then drops the values of all three
// attack kinds.
std::set<std::string> attackKeysOf(int job) {
  switch (job) {
    case 1: return {"atk_min", "atk_max"};
    case 2: return {"matk_min", "matk_max"};
    case 4: return {"datk_min", "datk_max"};
    default: return {};
  }
}

// A whole value prints without decimals and others with the six of std::to_string: 12 gives 12,
// 2.5 gives 2.500000.
std::string number(double v) {
  if (std::floor(v) == v) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}
}  // namespace

void HudAttrChangeTips::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudAttrChangeTips.ui"); }

void HudAttrChangeTips::ctor(const ViewOptions&) {
  qv::Widget* templ = widget("attBase");
  if (!templ) return;
  templ->setVisible(false);
  qv::Widget* parent = templ->getParentWidget();
  for (size_t i = 1; i <= kLines; ++i) {
    qv::Widget* line = templ->clone("attLine" + std::to_string(i));
    line->setVisible(false);
    line->setPosition(engine::Vec2(135, templ->getPosition().y - 10 + 33 * static_cast<float>(i)));
    if (parent) parent->addChildWidget(line);
    lines_.push_back(line);
  }
}

std::vector<std::string> HudAttrChangeTips::lineTexts(const std::map<std::string, double>& changeTab, int job) {
  std::map<std::string, double> values = changeTab;
  const std::set<std::string> own = attackKeysOf(job);
  // The substring test also matches the matk and datk keys, so one check covers every attack kind.
  // Only the copy is zeroed, not the caller's map.
  for (auto& [key, value] : values)
    if ((key.find("atk_min") != std::string::npos || key.find("atk_max") != std::string::npos) && !own.count(key))
      value = 0;
  std::map<std::string, std::pair<double, double>> ranges;
  for (const auto& [lo, hi] : kPairs)
    if (values.count(lo) && values.count(hi)) {
      ranges[lo] = {values[lo], values[hi]};
      // Zeroing the maximum keeps it from printing again on its own: def_min 3 with def_max 5
      // gives just u3-5. A pair with a zero on either side prints nothing.
      values[hi] = 0;
    }
  std::vector<std::string> out;
  for (const auto& [key, value] : values) {
    auto letter = letters().find(key);
    if (letter == letters().end()) continue;
    if (auto r = ranges.find(key); r != ranges.end()) {
      if (r->second.first != 0 && r->second.second != 0)
        out.push_back(letter->second + number(r->second.first) + "-" + number(r->second.second));
    } else if (value > 0) {
      out.push_back(letter->second + number(value));
    }
  }
  return out;
}

void HudAttrChangeTips::playerAttrChange(const std::map<std::string, double>& changeTab) {
  texts_ = lineTexts(changeTab, static_cast<int>(MainPlayData::instance().job));
  // Texts come in key order, so beyond five it is the alphabetically later keys that are dropped.
  if (texts_.size() > kLines) texts_.resize(kLines);
  // A new batch takes the place of one still showing.
  core::TimerManager::instance().removeTimer(startTimer_);
  startTimer_ = core::kNoTimer;
  for (size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->stopAllActions();
    lines_[i]->setVisible(false);
    if (qv::Widget* value = lines_[i]->getChild("addValue")) value->setText(i < texts_.size() ? texts_[i] : "");
  }
  next_ = 0;
  if (texts_.empty()) return;
  startTimer_ = core::TimerManager::instance().addTimer(
      [this](double) {
        // The timer ends on the tick after the last line, or on its first tick if the template was
        // missing and no lines exist.
        if (next_ >= texts_.size() || next_ >= lines_.size()) {
          core::TimerManager::instance().removeTimer(startTimer_);
          startTimer_ = core::kNoTimer;
          return;
        }
        qv::Widget* line = lines_[next_++];
        line->setVisible(true);
        line->stopAllActions();
        // This view queues no tips itself, so the rise works out as zero times the height and the
        // line stays in place.
        cretaTipsAction(line);
      },
      kLineInterval);
}

void HudAttrChangeTips::dtor() {
  // The timer's callback holds a bare this pointer, so it must not outlive the view.
  core::TimerManager::instance().removeTimer(startTimer_);
  startTimer_ = core::kNoTimer;
}

CLIENT_REGISTER_VIEW("qvgame.HudTips.view.HudAttrChangeTips", HudAttrChangeTips);
// The attribute lines rise beside the task panel on the left: they stand over
// the main screen, so its panel does not hide them, and under every window.
CLIENT_REGISTER_UI("HudAttrChangeTips", {.filename = "qvgame.HudTips.view.HudAttrChangeTips",
                                         .ctrl = "HudTipsController", .order = core::UI_ORDER_MAIN + 10,
                                         .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

}  // namespace game
