/*
 * Fills an escort cart from its record, enters it in the grid as a car and picks its body model by
 * grade: the player's own cart takes the grade the escort hook reports, others use their own
 * level.
 */
#include "qvgame/scene/model/vo/CarVo.h"

#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/SceneHooks.h"

void CarVo::initByData(const core::Value& data) {
  ActorVo::initByData(data);
  masterId = data.get("owner_id").asInt();
  masterName = data.get("owner_name").asString();
  name = data.get("name").asString();
  setSpeed(0);
}

void CarVo::onCreated(const core::Value&) { registerToAoi(ObjectConsts::ObjectType::Car); }

// The argument is ignored, so even the 0 from initByData gives four times ROLE_FAST_MOVE_SPEED.
void CarVo::setSpeed(double) { speed = 4 * BattleConsts::ROLE_FAST_MOVE_SPEED; }

// Grades 1 to 5 give 1168 to 1172, so grade 3 gives 1170; no grade, or one outside that range,
// gives 1168.
int64_t CarVo::getCarModeId(std::optional<int64_t> lv) {
  if (lv && *lv >= 1 && *lv <= 5) return 1167 + *lv;
  return 1168;
}

bool CarVo::isMainCar() const { return masterId == game::MainPlayData::instance().playerId; }

int64_t CarVo::getBodyModelId() const {
  if (isMainCar()) {
    core::Value accepted = game::SceneHooks::escortedCartGrade()();
    return getCarModeId(accepted.isNumber() ? std::optional<int64_t>(accepted.asInt()) : std::nullopt);
  }
  return getCarModeId(level);
}

// An unset level is answered as nil, not as the 1 that getLevel() gives.
bool CarVo::readDeclared(const std::string& n, core::Value& out) const {
  if (n != "level") return ActorVo::readDeclared(n, out);
  out = level ? core::Value(*level) : core::Value();
  return true;
}

bool CarVo::writeDeclared(const std::string& n, const core::Value& v) {
  if (n != "level") return ActorVo::writeDeclared(n, v);
  level = v.asInt();
  return true;
}
