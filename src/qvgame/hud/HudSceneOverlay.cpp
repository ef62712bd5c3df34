// The HUD as the screen above the map the scene draws on (scene/SceneOverlay.h).
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneOverlay.h"

namespace game {

namespace {

// Passes the scene's calls on to the running HUD, so the scene needs to know only the SceneOverlay
// interface. It holds no state of its own; every call looks the controller up again.
class HudOverlay final : public SceneOverlay {
 public:
  SceneUI createSceneUI(const std::string& templateName) override {
    // The controller's SceneUI and the scene's are separate types, so the two fields are carried
    // over by hand.
    HudController::SceneUI made = hud().createSceneUI(templateName);
    return SceneUI{made.ui, made.templates};
  }
  void removeSceneUI(qv::Widget* clone) override { hud().removeSceneUI(clone); }
  void clearSceneUI() override { hud().clearSceneUI(); }
  void setRootUIPosition(double x, double y) override { hud().setRootUIPosition(x, y); }
  void addMainEffect(int64_t id) override { hud().addMainEffect(id); }
  void removeMainEffect(int64_t id) override { hud().removeMainEffect(id); }
  void showCaiJiView(double seconds, const std::string& txt) override { hud().showCaiJiView(seconds, txt); }
  void onDiePlayer(const ObjectVo& vo) override { hud().onDiePlayer(vo); }
  void onRebortPlayer(const ObjectVo& vo) override { hud().onRebortPlayer(vo); }
  void onBelongerUpdate(int64_t monsterId, int64_t playerId) override { hud().onBelongerUpdate(monsterId, playerId); }
  void onAddPlayerEntity(int64_t playerId) override { hud().onAddPlayerEntity(playerId); }
  void setShowStateValue(bool shown) override { hud().setShowStateValue(shown); }
  void enterFubenMap(bool visible) override { hud().enterFubenMap(visible); }
  void updateSKPB() override { hud().updateSKPB(); }
  void trigger_npc(int64_t npcId) override { hud().trigger_npc(npcId); }
  std::optional<TaskState> taskState(int64_t taskId) const override {
    // Only the id and state cross over to the scene; a task the HUD does not know gives none.
    std::optional<TaskEntry> entry = hud().getTaskById(taskId);
    if (!entry) return std::nullopt;
    return TaskState{entry->taskid, entry->state};
  }
  std::vector<TaskState> taskStates() const override {
    std::vector<TaskState> out;
    // Entries are pointers and may be null, hence the test before reading the state.
    for (const auto& [taskId, entry] : hud().model().getTaskData())
      if (entry) out.push_back(TaskState{taskId, entry->state});
    return out;
  }

 private:
  // Asked only while the slot answers this overlay, that is while the HUD runs.
  static HudController& hud() { return *HudController::instance(); }
};

}  // namespace

// The overlay object is built once and lives to the end of the run, but the slot answers null
// while no HudController exists. Callers should ask the slot each time instead of keeping the
// pointer, because hud() dereferences the instance unchecked.
CLIENT_HOOKS(hudOverlay) {
  SceneHooks::overlay().set([]() -> SceneOverlay* {
    static HudOverlay overlay;
    return HudController::instance() ? &overlay : nullptr;
  });
}

}  // namespace game
