#include "qvgame/activehall/model/activehallModel.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/activehall/constData/activehallConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.activehall.model.activehallModel", activehallModel);

namespace C = activehallConst;

void activehallModel::reset() {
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
  const size_t before = cursor_;
  while (cursor_ < rows_.size()) {
    const ScheduleRow& cur = rows_[cursor_];
    if (now > cur.endTamp) {
      ++cursor_;
      continue;
    }
    if (cursor_ + 1 < rows_.size()) {
      const ScheduleRow& next = rows_[cursor_ + 1];
      if (now >= next.startTamp - C::kShowLead && next.priority > cur.priority) {
        ++cursor_;
        continue;
      }
    }
    break;
  }
  if (moved) *moved = cursor_ != before;
  if (cursor_ >= rows_.size()) return std::nullopt;
  const ScheduleRow& cur = rows_[cursor_];
  if (now < cur.startTamp - C::kShowLead) return std::nullopt;
  return Announcement{cur, now < cur.startTamp ? C::Activity_Status_NotBegin : C::Activity_Status_Begin};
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
