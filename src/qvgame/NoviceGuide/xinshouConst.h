// The novice guide's fixed texts: the word shown at the bottom of the main
// screen when the boss of a novice map falls, by map id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace game::xinshouConst {

inline const std::map<int64_t, std::string>& XSZYMSG() {
  static const std::map<int64_t, std::string> texts = {
      {47600, "山寨头目已被击败，沿路走出试炼之地，回城继续主线任务吧！"},
  };
  return texts;
}

inline std::optional<std::string> guideText(int64_t mapId) {
  const auto& t = XSZYMSG();
  if (auto it = t.find(mapId); it != t.end()) return it->second;
  return std::nullopt;
}

}  // namespace game::xinshouConst
