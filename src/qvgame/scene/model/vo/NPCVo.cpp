#include "qvgame/scene/model/vo/NPCVo.h"

#include "config/SceneTables.h"
#include "qvgame/scene/model/RecentRows.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/RecordKeys.h"

void NPCVo::initByData(const core::Value& data) { initByFields(RecordKeys::KnownFields(data)); }

void NPCVo::initByFields(const RecordKeys::KnownFields& fields) {
  ObjectVo::readRecord(fields);
  configId = fields.intAt(RecordKeys::kNpcType);
  reloadConfig();
}

void NPCVo::onCreated(const core::Value&) {
  // Registration also sets the NPC's block where the map lets NPCs block.
  registerToAoi(ObjectConsts::ObjectType::Npc);
}

namespace {
// The NPC table's rows of the NPC types met lately. It keeps no table alive:
// it reads one only while the loaded tables stand as they were.
thread_local RecentRows npcRows("NpcData");

core::Value npcRow(int64_t id) {
  return npcRows.row(id, [id] { return ConfigManager::getNpc(id); });
}
}  // namespace

void NPCVo::reloadConfig() {
  // A row met lately is copied from its place, without a value in between.
  if (const core::Value* row = npcRows.find(configId)) {
    configData = *row;
    return;
  }
  configData = npcRow(configId);
  if (!configData.isTable()) configData = npcRow(10101);
}
