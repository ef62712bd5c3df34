#include "qvgame/tip/PlayerMenu.h"

#include <map>

namespace game::PlayerMenuUI {

const std::vector<Entry>& entries(int btnList) {
  static const std::map<int, std::vector<Entry>> sets = {
      {1, {CheckInfo, AddFriend, PrivateChat, InviteGuild, CopyName, BlackName, PresentFlower, Trade}},
      {2, {CheckInfo, PrivateChat, InviteGuild, CopyName, BlackName, PresentFlower}},
      {3, {CheckInfo, AddFriend, CopyName, BlackName}},
      {4, {CheckInfo, CopyName}},
      {5, {CheckInfo, AddFriend, PrivateChat, CopyName, PresentFlower}},
      {6, {CheckInfo, AddFriend, PrivateChat, CopyName}},
  };
  auto it = sets.find(btnList);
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

bool available(Entry e) { return e == CheckInfo || e == CopyName || e == Trade; }

}  // namespace game::PlayerMenuUI
