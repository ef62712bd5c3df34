// The chat feature's hooks into the shared floor and the hosting features.
#include "qvgame/chat/ChatHooks.h"

#include "qvgame/bag/BagHooks.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

HookSlot<bool(int64_t, bool)>& ChatHooks::leadsGuild() {
  static HookSlot<bool(int64_t, bool)> slot;
  return slot;
}
HookSlot<bool()>& ChatHooks::inGuild() {
  static HookSlot<bool()> slot;
  return slot;
}
HookSlot<bool()>& ChatHooks::inTeam() {
  static HookSlot<bool()> slot;
  return slot;
}

HookSlot<bool(int64_t)>& ChatHooks::blackListed() {
  static HookSlot<bool(int64_t)> slot;
  return slot;
}
HookSlot<bool()>& ChatHooks::friendsPageOpen() {
  static HookSlot<bool()> slot;
  return slot;
}
HookSlot<void(core::Value&, int64_t)>& ChatHooks::privateLineStored() {
  static HookSlot<void(core::Value&, int64_t)> slot;
  return slot;
}
HookSlot<void(const std::string&)>& ChatHooks::friendsPick() {
  static HookSlot<void(const std::string&)> slot;
  return slot;
}

CLIENT_HOOKS(chat) {
  // The bag's notice lines of items gained.
  BagHooks::chatLine().set([](const std::string& line) { ChatController::instance().addMessageStr(line); });
  TipHooks::playerMenuActions()[PlayerMenuUI::PrivateChat] = [](int64_t playerId, const std::string& name) {
    ChatController::instance().onPrivateChat(name, playerId);
  };
  // The world button reads "战区" while the camp war runs across servers, and the lists follow the server.
  GlobalHooks::crossActivityChanged().add([] { ChatController::instance().checkKuafuBtn(); });
}

}  // namespace game
