// What the client knows of the servers that meet on the cross server: the
// camps, every server's opening and merge dates (and the cross-server open
// and merge days counted from the earliest), and the Dragon City ranking.
// The state lives in the runtime, so the camp lookups answer before the
// controller is made.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseModel.h"

namespace game {

struct DragonCityRankEntry {
  int64_t id = 0, score = 0;
  std::string name, leader_name;
  int64_t server_id = 0;
};

class kuafuModel : public BaseModel {
  CLIENT_CLASS(kuafuModel, BaseModel, "qvgame.kuafu.model.kuafuModel")
 public:
  struct State {
    std::map<int64_t, int64_t> camps_info;   // camp -> server
    std::map<int64_t, int64_t> camps_info2;  // server -> camp
    std::map<int64_t, int64_t> allServerData, allServerMergeData;
    std::optional<int64_t> openTime, mergeTime;
    int64_t openday = 0, mergeday = 0;
    std::vector<DragonCityRankEntry> cdc_info;
    int64_t cdc_count = 0;
  };
  static State& state();

  void ctor() {}
  void dtor() override { state() = State{}; }

  // Each position names a server's camp; entries are added or overwritten, none removed.
  static void putCamps(const std::vector<int64_t>& servers, const std::vector<int64_t>& camps);
  static void putDates(const std::vector<int64_t>& servers, const std::vector<int64_t>& dates,
                       const std::vector<int64_t>& mergeServers, const std::vector<int64_t>& mergeDates);
  // An entry of a known guild id replaces it in place, a new one is appended.
  static void mergeRank(const DragonCityRankEntry& e);
  // The score of the first entry with that guild id; false when none has it.
  static bool setScore(int64_t guildId, int64_t score);
  // The day count of a yyyymmdd date at a server time: the date itself is
  // day 1 from its first second on; 0 without a date.
  static int64_t dayOf(std::optional<int64_t> yyyymmdd, double now);
  static int64_t serverStartDay(double now);
  static int64_t serverMergeDay(double now);
};

}  // namespace game
