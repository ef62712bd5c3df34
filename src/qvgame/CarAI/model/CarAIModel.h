// The escort-cart AI keeps no data of its own beyond its controller's.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class CarAIModel : public BaseModel {
  CLIENT_CLASS(CarAIModel, BaseModel, "qvgame.CarAI.model.CarAIModel")

 public:
  void ctor() {}
};

}  // namespace game
