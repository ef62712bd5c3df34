/*
 * Fills a summon from its server message and picks its display record: a clone gets a small table
 * built here, a called creature its row by type and level. initByData sets the clone flag before
 * it reports the summon or loads the record, because both depend on it.
 */
#include "qvgame/scene/model/vo/SummonVo.h"

#include "qvgame/scene/subcontroller/TargetController.h"

#include "config/SceneTables.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

using namespace ObjectConsts;

void SummonVo::init() {
  ActorVo::init();
  summon_type = level = 0;
  owner_name.clear();
}

void SummonVo::initByData(const core::Value& data) {
  ActorVo::initByData(data);
  summon_type = data.get("summon_type").asInt();
  level = data.get("level").asInt();
  owner_name = data.get("owner_name").asString();
  owner_id = masterId = data.get("owner_id").asInt();
  isFenSheng = !data.get("name").isNil();
  name = data.get("name").toText();
  if (!isFenSheng) game::SceneHooks::summonAdded()(owner_id);
  reloadConfig();
}

void SummonVo::onCreated(const core::Value&) { registerToAoi(ObjectType::Summon); }

// Pairs with the summonAdded call in initByData: clones are reported in neither.
void SummonVo::dtor() {
  if (!isFenSheng) game::SceneHooks::summonRemoved()(owner_id);
}

void SummonVo::reloadConfig() {
  if (isFenSheng)
    configData = core::Value::table({{"name", name}, {"look", 2019961}});
  else
    configData = ConfigManager::getSummonTypeData(summon_type, level > 0 ? level : 1);
}

bool SummonVo::isMainSummon() const { return owner_id == game::MainPlayData::instance().playerId; }

// The summon rule lives with the other attack rules.
bool SummonVo::canAttackSummon() const { return game::TargetController::canAttackSummon(this); }

// Owner "A" and record name "B" give "A的B"; the name is empty on the maps listed in HIDE_SCENE.
std::string SummonVo::getName() const {
  if (HIDE_SCENE().count(game::MainPlayData::instance().mapId)) return "";
  return owner_name + "的" + configData.get("name").toText();
}
