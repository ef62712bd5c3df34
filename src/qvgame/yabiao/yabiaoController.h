// The escort: the escort record the server keeps (module data of the
// carriage type), the requests of the escort's operations and the result
// window. Taking a cart opens the escort panel through the instance
// controller; the scene's carts and the cart's automatic route read the
// record through the static members, which answer "none" while there is no
// record.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace yabiaoConst {
// Keys of the escort record.
inline constexpr int Module_Key_AcceptLevel = 1;  // the grade of the cart taken
inline constexpr int Module_Key_CurCarLevel = 2;  // the cart's grade now
inline constexpr int Module_Key_EndTime = 3;      // server stamp at which the escort's time is up
inline constexpr int Module_Key_Fly = 4;          // server stamp until which flying to the cart cools down
inline constexpr int Module_Key_Hide = 5;         // 1 once the cart was hidden
inline constexpr int Module_Key_CurCarId = 6;     // the escorted cart's actor, 0 none
inline constexpr int Module_Key_CurHp = 7;        // the cart's health, 0 full
inline constexpr int Module_Key_Insured = 8;      // 1 with insurance bought
inline constexpr int Module_Key_Robbed = 9;       // 1 once another player took the cart
inline constexpr int Module_Key_GaveUp = 10;      // 1 once the player gave the escort up
inline constexpr int Module_Key_leftYaBiaoCnt = 11;  // escorts left today, as the master last told
// Escorts a player may take a day.
inline constexpr int64_t Max_YaBiaoCnt = 3;
// Operations of convoy_carriage.
inline constexpr int64_t Send_Key_FlyToCar = 1;
inline constexpr int64_t Send_Key_CallForHelp = 2;
inline constexpr int64_t Send_Key_Hide = 3;
inline constexpr int64_t Send_Key_Giveup = 4;
// A cart's full health.
inline constexpr int64_t CarHp = 300;
// The NPC that takes the escort in.
inline constexpr int64_t Commit_Miss_NpcId = 10252;
}  // namespace yabiaoConst

class yabiaoController : public BaseController {
  CLIENT_CLASS(yabiaoController, BaseController, "qvgame.yabiao.yabiaoController")

 public:
  static yabiaoController* instance();

  // A value of the escort record; nil while there is none.
  static core::Value getModuleData(int key);
  static bool hasBuyInsurance();
  static bool isRobedByOther();
  static bool isGiveUpMiss();
  // The escorted cart's actor id, 0 when no cart is escorted.
  static int64_t isCarrigingCar();
  // Escorts left today; nothing until the server has told the count.
  static std::optional<int64_t> leftToday();
  // Whether the escort runs now: it has no hours of its own, so all day.
  static bool isActivityTime() { return true; }
  struct Award {
    std::string name;
    int64_t amount = 0;
    // Its kind among the awards (1 coins, 7 experience), for its icon and tip.
    int64_t type = 0;
  };
  // What handing in a cart of that grade gives (0 counts as 1).
  static std::vector<Award> getYaBiaoCanAward(int64_t grade);
  // The escort's result: what the cart of that grade gave, or what is lost when robbed.
  static void showResultView(int64_t level, bool insured);
  static void send_convoy_carriage(int64_t key, int64_t arg = 0);

  void ctor(int modId) { BaseController::ctor(modId); }
  void addAllGlobalEventHandler() override;

 private:
  void onModuleInfo(const core::Value& e);
};

}  // namespace game
