// The numbers of the activity pages that the event families lend their tabs
// to: the daily race's rank type, measure, end day and jump link by server
// day, the dice board's and the crystal compass's event ids and records, and
// the picture names the pages build.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/ActManager/constData/ActManagerConsts.h"

namespace game::ActPagesConst {

// The crystal compass's and the dice board's claim events and records are the
// week window's (the activity engine's numbers); both are judged by the server.
inline constexpr int64_t MJLP_EVENT = ActManagerConsts::MJLP_EVENT;
inline constexpr int64_t TTFW_EVENT = ActManagerConsts::TTFW_EVENT;
inline constexpr int MODULE_TYPE_CRYSTAL_BOARD = ActManagerConsts::MODULE_TYPE_CRYSTAL_BOARD;
inline constexpr int MODULE_TYPE_CRYSTAL = ActManagerConsts::MODULE_TYPE_CRYSTAL;
// The compass's and the dice board's module ids within their events.
inline constexpr int64_t MJLP_DRAW = 6, MJLP_RESET = 7;
// A throw is the frame's claim (the tab's module id, the start button's index 1).
inline constexpr int64_t TTFW_THROW_INDEX = 1, TTFW_SETUP = ActManagerConsts::TTFW_SETUP;
// The dice board's die: the rolling effect, then the face of the points thrown (1-6; 0 for none).
inline constexpr int64_t DICE_ROLL_EFFECT = 79940;
inline constexpr int64_t DICE_FACE_EFFECT(int64_t points) { return points >= 1 && points <= 6 ? 79940 + points : 0; }
// The first-kill claim of the national boss always names module 8.
inline constexpr int64_t QMBS_FIRST_KILL_MODULE = 8;
// The privilege record's key of the buy-all.
inline constexpr int64_t XSTQ_BOUGHT_KEY = 1001;
// The skill the siege and spending pages show.
inline constexpr int64_t SCZB_SKILL_ID = 1000106;

// The daily race (server days 8 to 16): rank type, measure name, last day of
// the race and the link of the feature that raises the measure; 0 / "" on
// other days.
int64_t raceRankType(int64_t serverDay);
std::string raceName(int64_t serverDay);
int64_t raceEndDay(int64_t serverDay);
std::string raceLink(int64_t serverDay);

}  // namespace game::ActPagesConst
