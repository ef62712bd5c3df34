// SceneTrapVo: a skill's trap lying on a cell; automatic play counts the
// main player's own traps per cell.
#pragma once

#include "qvgame/scene/model/vo/ObjectVo.h"

class SceneTrapVo : public ObjectVo {
  CLIENT_CLASS(SceneTrapVo, ObjectVo, "qvgame.scene.model.vo.SceneTrapVo")

 public:
  void dtor();
  void initByData(const core::Value& data) override;
  int64_t getEffectID() const { return effectID; }
  int64_t getTrapId() const { return trapType; }

  int64_t ownerId = 0, masterId = 0, trapType = 0, effectID = 0;
  bool reported_ = false;

 protected:
  void onCreated(const core::Value&) override;
};
