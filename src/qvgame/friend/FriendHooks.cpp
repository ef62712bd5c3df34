// The friend feature's hooks into the shared floor and the hosting features.
#include "qvgame/chat/ChatHooks.h"
#include "qvgame/friend/FriendController.h"
#include "qvgame/friend/constData/FriendConst.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(friends) {
  // The chat's private lines: the black list, the open private page, the
  // friends' own count of each line, and the phrase menu's pick for their box.
  ChatHooks::blackListed().set([](int64_t speakerId) { return FriendController::isBlack(speakerId); });
  ChatHooks::friendsPageOpen().set([] {
    const FriendController* friends = FriendController::instance();
    return friends && friends->friendPage() != nullptr;
  });
  ChatHooks::privateLineStored().set([](core::Value& line, int64_t partner) {
    if (FriendController* friends = FriendController::instance()) friends->addPrivateMsg(line, partner);
  });
  ChatHooks::friendsPick().set([](const std::string& text) {
    if (FriendController* friends = FriendController::instance()) friends->addEditboxText(text);
  });
  // The chat strip's tip of friend requests waiting, and its tap.
  HudHooks::chatTipsWanted()["HaoYou"] = [] {
    const FriendController* friends = FriendController::instance();
    return friends && friends->requestTipWanted().value_or(false);
  };
  HudHooks::chatTipTaps()[7] = [] {
    if (auto* friends = FriendController::instance()) friends->showFriendWinForPrivate();
  };
  TipHooks::playerMenuActions()[PlayerMenuUI::AddFriend] = [](int64_t playerId, const std::string&) {
    if (FriendController* friends = FriendController::instance()) friends->user_friend_apply(playerId);
  };
  TipHooks::playerMenuActions()[PlayerMenuUI::BlackName] = [](int64_t playerId, const std::string&) {
    if (FriendController* friends = FriendController::instance())
      friends->sendAdd(FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_BLACK, playerId);
  };
}

}  // namespace game
