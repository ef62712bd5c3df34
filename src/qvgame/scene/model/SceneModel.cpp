/*
 * Holds the map being played and the objects on it, and turns server records into those objects.
 * enterScene sets up the map record, path finding and the grid before anything is placed; an add
 * then checks the record, makes the object, files it and announces it, and a removal undoes this.
 * all_ maps grid ids to bare pointers, while the registries by kind, allEntity_ and others_ hold
 * the owning references, so these must change together. Listeners run in the middle of adds and
 * removals and may call back in, which is why references are held and entries found again around
 * announcements. leaveScene empties it all before the next map.
 */
#include "qvgame/scene/model/SceneModel.h"

#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "core/managers/AoiManager.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ModelManager.h"
#include "core/utils/FindPathUtil.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/SceneEffectVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"
#include "qvgame/scene/model/vo/SummonVo.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/scene/model/vo/RecordKeys.h"

using namespace ObjectConsts;
namespace SE = SceneConsts::Events;

CLIENT_REGISTER_MODEL("qvgame.scene.model.SceneModel", SceneModel);

namespace {
constexpr double kMaxVolume = MaxObjVolume * BattleConsts::GRID_LENGTH;
constexpr double kPlayerVolume = PlayerVolume * BattleConsts::GRID_LENGTH;

// The game-wide bus, found once per runtime: every add and removal of a
// crowded frame announces on it.
core::EventBus& bus() {
  // Kept per thread, so no lock is needed. The generation is compared because a pointer found
  // under an earlier runtime need not be the bus of the present one.
  thread_local int generation = 0;
  thread_local core::EventBus* b = nullptr;
  if (!b || generation != core::Runtime::generation()) {
    b = &core::EventBus::instance();
    generation = core::Runtime::generation();
  }
  return *b;
}

// Gives a copy of the mapped value, or an empty one for an unknown key, and never inserts as
// operator[] would. For the registries the copy is a counted reference, so the object outlives an
// erase made while the caller still works with it.
template <class M>
typename M::mapped_type find(const M& m, int64_t key) {
  auto it = m.find(key);
  return it == m.end() ? typename M::mapped_type() : it->second;
}
}  // namespace

SceneModel* SceneModel::current() {
  SceneModel* m = core::ModelManager::instance().getModel<SceneModel>(game::ModuleId::Scene);
  return m;
}

// Asks the model manager afresh and keeps the answer in live_, null included; ctor and the
// destructor clear it.
SceneModel* SceneModel::findLive() { return live_ = current(); }

namespace {
// Objects a busy map shows at once.
constexpr size_t kExpectedObjects = 512;
}  // namespace

SceneModel::SceneModel() = default;

// Another model may be the live one by now, so live_ is cleared only when it points here. The
// frame callback captures this object and has to be taken off as well.
SceneModel::~SceneModel() {
  if (live_ == this) live_ = nullptr;
  stopUpdate();
}

void SceneModel::ctor() {
  live_ = nullptr;
  resetState();
  startUpdate();
}

// Drops references without calling destroy on anything, so leaveScene destroys the objects before
// it comes here. Clearing crowdLogged_ lets the next map log its first refusal for crowding again.
void SceneModel::clearRegistries() {
  crowdLogged_ = false;
  all_.clear();
  allEntity_.clear();
  others_.clear();
  player_.clear();
  monster_.clear();
  summon_.clear();
  trap_.clear();
  npc_.clear();
  pet_.clear();
  pet2_.clear();
  car_.clear();
  interactive_.clear();
  exits_.clear();
}

// Lets the map record and the main player go without destroy, unlike reset. The queued exit steps
// are dropped too.
void SceneModel::resetState() {
  clearRegistries();
  sceneInfoVo_.reset();
  mainPlayerVo_.reset();
  oldSceneId_ = 0;
  oldMapType_ = 0;
  cacheMainPlayerData_ = core::Value();
  addEntitiy_.clear();
}

void SceneModel::startUpdate() {
  // The weak reference tells the callback whether the model still exists; once it is gone the
  // callback asks to be removed and does not touch the captured pointer. The new timer id
  // overwrites updateId_, so a running timer must be stopped first, as dtor does, or nothing could
  // remove it later.
  std::weak_ptr<int> alive = alive_;
  updateId_ = core::TimerManager::instance().addEachFrame([this, alive](double dt) {
    if (alive.expired()) return core::FrameResult::Remove;
    update(dt);
    return core::FrameResult::Keep;
  });
}

void SceneModel::stopUpdate() {
  // The check and the reset to kNoTimer make a second call harmless, such as the destructor's
  // after an earlier stop.
  if (updateId_ != core::kNoTimer) core::TimerManager::instance().removeEachFrame(updateId_);
  updateId_ = core::kNoTimer;
}

// Returns the model to its starting state and leaves it running, ready for another map. The scene
// is left first, while the main player and the registries are still there to be taken down.
void SceneModel::dtor() {
  leaveScene();
  stopUpdate();
  resetState();
  startUpdate();
}

void SceneModel::reset() {
  leaveScene();
  // Sent after the map's objects are gone but before the map record and the main player are
  // destroyed, so listeners can still read those two. The frame update goes on throughout.
  dispatchEvent(SE::ResetScene);
  if (sceneInfoVo_) sceneInfoVo_->destroy();
  sceneInfoVo_.reset();
  if (mainPlayerVo_) mainPlayerVo_->destroy();
  mainPlayerVo_.reset();
  oldSceneId_ = 0;
  oldMapType_ = 0;
  cacheMainPlayerData_ = core::Value();
}

void SceneModel::update(double dt) {
  if (!allEntity_.empty()) {
    // An update may add or remove actors: every actor in view when the walk
    // began is updated, and only those.
    Registry<ObjectVo>::Walk walk(allEntity_);
    for (ObjectVo* vo; walk.next(vo);) vo->update(dt);
  }
  if (!addEntitiy_.empty()) {
    // One queued step runs per frame, taken from the back: three exits queued as 1, 2, 3 appear as
    // 3, 2, 1 over three frames. The step is moved out and popped before it runs, because its
    // announcement may lead to leaveScene, which clears the queue the step would otherwise be
    // living in.
    std::function<void()> step = std::move(addEntitiy_.back());
    addEntitiy_.pop_back();
    step();
  }
}

