#include "qvgame/scene/model/vo/ObjectVo.h"

#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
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
    id_ = core::kNoTimer;
    fn();
  }, seconds, 1);
}

void VoTimer::cancel() {
  if (pending()) owner_->removeTimer(id_);
  id_ = core::kNoTimer;
  owner_ = nullptr;
  life_.reset();
}

std::function<void(int64_t)>& ObjectVo::destroyEntityHook() {
  static std::function<void(int64_t)> hook;
  return hook;
}

void ObjectVo::ctor(const core::Value& data) {
  init();
  if (data.isTable()) {
    initByData(data);
    onCreated(data);
  }
}

void ObjectVo::init() {
  id = 0;
  aoiId = 0;
  aoiType = ObjectType::None;
  posX = posY = 0;
  dir = 0;
  // A fresh object's are empty already.
  if (!statuesInfo_.empty()) statuesInfo_.clear();
  if (!statuesInfoLast_.empty()) statuesInfoLast_.clear();
  statusCount_ = 0;
  statusFrameCount_ = 0;
  if (statuesBits_) statuesBits_.reset();
  inSpeed = desSpeed = 0;
}

void ObjectVo::initByData(const core::Value& data) {
  aoiId = 0;
  static const core::Key* const names[] = {&RecordKeys::pos_x, &RecordKeys::pos_y, &RecordKeys::role_id,
                                          &RecordKeys::direction, &RecordKeys::isUIModel};
  const core::Value* f[5];
  thread_local RecordKeys::FieldReader<5> reader(names);
  reader.read(data, f);
  const int gx = int(RecordKeys::intOf(f[0])), gy = int(RecordKeys::intOf(f[1]));
  if (SceneModel* model = SceneModel::live())
    if (const auto& info = model->getSceneInfo()) {
      core::Point p = info->getPixelByGrid(gx, gy);
      posX = p.x;
      posY = p.y;
    }
  sposx = gx;
  sposy = gy;
  id = RecordKeys::intOf(f[2]);
  dir = int(RecordKeys::intOf(f[3]));
  isUIModel = f[4] && f[4]->truthy();
}

void ObjectVo::update(double dt) { updateStatus(dt); }

