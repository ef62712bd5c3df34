// What the official rank keeps of the server's state: the own record of the
// last officer_info, the levels of the players seen, and the task records
// rebuilt from module data.
#pragma once

#include <cstdint>
#include <map>

#include "core/base/Value.h"
#include "qvgame/GuanZhi/GuanZhiRules.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class GuanZhiModel : public BaseModel {
  CLIENT_CLASS(GuanZhiModel, BaseModel, "qvgame.GuanZhi.model.GuanZhiModel")

 public:
  void ctor() { dtor(); }
  void dtor() override {
    guanzhiData = core::Value();
    otherPlayerLevel.clear();
    officer_task_info.clear();
  }
  // Fields owner_id, level, feat, seal_type; nil before the first record.
  core::Value guanzhiData;
  std::map<int64_t, int64_t> otherPlayerLevel;
  std::map<int64_t, GuanZhiRules::Task> officer_task_info;
};

}  // namespace game