// Listeners get a pointer to the base type whatever kind is passed. Without a listener vo is not
// looked at, which lets removeEntity pass an empty reference when nobody hears the removal.
template <class T>
void SceneModel::announce(core::EventId e, const std::shared_ptr<T>& vo) {
  // The object is boxed only for someone to hear it: a crowded frame with no
  // view open boxes and frees nothing.
  if (listenerCount(e) != 0) dispatchEvent(e, core::Value(std::shared_ptr<ObjectVo>(vo)));
}

// --- maps ---

void SceneModel::enterScene(int sceneId, double posX, double posY) {
  // Made first: a scene without its records changes nothing.
  std::shared_ptr<SceneInfoVo> next = SceneInfoVo::create(sceneId);
  if (sceneInfoVo_) sceneInfoVo_->destroy();
  sceneInfoVo_ = std::move(next);
  sceneInfoVo_->setEnterPos(posX, posY);

  // The map being left is noted before its fields are overwritten, since the MapChange event of
  // the next frame reports both old and new.
  const int oldMapId = oldSceneId_;
  const int64_t oldMapType = oldMapType_;
  oldSceneId_ = sceneId;
  oldMapType_ = getMapTypeById(sceneId);

  // Path finding and the grid have to be ready before any object is made: one that the grid does
  // not take is dropped by fileRegistered.
  FindPathUtil::initMap(sceneInfoVo_);
  initAoiManager();
  // A crowded map fills the registries in one frame: no rehashing on the way.
  all_.reserve(kExpectedObjects);
  allEntity_.reserve(kExpectedObjects);
  player_.reserve(kExpectedObjects / 2);
  monster_.reserve(kExpectedObjects / 2);

  if (auto* hud = game::SceneHooks::overlay()()) {
    // Ids from 200 up, except 800, pass false: 350 does, while 100 and 800 pass true. That second
    // call is left out while the digTreasureView window is open.
    if (sceneId >= 200 && sceneId != 800)
      hud->enterFubenMap(false);
    else if (!core::UI::instance().isOpened("digTreasureView"))
      hud->enterFubenMap(true);
  }
  if (cacheMainPlayerData_.isTable()) {
    core::Value cached = cacheMainPlayerData_;
    // Emptied before the call, because setMainPlayerData may store the data here again if it still
    // names another map; clearing afterwards would lose it.
    cacheMainPlayerData_ = core::Value();
    setMainPlayerData(cached);
  }
  dispatchEvent(SE::EnterScene, sceneId);
  // Puts the player at the entry position. A player filed a moment ago from the cached data keeps
  // its entries, since the same keys are written again.
  initMainPlayer();
  game::SceneHooks::mapEntered()(sceneId);
  initExit();
  initSceneEffects();

  std::weak_ptr<int> alive = alive_;
  core::TimerManager::instance().delayToNextFrame([this, alive, oldMapId, oldMapType](double) {
    if (alive.expired()) return;
    // The scene may have been left again within the frame. getCurMapType raises without a map, so
    // the type is then given as 0, and getCurSceneId gives 0 by itself.
    const bool inMap = sceneInfoVo_ != nullptr;
    core::EventBus::instance().dispatchEvent(
        core::Event::MapChange,
        core::Value::table({{"etype", int(core::Event::MapChange)},
                            {"oldMapId", oldMapId},
                            {"oldMapType", oldMapType},
                            {"mapId", getCurSceneId()},
                            {"mapType", inMap ? getCurMapType() : 0}}));
  });
}

void SceneModel::leaveScene(std::optional<bool> relogin) {
  // The objects are gathered with owning references before the first is destroyed, so the
  // registries are not walked while objects are being taken down, and each object stays alive
  // until the list goes.
  std::vector<std::shared_ptr<ObjectVo>> doomed;
  doomed.reserve(all_.size() + allEntity_.size());
  for (const auto& [k, vo] : all_)
    if (std::shared_ptr<ObjectVo> owned = ownerOf(k, vo)) doomed.push_back(std::move(owned));
  // Adds actors that the grid does not hold, such as a main player filed before any map was
  // entered. One that left the grid while still filed in all_ can be listed twice, hence the
  // isDestroyed check below.
  for (const auto& [k, vo] : allEntity_)
    if (!vo->isRegisterToAoi()) doomed.push_back(vo);
  for (const auto& vo : doomed) {
    // The main player only leaves the map: the same object is used again on the next one, and
    // reset is what destroys it.
    if (vo == mainPlayerVo_)
      mainPlayerVo_->leave();
    else if (!vo->isDestroyed())
      vo->destroy();
  }
  // Sent while the registries still have their entries, though the objects in them have already
  // been taken down. Without a relogin value the event carries an empty one, which listeners can
  // tell from false.
  dispatchEvent(SE::LeaveScene, relogin ? core::Value(*relogin) : core::Value());
  clearRegistries();
  AoiManager::finailize();
  // Exit steps that have not run yet belong to the map being left and would otherwise add its
  // exits to the next one.
  addEntitiy_.clear();
}

void SceneModel::initAoiManager() {
  const auto [w, h] = sceneInfoVo_->getMapSize();
  // Rounded up so that the strip at the right and lower edge gets a cell too: a map 2.5 grid
  // widths wide has 3 columns.
  const int cols = int(std::ceil(w / SceneConsts::AoiGridWidth));
  const int rows = int(std::ceil(h / SceneConsts::AoiGridHeight));
  AoiManager::initiailze(cols, rows, SceneConsts::AoiGridWidth, SceneConsts::AoiGridHeight);
}

void SceneModel::initExit() {
  if (!sceneInfoVo_) return;
  const core::Value exits = sceneInfoVo_->getSceneConfig().get("exits");
  if (!exits.isTable()) return;
  // A list of exit records, or one bare record (a map with a single exit).
  const size_t count = exits.size() > 0 ? exits.size() : (exits.get("posx").isNil() ? 0 : 1);
  const int sceneId = sceneInfoVo_->getSceneId();
  const int offset = sceneInfoVo_->getGridOffsetY();
  for (size_t i = 1; i <= count; ++i) {
    // The exit is named by its place in the list, counted from 1. The record is captured by value
    // because the step runs in a later frame, when this loop is long over.
    core::Value record = core::Value::table({{"sceneId", sceneId}, {"gridOffsetY", offset}, {"configId", int64_t(i)}});
    addEntitiy_.push_back([this, record] {
      auto vo = make<ExitVo>(record, "exit");
      if (!vo) return;
      if (!fileOther(vo, "exit")) return;
      // Exits are filed here and, through fileOther, in all_ and others_, but not in allEntity_.
      // The frame update therefore passes them by, and they do not count towards kMaxEntities.
      exits_[vo->getConfigId()] = vo;
      announce(SE::AddEntity, vo);
    });
  }
}

