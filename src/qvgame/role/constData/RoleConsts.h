// Constants of the character feature that other features read.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace game::RoleConsts {

// Job -> skills that can break through, in the order their badge checks them.
inline const std::map<int64_t, std::vector<int64_t>>& TpSkillIDs() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {10008, 10009}},
      {2, {20009, 20011}},
      {4, {30009, 30010}},
  };
  return t;
}

}  // namespace game::RoleConsts
