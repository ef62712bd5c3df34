#pragma once

#include "qvgame/scene/model/vo/ObjectVo.h"

// MoveableVo: an object that walks: the time one grid step takes and its
// modifiers (seconds per step, not a velocity).
class MoveableVo : public ObjectVo {
  CLIENT_CLASS(MoveableVo, ObjectVo, "qvgame.scene.model.vo.MoveableVo")

 public:
  void init() override;
  void initByData(const core::Value& data) override;
  void role_static_info(const core::Value& record) override;
  void changeMoveAdd(const StatusVo& record, int flag) override;
  virtual double getSpeed() const { return speed + (getInSpeed() + getDesSpeed() - addSpeed) * speed; }
  virtual void setSpeed(double s) { speed = s; }

  double speed = 0;
  double addSpeed = 0;

 protected:
  void readRecord(const RecordKeys::KnownFields& fields);
};
