// The dragon-boat event: from 15 June 2018 00:00 up to 20 June 2018 00:00
// (local calendar, server clock) the player earns a reward for each daily
// liveness threshold reached; the window DragonBoatFTView shows the
// liveness rewards with their claims and two showcases. Not an activity
// family: the window builds its own content from the event's stage record.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"

namespace game::DragonBoatConst {
inline constexpr int DB_ACT_TYPE = 10007;
inline constexpr int64_t MOUDLE_TYPE_ID_ACT = 900000125;
// The event's dates, local calendar.
inline constexpr int64_t BEGIN_DATE = 20180615, END_DATE = 20180620;
inline constexpr int64_t EFFECT_SECONDS = 30;
}  // namespace game::DragonBoatConst

namespace game {

class DragonBoatController : public BaseController {
  CLIENT_CLASS(DragonBoatController, BaseController, "qvgame.DragonBoat.DragonBoatController")

 public:
  static DragonBoatController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override;

  // While the server time is within the event's dates.
  static bool getDGIsOpen();
  bool checkRedDot() const { return _isCanGet && getDGIsOpen(); }
  bool checkRedDot2() const { return showEffect && getDGIsOpen(); }
  void clearEffectFlag();
  void addEffectTimer();
  // The liveness reward rows (a copy, loaded on first use) and today's liveness.
  const core::Value& rewardRows();
  int64_t liveness() const { return curHuoYue; }
  // The claimed flag of a reward row (by its module_type_id).
  static bool claimed(int64_t moduleTypeId);
  // The claim of a liveness reward row.
  static void claim(int64_t moduleTypeId);
  // The claimable check on a liveness (with its payload) or claimed-flag change.
  void onModuleChange(const core::Value& record);
  void onDayChange();
  int64_t effectSecondsLeft() const { return showBtnTime; }

 private:
  void tick();
  bool _isCanGet = false;
  int64_t curHuoYue = 0;
  core::Value _tempData;
  bool showEffect = true;
  int64_t showBtnTime = DragonBoatConst::EFFECT_SECONDS;
  core::TimerId timerId = core::kNoTimer;
};

}  // namespace game
