// The god equipment's kept state: the last sz_info record and the real
// slots for which the player holds a hot-blood piece, worn or in the bag.
// A reset (relogin, role change) empties both.
#pragma once

#include <cstdint>
#include <set>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class ShenZhuangModel : public BaseModel {
  CLIENT_CLASS(ShenZhuangModel, BaseModel, "qvgame.ShenZhuang.model.ShenZhuangModel")

 public:
  void ctor() { dtor(); }
  void dtor() override {
    szData_ = core::Value::table();
    havaRX_.clear();
    setComplete_ = false;
  }
  void setSZData(const core::Value& v) { szData_ = v; }
  const core::Value& getSZData() const { return szData_; }
  std::set<int64_t>& havaRX() { return havaRX_; }
  const std::set<int64_t>& havaRX() const { return havaRX_; }
  // Whether the ten-piece hot-blood set was complete when last looked at.
  bool setComplete_ = false;

 private:
  core::Value szData_ = core::Value::table();
  std::set<int64_t> havaRX_;
};

}  // namespace game
