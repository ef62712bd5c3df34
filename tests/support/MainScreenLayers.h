#pragma once
// The registered views that make the main screen or float over the world
// beneath its buttons, and so stand at or beneath the main screen's order:
// the layer of the names over the world, the main screen and the task tracker
// beside it, the combat power's rise and the first-recharge bubble. Every
// other view is a window and opens above the main screen.
#include <set>
#include <string>

namespace testsupport {

inline const std::set<std::string>& mainScreenLayers() {
  static const std::set<std::string> names = {"sceneUIRoot", "HudMainNew", "HudTaskView", "HudFightChangeTips",
                                              "hudSCTips"};
  return names;
}

}  // namespace testsupport
