// The chat feature's hooks into the shared floor and the hosting features.
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(chat) {
  TipHooks::playerMenuActions()[PlayerMenuUI::PrivateChat] = [](int64_t playerId, const std::string& name) {
    ChatController::instance().onPrivateChat(name, playerId);
  };
  // The world button reads "战区" while the camp war runs across servers, and the lists follow the server.
  GlobalHooks::crossActivityChanged().add([] { ChatController::instance().checkKuafuBtn(); });
}

}  // namespace game
