/*
 * Owns the drawn side of a map: it turns the scene model's events into scene objects, keeps them
 * by AOI id, and puts their drawings into a fixed set of layers under the world node. Objects
 * enter through registerSo and leave through delayRemoveSo_, while drops live in two maps of their
 * own. Each frame update moves the camera, hands objects that came into view to the create queue,
 * runs a limited number of removals and then updates what remains. Touches, skill use and server
 * movement work on the same objects, and much of that code goes through mainPlayerSo_, a plain
 * pointer into sceneObjects_ that must be cleared whenever its object goes.
 */
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/scene/model/vo/MonsterVo.h"

#include "platform/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/Audio.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/managers/ResourceLoader.h"
#include "core/update/model/FileMd5Data.h"
#include "core/base/Logging.h"
#include "config/MagicData.h"
#include "core/managers/AoiManager.h"
#include "core/managers/TimerManager.h"
#include "core/utils/FindPathUtil.h"
#include "platform/engine/Director.h"
#include "platform/native/SceneNode.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/MoveProtocol.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/scene_objects/CarSo.h"
#include "qvgame/scene/scene_objects/DropSo.h"
#include "qvgame/scene/scene_objects/ExitsSo.h"
#include "qvgame/scene/scene_objects/InteractiveSo.h"
#include "qvgame/scene/scene_objects/PetSo.h"
#include "qvgame/scene/scene_objects/SceneEffectSo.h"
#include "qvgame/scene/scene_objects/SummonSo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/scene_objects/MonsterSo.h"
#include "qvgame/scene/scene_objects/playerMonsterSo.h"
#include "qvgame/scene/scene_objects/NpcSo.h"
#include "qvgame/scene/scene_objects/PlayerSo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/scene/view/MainPlayerMapMover.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/scene/view/map/MapView.h"
#include "qvgame/scene/view/skill/SkillView.h"
#include "qvgame/scene/subcontroller/FightSkillController.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace scene {

namespace OT = ObjectConsts::ObjectType;
namespace SE = SceneConsts::Events;
namespace Z = RenderObjectConsts::SceneZOrders;
using core::Value;

namespace {
// How long the loads of a map just entered go first.
constexpr double kFastLoadSeconds = 8;

// The single view pointer lives in a function static, so it exists from the first call whatever
// order other statics are set up in. A reference is returned because the constructor and
// destructor write through it.
SceneView*& slot() {
  static SceneView* v = nullptr;
  return v;
}
// Seconds within which a second ground tap stops automatic walking.
constexpr double kCancelWindow = 5;
// A busy player keeps a ground skill tapped on the map this long.
constexpr double kGroundSkillCommandLimit = 1.3;
// A drag on the ground longer than this, up or down, mounts or gets off.
constexpr double kMountSwipe = 10;

// Set once the process has begun to end: the engine's caches that drawings
// return their nodes and animations to may then be gone before the view.
bool& processEnding() {
  // A plain bool has no destructor, so it can still be read while other statics are being torn
  // down at exit.
  static bool ending = false;
  return ending;
}
// Where the view's objects go at the process's end: kept, never torn down.
struct Graveyard {
  std::vector<std::unique_ptr<BaseSo>> objects;
  std::vector<std::unique_ptr<MapView>> maps;
  std::vector<std::unique_ptr<SkillView>> effects;
  std::vector<engine::RefPtr<engine::Node>> nodes;
};
// Allocated once and never deleted, so no static destruction reaches it and whatever is moved in
// keeps its memory and its node references until the process is gone.
Graveyard& graveyard() {
  static auto* g = new Graveyard;
  return *g;
}
}  // namespace

// What the actor states and the render parts need of the scene, answered by the view.
class ViewWorld : public ActorWorld, public RenderScene {
 public:
  // Holds a reference to the view, not a copy, so it may only be asked while that view lives. The
  // destructor of the view in the slot unsets it as actor world and render scene for that reason.
  explicit ViewWorld(SceneView& v) : v_(v) {}
  int currentMapId() const override {
    auto* c = game::SceneController::instance();
    return c ? c->getCurSceneId() : 0;
  }
  int64_t mainPlayerId() const override { return game::MainPlayData::instance().playerId; }
  std::optional<core::Point> actorPosition(int64_t id) const override {
    if (auto vo = v_.actorVo(id)) return vo->getPosition();
    return std::nullopt;
  }
  // An empty result means there was no controller to ask, which differs from any value the
  // controller itself gives back.
  std::optional<double> trySendMapPlayermove(int dir, int64_t, core::Point target) override {
    auto* c = game::SceneController::instance();
    if (!c) return std::nullopt;
    auto step = std::make_shared<StepPoint>(StepPoint{target.x, target.y, dir});
    return c->trySendMapPlayermove(dir, BattleConsts::ROLE_MOVE_TYPE_RUN, step);
  }
  void sendStopMove(int dir) override {
    if (auto* c = game::SceneController::instance()) c->sendStopMove(dir);
  }
  // Uses the map's own grid once scene info is loaded and the base class's conversion before that,
  // so callers get a cell even between two maps. pixelByGrid follows the same rule and the two
  // must stay a matching pair.
  core::GridPos gridByPixel(core::Point p) const override {
    auto* c = game::SceneController::instance();
    SceneModel* m = c ? c->model() : nullptr;
    if (m && m->getSceneInfo()) return m->getSceneInfo()->getGridByPixel(p.x, p.y);
    return ActorWorld::gridByPixel(p);
  }
  core::Point pixelByGrid(int gx, int gy) const override {
    auto* c = game::SceneController::instance();
    SceneModel* m = c ? c->model() : nullptr;
    if (m && m->getSceneInfo()) return m->getSceneInfo()->getPixelByGrid(gx, gy);
    return ActorWorld::pixelByGrid(gx, gy);
  }
  // The level the skill list holds for a learned skill.
  std::optional<int> skillLevel(int skillId) const override {
    // The answer is empty both when there is no skill controller and when the player has not
    // learned the skill, so callers must not read it as level 0.
    auto* skills = game::SkillController::instance();
    const game::SkillVo* vo = skills ? skills->model().getSkillVo(skillId) : nullptr;
    if (!vo) return std::nullopt;
    return static_cast<int>(vo->getLevel());
  }
  bool isMainComboSkill(int skillId) const override {
    return game::SkillConsts::MAIN_SKILL_DOUBLE_HIT().count(skillId) > 0;
  }
  void sendAttack(int64_t targetId, int gridX, int gridY, int skillId, int level) override {
    if (auto* c = game::SceneController::instance()) c->sendAttack(targetId, gridX, gridY, skillId, level);
  }
  engine::Node* getShadowLayer() const override { return shadow; }
  engine::Node* getShadowLayer2() const override { return shadow2; }
  engine::Node* getTitleLayer() const override { return title; }
  // Both conditions are needed: the player's switch has no effect on a map that does not allow
  // hiding.
  bool hideAll() const override {
    auto* c = game::SceneController::instance();
    return c && c->mapAllowsHideAll() && c->isHideAll();
  }
  engine::Node *shadow = nullptr, *shadow2 = nullptr, *title = nullptr;

 private:
  SceneView& v_;
};

SceneView* SceneView::instance() { return slot(); }

