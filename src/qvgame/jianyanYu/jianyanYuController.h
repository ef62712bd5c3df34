// The experience jades: bag items that store experience, cashed in when
// full. Uses a day are 10 plus the VIP bonus (the super jade is not held to
// them); the window shows the two top grades, and a main-screen tip icon
// points at a full top jade. Everything is read from the bag, the module
// record and the tables each time.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace jianyanYuConst {
inline constexpr int64_t MaxUseCount = 10;
inline constexpr int64_t kSuper = 5043005, kTop = 5043004;
}  // namespace jianyanYuConst

class jianyanYuController : public BaseController {
  CLIENT_CLASS(jianyanYuController, BaseController, "qvgame.jianyanYu.jianyanYuController")

 public:
  static jianyanYuController* instance();
  void ctor(int) {}
  void addAllGlobalEventHandler() override;
  void onPlayerData(const core::Value& e);
  void onItem(const core::Value& e);
  void onRecord(const core::Value& e);

  // Uses left today and the daily total.
  static std::pair<int64_t, int64_t> getItemUseCnt();
  static void openJYYView(int64_t itemType);
  static bool checkIsCanOpenView(int64_t itemType);
  static int64_t getFullItemExp(int64_t itemType);
  static std::vector<int64_t> getFullExpItemId(int64_t itemType);
  static std::pair<int64_t, int64_t> getFullExpItemNum(int64_t itemType);
  static std::optional<int64_t> getCanShowItemType();
  static void checkCanAddIcon();
  // "1d5y", "25w" or the number itself.
  static std::string FormatBigNum(int64_t exp);
  // The short form as the window writes it: the picture font's letters read
  // as text ("d" the point, "y" 亿, "w" 万), so "1d5y" shows as "1.5亿".
  static std::string shownBigNum(int64_t exp);
};

}  // namespace game
