// The dragon seals' cached state: the exchange list (built once a login, an
// empty one looked up again) and the two badges, exchange and decompose.
// A reset (relogin, role change) clears all three, so no role shows
// another's badges.
#pragma once

#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class LongYinModel : public BaseModel {
  CLIENT_CLASS(LongYinModel, BaseModel, "qvgame.LongYin.model.LongYinModel")

 public:
  void ctor() { dtor(); }
  void dtor() override {
    dhConfig_.clear();
    exchangeRed_ = fenjieRed_ = false;
  }
  std::vector<core::Value>& dhConfig() { return dhConfig_; }
  bool exchangeRed() const { return exchangeRed_; }
  bool fenjieRed() const { return fenjieRed_; }
  void setExchangeRed(bool on) { exchangeRed_ = on; }
  void setFenJieRed(bool on) { fenjieRed_ = on; }

 private:
  std::vector<core::Value> dhConfig_;
  bool exchangeRed_ = false, fenjieRed_ = false;
};

}  // namespace game
