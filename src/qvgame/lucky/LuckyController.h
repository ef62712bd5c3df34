// Weapon luck: the worn weapon's luck (0 to 9) is raised by blessing it with
// blessing oil, one request per blessing; the server decides each outcome
// and updates the weapon. The controller keeps the main-screen reminder of
// a weapon without luck and offers the worn weapon to other features.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class LuckyController : public BaseController {
  CLIENT_CLASS(LuckyController, BaseController, "qvgame.lucky.LuckyController")

 public:
  static LuckyController* instance();
  void ctor(int) {}
  void addAllGlobalEventHandler() override;
  void UpdateItem(const core::Value& rec);

  static core::Value getWearWeapon();
  static int64_t luckOf(const core::Value& weapon);
  static int64_t getFirstItemId(int64_t itemType);
  static std::vector<int64_t> getAllItemId(std::optional<int64_t> first = std::nullopt);
  static int64_t oilPrice();
  // Sends one blessing.
  static void send(int64_t oilId, bool autoBuy);
};

}  // namespace game
