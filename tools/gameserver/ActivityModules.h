// The stand-in server's activity-module service: executeSpecialEvent
// (event id, module id, reward index, text) dispatched by event id to the
// handler an event family registered, the families' module records kept per
// player (the server's own records: the client cannot write them), and the
// refusals of the real server. A family registers one handler per event id
// and judges each claim by its own rules through the helpers here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tools/gameserver/GameServer.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class ServerCalendar;

class ActivityModules {
 public:
  // The refusals (system_msg ids; system_failed carries the same number).
  static constexpr int64_t kMsgNoEvent = 50000;     // no such event
  static constexpr int64_t kMsgNotOpen = 50001;     // the event is not running
  static constexpr int64_t kMsgTaken = 50002;       // claimed already
  static constexpr int64_t kMsgShort = 50003;       // the condition is not met
  static constexpr int64_t kMsgBadReward = 50004;   // no such reward
  static constexpr int64_t kMsgBagFull = 50005;     // no room in the bag
  static constexpr int64_t kMsgLimit = 50006;       // the limit is reached
  static constexpr int64_t kMsgNotRole = 50007;     // no role in the world

  // One claim as a handler sees it.
  struct Claim {
    FeatureContext& ctx;
    const core::NetMessage& message;
    int64_t eventId = 0;
    int64_t moduleId = 0;  // the page's module id (the tab's slot record on the client)
    int64_t index = 0;     // the reward index, as the family's pages number it
    std::string text;
  };
  using Handler = std::function<void(Claim& c)>;

  ActivityModules(GameServer& server, ServerCalendar& calendar);

  // One handler per event id; a second registration of an id is a start-up error.
  void registerEvent(int64_t eventId, Handler h);
  bool hasEvent(int64_t eventId) const;
  // A feature that judges some of another event's claims (its own modules of
  // that event) takes them first: the taker answers true for a claim it judged.
  using Taker = std::function<bool(Claim& c)>;
  void lendEvent(int64_t eventId, Taker t);
  ServerCalendar& calendar() { return calendar_; }

  // The helpers of a family's handler (under the server's lock).
  // The player's module record of a type, and its sending as module_info.
  static ModuleRecord& record(FeatureContext& ctx, int64_t type) { return ctx.module(type); }
  static int64_t value(FeatureContext& ctx, int64_t type, int64_t key);
  static void sendRecord(FeatureContext& ctx, int64_t type) { ctx.sendModule(type); }
  // A packed claimed flag (bit n-1 for flag n, n from 1 to 32).
  static bool bit(int64_t word, int64_t n) { return n >= 1 && n <= 32 && ((word >> (n - 1)) & 1) != 0; }
  static int64_t withBit(int64_t word, int64_t n) { return n >= 1 && n <= 32 ? word | (int64_t{1} << (n - 1)) : word; }
  // The refusal: system_failed for the message and the text.
  static void refuse(const Claim& c, int64_t msg);

 private:
  void onExecute(FeatureContext& ctx, const core::NetMessage& m);
  GameServer& server_;
  ServerCalendar& calendar_;
  mutable std::mutex mu_;
  std::map<int64_t, Handler> handlers_;
  std::multimap<int64_t, Taker> takers_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
