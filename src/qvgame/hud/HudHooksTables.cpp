/*
 * Gives every hook accessor of the HUD its storage: each returns a reference to its own
 * function-local static, built on the first call and the same object ever after. Whichever source
 * file asks first gets a finished object, so the order in which files are initialised does not
 * matter. The references can be kept, and writes through them are seen by all later callers.
 */
#include "qvgame/hud/HudHooks.h"

namespace game::HudHooks {

// Callers receive the map itself. Look a name up with find: operator[] on a name without a rule
// would insert an empty function, and calling that throws std::bad_function_call.
std::map<std::string, std::function<bool()>>& cornerRules() {
  static std::map<std::string, std::function<bool()>> m;
  return m;
}
std::map<std::string, std::function<void()>>& cornerOpenings() {
  static std::map<std::string, std::function<void()>> m;
  return m;
}
std::map<int, std::function<std::optional<std::string>()>>& cornerPictures() {
  static std::map<int, std::function<std::optional<std::string>()>> m;
  return m;
}

std::map<int, std::function<std::optional<std::string>()>>& cornerCaptions() {
  static std::map<int, std::function<std::optional<std::string>()>> m;
  return m;
}

std::map<std::string, std::function<bool()>>& chatTipsWanted() {
  static std::map<std::string, std::function<bool()>> m;
  return m;
}
std::map<int, std::function<void()>>& chatTipTaps() {
  static std::map<int, std::function<void()>> m;
  return m;
}

// Defines one accessor per use. The preprocessor splits arguments at commas outside parentheses,
// so the two-parameter signature of dailyTaskReached passes whole, while a type such as
// std::map<int, int> would not.
#define HUD_HOOK(type, name) \
  type& name() {             \
    static type hook;        \
    return hook;             \
  }
HUD_HOOK(HookSlot<void()>, openRecharge)
HUD_HOOK(HookList<void()>, rechargePressed)
HUD_HOOK(HookSlot<bool()>, payThroughAccount)
HUD_HOOK(HookSlot<void()>, openBossWindow)
HUD_HOOK(HookSlot<void(int64_t)>, showBossAward)
HUD_HOOK(HookList<void()>, monsterHeadClosed)
HUD_HOOK(HookSlot<std::optional<BossHours>()>, mergeBossToday)
HUD_HOOK(HookSlot<std::optional<HolidayBoss>()>, holidayBossNotice)
HUD_HOOK(HookSlot<std::optional<double>()>, siegeStartToday)
HUD_HOOK(HookSlot<bool(int64_t)>, guideHolds)
HUD_HOOK(HookSlot<bool()>, fastJumpsOffered)
HUD_HOOK(HookSlot<bool()>, downloadRewardTaken)
HUD_HOOK(HookSlot<int64_t()>, comboLevel)
HUD_HOOK(HookList<void(const TaskEntry&)>, taskUpdated)
HUD_HOOK(HookList<void(int64_t)>, taskHandedIn)
HUD_HOOK(HookList<void(bool)>, trackerSlid)
HUD_HOOK(HookList<void(int)>, trackerTab)
HUD_HOOK(HookList<void()>, leftSafeZone)
HUD_HOOK(HookList<void(bool)>, mapMenuOpened)
HUD_HOOK(HookList<void(int64_t, int64_t)>, dailyTaskReached)
HUD_HOOK(HookSlot<int64_t(int64_t)>, trackerHoldLevel)
HUD_HOOK(HookSlot<void()>, stopAutoEscort)
HUD_HOOK(HookSlot<void()>, openChat)
HUD_HOOK(HookSlot<std::optional<std::string>(int)>, talkChannel)
HUD_HOOK(HookSlot<void(const qv::EventArgs&)>, talkStarted)
HUD_HOOK(HookSlot<void(const qv::EventArgs&)>, talkMoved)
HUD_HOOK(HookSlot<void(const qv::EventArgs&)>, talkEnded)
HUD_HOOK(HookSlot<void()>, closeKeyboard)
HUD_HOOK(HookSlot<std::string()>, voiceMarker)
HUD_HOOK(HookSlot<std::string(int64_t)>, channelColour)
#undef HUD_HOOK

}  // namespace game::HudHooks
