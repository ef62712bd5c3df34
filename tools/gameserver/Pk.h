// The stand-in game server's PK modes and chat lines: a role asks for a PK
// mode (peace, free for all, good and evil, team, guild, camp) and the server
// answers with the mode it now has, or refuses: an unknown mode, the camp
// mode off a cross server, and any change while the role is under new-player
// protection (level 60 and below). Every world entry sends the role's mode
// and a system line of the world chat.
#pragma once

#include <cstdint>

namespace gameserver {

class GameServer;

class Pk {
 public:
  static constexpr int64_t kProtectedLevel = 60;
  static constexpr int64_t kModes = 6;  // 0 to 5
  static constexpr int64_t kCampMode = 5;
  static constexpr int64_t kWorldChannel = 1;
  static constexpr const char* kWelcome = "欢迎来到这片大陆，祝你冒险愉快！";

  static void install(GameServer& server);
};

}  // namespace gameserver
