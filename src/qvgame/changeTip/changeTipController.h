// The better-gear and quick-use offer queue: offers of gear that beats what
// is worn, of items marked for quick use and of newly learned skills wait
// here, oldest first, for the popup (which is not drawn yet).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/Value.h"

namespace game {

class changeTipController {
 public:
  struct Entry {
    int64_t showType = 1;  // 1 an item or a piece of gear, 2 a skill
    int64_t item_type = 0;
    core::Value itemData;  // the offered bag record (required for showType 1)
    int64_t skill_id = 0;
    int64_t num = 0;
    std::function<void()> callFunc, clearFun;
  };

  static changeTipController& instance();

  // Filters the entry and queues it when it is worth offering.
  void saveShowTipData(const Entry& e);
  void clearTypeData(int64_t showType);
  const std::vector<Entry>& getShowTipData() const { return tipData_; }
  void setShowTipData(std::vector<Entry> list) { tipData_ = std::move(list); }
  void dtor() { tipData_.clear(); }

 private:
  std::vector<Entry> tipData_;
};

}  // namespace game
