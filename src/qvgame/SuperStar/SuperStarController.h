// The star envoy's reward: a channel's reward for a code word or activation
// code the player received outside the game. The page shows the channel's
// reward and the account to follow, copies the account's name and sends the
// typed code; the server checks the code and keeps the record of the reward
// taken (key 3 of the take-code record).
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

namespace SuperStarConst {
inline constexpr int64_t StarTitleId = 25;
inline constexpr int64_t TakenKey = 3;     // of the take-code record
inline constexpr int64_t CodeRequest = 3;  // the request type of this page's codes
inline constexpr int Slots = 4;
}  // namespace SuperStarConst

class SuperStarController : public BaseController {
  CLIENT_CLASS(SuperStarController, BaseController, "qvgame.SuperStar.SuperStarController")

 public:
  static SuperStarController* instance();
  void ctor(int) {}
  void dtor() override {}
  // The reward is still to be taken: key 3 of the take-code record 0 or absent.
  static bool checkRewardState();
  // A count of the channel's row: a number, or a text of one; 1 otherwise.
  static int64_t countOf(const core::Value& amount);
};

class TavikReward : public BaseView {
  CLIENT_CLASS(TavikReward, BaseView, "qvgame.SuperStar.view.TavikReward")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/TavikReward.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void send();
  void copy();

 private:
  std::string account_;
};

}  // namespace game
