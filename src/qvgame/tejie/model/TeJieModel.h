// What the server told of the special rings: the level of each of the seven
// (0 until it is raised, and again after a relogin or a role change).
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/mvc/BaseModel.h"
#include "qvgame/tejie/constData/TeJieConst.h"

namespace game {

class TeJieModel : public BaseModel {
  CLIENT_CLASS(TeJieModel, BaseModel, "qvgame.tejie.model.TeJieModel")

 public:
  void ctor() { reset(); }
  void dtor() override { reset(); }
  std::map<int64_t, int64_t> TeJieData;  // ring -> level

 private:
  void reset() {
    TeJieData.clear();
    for (int64_t ring = 1; ring <= TeJieConst::kRings; ++ring) TeJieData[ring] = 0;
  }
};

}  // namespace game
