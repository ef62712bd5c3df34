// The bounty task page (the guild activity window's third tab): the day's
// bounty tasks in display order with their progress, the selected task's
// awards and buttons (go, quick finish, claim), and the bounty score ladder
// with its claimable tiers. It refreshes on every change of the bounty record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/task/constData/taskConst.h"

namespace game {

class taskController;

class RewardTask : public BaseView {
  CLIENT_CLASS(RewardTask, BaseView, "qvgame.task.view.RewardTask")

 public:
  static constexpr int64_t kQuickFinishVip = 3;
  static constexpr int kAwardTiles = 4;

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  // The description of a row (its text and, for the equipment task, the
  // condition text of the player's reincarnation).
  static std::string describe(const taskConst::RewardTaskRow& row);
  // The progress text of a row for progress p.
  static std::string progressText(const taskConst::RewardTaskRow& row, int64_t p);

  int selected() const { return selected_; }
  const std::vector<taskConst::RewardTaskRow>& rows() const { return rows_; }

 private:
  void refresh();
  void refreshRight();
  void refreshLadder();
  void fillItem(qv::Widget* item, int index);
  void onListItem(const qv::EventArgs& e);
  void onItemTap(const qv::EventArgs& e);
  void onGo(const qv::EventArgs&);
  void onQuick(const qv::EventArgs&);
  void onFinish(const qv::EventArgs&);
  void onLadderTap(const qv::EventArgs& e);
  void onClose(const qv::EventArgs&) { close(); }
  taskController* ctrl() const;
  const taskConst::RewardTaskRow* current() const;
  int64_t shownProgress(const taskConst::RewardTaskRow& row) const;

  std::vector<taskConst::RewardTaskRow> rows_;
  int selected_ = 1;
};

}  // namespace game
