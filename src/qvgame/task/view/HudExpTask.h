// The daily-task NPC panels of the main screen: the experience-task panel
// and its twin, the prestige-task panel (one skin), and the dragon-hill
// panel. The NPC function dispatch opens a panel by name with the NPC id;
// the task controller pushes fresh records into the open ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/uiutil/Common.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/task/taskController.h"

namespace game {

// What sets the two twins apart.
struct DailyPanelTraits {
  const char* uiName;
  const char* title;
  int languageText;
  int64_t stageKey;  // entry of TASK_UTYPE_ID
  int64_t needVip, needReincarnation, ingotsPerAttempt;
  const char* oneKeyText;
  const char* quickText;
  int64_t markKey;
};

class HudExpTask : public BaseView, public TaskPanelApi {
  CLIENT_CLASS(HudExpTask, BaseView, "qvgame.task.view.HudExpTask")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void dtor();

  virtual const DailyPanelTraits& traits() const;
  void update(int64_t npcId);
  void updateInfo(int64_t moduleType) override;

  int64_t moduleType() const { return moduleType_; }
  int64_t taskId() const { return taskId_; }
  const std::vector<core::Award>& awards() const { return awards_; }
  // The gate of one-key and quick finishing: met when either need is.
  bool passesGate() const;

 protected:
  void onClose(const qv::EventArgs&) { close(); }
  void onOneKey(const qv::EventArgs&);
  void onAccept(const qv::EventArgs&);
  void onQuick(const qv::EventArgs&);
  void onGoto(const qv::EventArgs&);
  void onSubmit(const qv::EventArgs&);
  void onAward(const qv::EventArgs& e);
  void go();
  void gateDialog(const char* format);
  int64_t remaining() const;

  int64_t moduleType_ = 0;
  int64_t taskId_ = 0;
  int64_t total_ = 0;
  std::vector<core::Award> awards_;
};

class HudPrestigeTask : public HudExpTask {
  CLIENT_CLASS(HudPrestigeTask, HudExpTask, "qvgame.task.view.HudPrestigeTask")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { HudExpTask::active(args); }
  void deactive() override {}
  const DailyPanelTraits& traits() const override;
};

class HudDragonTask : public BaseView {
  CLIENT_CLASS(HudDragonTask, BaseView, "qvgame.task.view.HudDragonTask")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void update(int64_t npcId);
  void updateInfo(int64_t taskId);
  // The slot 1 to 3 of a dragon-hill task id.
  static int64_t slotOf(int64_t taskId);

  int state() const { return state_; }
  int64_t slot() const { return slot_; }
  const std::vector<core::Award>& awards() const { return awards_; }

 private:
  void refresh();
  void onClose(const qv::EventArgs&) { close(); }
  void onSubmit(const qv::EventArgs&);

  int64_t taskId_ = 0;
  int64_t slot_ = 0;
  core::Value row_;
  int state_ = 0;
  std::vector<core::Award> awards_;
};

}  // namespace game
