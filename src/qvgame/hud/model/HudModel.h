// The main screen's model. Its main job is the task tracker: one TaskEntry
// per tracked task, kept in a display order of its own, merged from the
// server's task records and from the rows other features make, with each
// entry's state and progress derived, the NPC head marks kept in step, a
// guidance row listed while nothing else is, and the record of the NPC
// dialogue that is open. Changes are announced on the model's own dispatcher
// (kUpdataRenWu), never on the game-wide bus, except the listing of a
// main-line task (AddMainTask).
//
// Beside the tracker it keeps small pieces of main-screen state: the base of
// today's online time, whether the main screen was built, the shortcut slot
// table with the first-skill flags, the view mode and the invite code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

// One event of the open NPC dialogue, as the server's task_event gives it.
struct TaskEvent {
  int64_t npcid = 0, taskid = 0, eventidx = 0, type = 0;
  std::string link;
};

struct TaskRequirement {
  int64_t type = 0, id = 0, num = 0;
  std::string des;
};

// One row of the task tracker.
struct TaskEntry {
  int64_t taskid = 0;
  int64_t flag = 0;
  int64_t begin_time = 0, finish_times = 0, finish_time = 0, day_max_times = 0, finish_vip_times = 0, expire_time = 0;
  std::vector<int64_t> target_data;
  int state = HudDefine::TASKSTATE_KEJIE;
  std::optional<int64_t> type;  // kind of the task table
  int ttype = 0;                // tracker kind: taskid / 100000
  std::string name;
  int64_t reqType = 0;
  TaskRequirement req;
  double count = 0;             // goal shown beside the progress
  core::Value awards;           // the configured awards the player can use
  std::vector<std::string> des;
  // Written by the NPC dialogue when it concerns this task.
  std::vector<TaskEvent> events;
  std::string taskname, txt;
  // The number of pet levels already turned into tiers (kind 20 requirements).
  bool petTierConverted = false;
};
using TaskEntryPtr = std::shared_ptr<TaskEntry>;

// A server record or a client row for the tracker (task_info's fields).
struct TaskRecord {
  int64_t taskid = 0, flag = 0;
  int64_t begin_time = 0, finish_times = 0, finish_time = 0, day_max_times = 0, finish_vip_times = 0, expire_time = 0;
  std::vector<int64_t> target_data;
  std::string name;                 // empty: the configured name
  std::vector<std::string> des;     // empty: built from the requirements
  std::optional<int> state;         // client rows may carry their own
  std::optional<int> ttype;
  std::optional<double> count;      // the goal a client row shows
};

class HudModel : public BaseModel {
  CLIENT_CLASS(HudModel, BaseModel, "qvgame.hud.model.HudModel")

 public:
  // Events of the model's own dispatcher.
  static constexpr core::EventId kUpdataRenWu = 1;  // the entry's id, or nil after a removal

  // Task ids with fixed roles.
  static constexpr int64_t kGuideRow = 1600000;
  static constexpr int64_t kJobChangeRow = 1500000;
  static constexpr int64_t kJobChangeTask = 103250;
  static constexpr int64_t kFirstMainTask = 101010;
  // Client rows of other features carry ids from here on.
  static constexpr int64_t kClientRowBase = 1000000;

  // What the tracker asks of the rest of the client. Each is optional: a
  // missing one does nothing (the defaults are set by the controller).
  struct Hooks {
    std::function<int64_t()> playerLevel;
    std::function<void(int64_t taskId, const TaskEntry&)> updateTask;   // the panel refreshes
    std::function<void(int64_t taskId, int state)> setKeyJieData;       // through the controller (may defer)
    std::function<void(int64_t taskId)> removeKeJie;
    std::function<void(int64_t npcId, int mark)> npcMark;              // head mark of an NPC on screen
    std::function<void(int64_t effectId, double arg)> showEffect;
    std::function<void(int64_t soundId)> playSound;
    std::function<bool()> aiIdle;
    std::function<void(int64_t taskId)> aiRunTask;
    std::function<void(int64_t taskId)> aiDropTask;
    std::function<void(int step)> loginStep;                            // LOGIN_STEP_TASK_FIRST
    std::function<double()> serverNow;                                  // seconds
    // A server task's row reached its target (the daily tasks refresh their record).
    std::function<void(int64_t taskType, int64_t taskId)> taskReached;
  };
  Hooks hooks;

