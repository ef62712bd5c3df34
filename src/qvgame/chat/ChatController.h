// The chat, as far as the main player's value object asks it so far.
#pragma once

namespace game {

struct ChatController {
  static void closeChatView() {}
};

struct ChatUtil {
  static void closeKeyboard() {}
};

}  // namespace game
