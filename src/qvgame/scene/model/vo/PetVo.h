// PetVo: a player's combat pet: its look and title from its level's row or
// its skin, its owner, and a step time of its own.
#pragma once

#include "qvgame/scene/model/vo/ActorVo.h"

class PetVo : public ActorVo {
  CLIENT_CLASS(PetVo, ActorVo, "qvgame.scene.model.vo.PetVo")

 public:
  void dtor();
  void init() override;
  void initByData(const core::Value& data) override;
  int64_t getBodyModelId() const;
  std::string getName() const;
  std::string getMasterName() const;
  std::string getNameColor() const;
  bool isMainPet() const override;
  // A new level: adopts its row when that row's look differs from the model shown.
  void setLevel(int64_t level);
  int64_t getMasterId() const { return masterId; }

  core::Value config;
  int64_t masterId = 0;
  int64_t level = 0;
  std::string owner_name, name, masterName;

 protected:
  void onCreated(const core::Value&) override;
  bool readVolume(double& out) const override;

 private:
  // The first row of the skin in use, nil without one.
  core::Value skinRow() const;
};
