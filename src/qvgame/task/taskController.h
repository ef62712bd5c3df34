// The daily tasks' controller: the experience and prestige task records with
// their remaining attempts and states, the senders of the daily-task
// requests, the stage lookups by server-open day or reincarnation level, the
// bounty tasks' reads (claims, progress, display order, red flag, and the
// stop of automatic gathering when a gathering bounty task is done), and the
// client's own rows in the main screen's task tracker. It handles no server
// message: its inputs are module data, player attributes and tracker rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/task/constData/taskConst.h"

namespace game {

class taskModel;

// What a view of the daily tasks takes pushes through.
struct TaskPanelApi {
  virtual ~TaskPanelApi() = default;
  virtual void updateInfo(int64_t moduleType) = 0;
};

class taskController : public BaseController {
  CLIENT_CLASS(taskController, BaseController, "qvgame.task.taskController")

 public:
  // Reads of features that are not built yet; the wiring sets them. A
  // missing one answers as noted.
  struct Services {
    // Bag equipment at or above an equipment level that is no stronger than the worn piece of its slot (0).
    std::function<int64_t(int64_t equipLevel)> countBagEquipAtLeast;
    // The free-gift event: progress 0 to 8 of its stage, and whether its award can be taken (0, false).
    std::function<int64_t()> freeGiftProgress;
    std::function<bool()> freeGiftClaimable;
    // The follow-account gift: offered by this build, already taken (false, false).
    std::function<bool()> followAccountOffered;
    std::function<bool()> followAccountTaken;
    // How many of the next job change's four conditions are met (0).
    std::function<int64_t()> jobChangeProgress;
    // A store-review build (false).
    std::function<bool()> reviewBuild;
  };
  static Services& services();

  static taskController* instance();

  void ctor(int) {}
  void init() override;
  void dtor() override;
  void addAllGlobalEventHandler() override;

  taskModel& model();

  // --- daily-task records ---
  core::Value getRCTaskData(int64_t moduleType);
  void initRCTask(int64_t moduleType, int64_t value);
  void finishTask(int64_t taskType, int64_t taskId = 0);
  bool initRC(int64_t moduleType) const;

  // --- senders ---
  void one_key_finish(int64_t moduleType);
  void buyRCTask(int64_t moduleType);
  void send_accept_day_task(int64_t taskId);
  void send_submit_day_task(int64_t taskId, int64_t multiple);
  void send_quick_finish_day_task(int64_t taskId);
  void send_buy_day_task_tiems(int64_t taskId, int64_t count);
  void send_flush_exp_task_star();
  void send_one_key_finish(int64_t taskId, int64_t count, int64_t multiple);

  // --- stage lookups over rows with begin_day and end_day ---
  struct Stage {
    int64_t index = 0;
    bool isMax = false;
  };
  static Stage getTheStage(const core::Value& rows);
  static Stage getTheStageByLevel(const core::Value& rows);
  Stage getCurTaskStage(int64_t stageType);
  std::pair<core::Value, bool> getTheStageConfigByType(int64_t stageType);
  struct StageTime {
    bool isMax = false;
    int64_t index = 0;
    int64_t hours = 0, minutes = 0;
    core::Value row;
  };
  StageTime getTheStageDataAndTimeStr(int64_t stageType);
  Stage getTheStageConfigByTypeFMG();
  // {hours, minutes} until the end of server-open day `end_day` of the row.
  static std::pair<int64_t, int64_t> getTheFMGTimeStrByType(const core::Value& row);

  // --- bounty tasks ---
  int64_t getModuleData(int64_t key) const;
  int64_t getRewardTaskPro(int64_t taskId) const { return getModuleData(taskId); }
  bool isHasGetAward(int64_t taskId) const;
  bool hasGetExtraAward(int64_t tier) const;
  int64_t getEquipShowZs() const;
  int64_t getRTTaskPro(int64_t taskId) const;
  int64_t getCurFinishPro() const;
  bool hasCanGetAward() const;
  std::vector<taskConst::RewardTaskRow> getRewardTaskShowData() const;
  void updateRedState();
  bool checkRewardRedDot() const { return rewardRed_; }

  // --- the client's tracker rows ---
  void checkTianShu(const core::Value& record);
  void checkYaBiao(const core::Value& record);
  void checkSongSZ();
  void checkRewardTask(const core::Value& record);
  void checkZZTaskShow();
  void checkSuperTask();
  void checkQZFTask();
  void checkDragonHill();
  // The numeral of a job change's number (1 to 22), "" outside.
  static std::string jobChangeNumeral(int64_t times);

  // The open windows that take pushes (by UI name).
  void setPanel(const std::string& uiName, TaskPanelApi* panel);

 private:
  void onModuleInfo(const core::Value& record);
  void onPlayerDataUpdate(const core::Value& e);
  void onOtherDay(const core::Value&);
  void onGuildBase(const core::Value&) { checkSongSZ(); }
  void onUpdateItem(const core::Value& item);
  void derive(int64_t moduleType, const core::Value* record);
  void pushInfo(int64_t moduleType);
  std::optional<int> trackerState(int64_t taskId) const;
  void writeRow(int64_t id, const std::string& name, const std::string& des, double count,
                std::vector<int64_t> progress, int state, int ttype);
  static core::Value heldModule(int64_t type);

  std::map<int64_t, bool> initRC_;
  std::optional<core::Value> prevBounty_;
  bool rewardRed_ = false;
  std::optional<int64_t> lastTurnpost_;
  std::map<std::string, TaskPanelApi*> panels_;
};

}  // namespace game
