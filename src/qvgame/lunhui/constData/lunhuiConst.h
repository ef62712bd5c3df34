// The reincarnation feature's constants: the label before the bonus a
// combo-suit slot's reincarnation gives its piece, by slot 1 to 10.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game::lunhuiConst {

inline const std::array<const char*, 10> AttrAditonName = {
    "连击战剑属性：",   "连击战甲属性：",   "连击战盔属性：",   "连击战链属性：", "左连击战镯属性：",
    "右连击战镯属性：", "左连击战戒属性：", "右连击战戒属性：", "连击战带属性：", "连击战靴属性："};

// The label of a slot, "" for a slot outside 1 to 10.
inline std::string attrAdditionName(int64_t slot) {
  return slot >= 1 && slot <= static_cast<int64_t>(AttrAditonName.size()) ? AttrAditonName[static_cast<size_t>(slot - 1)] : "";
}

}  // namespace game::lunhuiConst
