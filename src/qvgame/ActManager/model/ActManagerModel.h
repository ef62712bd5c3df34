// The activity manager's model.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class ActManagerModel : public BaseModel {
  CLIENT_CLASS(ActManagerModel, BaseModel, "qvgame.ActManager.model.ActManagerModel")
};

}  // namespace game