// Wires the view up before any map exists: the create queue, the world the actors ask, the tap
// handler, the walker between maps and the model's listeners. The layers are not built here but on
// the first entered map, since the world node may not be there yet.
SceneView::SceneView(Env env) : env_(std::move(env)) {
  // The static makes the exit handler register once per process, however many views are built.
  // Exit handlers run in reverse order of registration, so the flag is set before the destructors
  // of statics that were completed earlier, and a view owned by one of those takes the short way
  // out in ~SceneView.
  static const bool hooked = [] {
    std::atexit([] { processEnding() = true; });
    return true;
  }();
  (void)hooked;
  // The first view takes the slot and a second one leaves it alone, so instance() does not change
  // while the first lives.
  if (!slot()) slot() = this;
  create_ = std::make_unique<CreateController>(CreateController::Env{
      .soByAoi = [this](int64_t id) { return getSoByAoiid(id); },
      .voExists = [this](int64_t id) { return model() && model()->getObjectByAoiID(id) != nullptr; },
      .mapId = [] { return static_cast<int>(game::MainPlayData::instance().mapId ? game::MainPlayData::instance().mapId : 200); },
      .fps = [this] { return fps_; },
      .serverTime = [] { return game::GameData::instance().getCurServerTime(); },
      .showTip = [this](const std::string& t) { tip(t); },
  });
  world_ = std::make_shared<ViewWorld>(*this);
  setActorWorld(world_);
  setRenderScene(world_);
  // The handler is stored before mover_ is built a few lines below. That works because the lambda
  // reads mover_ when a tap arrives, not now.
  FindPathUtil::setClickMoveHandler([this](double x, double y) {
    SceneModel* m = model();
    if (m && m->getSceneInfo()) {
      const core::GridPos g = m->getSceneInfo()->getGridByPixel(x, y);
      core::log_info("map tap: the main player walks to cell (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ")");
    }
    mover_->cancel();  // a walk the player asked for ends a walk to another map
    playerMoveTo(x, y);
  });
  mover_ = std::make_unique<MainPlayerMapMover>(MainPlayerMapMover::Hooks{
      .currentMap =
          [this] {
            // Map 0 stands for "not ready": the mover gets a real map id only when the scene info
            // is loaded and the main player's object exists.
            SceneModel* m = model();
            return m && m->getSceneInfo() && mainPlayerSo_ ? m->getCurSceneId() : 0;
          },
      .playerStandsIdle = [this] { return mainPlayerSo_ && mainPlayerSo_->isIdleState() && !mainPlayerSo_->isPathMoving(); },
      .playerPosition = [this] { return mainPlayerSo_ ? mainPlayerSo_->getPosition() : core::Point{}; },
      .route = [](int fromMap, int toMap, core::Point from, double x, double y,
                  double radius) { return SceneGraphVo().spanMapMoveTarget(fromMap, toMap, from.x, from.y, x, y, radius); },
      .walk = [this](double x, double y, int radius,
                     std::function<void(bool)> reach) { return playerMoveTo(x, y, std::move(reach), radius); },
      .autoPlayOn = [] { return !game::SceneHooks::autoPlayOff(); },
      .keepAutoPlay =
          [] {
            // State and data are read now and captured by value, so the returned function puts
            // back the automatic play of this moment, however much it has changed by the time it
            // is called.
            const int state = game::SceneHooks::autoPlayState()();
            const Value data = game::SceneHooks::autoPlayData()();
            return std::function<void()>([state, data] { game::SceneHooks::setAutoPlayState(state, data); });
          },
  });
  if (SceneModel* m = model()) {
    // The key is made from this view's address. The destructor removes the listeners with the same
    // token, so both places must build it the same way and list the same events.
    const auto key = core::HandlerKey::token(this);
    m->addEventListener(SE::EnterScene, key, [this](const Value& v) { onEnterScene(v); });
    m->addEventListener(SE::LeaveScene, key, [this](const Value&) { onLeaveScene(); });
    m->addEventListener(SE::InitMainPlayer, key, [this](const Value& v) { onInitMainPlayer(v); });
    m->addEventListener(SE::AddMonster, key, [this](const Value& v) { onAddMonster(v); });
    m->addEventListener(SE::ResetScene, key, [this](const Value&) { onResetScene(); });
    m->addEventListener(SE::AddPet, key, [this](const Value& v) { onAddPet(v); });
    m->addEventListener(SE::AddEntity, key, [this](const Value& v) { onAddEntity(v); });
    m->addEventListener(SE::RemoveEntity, key, [this](const Value& v) { onRemoveEntity(v); });
  }
  // When the flag is off nothing calls update from here, and the owner has to drive the frames
  // itself.
  if (env_.scheduleOnEngine)
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, 0, this);
}

// There are two ways out. While the process is ending everything owned is moved to the graveyard
// and no engine call is made; otherwise the view unhooks itself first and then takes its objects,
// map, skill view and layers down.
SceneView::~SceneView() {
  if (processEnding()) {
    // The view lives as long as the process; at its end nothing is torn down.
    for (auto& [id, so] : sceneObjects_) graveyard().objects.push_back(std::move(so));
    for (auto& so : delayRemoveSo_) graveyard().objects.push_back(std::move(so));
    if (mapView_) graveyard().maps.push_back(std::move(mapView_));
    if (skillView_) graveyard().effects.push_back(std::move(skillView_));
    for (auto& n : heldNodes_) graveyard().nodes.push_back(std::move(n));
    if (slot() == this) slot() = nullptr;
    // Leaving here skips destroyAll and the scheduler. The containers now hold only moved-from
    // pointers, so the member destructors that follow have no scene object, map or skill view to
    // delete.
    return;
  }
  if (env_.scheduleOnEngine) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  core::EventBus::instance().removeEventListener(core::Event::TouchEvent, core::HandlerKey::token(this));
  if (SceneModel* m = model()) {
    for (core::EventId e : {SE::EnterScene, SE::LeaveScene, SE::InitMainPlayer, SE::AddMonster, SE::ResetScene, SE::AddPet,
                            SE::AddEntity, SE::RemoveEntity})
      m->removeEventListener(e, core::HandlerKey::token(this));
  }
  destroyAll();
  mapView_.reset();
  // The controller holds a raw pointer to the skill view, so it is cleared before the reset below
  // frees the object. The comparison leaves the pointer alone if another view has set its own in
  // the meantime.
  if (auto* fight = game::FightSkillController::instance(); fight && fight->skillView() == skillView_.get())
    fight->setSkillView(nullptr);
  skillView_.reset();
  FindPathUtil::setClickMoveHandler(nullptr);
  // Only the view in the slot clears the global worlds, so the end of a second view does not take
  // them from the first.
  if (slot() == this) {
    slot() = nullptr;
    setActorWorld(nullptr);
    setRenderScene(nullptr);
  }
  for (engine::Node* n : {static_cast<engine::Node*>(sceneObjectLayer_), backEffectLayer_, frontEffectLayer_, titleLayer_,
                          dropLayer_, shadowLayer_, shadowLayer2_})
    if (n) n->removeFromParent();
}

void SceneView::tip(const std::string& text) {
  if (env_.showTip)
    env_.showTip(text);
  else
    game::TipController::instance().showTip(text);
}

// Falls back to the current model when no controller exists. The result can still be null, which
// is why callers in this class test it.
SceneModel* SceneView::model() const {
  auto* c = game::SceneController::instance();
  return c ? c->model() : SceneModel::current();
}

// --- layers and model events ---

void SceneView::buildLayers() {
  // Without a world node nothing is built and rootNode_ stays null. onEnterScene tests exactly
  // that, so the next map entered tries again.
  rootNode_ = env_.worldLayer ? env_.worldLayer() : nullptr;
  if (!rootNode_) return;
  auto layer = [this](int z) {
    SceneNode* n = NodePool::allocNode();
    rootNode_->addChild(n, z);
    return n;
  };
  backEffectLayer_ = layer(Z::BackEffect);
  sceneObjectLayer_ = layer(Z::SceneRenderObjects);
  frontEffectLayer_ = layer(Z::FrontEffect);
  titleLayer_ = layer(Z::Title);
  // The fly text layer is a child of the front effect layer rather than of the root, so it moves,
  // hides and leaves the scene together with it.
  textFlyLayer_ = NodePool::allocNode();
  frontEffectLayer_->addChild(textFlyLayer_);
  dropLayer_ = layer(Z::Drop);
  shadowLayer_ = layer(Z::Shadow);
  shadowLayer2_ = layer(Z::Shadow2);
  layers_ = {sceneObjectLayer_, frontEffectLayer_, backEffectLayer_, dropLayer_};
  // The pool keeps no reference to a node it has handed out, and the layer members are plain
  // pointers. This list is what keeps the layers alive should the world node drop its children.
  heldNodes_ = {rootNode_,   backEffectLayer_, sceneObjectLayer_, frontEffectLayer_, titleLayer_,
                textFlyLayer_, dropLayer_,     shadowLayer_,      shadowLayer2_};
  world_->shadow = shadowLayer_;
  world_->shadow2 = shadowLayer2_;
  world_->title = titleLayer_;
  skillView_ = std::make_unique<SkillView>();
  skillView_->setNode(backEffectLayer_, frontEffectLayer_);
}

void SceneView::onEnterScene(const Value&) {
  // The watcher needs the main player's position. If the model has no main player yet, this call
  // only drops the old watcher.
  initWatcher();
  // The layers are built once and reused by every later map; what changes with the map is the
  // MapView and the objects inside the layers.
  if (!rootNode_) buildLayers();
  // The skill presentation draws into this view's effect layers.
  if (auto* fight = game::FightSkillController::instance(); fight && skillView_) fight->setSkillView(skillView_.get());
  core::EventBus::instance().addEventListener(core::Event::TouchEvent, core::HandlerKey::token(this),
                                              [this](const Value& e) { onTouchMap(e); });
  SceneModel* m = model();
  if (m && m->getSceneInfo()) {
    mapView_ = std::make_unique<MapView>(m->getSceneInfo(), env_.halfWidth, env_.halfHeight);
    mapView_->setParent(rootNode_);
    if (auto* audio = core::Audio::current()) audio->playMapMusic(Value(m->getSceneInfo()->getSceneId()));
  }
  // Loads go first for the map's first seconds.
  ResourceLoader::enableFastMode(true);
  core::TimerManager::instance().delayToTime([](double) { ResourceLoader::enableFastMode(false); }, kFastLoadSeconds);
  // What the last map downloaded is remembered on the device.
  core::update::FileMd5Data::instance().saveMD5(true);
  core::UIUtil::instance().saveMD5();
}

// Ends every object the view owns, including those still waiting in the removal queue, without the
// per-frame limit that update applies. Nothing is left for a later frame, so it suits a map change
// or the view's end, where a long frame matters less than a leftover object.
void SceneView::destroyAll() {
  // Every drop object goes back to the drop controller's pool.
  auto drops = std::move(drops_);
  // The map is emptied before the objects are destroyed, so code reached from destroy() that looks
  // a drop up finds nothing instead of one half torn down. The local copy holds the last
  // references until the loop is over.
  drops_.clear();
  for (auto& [id, so] : drops) so->destroy();
  auto effects = std::move(effectDrops_);
  effectDrops_.clear();
  for (auto& [id, so] : effects) so->destroy();
  for (auto& [id, so] : sceneObjects_) so->destroy();
  sceneObjects_.clear();
  for (auto& so : delayRemoveSo_) so->destroy();
  delayRemoveSo_.clear();
  delayEnterAoiIds_.clear();
  mainPlayerSo_ = nullptr;
}

