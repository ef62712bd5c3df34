/*
 * Fills a pet from its record and its level's PetTypeData row, then answers its look, names and
 * colour from that row or from the skin in use. The base reads the record first (initByData),
 * which loads the row and the owner, and then onCreated enters the pet in the grid. setLevel later
 * swaps the row and announces it.
 */
#include "qvgame/scene/model/vo/PetVo.h"

#include "config/SceneTables.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"

using namespace ObjectConsts;

void PetVo::init() {
  ActorVo::init();
  config = core::Value();
  masterId = 0;
  masterName.clear();
}

void PetVo::initByData(const core::Value& data) {
  ActorVo::initByData(data);
  level = data.get("level").asInt();
  config = ConfigManager::getShippedConfig("PetTypeData", level);
  masterId = data.get("owner_id").asInt();
  owner_name = data.get("owner_name").asString();
  name = data.get("name").asString();
  // Needs config and owner_name set above: a row named Wolf and an owner Ann give Wolf(Ann).
  masterName = config.get("name").toText() + "(" + owner_name + ")";
  speed = BattleConsts::ROLE_FAST_MOVE_SPEED + 0.05;
}

void PetVo::onCreated(const core::Value&) { registerToAoi(ObjectType::Pet); }

void PetVo::dtor() { game::SceneHooks::petGone()(id, getHp()); }

core::Value PetVo::skinRow() const {
  if (getPetSkin() == 0) return {};
  return ConfigManager::getShippedConfig("PetSkinData", getPetSkin()).get(1);
}

int64_t PetVo::getBodyModelId() const {
  // No skin, or a skin without a row, falls through to the level row's look.
  if (core::Value s = skinRow(); s.isTable()) return s.get("skin_id").asInt();
  return config.get("look").asInt();
}

std::string PetVo::getName() const {
  if (getPetSkin() != 0) return skinRow().get("pet_name").toText();
  return name;
}

std::string PetVo::getMasterName() const {
  if (getPetSkin() != 0)
    return "[" + game::SceneHooks::petSoulPrefix()(masterId) + "]" + skinRow().get("pet_name").toText() + "(" +
           owner_name + ")";
  return game::SceneHooks::petName()(masterId, masterName);
}

std::string PetVo::getNameColor() const {
  const core::Value c = config.get("name_color");
  return c.isNil() ? "#3300FF" : c.toText();
}

bool PetVo::isMainPet() const { return masterId == game::MainPlayData::instance().playerId; }

bool PetVo::readVolume(double& out) const {
  out = PetVolume * BattleConsts::GRID_LENGTH;
  return true;
}

void PetVo::setLevel(int64_t lv) {
  core::Value row = ConfigManager::getShippedConfig("PetTypeData", lv);
  // A missing row or an unchanged look leaves level, config and masterName as they were, without
  // an event. The comparison is with the model shown, so under a skin the skin's id counts.
  if (!row.isTable() || row.get("look").asInt() == getBodyModelId()) return;
  level = lv;
  config = row;
  masterName = row.get("name").toText() + "(" + owner_name + ")";
  dispatchEvent(Events::LevelChange);
}
