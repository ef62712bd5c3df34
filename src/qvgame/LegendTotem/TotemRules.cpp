/*
 * Decides what the totem and star-fate pages offer, from catalogue rows, server records and bag
 * contents handed in as arguments. No function here keeps state between calls, so an answer
 * depends on the inputs and the constant tables. For the totems, badges runs advance over the
 * whole catalogue. For the star fate, suitTip builds its text on suitQuality, and the other
 * functions compare, pick or cash in pieces. A piece's slot is read out of its item type by
 * slotOf.
 */
#include "qvgame/LegendTotem/TotemRules.h"

#include <algorithm>
#include <functional>

#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "qvgame/LegendTotem/constData/LegendTotemConst.h"
#include "qvgame/global/model/constData/BagConst.h"

namespace game::TotemRules {

using core::Value;

namespace {
int64_t countOf(const Counts& c, int64_t t) {
  const auto it = c.find(t);
  return it == c.end() ? 0 : it->second;
}
// Counts rows 1, 2, 3 and so on up to the first gap, so a row behind a missing number does not
// raise the top level; without a table the answer is 0.
int64_t rowsOf(const Value& levels) {
  int64_t n = 0;
  while (levels.isTable() && levels.get(n + 1).isTable()) ++n;
  return n;
}
}  // namespace

std::optional<int64_t> advance(const Value& card, const Value& levels, const Records& records, const Counts& counts,
                               int64_t type) {
  if (!card.isTable()) return std::nullopt;
  const int64_t id = card.get("id").asInt();
  const int64_t own = countOf(counts, card.get("itemtype").asInt());
  const auto rec = records.find(id);
  const int64_t level = rec == records.end() ? 0 : rec->second;
  // A card not yet activated needs one of its own totems. Universal totems are left out here, so
  // holding nine of them still activates nothing.
  if (level <= 0) return own > 0 ? std::optional<int64_t>(id) : std::nullopt;
  if (level >= rowsOf(levels)) return std::nullopt;
  const int64_t universal = countOf(counts, LegendTotemConst::universalOf(type));
  // From level 1 on both kinds pay together: with 3 own and 2 universal totems a next row asking
  // for 5 is met, one asking for 6 is not.
  if (own + universal >= levels.get(level + 1).get("req_num").asInt()) return id;
  return std::nullopt;
}

Badges badges(const Value& catalogue, const std::function<Value(int64_t)>& levelsOf, const Records& records,
              const Counts& counts) {
  Badges b;
  const int64_t types = catalogue.isTable() ? static_cast<int64_t>(catalogue.size()) : 0;
  for (int64_t t = 1; t <= types; ++t) {
    b.types[t] = false;
    const Value cards = catalogue.get(t);
    for (int64_t k = 1; cards.isTable() && k <= static_cast<int64_t>(cards.size()); ++k) {
      const Value card = cards.get(k);
      if (const auto id = advance(card, levelsOf(card.get("id").asInt()), records, counts, t)) b.cards.insert(*id);
    }
  }
  // The type is read back from the card id, which must therefore be type * 100 + index: id 203
  // lights type 2.
  for (int64_t id : b.cards) b.types[id / 100] = true;
  return b;
}

std::pair<bool, int64_t> slotOpen(const Value& slotRow, int64_t towerFloors) {
  if (!slotRow.isTable()) return {false, 0};  // a slot the table lacks never opens
  const int64_t open = slotRow.get("open_level").asInt();
  return {towerFloors >= open, open};
}

std::vector<Piece> edible(const std::vector<Piece>& bag, const std::map<int64_t, Piece>& wornBySlot) {
  std::vector<Piece> out;
  for (const Piece& p : bag) {
    const auto w = wornBySlot.find(slotOf(p.type));
    // A piece whose slot is empty stays out of the list; with quality 4 worn, bag pieces of
    // quality 4 or lower go in.
    if (w != wornBySlot.end() && p.quality <= w->second.quality) out.push_back(p);
  }
  return out;
}

std::map<int64_t, int64_t> bestBySlot(const std::vector<Piece>& bag) {
  std::map<int64_t, int64_t> out;
  for (const Piece& p : bag) out[slotOf(p.type)] = std::max(out[slotOf(p.type)], p.quality);
  return out;
}

std::optional<Piece> bestFor(int64_t slot, const std::vector<Piece>& bag) {
  std::optional<Piece> best;
  for (const Piece& p : bag) {
    if (slotOf(p.type) != slot) continue;
    if (!best || p.quality > best->quality || (p.quality == best->quality && p.type > best->type)) best = p;
  }
  return best;
}

// The counts are cumulative: worn qualities 3, 3, 3, 4, 4, 5 give 6 for quality 2, 6 for 3, 3 for
// 4 and 1 for 5, so the suit is 3.
std::pair<int64_t, std::map<int64_t, int64_t>> suitQuality(const std::vector<int64_t>& wornQualities) {
  std::map<int64_t, int64_t> counts;
  for (int64_t q = 2; q <= LegendTotemConst::kTopQuality; ++q)
    counts[q] = std::count_if(wornQualities.begin(), wornQualities.end(), [q](int64_t w) { return w >= q; });
  int64_t active = 2;
  for (int64_t q = LegendTotemConst::kTopQuality; q >= 2; --q)
    if (counts[q] >= LegendTotemConst::kSlotsPerStage) {
      active = q;
      break;
    }
  return {active, counts};
}

core::Value suitTip(int64_t stage, const std::vector<int64_t>& wornQualities, const SuitLines& lines) {
  namespace LC = LegendTotemConst;
  const auto [active, counts] = suitQuality(wornQualities);
  // An active quality of 2 can mean a full suit or none, so the count decides whether it is in
  // force.
  const int64_t n = counts.at(active);
  const bool inForce = n >= LC::kSlotsPerStage;
  const auto head = LC::XINGMING_FORMAT_HEAD().find(stage);
  const std::string stageName = head == LC::XINGMING_FORMAT_HEAD().end() ? "" : head->second;
  auto quality = [](int64_t q) {
    return "<font color=" + core::Color::COLOR_ITEM_STR[q] + ">" + BagConst::QUALITY_TO_STR.at(static_cast<size_t>(q - 1)) +
           "</font>";
  };
  auto count = [](int64_t c, bool met) {
    const std::string text = std::to_string(c);
    return core::UIUtil::setTextColorExp(text, met).value_or(text);
  };
  auto title = [&](int64_t q, const std::string& countText) {
    return stageName + "所有星命品质达到" + quality(q) + "(" + countText + "/6)";
  };
  core::Value tip = core::Value::table();
  tip.set("win_title", core::Value("星命套装"));
  core::Value upper = core::Value::table();
  upper.set("titleValue", core::Value(title(active, count(n, inForce))));
  upper.set("nameValue", core::Value(inForce ? lines(active - 1, "#a48258", "#00ff00") : lines(active - 1, "#737374", "#737374")));
  upper.set("attrValue", core::Value(""));
  tip.set(1, upper);
  if (inForce && active < LC::kTopQuality) {
    core::Value lower = core::Value::table();
    lower.set("titleValue", core::Value(title(active + 1, count(counts.at(active + 1), false))));
    lower.set("nameValue", core::Value(lines(active, "#737374", "#6C6C6C")));
    lower.set("attrValue", core::Value(""));
    tip.set(2, lower);
  }
  return tip;
}

void addDecomposeYield(std::map<int64_t, int64_t>& sum, const core::Value& recycleRow, const core::Value& levelRows, int64_t level) {
  // The piece's own targets decide which level costs come back, whatever
  // other pieces of the same decompose yield.
  std::map<int64_t, int64_t> own;
  const core::Value types = recycleRow.get("target_itemtype"), nums = recycleRow.get("target_num");
  for (int64_t k = 1; types.isTable() && k <= static_cast<int64_t>(types.size()); ++k)
    if (nums.get(k).asInt() > 0) own[types.get(k).asInt()] += nums.get(k).asInt();
  // The walk ends at level 2, so a level 1 row adds nothing. A yield of 10 at level 3, with costs
  // of 5 and 8 of the same item, comes to 23.
  for (int64_t n = level; n >= 2 && levelRows.isTable(); --n) {
    const core::Value row = levelRows.get(n);
    auto it = own.find(row.get("req_item").asInt());
    if (row.isTable() && it != own.end()) it->second += row.get("req_num").asInt();
  }
  for (const auto& [type, count] : own) sum[type] += count;
}

}  // namespace game::TotemRules
