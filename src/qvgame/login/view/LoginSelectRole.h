// The role selection screen: the account's roles on the chosen server, three
// to a page with a new-role cell after the last role, the selected role's
// figure, and the enter, delete, create and back actions. Entering sends the
// selected role at once and again at most every 2 seconds while a local
// countdown shows the queue label, until the server admits the role.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/base/ResetPageGridView.h"
#include "platform/engine/Weak.h"
#include "qvgame/login/LoginScreens.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

struct RoleEntry;

class LoginSelectRole : public BaseView, public RoleSelectScreen {
  CLIENT_CLASS(LoginSelectRole, BaseView, "qvgame.login.view.LoginSelectRole")

 public:
  // The height of one list page; the list snaps to three pages at most.
  static constexpr float kPageHeight = 415;

  static void declareClassValues(core::ClassValues& v);
  void ctor();
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onShow() override;

  // Rebuilds the list from the model's role list.
  void updateInfo() override;
  // Stops the queue timer.
  void removeCheckTimer() override;

  // Widget events.
  void onStart(const qv::EventArgs&);
  void onDelete(const qv::EventArgs&);
  void onBack(const qv::EventArgs&);
  void onItemAdd(const qv::EventArgs& e);
  void onItemRemove(const qv::EventArgs& e);
  void onListTouchEnded(const qv::EventArgs&);

  // A tap on the cell with that index (1-based).
  void onCellTap(int index);

  int selectedIndex() const { return selected_; }
  int queueCounter() const { return queueCounter_; }
  bool queueRunning() const { return queueTimer_ != core::kNoTimer; }
  int snapPage() const { return snapPage_; }
  // The cell built for an index, or nullptr.
  qv::Widget* cell(int index) const;

  // The job name of a look ("" for a look the screen does not know).
  static std::string jobName(int64_t look);
  // The snap page of a vertical list offset.
  static int snapPageOf(float offset);

 private:
  const RoleEntry* roleAt(int index);
  void queueStep();
  void enterAttempt();
  void createAction();
  void drawCell(int index, qv::Widget* cell);
  void drawFigure();
  void setFrame(int index, bool selected);

  int selected_ = 1;
  int queueCounter_ = 0;
  core::TimerId queueTimer_ = core::kNoTimer;
  double lastAttempt_ = 0;
  bool attempted_ = false;
  std::map<int, engine::Weak<qv::Widget>> cells_;
  int snapPage_ = 0;
  core::TimerId snapTimer_ = core::kNoTimer;
  std::unique_ptr<core::ResetPageGridView> grid_;
};

}  // namespace game
