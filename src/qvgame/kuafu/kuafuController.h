// The cross-server play, as far as the scene's players ask it so far.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "qvgame/kuafu/constData/kuafuConst.h"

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
};

}  // namespace game
