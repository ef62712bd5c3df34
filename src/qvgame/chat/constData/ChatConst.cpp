/*
 * Holds the chat's lookup tables and the two mappings between server channels and window lists.
 * The tables are built on first use and then shared by reference. The mappings are not exact
 * inverses, since the list of all lines speaks on the world channel.
 */
#include "qvgame/chat/constData/ChatConst.h"

namespace game::ChatConst {

const std::map<int64_t, std::vector<int64_t>>& CHAT_TITLE() {
  // Piece 3 is a placeholder with no markup of its own in CHAT_TITLE_STR: title 2 for profession 1
  // means piece 2, then piece 31.
  static const std::map<int64_t, std::vector<int64_t>> t = {{1, {1}}, {2, {2, TITLE_PROFESSION}}, {3, {4, TITLE_PROFESSION}}};
  return t;
}

const std::map<int64_t, std::string>& CHAT_TITLE_STR() {
  static const std::map<int64_t, std::string> t = {
      {1, "<font color='#00ff66'>[新秀]</font>"},  {2, "<font color='#33ccff'>[精英]</font>"},
      {4, "<font color='#ff9900'>[传奇]</font>"},  {TITLE_GUILD_LEADER, "<font color='#ff3030'>[帮主]</font>"},
      {TITLE_PROFESSION_BASE + 1, "<font color='#ff6633'>[战]</font>"},
      {TITLE_PROFESSION_BASE + 2, "<font color='#3399ff'>[法]</font>"},
      {TITLE_PROFESSION_BASE + 4, "<font color='#66ff99'>[道]</font>"}};
  return t;
}

const std::map<int64_t, std::string>& ChatChannelColor() {
  // Rumours have a colour here but no head in ChatChannelName, so a lookup must allow for a
  // missing entry.
  static const std::map<int64_t, std::string> t = {{TXTATR_WORLD, "#ffd800"}, {TXTATR_GUILD, "#00ff66"},
                                                   {TXTATR_TEAM, "#33ccff"},  {TXTATR_NORMAL, "#ffffff"},
                                                   {TXTATR_PRIVATE, "#ff66ff"}, {TXTATR_RUMOR, "#ff9900"}};
  return t;
}

const std::map<int64_t, std::string>& ChatChannelName() {
  static const std::map<int64_t, std::string> t = {
      {TXTATR_WORLD, "<font color='#ffd800'>[世界]</font>"}, {TXTATR_GUILD, "<font color='#00ff66'>[帮派]</font>"},
      {TXTATR_TEAM, "<font color='#33ccff'>[队伍]</font>"},  {TXTATR_NORMAL, "<font color='#ffffff'>[附近]</font>"},
      {TXTATR_PRIVATE, "<font color='#ff66ff'>[私聊]</font>"}};
  return t;
}

int listOf(int64_t channel) {
  if (channel >= TXTATR_WORLD && channel <= TXTATR_PRIVATE) return static_cast<int>(channel);
  // The system list's number 6 is also the bulletin channel's, yet channel 6 gives -1; rumours
  // arrive as 1004.
  if (channel == TXTATR_RUMOR) return LIST_SYSTEM;
  return -1;
}

int64_t toServerChannel(int list) {
  if (list == LIST_ALL) return TXTATR_WORLD;
  // Lists 6 and 7 give 0, as do numbers out of range.
  return list >= 1 && list <= 5 ? list : 0;
}

}  // namespace game::ChatConst
