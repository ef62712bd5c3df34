// The treasure hunt, as far as this client builds it: its storage, a package
// of the inventory the server fills, from which the player takes items into
// the bag (the storage window, opened by the town's storage keeper).
#pragma once

#include <cstdint>

#include "qvgame/mvc/BaseController.h"

namespace game {

namespace xunbaoConst {
inline constexpr const char* STORAGE_VIEW = "baozangCangKuView";
inline constexpr int64_t StorageKeeper = 47001;  // the town's storage keeper
}  // namespace xunbaoConst

class xunbaoController : public BaseController {
  CLIENT_CLASS(xunbaoController, BaseController, "qvgame.xunbao.xunbaoController")

 public:
  static xunbaoController* instance();
  void ctor(int) {}
  void dtor() override {}
  // Asks the server to move a storage item into the bag; the move comes back
  // as the inventory's item synchronisation. A full bag is told at once.
  static void send_treasure_storage_get(int64_t itemId);
};

}  // namespace game
