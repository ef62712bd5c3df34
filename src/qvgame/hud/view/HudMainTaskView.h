// The NPC dialogue window of a tracked task: the task's name, the NPC's text
// (rich text; a player's name in it is escaped), the reward items and the
// dialogue's answer buttons. Closing it answers the server with the
// dialogue's first event; a main-line dialogue closes itself after
// AutoCommitTime seconds. A closed window stays hidden for a while and is
// reused by the next dialogue.
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/hud/model/HudModel.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class HudMainTaskView : public BaseView {
  CLIENT_CLASS(HudMainTaskView, BaseView, "qvgame.hud.view.HudMainTaskView")

 public:
  static constexpr const char* kUIName = "HudMainTaskView";
  // How long a closed window waits before it is destroyed.
  static constexpr double kKeepClosed = 1000;
  // Texts shorter than this (in bytes) give way to the task's description.
  static constexpr size_t kShortText = 5;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // Shows the window filled from a dialogue record.
  void UpdataRenWu(const TaskEntry& record);
  // Hides the window, answers with the first event and schedules the destruction.
  void closeDialog();

  // The answer buttons in order (doBtn first).
  const std::vector<qv::Widget*>& answerButtons() const { return buttons_; }
  bool autoCloseRunning() const { return autoTimer_ != core::kNoTimer; }
  bool destructionPending() const { return destroyTimer_ != core::kNoTimer; }

  void Onclick(const qv::EventArgs&) { closeDialog(); }

 private:
  void answer(size_t index);
  void fillAwards(const core::Value& awards);
  std::vector<TaskEvent> events_;
  std::vector<qv::Widget*> buttons_;
  std::vector<qv::Widget*> copies_;
  core::TimerId autoTimer_ = core::kNoTimer;
  core::TimerId destroyTimer_ = core::kNoTimer;
};

}  // namespace game
