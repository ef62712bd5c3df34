// The friend feature's hooks into the shared floor and the hosting features.
#include "qvgame/friend/FriendController.h"
#include "qvgame/friend/constData/FriendConst.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(friends) {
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
