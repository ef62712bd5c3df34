// The daily tasks' model: one record per daily-task type (the experience and
// the prestige task), each the integer map of that type's module data with
// the derived remaining attempts and task state written into it. The values
// the server sent for the attempts are kept apart, so that deriving again
// from the same record gives the same result.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class taskModel : public BaseModel {
  CLIENT_CLASS(taskModel, BaseModel, "qvgame.task.model.taskModel")

 public:
  void ctor() {}
  void dtor() override;

  // The record of a type; an empty map while none is held.
  core::Value getRCTaskData(int64_t type) const;
  // Stores a record that arrived (a copy of its integer map) and derives it.
  // `trackerState` is the state of the tracker row of the record's current
  // task (nothing without a row); `today` is yyyymmdd. Returns the remaining
  // attempts.
  int64_t setRCTaskData(int64_t type, const core::Value& intValues, std::optional<int> trackerState, int64_t today);
  // Derives the held record again (an empty one as today's with no attempt used).
  int64_t refresh(int64_t type, std::optional<int> trackerState, int64_t today);
  // A day change: both records become empty maps.
  void clearRecords();

  // The current task of a record (key 3), 0 when none.
  int64_t currentTask(int64_t type) const;

 private:
  struct Received {
    int64_t used = 0, allowance = 0, extra = 0;
  };
  int64_t derive(int64_t type, std::optional<int> trackerState, int64_t today, bool fresh);

  std::map<int64_t, core::Value> records_;
  std::map<int64_t, Received> received_;
};

}  // namespace game