void SceneView::onLeaveScene() {
  // The mover is told first, while the map and the player are still there. The watcher goes before
  // destroyAll, so no id from the old area enters the waiting list after it has been cleared.
  mover_->onLeaveMap();
  destroyWatcher();
  destroyAll();
  mapView_.reset();
  create_->clearSceneCreate();
  FlyTextUtil::clear();
  bHoldOnMapMove_ = false;
  // Name plates, bars and bubbles of the scene left go with it.
  if (auto* hud = game::SceneHooks::overlay()()) hud->clearSceneUI();
}

// Another role comes: the last one's walk to another map is dropped with it.
void SceneView::onResetScene() {
  // Only the pointer is dropped. The object itself stays in sceneObjects_ until its removal event,
  // a replacement or destroyAll ends it.
  mainPlayerSo_ = nullptr;
  mover_->cancel();
}

// Takes ownership, keyed by the object's own AOI id. Callers that need the object afterwards take
// the raw pointer before the move.
void SceneView::registerSo(std::unique_ptr<BaseSo> so) {
  const int64_t id = so->getAoiID();
  // A second object with an id already present replaces the first. The old one is destroyed
  // explicitly, because the assignment below would only run its C++ destructor.
  if (auto it = sceneObjects_.find(id); it != sceneObjects_.end()) it->second->destroy();
  sceneObjects_[id] = std::move(so);
}

// The object is registered and mainPlayerSo_ set before anything is drawn. If drawing throws, the
// error is logged and the player still exists for movement, targets and skills.
void SceneView::onInitMainPlayer(const Value& v) {
  auto vo = v.as<MainPlayerVo>();
  if (!vo) return;
  auto so = std::make_unique<MainPlayerSo>(vo);
  MainPlayerSo* raw = so.get();
  registerSo(std::move(so));
  mainPlayerSo_ = raw;
  if (rootNode_) {
    try {
      raw->createRender(layers_);
      core::log_info("scene view: the main player is drawn");
    } catch (const std::exception& e) {
      core::log_error("scene view: the main player cannot be drawn:", e.what());
    }
  }
  if (SceneModel* m = model()) raw->setDirState(m->getInitDirection());
  // Forced, because a new player may stand on exactly the point remembered in oldRole_, and
  // without the flag the camera, the widgets and the watcher would not be placed for it.
  updateScenePos(true);
}

void SceneView::onAddMonster(const Value& v) {
  if (auto vo = v.as<ObjectVo>()) registerSo(playerMonsterSo::make(vo));
}

void SceneView::onAddPet(const Value& v) {
  if (auto vo = v.as<ObjectVo>()) registerSo(std::make_unique<PetSo>(vo));
}

// forMap separates the map's objects from copies shown in a window. It matters for two kinds:
// monsters, and interactives whose isKG() holds, which get their special class on the map only. A
// kind without a class here yields null, so callers must test the result.
std::unique_ptr<BaseSo> SceneView::makeSo(const std::shared_ptr<ObjectVo>& vo, bool forMap) {
  switch (vo->getAoiType()) {
    case OT::Player: return std::make_unique<PlayerSo>(vo);
    case OT::Npc: return std::make_unique<NpcSo>(vo);
    case OT::Exit: return std::make_unique<ExitsSo>(vo);
    // The map's monsters come by their own event; a window's copy is the plain kind.
    case OT::Monster: return forMap ? playerMonsterSo::make(vo) : std::make_unique<MonsterSo>(vo);
    case OT::Summon: return std::make_unique<SummonSo>(vo);
    case OT::Car: return std::make_unique<CarSo>(vo);
    case OT::Interactive:
      if (auto i = std::dynamic_pointer_cast<InteractiveVo>(vo); forMap && i && i->isKG())
        return std::make_unique<InteractiveWKSo>(vo);
      return std::make_unique<InteractiveSo>(vo);
    case OT::SceneEffect: return std::make_unique<SceneEffectSo>(vo);
    case OT::Trap: return std::make_unique<SceneTrapSo>(vo);
    default: return nullptr;
  }
}

void SceneView::onAddEntity(const Value& v) {
  auto vo = v.as<ObjectVo>();
  if (!vo) return;
  auto so = makeSo(vo, true);
  if (!so) return;
  registerSo(std::move(so));
  if (vo->getAoiType() == OT::Player)
    if (auto* hud = game::SceneHooks::overlay()()) hud->onAddPlayerEntity(vo->getId());
}

// Registers a window copy in the same table as the map's objects, so it is updated each frame and
// found by id like them. The returned pointer is borrowed: the view keeps ownership, and the copy
// ends like any other object.
BaseSo* SceneView::addUISo(const std::shared_ptr<ObjectVo>& vo, engine::Node* parent) {
  if (!vo || !parent) return nullptr;
  const int64_t aoi = vo->getAoiObjID();
  // A copy whose id belongs to an object with another vo is refused, since registerSo would
  // destroy the map's object to make room. With the same vo the existing object is replaced.
  if (BaseSo* held = getSoByAoiid(aoi); held && held->voPtr() != vo) {
    core::log_error("scene view: a window copy cannot take the place of the map's object", aoi);
    return nullptr;
  }
  auto so = makeSo(vo, false);
  if (!so) return nullptr;
  BaseSo* raw = so.get();
  registerSo(std::move(so));
  raw->createByUI(parent);
  return raw;
}

// The null result covers several cases: an unknown actor, a refused copy and a copy that has no
// render object.
engine::Node* SceneView::addUISo(int64_t actorId, engine::Node* parent) {
  auto vo = actorVo(actorId);
  BaseSo* so = vo ? addUISo(vo, parent) : nullptr;
  return so && so->getRo() ? so->getRo()->getNode() : nullptr;
}

void SceneView::onRemoveEntity(const Value& v) {
  auto vo = v.as<ObjectVo>();
  if (!vo) return;
  // Removal has two steps. The object leaves the table at once, so lookups no longer find it, but
  // the costly destroy() waits in delayRemoveSo_ for update. If it was the main player,
  // mainPlayerSo_ is cleared here, because the object will soon be freed.
  auto it = sceneObjects_.find(vo->getAoiObjID());
  if (it == sceneObjects_.end()) return;
  std::unique_ptr<BaseSo> so = std::move(it->second);
  sceneObjects_.erase(it);
  if (so.get() == mainPlayerSo_) mainPlayerSo_ = nullptr;
  so->setRootVisibleOnRemove();
  delayRemoveSo_.push_back(std::move(so));
}

// --- lookups ---

BaseSo* SceneView::getSoByAoiid(int64_t aoiId) const {
  auto it = sceneObjects_.find(aoiId);
  return it == sceneObjects_.end() ? nullptr : it->second.get();
}

// The model's actor list is asked first and the main player compared second, so the player's own
// id resolves even when getActor does not know it.
std::shared_ptr<ObjectVo> SceneView::actorVo(int64_t actorId) const {
  SceneModel* m = model();
  if (!m) return nullptr;
  if (auto vo = m->getActor(actorId)) return vo;
  auto main = m->getMainPlayer();
  if (main && main->getId() == actorId) return main;
  return nullptr;
}

// Goes from actor id to vo to AOI id to object. The two ids are different keys: sceneObjects_
// knows only AOI ids, so an actor id must never be passed to getSoByAoiid directly.
BaseSo* SceneView::getActor(int64_t actorId) const {
  auto vo = actorVo(actorId);
  return vo ? getSoByAoiid(vo->getAoiObjID()) : nullptr;
}

ActorSo* SceneView::actorSo(int64_t actorId) const { return dynamic_cast<ActorSo*>(getActor(actorId)); }

// A destroyed object can still be in the table, so it is filtered out here and the skill code gets
// null instead of an actor without a drawing.
SkillActor* SceneView::getActorSo(int64_t actorId) {
  ActorSo* a = actorSo(actorId);
  return a && !a->isDestroyed() ? &a->skillActor() : nullptr;
}

bool SceneView::actorSay(int64_t actorId, const std::string& richText) {
  // Players are tried first and show the given text. Any other id is looked for among the NPCs by
  // getId(), and there richText is not used.
  auto* player = dynamic_cast<PlayerSo*>(actorSo(actorId));
  if (!player) {
    // An NPC's nearby line plays its talk sound.
    if (SceneModel* m = model())
      for (const auto& [id, npc] : m->getAllNpcs())
        if (npc && npc->getId() == actorId)
          if (auto* so = dynamic_cast<NpcSo*>(getSoByAoiid(npc->getAoiObjID())); so && !so->isDestroyed()) {
            so->say();
            return true;
          }
    return false;
  }
  if (player->isDestroyed()) return false;
  player->say(richText);
  return true;
}

namespace {
// Null at any step, whether no model, no such NPC, no object or one already destroyed, gives null.
// Both name functions rely on this single test.
NpcSo* npcSoOf(const SceneView& view, SceneModel* m, int64_t npcId) {
  auto npc = m ? m->getNpc(npcId) : nullptr;
  auto* so = npc ? dynamic_cast<NpcSo*>(view.getSoByAoiid(npc->getAoiObjID())) : nullptr;
  return so && !so->isDestroyed() ? so : nullptr;
}
}  // namespace

