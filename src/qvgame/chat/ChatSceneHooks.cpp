// The chat's hooks into the scene: an attack at peace puts the chat window and the keyboard away.
#include "qvgame/chat/ChatController.h"
#include "qvgame/chat/ChatUtil.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(chatScene) {
  SceneHooks::attackedAtPeace().add([] {
    ChatController::closeChatView();
    ChatUtil::closeKeyboard();
  });
}

}  // namespace game
