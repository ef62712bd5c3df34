// What the server told of the spirit stoves (one record per stove type) and
// of the soul bones of every player it reported.
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/mvc/BaseModel.h"

namespace game {

struct StoveRecord {
  int64_t type = 0, level = 0, data = 0;
  int64_t jieLevel = 0, curLevel = 0;  // stage and star of the level
};

class ShenluModel : public BaseModel {
  CLIENT_CLASS(ShenluModel, BaseModel, "qvgame.shenlu.model.ShenluModel")

 public:
  void ctor() {}
  void dtor() override {
    shenluData.clear();
    hunguInfo.clear();
  }
  std::map<int64_t, StoveRecord> shenluData;                   // stove type -> record
  std::map<int64_t, std::map<int64_t, int64_t>> hunguInfo;     // player -> bone type -> level
};

}  // namespace game