bool SceneView::upateNpcName(int64_t npcId, const std::string& text) {
  NpcSo* so = npcSoOf(*this, model(), npcId);
  if (!so) return false;
  so->upateNpcName(text);
  return true;
}

std::string SceneView::npcShownName(int64_t npcId) const {
  NpcSo* so = npcSoOf(*this, model(), npcId);
  return so ? so->shownName() : std::string();
}

SkillActor* SceneView::getActorByAoiid(cc::AoiId aoiId) {
  auto* a = dynamic_cast<ActorSo*>(getSoByAoiid(aoiId));
  return a && !a->isDestroyed() ? &a->skillActor() : nullptr;
}

void SceneView::setIsShowEffect(bool shown) {
  if (auto* fight = game::FightSkillController::instance()) fight->setIsShowEffect(shown);
}

// The display switches of the kinds that have them.
bool SceneView::setActorShow(int64_t actorId, ActorShowPart part, bool hide) {
  // Returns whether the switch was applied. A player answers for every part, a monster or
  // companion for the body only. For example, hiding the wing of a monster returns false and
  // changes nothing.
  BaseSo* so = getActor(actorId);
  if (auto* player = dynamic_cast<PlayerSo*>(so)) {
    switch (part) {
      case ActorShowPart::Body: player->setShowState(hide); return true;
      case ActorShowPart::OtherGuild: player->setShowStateGuild(hide); return true;
      case ActorShowPart::WeaponAndDress: player->setShowWeaponState(hide); return true;
      case ActorShowPart::Wing: player->setShowWingState(hide); return true;
      case ActorShowPart::Title: player->setShowTitleState(hide); return true;
      case ActorShowPart::SpiritSkin: player->setShowHuanLingState(hide); return true;
    }
    return false;
  }
  if (part != ActorShowPart::Body) return false;
  if (auto* monster = dynamic_cast<MonsterSo*>(so)) {
    monster->setShowState(hide);
    return true;
  }
  if (auto* companion = dynamic_cast<CompanionSo*>(so)) {
    companion->setShowState(hide);
    return true;
  }
  return false;
}

// Monsters and companions keep a flag of their own, while a player counts as shown when a body
// part is present in the render object, so a player not yet drawn gives false.
bool SceneView::actorBodyShown(int64_t actorId) const {
  BaseSo* so = getActor(actorId);
  if (auto* monster = dynamic_cast<MonsterSo*>(so)) return monster->isShowBody();
  if (auto* companion = dynamic_cast<CompanionSo*>(so)) return companion->isShowBody();
  if (auto* player = dynamic_cast<PlayerSo*>(so)) return player->getRo() && player->getRo()->getParts(RenderObjectConsts::Parts::Body);
  return false;
}

void SceneView::actorNameColourChanged(int64_t actorId) {
  BaseSo* so = getActor(actorId);
  if (auto* player = dynamic_cast<PlayerSo*>(so)) {
    player->onNameChange();
  } else if (auto* monster = dynamic_cast<MonsterSo*>(so)) {
    monster->updateName(monster->monster().isXiaoGuai() ? std::string() : monster->monster().getName2());
  }
}

void SceneView::actorGuildNameChanged(int64_t actorId) {
  if (auto* player = dynamic_cast<PlayerSo*>(getActor(actorId))) player->onGuildInfoChange();
}

CarSo* SceneView::getCarSo(int64_t roleId) const {
  SceneModel* m = model();
  auto car = m ? m->getCarVo(roleId) : nullptr;
  return car ? dynamic_cast<CarSo*>(getSoByAoiid(car->getAoiObjID())) : nullptr;
}

void SceneView::reapplyShowState(int64_t actorId) {
  if (BaseSo* so = getActor(actorId)) so->setShowStateAll(false);
}

bool SceneView::hasActor(int64_t actorId) const { return getActor(actorId) != nullptr; }

// --- ground drops and interactive objects ---

void SceneView::addSceneDrop(const std::shared_ptr<DropVo>& drop) {
  if (!drop) return;
  // A drop sent twice replaces the first one. The old object is ended before a new one is taken
  // from the cache, so one id never has two objects in drops_.
  removeSceneDrop(drop->getId());
  // The cache hands out a base type. If the cast to DropSo fails or nothing is returned, a new
  // object is made, so the calls below never meet null.
  auto so = std::dynamic_pointer_cast<DropSo>(game::DropController::getDropCach([] { return DropSo::make(); }));
  if (!so) so = DropSo::make();
  so->createFromVo(drop);
  // Before the layers exist the drop is only stored, without a drawing.
  if (rootNode_) so->createRenderObject(backEffectLayer_, frontEffectLayer_, backEffectLayer_, dropLayer_);
  drops_[drop->getId()] = std::move(so);
  dropLabelsDirty_ = true;
}

void SceneView::addEffectDrop(const std::shared_ptr<DropVo>& drop) {
  if (!drop) return;
  // Effect drops have their own table, so the same id may be on the ground and in an effect at
  // once; replacing one here leaves drops_ untouched. As in removeSceneDrop, the entry is erased
  // before the object is destroyed.
  if (auto it = effectDrops_.find(drop->getId()); it != effectDrops_.end()) {
    std::shared_ptr<DropSo> old = std::move(it->second);
    effectDrops_.erase(it);
    old->destroy();
  }
  auto so = std::dynamic_pointer_cast<DropSo>(game::DropController::getDropCach([] { return DropSo::make(); }));
  if (!so) so = DropSo::make();
  so->createFromVo(drop);
  if (rootNode_) so->createRenderObject(backEffectLayer_, frontEffectLayer_, backEffectLayer_, dropLayer_);
  effectDrops_[drop->getId()] = std::move(so);
  dropLabelsDirty_ = true;
}

DropSo* SceneView::getEffectDropSo(int64_t dropId) const {
  auto it = effectDrops_.find(dropId);
  return it == effectDrops_.end() ? nullptr : it->second.get();
}

void SceneView::removeSceneDrop(int64_t dropId) {
  auto it = drops_.find(dropId);
  if (it == drops_.end()) return;
  // The reference is taken out before the erase, which keeps the object alive for destroy()
  // although the table no longer lists it.
  std::shared_ptr<DropSo> so = std::move(it->second);
  drops_.erase(it);
  so->destroy();
  dropLabelsDirty_ = true;
}

// Labels are laid out for ground and effect drops together, since both share the screen. Adding or
// removing a drop only sets the flag, so twenty drops in one frame cost one layout instead of
// twenty. The flag is cleared first, so a change made during the layout asks for another one.
void SceneView::arrangeDropLabels() {
  dropLabelsDirty_ = false;
  std::vector<DropSo*> all;
  all.reserve(drops_.size() + effectDrops_.size());
  for (auto& [id, so] : drops_) all.push_back(so.get());
  for (auto& [id, so] : effectDrops_) all.push_back(so.get());
  DropSo::arrangeLabels(all);
}

DropSo* SceneView::getDropSo(int64_t dropId) const {
  auto it = drops_.find(dropId);
  return it == drops_.end() ? nullptr : it->second.get();
}

InteractiveSo* SceneView::getInteractiveSo(int64_t interactiveId) const {
  SceneModel* m = model();
  auto vo = m ? m->getInteractiveVo(interactiveId) : nullptr;
  return vo ? dynamic_cast<InteractiveSo*>(getSoByAoiid(vo->getAoiObjID())) : nullptr;
}

void SceneView::interactiveFlagChanged(int64_t interactiveId) {
  if (InteractiveSo* so = getInteractiveSo(interactiveId)) so->onFlagChange();
}

// --- frame ---

void SceneView::update(double dt) {
  // The rate is averaged over at least one second: 61 frames in 1.02 seconds give about 59.8.
  // Until the first second is over fps_ keeps its starting value.
  fpsClock_ += dt;
  ++fpsFrames_;
  if (fpsClock_ >= 1) {
    fps_ = fpsFrames_ / fpsClock_;
    fpsClock_ = 0;
    fpsFrames_ = 0;
  }
  updateScenePos();
  std::vector<int64_t> waiting;
  // An id can come into view before its object has been registered. Such ids stay in the list and
  // are tried again each frame, until the object appears, the id leaves the view or the map is
  // left.
  for (int64_t id : delayEnterAoiIds_) {
    if (BaseSo* so = getSoByAoiid(id))
      create_->addCreateSo(so);
    else
      waiting.push_back(id);
  }
  delayEnterAoiIds_ = std::move(waiting);
  if (rootNode_) create_->update(dt, layers_);
  EffectAnimationRo::loadList(dt);
  if (currentFrame_ % 2 == 1 && env_.alwaysSkillCheck) env_.alwaysSkillCheck(dt);
  // Removals are limited by count and by time, so a crowd leaving at once is spread over several
  // frames.
  const double removalStart = platform::clocks().monotonicSeconds();
  for (size_t n = 0; n < kMaxRemovalsPerFrame && !delayRemoveSo_.empty(); ++n) {
    // The time is not tested for the first object, so at least one goes each frame even when a
    // single destroy() takes longer than the limit; otherwise the queue might never shrink.
    if (n > 0 && platform::clocks().monotonicSeconds() - removalStart > kRemovalSeconds) break;
    std::unique_ptr<BaseSo> so = std::move(delayRemoveSo_.back());
    delayRemoveSo_.pop_back();
    so->destroy();
  }
  // The pointers are copied because an update may add or remove entries, which would upset a loop
  // over the map itself. An object removed meanwhile moves to delayRemoveSo_, which is emptied
  // only in the next frame, and isDestroyed() skips those already ended.
  std::vector<BaseSo*> all;
  all.reserve(sceneObjects_.size());
  for (auto& [id, so] : sceneObjects_) all.push_back(so.get());
  for (BaseSo* so : all)
    if (!so->isDestroyed()) so->update(dt);
  if (dropLabelsDirty_) arrangeDropLabels();
  // Ground drops on even frames, with twice the frame time.
  if (currentFrame_ % 2 == 0) {
    for (auto& [id, so] : drops_) so->update(2 * dt);
    for (auto& [id, so] : effectDrops_) so->update(2 * dt);
  }
  FlyTextUtil::update(dt);
  // The mover runs after the objects, so when it asks whether the player stands idle it sees this
  // frame's state.
  mover_->update();
  ++currentFrame_;
}

