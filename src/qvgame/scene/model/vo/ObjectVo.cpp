/*
 * Reads an object's record, places it in the AOI grid, marks its block on the map and tracks its
 * statuses; the walkers' step time follows at the end. registerToAoi() and setBlock() both end in
 * markBlock(), which remembers the place, map and cell last marked so that the next move or
 * removal can lift that mark. Statuses arrive as records through setStatusInfo() and as bits
 * through setStatusMask(), and both reach changeMoveAdd(). Statuses, bits and undeclared fields
 * sit in the Rare block; lookups treat a missing block as nothing set.
 */
#include "qvgame/scene/model/vo/ObjectVo.h"

#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "platform/base/Log.h"
#include "core/managers/AoiManager.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/MoveableVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/vo/RecordKeys.h"

using namespace ObjectConsts;

void VoTimer::start(double seconds, std::function<void()> fn) {
  cancel();
  owner_ = &core::TimerManager::instance();
  life_ = owner_->lifeToken();
  id_ = owner_->addTimer([this, fn = std::move(fn)](double) {
    // Cleared before fn runs: fn may start this timer again, and clearing afterwards would lose
    // the new id.
    id_ = core::kNoTimer;
    fn();
  }, seconds, 1);
}

void VoTimer::cancelArmed() {
  if (pending()) owner_->removeTimer(id_);
  id_ = core::kNoTimer;
  owner_ = nullptr;
  life_.reset();
}

namespace {
// Set at run time by the wiring; every destruction reads it, without a guard.
std::function<void(int64_t)> destroyHook;
}  // namespace

std::function<void(int64_t)>& ObjectVo::destroyEntityHook() { return destroyHook; }

constinit const core::Value ObjectVo::kNoRecord;

void dropBlock(ObjectVo::Rare* block) { delete block; }

void ObjectVo::init() {
  // A fresh object already holds its starting values, so only one that has been initialised before
  // is reset.
  if (!initialised_) return;
  id = 0;
  aoiId = 0;
  aoiType = ObjectType::None;
  posX = posY = 0;
  dir = 0;
  if (rare_) {
    rare_->statuses.clear();
    rare_->lastStatuses.clear();
    rare_->inSpeed = rare_->desSpeed = 0;
    rare_->bits.reset();
  }
  statusCount_ = 0;
  statusFrameCount_ = 0;
}

void ObjectVo::initByData(const core::Value& data) { readRecord(RecordKeys::KnownFields(data)); }

void ObjectVo::readRecord(const RecordKeys::KnownFields& f) {
  aoiId = 0;
  const int gx = int(f.intAt(RecordKeys::kPosX)), gy = int(f.intAt(RecordKeys::kPosY));
  // Without a live model or scene information the pixel position stays as it was; the grid
  // position below is set either way.
  if (SceneModel* model = SceneModel::live())
    if (const SceneInfoVo* info = model->getSceneInfo().get()) {
      core::Point p = info->getPixelByGrid(gx, gy);
      posX = p.x;
      posY = p.y;
    }
  sposx = gx;
  sposy = gy;
  id = f.intAt(RecordKeys::kRoleId);
  dir = int(f.intAt(RecordKeys::kDirection));
  isUIModel = f.truthyAt(RecordKeys::kIsUIModel);
}

void ObjectVo::update(double dt) { updateStatus(dt); }

// The cell of the last mark, or null when it can't be relied on: it counts only while the object
// holds the same map and lastBlock is still the place where that cell was marked. On null the
// callers pass an empty cell along with the coordinates.
const BlockCell* ObjectVo::keptCell() const {
  // Both callers hold map information: a kept one is never null.
  return markedIn_ == sceneInfoVo.get() && lastBlock && lastBlock->x == markedAt_.x &&
                 lastBlock->y == markedAt_.y
             ? &markCell_
             : nullptr;
}

// Inline in both callers (the add's registration and the confirmed move):
// a crowded frame marks twice per actor, and the call's own entry and exit
// were a sixth of a mark.
[[gnu::always_inline]] inline void ObjectVo::markBlock(double x, double y) {
  if (!sceneInfoVo) {
    // No map is held, so a cell or mark remembered from an earlier one must not be lifted from the
    // map taken up here.
    markedIn_ = nullptr;
    blockHeld_ = false;
    if (SceneModel* model = SceneModel::live()) sceneInfoVo.hold(model->getSceneInfo());
  }
  if (SceneInfoVo* info = sceneInfoVo.get()) {
    // A mark still held is moved, which also lifts the old one; after removeBlock() there is
    // nothing to lift, so a new one is set.
    if (lastBlock && blockHeld_) {
      const BlockCell* kept = keptCell();
      markCell_ = info->moveBlock(aoiType, kept ? *kept : BlockCell{}, lastBlock->x, lastBlock->y, x, y);
    } else {
      markCell_ = info->setBlockAt(aoiType, x, y);
    }
    markedAt_ = core::Point{x, y};
    markedIn_ = info;
    blockHeld_ = true;
  }
  // Recorded even without a map, so setToLastPos() still has a place to return to.
  lastBlock = core::Point{x, y};
}

