// The daily dungeons' model: it keeps nothing of its own.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class RiChangFuBenModel : public BaseModel {
  CLIENT_CLASS(RiChangFuBenModel, BaseModel, "qvgame.RiChangFuBen.model.RiChangFuBenModel")
};

}  // namespace game
