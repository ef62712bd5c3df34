// Constants of the new-player guide: guide groups and the kinds of event that
// windows send to the guide manager.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace GuideDefine {

// Portal generators the guide points at, in order: generator id (map id *
// 1000 + serial of InteractiveGeneratorData) and its interactive type id.
inline const std::vector<std::pair<int64_t, int64_t>>& ExitIds() {
  static const std::vector<std::pair<int64_t, int64_t>> ids = {
      {101001, 1000004}, {102001, 1000004}, {102002, 1000004}, {201001, 1000004},
      // the ways out of the novice siege and the novice trial
      {423001, 1000004}, {47600001, 1000004}};
  return ids;
}

// The novice maps: arriving on one closes the main task window, and on one
// cleared of its drops and monsters the main quest takes automatic play back.
inline const std::set<int64_t>& CloseTaskViewMapId() {
  static const std::set<int64_t> ids = {423, 47600};
  return ids;
}
inline const std::set<int64_t>& FbMapIds() {
  static const std::set<int64_t> ids = {423, 47600};
  return ids;
}

// Guide groups.
inline constexpr int GUIDE_TASK = 1;
inline constexpr int GUIDE_SIGN_IN = 2;
inline constexpr int GUIDE_ACHIEVE = 3;
inline constexpr int GUIDE_HERO_LV_UP = 4;

// Event kinds of GuideManager::dispatchEvent.
inline constexpr int GUIDE_REGISTER_COMPONENT = 1;
inline constexpr int GUIDE_UNREGISTER_COMPONENT = 2;
inline constexpr int GUIDE_REMOVE_MASK = 3;

}  // namespace GuideDefine