  void ctor() {}
  void dtor() override;

  // --- tracker input ---
  void setTaskData(const TaskRecord& record);
  void setKeyJieData(int64_t taskId, std::optional<int> state = std::nullopt);
  void removeKeJieFB(int64_t taskId);
  void finish_zx_id(const std::vector<int64_t>& ids);
  void task_talk(int64_t npcid, int64_t taskid, const std::string& taskname);
  void task_talk_txt(int64_t taskid, const std::string& txt);
  void task_event(const TaskEvent& e);
  // True when the dialogue window should open with the dialogue record.
  bool task_talk_end(int64_t taskid);
  void task_end(int64_t taskid);

  // --- tracker queries ---
  const std::vector<int64_t>& getOrder() const { return order_; }
  const std::map<int64_t, TaskEntryPtr>& getTaskData() const { return entries_; }
  TaskEntry* getTaskById(int64_t id) const;
  std::optional<int64_t> getMainTaskId() const { return mainTaskId_; }
  bool getTaskIsFinish(int64_t id) const;
  bool getTaskIsFinishById(int64_t id) const { return finishedMain_.count(id) > 0; }
  const std::vector<TaskEvent>& getCurEvents() const;
  const TaskEntry* getDialog() const { return dialog_.get(); }
  std::vector<std::string> getTaskDes(int64_t id) const;
  // The dialogue's text as rich text with the player's name (markup-escaped)
  // in place of each "{name}".
  std::string dialogText(const std::string& playerName) const;

  // --- other state ---
  void setOnLineTime(double total, double today);
  double getTodayOnLineTime() const;
  bool getHudViewCreate() const { return hudCreated_; }
  void setHudViewCreate(bool v) { hudCreated_ = v; }
  bool getIsSetCut() const { return isSetCut_; }
  void setIsSetCut(bool v) { isSetCut_ = v; }

  // Shortcut slots: slot -> (type, value).
  struct Slot {
    int64_t type = 0, value = 0;
  };
  std::optional<Slot> getCutData(int index) const;
  void setCutDate(int index, int64_t type, int64_t value) { slots_[index] = {type, value}; }
  const std::map<int, Slot>& slots() const { return slots_; }
  bool getHaveSetSkill(int64_t skillId) const;
  void setFirstSkill(const core::Value& intValues);
  void setFirstSkillId(int64_t skillId) { firstSkill_[skillId] = 1; }
  bool getSkillIsFirst(int64_t skillId) const;

  void setTheViewShowState();
  int getTheViewShowState() const { return viewType_; }
  void request_invitecode_reslut(const std::string& code) { inviteCode_ = code; }
  const std::optional<std::string>& getInvitePlayerCode() const { return inviteCode_; }

 private:
  void completeFromConfig(TaskEntry& e, const core::Value& cfg);
  void updataState(TaskEntry& e);
  void addTask(TaskEntry& e);
  void removeTask(int64_t id);
  void checkNoTask();
  void sortList();
  void update_task_npc_state(int64_t taskId, int state);
  void takenDaily(int64_t id);
  void releasedDaily(int64_t id);
  bool listed(int64_t id) const;

  std::map<int64_t, TaskEntryPtr> entries_;
  std::vector<int64_t> order_;
  std::set<int64_t> finishedMain_;
  std::map<int, int64_t> runningDaily_;
  std::optional<int64_t> mainTaskId_;
  bool firstMainListed_ = false;
  TaskEntryPtr dialog_;

  double onlineBase_ = 0;
  bool hudCreated_ = false;
  bool isSetCut_ = false;
  std::map<int, Slot> slots_;
  std::map<int64_t, int64_t> firstSkill_;
  int viewType_ = HudDefine::NORMAL_VIEW_SHOW_TYPE;
  std::optional<std::string> inviteCode_;
};

}  // namespace game
