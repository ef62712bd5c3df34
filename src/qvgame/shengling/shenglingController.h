// The holy spirits. The server keeps who holds which spirit in a
// server-wide record; the windows read it as it is, so the controller and
// its model keep nothing.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class shenglingModel : public BaseModel {
  CLIENT_CLASS(shenglingModel, BaseModel, "qvgame.shengling.model.shenglingModel")

 public:
  void ctor() {}
};

class shenglingController : public BaseController {
  CLIENT_CLASS(shenglingController, BaseController, "qvgame.shengling.shenglingController")

 public:
  static shenglingController* instance();
  void ctor(int);
  void shengling_info(const core::NetMessage&) {}

  // What the record says of spirit n (1 to 6).
  struct Spirit {
    int64_t holder = 0, level = 1, server = 1;
    std::string name;
  };
  static Spirit spirit(int64_t n);
  // "S.<server><name>" for a holder, "虚位以待" for a vacant spirit.
  static std::string holderText(const Spirit& s);
};

}  // namespace game
