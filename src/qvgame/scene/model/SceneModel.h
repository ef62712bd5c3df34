// SceneModel: the data layer of the world scene. It holds the value object of
// every object of the current map (players, the main player, monsters, NPCs,
// pets, summons, traps, escort carts, interactive objects, exits and fixed map
// effects) by kind and key, builds the map's static objects when a map is
// entered, adds and removes what the server announces, answers lookups and
// area queries through the area-of-interest grid, routes property and status
// updates, and announces every change: on itself to the scene view
// (SceneConsts::Events, the object as payload) and on the EventBus to the
// features. Ground items are not kept here; they share the grid.
//
// Bad input from the server never half-registers anything: an add whose
// object cannot be made (a monster id without a row, a type without its row,
// no map entered) is logged and dropped; updates and removals of unknown ids
// change nothing.
#pragma once

#include <set>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseModel.h"
#include "platform/native/AoiGridManager.h"
#include "qvgame/scene/model/IdRegistry.h"
#include "qvgame/scene/model/RecentRows.h"

class ObjectVo;
class ActorVo;
class PlayerVo;
class MainPlayerVo;
class MonsterVo;
class PetVo;
class SummonVo;
class CarVo;
class NPCVo;
class SceneTrapVo;
class InteractiveVo;
class ExitVo;
class SceneInfoVo;
class StatusVo;
namespace RecordKeys {
class KnownFields;
}

class SceneModel : public game::BaseModel {
  CLIENT_CLASS(SceneModel, game::BaseModel, "qvgame.scene.model.SceneModel")

 public:
  // The most actors in view at once (players, monsters, NPCs and the rest);
  // one more is refused, with one line per map.
  static constexpr size_t kMaxEntities = 1024;
  template <class T>
  using Registry = IdRegistry<T>;
  // Objects that other registries own, by plain pointer.
  template <class T>
  using Index = IdRegistry<T, T*>;
  using AoiIdList = cc::AoiIdList;

  // The scene's model (module Scene of the model manager), or nullptr.
  static SceneModel* current();
  // The same, remembered between calls (the value objects' way to it): once
  // found, read where it is called.
  static SceneModel* live() {
    if (SceneModel* m = live_) [[likely]]
      return m;
    return findLive();
  }

  SceneModel();
  ~SceneModel() override;
  void ctor();
  // The reset at relogin: leaves the map and starts over as after construction.
  void dtor() override;
  // The reset on going back to the login screen.
  void reset();
  void update(double dt);

  // --- maps ---
  void enterScene(int sceneId, double posX, double posY);
  void leaveScene(std::optional<bool> relogin = std::nullopt);
  void initAoiManager();
  void initExit();
  void initSceneEffects();
  void initMainPlayer();
  void setMainPlayerData(const core::Value& data);

  // --- adds and removals (records of the server's messages) ---
  void addPlayer(const core::Value& data);
  void addMonster(const core::Value& data);
  void initNPC(const core::Value& data);
  // The same adds from the known fields of the actor's message, read in
  // place (see scene::withActorFields): what they make and announce is what
  // the adds of the message's record make and announce.
  void addPlayer(const RecordKeys::KnownFields& fields);
  void addMonster(const RecordKeys::KnownFields& fields);
  void initNPC(const RecordKeys::KnownFields& fields);
  void addPet(const core::Value& data);
  void addSummon(const core::Value& data);
  void addTrap(const core::Value& data);
  void addCar(const core::Value& data);
  void addInteractive(const core::Value& data);
  void removeEntity(int64_t actorId);
  void removeInteractive(int64_t id);

