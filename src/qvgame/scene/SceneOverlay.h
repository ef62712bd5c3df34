// The screen above the map as the scene sees it: the layer its actors' name
// plates, bubbles and bars are cloned into, and the marks of the main screen
// that the scene's moments change (a death, a gathering bar, the automatic
// walk, a map's kind). The HUD is that screen; it sets the slot in its own hook
// block. The scene asks the slot each time: none while the HUD is not running.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/mvc/Hooks.h"

class ObjectVo;
namespace qv {
class Widget;
}

namespace game {

class SceneOverlay {
 public:
  virtual ~SceneOverlay() = default;

  // A clone of a template of the scene-UI skin, and the holder of the skin's named templates.
  struct SceneUI {
    qv::Widget* ui = nullptr;
    qv::Widget* templates = nullptr;
    explicit operator bool() const { return ui != nullptr; }
  };
  virtual SceneUI createSceneUI(const std::string& templateName) = 0;
  virtual void removeSceneUI(qv::Widget* clone) = 0;
  virtual void clearSceneUI() = 0;
  virtual void setRootUIPosition(double x, double y) = 0;

  // The main screen's status effect of the automatic walk.
  static constexpr int64_t kEffectAutoWalk = 99998;
  virtual void addMainEffect(int64_t id) = 0;
  virtual void removeMainEffect(int64_t id) = 0;
  virtual void showCaiJiView(double seconds, const std::string& txt = "") = 0;
  virtual void onDiePlayer(const ObjectVo& vo) = 0;
  virtual void onRebortPlayer(const ObjectVo& vo) = 0;
  virtual void onBelongerUpdate(int64_t monsterId, int64_t playerId) = 0;
  virtual void onAddPlayerEntity(int64_t playerId) = 0;
  virtual void setShowStateValue(bool shown) = 0;
  virtual void enterFubenMap(bool visible) = 0;
  virtual void updateSKPB() = 0;
  virtual void trigger_npc(int64_t npcId) = 0;

  // The tracked tasks: a task's id and state (by the task's id), and every tracked one.
  struct TaskState {
    int64_t taskid = 0;
    int state = 0;
  };
  virtual std::optional<TaskState> taskState(int64_t taskId) const = 0;
  virtual std::vector<TaskState> taskStates() const = 0;
};

namespace SceneHooks {
inline HookSlot<SceneOverlay*()>& overlay() {
  static HookSlot<SceneOverlay*()> hook;
  return hook;
}
}  // namespace SceneHooks

}  // namespace game