// Places everything that follows the camera from one position: the world node, the widgets over
// objects, the map picture and the watcher. Returns early when the player has not moved, so
// calling it every frame is cheap.
void SceneView::updateScenePos(bool force) {
  SceneModel* m = model();
  if (!m || !m->getMainPlayer() || !m->getSceneInfo()) return;
  const core::Point p = m->getMainPlayer()->getViewPositon();
  if (!force && oldRole_ && oldRole_->x == p.x && oldRole_->y == p.y) return;
  const double hw = env_.halfWidth, hh = env_.halfHeight;
  // The world is shifted so that the scene centre lands in the middle of the screen. With
  // halfWidth 640 and a centre at x 2360 the world goes to x -1720, and a player at 2900 then
  // appears at 1180, right of the middle.
  const auto [cx, cy] = sceneCentre(p);
  if (rootNode_ && env_.placeWorld)
    env_.placeWorld(hw - cx, hh - cy);
  else if (rootNode_)
    rootNode_->setPosition(static_cast<float>(hw - cx), static_cast<float>(hh - cy));
  // The widgets over scene objects move with the map.
  if (auto* hud = game::SceneHooks::overlay()()) hud->setRootUIPosition(hw - cx, hh - cy);
  // The map gets the player's own point, while the watcher below gets the camera's centre, which
  // differs near the edges.
  if (mapView_) mapView_->setMapPos(p.x, p.y);
  if (watcherId_) AoiManager::updateWatcher(watcherId_, cx, cy);
  oldRole_ = p;
}

// The camera stops at the map's edges: there the screen's centre is not the
// player's place, and the watched area follows the screen.
core::Point SceneView::sceneCentre(core::Point p) const {
  SceneModel* m = model();
  if (!m || !m->getSceneInfo()) return p;
  const auto [w, h] = m->getSceneInfo()->getMapSize();
  const double hw = env_.halfWidth, hh = env_.halfHeight;
  // With halfWidth 640 on a map 3000 wide, a player at 200 gives centre 640, one at 1500 gives
  // 1500 and one at 2900 gives 2360. A map 1000 wide is narrower than the screen and is centred at
  // 500. That case must be split off, because std::clamp needs its lower bound not above its upper
  // one: there it would get 640 and 360.
  return {w <= 2 * hw ? w / 2 : std::clamp(p.x, hw, w - hw), h <= 2 * hh ? h / 2 : std::clamp(p.y, hh, h - hh)};
}

void SceneView::initWatcher() {
  // Dropping the old watcher first keeps it to one per view, even when a map is entered twice
  // without leaving.
  destroyWatcher();
  SceneModel* m = model();
  auto main = m ? m->getMainPlayer() : nullptr;
  if (!main) return;
  const double b = SceneConsts::ScreenBorder, c = std::abs(BattleConsts::MAP_CAMER_OFFSETY);
  const core::Point p = sceneCentre(main->getPosition());
  // The callbacks hold a weak reference to life_ beside the raw this. Once the view has gone the
  // weak pointer is expired, and a late call returns without touching it.
  std::weak_ptr<int> life = life_;
  // The area is larger than the stage by the border on each side, so objects are announced shortly
  // before they can be seen.
  watcherId_ = AoiManager::addWatcher(
      p.x, p.y + c / 2, env_.stageWidth / 2 + b, env_.stageHeight / 2 + b + c, OT::All,
      [this, life](const cc::AoiIdList& ids) {
        if (!life.expired()) onEnterView(ids);
      },
      [this, life](const cc::AoiIdList& ids) {
        if (!life.expired()) onLeaveView(ids);
      });
}

void SceneView::destroyWatcher() {
  if (watcherId_) AoiManager::removeWatcher(watcherId_);
  watcherId_ = 0;
}

void SceneView::onEnterView(const std::vector<int64_t>& ids) {
  for (int64_t id : ids) {
    BaseSo* so = getSoByAoiid(id);
    // The main player is left out because onInitMainPlayer draws it at once. The test for null is
    // needed on its own: with no main player and no object both pointers are null, and the
    // comparison alone would drop an id that should wait.
    if (!so || so != mainPlayerSo_) delayEnterAoiIds_.push_back(id);
  }
}

void SceneView::onLeaveView(const std::vector<int64_t>& ids) {
  for (int64_t id : ids) {
    // An object that left before it was created must not be drawn later, so its id is taken off
    // the waiting list first.
    std::erase(delayEnterAoiIds_, id);
    BaseSo* so = getSoByAoiid(id);
    // Only static objects lose their drawing when they leave the view, and the object itself stays
    // registered, so it can be drawn again when it comes back.
    if (so && so->isStatic()) so->destroyRenderObject();
  }
}

// --- server movement ---

void SceneView::onServerEntityMove(int64_t actorId, double x, double y, int dir, int moveType) {
  // The main player's own position is compared with the server's by checkServerMove, since the
  // client moves it ahead of the server. Others either walk to the point or, for a teleport, are
  // set there and any step under way is stopped. An unknown actor is ignored.
  BaseSo* so = getActor(actorId);
  if (!so) return;
  if (so == mainPlayerSo_) {
    mainPlayerSo_->checkServerMove(x, y, dir, moveType);
  } else if (auto* actor = dynamic_cast<ActorSo*>(so)) {
    if (moveType == MoveProtocol::MOVEMODE_TELEPORT) {
      so->vo().setPosition(x, y);
      actor->stopMove();
    } else {
      actor->onServerMove({x, y});
    }
  }
  // The occupied cell becomes the server's target at once in all cases, even while the drawing is
  // still on its way there.
  so->vo().setBlock(x, y);
}

void SceneView::stopActor(int64_t actorId, int dir) {
  if (ActorSo* a = actorSo(actorId)) {
    a->stopMove();
    a->setDirState(dir);
  }
}

void SceneView::actorIdle(int64_t actorId) {
  if (ActorSo* a = actorSo(actorId)) a->doIdle();
}

void SceneView::rush(int64_t actorId, double x, double y, int dir) {
  ActorSo* a = actorSo(actorId);
  if (!a) return;
  // The direction goes in with the rush itself, unlike beatback and jump, which turn the actor
  // first. In all three the model's cell is set to the end point at once, not when the movement is
  // finished.
  a->doRush({x, y}, {}, dir);
  a->vo().setBlock(x, y);
}

void SceneView::beatback(int64_t actorId, double x, double y, int dir) {
  ActorSo* a = actorSo(actorId);
  if (!a) return;
  a->setDirState(dir);
  a->doBeatBack({x, y});
  a->vo().setBlock(x, y);
}

void SceneView::jump(int64_t actorId, double x, double y, int dir) {
  ActorSo* a = actorSo(actorId);
  if (!a) return;
  a->setDirState(dir);
  a->doJump({x, y});
  a->vo().setBlock(x, y);
}

void SceneView::actorHurt(int64_t actorId) {
  if (ActorSo* a = actorSo(actorId)) a->doHurt();
}

void SceneView::actorDied(int64_t actorId, const std::string& killerName) {
  ActorSo* a = actorSo(actorId);
  if (!a) return;
  // The killer's name is passed on for the main player only; for others it is dropped.
  if (a == mainPlayerSo_)
    mainPlayerSo_->doDied(killerName);
  else
    a->doDied();
}

bool SceneView::mainPlayerIsIdle() const { return mainPlayerSo_ && mainPlayerSo_->isIdleState(); }
bool SceneView::mainPlayerIsAttacking() const { return mainPlayerSo_ && mainPlayerSo_->isAttackState(); }
bool SceneView::mainPlayerIsReady() const {
  return mainPlayerSo_ && mainPlayerSo_->getStatesConsts() == StateConsts::States::Ready;
}
void SceneView::mainPlayerForceIdle() {
  if (mainPlayerSo_) mainPlayerSo_->doForceIdle();
}
void SceneView::mainPlayerStopPathNoIdle() {
  if (mainPlayerSo_) mainPlayerSo_->stopMovePathAndNoIdle();
}

// The walk is dropped; a step under way ends first, then the stop goes out
// and a cached command runs.
void SceneView::mainPlayerIdle() {
  if (mainPlayerSo_) mainPlayerSo_->doIdle();
}

