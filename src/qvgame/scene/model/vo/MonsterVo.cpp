#include "qvgame/scene/model/vo/MonsterVo.h"

#include "config/AttributeConsts.h"
#include "config/SceneTables.h"
#include "core/base/Bit.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/scene/model/RecentRows.h"
#include "core/sdk/Sdk.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/RecordKeys.h"

using namespace ObjectConsts;

void MonsterVo::init() {
  // A fresh object: no level has anything to set (see initialised()).
  if (!initialised()) return;
  ActorVo::init();
  configId = 0;
  if (!configData.isNil()) configData = core::Value();
  speed = 0.45;
}

void MonsterVo::initByData(const core::Value& data) { readRecord(RecordKeys::KnownFields(data)); }

void MonsterVo::readRecord(const RecordKeys::KnownFields& f) {
  ActorVo::readRecord(f);
  speed = 0.45;
  configId = f.intAt(RecordKeys::kMonsterType);
  recordAoiType_.reset();
  if (const core::Value* t = f[RecordKeys::kAoiType]; t && t->isNumber()) recordAoiType_ = uint32_t(t->asInt());
  reloadConfig();
}

void MonsterVo::initByFields(const RecordKeys::KnownFields& f) { readRecord(f); }

void MonsterVo::onCreated(const core::Value&) { registerToAoi(recordAoiType_.value_or(ObjectType::Monster)); }

namespace {
thread_local const MonsterVo::KnownRow* knownRow = nullptr;
}  // namespace

MonsterVo::KnownRow::KnownRow(int64_t type, const core::Value& row) : outer_(knownRow), type_(type), row_(&row) {
  knownRow = this;
}

MonsterVo::KnownRow::KnownRow(int64_t type, const core::Value& row, const RecentRows& rows)
    : outer_(knownRow), type_(type), row_(&row), rows_(&rows), counted_(row) {
  knownRow = this;
}

// Only reloadConfig takes a row, in this file: inlined there.
[[gnu::always_inline]] inline bool MonsterVo::KnownRow::take(core::Value& out) const {
  if (!rows_) {
    out = *row_;
    return true;
  }
  if (!taken_) {
    taken_ = true;
    out = std::move(counted_);
    return true;
  }
  const core::Value* row = rows_->find(type_);
  if (!row) return false;
  out = *row;
  return true;
}

MonsterVo::KnownRow::~KnownRow() { knownRow = outer_; }

void MonsterVo::reloadConfig() {
  for (const KnownRow* k = knownRow; k; k = k->outer_)
    if (k->type_ == configId) {
      if (k->take(configData)) return;
      break;
    }
  configData = ConfigManager::getMonster(configId);
}

namespace {
// Where the rows of the monster table keep their `radius`: rows of one
// table list their fields in the same order, so the field is first looked
// for at the place it stood in the row read last.
thread_local size_t radiusAt = 0;

// The search of radiusOf where the remembered place does not hold the
// field, out of line so that the usual answer takes no more than a look.
[[gnu::noinline]] const core::Value* searchRadius(const core::Table& row) {
  const core::FieldMap& fields = row.fields();
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields.keyAt(i) == RecordKeys::radius) {
      radiusAt = i;
      return &fields.valueAt(i);
    }
  return row.find(RecordKeys::radius);
}

const core::Value* radiusOf(const core::Table& row) {
  // A name's field lies among the row's named fields, where the key is
  // unique: the field at the remembered place, when it bears the name, is
  // the one a search would find first (own fields come before defaults).
  const core::FieldMap& fields = row.fields();
  const size_t at = radiusAt;
  if (at < fields.size() && fields.keyAt(at) == RecordKeys::radius) [[likely]]
    return &fields.valueAt(at);
  return searchRadius(row);
}
}  // namespace

bool MonsterVo::readVolume(double& out) const {
  const core::Table* row = configData.tablePtr();
  const core::Value* r = row ? radiusOf(*row) : nullptr;
  out = (r ? r->asNumber() : 0.0) * BattleConsts::GRID_LENGTH;
  return true;
}

std::string MonsterVo::getName2() const {
  if (!isBoss()) return getName();
  const std::string idText = core::sdk::Sdk::isWin32() ? std::to_string(configId) : "";
  return getName() + "(" + std::to_string(getLevel()) + "级)" + idText;
}

bool MonsterVo::isXiaoGuai() const { return getType() == BattleConsts::MONSTER_TYPE_NORMAL; }
bool MonsterVo::isJinyin() const { return getType() == BattleConsts::MONSTER_TYPE_ELITE; }
bool MonsterVo::isBoss() const { return getType() == BattleConsts::MONSTER_TYPE_BOSS; }

double MonsterVo::getBodyScale() const {
  if (isJinyin()) return 1.3;
  const int64_t m = getModelId();
  if (m == 3129 || m == 3131) return 1.3;
  if (m == 3132) return 1.1;
  return 1;
}

std::string MonsterVo::getNameColor() const {
  const int64_t row = configData.get("id").asInt();
  if (getOwnerType() == AttributeConsts::OWNER_TYPE.OWNER_TYPE_CAMP &&
      (row == 13000001 || row == 13000002 || row == 13000003)) {
    const auto& me = game::MainPlayData::instance();
    const bool own = me.attr("owner_type").asInt() == getOwnerType() && me.attr("owner_id").asInt() == getOwnerId();
    return own ? BattleConsts::MONSTER_TOWER_SELF : BattleConsts::MONSTER_TOWER_ENEMY;
  }
  return BattleConsts::MONSTER_NAMECOLOR(int(getType()));
}

bool MonsterVo::isMonsterOtherType() const { return aoiType == ObjectType::Trap || aoiType == ObjectType::Collect; }

void MonsterVo::setBelonger(const std::string& n, int64_t ownerId) {
  Extra& e = extra();
  e.belonger = n;
  e.belongerId = ownerId;
  dispatchEvent(Events::BelongerChange, core::Value::array({n, ownerId}));
}

void MonsterVo::setTopName(const std::string& n) {
  extra().topName = n;
  dispatchEvent(Events::onTopNameChange);
}

const std::string& MonsterVo::getTopName() const {
  static const std::string none;
  return extra_ ? extra_->topName : none;
}

std::string MonsterVo::getTitle() const {
  const int64_t e = configData.get("atk_effect").asInt();
  return e > 0 ? "boss_title_scene" + std::to_string(e) + ".png" : "";
}

bool MonsterVo::isCanWa() const { return core::bit::andOp(double(configData.get("flag").asInt()), 65536) != 0; }

void MonsterVo::setHavaWa() {
  extra().havaWa = true;
  dispatchEvent(Events::WajueFinish);
}

std::string MonsterVo::getHeadIcon() const {
  const core::Value head = configData.get("head");
  const int64_t n = head.isNumber() ? head.asInt() : 102;
  return "ui/bossHead/" + std::to_string(n / 100) + "_" + std::to_string(n % 100) + "_head.png";
}
