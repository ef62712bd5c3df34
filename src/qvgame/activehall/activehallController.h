// The activity hall: today's schedule of limited-time activities (built from
// the activity table after the first world entry and again at each day
// change), the activity the main screen announces, the daily liveness
// (points, tasks' progress and the seven chests, claimed through the server)
// and the hall window. Pages refresh on UpdateActiveModel, fired whenever
// the liveness records change.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/activehall/model/activehallModel.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class activehallController : public BaseController {
  CLIENT_CLASS(activehallController, BaseController, "qvgame.activehall.activehallController")

 public:
  static activehallController* instance();

  void ctor(int) {}
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- the schedule ---
  void convertData();
  // The activity to announce now, or nothing (nothing before the schedule is
  // built). A call that moves the cursor fires ActivityHall_ActiveChange with
  // its new 1-based position and announces nothing.
  std::optional<activehallModel::Announcement> getLatestActiveData();
  bool checkActIsOpen(int64_t rowId);
  // Today's times of day (HHMMSS, text or number) against the server time:
  // 1 running (both ends included), 2 not begun, 3 ended.
  static int activiStatus(const core::Value& start, const core::Value& end);
  // Whether a limited-time row runs today: the siege (row 8) on open day 4 or
  // merge day 6, then by its weekdays once the server is past both; rows 6 and
  // 7 on every day but those two; any other row by its weekdays.
  static bool runsToday(const core::Value& row, int64_t openDay, int64_t mergeDay, int weekday);
  // Today's state of a limited-time row: activehallConst's 1 running .. 4 not today.
  static int sortIdOf(const core::Value& row, int64_t now);
  // Writes today's startTamp, endTamp and sortId onto each row of the list
  // and returns the same list, in its own order.
  static core::Value getTheActSortData(const core::Value& rows);
  // The siege's row of today's schedule, or nothing.
  std::optional<ScheduleRow> getSachengData() const;

  // --- liveness ---
  // A value of today's liveness records (0 when absent).
  static int64_t getModuleData(int64_t key, int64_t moduleType);
  static int64_t livenessPoints();
  // The points chest `tier` needs (an absent tier needs 0).
  static int64_t chestNeed(int tier);
  enum class Chest { Locked, Claimable, Claimed };
  static Chest chestState(int tier);
  // Claims chest `tier` (1..7): one request while the server has not answered.
  bool takeActivePrize(int tier);
  bool claiming(int tier) const { return pendingTier_ == tier; }
  // A liveness task's progress today, kept under its model id (its own id
  // when it has none).
  static int64_t taskProgress(const core::Value& livenessRow);
  static int64_t taskKey(const core::Value& livenessRow);
  // The `prize_item` list of the first of today's rows of a category with
  // that liveness id; an empty list when none.
  static core::Value getAwardByLivenessId(int64_t livenessId, int64_t category);
  // The same, matching the row id.
  static core::Value getAwardById(int64_t rowId, int64_t category);
  // Whether a "YYYYMMDDhhmmss" stamp falls on the server's today (nil and 0
  // stand for now).
  static bool isSameDay(const core::Value& stamp);
  // The map an activity that ends with its boss's death is held on, by its
  // liveness id; nothing for any other activity.
  static std::optional<int64_t> specialAct(int64_t livenessId);

  // --- badges ---
  bool checkRed();
  static bool checkRed2();
  // A task of today's list of that category (activehallConst's limited-time or
  // daily) has met its liveness condition with its reward not taken; the
  // category is remembered.
  bool checkRed3(int category);
  // The hall page to open: 2 (the limited-time page) when only the limited-time
  // category was found waiting, else 1 (the daily page).
  int getDefPage() const;
  // The resource secret realms: realm i (1..4) takes an entry now (open by
  // the server's day and the player's level, and today's free entry unused,
  // or the one after a recharge today); the badge marks any such realm.
  static bool mijinEntryWaits(int realm);
  static bool checkMijinRed();
  // The hall's ask-to-open flag: the daily page clears it each time it opens.
  void setFinishFlag(bool flag) { finishTask_ = flag; }
  bool getFinishTask() const { return finishTask_; }

  // --- the window ---
  void openWin(int page = 1);
  void closeWin();
  // Asks the UI to close the hall window, open or not.
  static void closeHDDT();

  activehallModel& model() const;

 private:
  void onFirstEnter(const core::Value&);
  void onOtherDay(const core::Value&);
  void onModuleChange(const core::Value& e);
  activehallModel* modelOrNull() const;
  int pendingTier_ = 0;
  bool finishTask_ = false;
  std::set<int> defPage_;  // the categories a task reward was found waiting in
};

}  // namespace game