// Without a main player the command is discarded, not kept for the next one.
void SceneView::addMainPlayerCommand(std::function<void()> command, double seconds) {
  if (mainPlayerSo_) mainPlayerSo_->addCommandFunc(std::move(command), seconds);
}

bool SceneView::mainPlayerWalkTo(double x, double y, std::function<void(bool)> onArrive, int radius) {
  return playerMoveTo(x, y, std::move(onArrive), radius);
}

// Automatic play asks only while the player stands free.
bool SceneView::mainPlayerDoCommand() {
  return mainPlayerSo_ && !mainPlayerSo_->isBusy() && mainPlayerSo_->doCommand();
}

int SceneView::mainPlayerFacing() const {
  return mainPlayerSo_ && mainPlayerSo_->dirState ? mainPlayerSo_->dirState->getDir() : 0;
}

// The shield is cast at once while the player stands; a walk stops for it
// and goes on afterwards; a busy player casts it once free.
void SceneView::mainPlayerShield() {
  if (mainPlayerSo_) mainPlayerSo_->userMFD(game::SkillConsts::MAGA_SKYDUN);
}

std::optional<SceneViewPort::WalkPath> SceneView::mainPlayerPath() const {
  if (!mainPlayerSo_ || !mainPlayerSo_->isPathMoving()) return std::nullopt;
  WalkPath walk;
  for (const auto& step : mainPlayerSo_->currentPath().steps) walk.points.push_back(step.point);
  // The walk moves its index on to the point after the one it starts towards.
  const size_t next = mainPlayerSo_->currentPathIndex();
  // With currentPathIndex() at 3 the player is heading for point 2, and 2 is returned. Index 0
  // stays 0, because taking one from an unsigned zero would wrap to a huge number.
  walk.index = next > 0 ? next - 1 : 0;
  return walk;
}

void SceneView::onShieldSkillRecord() {
  if (!mainPlayerSo_) return;
  std::shared_ptr<ObjectVo> vo = actorVo(mainPlayerSo_->getId());
  if (vo && vo->HavaStatuBit(ObjectConsts::STATUS_TYPE::STATUS_DAMAGE_DEC)) mainPlayerSo_->onDamageDec(1);
}

void SceneView::digCorpse(int64_t actorId) {
  if (auto* monster = dynamic_cast<MonsterSo*>(getActor(actorId))) monster->doWaJue(true);
}

void SceneView::clearCrossMapMove() { mover_->cancel(); }

// For another map the mover takes over and false comes back, which does not mean that the request
// failed. Map 0 means the current map. On the same map the result is that of playerMoveTo, so it
// is also false when the player already stands at the goal.
bool SceneView::playerSnapMapMoveTo(int mapId, double x, double y, std::function<void()> onArrive, int radius) {
  SceneModel* m = model();
  if (mapId != 0 && m && mapId != m->getCurSceneId()) {
    mover_->start(mapId, x, y, radius, std::move(onArrive));
    return false;
  }
  mover_->cancel();
  std::function<void(bool)> reach;
  // The callback runs both after a walk and when the player was already there; the flag that tells
  // the two apart is dropped here.
  if (onArrive) reach = [onArrive](bool) { onArrive(); };
  return playerMoveTo(x, y, std::move(reach), radius);
}

void SceneView::playerUseSkill(int64_t skillId, int64_t targetId, std::optional<core::Point> ground) {
  useSkill(skillId, targetId, ground);
}

namespace {

// Profession 1 is the warrior.
bool isWarrior() { return game::MainPlayData::instance().job == 1; }

// The point in front of an actor in its facing.
core::Point frontAttackPoint(const ActorSo& actor) {
  const core::Point at = actor.getPosition();
  // A missing direction counts as 0. One outside the table returns the actor's own position, so
  // the table is never read past its end.
  const int dir = actor.dirState ? actor.dirState->getDir() : 0;
  if (dir < 0 || dir >= static_cast<int>(StateConsts::FRONT_ATTACK_POINT.size())) return at;
  const auto [dx, dy] = StateConsts::FRONT_ATTACK_POINT[static_cast<size_t>(dir)];
  return {at.x + dx, at.y + dy};
}

}  // namespace

// False means the skill was refused, true that it was dealt with here, and an empty result that it
// was left to checkDistance, which may strike, walk first or do nothing. The order of the branches
// matters: sent skills, buffs, self skills, a warrior's special sorts, ground skills and last the
// skills that need a target within reach.
std::optional<bool> SceneView::useSkill(int64_t skillId, int64_t targetId, std::optional<core::Point> ground) {
  namespace SC = game::SkillConsts;
  if (!mainPlayerSo_) return false;
  auto* skills = game::SkillController::instance();
  const game::SkillVo* skill = skills ? skills->model().getSkillVo(skillId) : nullptr;
  if (!skill) return false;
  if (mainPlayerSo_->isMoveState()) return false;
  const auto& player = game::MainPlayData::instance();
  if (player.isPublicCd()) return false;
  // The warrior's thrust and sweep ride on the normal attack's turn and are
  // not held back by their own cooldown.
  if (skill->getIsCd() && skillId != SC::MAGICWARRIOR_LINE && skillId != SC::MAGICWARRIOR_FAN) return false;
  if (player.attr("mp").asNumber(0) < static_cast<double>(skill->getUseMp())) return false;

  const int id = static_cast<int>(skillId);
  const core::Point here = mainPlayerSo_->getPosition();
  const int64_t me = mainPlayerSo_->getId();
  // These skills go straight to the server from the player's cell, and neither the target nor the
  // ground point is used. Without scene info the pixel position is sent as it is.
  if (SC::SKILL_SEND().count(skillId)) {
    SceneModel* m = model();
    const core::GridPos cell =
        m && m->getSceneInfo() ? m->getSceneInfo()->getGridByPixel(here.x, here.y) : core::GridPos{int(here.x), int(here.y)};
    if (auto* c = game::SceneController::instance())
      c->sendAttack(me, cell.x, cell.y, skillId, static_cast<int>(skill->getLevel()));
    // The charge and the leap hold the player in place until the server's
    // message gives the point they end at.
    if (skillId == SC::MAGICWARRIOR_RUSH)
      mainPlayerSo_->doRush({-1, -1});
    else if (skillId == SC::MAGICWARRIOR_JUMP)
      mainPlayerSo_->doJump({-1, -1});
    return true;
  }
  BaseSo* targetSo = targetId ? getActor(targetId) : nullptr;
  // Without a target or a ground point a skill aims at the point in front
  // of the player.
  core::Point point = targetSo ? targetSo->getPosition() : ground.value_or(frontAttackPoint(*mainPlayerSo_));
  const int64_t flags = skill->getTargetFlag();
  if (skill->isBuff()) {
    if (skill->isGound()) {
      int64_t on = targetId;
      // A ground buff that may be cast on oneself but not on other players, used without a target,
      // goes to the caster and the caster's place. In the other cases the given ground point wins
      // over the target's position.
      if ((flags & SC::TARGETFLAG_SELF) && !(flags & SC::TARGETFLAG_PLAYER) && targetId == 0) {
        on = me;
        point = here;
      } else if (ground) {
        point = *ground;
      }
      mainPlayerSo_->doAttack(id, on, point);
      return true;
    }
    if (flags & SC::TARGETFLAG_SELF) {
      mainPlayerSo_->doAttack(id, me, here);
      return true;
    }
    // A buff is not cast on an NPC or a monster here. If the target is one of those, or missing,
    // the code goes on to the general rules below.
    if (targetSo && !targetSo->isNpcType() && !targetSo->isMonsterType()) {
      mainPlayerSo_->doAttack(id, targetId, targetSo->getPosition());
      return true;
    }
  }
  if (skill->isOnlySelf()) {
    mainPlayerSo_->doAttack(id, me, here);
    return true;
  }
  // The hot-blood strike plays where the player stands and the cast goes on.
  if (skillId == SC::MAGIC_RXWS_SKILL) mainPlayerSo_->doAttack(id, targetId, here);
  const int64_t sort = skill->getSort();
  if (isWarrior() && (sort == SC::MAGICSORT_ATK_BEATBACK || skillId == SC::MAGICWARRIOR_YANLONG)) {
    mainPlayerSo_->doAttack(id, targetId, here);
    return true;
  }
  // A warrior's combo is played by the combo itself.
  if (isWarrior() && sort == SC::MAGICSORT_DOUBLE_HIT) return true;
  if (skill->isGound()) {
    if (ground) point = *ground;
    // Line, fan and double-hit skills need a point to give them a direction, so they keep theirs.
    // Any other ground skill with distance 0 is centred on the caster.
    const bool aimed = sort == SC::MAGICSORT_LINE || sort == SC::MAGICSORT_FAN || sort == SC::MAGICSORT_DOUBLE_HIT;
    if (!aimed && skill->getDistance() == 0) point = here;
    mainPlayerSo_->doAttack(id, targetId, point);
    return true;
  }
  checkDistance(id, mainPlayerSo_, targetId);
  return std::nullopt;
}

void SceneView::checkDistance(int64_t skillId, int64_t targetId) {
  if (mainPlayerSo_) checkDistance(static_cast<int>(skillId), mainPlayerSo_, targetId);
}

