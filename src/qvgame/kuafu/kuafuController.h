// The cross-server play, as far as the scene's players ask it so far.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "qvgame/kuafu/constData/kuafuConst.h"
#include "qvgame/role/other/model/Inspection.h"
#include "qvgame/zhuangban/model/SkinModel.h"

namespace game {

struct kuafuController {
  // Camp id -> the server that holds it, as the server last announced it.
  static std::map<int64_t, int64_t>& getCampsInfo() {
    static std::map<int64_t, int64_t> camps;
    return camps;
  }
  // The camp name of a home server; "中原" for a server without a camp.
  static std::string getCampsName(int64_t serverId) {
    for (const auto& [camp, server] : getCampsInfo())
      if (server == serverId)
        if (auto name = kuafuConst::KFCAMP_NAME().find(camp); name != kuafuConst::KFCAMP_NAME().end()) return name->second;
    return "中原";
  }
  // The cross-server dragon city's record: integer and text value of a key.
  static std::pair<int64_t, std::string> getSystemData(int /*key*/) { return {0, ""}; }
  // The day number of the cross-server merge; 0 while none is reported.
  static int64_t getKFServerMergeDay() { return 0; }
  // The earliest opening date (yyyymmdd) among the servers of the
  // cross-server group; 999999999 while none is known.
  static int64_t getTheOpenLastDay() { return 999999999; }

  // The dragon city's office holders as the inspection reported them: the
  // character record by inspection mode, the equipment and the worn skins
  // by player id.
  static inline std::map<int64_t, InspectCharacter> lcMembers;
  static inline std::map<int64_t, InspectEquipment> lcEquips;
  static inline std::map<int64_t, SkinSlots> lcSkins;
  static void setLCMemberInfo(int64_t mode, const InspectCharacter& c) { lcMembers[mode] = c; }
  static void setLCMemberEquipInfo(const InspectEquipment& e) { lcEquips[e.role_id] = e; }
  static void setLCMemberSkillInfo(int64_t roleId, const SkinSlots& s) { lcSkins[roleId] = s; }
};

}  // namespace game
