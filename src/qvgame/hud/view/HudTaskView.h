// The task panel at the left edge of the main screen. It lists the rows of
// the task tracker in the tracker's order (with the target-task row on top
// while that feature runs), walks, teleports or jumps to a task when its row
// or fly shoe is tapped, shows the team page, slides out of sight with its
// toggle and hosts the instances' tracking panels (instance mode).
//
// Refreshes are gathered: every request restarts a 0.1 s timer and only the
// last one runs. Rows are rebuilt when their number changes and refilled in
// place otherwise, so a change of state keeps the scroll position.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace qv {
class ScrollView;
}

namespace game {

struct TaskEntry;

class HudTaskView : public BaseView {
  CLIENT_CLASS(HudTaskView, BaseView, "qvgame.hud.view.HudTaskView")

 public:
  static constexpr double kRefreshDelay = 0.1;
  static constexpr double kSlideTime = 0.2;
  // The state label of the sweepable instance row.
  static constexpr int64_t kSweepRow = 200000;
  // Completed dragon-hill rows keep their own goal text.
  static constexpr int64_t kDragonHillFirst = 1800001, kDragonHillLast = 1800006;
  // The fly shoe of the first row flashes up to this level.
  static constexpr int64_t kShoeFlashLevel = 75;
  // The team tab's red dot.
  static constexpr int kTeamRedDot = 950;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  // --- called from outside ---
  void UpdataRenWu();
  void showZhuXianEffect();
  void onChangePage(int id);
  bool onOpenBtnClick();
  void OpenView();
  void onEnterFuben();
  void onExitFuben();

  // --- reading (tests and the HUD) ---
  int page() const { return page_; }
  bool isOpen() const { return open_; }
  bool inFuben() const { return inFuben_; }
  bool targetShown() const { return targetShown_; }
  // The task ids of the rows, in display order (the target row not included).
  std::vector<int64_t> rowIds() const;
  // The graphic and text widgets of the row of a task, or nullptr.
  qv::Widget* rowGraphic(int64_t taskId) const;
  qv::Widget* rowText(int64_t taskId) const;
  int refreshes() const { return refreshes_; }
  int rebuilds() const { return rebuilds_; }
  // The arrow holders showing their submit arrow, by daily kind.
  std::vector<int> arrowsShown() const;
  // The member rows of the team page, top first.
  const std::vector<qv::Widget*>& teamRows() const { return teamRows_; }

  // --- widget handlers ---
  void OnMenuClick(const qv::EventArgs& e);
  void onToggle(const qv::EventArgs&) { onOpenBtnClick(); }

 private:
  struct Row {
    int64_t taskId = 0;
    qv::Widget* graphic = nullptr;
    qv::Widget* text = nullptr;
  };
  void refresh();
  void rebuild(const std::vector<int64_t>& order);
  void fillRow(Row& row, const TaskEntry& e, bool first);
  void fillGoal(Row& row, const TaskEntry& e, const core::Value& cfg);
  void bindRowTap(Row& row);
  void onRowTap(int64_t taskId);
  void onShoeTap(int64_t taskId);
  void placeBottomMark();
  void layoutLists();
  void setBtnSelect(int id);
  void rebuildTeamPage();
  void addTeamRow(const std::string& key, const std::string& name, const std::string& icon, bool captain, float gap,
                  std::function<void()> tap);
  void onMemberTap(int64_t memberId);
  void fillTargetRow();
  bool targetReached() const;
  void followTarget(const std::string& teleport);
  void updateArrows();
  void syncLists();
  void clearRows();

  qv::ScrollView* graphicList() const;
  qv::ScrollView* textList() const;

  int page_ = 1;
  bool open_ = true;
  bool inFuben_ = false;
  bool targetShown_ = false;
  std::vector<Row> rows_;
  qv::Widget* firstRow_ = nullptr;
  qv::Widget* targetGraphic_ = nullptr;
  qv::Widget* targetText_ = nullptr;
  std::map<int, std::pair<qv::Widget*, qv::Widget*>> arrows_;  // daily kind -> (row, holder)
  std::vector<qv::Widget*> teamRows_;
  core::TimerId refreshTimer_ = core::kNoTimer;
  float homeX_ = 0;
  float lastOffset_ = 0;
  int refreshes_ = 0;
  int rebuilds_ = 0;
};

}  // namespace game
