// CarVo: an escort cart, kept by its owner; it walks at a fixed step time
// that statuses do not change.
#pragma once

#include "qvgame/scene/model/vo/ActorVo.h"

class CarVo : public ActorVo {
  CLIENT_CLASS(CarVo, ActorVo, "qvgame.scene.model.vo.CarVo")

 public:
  void initByData(const core::Value& data) override;
  void setSpeed(double) override;
  double getSpeed() const override { return speed; }
  int64_t getBodyModelId() const;
  static int64_t getCarModeId(std::optional<int64_t> level);
  bool isMainCar() const;
  // The id isMainCar() compares with the main player's to tell the own cart from others.
  int64_t getMasterId() const { return masterId; }
  const std::string& getMasterName() const { return masterName; }
  const std::string& getName() const { return name; }
  bool isCarVo() const { return true; }
  // The 1 for an unset level agrees with getCarModeId(), which gives an empty grade the model of
  // grade 1.
  int64_t getLevel() const { return level.value_or(1); }
  int64_t getLevel2() const { return 0; }
  std::string getHeadIcon() const { return "ui/bossHead/1_2_head.png"; }

  int64_t masterId = 0;
  std::string masterName, name;
  // Filled by writeDeclared(). It stays optional so that readDeclared() can tell a level never
  // written from a real one.
  std::optional<int64_t> level;

 protected:
  void onCreated(const core::Value&) override;
  // Only "level" is handled at this class; other names go on to ActorVo, whose answer is returned
  // unchanged.
  bool readDeclared(const std::string& n, core::Value& out) const override;
  bool writeDeclared(const std::string& n, const core::Value& v) override;
};
