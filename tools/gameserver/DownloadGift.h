// The game server's side of the download gift: take_download_gift grants it
// once per role (the role's module record MODULE_TYPE_DOWNLOAD_GIFT, key 1
// set to 1, sent back as module_info) and refuses every later claim, and any
// claim before the role is in the world, with system_failed.
#pragma once

#include <cstdint>

namespace gameserver {

class GameServer;

class DownloadGift {
 public:
  static constexpr int64_t kRecordType = 127;  // MODULE_TYPE_DOWNLOAD_GIFT
  enum Error : int64_t { kNotInWorld = 1, kAlreadyTaken = 2 };
  static void install(GameServer& server);
};

}  // namespace gameserver
