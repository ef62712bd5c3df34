// The artifacts the server reported for the player: type -> level and step.
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/mvc/BaseModel.h"

namespace game {

struct ArtifactState {
  int64_t level = 0, step = 0;
};

class shenqiModel : public BaseModel {
  CLIENT_CLASS(shenqiModel, BaseModel, "qvgame.shenqi.model.shenqiModel")

 public:
  void ctor() {}
  void dtor() override { artifact_info.clear(); }
  // Takes the levels the server lists (types it leaves out keep theirs: the
  // record is the martial souls' artifact message, which reports what changed).
  void setLevels(const std::map<int64_t, int64_t>& levels);
  // Rebuilds every step from the server's steps (types left out read step 0).
  void setSteps(const std::map<int64_t, int64_t>& steps);
  int64_t getCurLevel(int64_t type) const;
  int64_t getCurStep(int64_t type) const;
  std::map<int64_t, ArtifactState> artifact_info;
};

}  // namespace game