void SceneModel::initSceneEffects() {
  if (!sceneInfoVo_) return;
  // The scene being entered (the player data's map id names the same map).
  const int64_t mapId = sceneInfoVo_->getSceneId();
  // Makes and files one effect at a time; one that is refused or fails is skipped and the rest
  // still follow.
  auto place = [this](const core::Value& effect, const core::Value& x, const core::Value& y) {
    auto vo = make<SceneEffectVo>(core::Value::table({{"effectID", effect}, {"pos_x", x}, {"pos_y", y}}), "map effect");
    if (vo && fileOther(vo, "map effect")) announce(SE::AddEntity, vo);
  };
  const core::Value region = ConfigManager::getRegionData(mapId);
  if (region.isTable()) {
    const core::Value points = region.get("effect_point");
    // The points form one flat list of x and y in turn. Five values give two effects, at values 1
    // and 2 and at 3 and 4; the fifth has no partner and is ignored.
    for (size_t i = 1; i + 1 <= points.size(); i += 2)
      place(region.get("effect"), points.get(int64_t(i)), points.get(int64_t(i + 1)));
  }
  const core::Value rows = ConfigManager::getShippedConfig("SceneEffectConfig", mapId);
  for (size_t r = 1; r <= rows.size(); ++r) {
    const core::Value row = rows.get(int64_t(r));
    const core::Value points = row.get("effect_point");
    // Here each point is a small list of its own, x first and y second, unlike the flat list
    // above.
    for (size_t i = 1; i <= points.size(); ++i) {
      const core::Value p = points.get(int64_t(i));
      place(row.get("effect"), p.get(1), p.get(2));
    }
  }
}

void SceneModel::initMainPlayer() {
  // The player's data may come after the map; setMainPlayerData then does the filing itself.
  if (!mainPlayerVo_) return;
  if (sceneInfoVo_) {
    const core::Point p = sceneInfoVo_->getEnterPos();
    // Set before the registration below, so that the player enters the grid at the entry position
    // and not where the last map left it.
    mainPlayerVo_->setPosition(p.x, p.y);
  }
  if (!mainPlayerVo_->isRegisterToAoi()) mainPlayerVo_->registerManually();
  if (mainPlayerVo_->isRegisterToAoi()) {
    // all_ holds a bare pointer, so the owning references in player_ and allEntity_ have to be
    // filed along with it.
    all_[mainPlayerVo_->getAoiObjID()] = mainPlayerVo_.get();
    player_[mainPlayerVo_->getId()] = mainPlayerVo_;
    allEntity_[mainPlayerVo_->getId()] = mainPlayerVo_;
    announce(SE::InitMainPlayer, mainPlayerVo_);
  }
}

void SceneModel::setMainPlayerData(const core::Value& data) {
  const core::Value mapId = data.get("mapId");
  // Data naming another map than the present one came ahead of the map change. It is kept whole,
  // and enterScene hands it back here once the new map is set up; until then neither the player
  // nor MainPlayData changes.
  if (sceneInfoVo_ && mapId.isNumber() && mapId.asInt() != getCurSceneId()) {
    cacheMainPlayerData_ = data;
    return;
  }
  if (!mainPlayerVo_) {
    mainPlayerVo_ = core::create<MainPlayerVo>(data);
  } else {
    // A refill on the same map: its earlier registration goes first.
    if (mainPlayerVo_->isRegisterToAoi()) {
      // Announced while the player is still filed, so that listeners can look it up.
      announce(SE::RemoveEntity, mainPlayerVo_);
      unfile(*mainPlayerVo_);
    }
    // Both entries go before the new data is read in, because the data may bring another id and
    // the old key could then no longer be found through the object.
    player_.erase(mainPlayerVo_->getId());
    allEntity_.erase(mainPlayerVo_->getId());
    mainPlayerVo_->setMainPlayerData(data);
  }
  player_[mainPlayerVo_->getId()] = mainPlayerVo_;
  allEntity_[mainPlayerVo_->getId()] = mainPlayerVo_;
  // With no map entered the grid may not take the player. It then stays in player_ and allEntity_
  // unannounced, and initMainPlayer tries again on entering a map.
  if (!mainPlayerVo_->isRegisterToAoi()) {
    mainPlayerVo_->registerManually();
    if (mainPlayerVo_->isRegisterToAoi()) {
      all_[mainPlayerVo_->getAoiObjID()] = mainPlayerVo_.get();
      announce(SE::InitMainPlayer, mainPlayerVo_);
    }
  }
  game::MainPlayData::instance().parseServerData(data);
}

// --- adds ---

SceneModel::Admission SceneModel::admissionOf(const core::Value& data) {
  // The order of the names fixes the order in f: id, x, y. x and y go on as pointers, not copies,
  // so the record has to outlive the admission made from it.
  static const core::Key* const names[] = {&RecordKeys::role_id, &RecordKeys::pos_x, &RecordKeys::pos_y};
  const core::Value* f[3];
  thread_local RecordKeys::FieldReader<3> reader(names);
  reader.read(data, f);
  return {RecordKeys::intOf(f[0]), f[1], f[2]};
}

// Inlined where an add reads it: the three fields are read in the add's own frame.
[[gnu::always_inline]] inline SceneModel::Admission SceneModel::admissionOf(const RecordKeys::KnownFields& f) {
  return {f.intAt(RecordKeys::kRoleId), f[RecordKeys::kPosX], f[RecordKeys::kPosY]};
}

bool SceneModel::admits(const core::Value& data, const char* what) { return admits(admissionOf(data), what); }

bool SceneModel::admits(const Admission& a, const char* what) {
  // The common case decided here: not the main player's id, and a cell on
  // the map or none to check.
  const int64_t id = a.id;
  // An id of 0 is not compared, so a record without an id cannot be mistaken for the main player.
  // refuse repeats the test and writes the log line, which keeps the text building out of this
  // path.
  if (mainPlayerVo_ && id != 0 && id == mainPlayerVo_->getId()) return refuse(a, what);
  // The limit counts allEntity_ alone. The first refusal is logged and the flag silences the rest
  // until the registries are cleared.
  if (allEntity_.size() >= kMaxEntities) {
    if (!crowdLogged_)
      core::log_error(std::string("scene: refused a ") + what + " beyond the " + std::to_string(kMaxEntities) +
                      " actors in view; further ones are not logged");
    crowdLogged_ = true;
    return false;
  }
  // A record without a numeric cell is admitted, as is any record while no map is entered: there
  // is nothing to compare.
  if (!sceneInfoVo_ || !a.x || !a.y || !a.x->isNumber() || !a.y->isNumber()) return true;
  const int64_t gx = a.x->asInt(), gy = a.y->asInt();
  if (!sceneInfoVo_->isOnMap(gx, gy)) return refuse(a, what);
  return true;
}

