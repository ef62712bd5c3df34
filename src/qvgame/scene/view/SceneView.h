// SceneView: the display side of the scene model. It keeps one scene object
// per value object of the current map (by area-of-interest id), creates it
// when the model announces the value object and destroys it soon after the
// model removed it (within a share of each frame); it owns the scene's layers and
// the map view, follows the main player with the camera, hands objects that
// came near the screen to the creation queue, plays the server's movement
// messages on the actors and turns taps on the map into walking, targeting
// and talking.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Value.h"
#include "platform/engine/Ref.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/scene_objects/BaseSo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"

class SceneModel;
class ObjectVo;
class SceneNode;

namespace scene {

class ActorSo;
class CarSo;
class DropSo;
class MainPlayerSo;
class MapView;
class CreateController;
class MainPlayerMapMover;
class SkillView;

class SceneView : public SceneViewPort, public CombatView {
 public:
  struct Env {
    // The node the scene's layers hang under (the root scene's world layer).
    std::function<engine::Node*()> worldLayer;
    // The camera's placement of that layer: its logical position, which a
    // screen shake's offset leaves alone (none: the node is placed itself).
    std::function<void(double x, double y)> placeWorld;
    // Half the visible window in map pixels.
    double halfWidth = 640, halfHeight = 360;
    // The watched rectangle's half sizes before the margin (the window in device pixels).
    double stageWidth = 1280, stageHeight = 720;
    // Registers the frame update with the engine's scheduler (none: the caller steps update()).
    bool scheduleOnEngine = true;
    // Shows a short tip (none: the tip controller's).
    std::function<void(const std::string&)> showTip;
    // Automatic play as the view meets it (none: never on): whether it is
    // on, switching it off after the second ground tap (the auto-battle
    // button with it), the escort cart's route stopped at every map touch,
    // and the always-on skill check run on odd frames.
    std::function<bool()> autoPlayOn;
    std::function<void()> stopAutoPlay;
    std::function<void()> stopAutoEscort;
    std::function<void(double dt)> alwaysSkillCheck;
  };

  // The one view, or nullptr before it is made.
  static SceneView* instance();

  explicit SceneView(Env env);
  ~SceneView() override;

  // --- SceneViewPort ---
  void onServerEntityMove(int64_t actorId, double x, double y, int dir, int moveType) override;
  bool hasActor(int64_t actorId) const override;
  void stopActor(int64_t actorId, int dir) override;
  void actorIdle(int64_t actorId) override;
  void actorMoveToOne(int64_t actorId, int dir) override { moveActorOneStep(actorId, dir); }
  void mainPlayerTryMovePath() override;
  std::optional<MainPlayerWalk> mainPlayerWalk() const override;
  void stopMainPlayerMove() override;
  bool mainPlayerIsMoving() const override;
  std::optional<WalkPath> mainPlayerPath() const override;
  bool mainPlayerStepRunning() const override;
  int mainPlayerState() const override;
  bool mainPlayerInSafeArea() const override;
  void createEnterScene() override;
  void mainPlayerRideToHorse(bool state) override;
  bool hasMainPlayer() const override { return mainPlayerSo_ != nullptr; }
  bool mainPlayerIsIdle() const override;
  bool mainPlayerIsAttacking() const override;
  bool mainPlayerIsReady() const override;
  void mainPlayerForceIdle() override;
  void mainPlayerStopPathNoIdle() override;
  void mainPlayerIdle() override;
  void addMainPlayerCommand(std::function<void()> command, double seconds) override;
  bool mainPlayerWalkTo(double x, double y, std::function<void(bool)> onArrive, int radius) override;
  bool mainPlayerDoCommand() override;
  int mainPlayerFacing() const override;
  void mainPlayerShield() override;
  // A record of the shield skill: a shielded main player without a drawn
  // shield gets one.
  void onShieldSkillRecord();
  void digCorpse(int64_t actorId) override;
  bool playerSnapMapMoveTo(int mapId, double x, double y, std::function<void()> onArrive, int radius) override;
  void clearCrossMapMove() override;
  const MainPlayerMapMover& mapMover() const { return *mover_; }
  void playerUseSkill(int64_t skillId, int64_t targetId, std::optional<core::Point> ground) override;
  void checkDistance(int64_t skillId, int64_t targetId) override;
  void actorHurt(int64_t actorId) override;
  void actorDied(int64_t actorId, const std::string& killerName) override;
  void beatback(int64_t actorId, double x, double y, int dir) override;
  void jump(int64_t actorId, double x, double y, int dir) override;
  void rush(int64_t actorId, double x, double y, int dir) override;
  int64_t mainPlayerTargetId() const override;
  void setMainPlayerTargetId(int64_t actorId) override;
  void resetMainPlayerTargetId() override;
  void cancelMainPlayerTargetId(int64_t actorId) override;
  void setSelected(int64_t actorId, bool selected) override;
  void setObjectRootVisible(int64_t aoiId, bool visible) override;
  void setShadowLayersVisible(bool visible) override;
  void showMapRect() override { drawMapRect(); }
  engine::Node* sceneNode() const override { return rootNode_; }
  engine::Node* shadowLayer() const override { return shadowLayer_; }
  engine::Node* shadowLayer2() const override { return shadowLayer2_; }
  engine::Node* titleLayer() const override { return titleLayer_; }
  engine::Node* textFlyLayer() const override { return textFlyLayer_; }
  void addToBackEffectLayer(engine::Node* node) override;
  void setIsShowEffect(bool shown) override;
  bool setActorShow(int64_t actorId, ActorShowPart part, bool hide) override;
  bool actorBodyShown(int64_t actorId) const override;
  void reapplyShowState(int64_t actorId) override;
  void actorNameColourChanged(int64_t actorId) override;
  void actorGuildNameChanged(int64_t actorId) override;
  void addSceneDrop(const std::shared_ptr<DropVo>& drop) override;
  void removeSceneDrop(int64_t dropId) override;
  void interactiveFlagChanged(int64_t interactiveId) override;
  engine::Node* addUISo(int64_t actorId, engine::Node* parent) override;

