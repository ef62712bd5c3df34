// The pieces a player picks on a decompose or recycle page, kept by item id.
// A refreshed candidate list keeps each pick whose id is still offered,
// offers a candidate seen for the first time picked, and leaves a candidate
// the player deselected deselected, however often the list is rebuilt.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace game {

class PickSet {
 public:
  // The candidates as the page lists them now.
  void offer(const std::vector<int64_t>& ids) {
    order_ = ids;
    for (int64_t id : ids)
      if (seen_.insert(id).second) picked_.insert(id);
  }
  void toggle(int64_t id) {
    if (!offered(id)) return;
    if (!picked_.erase(id)) picked_.insert(id);
  }
  bool picked(int64_t id) const { return offered(id) && picked_.count(id) != 0; }
  // The picked candidates, in list order.
  std::vector<int64_t> pickedIds() const {
    std::vector<int64_t> out;
    for (int64_t id : order_)
      if (picked_.count(id)) out.push_back(id);
    return out;
  }
  const std::vector<int64_t>& offered() const { return order_; }
  void clear() {
    order_.clear();
    picked_.clear();
    seen_.clear();
  }

 private:
  bool offered(int64_t id) const {
    for (int64_t o : order_)
      if (o == id) return true;
    return false;
  }
  std::vector<int64_t> order_;
  std::set<int64_t> picked_, seen_;
};

}  // namespace game