// Decides again from the start and does not rely on its caller, so it answers true for a record
// that admits would let through. Its return value is the verdict, and the log line is written only
// on the way to false.
bool SceneModel::refuse(const Admission& a, const char* what) {
  const int64_t id = a.id;
  if (mainPlayerVo_ && id != 0 && id == mainPlayerVo_->getId()) {
    core::log_refused("scene: an actor under the main player's id", std::string("scene: refused a ") + what + " under the main player's own id " + std::to_string(id));
    return false;
  }
  if (!sceneInfoVo_ || !a.x || !a.y || !a.x->isNumber() || !a.y->isNumber()) return true;
  if (sceneInfoVo_->isOnMap(a.x->asInt(), a.y->asInt())) return true;
  const core::Value x = *a.x, y = *a.y;
  // A server that sends one cell off the map sends many: one line per kind.
  if (offMapLogged_.insert(what).second)
    core::log_error(std::string("scene: refused a ") + what + " at a cell off the map (" + x.toText() + ", " +
                    y.toText() + "); further ones are not logged");
  return false;
}

template <class T>
std::shared_ptr<T> SceneModel::make(const core::Value& data, const char* what) {
  // Callers get an empty pointer both for a refused record and for one whose object threw while
  // being made, so one check covers the two.
  if (!admits(data, what)) return nullptr;
  return makeAdmitted<T>(data, what);
}

template <class T, class Data>
std::shared_ptr<T> SceneModel::makeAdmitted(const Data& data, const char* what, std::shared_ptr<T>* second) {
  // An exception from one bad record ends here, so it costs that one object and not the rest of
  // the message being handled.
  try {
    // Fields found beforehand are read by initFromFields after a plain construction; a bare record
    // goes to the constructor.
    if constexpr (std::is_same_v<Data, RecordKeys::KnownFields>) {
      std::shared_ptr<T> vo = core::create<T>();
      // Counted before the object reads its fields and enters the grid: the
      // count is an atomic add, which waits for every write before it to land.
      if (second) *second = vo;
      vo->initFromFields(data);
      return vo;
    } else {
      std::shared_ptr<T> vo = core::create<T>(data);
      if (second) *second = vo;
      return vo;
    }
  } catch (const std::exception& e) {
    // The caller's extra reference was set before the fields were read; left in place it would
    // keep a half-made object alive.
    if (second) second->reset();
    core::log_refused("scene: an actor that could not be made", std::string("scene: dropped a ") + what + ": " + e.what());
    return nullptr;
  }
}

template <class T, class Data>
bool SceneModel::addRegistered(Registry<T>& registry, const Admission& a, const Data& data, const char* what,
                               core::EventId e) {
  typename Registry<T>::Vacancy place;
  // An id already filed gives no vacancy, so a repeated record is ignored and the first object
  // stays. True means the actor was still filed once its announcement had been heard.
  return registry.vacant(a.id, place) && addVacant(registry, place, a, data, what, e);
}

// Everything an add calls is inlined here: the add is the crowded frame's work.
template <class T, class Data>
[[gnu::flatten]] const std::shared_ptr<T>* SceneModel::addVacant(Registry<T>& registry,
                                                                 const typename Registry<T>::Vacancy& place,
                                                                 const Admission& a, const Data& data,
                                                                 const char* what, core::EventId e) {
  const int64_t id = a.id;
  // The place was found before the object is made and is filled only further down, so the steps
  // between rely on this registry staying as it was.
  if (!admits(a, what)) return nullptr;
  // allEntity_'s reference, taken as the object is made.
  std::shared_ptr<T> listed;
  std::shared_ptr<T> vo = makeAdmitted<T>(data, what, &listed);
  if (!vo || !fileRegistered(vo, what)) return nullptr;
  // Filed here and in the registry before the announcement, so that a listener finds the actor by
  // its id.
  allEntity_.put(id, std::move(listed));
  // The registry takes the maker's reference; the announcement reads it there.
  const std::shared_ptr<T>& filed = registry.putVacant(place, id, std::move(vo));
  const uint64_t stamp = registry.stamp();
  announce(e, filed);
  // A listener may have changed the registry meanwhile: the entry is found again then.
  if (registry.stamp() == stamp) return &filed;
  // Null here means that a listener removed the actor during its own announcement; addMonsterFrom
  // then leaves out the monsterAdded hook.
  const auto it = registry.find(id);
  return it == registry.end() ? nullptr : &it->second;
}

template <class T>
bool SceneModel::fileRegistered(const std::shared_ptr<T>& vo, const char* what) {
  // A refused object is destroyed here, so the caller only has to return. On success just a bare
  // pointer is filed, and the caller must store an owning reference right after.
  if (!vo->isRegisterToAoi()) [[unlikely]] {
    dropUnregistered(*vo, what);
    return false;
  }
  all_.put(vo->getAoiObjID(), vo.get());
  return true;
}

template <class T>
bool SceneModel::fileOther(const std::shared_ptr<T>& vo, const char* what) {
  if (!fileRegistered(vo, what)) return false;
  // Exits, map effects and interactive objects have no entry in allEntity_; this is the owning
  // reference ownerOf finds first for them, under the same grid id as in all_.
  others_.put(vo->getAoiObjID(), vo);
  return true;
}

cc::AoiId SceneModel::unfile(ObjectVo& vo) {
  const cc::AoiId aoi = vo.getAoiObjID();
  // The entry goes only if it holds this very object, because the id may by now stand for another
  // one.
  if (all_.erase(aoi, &vo)) [[likely]]
    return aoi;
  // Left the grid (or moved in it) while filed: found by the object itself,
  // so that no entry outlives it.
  for (const auto& [filed, held] : all_)
    if (held == &vo) {
      // The key is copied before the erase that ends its entry, and the walk stops at once because
      // the erase has changed the map under it. The id returned is the one it was filed under,
      // which removeInteractive needs for others_; 0 means it was not filed.
      const cc::AoiId at = filed;
      all_.erase(at);
      return at;
    }
  return 0;
}

