// The chat among the feature modules: its module row, the controller its
// windows belong to, and the chat's reset on relogin, server switch and role
// change. The chat itself is ChatController.
#pragma once

#include "qvgame/mvc/BaseController.h"

namespace game {

class ChatModule : public BaseController {
  CLIENT_CLASS(ChatModule, BaseController, "qvgame.chat.ChatModule")

 public:
  void ctor(int) {}
  void dtor() override;
};

}  // namespace game
