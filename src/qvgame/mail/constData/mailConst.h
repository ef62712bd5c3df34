// The mailbox's fixed numbers: the flag of a mail whose attachments were
// taken, a mail's life, the operation codes of the mail request and the item
// types that stand for value attachments on the mail page.
#pragma once

#include <cstdint>
#include <map>

namespace game::mailConst {

namespace MAILFLAG {
inline constexpr int64_t MAILFLAG_UNREAD = 0;
inline constexpr int64_t MAILFLAG_READ = 1;
inline constexpr int64_t MAILFLAG_TAKE = 2;
}  // namespace MAILFLAG

// A mail lives 15 days from its sending.
inline constexpr int64_t kLifeSeconds = 15 * 24 * 3600;

// The operation codes of the client's mail_info.
namespace OP {
inline constexpr int64_t READ = 2;
inline constexpr int64_t DELETE = 3;
inline constexpr int64_t TAKE = 4;
inline constexpr int64_t TAKE_ALL = 5;
inline constexpr int64_t DELETE_READ = 6;
}  // namespace OP

// Value attachments (kinds below 100) are shown as these item types.
inline const std::map<int64_t, int64_t>& MAIL_TO_ITEM() {
  // Each value kind has an item row of the same number (gold, bound gold,
  // ingots, bound ingots, experience, prestige, star essence).
  static const std::map<int64_t, int64_t> t = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {15, 15}, {30, 30}};
  return t;
}

}  // namespace game::mailConst