std::shared_ptr<ObjectVo> SceneModel::ownerOf(cc::AoiId aoiId, ObjectVo* vo) const {
  // Turns a bare pointer from all_ into an owning one. The cheap places are tried first, and each
  // hit is compared by address, since an equal id alone could belong to another object.
  if (!vo) return nullptr;
  if (vo == mainPlayerVo_.get()) return mainPlayerVo_;
  if (const std::shared_ptr<ObjectVo>& actor = getActor(vo->getId()); actor.get() == vo) return actor;
  if (const auto it = others_.find(aoiId); it != others_.end() && it->second.get() == vo) return it->second;
  // An object filed under an id other than its own, or whose id another
  // actor took in allEntity_ meanwhile: found in the registries that hold it.
  std::shared_ptr<ObjectVo> owner;
  auto look = [&](const auto& registry) {
    for (const auto& [id, held] : registry)
      if (!owner && held.get() == vo) owner = held;
  };
  look(allEntity_);
  look(player_);
  look(monster_);
  look(npc_);
  look(pet_);
  look(summon_);
  look(trap_);
  look(car_);
  look(exits_);
  look(interactive_);
  look(others_);
  return owner;
}

void SceneModel::dropUnregistered(ObjectVo& vo, const char* what) {
  core::log_refused("scene: an actor outside the grid", std::string("scene: dropped a ") + what + " " + std::to_string(vo.getId()) +
                  " that the grid did not take (no map entered)");
  vo.destroy();
}

void SceneModel::addPlayer(const core::Value& data) {
  // Every level of the new object reads this record: its fields are found
  // once, and the checks and the player read them through one reader, as
  // the add of a message does.
  const RecordKeys::PreparedRecord prepared(data);
  // The fields read through both the prepared record and data, so both stay in scope until the add
  // is done.
  const RecordKeys::KnownFields fields(prepared, data);
  addPlayerFrom(fields, admissionOf(fields), [&] { return data.get(RecordKeys::name).toText(); });
}

// The add of a message handed straight in, with everything it calls inlined.
[[gnu::flatten]] void SceneModel::addPlayer(const RecordKeys::KnownFields& fields) {
  addPlayerFrom(fields, admissionOf(fields),
                [&] { return RecordKeys::valueOr(fields[RecordKeys::kName]).toText(); });
}

template <class Data, class Name>
void SceneModel::addPlayerFrom(const Data& data, const Admission& admission, Name&& nameOf) {
  const int64_t id = admission.id;
  Registry<PlayerVo>::Vacancy place;
  // A record for a player already in view counts as a rename: only the name is taken from it and
  // the other fields are ignored.
  if (!player_.vacant(id, place)) {
    const std::shared_ptr<PlayerVo> existing = player_.at(id);
    const std::string name = nameOf();
    existing->setName(name);
    auto& me = game::MainPlayData::instance();
    if (id == me.playerId) {
      // The earlier name is read before it is replaced. If it was empty this is a first naming and
      // no tip is shown, but the window is still closed and the event still sent.
      const std::string before = me.playerName.isString() ? me.playerName.asString() : "";
      me.playerName = name;
      if (!before.empty()) game::TipController::instance().showTip("名字修改成功");
      if (core::UI::instance().isOpened("roleRenameView")) core::UI::instance().close("roleRenameView");
      core::EventBus::instance().dispatchEvent(core::Event::MainPlayerNameChange);
    }
    return;
  }
  addNewPlayer(place, admission, data);
}

// Everything an add calls is inlined here: the add is the crowded frame's work.
template <class Data>
[[gnu::flatten]] void SceneModel::addNewPlayer(const Registry<PlayerVo>::Vacancy& place, const Admission& admission,
                                               const Data& data) {
  const int64_t id = admission.id;
  if (!admits(admission, "player")) return;
  std::shared_ptr<PlayerVo> vo = makeAdmitted<PlayerVo>(data, "player");
  if (!vo || !fileRegistered(vo, "player")) return;
  // A copy is filed here, as vo itself is needed below for the event and for player_.
  allEntity_.put(id, vo);
  // One value carries the new player to both announcements, made only when
  // someone hears one.
  core::EventBus& features = bus();
  const bool heard = listenerCount(SE::AddEntity) != 0 || features.listenerCount(core::Event::AddPlayerEntity) != 0;
  if (!heard) {
    // Nobody to tell: no value is made nor let go.
    player_.putVacant(place, id, std::move(vo));
    features.dispatchEvent(core::Event::AddPlayerEntity);
    return;
  }
  // Made before the next line moves vo away and leaves it empty. The player is filed before either
  // announcement, so listeners of both can look it up.
  const core::Value event{std::shared_ptr<ObjectVo>(vo)};
  player_.putVacant(place, id, std::move(vo));
  dispatchEvent(SE::AddEntity, event);
  features.dispatchEvent(core::Event::AddPlayerEntity, event);
}

void SceneModel::addMonster(const core::Value& data) {
  const RecordKeys::PreparedRecord prepared(data);
  // One read gets the type along with the admission's fields; f follows this order, so the type is
  // f[1] and the cell is f[2] and f[3].
  static const core::Key* const names[] = {&RecordKeys::role_id, &RecordKeys::monster_type, &RecordKeys::pos_x,
                                          &RecordKeys::pos_y};
  const core::Value* f[4];
  thread_local RecordKeys::FieldReader<4> reader(names);
  reader.read(data, f);
  addMonsterFrom(data, Admission{RecordKeys::intOf(f[0]), f[2], f[3]}, f[1]);
}

// The add of a message handed straight in, with everything it calls inlined.
[[gnu::flatten]] void SceneModel::addMonster(const RecordKeys::KnownFields& fields) {
  addMonsterFrom(fields, admissionOf(fields), fields[RecordKeys::kMonsterType]);
}

