// The settings, as far as the scene's value objects ask them so far.
#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace game {

namespace setConst {
// Display-setting keys start here; XT_SHOW_GUILD shows guild names.
inline constexpr int XT_SHOW_ID = 100;
inline constexpr int XT_SHOW_GUILD = 105;
// Item types of experience jade.
inline const std::set<int64_t>& JYY_ITEM_ID_CONST() {
  static const std::set<int64_t> s = {2990001, 2990002, 2990003};
  return s;
}
}  // namespace setConst

struct setController {
  // Setting key -> value; empty while the settings are not kept.
  static const std::map<int, int64_t>& getSetData() {
    static const std::map<int, int64_t> none;
    return none;
  }
};

}  // namespace game
