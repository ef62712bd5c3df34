// The guide manager: windows register the controls that guide steps point at
// (by group and step), withdraw them, and ask for a step's mask to go. It
// keeps what is registered so the guide can find its target; the guide's own
// arrows and masks live elsewhere.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace core {
class DisplayObject;
}

struct GuideRecord {
  core::DisplayObject* component = nullptr;
  std::weak_ptr<int> componentLife;  // expires with the component
  std::function<void()> clickFun;
  int step = 0;
  std::string filterUI;
  double delayTime = 0;
  int groupId = 0;
};

class GuideManager {
 public:
  // Whether the guide manager runs (made by instance()).
  static bool exists();
  static GuideManager& instance();

  static void dispatchEvent(int kind, const GuideRecord& record);
  // Removes every component the guide has placed or been given.
  static void clearAllModuleComponent();

  // The registered component of a group's step, or nullptr (also once the
  // component is gone).
  const GuideRecord* component(int groupId, int step) const;
  // Mask removals asked for, as (group, step), in order.
  const std::vector<std::pair<int, int>>& removedMasks() const { return removedMasks_; }

 private:
  std::map<std::pair<int, int>, GuideRecord> components_;
  std::vector<std::pair<int, int>> removedMasks_;
};
