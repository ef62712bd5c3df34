// The stand-in game server's mailbox: per role its mails with item and value
// attachments. A role entering the world learns its mails (a new role finds
// a welcome mail with attachments). The client's operations: read a mail,
// delete one (not while its attachments wait), take one mail's attachments
// into the bag (all or nothing: refused when the bag has no room), take all,
// delete all read mails without waiting attachments. Mails past their
// fifteen days are gone. Every operation is checked against the box; a
// refused one is answered with the server's own system message.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include "tools/gameserver/FeatureRegistrations.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class Mail {
 public:
  static constexpr int64_t kLifeSeconds = 15 * 24 * 3600;
  static constexpr int64_t kRead = 2, kDelete = 3, kTake = 4, kTakeAll = 5, kDeleteRead = 6;
  // Refusals: system message numbers (rows of SystemMsgData).
  static constexpr int64_t kMsgNoMail = 14020;
  static constexpr int64_t kMsgWaiting = 14021;  // delete refused: attachments wait
  static constexpr int64_t kMsgTaken = 14022;    // nothing to take
  static constexpr int64_t kMsgBagFull = 2;      // the bag has no room
  // The welcome mail of a new role.
  static constexpr int64_t kWelcomeItem = 4190002;
  static constexpr int64_t kWelcomeCount = 2;
  // Its body, with a link to the character window (a jump link element of the mail bodies).
  static constexpr const char* kWelcomeBody = "勇士，这是为你准备的见面礼，请收下。{[查看角色]|#00ff00|6|3|101|1}";

  struct Letter {
    int64_t id = 0;
    int64_t time = 0;  // seconds of the server clock
    std::string sender, title, content;
    int64_t flag = 0;  // 0 unread, 1 read, 2 attachments taken
    std::vector<int64_t> items;   // type, count, flag; three per item
    std::vector<int64_t> values;  // kind, amount; two per value
  };

  Mail(GameServer& server, Bag& bag);

  // A new mail into a role's box, sent at once while the role is in the world;
  // its id.
  int64_t push(int64_t roleId, Letter letter);
  std::vector<Letter> box(int64_t roleId) const;
  // The values a role took out of its mails, by kind.
  int64_t taken(int64_t roleId, int64_t kind) const;

 private:
  void sendLetter(FeatureContext& ctx, const Letter& l) const;
  bool take(FeatureContext& ctx, Letter& l);
  void handle(FeatureContext& ctx, const core::NetMessage& m);
  void purge(int64_t roleId, int64_t nowSeconds);

  GameServer& server_;
  Bag& bag_;
  mutable std::mutex mu_;
  std::map<int64_t, std::vector<Letter>> boxes_;
  std::map<int64_t, bool> welcomed_;
  std::map<int64_t, std::map<int64_t, int64_t>> taken_;
  int64_t nextId_ = 1;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
