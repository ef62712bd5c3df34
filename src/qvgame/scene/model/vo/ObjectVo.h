// ObjectVo: the base of every scene value object, the client's record of one
// thing standing on the current map: its identity, its drawn position, its
// registration in the area-of-interest grid, its block mark in the map's path
// data, its statuses and the attribute values the server pushes.
//
// The drawn position (setPosition) changes without any event or grid update;
// only the server-confirmed position (setBlock) moves the grid entry and the
// block mark. Objects are made with core::create<T>(record): the base reads
// the record (init, then initByData, both reaching the most-derived class) and
// then lets the class register itself (onCreated). A record-less object is only
// initialised.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Bit.h"
#include "core/base/EventDispatcher.h"
#include "core/managers/TimerManager.h"
#include "core/utils/Math.h"
#include "platform/native/AoiGridManager.h"
#include "qvgame/scene/model/vo/BlockCell.h"
#include "qvgame/scene/model/vo/BlockPtr.h"
#include "qvgame/scene/model/vo/MapHold.h"
#include "qvgame/scene/model/vo/ObjectStore.h"
#include "qvgame/scene/model/vo/StatusVo.h"

class SceneInfoVo;
namespace RecordKeys {
class KnownFields;
}

// A one-shot timer a value object owns on the game-wide scheduler: cancelled
// when re-armed, on cancel() and when the object goes, even if it goes
// without destroy().
class VoTimer {
 public:
  VoTimer() = default;
  VoTimer(const VoTimer&) = delete;
  VoTimer& operator=(const VoTimer&) = delete;
  ~VoTimer() { cancel(); }
  void start(double seconds, std::function<void()> fn);
  // A timer never armed (or already let go) has nothing to cancel.
  void cancel() {
    if (id_ != core::kNoTimer || owner_) cancelArmed();
  }
  bool pending() const { return id_ != core::kNoTimer && !life_.expired(); }

 private:
  void cancelArmed();

  core::TimerId id_ = core::kNoTimer;
  core::TimerManager* owner_ = nullptr;
  std::weak_ptr<void> life_;
};

class ObjectVo : public core::EventDispatcher {
  CLIENT_CLASS(ObjectVo, core::EventDispatcher, "qvgame.scene.model.vo.ObjectVo")

 public:
  // Every scene object, of whatever class, lives in the scene's object store.
  using InstanceAllocator = vostore::Allocator<ObjectVo>;

  ObjectVo() = default;
  // Made part of every derived class's destructor: an object without a
  // rarely written block only resets a few words here.
  [[gnu::always_inline]] ~ObjectVo() override = default;

  // Inline at the maker: an object made without a record (every add of a
  // message's actor) then runs its class's own init() directly, and no empty
  // record is made and let go of for it.
  void ctor(const core::Value& data = core::Value()) {
    init();
    initialised_ = true;
    if (data.isTable()) {
      initByData(data);
      onCreated(data);
    }
  }
  // The rest of the making of an object made without a record (create<T>()),
  // from the known fields of an actor's message: the class reads them as it
  // reads a record's (initByFields), then registers itself (onCreated,
  // handed no record). Only for classes whose reading and registration need
  // no more than the known fields. Inline at the maker: every add of a
  // message's actor runs it, and a call of its own only passed its argument
  // on.
  void initFromFields(const RecordKeys::KnownFields& fields) {
    initByFields(fields);
    onCreated(kNoRecord);
  }
  // Lifts the block mark, leaves the grid, tells the scene's controller and
  // drops the map information; the object stays usable.
  void dtor();

  // Told the id of every destroyed object (the scene controller drops its
  // target selection there).
  static std::function<void(int64_t)>& destroyEntityHook();

  virtual void init();
  virtual void initByData(const core::Value& data);
  virtual int getInitDir() const { return dir; }
  virtual void update(double dt);

  int64_t getId() const { return id; }
  cc::AoiId getAoiObjID() const { return aoiId; }
  uint32_t getAoiType() const { return aoiType; }
  std::pair<int, int> getGridPos() const { return {sposx, sposy}; }
  int64_t getGridKey() const { return int64_t(sposx) * 1000 + sposy; }
  core::Point getPosition() const { return {posX, posY}; }
  virtual void setPosition(double x, double y) {
    posX = x;
    posY = y;
  }
  virtual void role_static_info(const core::Value&) {}

  // --- grid and block mark ---
  void registerToAoi(uint32_t type);
  void unregisterToAoi();
  bool isRegisterToAoi() const { return aoiId != 0; }
  void dieRemoveFromAoi();
  void updateAoiPos(double x, double y);
  virtual void setBlock(double x, double y);
  void removeBlock();
  core::Point getServerPosition() const;
  void setToLastPos();
  bool isStatic() const;
  // The body radius in pixels that registration gives the grid; none: the grid's default.
  std::optional<double> getVolume() const {
    double volume;
    return readVolume(volume) ? std::optional<double>(volume) : std::nullopt;
  }

  // --- attributes ---
  virtual void updateActorProperty(int type, const core::Value& value);
  virtual void updateOtherAttr(int, const core::Value&) {}
  // A field that attribute updates write (nil when never set). Names that are
  // declared fields of a class read and write that field.
  core::Value field(const std::string& name) const;
  void setField(const std::string& name, core::Value v);

