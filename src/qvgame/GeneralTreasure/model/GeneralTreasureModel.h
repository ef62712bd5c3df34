// The treasure lottery keeps no state of its own: the server's record holds
// the openings and the claimed stages.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class GeneralTreasureModel : public BaseModel {
  CLIENT_CLASS(GeneralTreasureModel, BaseModel, "qvgame.GeneralTreasure.model.GeneralTreasureModel")

 public:
  void ctor() {}
};

}  // namespace game
