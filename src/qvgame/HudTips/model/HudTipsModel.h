// The HUD tips feature keeps no data of its own: the model exists because
// every feature has one.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class HudTipsModel : public BaseModel {
  CLIENT_CLASS(HudTipsModel, BaseModel, "qvgame.HudTips.model.HudTipsModel")

 public:
  void ctor() {}
  void dtor() override {}
};

}  // namespace game
