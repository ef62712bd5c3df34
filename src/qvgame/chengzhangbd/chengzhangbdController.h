// The growth guide: six goal pages (level, premium currency, equipment,
// power, skills, coins), each a list of ways with a star rating and a button
// that follows the way's jump link. No server messages, no state of its own.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class chengzhangbdModel : public BaseModel {
  CLIENT_CLASS(chengzhangbdModel, BaseModel, "qvgame.chengzhangbd.model.chengzhangbdModel")
};

class chengzhangbdController : public BaseController {
  CLIENT_CLASS(chengzhangbdController, BaseController, "qvgame.chengzhangbd.chengzhangbdController")
 public:
  static chengzhangbdController* instance();
  void ctor(int) {}
  void dtor() override {}
  // The ways of a page (1-6), unfiltered; nil for a page the table lacks.
  static core::Value getCurPageConf(int64_t page);
  // The number of pages the table holds.
  static int64_t pageCount();
};

}  // namespace game
