// The treasure hunt, as far as this client builds it: its storage, a package
// of the inventory the server fills, from which the player takes items into
// the bag (the storage window, opened by the town's storage keeper), and its
// badges: the storage's while it holds anything. The hunt's draws, the
// secret treasure and the heritage hunt are not part of this client, so
// their badges never light and they show no picture or countdown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "qvgame/mvc/BaseController.h"

namespace game {

namespace xunbaoConst {
inline constexpr const char* STORAGE_VIEW = "baozangCangKuView";
inline constexpr int64_t StorageKeeper = 47001;  // the town's storage keeper
inline constexpr int64_t SYS_XUNBAO = 1700, SYS_CHUANSHI = 1704;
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
  // The badges: the treasure hunt, the storage (twice, as two screens ask),
  // the secret treasure and the heritage hunt.
  static bool checkXBRed();
  static bool checkRed_ck();
  static bool checkXB_CkRed() { return checkRed_ck(); }
  static bool checkMbRed() { return false; }
  static bool checkXB_ChuanShi() { return false; }
  // The heritage hunt's main-screen picture while it runs (none), the running
  // secret treasure's picture ("" for none), and its seconds left and end time.
  static std::optional<std::string> getXBMainIcon() { return std::nullopt; }
  static std::string getMiBaoShowImg() { return ""; }
  static std::pair<int64_t, int64_t> getMiBaoLeftTime() { return {0, 0}; }
};

}  // namespace game