  // --- lookups ---
  std::shared_ptr<ObjectVo> getObjectByAoiID(cc::AoiId aoiId) const;
  // Every object in the grid by AOI id, good until the next add or removal:
  // a caller that keeps one past that asks getObjectByAoiID for it.
  const Index<ObjectVo>& getAllEntity() const { return all_; }
  // Inline: every frame looks actors up by id. The registry's own entry
  // (an empty one for an id not in view), good until the next add or
  // removal: a caller that keeps the actor past one copies it.
  const std::shared_ptr<ObjectVo>& getActor(int64_t actorId) const {
    auto it = allEntity_.find(actorId);
    return it == allEntity_.end() ? noActor() : it->second;
  }
  std::shared_ptr<PlayerVo> getPlayer(int64_t actorId) const;
  const Registry<PlayerVo>& getAllPlayers() const { return player_; }
  // The main player while its record is alive; nothing after a reset.
  std::shared_ptr<MainPlayerVo> getMainPlayer() const;
  std::shared_ptr<MonsterVo> getMonster(int64_t actorId) const;
  const Registry<MonsterVo>& getAllMonsters() const { return monster_; }
  std::shared_ptr<MonsterVo> getMonsterByConfigId(int64_t configId) const;
  std::shared_ptr<PetVo> getPet(int64_t petId) const;
  std::shared_ptr<PetVo> getPet2(int64_t ownerId) const;
  const Registry<PetVo>& getAllPet() const { return pet_; }
  std::shared_ptr<CarVo> getCarVo(int64_t ownerId) const;
  const Registry<CarVo>& getAllCar() const { return car_; }
  const Registry<SummonVo>& getAllSummon() const { return summon_; }
  const Registry<SceneTrapVo>& getAllTrap() const { return trap_; }
  std::shared_ptr<NPCVo> getNpc(int64_t configId) const;
  const Registry<NPCVo>& getAllNpcs() const { return npc_; }
  const Registry<ExitVo>& getAllExits() const { return exits_; }
  std::shared_ptr<InteractiveVo> getInteractiveVo(int64_t id) const;
  const Registry<InteractiveVo>& getAllInteractiveVo() const { return interactive_; }
  std::shared_ptr<InteractiveVo> getInteractiveByConfigId(std::optional<int64_t> configId = std::nullopt) const;

  // --- the map ---
  const std::shared_ptr<SceneInfoVo>& getSceneInfo() const { return sceneInfoVo_; }
  int getCurSceneId() const;
  int64_t getCurMapId() const;
  int64_t getCurMapIsSafe() const;
  int64_t getCurMapType() const;
  bool isPlayerBlock(double x, double y) const;
  int getInitDirection() const;
  int getOldSceneId() const { return oldSceneId_; }
  int64_t getOldMapType() const { return oldMapType_; }
  static core::Value getMapConfig(int mapId);
  static int64_t getMapTypeById(int sceneId);
  // Pending deferred creations (exits not made yet).
  size_t pendingCreations() const { return addEntitiy_.size(); }

  // --- range and target queries (AOI ids) ---
  AoiIdList getObjectInRange(double x, double y, double w, double h, uint32_t mask) const;
  AoiIdList getPlayerInRange(double x, double y, double w, double h) const;
  AoiIdList getMonsterInRange(double x, double y, double w, double h) const;
  AoiIdList getTrapInRect(double x, double y, double w, double h) const;
  cc::AoiId getNearestMonsterId(double x, double y, double range) const;
  cc::AoiId getNearestPlayer(double x, double y, double range) const;
  cc::AoiId getNearestDrop(double x, double y, double range) const;
  AoiIdList getTargetsMonsterInCircle(double x, double y, double radius) const;
  AoiIdList getTargetsPlayerInCircle(double x, double y, double radius) const;
  AoiIdList getSkillTargetsInCircle(double x, double y, double radius) const;
  AoiIdList getSkillTargetsInSkewRect(double x, double y, double dx, double dy, double width) const;
  AoiIdList getSkillTargetsInSector(double x, double y, double dx, double dy, double angle) const;
  AoiIdList getMonsterTargetsInSector(double x, double y, double dx, double dy, double angle) const;

  // --- property and status updates ---
  void updateActorProperty(const core::Value& record);
  void updateActorPropertyList(const core::Value& record);
  void status_info(const core::Value& record);
  void status_mask(int64_t actorId, const std::vector<double>& words);
  void kick_back(int64_t actorId, int direction, int gx, int gy);
  void dieMonster(int64_t actorId);
  const std::map<int, std::shared_ptr<StatusVo>>* getMainPlayerStatus() const;

  // Re-applies a display setting (key, value); the scene controller installs it.
  std::function<void(int key, int64_t value)> actorShowHook;

