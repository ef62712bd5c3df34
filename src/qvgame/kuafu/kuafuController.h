// The cross-server play, as far as the scene's players ask it so far.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

struct kuafuController {
  // The camp name of a home server; "中原" for a server without a camp.
  static std::string getCampsName(int64_t /*serverId*/) { return "中原"; }
  // The cross-server dragon city's record: integer and text value of a key.
  static std::pair<int64_t, std::string> getSystemData(int /*key*/) { return {0, ""}; }
  // The day number of the cross-server merge; 0 while none is reported.
  static int64_t getKFServerMergeDay() { return 0; }
  // The earliest opening date (yyyymmdd) among the servers of the
  // cross-server group; 999999999 while none is known.
  static int64_t getTheOpenLastDay() { return 999999999; }
};

}  // namespace game