  // --- statuses and flags ---
  StatusPtr setStatusInfo(const core::Value& message);
  // The statuses held now (an object that never held one: an empty list).
  const std::map<int, StatusPtr>& getStatusInfoList() const;
  StatusPtr getStatusInfo(int statusId) const;
  StatusPtr getLastStatusInfo(int statusId) const;
  std::vector<StatusPtr> getShowStatus() const;
  int getStatusCount() const { return statusCount_; }
  // Every fourth call drops the statuses whose time is over (and tells of
  // each); the calls between only count.
  void updateStatus(double) {
    if (statusFrameCount_ < 3) {
      ++statusFrameCount_;
      return;
    }
    statusFrameCount_ = 0;
    if (rare_) dropOverStatuses();
  }
  virtual void changeMoveAdd(const StatusVo& record, int flag);
  void setStatusMask(const std::vector<double>& words);
  bool HavaStatuBit(int statusId) const;
  virtual bool isDie() const;

  virtual bool isMainPet() const { return false; }
  virtual bool isMainSummon() const { return false; }

  // The fields (the names the rest of the client reads). The frame's moves,
  // updates and removals of every object read the first group, so it comes
  // first, right after the dispatcher, and is kept within two cache lines:
  // the ids and grid type, the update's counter, the block mark and the map
  // information it is set in. What only the making and the views read
  // follows.
  int64_t id = 0;
  cc::AoiId aoiId = 0;
  uint32_t aoiType = 0;

 private:
  // updateStatus's calls since it last looked at the statuses (0 to 3).
  uint8_t statusFrameCount_ = 0;
  // Whether the block of `lastBlock` is counted on the map now: a dead
  // actor's cell is freed once, and its next mark is a fresh one.
  bool blockHeld_ = false;
  bool initialised_ = false;

 public:
  bool isUIModel = false;

 private:
  // The map information the block mark was set in (see keptCell below).
  const SceneInfoVo* markedIn_ = nullptr;

 public:
  MapHold sceneInfoVo;
  std::optional<core::Point> lastBlock;

 private:
  core::Point markedAt_;
  BlockCell markCell_;
  // What most objects never hold: statuses, the step-time modifiers they
  // bring, a status mask and attribute values that are no declared field.
  // Made when one is first written; a reader of an object without it reads
  // nothing held (and modifiers of 0).
  struct Rare {
    std::map<int, StatusPtr> statuses, lastStatuses;
    double inSpeed = 0, desSpeed = 0;
    std::shared_ptr<core::bitNew> bits;
    std::unordered_map<std::string, core::Value> fields;
  };
  friend void dropBlock(Rare* block);
  BlockPtr<Rare> rare_;

 public:
  double posX = 0, posY = 0;
  int sposx = 0, sposy = 0;
  int dir = 0;

 private:
  int statusCount_ = 0;

 public:
  // The step-time modifiers of the speed statuses held: quickening (below
  // 0) and slowing (above 0), as fractions of the step time.
  double getInSpeed() const { return rare_ ? rare_->inSpeed : 0; }
  double getDesSpeed() const { return rare_ ? rare_->desSpeed : 0; }
  void setSpeedRates(double in, double des) {
    if (!rare_ && in == 0 && des == 0) return;
    Rare& r = rare();
    r.inSpeed = in;
    r.desSpeed = des;
  }

 protected:
  // Registration after a record was read; each kind registers itself here.
  virtual void onCreated(const core::Value&) {}
  // getVolume's answer: true with the radius in `out`, false for none. (A
  // plain answer: an optional one passed through memory stalls every
  // registration on a store the load cannot take its bytes from.)
  virtual bool readVolume(double& out) const {
    (void)out;
    return false;
  }
  // initByData for an object made from known fields.
  virtual void initByFields(const RecordKeys::KnownFields& fields) { readRecord(fields); }
  // The record's fields this class reads, its bases' first. A class that
  // reads fields of its own overrides initByData to make the record's
  // fields once and hand them to its own readRecord, which calls its base's.
  void readRecord(const RecordKeys::KnownFields& fields);
  // Whether the construction hook's init() has run. That first run, on a
  // fresh object, finds every member at the value init gives it (the member
  // initialisers and constructors give those values) and sets nothing; each
  // later run resets the object.
  bool initialised() const { return initialised_; }
  // The declared fields behind attribute names: true when `name` is one.
  virtual bool readDeclared(const std::string&, core::Value&) const { return false; }
  virtual bool writeDeclared(const std::string&, const core::Value&) { return false; }

 private:
  void onStatusBit(int flag, int digit);
  // updateStatus's fourth call on an object that holds rare state.
  void dropOverStatuses();
  // The block mark moves to (x, y); the grid entry stays where it is.
  void markBlock(double x, double y);
  // The cell of `lastBlock` in `markedIn_` (nullptr: none kept), so that the
  // next move or the removal lifts the mark without searching for its cell.
  // A position or map information other than the kept one searches again.
  const BlockCell* keptCell() const;

  Rare& rare() {
    if (!rare_) rare_ = makeBlock<Rare>();
    return *rare_;
  }

  // The record an object made from known fields hands its registration: none.
  static const core::Value kNoRecord;
};

using ObjectVoPtr = std::shared_ptr<ObjectVo>;
