// The main screen's controller, as far as the views use it so far: the money
// bar, opened and closed on the next scheduler tick, the later request of a
// tick winning.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Ref.h"
#include "qvgame/mvc/BaseController.h"

namespace qv {
class Widget;
}

namespace game {

class HudController : public BaseController {
  CLIENT_CLASS(HudController, BaseController, "qvgame.hud.HudController")

 public:
  void ctor(int) {}
  void dtor() override;

  // The published controller, or nullptr while it is not created.
  static HudController* instance();

  // The main screen's mode for the map entered: field map (true) or instance.
  void enterFubenMap(bool isField) { fieldMode_ = isField; }
  bool isFieldMode() const { return fieldMode_; }

  // The main screen's own controls shown again after a map entry.
  void setShowStateValue(bool shown) { showState_ = shown; }
  bool showStateValue() const { return showState_; }
  // A monster's owner changed: kept for the list of players that may be attacked.
  void onBelongerUpdate(int64_t monsterId, int64_t ownerId) { belongers_[monsterId] = ownerId; }
  int64_t belongerOf(int64_t monsterId) const {
    auto it = belongers_.find(monsterId);
    return it == belongers_.end() ? 0 : it->second;
  }

  // A clone of a template of the scene-UI skin, shown at (0, 0) in the
  // scene-UI layer (the view "sceneUIRoot" is opened first when it is not
  // open), with the holder of the skin's named templates; nothing when the
  // skin has no such template.
  struct SceneUI {
    qv::Widget* ui = nullptr;
    qv::Widget* templates = nullptr;
    explicit operator bool() const { return ui != nullptr; }
  };
  SceneUI createSceneUI(const std::string& templateName);
  // Drops a clone made by createSceneUI and removes it.
  void removeSceneUI(qv::Widget* clone);
  size_t sceneUICount() const { return sceneUIs_.size(); }
  // The gathering bar for `seconds` (0 closes it). The bar is not drawn yet;
  // its time is kept for the main screen.
  void showCaiJiView(double seconds) { caiJiSeconds_ = seconds; }
  double caiJiSeconds() const { return caiJiSeconds_; }
  // The quick-hide button follows the scene's quick-hide state (the button
  // is drawn with the main screen; the refreshes are counted until then).
  void updateSKPB() { ++skpbRefreshes_; }
  int skpbRefreshes() const { return skpbRefreshes_; }
  // Opens an NPC's functions: asks the server for them.
  void trigger_npc(int64_t npcId);
  // A quest of the task tracker: its id and its state (the HudDefine task states).
  struct TaskEntry {
    int64_t taskid = 0;
    int64_t state = 0;
  };
  std::optional<TaskEntry> getTaskById(int64_t taskId) const {
    auto it = tasks_.find(taskId);
    return it == tasks_.end() ? std::nullopt : std::optional<TaskEntry>(it->second);
  }
  // The tracker's entry of a quest (kept by the tracker as its records arrive).
  void setTaskEntry(const TaskEntry& e) { tasks_[e.taskid] = e; }

  void openMoneyView();
  void closeMoneyView();

  // A skill's automatic-use switch changed, or the whole switch record
  // arrived: the skill bar's toggle slots follow (the bar is not built yet,
  // so there is nothing to refresh).
  void updateSkillOpen(int64_t skillId, int64_t value) {
    (void)skillId;
    (void)value;
  }
  void updateSkillOpenState() {}

  // The lower-left notice lines: kind ("exp", "bag" ...), parameters
  // {id, args} and the text, whose "{0}" takes the first of args. The latest
  // lines are kept for the main screen (which is not drawn yet).
  struct LeftDownTip {
    std::string kind;
    core::Value params;
    std::string text;
  };
  void addLeftDownTips(const std::string& kind, const core::Value& params, const std::string& text);
  const std::deque<LeftDownTip>& leftDownTips() const { return leftDownTips_; }
  // The bag-full mark of the main screen.
  void updateBafFull(bool full) { bagFull_ = full; }
  bool bagFullMark() const { return bagFull_; }

 private:
  core::TimerId moneyTimer_ = core::kNoTimer;
  bool fieldMode_ = true;
  bool showState_ = false;
  std::map<int64_t, int64_t> belongers_;
  // The clones made (held as references, so the header needs no widget type).
  std::vector<engine::RefPtr<engine::Ref>> sceneUIs_;
  std::deque<LeftDownTip> leftDownTips_;
  bool bagFull_ = false;
  std::map<int64_t, TaskEntry> tasks_;
  double caiJiSeconds_ = 0;
  int skpbRefreshes_ = 0;
};

}  // namespace game
