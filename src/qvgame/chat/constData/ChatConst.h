// The chat's fixed values: the server's channel numbers, the window's lists
// and the channels they carry, the heads of the lines, the VIP badge and the
// chat titles.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game::ChatConst {

// The five-character marker that begins the words of a voice message.
inline constexpr const char* YUYIN_BS = "#YY#|";
// The lists whose selection moves the mark of the channel the input speaks on.
inline bool ShowChatTagChannel(int list) { return list >= 1 && list <= 5; }
// The partner popup: rows shown before it scrolls, and the rows it never shrinks below.
inline constexpr size_t kPartnerRowsMax = 14, kPartnerRowsMin = 2;
// The server's channel numbers.
inline constexpr int64_t TXTATR_WORLD = 1;
inline constexpr int64_t TXTATR_GUILD = 2;
inline constexpr int64_t TXTATR_TEAM = 3;
inline constexpr int64_t TXTATR_NORMAL = 4;
inline constexpr int64_t TXTATR_PRIVATE = 5;
inline constexpr int64_t TXTATR_BULLETIN = 6;
inline constexpr int64_t TXTATR_RUMOR = 1004;
// The system line speaker of other features' lines.
inline constexpr int64_t SYSTEM_SPEAKER = 1;
// The window's lists: 0 all, 1 world, 2 guild, 3 team, 4 nearby, 5 private,
// 6 system (rumours), 7 messages (the bag's gains and losses).
inline constexpr int kLists = 8;
inline constexpr int LIST_ALL = 0, LIST_WORLD = 1, LIST_NEARBY = 4, LIST_PRIVATE = 5, LIST_SYSTEM = 6,
                     LIST_MESSAGE = 7;
// The emoticons players pick: numbers 2 to 13, each drawn as its picture.
inline constexpr int64_t kEmoticonFirst = 2, kEmoticons = 12;
// Characters of a speaker's name and of a line's words that are kept.
inline constexpr size_t kMaxNameChars = 64;
inline constexpr size_t kMaxWordsChars = 512;
// Lines kept per channel for the chat window.
inline constexpr size_t kKeptLines = 50;
inline constexpr size_t kListLines = 32;
// Private messages per partner: cut to the last 33 beyond 100.
inline constexpr size_t kPrivateKept = 100, kPrivateCut = 33;
// Partners whose private messages are kept: the one spoken with longest ago
// is forgotten first.
inline constexpr size_t kPrivatePartners = 100;
// The line counter of the speech bubbles.
inline constexpr int64_t kBubbleCounter = 99;
// The cross-server war during which world lines name the speaker's camp.
inline constexpr int64_t kCampWarActivity = 101;

// The badge at the head of a line whose speaker has a VIP level.
inline constexpr const char* VIP_BADGE = "<font color ='#ffffff'><img src ='chanel_chat_vip.png'/></font>";
// Chat title pieces: piece 3 of a title stands for the speaker's profession
// piece (30 + profession); piece 10 marks the guild's leader.
inline constexpr int64_t TITLE_PROFESSION = 3, TITLE_PROFESSION_BASE = 30, TITLE_GUILD_LEADER = 10;
// Chat title id -> its pieces in order.
const std::map<int64_t, std::vector<int64_t>>& CHAT_TITLE();
// Piece number -> its markup.
const std::map<int64_t, std::string>& CHAT_TITLE_STR();

// Server channel -> the colour of a voice line's recognised words.
const std::map<int64_t, std::string>& ChatChannelColor();
// Server channel -> the line's head.
const std::map<int64_t, std::string>& ChatChannelName();
// The list of a server channel (the rumours' system list for 1004); -1 for none.
int listOf(int64_t channel);
// The server channel a list speaks on; 0 for the lists nobody speaks on.
int64_t toServerChannel(int list);
// The settings channel id of a list (1 to 6): the key of its show and voice
// flags, the list number itself; -1 for the lists without flags.
inline int64_t CHANNEL_TO_ID(int list) { return list >= 1 && list <= 6 ? list : -1; }

}  // namespace game::ChatConst