void ObjectVo::registerToAoi(uint32_t type) {
  if (aoiId == 0) {
    aoiId = AoiManager::addObj(posX, posY, type);
    aoiType = type;
    if (aoiId != 0)
      if (std::optional<double> v = getVolume()) AoiManager::setObjVolume(aoiId, *v);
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
  dispatchEvent(Events::UnRegisterToAoi);
}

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

const BlockCell* ObjectVo::keptCell() const {
  return markedIn_ && markedIn_ == sceneInfoVo.get() && lastBlock && lastBlock->x == markedAt_.x &&
                 lastBlock->y == markedAt_.y
             ? &markCell_
             : nullptr;
}

void ObjectVo::markBlock(double x, double y) {
  if (!sceneInfoVo) {
    markedIn_ = nullptr;
    if (SceneModel* model = SceneModel::live()) sceneInfoVo = model->getSceneInfo();
  }
  if (SceneInfoVo* info = sceneInfoVo.get()) {
    if (lastBlock) {
      const BlockCell* kept = keptCell();
      markCell_ = info->moveBlock(aoiType, kept ? *kept : BlockCell{}, lastBlock->x, lastBlock->y, x, y);
    } else {
      markCell_ = info->setBlockAt(aoiType, x, y);
    }
    markedAt_ = core::Point{x, y};
    markedIn_ = info;
  }
  lastBlock = core::Point{x, y};
}

void ObjectVo::removeBlock() {
  if (!lastBlock || !sceneInfoVo) return;
  const BlockCell* kept = keptCell();
  sceneInfoVo->removeBlockAt(aoiType, kept ? *kept : BlockCell{}, lastBlock->x, lastBlock->y);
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

void ObjectVo::dtor() {
  removeBlock();
  unregisterToAoi();
  if (auto& hook = destroyEntityHook()) hook(id);
  sceneInfoVo.reset();
  markedIn_ = nullptr;
}

core::Value ObjectVo::field(const std::string& name) const {
  core::Value v;
  if (readDeclared(name, v)) return v;
  auto it = fields_.find(name);
  return it == fields_.end() ? core::Value() : it->second;
}

void ObjectVo::setField(const std::string& name, core::Value v) {
  if (!writeDeclared(name, v)) fields_[name] = std::move(v);
}

void ObjectVo::updateActorProperty(int type, const core::Value& value) {
  auto it = AttributeConsts::ATTR_DATA_LIST.find(type);
  if (it == AttributeConsts::ATTR_DATA_LIST.end()) {
    core::log_error("没有定义这个属性 请检测" + std::to_string(type));
    return;
  }
  setField(it->second, value);
  const auto& keys = EventsKey();
  if (auto e = keys.find(type); e != keys.end()) dispatchEvent(e->second);
  updateOtherAttr(type, value);
}

StatusPtr ObjectVo::setStatusInfo(const core::Value& message) {
  auto record = std::make_shared<StatusVo>(message);
  if (!statuesInfo_.count(record->id)) ++statusCount_;
  statuesInfo_[record->id] = record;
  statuesInfoLast_[record->id] = record;
  if (record->id == STATUS_TYPE::STATUS_BUFF_GRUB) dispatchEvent(Events::Wajue, 1);
  if (record->id == STATUS_TYPE::STATUS_BOSS_SHIELD) dispatchEvent(Events::BossShield, 1);
  changeMoveAdd(*record, 1);
  dispatchEvent(Events::AddBuff, core::Value(static_cast<long long>(record->id)));
  return record;
}

StatusPtr ObjectVo::getStatusInfo(int statusId) const {
  auto it = statuesInfo_.find(statusId);
  return it == statuesInfo_.end() ? nullptr : it->second;
}

StatusPtr ObjectVo::getLastStatusInfo(int statusId) const {
  auto it = statuesInfoLast_.find(statusId);
  return it == statuesInfoLast_.end() ? nullptr : it->second;
}

std::vector<StatusPtr> ObjectVo::getShowStatus() const {
  std::vector<StatusPtr> out;
  out.reserve(statuesInfo_.size());
  for (const auto& [k, v] : statuesInfo_) out.push_back(v);
  return out;
}

void ObjectVo::updateStatus(double) {
  if (statusFrameCount_ < 3) {
    ++statusFrameCount_;
    return;
  }
  statusFrameCount_ = 0;
  if (statuesInfo_.empty()) return;
  std::vector<StatusPtr> over;
  for (const auto& [k, v] : statuesInfo_)
    if (v->isOverTime()) over.push_back(v);
  statusCount_ -= int(over.size());
  for (const StatusPtr& s : over) {
    statuesInfo_.erase(s->id);
    core::EventBus::instance().dispatchEvent(core::Event::RemoveStatus, core::Value(std::static_pointer_cast<core::Referent>(s)));
    s->destroy();
  }
}

void ObjectVo::changeMoveAdd(const StatusVo&, int) {}

void ObjectVo::setStatusMask(const std::vector<double>& words) {
  if (platform::log::level() <= platform::log::Level::Debug) {
    std::string text = "status mask " + std::to_string(id) + ":";
    for (double w : words) text += " " + core::Value(w).toText();
    core::log_debug(text);
  }
  if (!statuesBits_) statuesBits_ = core::create<core::bitNew>([this](int flag, int digit) { onStatusBit(flag, digit); });
  statuesBits_->setNums(words);
}

void ObjectVo::onStatusBit(int flag, int digit) {
  const int statusId = flag - 1;
  const auto& events = STATUS_EVENTS();
  if (auto e = events.find(statusId); e != events.end()) dispatchEvent(e->second, digit);
  if (digit == 0)
    if (StatusPtr s = getStatusInfo(statusId)) {
      changeMoveAdd(*s, 0);
      s->remove();
    }
}

bool ObjectVo::HavaStatuBit(int statusId) const { return statuesBits_ && statuesBits_->getBits(statusId + 1) == 1; }

bool ObjectVo::isDie() const { return HavaStatuBit(STATUS_TYPE::STATUS_DIE); }

// --- MoveableVo ---

void MoveableVo::init() {
  ObjectVo::init();
  speed = 0;
  addSpeed = 0;
}

void MoveableVo::initByData(const core::Value& data) {
  ObjectVo::initByData(data);
  speed = BattleConsts::ROLE_FAST_MOVE_SPEED;
  addSpeed = 0;
}

void MoveableVo::role_static_info(const core::Value& record) {
  addSpeed = record.get("move_speed").asNumber() / 10000.0 / 2.0;
}

void MoveableVo::changeMoveAdd(const StatusVo& record, int flag) {
  const auto& rates = STATUS_MOVESPD();
  auto it = rates.find(record.id);
  if (it == rates.end()) return;
  if (flag == 0) {
    inSpeed = desSpeed = 0;
    return;
  }
  const double v = it->second * double(record.power) / 100.0;
  if (it->second < 0)
    inSpeed = v;
  else
    desSpeed = v;
}