template <class Data>
void SceneModel::addMonsterFrom(const Data& data, const Admission& admission, const core::Value* typeField) {
  const int64_t id = admission.id;
  Registry<MonsterVo>::Vacancy place;
  // Tested before the table is asked, so a repeated monster costs no lookup and logs nothing.
  if (!monster_.vacant(id, place)) return;
  // A row met lately is read where the table keeps it: no copy of it is
  // counted for the check alone, nor is the type copied on the way.
  int64_t typeId = 0;
  const core::Value* inPlace = nullptr;
  if (typeField && typeField->isInt()) [[likely]] {
    typeId = typeField->asInt();
    inPlace = monsterRows_.find(typeId);
  }
  // Declared before known, which may be built from it, and so destroyed after it. Both last until
  // addVacant has made the monster.
  core::Value found;
  std::optional<MonsterVo::KnownRow> known;
  if (inPlace) [[likely]] {
    known.emplace(typeId, *inPlace, monsterRows_);
  } else {
    // An id without a row is logged by the getter; nothing is made for it.
    // The row's lookup leaves the record as it is: its cell is checked where it was read.
    const core::Value type = RecordKeys::valueOr(typeField);
    found = monsterRow(type);
    if (!found.isTable()) return;
    // The monster reads the row just found when its type is a number (a
    // number names the same row whether read as a key or as an integer).
    if (type.isNumber()) known.emplace(type.asInt(), found);
  }
  // The hook runs last, and only for a monster still filed after the listeners of AddMonster have
  // run.
  if (const std::shared_ptr<MonsterVo>* filed = addVacant(monster_, place, admission, data, "monster", SE::AddMonster))
    game::SceneHooks::monsterAdded()(*filed);
}

core::Value SceneModel::monsterRow(const core::Value& type) {
  // The kept rows are found by integer id, so any other type goes straight to the table. For an
  // integer the lambda runs only when no kept place answers.
  if (!type.isInt()) return ConfigManager::getMonster(type);
  return monsterRows_.row(type.asInt(), [&] { return ConfigManager::getMonster(type); });
}

void SceneModel::initNPC(const core::Value& data) {
  const RecordKeys::PreparedRecord prepared(data);
  addRegistered(npc_, admissionOf(data), data, "NPC", SE::AddEntity);
}

// The add of a message handed straight in, with everything it calls inlined.
[[gnu::flatten]] void SceneModel::initNPC(const RecordKeys::KnownFields& fields) {
  addRegistered(npc_, admissionOf(fields), fields, "NPC", SE::AddEntity);
}

void SceneModel::addPet(const core::Value& data) {
  const int64_t id = data.get(RecordKeys::role_id).asInt();
  // A pet already in view is moved to the record's cell and given its level; nothing else in the
  // record is read and no event is sent.
  if (auto pet = find(pet_, id)) {
    if (sceneInfoVo_) {
      const core::Point p =
          sceneInfoVo_->getPixelByGrid(int(data.get(RecordKeys::pos_x).asInt()), int(data.get(RecordKeys::pos_y).asInt()));
      pet->setPosition(p.x, p.y);
      pet->setBlock(p.x, p.y);
    }
    pet->setLevel(data.get(RecordKeys::level).asInt());
    return;
  }
  const RecordKeys::PreparedRecord prepared(data);
  auto vo = make<PetVo>(data, "pet");
  if (!vo || !fileRegistered(vo, "pet")) return;
  pet_[id] = vo;
  // The second index, by master, holds the latest pet only: a further pet of the same master takes
  // the entry over while the earlier one stays in pet_.
  pet2_[vo->getMasterId()] = vo;
  allEntity_[id] = vo;
  announce(SE::AddPet, vo);
}

void SceneModel::addSummon(const core::Value& data) {
  const int64_t id = data.get(RecordKeys::role_id).asInt();
  // Checked before the next line writes to the record, so the record of a summon already in view
  // is left as it came.
  if (summon_.count(id)) return;
  // Writes into the caller's own table, and does so before the record is prepared, so that the
  // object finds the type among its fields.
  if (auto t = data.asTable()) t->rawset("aoiType", int64_t(ObjectType::Summon));
  const RecordKeys::PreparedRecord prepared(data);
  addRegistered(summon_, admissionOf(data), data, "summon", SE::AddEntity);
}

void SceneModel::addTrap(const core::Value& data) {
  const RecordKeys::PreparedRecord prepared(data);
  addRegistered(trap_, admissionOf(data), data, "trap", SE::AddEntity);
}

void SceneModel::addCar(const core::Value& data) {
  const int64_t owner = data.get(RecordKeys::owner_id).asInt();
  // Carts are filed by owner, so an owner has one at a time and a second record is ignored.
  // allEntity_ still knows the cart by its own id.
  if (car_.count(owner)) return;
  const RecordKeys::PreparedRecord prepared(data);
  auto vo = make<CarVo>(data, "cart");
  if (!vo || !fileRegistered(vo, "cart")) return;
  car_[owner] = vo;
  allEntity_[vo->getId()] = vo;
  announce(SE::AddEntity, vo);
}

void SceneModel::addInteractive(const core::Value& data) {
  const int64_t id = data.get(RecordKeys::mapinteractive_id).asInt();
  // Unlike the other kinds, a repeated id replaces the object: the old one is removed and
  // announced first. If the new record is then refused, nothing stands under the id.
  if (interactive_.count(id)) removeInteractive(id);
  const RecordKeys::PreparedRecord prepared(data);
  auto vo = make<InteractiveVo>(data, "interactive object");
  if (!vo || !fileOther(vo, "interactive object")) return;
  interactive_[id] = vo;
  announce(SE::AddEntity, vo);
}

