// The ingot phantom keeps no growth data of its own: its state is the
// server's (the phantom level attribute and two module records).
#pragma once

#include "qvgame/mvc/BaseModel.h"

namespace game {

class YuanBaoHuanLingModel : public BaseModel {
  CLIENT_CLASS(YuanBaoHuanLingModel, BaseModel, "qvgame.YuanBaoHuanLing.model.YuanBaoHuanLingModel")

 public:
  void ctor() {}
  void dtor() override {}
};

}  // namespace game