// Reach is counted in grid cells and always lies between 1 and kMaxSkillReach, so callers can use
// it as a path radius without checking it. Skill 0 gives 1.
int SceneView::skillReach(int skillId) {
  if (skillId == 0) return 1;
  int d = 1;
  // A missing or unreadable config entry must not stop the attack, so a failure counts as reach 1.
  try {
    d = static_cast<int>(ConfigManager::getMagicDis(skillId, 1).asInt(1));
  } catch (const std::exception&) {
    d = 1;
  }
  // The sun-chasing strike always reaches two cells.
  if (skillId == game::SkillConsts::MAGICWARRIOR_ZHURI) d = 2;
  return std::clamp(d, 1, kMaxSkillReach);
}

int64_t SceneView::mainPlayerTargetId() const { return mainPlayerSo_ ? mainPlayerSo_->getTargetID() : 0; }

// Choosing an attackable monster (or other non-player target) while
// automatic play is off starts automatic attacking of it, which picks the
// skills; choosing a player, a summon, a cart or an unattackable target
// stops automatic attacking of a single target and the walk to it.
void SceneView::setMainPlayerTargetId(int64_t actorId) {
  // The new target is stored before the event goes out, so listeners that ask mainPlayerTargetId()
  // already get it. Id 0 clears the target and is announced with an empty value.
  if (!mainPlayerSo_) return;
  std::shared_ptr<ObjectVo> vo = actorId ? actorVo(actorId) : nullptr;
  auto* actor = dynamic_cast<ActorVo*>(vo.get());
  const bool fightable = actor && game::TargetController::checkIsTargetCanAttack(vo.get()) && !actor->isPlayerType() &&
                         !actor->isSummon() && !actor->isCarriageCar();
  const auto killTarget = [actorId] {
    game::SceneHooks::setAutoPlayState(game::AI_STATA_KILLLTARGET,
                                   Value::table({{"targetId", Value(static_cast<long long>(actorId))}}));
  };
  // Choosing the same target again sends no event, but it can restart the automatic attack after
  // that has been switched off.
  if (mainPlayerSo_->getTargetID() == actorId) {
    if (actorId != 0 && fightable && game::SceneHooks::autoPlayOff()) killTarget();
    return;
  }
  mainPlayerSo_->setTargetID(actorId);
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerTargetChange,
                                           actorId ? Value(static_cast<long long>(actorId)) : Value());
  if (actorId == 0) return;
  if (!fightable) {
    // Only the state that attacks a single target is ended by a choice that cannot be attacked.
    // Any other kind of automatic play goes on with its own walk and targets.
    if (game::SceneHooks::autoPlayState()() != game::AI_STATA_KILLLTARGET) return;
    game::SceneHooks::setAutoPlayState(game::AI_STATA_NONE);
    if (auto* c = game::SceneController::instance()) c->clearMove();
    mainPlayerSo_->stopMovePathAndNoIdle();
  } else if (game::SceneHooks::autoPlayOff()) {
    killTarget();
  }
}

void SceneView::resetMainPlayerTargetId() {
  if (!mainPlayerSo_ || mainPlayerSo_->getTargetID() == 0) return;
  mainPlayerSo_->resetTargetID();
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerTargetChange, Value());
}

// A closing head view lets its target go quietly: the mark goes, no target
// change is announced.
void SceneView::cancelMainPlayerTargetId(int64_t actorId) {
  if (!mainPlayerSo_ || actorId == 0 || mainPlayerSo_->getTargetID() != actorId) return;
  // The mark is taken off here by hand, because resetTargetID alone is followed by no event that
  // would tell others of it.
  setSelected(actorId, false);
  mainPlayerSo_->resetTargetID();
}

void SceneView::setSelected(int64_t actorId, bool selected) {
  BaseSo* so = getActor(actorId);
  if (!so) return;
  so->setChoosed(selected);
  if (auto* actor = dynamic_cast<ActorSo*>(so)) selected ? actor->onSelected() : actor->onUnSelected();
}

void SceneView::setObjectRootVisible(int64_t aoiId, bool visible) {
  if (BaseSo* so = getSoByAoiid(aoiId)) so->setRootVisible(visible);
}

void SceneView::setShadowLayersVisible(bool visible) {
  if (shadowLayer_) shadowLayer_->setVisible(visible);
  if (shadowLayer2_) shadowLayer2_->setVisible(visible);
}

void SceneView::addToBackEffectLayer(engine::Node* node) {
  if (backEffectLayer_ && node) backEffectLayer_->addChild(node);
}

void SceneView::mainPlayerTryMovePath() {
  // The walk's goal and its reach callback stay; a new path is searched
  // from where the player stands.
  if (mainPlayerSo_) mainPlayerSo_->tryMovePath();
}

// Gives the goal and the arrival callback together, so a caller can stop the walk and later start
// the same one again. Empty when no path is being walked.
std::optional<SceneViewPort::MainPlayerWalk> SceneView::mainPlayerWalk() const {
  if (!mainPlayerSo_ || !mainPlayerSo_->isPathMoving()) return std::nullopt;
  const FindPathUtil::Path& path = mainPlayerSo_->currentPath();
  return MainPlayerWalk{path.endX, path.endY, mainPlayerSo_->pathCallback()};
}

void SceneView::stopMainPlayerMove() {
  if (!mainPlayerSo_) return;
  // The path goes first and then the running step; stopping the step alone would leave further
  // points to walk to.
  mainPlayerSo_->stopMovePath();
  mainPlayerSo_->stopMove();
}

bool SceneView::mainPlayerStepRunning() const { return mainPlayerSo_ && mainPlayerSo_->isMoveState(); }

int SceneView::mainPlayerState() const { return mainPlayerSo_ ? mainPlayerSo_->getStatesConsts() : 0; }

bool SceneView::mainPlayerInSafeArea() const { return mainPlayerSo_ && mainPlayerSo_->getIsInSafeArea(); }

void SceneView::createEnterScene() { create_->enterScene(); }

void SceneView::mainPlayerRideToHorse(bool state) {
  if (mainPlayerSo_) mainPlayerSo_->rideToHorse(state);
}

bool SceneView::mainPlayerIsMoving() const {
  return mainPlayerSo_ && mainPlayerSo_->getStatesConsts() == StateConsts::States::Move;
}

// --- touch and commands ---

int64_t SceneView::hitTest(double sx, double sy) const {
  if (!sceneObjectLayer_) return 0;
  // The layer moves with the map, so the screen point has to be turned into the layer's own
  // coordinates before it can be compared with any object.
  const engine::Vec2 p = sceneObjectLayer_->convertToNodeSpace(engine::Vec2(static_cast<float>(sx), static_cast<float>(sy)));
  // NPCs are asked first, so one standing under a crowd of players can still be tapped. The second
  // pass takes every kind except the main player, who would otherwise catch taps meant for what
  // lies beneath. Zero means bare ground.
  int64_t id = sceneObjectLayer_->checkForChildren(p, OT::Npc);
  if (!id) id = sceneObjectLayer_->checkForChildren(p, OT::All - OT::MainPlayer);
  return id;
}

