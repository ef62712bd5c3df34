// The daily tasks' windows: buying more attempts, finishing the day's
// attempts at once, the daily-task NPC's information window and the sky
// book's window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/uiutil/Common.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/task/taskController.h"

namespace game {

// The count, price and refusal shared by the two purchase windows.
struct TaskPrice {
  int64_t currency = 0;    // 0 diamonds, 3 coins
  int64_t perUnit = 0;
  int64_t count = 1;
  std::string refusal;     // the currency's shortage text, or empty
  static std::string currencyName(int64_t code);
  // Recomputes the refusal against the player's balance; true when it can pay.
  bool check();
  int64_t total() const { return count * perUnit; }
};

class taskBuyView : public BaseView, public TaskPanelApi {
  CLIENT_CLASS(taskBuyView, BaseView, "qvgame.task.view.taskBuyView")

 public:
  static constexpr int64_t kMax = 10;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void dtor();
  void updateInfo(int64_t moduleType) override;

  const TaskPrice& price() const { return price_; }
  int64_t taskId() const { return taskId_; }
  const std::vector<core::Award>& awards() const { return awards_; }

 private:
  void redo();
  void onMinus(const qv::EventArgs&);
  void onPlus(const qv::EventArgs&);
  void onBuy(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
  void onAward(const qv::EventArgs& e);

  int64_t moduleType_ = 0;
  int64_t taskId_ = 0;
  TaskPrice price_;
  core::Value stageRow_;
  std::vector<core::Award> awards_;
};

// Finishes the day's remaining tasks of one kind at once, for a price per
// task. Nothing in the client opens it: the one-key buttons send their
// request straight through the controller.
class taskFinishView : public BaseView {
  CLIENT_CLASS(taskFinishView, BaseView, "qvgame.task.view.taskFinishView")

 public:
  static constexpr int64_t kDefaultRemaining = 10;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Fills the window for a daily-task kind and the price row of its current
  // stage (per-task `gold` in diamonds, `money` in coins; absent reads 0).
  void updateInfo(int64_t moduleType, const core::Value& priceRow);

  const TaskPrice& price() const { return price_; }
  int64_t taskId() const { return taskId_; }
  int64_t multiple() const { return multiple_; }
  int64_t maxCount() const { return max_; }

 private:
  void redo();
  void onMinus(const qv::EventArgs&);
  void onPlus(const qv::EventArgs&);
  void onConfirm(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

  int64_t taskId_ = 0;
  int64_t max_ = kDefaultRemaining;
  int64_t multiple_ = 3;
  TaskPrice price_;
};

class taskInfoView : public BaseView, public TaskPanelApi {
  CLIENT_CLASS(taskInfoView, BaseView, "qvgame.task.view.taskInfoView")

 public:
  // Five cells of 60 pixels, squared.
  static constexpr double kReachSquared = 300.0 * 300.0;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void dtor();
  void update(int64_t npcId);
  void updateInfo(int64_t moduleType) override;
  // The distance check of one second: closes the window beyond reach.
  void checkDistance();

  int64_t moduleKey() const { return moduleKey_; }
  int64_t taskId() const { return taskId_; }
  std::optional<int64_t> firstStar() const { return star_; }
  const std::vector<core::Award>& awards() const { return awards_; }
  int shownState() const { return state_; }

 private:
  bool stageBased() const;
  void countdown();
  void showTask();
  void showState(int state);
  void onAccept(const qv::EventArgs&);
  void onGoto(const qv::EventArgs&);
  void onFinish(const qv::EventArgs&);
  void onGet(const qv::EventArgs&);
  void onOneKey(const qv::EventArgs&);
  void onBuy(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

  int64_t npcId_ = 0;
  int64_t moduleKey_ = -1;
  int64_t taskId_ = 0;
  core::Value row_;
  std::vector<core::Award> awards_;
  std::optional<int64_t> stage_;
  std::optional<int64_t> star_;
  bool firstFill_ = true;
  int state_ = -1;
  core::TimerId countdownTimer_ = core::kNoTimer;
  core::TimerId distanceTimer_ = core::kNoTimer;
};

class taskTianShu : public BaseView {
  CLIENT_CLASS(taskTianShu, BaseView, "qvgame.task.view.taskTianShu")

 public:
  static constexpr int64_t kFragment = 5023025;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // (multiple, caption, fragments) of the three claim options.
  struct Option {
    int64_t multiple;
    const char* caption;
    int64_t fragments;
  };
  static const Option kOptions[3];
  // The runs text's numbers for d runs done of m: (the current run, the runs left).
  static std::pair<int64_t, int64_t> runs(int64_t done, int64_t daily);

 private:
  void showFragments();
  void showRuns(const core::Value& record);
  void commit(int64_t multiple);
  void onBtn1(const qv::EventArgs&) { commit(1); }
  void onBtn2(const qv::EventArgs&) { commit(2); }
  void onBtn3(const qv::EventArgs&) { commit(4); }
  void onOption(const qv::EventArgs& e);
  void onFight(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
};

}  // namespace game
