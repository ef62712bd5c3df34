// The castle siege keeps no state of its own in a model: its state is the
// server's records, which the controller reads.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class shachengModel : public BaseModel {
  CLIENT_CLASS(shachengModel, BaseModel, "qvgame.shacheng.model.shachengModel")
 public:
  void ctor() {}
  void dtor() override {}
};

}  // namespace game
