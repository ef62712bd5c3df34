// The activity hall's state: today's schedule of limited-time activities in
// start order, the cursor on the one the main screen announces, and the day
// the schedule was built for. The answers take the server time as an
// argument, so reading them never depends on who asks first.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseModel.h"

namespace game {

struct ScheduleRow {
  int64_t id = 0;
  std::string name, icon, openStr;
  int64_t startTamp = 0, endTamp = 0;
  int64_t priority = 0;
  int64_t levelLimit = 0;
  int64_t link = 0;
  int64_t livenessId = 0;
};

class activehallModel : public BaseModel {
  CLIENT_CLASS(activehallModel, BaseModel, "qvgame.activehall.model.activehallModel")

 public:
  void ctor() { reset(); }
  void dtor() override { reset(); }
  void reset();

  // A new day's schedule (rows in start order); the cursor goes to its first row.
  void setSchedule(std::vector<ScheduleRow> rows, int64_t dayStamp);
  const std::vector<ScheduleRow>& schedule() const { return rows_; }
  int64_t scheduleDay() const { return day_; }
  bool built() const { return day_ != 0; }

  // The row to announce at `now` and whether it runs. A call that finds the
  // row at the cursor ended, or taken over by the next row (a higher
  // priority within the announcement lead), moves the cursor one on and
  // announces nothing; `moved` tells whether it did.
  struct Announcement {
    ScheduleRow row;
    int status = 0;
  };
  std::optional<Announcement> latest(int64_t now, bool* moved = nullptr);
  size_t cursor() const { return cursor_; }

  // Liveness figures kept by module type (an empty map for a type not kept).
  void setHuoyueData(int64_t moduleType, std::map<int64_t, int64_t> values);
  std::map<int64_t, int64_t> getHuoyueData(int64_t moduleType) const;

  // Whether a row of the schedule with that id takes entries at `now`
  // (from the entry lead before its start to its end).
  bool checkActIsOpen(int64_t id, int64_t now) const;
  // Running (start and end included), not begun, or ended.
  static int activiStatus(int64_t startTamp, int64_t endTamp, int64_t now);

 private:
  std::map<int64_t, std::map<int64_t, int64_t>> huoyueData_;
  std::vector<ScheduleRow> rows_;
  size_t cursor_ = 0;
  int64_t day_ = 0;
};

}  // namespace game