// Everything a removal calls is inlined here, the registries' erases among
// them: a crowded frame removes as many actors as it adds.
[[gnu::flatten]] void SceneModel::removeEntity(int64_t actorId) {
  const auto found = allEntity_.find(actorId);
  if (found == allEntity_.end() || !found->second) {
    core::log_debug("scene: removal of an actor not in view: " + std::to_string(actorId));
    return;
  }
  ObjectVo* const vo = found->second.get();
  // The player's own object must survive a removal sent for its id; leaveScene and reset are the
  // ways it goes.
  if (vo == mainPlayerVo_.get()) {
    core::log_refused("scene: the removal of the main player", "scene: refused the removal of the main player " + std::to_string(actorId));
    return;
  }
  const uint32_t type = vo->getAoiType();
  // Held until the end when others' code runs on the way (listeners of the
  // announcements, the monster hooks): it may drop every other reference.
  // Else allEntity_'s own reference is taken out at the end and held in its
  // place, so the removal changes the count of references only where a
  // registry lets its own go.
  std::shared_ptr<ObjectVo> held;
  if (heardRemoval(type)) held = found->second;
  switch (type) {
    case ObjectType::Player:
    case ObjectType::MainPlayer:
      announce(SE::RemoveEntity, held);
      player_.erase(actorId);
      // This event carries the id alone. By now player_ has lost the entry, while allEntity_ still
      // has it.
      bus().dispatchEvent(core::Event::RemoveEntity, actorId);
      break;
    case ObjectType::Monster:
      announce(SE::RemoveEntity, held);
      monster_.erase(actorId);
      game::SceneHooks::monsterRemoved()(actorId);
      break;
    case ObjectType::Npc:
      // Erased before the announcement, unlike the other kinds here, so a listener that calls
      // getNpc no longer finds this one.
      npc_.erase(actorId);
      announce(SE::RemoveEntity, held);
      break;
    case ObjectType::Pet: {
      announce(SE::RemoveEntity, held);
      pet_.erase(actorId);
      const int64_t master = static_cast<PetVo&>(*vo).getMasterId();
      // If master 7 had pet 21 and then got pet 22, the entry for 7 is pet 22; the address check
      // keeps it there when pet 21 is removed.
      if (const auto it = pet2_.find(master); it != pet2_.end() && it->second.get() == vo) pet2_.erase(master);
      break;
    }
    case ObjectType::Summon:
      announce(SE::RemoveEntity, held);
      summon_.erase(actorId);
      break;
    case ObjectType::Trap:
      announce(SE::RemoveEntity, held);
      trap_.erase(actorId);
      break;
    case ObjectType::Car:
      announce(SE::RemoveEntity, held);
      // car_ is keyed by owner, so the key comes from the cart and not from actorId.
      car_.erase(static_cast<CarVo&>(*vo).getMasterId());
      break;
    default:
      break;
  }
  // A monster registered under another kind (a breakable thing, a
  // collectable) leaves the monster registry too, so no registry keeps a
  // destroyed object.
  if (!monster_.empty())
    if (auto m = monster_.find(actorId); m != monster_.end() && m->second.get() == vo) monster_.erase(actorId);
  // Done before the object is destroyed, while its own grid id can still lead straight to the
  // entry.
  unfile(*vo);
  // Unheard, nothing ran that could change allEntity_: its entry is still `vo`.
  if (held)
    allEntity_.erase(actorId);
  else
    held = allEntity_.take(actorId);
  if (vo == mainPlayerVo_.get())
    mainPlayerVo_->leave();
  else
    vo->destroy();
}

// Has to answer true wherever removeEntity runs others' code for this type, or the object could be
// freed halfway through. Monsters always count because their hook is called without asking for
// listeners. A new event or hook in that switch needs its case here.
bool SceneModel::heardRemoval(uint32_t type) {
  if (listenerCount(SE::RemoveEntity) != 0) return true;
  switch (type) {
    case ObjectType::Player:
    case ObjectType::MainPlayer:
      return bus().listenerCount(core::Event::RemoveEntity) != 0;
    case ObjectType::Monster:
      return true;
    default:
      return false;
  }
}

void SceneModel::removeInteractive(int64_t id) {
  auto vo = find(interactive_, id);
  if (!vo) return;
  interactive_.erase(id);
  // unfile returns the id under which the object stood in all_, which is its key in others_ too.
  // The local reference keeps the object alive for the announcement and for destroy.
  others_.erase(unfile(*vo), vo);
  announce(SE::RemoveEntity, vo);
  vo->destroy();
}

// --- lookups ---

std::shared_ptr<ObjectVo> SceneModel::getObjectByAoiID(cc::AoiId aoiId) const { return ownerOf(aoiId, find(all_, aoiId)); }
std::shared_ptr<PlayerVo> SceneModel::getPlayer(int64_t actorId) const { return find(player_, actorId); }
std::shared_ptr<MainPlayerVo> SceneModel::getMainPlayer() const { return mainPlayerVo_; }
std::shared_ptr<MonsterVo> SceneModel::getMonster(int64_t actorId) const { return find(monster_, actorId); }

std::shared_ptr<MonsterVo> SceneModel::getMonsterByConfigId(int64_t configId) const {
  // Walks the whole registry and gives the first living match, so with several of one kind the
  // choice follows the registry's order, not the distance.
  for (const auto& [id, m] : monster_)
    if (m->getConfigID() == configId && !m->isDead()) return m;
  return nullptr;
}

std::shared_ptr<PetVo> SceneModel::getPet(int64_t petId) const { return find(pet_, petId); }
std::shared_ptr<PetVo> SceneModel::getPet2(int64_t ownerId) const { return find(pet2_, ownerId); }
std::shared_ptr<CarVo> SceneModel::getCarVo(int64_t ownerId) const { return find(car_, ownerId); }
// NPCs are registered by the server's actor ids; callers name them by their table ids.
std::shared_ptr<NPCVo> SceneModel::getNpc(int64_t configId) const {
  // A walk over the NPCs in view, as npc_ has no index by table id; the first match is given.
  for (const auto& [actorId, npc] : npc_)
    if (npc && npc->getConfigId() == configId) return npc;
  return nullptr;
}
std::shared_ptr<InteractiveVo> SceneModel::getInteractiveVo(int64_t id) const { return find(interactive_, id); }

std::shared_ptr<InteractiveVo> SceneModel::getInteractiveByConfigId(std::optional<int64_t> configId) const {
  // Without an id any interactive object will do, and the first one held is given.
  for (const auto& [id, vo] : interactive_)
    if (!configId || vo->getConfigID() == *configId) return vo;
  return nullptr;
}

// --- the map ---

int SceneModel::getCurSceneId() const { return sceneInfoVo_ ? sceneInfoVo_->getSceneId() : 0; }
int64_t SceneModel::getCurMapId() const { return sceneInfoVo_ ? sceneInfoVo_->getMapId().asInt() : 0; }
int64_t SceneModel::getCurMapIsSafe() const { return sceneInfoVo_ ? sceneInfoVo_->getMapIsSafe().asInt() : 0; }

// Raises without a map, where the getters above give 0; callers that may run between maps have to
// check first.
int64_t SceneModel::getCurMapType() const {
  if (!sceneInfoVo_) platform::raise("getCurMapType needs a map entered");
  return sceneInfoVo_->getMapType().asInt();
}

// Without a map nothing counts as blocked.
bool SceneModel::isPlayerBlock(double x, double y) const { return sceneInfoVo_ && sceneInfoVo_->isPlayerBlock(x, y); }

int SceneModel::getInitDirection() const { return BattleConsts::DIRECTION_RIGHT_DOWN; }

core::Value SceneModel::getMapConfig(int mapId) { return ConfigManager::getScene(mapId); }

