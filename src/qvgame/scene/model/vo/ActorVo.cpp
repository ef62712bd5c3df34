/*
 * Keeps an actor's hit points, camp, guild and owner data and tells listeners when they change.
 * The setters store the new value first and then dispatch, so a listener already reads the new
 * state; setting an equal value fires nothing. Rarely used numbers sit in a block allocated on
 * first write, and reads before that see shared zeros. Attributes can also be reached by name
 * through readDeclared and writeDeclared, which touch the fields directly and fire no change
 * event.
 */
#include "qvgame/scene/model/vo/ActorVo.h"

#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"

using namespace ObjectConsts;

void ActorVo::init() {
  // A fresh object: no level has anything to set (see initialised()).
  if (!initialised()) return;
  // The base part is reset first; the fields below are then assigned directly, so a reset fires no
  // HpChange or CampChange. With hp 1 and maxHp 0 the actor counts as alive and getHpPercent()
  // gives 1.
  MoveableVo::init();
  maxHp = 0;
  hp = 1;
  camp = 0;
  if (uncommon_) uncommon_->selectTime = 0;
}

const ActorVo::Uncommon& ActorVo::uncommon() const {
  // One constant block serves all actors without their own. A reference taken here does not follow
  // a block that editUncommon() makes later.
  static const Uncommon none;
  return uncommon_ ? *uncommon_ : none;
}

void ActorVo::setHp(int64_t v) {
  if (v == hp) return;
  hp = v;
  dispatchEvent(Events::HpChange);
}

double ActorVo::getHpPercent() const {
  if (maxHp <= 0) return hp > 0 ? 1.0 : 0.0;
  // The casts avoid integer division: 30 of 120 gives 0.25, not 0. The result is not clamped, so
  // hp above maxHp gives more than 1.
  return double(hp) / double(maxHp);
}

void ActorVo::setGuildId(int64_t v) {
  // An unset guild differs from guild 0, so a first call with 0 still stores it and fires.
  if (guildId && *guildId == v) return;
  guildId = v;
  dispatchEvent(Events::GuildIDChange);
}

void ActorVo::setCamp(int64_t v) {
  core::log_debug("camp of " + std::to_string(id) + ": " + std::to_string(v));
  if (v == camp) return;
  const int64_t old = camp;
  camp = v;
  // The actor's own listeners get the old camp in the table; the global bus afterwards gets only
  // the actor's id.
  dispatchEvent(Events::CampChange, core::Value::table({{"etype", int(Events::CampChange)}, {"oldCamp", old}}));
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerCampChange, id);
}

void ActorVo::updateOtherAttr(int type, const core::Value& value) {
  MoveableVo::updateOtherAttr(type, value);
  if (type != AttributeConsts::_ROLEATTRIB_OWNER_ID) return;
  // The owner id is routed by the owner type held at this moment; a later change of type alone
  // does not route it again.
  const int64_t ownerType = getOwnerType();
  if (ownerType == AttributeConsts::OWNER_TYPE.OWNER_TYPE_CAMP)
    setCamp(value.asInt());
  else if (ownerType == AttributeConsts::OWNER_TYPE.OWNER_TYPE_GUILD)
    setGuildId(value.asInt());
}

bool ActorVo::readVolume(double& out) const {
  out = PlayerVolume * BattleConsts::GRID_LENGTH;
  return true;
}

ActorVo::Uncommon& ActorVo::editUncommon() {
  if (!uncommon_) uncommon_ = std::make_unique<Uncommon>();
  return *uncommon_;
}

void ActorVo::setSelectTime(int64_t minimum) {
  int64_t& selectTime = editUncommon().selectTime;
  // The counter always ends above the minimum: with minimum 5, a count of 2 becomes 6 and a count
  // of 7 becomes 8.
  if (selectTime < minimum) selectTime = minimum;
  ++selectTime;
}

// The main player has a type bit of its own, so a player test must name both. These tests compare
// for equality and do not accept a mask of several types.
bool ActorVo::isPlayerType() const { return aoiType == ObjectType::Player || aoiType == ObjectType::MainPlayer; }
bool ActorVo::isMainPlayerType() const { return aoiType == ObjectType::MainPlayer; }
bool ActorVo::isCollectType() const { return aoiType == ObjectType::Collect; }
bool ActorVo::isThingType() const { return aoiType == ObjectType::Trap; }
bool ActorVo::isSummon() const { return aoiType == ObjectType::Summon; }
bool ActorVo::isMonster() const { return aoiType == ObjectType::Monster; }
bool ActorVo::isCarriageCar() const { return aoiType == ObjectType::Car; }
bool ActorVo::isHero() const { return aoiType == ObjectType::Pet; }

// Reading and writing by name share this mapping, so a name added here works for both. selectTime
// is left out and cannot be reached by name.
int64_t ActorVo::Uncommon::*ActorVo::uncommonNamed(const std::string& name) {
  return name == "sp"           ? &Uncommon::sp
         : name == "maxSp"      ? &Uncommon::maxSp
         : name == "petSkin"    ? &Uncommon::petSkin
         : name == "owner_type" ? &Uncommon::owner_type
         : name == "owner_id"   ? &Uncommon::owner_id
                                : nullptr;
}

bool ActorVo::readDeclared(const std::string& name, core::Value& out) const {
  if (const int64_t* f = name == "hp" ? &hp : name == "maxHp" ? &maxHp : nullptr) {
    out = *f;
    return true;
  }
  int64_t Uncommon::*const u = uncommonNamed(name);
  if (!u) return false;
  out = uncommon().*u;
  return true;
}

bool ActorVo::writeDeclared(const std::string& name, const core::Value& v) {
  if (int64_t* f = name == "hp" ? &hp : name == "maxHp" ? &maxHp : nullptr) {
    *f = v.asInt();
    return true;
  }
  int64_t Uncommon::*const u = uncommonNamed(name);
  // Checked before editUncommon(), so an unknown name allocates no block.
  if (!u) return false;
  editUncommon().*u = v.asInt();
  return true;
}
