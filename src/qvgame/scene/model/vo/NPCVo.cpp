#include "qvgame/scene/model/vo/NPCVo.h"

#include "config/SceneTables.h"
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

void NPCVo::reloadConfig() {
  configData = ConfigManager::getNpc(configId);
  if (!configData.isTable()) configData = ConfigManager::getNpc(10101);
}