 private:
  // The empty entry getActor answers for an id not in view.
  static const std::shared_ptr<ObjectVo>& noActor() {
    static const std::shared_ptr<ObjectVo> none;
    return none;
  }
  // Whether others' code runs during the removal of an actor of AOI type
  // `type` (a listener of its announcements, a hook).
  bool heardRemoval(uint32_t type);
  // Empties every object registry of the map.
  void clearRegistries();
  void resetState();
  void startUpdate();
  void stopUpdate();
  template <class T>
  void announce(core::EventId e, const std::shared_ptr<T>& vo);
  // Files a made actor in `all_` (allEntity_ owns it); false (and the object
  // destroyed) when it could not be registered.
  template <class T>
  bool fileRegistered(const std::shared_ptr<T>& vo, const char* what);
  // fileRegistered for an object of the map that no actor registry holds
  // (an exit, a map effect, an interactive object): others_ owns it.
  template <class T>
  bool fileOther(const std::shared_ptr<T>& vo, const char* what);
  // Takes `vo` out of all_, before its owner lets it go: the AOI id it was
  // filed under (0 if it was not).
  cc::AoiId unfile(ObjectVo& vo);
  // The owner's reference to `vo`, filed in all_ under `aoiId`.
  std::shared_ptr<ObjectVo> ownerOf(cc::AoiId aoiId, ObjectVo* vo) const;
  // The fields of a record that an add checks before it makes anything: its
  // id and cell, in place in the record (read just before they are checked).
  struct Admission {
    int64_t id = 0;
    const core::Value* x = nullptr;
    const core::Value* y = nullptr;
  };
  static Admission admissionOf(const core::Value& data);
  static Admission admissionOf(const RecordKeys::KnownFields& fields);
  // False (logged) for a record under the main player's own id or on a cell
  // off the map: no object is made for it.
  bool admits(const core::Value& data, const char* what);
  bool admits(const Admission& a, const char* what);
  // admits past its quick checks: the record is refused (logged).
  bool refuse(const Admission& a, const char* what);
  // fileRegistered for an object the grid did not take: logged and destroyed.
  void dropUnregistered(ObjectVo& vo, const char* what);
  template <class T>
  std::shared_ptr<T> make(const core::Value& data, const char* what);
  // The object of a record (or of a message's known fields) already
  // admitted, or nullptr (logged). With `second`, that is set to a second
  // reference of the object as soon as it exists (reset on failure).
  template <class T, class Data>
  std::shared_ptr<T> makeAdmitted(const Data& data, const char* what, std::shared_ptr<T>* second = nullptr);
  // Makes, files and announces an object under `a.id` in `registry` unless
  // the registry holds it already; nothing half-registered on failure.
  // Whether it was made.
  template <class T, class Data>
  bool addRegistered(Registry<T>& registry, const Admission& a, const Data& data, const char* what,
                     core::EventId e);
  // addRegistered past its check that `registry` has no entry of `a.id`
  // (found vacant at `place`): the entry made, as it stands once the
  // announcement is over, or nullptr when nothing was made or a listener
  // removed it.
  template <class T, class Data>
  const std::shared_ptr<T>* addVacant(Registry<T>& registry, const typename Registry<T>::Vacancy& place,
                                      const Admission& a, const Data& data, const char* what, core::EventId e);
  // addPlayer past the reading of its fields: `name` gives the record's name.
  template <class Data, class Name>
  void addPlayerFrom(const Data& data, const Admission& admission, Name&& name);
  // addPlayerFrom for an id that player_ has not (found vacant at `place`).
  template <class Data>
  void addNewPlayer(const Registry<PlayerVo>::Vacancy& place, const Admission& admission, const Data& data);
  // addMonster past the reading of its fields.
  template <class Data>
  void addMonsterFrom(const Data& data, const Admission& admission, const core::Value* typeField);
  void propertyPairs(const core::Value& record, bool list);
  // The monster table's row of a monster's type, as ConfigManager::getMonster
  // gives it.
  core::Value monsterRow(const core::Value& type);

  // The kinds already logged for a cell off the map.
  std::set<std::string> offMapLogged_;
  bool crowdLogged_ = false;
  // all_ indexes what allEntity_ (the actors), others_ (the rest, by AOI id)
  // and mainPlayerVo_ own.
  Index<ObjectVo> all_;
  Registry<ObjectVo> allEntity_, others_;
  Registry<PlayerVo> player_;
  Registry<MonsterVo> monster_;
  // The rows of the monster types met lately (the table getMonster reads).
  RecentRows monsterRows_{"MonsterTypeData"};
  Registry<SummonVo> summon_;
  Registry<SceneTrapVo> trap_;
  Registry<NPCVo> npc_;
  Registry<PetVo> pet_, pet2_;
  Registry<CarVo> car_;
  Registry<InteractiveVo> interactive_;
  Registry<ExitVo> exits_;
  std::shared_ptr<SceneInfoVo> sceneInfoVo_;
  std::shared_ptr<MainPlayerVo> mainPlayerVo_;
  int oldSceneId_ = 0;
  int64_t oldMapType_ = 0;
  core::Value cacheMainPlayerData_;
  std::vector<std::function<void()>> addEntitiy_;
  core::TimerId updateId_ = core::kNoTimer;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  // The model live() hands out, so that the value objects' frequent lookups
  // skip the model manager; it is the model manager's, which made it.
  static inline SceneModel* live_ = nullptr;
  static SceneModel* findLive();
};
