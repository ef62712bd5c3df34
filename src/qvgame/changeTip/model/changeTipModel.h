// The popup keeps its queue on the controller: the model exists because every
// feature has one.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class changeTipModel : public BaseModel {
  CLIENT_CLASS(changeTipModel, BaseModel, "qvgame.changeTip.model.changeTipModel")

 public:
  void ctor() {}
  void dtor() override {}
};

}  // namespace game
