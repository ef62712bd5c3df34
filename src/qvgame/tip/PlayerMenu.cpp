/*
 * Maps a menu set's number to its entries, an entry to its label, and a map type to the set that
 * another player's head opens there.
 */
#include "qvgame/tip/PlayerMenu.h"

#include <map>

#include "qvgame/global/MapTypeUtil.h"

namespace game::PlayerMenuUI {

const std::vector<Entry>& entries(int btnList) {
  // Static, so the references handed out stay valid after the call.
  static const std::map<int, std::vector<Entry>> sets = {
      {1, {CheckInfo, AddFriend, PrivateChat, InviteGuild, CopyName, BlackName, PresentFlower, Trade}},
      {2, {CheckInfo, PrivateChat, InviteGuild, CopyName, BlackName, PresentFlower}},
      {3, {CheckInfo, AddFriend, CopyName, BlackName}},
      {4, {CheckInfo, CopyName}},
      {5, {CheckInfo, AddFriend, PrivateChat, CopyName, PresentFlower}},
      {6, {CheckInfo, AddFriend, PrivateChat, CopyName}},
      {7, {CheckInfo, PrivateChat, CopyName}},
  };
  auto it = sets.find(btnList);
  // Set 1 must stay in the table, since at() throws without it.
  return it == sets.end() ? sets.at(1) : it->second;
}

const char* entryName(Entry e) {
  switch (e) {
    case CheckInfo: return "查看";
    case AddFriend: return "加为好友";
    case PrivateChat: return "私聊";
    case InviteGuild: return "邀请入会";
    case CopyName: return "复制名字";
    case BlackName: return "拉黑";
    case PresentFlower: return "送花";
    case Trade: return "交易";
  }
  return "";
}

int headSetOn(int64_t mapType) {
  namespace M = MapTypeUtil;
  // A result of 0 means no menu and has to be tested before entries is asked: entries(0) would
  // fall back to set 1.
  switch (mapType) {
    case M::kCrossMulPvp:
    case M::kHuaShan: return 0;
    case M::kMulDup:
    case M::kSyn1v1:
    case M::kCityBattle:
    case M::kCrossBoss: return kBattleHeadSet;
    default: return kHeadSet;
  }
}

int headSet() { return headSetOn(MapTypeUtil::currentMapType()); }

// Guild invitations and flowers have no feature in the client yet.
bool available(Entry e) { return e != InviteGuild && e != PresentFlower; }

}  // namespace game::PlayerMenuUI
