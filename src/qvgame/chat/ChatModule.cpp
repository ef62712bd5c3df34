/*
 * Registers the chat's module row and controller, and resets the chat controller when this one
 * goes.
 */
#include "qvgame/chat/ChatModule.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/chat/ChatController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Chat, {.dic = "chat", .ctrl = "ChatModule"});
CLIENT_REGISTER_CONTROLLER("qvgame.chat.ChatModule", ChatModule);

void ChatModule::dtor() { ChatController::instance().reset(); }

}  // namespace game
