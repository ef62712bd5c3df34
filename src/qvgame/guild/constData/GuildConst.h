// The guild's fixed numbers, shared with the server: posts, log kinds, page
// sizes, limits, costs and status ids.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game::GuildConst {

// Posts as the server numbers them; a higher value is a higher post.
namespace GUILD_POST {
inline constexpr int64_t GUILD_POST_MEMBER = 0;
inline constexpr int64_t GUILD_POST_ELITE = 1;
inline constexpr int64_t GUILD_POST_ELDER = 2;
inline constexpr int64_t GUILD_POST_VICE_LEADER = 3;
inline constexpr int64_t GUILD_POST_LEADER = 4;
}  // namespace GUILD_POST

// Post value -> its name, from the ordinary member (0) to the leader (4).
inline const std::array<std::string, 5>& POST_NAME() {
  static const std::array<std::string, 5> t = {"会员", "精英", "长老", "副会长", "会长"};
  return t;
}
inline std::string postName(int64_t post) {
  return post >= 0 && post < static_cast<int64_t>(POST_NAME().size()) ? POST_NAME()[static_cast<size_t>(post)] : "";
}

// Recruiting state of a finder row -> its text; 0 accepts applications.
inline std::string statusName(int64_t status) {
  switch (status) {
    case 0: return "招募中";
    case 1: return "已满员";
    default: return "停止招募";
  }
}

// Log kinds of guild_history_add.
namespace GUILD_HISTROY {
inline constexpr int64_t GUILD_HISTROY_CREATE = 1;
inline constexpr int64_t GUILD_HISTROY_USER_JOIN = 2;
inline constexpr int64_t GUILD_HISTROY_USER_LEAVE = 3;
inline constexpr int64_t GUILD_HISTROY_POST_CHANGE = 4;
inline constexpr int64_t GUILD_HISTROY_STROAGE_PLACE = 5;
inline constexpr int64_t GUILD_HISTROY_STROAGE_GET = 6;
inline constexpr int64_t GUILD_HISTROY_STROAGE_DEL = 7;
inline constexpr int64_t GUILD_HISTROY_STROAGE_AUTO_DEL = 8;
}  // namespace GUILD_HISTROY
// Whether a log kind is a warehouse entry.
inline bool GUILD_HISTROY_CK(int64_t type) {
  return type >= GUILD_HISTROY::GUILD_HISTROY_STROAGE_PLACE && type <= GUILD_HISTROY::GUILD_HISTROY_STROAGE_AUTO_DEL;
}

inline constexpr int64_t GUILD_PAGECOUNT = 10;        // rows of a guild ranking page
inline constexpr int64_t GUILD_MEMBER_PAGE = 10;      // rows of a member or application page
inline constexpr int64_t GUILD_WAREHOUSE_SLOT_NUM = 100;
inline constexpr int64_t GUILD_WAREHOUSE_BGA_SLOT_NUM = 48;
inline constexpr int64_t GUILD_FIGHT_BOSS_TIMES = 3;
inline constexpr int64_t GUILD_SKILL_NUM = 5;
inline constexpr int64_t GUILD_SKILL_MAX_LEVEL = 50;
inline constexpr int64_t GUILD_XUANZHAN_NUM = 3;         // war declarations a guild may make
inline constexpr int64_t GUILD_XUANZHAN_COST = 50000;    // guild funds of one declaration
inline constexpr int64_t GUILD_XUANZHAN_SECONDS = 1800;  // a declared war lasts 30 minutes
inline constexpr int64_t DAY_DONATE_LIMIT_NUM = 1000000; // coins a member may donate a day
inline constexpr int64_t DONATE_UNIT = 10000;            // the donation window counts in these
inline constexpr double TOUCH_TIME = 0.2;
inline constexpr int64_t RedPaperRecordNum = 20;
inline constexpr int64_t RedPaperMinGoldNum = 100;
inline constexpr int64_t GUILD_HALO_BUFF = 5101;
inline constexpr int64_t STATUS_GUILD_GATHER = 5102;
// The gathering's chest on the map, which a player carrying one may not open.
inline constexpr int64_t GATHER_CHEST_TYPE = 2300001;
inline constexpr std::array<int64_t, 3> FLAG_ID = {60001, 60002, 60003};
inline constexpr std::array<int64_t, 3> FLAG_ID_KUA_FU = {60011, 60012, 60013};
inline constexpr int64_t GUILD_BHMJ_WAVE = 10;

// Automatic admission: a threshold at this value or above is off.
inline constexpr int64_t JOIN_COMBAT_OFF = 1000000000;
// The notice may be changed again this long after the last change.
inline constexpr int64_t NOTICE_INTERVAL_SECONDS = 300;
inline constexpr int64_t NOTICE_MAX_CHARS = 100;
inline constexpr int64_t NAME_MAX_CHARS = 8;
inline constexpr int64_t NAME_MIN_CHARS = 2;
// Leaving a guild bars joining another for this long.
inline constexpr int64_t REJOIN_SECONDS = 3600;
// Impeaching: the leader's offline hours and the ingots it costs.
inline constexpr int64_t IMPEACH_HOURS = 30;
inline constexpr int64_t IMPEACH_COST = 288;
// The guild rename card.
inline constexpr int64_t RENAME_CARD = 5023026;
// The guild's feature id and its jump link.
inline constexpr int64_t SYS_ID = 1300;

}  // namespace game::GuildConst
