// Constants of the older common windows: floating texts, the combat-power
// effect, the waiting window, message waits, flying bound gold and the link
// kinds of prompt texts. Sizes and offsets in design pixels, times in seconds.
#pragma once

#include <set>
#include <string>

namespace CommonUIDefine {

struct Point {
  double x, y;
};
struct Rgb {
  int r, g, b;
};
struct RectValue {
  double x, y, width, height;
};
struct SizeValue {
  double width, height;
};

// Floating text, lower right.
inline Point TIPS_POS{0, 0};  // set at run time
inline constexpr double TIPS_WIDTH = 330;
inline constexpr double TIPS_DEFAULT_FONT_SIZE = 24;
inline constexpr Rgb TIPS_DEFAULT_FONT_COLOR{255, 255, 255};
inline constexpr double TIPS_HEIGHT = 50;
inline constexpr double TIPS_EASE = 0.5;
inline constexpr double TIPS_TOTAL_TIME = 1.5;
inline constexpr double TIPS_IN_TIME = 0.5;
inline constexpr double TIPS_OUT_TIME = 0.5;
inline constexpr double TIPS_INTERVAL_TIME = 0.5;

// Floating text, centre.
inline constexpr Point CENTER_TIPS_POS{0, 120};
inline constexpr double CENTER_TIPS_DEFAULT_FONT_SIZE = 18;
inline constexpr Rgb CENTER_TIPS_DEFAULT_FONT_COLOR{255, 255, 255};
inline constexpr RectValue CENTER_TIPS_BG_SCALE9_RECT{55, 3, 2, 3};
inline constexpr SizeValue CENTER_TIPS_BG_SIZE{110, 10};
inline constexpr double CENTER_TIPS_IN_TIME = 0.5;
inline constexpr double CENTER_TIPS_IN_HEIGHT = 80;
inline constexpr double CENTER_TIPS_DELAT_TIME = 0.5;
inline constexpr double CENTER_TIPS_OUT_TIME = 0.5;

// Combat-power effect.
inline constexpr int FIGHT_EFFECT_ID = 34014;
inline constexpr Point FIGHT_EFFECT_POS{-82, -15};
inline constexpr int FIGHT_FIRE_EFFECT_ID = 34013;
inline constexpr Point FIGHT_FIRE_EFFECT_POS{30, 35};
inline constexpr double FIGHT_LABEL_SCALE = 0.8;

// Waiting window.
inline constexpr double WAITTING_DEFAULT_SHOW_TIME = 1;
inline constexpr double WAITTING_RORATE_TIME = 1.4;

// Waits for a server answer.
inline constexpr double MSG_WAIT_SHOW_TIME = 1;
inline constexpr double MSG_WAIT_END_TIME = 4;
inline const std::set<std::string> MSG_NO_WAIT_LIST = {"CS_MUTIL_DUP_INVITE", "CS_DAILY_LOTTERY_CLOSE",
                                                       "CS_BATTLE_USESKILL", "CS_KAIFU_RANK_TOP", "CS_QUICK_JOIN"};

// Target of the flying bound gold.
inline constexpr int FLY_BIND_GOLD_TO_FULL_UI = 0;
inline constexpr int FLY_BIND_GOLD_TO_NOT_FULL_UI = 1;
inline constexpr int FLY_BIND_GOLD_TO_MAIN_UI = 2;

// Link kinds of a prompt text (a link's linkIndex).
namespace TIPS_LINK_CLICKTYPE {
inline constexpr int TYPE_EXP_DUP = 1;
inline constexpr int TYPE_STRESS_DUP = 2;
inline constexpr int TYPE_HOOK_MONSTER = 3;
inline constexpr int TYPE_1V1 = 4;
inline constexpr int TYPE_GUILD_DONATE = 5;
inline constexpr int TYPE_GUILD_TASK = 6;
inline constexpr int TYPE_MULTI_DUP = 7;
inline constexpr int TYPE_EXAM = 8;
inline constexpr int TYPE_ARENA = 9;
inline constexpr int TYPE_SKILL_WAR = 10;
inline constexpr int TYPE_CROSS_COM = 11;
inline constexpr int TYPE_HUASHAN = 12;
inline constexpr int TYPE_CONVOY = 13;
inline constexpr int TYPE_WORLDBOSS = 14;
}  // namespace TIPS_LINK_CLICKTYPE

}  // namespace CommonUIDefine
