/*
 * Pure calculations for the combo suit and the combo level display, with no state of their own.
 * Item types are split into position and tier by their digits, levels into stages of ten, and
 * summarize builds the suit's state and text from those pieces for the controller.
 */
#include "qvgame/LianJi/LianJiRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qvgame/LianJi/constData/LianJiConst.h"
#include "core/utils/Arith.h"

namespace game::LianJiRules {

namespace {
constexpr const char* kWorn = "#09c300";
constexpr const char* kEmpty = "#6C6C6C";
}  // namespace

// Swaps 2 and 3 and leaves the rest, so applying it twice gives the index back.
int64_t chang_pos(int64_t index) { return index == 2 ? 3 : index == 3 ? 2 : index; }

// For 1130025 the remainder is 30025, which gives position 3.
int64_t getPos(int64_t itemType) { return itemType % 1100000 / 10000; }

// The last four digits are tenths of a tier: 1130025 gives 2.5, 1130030 gives 3.
double tierOf(int64_t itemType) { return static_cast<double>(itemType % 10000) / 10.0; }

// Levels 1 to 10 are stage 1 and 11 starts stage 2; 0 or less is no stage.
int64_t stageOf(int64_t comboLevel) { return comboLevel <= 0 ? 0 : core::divUp(comboLevel, 10); }

StageLook stageLook(int64_t comboLevel) {
  StageLook l;
  const int64_t stage = stageOf(comboLevel);
  // An exact multiple of ten is the full tenth step of its stage, not step 0 of the next. Level 25
  // is stage 3, step 5, next 6, bar 50; level 30 is stage 3, step 10, next 0, bar 0.
  l.step = comboLevel <= 0 ? 0 : comboLevel % 10 == 0 ? 10 : comboLevel % 10;
  l.shown = stage > 0;
  if (l.shown) {
    // Stage 10 is held whole in units, with tens 0; stage 12 splits into tens 10 and units 2.
    l.tens = stage >= 11 ? 10 : 0;
    l.units = stage >= 11 ? stage % 10 : stage;
  }
  l.lit = l.step;
  l.next = l.step >= 10 ? 0 : l.step + 1;
  l.bar = 100.0 * (1.0 - static_cast<double>(l.step) / 10.0);
  return l;
}

int64_t requiredStage(const core::Value& row) {
  const int64_t need = row.get("req_level").asInt();
  return need <= 0 ? 0 : core::divUp(need, 10000000);
}

std::string figure(double v) {
  if (v == std::floor(v)) return std::to_string(static_cast<int64_t>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // Rounding can leave only zeros after the point: 12.001 prints as 12.00 and ends as 12, while
  // 2.5 stays 2.5.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

SuitSummary summarize(const std::map<int64_t, int64_t>& worn) {
  SuitSummary s;
  for (int64_t g = 1; g <= LianJiConst::kSlots; ++g) {
    auto it = worn.find(g);
    if (it == worn.end()) continue;
    ++s.worn;
    const double t = tierOf(it->second);
    // The suit counts as its lowest piece. The comparison is strict, so among equal tiers the
    // lowest grid stays the reference.
    if (t < s.tier) {
      s.tier = t;
      s.reference = it->second;
    }
  }
  s.complete = s.worn == LianJiConst::kSlots;
  const int64_t whole = static_cast<int64_t>(s.tier);
  // Only a whole tier from 1 to 10 has a name; 2.5 leaves it empty.
  const std::string name = whole >= 1 && whole <= 10 && static_cast<double>(whole) == s.tier
                               ? LianJiConst::STAGE_TO_LEVLE[static_cast<size_t>(whole - 1)]
                               : "";
  s.text = "<font color='#d4b75e'>穿戴10件" + name + "连击装备</font>";
  s.text += s.complete ? "<font color=" + std::string(kWorn) + ">(已激活)</font>"
                       : "<font color='#e00000'>(" + std::to_string(s.worn) + "/10)</font>";
  s.text += "<br/>";
  for (int64_t g = 1; g <= LianJiConst::kSlots; ++g) {
    s.text += " <font color='" + std::string(worn.count(g) ? kWorn : kEmpty) + "'>" +
              LianJiConst::SLOT_NAMES[static_cast<size_t>(g - 1)] + "</font>";
    if (g == 5) s.text += "<br/>";
  }
  return s;
}

// An incomplete suit is drawn as tier 1, and a complete one above 5 as 5.
int64_t figureTier(const SuitSummary& s) {
  const int64_t t = s.complete ? static_cast<int64_t>(s.tier) : 1;
  return std::clamp<int64_t>(t, 1, 5);
}

double bonusOf(const core::Value& powerAddition) {
  if (!powerAddition.isNumber()) return 0;
  // ((p - 1000000) / 10000 - 1) x 100, in one division so 1012000 gives 20 exactly.
  return (powerAddition.asNumber() - 1010000.0) / 100.0;
}

// A type without an upgrade row cannot be raised. Only the first required material is counted.
bool canRaise(const core::Value& row, int64_t comboStage, int64_t held) {
  if (!row.isTable()) return false;
  if (comboStage < requiredStage(row)) return false;
  return held >= row.get("req_num").get(int64_t{1}).asInt();
}

}  // namespace game::LianJiRules
