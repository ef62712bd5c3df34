/*
 * Keeps the day's rows and a cursor that moves forward until setSchedule or reset returns it to
 * the first row. latest compares the time with the row at the cursor and the one after it, so it
 * depends on the rows being in start order. reset also clears the day stamp, which makes built()
 * false.
 */
#include "qvgame/activehall/model/activehallModel.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/activehall/constData/activehallConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.activehall.model.activehallModel", activehallModel);

namespace C = activehallConst;

void activehallModel::reset() {
  huoyueData_.clear();
  rows_.clear();
  cursor_ = 0;
  day_ = 0;
}

void activehallModel::setSchedule(std::vector<ScheduleRow> rows, int64_t dayStamp) {
  rows_ = std::move(rows);
  cursor_ = 0;
  day_ = dayStamp;
}

std::optional<activehallModel::Announcement> activehallModel::latest(int64_t now, bool* moved) {
  if (moved) *moved = false;
  if (cursor_ >= rows_.size()) return std::nullopt;
  const ScheduleRow& cur = rows_[cursor_];
  if (now < cur.startTamp - C::kShowLead) return std::nullopt;
  // One step per call: the call that moves the cursor announces nothing, the
  // next one looks at the row it moved to.
  const bool ended = now > cur.endTamp;
  // The next row takes over only within its own 300 second lead and with a strictly higher
  // priority. With rows starting at 20:00 and 20:10, the second of higher priority, the cursor
  // moves at 20:05 while the first still runs; at equal priority the first stays until it ends.
  const bool takenOver = !ended && cursor_ + 1 < rows_.size() &&
                         now >= rows_[cursor_ + 1].startTamp - C::kShowLead &&
                         rows_[cursor_ + 1].priority > cur.priority;
  if (ended || takenOver) {
    ++cursor_;
    if (moved) *moved = true;
    return std::nullopt;
  }
  return Announcement{cur, now < cur.startTamp ? C::Activity_Status_NotBegin : C::Activity_Status_Begin};
}

void activehallModel::setHuoyueData(int64_t moduleType, std::map<int64_t, int64_t> values) {
  huoyueData_[moduleType] = std::move(values);
}

std::map<int64_t, int64_t> activehallModel::getHuoyueData(int64_t moduleType) const {
  const auto it = huoyueData_.find(moduleType);
  return it == huoyueData_.end() ? std::map<int64_t, int64_t>{} : it->second;
}

bool activehallModel::checkActIsOpen(int64_t id, int64_t now) const {
  for (const ScheduleRow& r : rows_)
    if (r.id == id && r.startTamp - C::kOpenLead <= now && now < r.endTamp) return true;
  return false;
}

int activehallModel::activiStatus(int64_t startTamp, int64_t endTamp, int64_t now) {
  if (startTamp <= now && now <= endTamp) return C::Activity_Status_Begin;
  return now < startTamp ? C::Activity_Status_NotBegin : C::Activity_Status_End;
}

}  // namespace game
