// The play features' figures of other players (the mining play's ranking):
// the last inspection of each player, equipment and character record; and
// the mine's reward and miner windows, opened by the mine's panel.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/role/other/model/Inspection.h"

namespace game {

struct wanfaController {
  static inline std::map<int64_t, std::pair<InspectEquipment, InspectCharacter>> inspected;
  static void updateEquip(const InspectEquipment& e, const InspectCharacter& c) { inspected[e.role_id] = {e, c}; }
  // The store's filter of an arriving mining record (true: empty it); registered at start-up.
  static bool clearModule(const core::Value& record);

  // Whether a finished mining's reward waits to be taken.
  static bool judgeCanGetWaKuang();
  // The window in which the finished mining's reward is taken.
  static void showWaKuangGet();
  // The window in which a miner grade is chosen for mining spot `spot` (from 1).
  static void showWaKuangPZ(int64_t spot);
  // The mining record's keys: the miner grade and the end stamp of the mining (0: none).
  static constexpr int64_t kMineGradeKey = 4, kMineEndKey = 5;
  static int64_t mineGrade();
  static int64_t mineEnd();

  // The reward preview, from a record: `awards` (a list of {item_type,
  // item_num}), `title` (picture), `dest` (rich text), `get`, `type`.
  // A preview already open shows the new record.
  static void showJinjiAward(const core::Value& record);

  // The arena's scene over the main screen while the player is on the arena's map.
  static inline bool jinjiSceneShown = false;
  static void showJinjiScene() { jinjiSceneShown = true; }
  static void closeJinjiScene() { jinjiSceneShown = false; }
};

}  // namespace game
