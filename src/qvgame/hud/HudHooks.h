// What the HUD asks of the features, filled by each feature in its own hook
// block (see qvgame/mvc/Hooks.h): the map corner's named open rules and
// openings (the names the corner's button table gives a row), and the
// pictures features give their corner buttons. A name or an entry belongs to
// one feature. The corner still asks HudMapView::services() after these.
// Also the chat strip's tips that features want shown, and their taps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "qvgame/mvc/Hooks.h"

namespace game {
struct TaskEntry;
}
namespace qv {
struct EventArgs;
}

namespace game::HudHooks {

// Whether a corner button whose row names this check shows now.
std::map<std::string, std::function<bool()>>& cornerRules();
// What a tap on a corner button whose row names this opening does.
std::map<std::string, std::function<void()>>& cornerOpenings();
// The picture a feature gives its corner button now (by entry id), or none
// for the button's own icon.
std::map<int, std::function<std::optional<std::string>()>>& cornerPictures();
// The caption a feature gives the label of its corner button now (by entry
// id), or none for an empty label.
std::map<int, std::function<std::optional<std::string>()>>& cornerCaptions();

// The guide's small notice of the next feature shares the corner with the
// activity line: the rule whether one is due, the openings that show and close it.
inline constexpr const char* kNoticeDue = "checkFeatureNotice";
inline constexpr const char* kShowNotice = "showFeatureNotice";
inline constexpr const char* kCloseNotice = "closeFeatureNotice";

// The chat strip's tips a feature wants shown as the strip is built, by their
// key in HudDefine::ChatViewTips() (asked in the keys' order).
std::map<std::string, std::function<bool()>>& chatTipsWanted();
// What a tap on a chat-strip tip without a link does, by the tip's id.
std::map<int, std::function<void()>>& chatTipTaps();

// --- the buttons of the main screen that open a feature, and what they show ---
// The privileges window on its recharge page (the experience pool's claim below
// its grade, the recharge button past the first days).
HookSlot<void()>& openRecharge();
// Purchases go through the official account: the skill bar shows its icon.
HookSlot<bool()>& payThroughAccount();
// The recharge button was pressed, whatever it stands for now.
HookList<void()>& rechargePressed();
// The boss window, and a monster head's award window (closed with the head).
HookSlot<void()>& openBossWindow();
HookSlot<void(int64_t monsterActorId)>& showBossAward();
HookList<void()>& monsterHeadClosed();
// Today's hours of the merge boss: its start (HHMMSS) and the server times it stands from and to.
struct BossHours {
  int64_t startHhmmss = 0;
  int64_t from = 0;
  int64_t to = 0;
};
HookSlot<std::optional<BossHours>()>& mergeBossToday();
// The holiday boss's notice: the kill state of the open boss module (1 standing,
// 2 or 4 killed, else not yet) and the module's time text; none without a module.
struct HolidayBoss {
  int64_t state = 0;
  std::string time;
};
HookSlot<std::optional<HolidayBoss>()>& holidayBossNotice();
// The start (server seconds) of today's castle siege, or none when no siege
// stands on today's list.
HookSlot<std::optional<double>()>& siegeStartToday();
// Whether the guide still holds a feature's entry (by guide id), and whether
// it offers fast jumps (the get-stronger button).
HookSlot<bool(int64_t guideId)>& guideHolds();
HookSlot<bool()>& fastJumpsOffered();
// Whether the download reward was taken (its system button goes).
HookSlot<bool()>& downloadRewardTaken();
// The combo strike's level (its button shows from level 1).
HookSlot<int64_t()>& comboLevel();

// --- the task tracker and the instance panel beside it ---
// A task changed, or one was handed in.
HookList<void(const TaskEntry&)>& taskUpdated();
HookList<void(int64_t taskId)>& taskHandedIn();
// The tracker slid open or shut, and its tab chosen.
HookList<void(bool open)>& trackerSlid();
HookList<void(int tab)>& trackerTab();
// The main player stepped out of a safe zone.
HookList<void()>& leftSafeZone();
// The map menu opened or closed.
HookList<void(bool open)>& mapMenuOpened();
// A daily task reached its goal (by kind and id).
HookList<void(int64_t kind, int64_t id)>& dailyTaskReached();
// The level below which a task's tracker entry is held back (0: never held).
HookSlot<int64_t(int64_t taskId)>& trackerHoldLevel();
// The joystick took over from the cart's automatic escort.
HookSlot<void()>& stopAutoEscort();

// --- the chat strip's buttons: the chat window, the voice talk and the keyboard ---
HookSlot<void()>& openChat();
// The channel a voice talk goes to: a refusal to show, or none to start the talk.
HookSlot<std::optional<std::string>(int channel)>& talkChannel();
HookSlot<void(const qv::EventArgs& touch)>& talkStarted();
HookSlot<void(const qv::EventArgs& touch)>& talkMoved();
HookSlot<void(const qv::EventArgs& touch)>& talkEnded();
HookSlot<void()>& closeKeyboard();
// The mark a voice message's text starts with, and a channel's colour ("" for the plain one).
HookSlot<std::string()>& voiceMarker();
HookSlot<std::string(int64_t channel)>& channelColour();

}  // namespace game::HudHooks
