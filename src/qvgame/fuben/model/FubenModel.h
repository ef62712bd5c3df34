// The instances' state: the values of each instance map as the server sends
// them (merged message by message), each dungeon's record of the day keyed by
// its full map id, and the activities' end times.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class FubenModel : public BaseModel {
  CLIENT_CLASS(FubenModel, BaseModel, "qvgame.fuben.model.FubenModel")

 public:
  struct DungeonRecord {
    int64_t times = 0;    // entries used today
    int64_t endTime = 0;  // end of the running entry, 0 none
  };

  void ctor() {}
  void dtor() override {
    reset();
    endTimes_.clear();
  }
  // A new character record (reconnect, a switch of server or character): the
  // maps' values and the dungeons' records go; the end times stay.
  void reset();

  // Merges one map_param message into the map's values; `replace` drops what
  // the map held first. A type without its value stores 0. The message's own
  // fields stand in the map's record as the newest message gave them.
  void mergeMapParam(int64_t mapId, const std::vector<int64_t>& types, const std::vector<int64_t>& values,
                     const std::vector<int64_t>& strTypes, const std::vector<std::string>& strs, bool replace);
  // The map's record: the newest message's temp_map_id, data_types, values,
  // str_types and strs, with InitValues and StrValues; nil when none is known.
  core::Value getActivityData(int64_t mapId) const;
  // Whether a map's values hold a value of that type (0 included).
  bool hasValue(int64_t mapId, int64_t key) const;
  void clearActivityData(int64_t mapId) { values_.erase(mapId); }
  // Forgets one value of a map, so that a later message without it reads it as absent.
  void removeValue(int64_t mapId, int64_t key);
  // Writes one value of a map over what it held (a panel spends a one-shot signal so).
  void setValue(int64_t mapId, int64_t key, int64_t v) { values_[mapId].ints[key] = v; }
  // One value of a map, 0 when absent.
  int64_t value(int64_t mapId, int64_t key) const;

  void setRecord(int64_t mapId, DungeonRecord r) { records_[mapId] = r; }
  std::optional<DungeonRecord> record(int64_t mapId) const;

  void setActivityTime(int64_t activityId, int64_t endTime) {
    if (activityId != 0) endTimes_[activityId] = endTime;
  }
  int64_t getActivityTime(int64_t activityId) const;
  std::optional<int64_t> getActivityTimes(int64_t activityId) const;

 private:
  struct MapValues {
    std::map<int64_t, int64_t> ints;
    std::map<int64_t, std::string> strs;
    // The newest message's lists, as received.
    std::vector<int64_t> types, values, strTypes;
    std::vector<std::string> texts;
  };
  std::map<int64_t, MapValues> values_;
  std::map<int64_t, DungeonRecord> records_;
  std::map<int64_t, int64_t> endTimes_;
};

}  // namespace game
