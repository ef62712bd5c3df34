// What the scene reports to automatic play: the main player's own traps per
// cell, whether it owns a summon, and the boss corpses it may still dig.
// The records live in the runtime, so they are there before the model of
// the module registry is made; the model's reset empties them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "qvgame/mvc/BaseModel.h"

namespace game {

struct AIModelData {
  // "%d_%d" of a cell's column and row -> the main player's traps there.
  std::map<std::string, int> trapData;
  bool haveSum = false;
  // Actor ids of dead bosses the main player may still dig.
  std::set<int64_t> boss;

  static AIModelData& current();
  static std::string cellKey(int gx, int gy);
  void clear();
};

class AIModel : public BaseModel {
  CLIENT_CLASS(AIModel, BaseModel, "qvgame.AI.model.AIModel")

 public:
  void ctor() {}
  // Reset on relogin: no traps, no summon, no corpses.
  void dtor() override { AIModelData::current().clear(); }
};

}  // namespace game
