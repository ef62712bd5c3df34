// ExitVo: a map exit, made on map entry from the scene's exit row; its cell
// and name come from the exit record.
#pragma once

#include "qvgame/scene/model/vo/ObjectVo.h"

class ExitVo : public ObjectVo {
  CLIENT_CLASS(ExitVo, ObjectVo, "qvgame.scene.model.vo.ExitVo")

 public:
  // The record: {sceneId, gridOffsetY, configId}.
  void initByData(const core::Value& data) override;
  int64_t getConfigId() const { return configId; }
  int64_t getObjId() const { return configId; }
  const core::Value& getConfig() const { return exitRecord; }
  std::string getName() const { return exitRecord.get("name").toText(); }

  int64_t configId = 0;
  int64_t sceneId = 0;
  core::Value exitRecord;

 protected:
  void onCreated(const core::Value&) override;
};
