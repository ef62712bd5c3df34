// SceneEffectVo: a looping effect placed on one cell of the map (safe-zone
// marks and the map's own effects), id 0.
#pragma once

#include "qvgame/scene/model/vo/ObjectVo.h"

class SceneEffectVo : public ObjectVo {
  CLIENT_CLASS(SceneEffectVo, ObjectVo, "qvgame.scene.model.vo.SceneEffectVo")

 public:
  void initByData(const core::Value& data) override {
    ObjectVo::initByData(data);
    effectID = data.get("effectID").asInt();
  }
  int64_t getEffectID() const { return effectID; }

  int64_t effectID = 0;

 protected:
  void onCreated(const core::Value&) override;
};
