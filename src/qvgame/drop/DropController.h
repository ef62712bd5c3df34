// Ground drops, as far as their value objects report: a drop whose
// protection ended is offered for pickup (the pickup rules come with the drop
// feature; until then the offer is counted only, and no drop is listed as one
// the main player may pick up).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/base/Runtime.h"

class DropVo;

namespace game {

struct DropController {
  static void addCanGet(DropVo* /*drop*/) { ++offers(); }
  static int64_t& offers() {
    static int64_t n = 0;
    return n;
  }
  using DropList = std::map<int64_t, std::shared_ptr<DropVo>>;
  // The drops the main player may pick up, by drop id.
  static const DropList& getDropDatas() { return core::Runtime::current().get<Drops>().list; }
  static void setDropDatas(DropList list) { core::Runtime::current().get<Drops>().list = std::move(list); }

 private:
  struct Drops {
    DropList list;
  };
};

}  // namespace game
