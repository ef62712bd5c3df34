// The entry points for opening and closing the game connection from the login
// screens and from the reconnection road. It handles no server messages.
#pragma once

#include "core/net/SocketListener.h"

namespace game {

class MainController : public core::SocketListener {
 public:
  static MainController& instance();

  std::string listenerName() const override { return "MainController"; }

  // Connects to the server chosen on the login screen (closing an open connection first).
  void reqConnect();
  // Closes the connection when the player backs out of the role screens.
  void doDisconnect();
  // Binds nothing: messages listed for this controller stay unbound.
  void registerSocketHandler();
};

}  // namespace game
