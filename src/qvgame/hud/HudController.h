// The main screen's controller, as far as the views use it so far: the money
// bar, opened and closed on the next scheduler tick, the later request of a
// tick winning.
#pragma once

#include <map>
#include <string>
#include <vector>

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

 private:
  core::TimerId moneyTimer_ = core::kNoTimer;
  bool fieldMode_ = true;
  bool showState_ = false;
  std::map<int64_t, int64_t> belongers_;
  std::vector<engine::RefPtr<qv::Widget>> sceneUIs_;
};

}  // namespace game
