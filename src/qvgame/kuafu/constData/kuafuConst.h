// The cross-server play's fixed values.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game::kuafuConst {

// Camp id -> the name players see.
inline const std::map<int64_t, std::string>& KFCAMP_NAME() {
  static const std::map<int64_t, std::string> t = {{101, "蚩尤"}, {102, "轩辕"}, {103, "九黎"}};
  return t;
}

}  // namespace game::kuafuConst