// Only the first call adds the object to the grid and takes `type`; while aoiId is set, a further
// call just moves the grid entry and the block to the current position. aoiType is set before
// markBlock(), which marks under that type.
void ObjectVo::registerToAoi(uint32_t type) {
  if (aoiId == 0) {
    aoiId = AoiManager::addObj(posX, posY, type, getVolume());
    aoiType = type;
    // Just placed there: only the block mark is left to set.
    markBlock(posX, posY);
    return;
  }
  setBlock(posX, posY);
}

void ObjectVo::unregisterToAoi() {
  if (aoiId == 0) return;
  AoiManager::removeObj(aoiId);
  aoiType = ObjectType::None;
  aoiId = 0;
  // Sent after aoiId and aoiType are cleared, so a listener already finds the object unregistered.
  dispatchEvent(Events::UnRegisterToAoi);
}

// Leaves aoiId, aoiType and the block mark in place, so a later unregisterToAoi() still does its
// work and sends its event.
void ObjectVo::dieRemoveFromAoi() {
  if (aoiId != 0) AoiManager::removeObj(aoiId);
}

void ObjectVo::updateAoiPos(double x, double y) {
  if (aoiId != 0) AoiManager::updateObj(aoiId, x, y);
}

void ObjectVo::setBlock(double x, double y) {
  updateAoiPos(x, y);
  markBlock(x, y);
}

// lastBlock is kept: getServerPosition() and setToLastPos() go on using it after the mark is gone.
// Calling this twice does nothing the second time, since blockHeld_ is then false.
void ObjectVo::removeBlock() {
  if (!lastBlock || !sceneInfoVo || !blockHeld_) return;
  const BlockCell* kept = keptCell();
  sceneInfoVo->removeBlockAt(aoiType, kept ? *kept : BlockCell{}, lastBlock->x, lastBlock->y);
  blockHeld_ = false;
}

core::Point ObjectVo::getServerPosition() const {
  if (sceneInfoVo && lastBlock) return *lastBlock;
  return getPosition();
}

void ObjectVo::setToLastPos() {
  if (aoiType == ObjectType::MainPlayer || aoiType == ObjectType::Car || isUIModel || !lastBlock) return;
  setPosition(lastBlock->x, lastBlock->y);
}

bool ObjectVo::isStatic() const { return aoiType == ObjectType::Exit || aoiType == ObjectType::SceneEffect; }

// The mark's lifting and the grid's leaving are inlined: every removal runs
// them.
[[gnu::flatten]] void ObjectVo::dtor() {
  // The order matters: lifting the mark needs aoiType, which unregisterToAoi() clears, and the
  // held map, which is let go further down.
  removeBlock();
  unregisterToAoi();
  if (destroyHook) destroyHook(id);
  sceneInfoVo.reset();
  markedIn_ = nullptr;
  blockHeld_ = false;
}

// Declared members come first, then the values setField() stored by name; an unknown name gives an
// empty value.
core::Value ObjectVo::field(const std::string& name) const {
  core::Value v;
  if (readDeclared(name, v)) return v;
  if (!rare_) return v;
  auto it = rare_->fields.find(name);
  return it == rare_->fields.end() ? core::Value() : it->second;
}

void ObjectVo::setField(const std::string& name, core::Value v) {
  if (!writeDeclared(name, v)) rare().fields[name] = std::move(v);
}

void ObjectVo::updateActorProperty(int type, const core::Value& value) {
  auto it = AttributeConsts::ATTR_DATA_LIST.find(type);
  if (it == AttributeConsts::ATTR_DATA_LIST.end()) {
    core::log_refused("actor: an attribute of no kind", "没有定义这个属性 请检测" + std::to_string(type));
    return;
  }
  // Stored before the event goes out, so listeners read the new value.
  setField(it->second, value);
  const auto& keys = EventsKey();
  if (auto e = keys.find(type); e != keys.end()) dispatchEvent(e->second);
  updateOtherAttr(type, value);
}

const std::map<int, StatusPtr>& ObjectVo::getStatusInfoList() const {
  // One shared empty map stands in for a missing Rare block, so reading the list never creates
  // one.
  static const std::map<int, StatusPtr> none;
  return rare_ ? rare_->statuses : none;
}

StatusPtr ObjectVo::setStatusInfo(const core::Value& message) {
  auto record = std::make_shared<StatusVo>(message);
  Rare& r = rare();
  // Counted only for a new id: a repeated status replaces its record, and statusCount_ must stay
  // equal to the size of the map.
  if (!r.statuses.count(record->id)) ++statusCount_;
  r.statuses[record->id] = record;
  r.lastStatuses[record->id] = record;
  if (record->id == STATUS_TYPE::STATUS_BUFF_GRUB) dispatchEvent(Events::Wajue, 1);
  if (record->id == STATUS_TYPE::STATUS_BOSS_SHIELD) dispatchEvent(Events::BossShield, 1);
  changeMoveAdd(*record, 1);
  dispatchEvent(Events::AddBuff, core::Value(static_cast<long long>(record->id)));
  return record;
}