  // --- CombatView ---
  SkillActor* getActorSo(int64_t actorId) override;
  bool actorSay(int64_t actorId, const std::string& richText) override;
  bool upateNpcName(int64_t npcId, const std::string& text) override;
  std::string npcShownName(int64_t npcId) const override;
  SkillActor* getActorByAoiid(cc::AoiId aoiId) override;
  // The effect view, made with the layers on the first map entry.
  SkillView* skillView() const { return skillView_.get(); }

  // --- registry and lookups ---
  BaseSo* getActor(int64_t actorId) const;
  BaseSo* getSoByAoiid(int64_t aoiId) const;
  std::shared_ptr<ObjectVo> actorVo(int64_t actorId) const;
  MainPlayerSo* getMainPlayer() const { return mainPlayerSo_; }
  // Draws a value object's scene object at once inside a window's node (a
  // preview's copy) and registers it like the map's objects, so lookups by
  // id find it. Nothing for a kind without a scene object (pets among them),
  // and nothing when the area-of-interest id already names another value
  // object's scene object: a window copy never takes the place of one of
  // the map's objects.
  BaseSo* addUISo(const std::shared_ptr<ObjectVo>& vo, engine::Node* parent);
  // The escort cart of an owner, when it is in view.
  CarSo* getCarSo(int64_t roleId) const;
  // The shown object of a ground drop, or nullptr.
  DropSo* getDropSo(int64_t dropId) const;
  size_t dropCount() const { return drops_.size(); }
  void addEffectDrop(const std::shared_ptr<DropVo>& drop) override;
  // The shown object of an effect drop, or nullptr.
  DropSo* getEffectDropSo(int64_t dropId) const;
  size_t effectDropCount() const { return effectDrops_.size(); }
  // Lays the ground drops' name labels out so that none covers another; the
  // frame step does it after drops came or went.
  void arrangeDropLabels();
  // The shown object of an interactive object by its server id, or nullptr.
  class InteractiveSo* getInteractiveSo(int64_t interactiveId) const;
  size_t objectCount() const { return sceneObjects_.size(); }
  size_t pendingRemovals() const { return delayRemoveSo_.size(); }
  // Removed objects are destroyed the frame after, the newest first, at most
  // this many a frame and within kRemovalSeconds (one at least): a burst of
  // thousands is freed within seconds without stalling a frame.
  static constexpr size_t kMaxRemovalsPerFrame = 128;
  static constexpr double kRemovalSeconds = 0.002;
  const std::vector<int64_t>& pendingEntries() const { return delayEnterAoiIds_; }
  CreateController& createController() { return *create_; }
  MapView* mapView() const { return mapView_.get(); }
  SceneNode* sceneObjectLayer() const { return sceneObjectLayer_; }
  engine::Node* rootNode() const { return rootNode_; }
  const SceneLayers& layers() const { return layers_; }
  bool holdOnMapMove() const { return bHoldOnMapMove_; }
  int currentFrame() const { return currentFrame_; }
  // The measured frame rate (frames per second over the last second).
  double fps() const { return fps_; }

