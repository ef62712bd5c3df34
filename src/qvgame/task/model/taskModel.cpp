/*
 * Keeps one record per daily-task type and turns the received attempt numbers into remaining
 * attempts and a task state. A record enters through setRCTaskData, or an empty one through
 * refresh, and both end in derive, which writes its results over keys 1 and 2 of the stored
 * record. Because that destroys the inputs, they are first saved in received_, and later
 * derivations start from there.
 */
#include "qvgame/task/model/taskModel.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/task/constData/taskConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.task.model.taskModel", taskModel);

namespace {
using core::Key;
using core::Value;

// Builds a separate table so that derive's writes do not reach the map the caller passed in.
// Anything but a table gives an empty record, which derive then dates as today's.
Value copyInts(const Value& ints) {
  Value out = Value::table();
  if (ints.isTable()) ints.asTable()->forEach([&](const Key& k, const Value& v) { out.set(k, v); });
  return out;
}
}  // namespace

void taskModel::dtor() {
  records_.clear();
  received_.clear();
}

Value taskModel::getRCTaskData(int64_t type) const {
  auto it = records_.find(type);
  if (it != records_.end()) return it->second;
  return Value::table();
}

int64_t taskModel::currentTask(int64_t type) const { return getRCTaskData(type).get(Key(int64_t(3))).asInt(); }

int64_t taskModel::setRCTaskData(int64_t type, const Value& intValues, std::optional<int> trackerState, int64_t today) {
  records_[type] = copyInts(intValues);
  return derive(type, trackerState, today, true);
}

int64_t taskModel::refresh(int64_t type, std::optional<int> trackerState, int64_t today) {
  // Once received_ holds the type, key 1 of the record is the remaining count and no longer the
  // used count, so it must not be captured again.
  if (!records_.count(type)) records_[type] = Value::table();
  return derive(type, trackerState, today, !received_.count(type));
}

void taskModel::clearRecords() {
  records_[GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_TASK] = Value::table();
  records_[GameConsts::MODULE_TYPE::MODULE_TYPE_MASTER_TASK] = Value::table();
  // Without this, the next refresh would derive the emptied records from yesterday's attempts.
  received_.clear();
}

int64_t taskModel::derive(int64_t type, std::optional<int> trackerState, int64_t today, bool fresh) {
  Value rec = records_[type];
  auto at = [&](int64_t k) { return rec.get(Key(k)).asInt(); };
  // Key 0 is the record's day. Setting it also marks the record as filled, so this branch is
  // skipped next time.
  if (rec.get(Key(int64_t(0))).isNil()) {
    rec.set(Key(int64_t(0)), Value(static_cast<long long>(today)));
    rec.set(Key(int64_t(1)), Value(0LL));
  }
  // Must run before keys 1 and 2 are overwritten below. Example for the prestige task: allowance
  // 5, used 2 gives 3 remaining; reading the record again would take 3 as used and 0 as allowance,
  // giving -3.
  if (fresh) received_[type] = {at(1), at(2), at(6)};
  const Received r = received_[type];

  // No tracker row, or one still to be accepted, gives state 1; a running row gives 2; any other
  // row state gives 3.
  int state = taskConst::RC_TASK_STATE_ACPET;
  if (trackerState && *trackerState != HudDefine::TASKSTATE_KEJIE) {
    state = *trackerState == HudDefine::TASKSTATE_ING ? taskConst::RC_TASK_STATE_YIJIE : taskConst::RC_TASK_STATE_GET;
  }
  rec.set(Key("state"), Value(static_cast<long long>(state)));

  // The result is not clamped and can be zero or negative, so callers should test for greater than
  // 0.
  int64_t remaining = type == GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_TASK
                          ? r.allowance + taskConst::EXP_TASK_MAX_COUNT +
                                RiChangFuBenController::getTheVipAddTimes("renwu_times") - r.used - r.extra
                          : r.allowance - r.used;
  rec.set(Key(int64_t(1)), Value(static_cast<long long>(remaining)));
  rec.set(Key(int64_t(2)), Value(0LL));
  return remaining;
}

}  // namespace game