// What a touch begins on decides how it ends: a chosen ground skill comes first, then a rob
// button, then an object, then the ground. The ids kept in robButtonId_ and beginAoiId_ carry that
// choice from the begin to the end.
void SceneView::onTouchMap(const Value& event) {
  if (!game::MainPlayData::instance().isInScene || !mainPlayerSo_ || !sceneObjectLayer_) return;
  const int64_t phase = event.get("etype").asInt();
  const double sx = event.get("x").asNumber(), sy = event.get("y").asNumber();
  if (phase == core::Event::Touch_began) {
    touchStart_ = {sx, sy};
    if (env_.stopAutoEscort) env_.stopAutoEscort();
    // A ground skill chosen on the skill bar is cast where the finger lands,
    // whatever lies there; the choice stays on.
    if (const int64_t ground = game::MainPlayData::instance().goundSkillId; ground != 0) {
      const engine::Vec2 p =
          sceneObjectLayer_->convertToNodeSpace(engine::Vec2(static_cast<float>(sx), static_cast<float>(sy)));
      const core::Point at{std::ceil(p.x), std::ceil(p.y)};
      // The cast may run later as a stored command, by which time the player can be gone, so it
      // tests mainPlayerSo_ again. The point is captured by value and stays where the finger
      // landed.
      const auto cast = [this, ground, at] {
        if (mainPlayerSo_) useSkill(ground, 0, at);
      };
      if (mainPlayerSo_->isAttState()) {
        if (auto* c = game::SceneController::instance()) c->addMainCommandFunc(cast, kGroundSkillCommandLimit);
      } else {
        cast();
      }
      return;
    }
    // A miner's rob button stands above the objects it may overlap.
    robButtonId_ = InteractiveWKSo::robButtonAt(sx, sy);
    if (robButtonId_) {
      // Cleared so that an object id from an earlier touch cannot be taken for this one's.
      beginAoiId_ = 0;
      return;
    }
    beginAoiId_ = hitTest(sx, sy);
    if (beginAoiId_) {
      if (BaseSo* so = getSoByAoiid(beginAoiId_)) so->onTouch(event);
      return;
    }
    const double now = core::TimerManager::instance().getCurrentTime();
    if (mainPlayerSo_->isPathMoving() || (env_.autoPlayOn && env_.autoPlayOn())) {
      // The first tap while walking or on automatic play only shows the hint. After a tap at
      // second 100 one at 103 falls within the window and stops automatic play, while one at 106
      // shows the hint again and starts a new window.
      if (now - touchTime_ > kCancelWindow) {
        touchTime_ = now;
        tip("再次点击地面取消挂机");
      } else {
        bHoldOnMapMove_ = true;
        if (auto* hud = game::SceneHooks::overlay()()) hud->setShowStateValue(true);
        if (env_.stopAutoPlay) env_.stopAutoPlay();
      }
    } else {
      touchTime_ = now;
      bHoldOnMapMove_ = true;
      if (auto* hud = game::SceneHooks::overlay()()) hud->setShowStateValue(true);
    }
    return;
  }
  if (phase == core::Event::Touch_moved) {
    if (bHoldOnMapMove_) mainPlayerSo_->stopMovePathAndNoIdle();
    return;
  }
  if (phase != core::Event::Touch_ended) return;
  // The tap was already spent on the ground skill when it began, so its end must not also start a
  // walk.
  if (game::MainPlayData::instance().goundSkillId != 0) return;
  if (robButtonId_) {
    // The id is cleared as it is read, so one press gives one click. The miner is looked up again
    // because it may have left since the touch began; the cast then gives null and nothing
    // happens.
    const int64_t id = std::exchange(robButtonId_, 0);
    if (auto* miner = dynamic_cast<InteractiveWKSo*>(getSoByAoiid(id))) miner->onRobButton(event);
    return;
  }
  if (beginAoiId_) {
    // Looked up by id again rather than kept as a pointer, since the object can be removed while
    // the finger is down.
    BaseSo* so = getSoByAoiid(beginAoiId_);
    if (!so) return;
    // A touch that ends off the object it began on is no tap on it.
    if (hitTest(sx, sy) == beginAoiId_) {
      so->onTouch(event);
    } else {
      // The object was told of the beginning, so it must also hear of an end. It gets a cancelled
      // event with the same place and touch id, which lets it undo its pressed state without
      // acting.
      Value cancelled = Value::table({{"etype", static_cast<long long>(core::Event::Touch_cancelled)},
                                      {"x", sx}, {"y", sy}, {"id", event.get("id")}});
      so->onTouch(cancelled);
    }
    return;
  }
  const engine::Vec2 p = sceneObjectLayer_->convertToNodeSpace(engine::Vec2(static_cast<float>(sx), static_cast<float>(sy)));
  FindPathUtil::ClickmapMoveToPos(std::ceil(p.x), std::ceil(p.y));
  // A vertical swipe on the ground: up mounts, down gets off.
  const double d = touchStart_.y - sy;
  // A movement of 10 or less counts as a tap. A start at y 200 and an end at 260 give d = -60,
  // which mounts; an end at 140 gives 60 and dismounts. Sideways movement is not looked at.
  if (std::abs(d) <= kMountSwipe || !mainPlayerSo_) return;
  const bool mount = d < 0;
  SceneModel* m = model();
  // Only mounting is refused on a map that forbids riding; getting off is still possible.
  if (mount && m && m->getSceneInfo() && m->getSceneInfo()->noRide) {
    tip("当前活动禁止乘骑");
    return;
  }
  mainPlayerSo_->rideToHorse(mount);
}

// The main player's choice goes through the target change that moves the
// selection mark and that the HUD and the pet hear.
void SceneView::chooseTarget(ActorSo* so, int64_t targetId) {
  if (so == mainPlayerSo_)
    setMainPlayerTargetId(targetId);
  else
    so->setTargetID(targetId);
}

// Strikes when the target is within reach, otherwise walks until it is and strikes then. True
// means an attack or a walk was started, false that the target, actor or map is missing, and empty
// that no way was found for a skill of longer reach.
std::optional<bool> SceneView::checkDistance(int skillId, ActorSo* so, int64_t targetId) {
  BaseSo* target = getActor(targetId);
  SceneModel* m = model();
  if (!target || !so || !m || !m->getSceneInfo()) return false;
  namespace SC = game::SkillConsts;
  const core::Point t = target->getServerPosition();
  // d starts as the skill's reach and also serves as the radius at which the path may end. With
  // reach 5 and a target 8 cells off, the walk stops as soon as it is 5 cells away.
  int d = skillReach(skillId);
  const SceneInfoVo& info = *m->getSceneInfo();
  const core::Point here = so->getPosition();
  const core::GridPos a = info.getGridByPixel(here.x, here.y), b = info.getGridByPixel(t.x, t.y);
  const ::Math::DistanceResult reach = ::Math::isInDistance(a.x, a.y, b.x, b.y, d);
  bool inReach = reach.inReach;
  core::Point walkTo = t;
  // A skill that cannot strike its caster's own cell steps beside the target first.
  if (reach.overlap && SC::SKILL_CHONGDIE().count(skillId)) {
    const FindPathUtil::NearPosResult near = FindPathUtil::findNearestVilidPos(t.x, t.y, 1);
    // The goal becomes the free cell itself, so the radius drops to 0: with 1 the player's present
    // cell would already be near enough and no step would be made.
    if (near.ok) {
      walkTo = {near.x, near.y};
      d = 0;
      inReach = false;
    }
  }
  // Being near enough is not sufficient for these skills; the target must also lie in a straight
  // line. If it does not, the actor walks up to one cell from it, where a neighbouring cell lines
  // up.
  if (SC::SKILL_LINE().count(skillId) && !::Math::isInLine(here.x, here.y, t.x, t.y)) {
    inReach = false;
    d = 1;
  }
  if (inReach) {
    // The target is chosen before the attack or walk starts, so the selection and the automatic
    // play it may start refer to the right actor.
    chooseTarget(so, targetId);
    so->doAttack(skillId, targetId, t);
    return true;
  }
  FindPathUtil::FindResult r = FindPathUtil::areaFindPath(here.x, here.y, walkTo.x, walkTo.y, d);
  if (r.ok && !r.path.empty()) {
    chooseTarget(so, targetId);
    if (so == mainPlayerSo_) mainPlayerSo_->setRushTargetId(targetId);
    so->doMovePathAndAttack(r.path, skillId, targetId);
    return true;
  }
  // No path was found, but for a skill used from close by the attack is made from where the actor
  // stands. With a larger d nothing is started and the caller is told so by the empty result.
  if (d <= 1) {
    chooseTarget(so, targetId);
    so->doAttack(skillId, targetId, t);
    return true;
  }
  return std::nullopt;
}

// Returns true only when a walk has begun. The callback gets false when it is called at the end of
// a walk and true when the player was already at the goal, in which case it runs before this
// function returns. With no way to the goal it is never called.
bool SceneView::playerMoveTo(double x, double y, std::function<void(bool)> reach, double radius, bool notShowEffect) {
  if (!mainPlayerSo_) return false;
  const core::Point here = mainPlayerSo_->getPosition();
  FindPathUtil::FindResult r = FindPathUtil::areaFindPath(here.x, here.y, x, y, radius);
  if (r.ok && !r.path.empty()) {
    Callback cb;
    // An empty reach leaves cb empty as well; wrapping it anyway would call an empty function on
    // arrival and throw.
    if (reach) cb = [reach] { reach(false); };
    mainPlayerSo_->doMovePath(r.path, cb, notShowEffect);
    core::log_info("scene view: the main player walks", r.path.size(), "steps");
    return true;
  }
  if (reach && r.atGoal) reach(true);
  return false;
}

bool SceneView::moveActorOneStep(int64_t actorId, int dir) {
  ActorSo* a = actorSo(actorId);
  if (!a) return false;
  const core::Point here = a->getPosition();
  FindPathUtil::DirStepResult r = FindPathUtil::findMovePosByDir(here.x, here.y, dir);
  // A free neighbouring cell is taken directly, in the direction the search returned, which may
  // differ from the one asked for.
  if (r.ok) {
    a->doMoveOneStep(r.point, {}, r.direction);
    return true;
  }
  SceneModel* m = model();
  // A cell held by a player ends the attempt. For any other obstacle the first point that can be
  // entered in that direction is looked for and walked to by a path, without the click effect's
  // display.
  if (m && m->isPlayerBlock(r.point.x, r.point.y)) return false;
  auto [ok, p] = FindPathUtil::findDirFirstCanMove(here.x, here.y, dir);
  if (ok) return playerMoveTo(p.x, p.y, {}, 0, true);
  return false;
}

void SceneView::visitNpc(int64_t configId) {
  SceneModel* m = model();
  auto npc = m ? m->getNpc(configId) : nullptr;
  if (!npc || !mainPlayerSo_) return;
  const core::Point p = npc->getPosition();
  // Talking starts the same way whether the player had to walk or stood there already, so the flag
  // is ignored. The id is captured instead of the vo, because the NPC may be gone on arrival.
  auto talk = [configId](bool) {
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(static_cast<long long>(configId)));
  };
  // Radius 2 ends the walk near the NPC and not on its cell, which may not be free to stand on. If
  // no path exists and the player is further away, no event is sent.
  playerMoveTo(p.x, p.y, talk, 2);
}

void SceneView::drawMapRect() {
  if (mapView_ && mainPlayerSo_) mapView_->drawRect(mainPlayerSo_->getPosition());
}

}  // namespace scene
