// The candidates of a decompose page laid out on the page's fixed cells
// ("cand_1" ... with an icon, a name and a pick mark "selectBG"), page by
// page ("page_lab"), with the player's picks kept by item id (PickSet) and
// the yield of the picked pieces by the recycling table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/viewBase/PickSet.h"

namespace game {

class BaseView;

class PickGrid {
 public:
  explicit PickGrid(int cells) : cells_(cells) {}
  // The candidates as (item id, item type) in list order: offered to the picks, the current page drawn.
  void draw(BaseView& page, const std::vector<std::pair<int64_t, int64_t>>& candidates);
  // A tap on a cell of the current page toggles its candidate; false when the cell shows none.
  bool tap(int cell);
  void turn(int delta) { page_ += delta; }
  void reset() { page_ = 0; }
  const PickSet& picks() const { return picks_; }
  // What decomposing the picked pieces gives: item type -> count (entries of 0 kept only with `keepZero`).
  std::map<int64_t, int64_t> yield(bool keepZero) const;
  std::string yieldText(bool keepZero) const;

 private:
  int cells_;
  int page_ = 0;
  PickSet picks_;
  std::map<int64_t, int64_t> types_;
};

}  // namespace game
