/*
 * Lays a candidate list on a fixed number of cells, one page at a time, and totals what the picked
 * pieces give. A draw hands the ids to the pick set and rebuilds the id-to-type map; taps and the
 * yield then work from that stored state. A tap changes only the picks, so the page has to be
 * drawn again to show it.
 */
#include "qvgame/viewBase/PickGrid.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void PickGrid::draw(BaseView& page, const std::vector<std::pair<int64_t, int64_t>>& candidates) {
  std::vector<int64_t> ids;
  types_.clear();
  for (const auto& [id, type] : candidates) {
    ids.push_back(id);
    types_[id] = type;
  }
  picks_.offer(ids);
  // Rounds up, and an empty list still counts as one page: 13 candidates on 6 cells give (13 + 5)
  // / 6 = 3.
  const int pages = std::max<int>(1, static_cast<int>((ids.size() + cells_ - 1) / cells_));
  // Turning a page adds its delta unchecked, so the range is restored here; draw after a turn,
  // before the next tap.
  page_ = std::clamp(page_, 0, pages - 1);
  for (int c = 1; c <= cells_; ++c) {
    const size_t at = static_cast<size_t>(page_ * cells_ + c - 1);
    const bool has = at < ids.size();
    const std::string base = "cand_" + num(c);
    if (qv::Widget* w = page.widget(base)) w->setVisible(has);
    if (!has) continue;
    const int64_t type = types_[ids[at]];
    if (qv::Widget* w = page.widgetAt(base + "/icon")) w->setPicture(core::UIUtil::getItemIcon(type));
    if (qv::Widget* w = page.widgetAt(base + "/name")) w->setText(ConfigManager::getItemName(Value(type)));
    if (qv::Widget* w = page.widgetAt(base + "/selectBG")) w->setVisible(picks_.picked(ids[at]));
  }
  if (qv::Widget* w = page.widget("page_lab")) w->setText(num(page_ + 1) + "/" + num(pages));
}

bool PickGrid::tap(int cell) {
  // Same mapping as in the draw: with 6 cells, cell 1 of page index 1 is candidate index 6.
  const size_t at = static_cast<size_t>(page_ * cells_ + cell - 1);
  if (cell < 1 || at >= picks_.offered().size()) return false;
  picks_.toggle(picks_.offered()[at]);
  return true;
}

std::map<int64_t, int64_t> PickGrid::yield(bool keepZero) const {
  std::map<int64_t, int64_t> sum;
  for (int64_t id : picks_.pickedIds()) {
    const auto t = types_.find(id);
    if (t == types_.end()) continue;
    const Value row = ConfigManager::getConfig("EquipmentRecyclingData", Value(t->second));
    const Value types = row.get("target_itemtype"), nums = row.get("target_num");
    // The row's two lists run in parallel from 1, and pieces that yield the same type add up.
    for (int64_t k = 1; types.isTable() && k <= static_cast<int64_t>(types.size()); ++k)
      if (keepZero || nums.get(k).asInt() > 0) sum[types.get(k).asInt()] += nums.get(k).asInt();
  }
  return sum;
}

std::string PickGrid::yieldText(bool keepZero) const {
  std::string text = "分解可得:";
  for (const auto& [t, n] : yield(keepZero))
    text += "<br/>" + core::UIUtil::escapeMarkup(ConfigManager::getItemName(Value(t))) + " x" + num(n);
  return text;
}

}  // namespace game
