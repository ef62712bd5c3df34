// The loading feature's model: it keeps nothing of its own.
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class LoadingModel : public BaseModel {
  CLIENT_CLASS(LoadingModel, BaseModel, "qvgame.loading.model.LoadingModel")
};

}  // namespace game