int64_t SceneModel::getMapTypeById(int sceneId) { return getMapConfig(sceneId).get("type").asInt(); }

// --- queries ---

using namespace ObjectType;

// The mask is a sum of object kinds, which selects each of them as long as every kind has a bit of
// its own and is added once. The result is grid ids, which getObjectByAoiID turns into objects.
SceneModel::AoiIdList SceneModel::getObjectInRange(double x, double y, double w, double h, uint32_t mask) const {
  return AoiManager::querObjByRect(x, y, w, h, mask, kMaxVolume);
}
// Includes the main player, which the nearest-player and circle queries leave out by asking for
// Player alone.
SceneModel::AoiIdList SceneModel::getPlayerInRange(double x, double y, double w, double h) const {
  return AoiManager::querObjByRect(x, y, w, h, Player + MainPlayer, kPlayerVolume);
}
SceneModel::AoiIdList SceneModel::getMonsterInRange(double x, double y, double w, double h) const {
  return AoiManager::querObjByRect(x, y, w, h, Monster, kMaxVolume);
}
SceneModel::AoiIdList SceneModel::getTrapInRect(double x, double y, double w, double h) const {
  return AoiManager::querObjByRect(x, y, w, h, Trap, kMaxVolume);
}
cc::AoiId SceneModel::getNearestMonsterId(double x, double y, double range) const {
  return AoiManager::queryNearestObject(x, y, range, Monster);
}
cc::AoiId SceneModel::getNearestPlayer(double x, double y, double range) const {
  return AoiManager::queryNearestObject(x, y, range, Player);
}
cc::AoiId SceneModel::getNearestDrop(double x, double y, double range) const {
  return AoiManager::queryNearestObject(x, y, range, Others);
}
SceneModel::AoiIdList SceneModel::getTargetsMonsterInCircle(double x, double y, double radius) const {
  return AoiManager::querObjByCircle(x, y, radius, Monster, MaxObjVolume);
}
SceneModel::AoiIdList SceneModel::getTargetsPlayerInCircle(double x, double y, double radius) const {
  return AoiManager::querObjByCircle(x, y, radius, Player, MaxObjVolume);
}
// The skill queries take monsters, other players and traps; the main player is not in the mask, so
// a skill does not find its own caster there.
SceneModel::AoiIdList SceneModel::getSkillTargetsInCircle(double x, double y, double radius) const {
  return AoiManager::querObjByCircle(x, y, radius, Monster + Player + Trap, kMaxVolume);
}
SceneModel::AoiIdList SceneModel::getSkillTargetsInSkewRect(double x, double y, double dx, double dy,
                                                            double width) const {
  return AoiManager::querObjBySkewRect(x, y, dx, dy, width, Monster + Player + Trap, kMaxVolume);
}
SceneModel::AoiIdList SceneModel::getSkillTargetsInSector(double x, double y, double dx, double dy,
                                                          double angle) const {
  return AoiManager::querObjBySector(x, y, dx, dy, angle, Monster + Player + Trap, kMaxVolume);
}
SceneModel::AoiIdList SceneModel::getMonsterTargetsInSector(double x, double y, double dx, double dy,
                                                            double angle) const {
  return AoiManager::querObjBySector(x, y, dx, dy, angle, Monster, kMaxVolume);
}

// --- property and status updates ---

void SceneModel::propertyPairs(const core::Value& record, bool list) {
  const int64_t id = record.get("role_id").asInt();
  auto actor = find(allEntity_, id);
  // The player's own values are accepted even while no actor is in view, and then go to
  // MainPlayData. For anyone else not in view the record is dropped.
  const bool me = id == game::MainPlayData::instance().playerId;
  if (!actor && !me) return;
  auto apply = [&](const core::Value& type, const core::Value& value) {
    if (actor)
      actor->updateActorProperty(int(type.asInt()), value);
    else
      game::MainPlayData::instance().updateDataByKey(type.asInt(), value);
  };
  if (!list) {
    apply(record.get("type"), record.get("value"));
    return;
  }
  const core::Value types = record.get("type"), values = record.get("value");
  // Types and values are paired by place: types 1 and 5 with values 100 and 7 set 1 to 100 and 5
  // to 7. The number of types sets the number of steps.
  for (size_t i = 1; i <= types.size(); ++i) apply(types.get(int64_t(i)), values.get(int64_t(i)));
}

void SceneModel::updateActorProperty(const core::Value& record) { propertyPairs(record, false); }
void SceneModel::updateActorPropertyList(const core::Value& record) { propertyPairs(record, true); }

void SceneModel::status_info(const core::Value& record) {
  auto actor = find(allEntity_, record.get("role_id").asInt());
  if (!actor) return;
  // The actor makes or updates the status, and the same object goes out with the event. A status
  // for an actor not in view is dropped above, with no event.
  StatusPtr s = actor->setStatusInfo(record);
  core::EventBus::instance().dispatchEvent(core::Event::AddStatus, core::Value(std::static_pointer_cast<core::Referent>(s)));
}

void SceneModel::status_mask(int64_t actorId, const std::vector<double>& words) {
  if (auto actor = find(allEntity_, actorId)) actor->setStatusMask(words);
}

void SceneModel::kick_back(int64_t actorId, int, int gx, int gy) {
  auto actor = find(allEntity_, actorId);
  if (!actor || !sceneInfoVo_) return;
  // The record gives a grid cell, while positions are in pixels.
  const core::Point p = sceneInfoVo_->getPixelByGrid(gx, gy);
  actor->setPosition(p.x, p.y);
}

void SceneModel::dieMonster(int64_t actorId) {
  auto m = find(monster_, actorId);
  if (!m) return;
  // Announced while the monster is still filed, with the event chosen by its kind. The
  // monsterRemoved hook and RemoveEntity are not raised on this path, and a later removeEntity for
  // the same id only logs that the actor is not in view.
  announce(m->isMonsterOtherType() ? SE::DieMonsterOtherType : SE::DieMonster, m);
  monster_.erase(actorId);
  allEntity_.erase(actorId);
  // Taken out of all_ before destroy, so the bare pointer there does not outlast the object; m
  // holds the last steps together after the registries let go.
  unfile(*m);
  m->destroy();
}

const std::map<int, std::shared_ptr<StatusVo>>* SceneModel::getMainPlayerStatus() const {
  // Points into the main player's own list, so it must not be kept beyond the life of that object;
  // null when there is no main player.
  return mainPlayerVo_ ? &mainPlayerVo_->getStatusInfoList() : nullptr;
}
