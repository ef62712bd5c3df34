// The inner-power jades: bag items that fill with inner-power experience and,
// once full, give it up one at a time in the jade window. Everything is read
// from the bag at the time of asking.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

// The jade window, told to show its type again after a bag change.
struct JadeWindow {
  virtual ~JadeWindow() = default;
  virtual void showType(std::optional<int64_t> type) = 0;
};

class neigongyuController : public BaseController {
  CLIENT_CLASS(neigongyuController, BaseController, "qvgame.neigongyu.neigongyuController")

 public:
  static neigongyuController* instance();
  void ctor(int);

  // The highest jade type with a full jade; nothing when none.
  static std::optional<int64_t> getCanShowItemtype();
  // {full jades, all jades} of a type.
  static std::pair<int64_t, int64_t> getFullSpirtExpItemNum(int64_t type);
  static std::vector<int64_t> getFullExpItemId(int64_t type);
  // The capacity when a jade of that type is full, else 0.
  static int64_t getFullItemExp(int64_t type);
  static bool isFull(const core::Value& record);
  // The inventory's use of a full jade opens the window on its type.
  static void openNeiGongYuView(const core::Value& record);
  // The main-screen bubble: the highest type with a full jade, no other.
  void showNGYBubble();

 private:
  void onBagSynchroEnd(const core::Value& package);
  void onUpdateItem(const core::Value& e);
};

}  // namespace game
