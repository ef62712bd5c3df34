// MainPlayerVo: the local player's record, one per login: a PlayerVo that
// keeps the main player data in step with attribute updates, tracks who is
// fighting the player (the attacker list and the short in-combat flag),
// announces its server position, carries the target-switch highlight and
// answers the looks the own character screens show.
//
// It is not registered in the grid when it is made; registerManually() does
// that on each map. Leaving a map tears it down (leave()) without destroying
// it, so the same object is registered again on the next map.
#pragma once

#include <map>
#include <memory>

#include "qvgame/scene/model/vo/PlayerVo.h"

namespace engine {
class Node;
}

class MainPlayerVo : public PlayerVo {
  CLIENT_CLASS(MainPlayerVo, PlayerVo, "qvgame.scene.model.vo.MainPlayerVo")

 public:
  struct Attacker {
    std::weak_ptr<ObjectVo> vo;
    double left = 10;
  };

  void dtor();
  void init() override;

  void setMainPlayerData(const core::Value& data);
  void registerManually();
  // Leaves the map: lifts the block mark and leaves the grid, keeping the record.
  void leave();

  void updateActorProperty(int type, const core::Value& value) override;
  void CheckInPk(int64_t attackerId, const ObjectVo* targetVo, const std::shared_ptr<ObjectVo>& attackerVo);
  void setPkIng();
  bool getPKIng() const { return pking; }
  void setGuildId(int64_t v) override;
  void setBlock(double x, double y) override;
  void setSelectImg(engine::Node* node);
  void setPosition(double x, double y) override;
  void update(double dt) override;
  const std::map<int64_t, Attacker>& getAttrackList() const { return pk_list; }
  core::Point getViewPositon() const;
  int64_t getHorseModelId() const override;
  std::string getHideName() const override { return getName(); }

  // Looks for the own character screens, by the player's display settings.
  bool judge_sj_is_show() const;
  int64_t getViewWingModelId() const;
  int64_t getViewWeaponModelId() const;
  int64_t getViewBodyModelId() const;
  int64_t getViewOtherModelId(int pos, int key) const;

  std::map<int64_t, Attacker> pk_list;
  bool pking = false;

 protected:
  void onCreated(const core::Value&) override;

 private:
  // A display-settings key is shown unless it holds 1.
  bool shown(int key) const;

  VoTimer pkAction_;
  engine::Node* selectImgNode_ = nullptr;
};
