// The dragon hill's badge: whether one of the bosses in force may be fought now.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class ShenLongModel : public BaseModel {
  CLIENT_CLASS(ShenLongModel, BaseModel, "qvgame.ShenLong.model.ShenLongModel")
 public:
  void ctor() {}
  void dtor() override { slszRed = false; }
  // Recomputes the badge from the bosses in force.
  void checkSLSZRed();
  bool getSLSZRed() const { return slszRed; }

  bool slszRed = false;
};

}  // namespace game
