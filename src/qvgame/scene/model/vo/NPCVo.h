// NPCVo: a non-player character standing on the map, with its NPC row (the
// row of NPC 10101 for an id the table lacks; the id itself is kept).
#pragma once

#include "qvgame/scene/model/vo/ObjectVo.h"

class NPCVo : public ObjectVo {
  CLIENT_CLASS(NPCVo, ObjectVo, "qvgame.scene.model.vo.NPCVo")

 public:
  // A constructor of its own spares create() zeroing the object before its
  // members are set.
  NPCVo() {}
  void initByData(const core::Value& data) override;
  void reloadConfig();
  int64_t getConfigId() const { return configId; }
  int64_t getObjId() const { return configId; }
  int64_t getModelId() const { return configData.get("look").asInt(); }
  int64_t getWeaponModelId() const { return configData.get("look2").asInt(); }
  std::string getName() const { return configData.get("name").toText(); }
  const core::Value& getConfig() const { return configData; }

  int64_t configId = 0;
  core::Value configData;

 protected:
  void initByFields(const RecordKeys::KnownFields& fields) override;
  void onCreated(const core::Value&) override;
};
