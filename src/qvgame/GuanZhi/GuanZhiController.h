// The official rank, as far as the scene's players and the inventory ask it
// so far: its grade and step, the rank (1 before any official information
// has arrived), and the hand-over of newly gained official gear.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/role/other/model/Inspection.h"

namespace game {

namespace GuanZhiConst {
// Official stage -> its title; the official-rank feature's titles are not
// shipped yet, so a stage reads as no title.
inline const std::map<int64_t, std::string>& GZ_NAME() {
  static const std::map<int64_t, std::string> t;
  return t;
}
// The inspection mode of the official-rank list: this base plus the
// holder's order in the list.
inline constexpr int64_t GZ_REQU_TYPE = 15132;
inline std::string titleOf(int64_t stage) {
  auto it = GZ_NAME().find(stage);
  return it == GZ_NAME().end() ? std::string() : it->second;
}
}  // namespace GuanZhiConst

struct GuanZhiController {
  // Grade ceil(level / 5) and step within it (level mod 5, or 5 for a full grade).
  static std::pair<int64_t, int64_t> changeTheGZLvToJieAndJi(int64_t level) {
    const int64_t jie = level > 0 ? (level + 4) / 5 : 0;
    int64_t ji = level % 5;
    if (ji == 0 && jie > 0) ji = 5;
    return {jie, ji};
  }
  static int64_t get_gz_level() { return 1; }
  // Another player's official level as this feature knows it: none is kept
  // yet, so 0.
  static int64_t getOtherLevel(int64_t) { return 0; }
  // A newly gained official piece; the official-gear window is not built, so nothing opens.
  static void updateGuanZhiItem(const core::Value&) {}
  // The holders' equipment as the inspection reported it, by player id.
  static inline std::map<int64_t, InspectEquipment> holderEquips;
  static void setEquipData(const InspectEquipment& e) { holderEquips[e.role_id] = e; }
};

}  // namespace game