  // --- frame ---
  void update(double dt);
  void updateScenePos(bool force = false);


  // --- touch and commands ---
  void onTouchMap(const core::Value& event);
  // The object hit at a screen point (NPCs first, then all but the main player); 0: the ground.
  int64_t hitTest(double screenX, double screenY) const;
  // A skill of the main player on a target or a place: false when refused
  // (not learned, walking, a cooldown runs, too little mana), true when cast
  // or sent, nothing when the range check decides (checkDistance).
  std::optional<bool> useSkill(int64_t skillId, int64_t targetId, std::optional<core::Point> ground);
  // Answers true when an attack or a walk-then-attack started, false when the
  // target has no scene object, nothing when neither was possible.
  std::optional<bool> checkDistance(int skillId, ActorSo* so, int64_t targetId);
  // The reach in cells of a skill: 1 without one, else its first level's
  // distance, at least 1 and at most kMaxSkillReach.
  static constexpr int kMaxSkillReach = 8;
  static int skillReach(int skillId);
  bool playerMoveTo(double x, double y, std::function<void(bool)> reach = {}, double radius = 0,
                    bool notShowEffect = false);
  bool moveActorOneStep(int64_t actorId, int dir);
  // A tap on an NPC: walk next to it, then ask for its dialogue.
  void visitNpc(int64_t configId);
  // The walk grid around the main player (the developer key).
  void drawMapRect();

 private:
  void onEnterScene(const core::Value& sceneId);
  void onLeaveScene();
  void onResetScene();
  void onInitMainPlayer(const core::Value& vo);
  void onAddMonster(const core::Value& vo);
  void onAddPet(const core::Value& vo);
  void onAddEntity(const core::Value& vo);
  void onRemoveEntity(const core::Value& vo);
  void registerSo(std::unique_ptr<BaseSo> so);
  // The scene object of a value object's kind, or none for a kind without
  // one. For the map (not a window) a humanoid monster is drawn like a
  // player and a mineral is a mine.
  static std::unique_ptr<BaseSo> makeSo(const std::shared_ptr<ObjectVo>& vo, bool forMap);
  void tip(const std::string& text);
  void initWatcher();
  // The map point at the screen's centre while the main player stands at p.
  core::Point sceneCentre(core::Point p) const;
  void destroyWatcher();
  void onEnterView(const std::vector<int64_t>& ids);
  void onLeaveView(const std::vector<int64_t>& ids);
  void buildLayers();
  void destroyAll();
  SceneModel* model() const;
  ActorSo* actorSo(int64_t actorId) const;
  void chooseTarget(ActorSo* so, int64_t targetId);

  Env env_;
  std::unordered_map<int64_t, std::unique_ptr<BaseSo>> sceneObjects_;
  std::vector<int64_t> delayEnterAoiIds_;
  std::vector<std::unique_ptr<BaseSo>> delayRemoveSo_;
  std::unordered_map<int64_t, std::shared_ptr<DropSo>> drops_;
  std::unordered_map<int64_t, std::shared_ptr<DropSo>> effectDrops_;
  bool dropLabelsDirty_ = false;
  int64_t watcherId_ = 0;
  MainPlayerSo* mainPlayerSo_ = nullptr;
  engine::Node* rootNode_ = nullptr;
  engine::Node* backEffectLayer_ = nullptr;
  SceneNode* sceneObjectLayer_ = nullptr;
  engine::Node *frontEffectLayer_ = nullptr, *titleLayer_ = nullptr, *textFlyLayer_ = nullptr, *dropLayer_ = nullptr,
               *shadowLayer_ = nullptr, *shadowLayer2_ = nullptr;
  // The world layer and the layers made in it, held for the view's life:
  // whoever owns the world may let it go first (a restart, the director's
  // scene replaced), and the view still takes its objects out of them.
  std::vector<engine::RefPtr<engine::Node>> heldNodes_;
  SceneLayers layers_;
  std::unique_ptr<MapView> mapView_;
  std::unique_ptr<CreateController> create_;
  std::unique_ptr<MainPlayerMapMover> mover_;
  std::unique_ptr<SkillView> skillView_;
  std::shared_ptr<class ViewWorld> world_;
  int currentFrame_ = 1;
  std::optional<core::Point> oldRole_;
  int64_t beginAoiId_ = 0;
  // The miner whose rob button the touch began on, 0 for none.
  int64_t robButtonId_ = 0;
  bool bHoldOnMapMove_ = false;
  core::Point touchStart_;
  double touchTime_ = 0;
  double fps_ = 60, fpsClock_ = 0;
  int fpsFrames_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace scene