StatusPtr ObjectVo::getStatusInfo(int statusId) const {
  if (!rare_) return nullptr;
  auto it = rare_->statuses.find(statusId);
  return it == rare_->statuses.end() ? nullptr : it->second;
}

// Finds the latest record of a status even after dropOverStatuses() has erased it from the current
// ones.
StatusPtr ObjectVo::getLastStatusInfo(int statusId) const {
  if (!rare_) return nullptr;
  auto it = rare_->lastStatuses.find(statusId);
  return it == rare_->lastStatuses.end() ? nullptr : it->second;
}

std::vector<StatusPtr> ObjectVo::getShowStatus() const {
  std::vector<StatusPtr> out;
  if (!rare_) return out;
  out.reserve(rare_->statuses.size());
  for (const auto& [k, v] : rare_->statuses) out.push_back(v);
  return out;
}

// Needs the Rare block to exist; it is not checked here. Ended records are gathered first, because
// erasing inside the loop over the map would break its iterator, and `over` keeps each one alive
// through its event until destroy().
void ObjectVo::dropOverStatuses() {
  if (rare_->statuses.empty()) return;
  std::vector<StatusPtr> over;
  for (const auto& [k, v] : rare_->statuses)
    if (v->isOverTime()) over.push_back(v);
  statusCount_ -= int(over.size());
  for (const StatusPtr& s : over) {
    rare_->statuses.erase(s->id);
    core::EventBus::instance().dispatchEvent(core::Event::RemoveStatus, core::Value(std::static_pointer_cast<core::Referent>(s)));
    s->destroy();
  }
}

void ObjectVo::changeMoveAdd(const StatusVo&, int) {}

void ObjectVo::setStatusMask(const std::vector<double>& words) {
  // The text is built only when debug logging is on.
  if (platform::log::level() <= platform::log::Level::Debug) {
    std::string text = "status mask " + std::to_string(id) + ":";
    for (double w : words) text += " " + core::Value(w).toText();
    core::log_debug(text);
  }
  Rare& r = rare();
  if (!r.bits) r.bits = core::create<core::bitNew>([this](int flag, int digit) { onStatusBit(flag, digit); });
  // Held while its callbacks run: one of them may reset the object.
  const std::shared_ptr<core::bitNew> bits = r.bits;
  bits->setNums(words);
}

void ObjectVo::onStatusBit(int flag, int digit) {
  // Bits are numbered one above the status ids: flag 6 is status 5, and HavaStatuBit(5) reads bit
  // 6.
  const int statusId = flag - 1;
  const auto& events = STATUS_EVENTS();
  if (auto e = events.find(statusId); e != events.end()) dispatchEvent(e->second, digit);
  // A cleared bit undoes the status's speed change and removes its record, if there is one. The
  // entry stays in the map here; dropOverStatuses() erases it once isOverTime() holds.
  if (digit == 0)
    if (StatusPtr s = getStatusInfo(statusId)) {
      changeMoveAdd(*s, 0);
      s->remove();
    }
}

bool ObjectVo::HavaStatuBit(int statusId) const {
  return rare_ && rare_->bits && rare_->bits->getBits(statusId + 1) == 1;
}

// Death is read from the status mask alone; a record added by setStatusInfo() does not set the
// bit.
bool ObjectVo::isDie() const { return HavaStatuBit(STATUS_TYPE::STATUS_DIE); }

// --- MoveableVo ---

void MoveableVo::init() {
  // A fresh object: no level has anything to set (see initialised()).
  if (!initialised()) return;
  ObjectVo::init();
  speed = 0;
  addSpeed = 0;
}

void MoveableVo::initByData(const core::Value& data) { readRecord(RecordKeys::KnownFields(data)); }

// The object's own reading is made part of this one: every walker reads both.
[[gnu::flatten]] void MoveableVo::readRecord(const RecordKeys::KnownFields& fields) {
  ObjectVo::readRecord(fields);
  speed = BattleConsts::ROLE_FAST_MOVE_SPEED;
  addSpeed = 0;
}

void MoveableVo::role_static_info(const core::Value& record) {
  // A move_speed of 2000 gives 0.1, which getSpeed() subtracts: a step of 0.45 seconds becomes
  // 0.405 when no status rates apply.
  addSpeed = record.get("move_speed").asNumber() / 10000.0 / 2.0;
}

void MoveableVo::changeMoveAdd(const StatusVo& record, int flag) {
  const auto& rates = STATUS_MOVESPD();
  auto it = rates.find(record.id);
  if (it == rates.end()) return;
  if (flag == 0) {
    setSpeedRates(0, 0);
    return;
  }
  // The rate is scaled by the status's power in percent, and its sign picks the slot, the other
  // being passed on unchanged. With a rate of -1 and a power of 30, v is -0.3, and a step of 0.45
  // seconds shortens to 0.315 if nothing else applies; a positive rate lengthens the step.
  const double v = it->second * double(record.power) / 100.0;
  if (it->second < 0)
    setSpeedRates(v, getDesSpeed());
  else
    setSpeedRates(getInSpeed(), v);
}
