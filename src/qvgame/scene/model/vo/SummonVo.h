// SummonVo: a creature called by a skill, or a clone of a player (a summon
// whose message carries a name), with its owner and its summon row.
#pragma once

#include "qvgame/scene/model/vo/ActorVo.h"

class SummonVo : public ActorVo {
  CLIENT_CLASS(SummonVo, ActorVo, "qvgame.scene.model.vo.SummonVo")

 public:
  void dtor();
  void init() override;
  void initByData(const core::Value& data) override;
  void reloadConfig();
  const core::Value& getConfig() const { return configData; }
  int64_t getModelId() const { return configData.get("look").asInt(); }
  int64_t getLevel() const { return level; }
  int getInitDir() const override { return dir; }
  bool isMainSummon() const override;
  bool canAttackSummon() const;
  std::string getName() const;
  bool isBoss() const override { return false; }

  int64_t summon_type = 0, level = 0, owner_id = 0, masterId = 0;
  std::string owner_name, name;
  bool isFenSheng = false;
  core::Value configData;

 protected:
  void onCreated(const core::Value&) override;
};
