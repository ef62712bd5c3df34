// The lodge levels the server reports: the player's own, and every player's
// (the player's own included) as last received; with the three cached badges.
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/mvc/BaseModel.h"

namespace game {

class XingXiuModel : public BaseModel {
  CLIENT_CLASS(XingXiuModel, BaseModel, "qvgame.XingXiu.model.XingXiuModel")

 public:
  using Levels = std::map<int64_t, int64_t>;
  void ctor() { dtor(); }
  // Relogin or role change: the levels and the badges go with the role.
  void dtor() override;
  // The own id's levels replace the own map; another player's merge into theirs.
  void setXingXiuData(int64_t uid, bool own, const std::vector<int64_t>& types, const std::vector<int64_t>& levels);
  const Levels& getXingXiuData() const { return lvInfos_; }
  const Levels* getXingXiuPlayerData(int64_t uid) const;
  bool StarUpRed = false, StarEquipRed = false, StarFenJieRed = false;

 private:
  Levels lvInfos_;
  std::map<int64_t, Levels> playerXXInfos_;
};

}  // namespace game
