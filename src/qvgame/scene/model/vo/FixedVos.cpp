// The value objects of things that stand on one cell and never walk: exits,
// map effects, traps and interactive objects.
#include "config/SceneTables.h"
#include "core/managers/ConfigManager.h"
#include "platform/base/Error.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/SceneEffectVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"

using namespace ObjectConsts;

// --- SceneEffectVo ---

void SceneEffectVo::onCreated(const core::Value&) { registerToAoi(ObjectType::SceneEffect); }

// --- ExitVo ---

void ExitVo::initByData(const core::Value& data) {
  configId = data.get("configId").asInt();
  sceneId = data.get("sceneId").asInt();
  // With configId 2, a table of non-zero size answers its entry 2, while one of size 0 is itself
  // taken as the record.
  core::Value row = ConfigManager::getMapExit(sceneId);
  // A list of exits, or one bare exit record whatever the number.
  exitRecord = row.isTable() && row.size() > 0 ? row.get(configId) : row;
  // The cell comes from the exit record, not from the caller's data, which supplies only the two
  // ids.
  core::Value record = core::Value::table({{"pos_x", exitRecord.get("posx")}, {"pos_y", exitRecord.get("posy")}});
  ObjectVo::initByData(record);
}

void ExitVo::onCreated(const core::Value&) { registerToAoi(ObjectType::Exit); }

// --- SceneTrapVo ---

void SceneTrapVo::initByData(const core::Value& data) {
  // The base call comes first because the report to trapAdded below needs the position.
  ObjectVo::initByData(data);
  ownerId = masterId = data.get("owner_id").asInt();
  trapType = data.get("type").asInt();
  core::Value row = ConfigManager::getShippedConfig("TrapTypeData", trapType);
  // Checked before trapAdded is called, so a type without a row is raised before this record has
  // been reported.
  if (!row.isTable()) platform::raise("trap type " + std::to_string(trapType) + " has no row");
  effectID = row.get("look").asInt();
  game::SceneHooks::trapAdded()(ownerId, sposx, sposy);
  reported_ = true;
}

void SceneTrapVo::onCreated(const core::Value&) { registerToAoi(ObjectType::Trap); }

// Sends the counterpart of trapAdded, and only if that report was made. Owner and cell are read
// again here, so they must still hold the values reported then. Clearing the flag keeps a second
// call from reporting twice.
void SceneTrapVo::dtor() {
  if (reported_) game::SceneHooks::trapRemoved()(ownerId, sposx, sposy);
  reported_ = false;
}

// --- InteractiveVo ---

void InteractiveVo::initByData(const core::Value& in) {
  const int64_t type = in.get("type").asInt();
  // The type row is looked up before any member changes, so an unknown type is raised with the
  // object still as it was.
  core::Value typeRow = ConfigManager::getShippedConfig("InteractiveTypeData", type);
  if (!typeRow.isTable()) platform::raise("interactive type " + std::to_string(type) + " has no row");
  // An object of type 1020002 is placed one cell further along y than its record says: pos_y 10
  // becomes 11.
  core::Value data = core::Value::table({{"role_id", in.get("mapinteractive_id")},
                                         {"pos_x", in.get("pos_x")},
                                         {"pos_y", in.get("pos_y").asInt() + (type == 1020002 ? 1 : 0)}});
  ObjectVo::initByData(data);
  mapinteractive_id = in.get("mapinteractive_id").asInt();
  configID = type;
  timeout = in.get("timeout").asInt();
  ownerType = in.get("ownerType").asInt();
  idOwner = in.get("idOwner").asInt();
  nameOwner = in.get("nameOwner").toText();
  typeRecord = typeRow;
  realType = int(typeRow.get("type").asInt());
  look = typeRow.get("look").asInt();
  gathererId = 0;
  gatherName.clear();
}

void InteractiveVo::onCreated(const core::Value&) { registerToAoi(ObjectType::Interactive); }

// The throne's name is not in its type row: holder and id come from the activity data of the
// palace map, and a missing holder is shown as "无主" (no owner). Other kinds answer 0 as the second
// value.
std::pair<std::string, int64_t> InteractiveVo::getName() const {
  if (realType != MAPINTERACTIVE_TYPE_THRONE) return {typeRecord.get("name").toText(), 0};
  core::Value act = game::SceneHooks::activityData()(game::FeatureConsts::kPalaceMap);
  core::Value holder = act.get("StrValues").get(1);
  return {holder.isNil() ? "无主" : holder.toText(), act.get("InitValues").get(3).asInt()};
}

// A timeout in the record counts only for tombstones and mineral slots; other kinds answer 0
// whatever was sent.
int64_t InteractiveVo::getTimeout() const { return isMubei() || isKG() ? timeout : 0; }

// Reads the row instead of the look member, which is already a plain number and cannot tell that
// the field was missing.
int64_t InteractiveVo::getBodyModelID() const {
  const core::Value l = typeRecord.get("look");
  return l.isNil() ? 99999 : l.asInt();
}

// These tests go by realType, the kind given in the type row, not by configID, so several types
// can share one kind.
bool InteractiveVo::isOnActive() const { return MAPINTERACTIVE_CLICK().count(realType) != 0; }
bool InteractiveVo::isMubei() const { return realType == MAPINTERACTIVE_TYPE_TOMBSTONE; }
bool InteractiveVo::isKG() const { return realType == MAPINTERACTIVE_TYPE_MINERAL; }
bool InteractiveVo::isDrop() const { return realType == MAPINTERACTIVE_TYPE_CHAMPIONSHIP; }
bool InteractiveVo::isExit() const { return realType == MAPINTERACTIVE_TYPE_TRANS; }

// One gatherer is kept at a time: another player replaces the earlier one, while a repeat from the
// same player changes nothing, not even the name.
void InteractiveVo::add_flag(int64_t playerId, const std::string& n) {
  if (gathererId == playerId) return;
  gathererId = playerId;
  gatherName = n;
}

// Only the current gatherer can be removed. If player 7 has taken over from player 5, a late
// removal for 5 leaves 7 in place.
void InteractiveVo::remove_falg(int64_t playerId, const std::string&) {
  if (gathererId != playerId) return;
  gathererId = 0;
  gatherName.clear();
}
