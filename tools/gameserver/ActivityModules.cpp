/*
 * Turns each executeSpecialEvent message into a Claim and finds who judges it by event id. Takers
 * and handlers sit in two tables under one mutex; the takers of the id are asked first, and the
 * single handler runs only when none of them took the claim.
 */
#include "tools/gameserver/ActivityModules.h"

#include <stdexcept>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"

namespace gameserver {

using core::Value;

ActivityModules::ActivityModules(GameServer& server, ServerCalendar& calendar) : server_(server), calendar_(calendar) {
  registrations_.addHandler(server, "executeSpecialEvent",
                    [this](FeatureContext& ctx, const core::NetMessage& m) { onExecute(ctx, m); });
}

void ActivityModules::registerEvent(int64_t eventId, Handler h) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!handlers_.emplace(eventId, std::move(h)).second)
    throw std::logic_error("activity event " + std::to_string(eventId) + " is registered twice");
}

void ActivityModules::lendEvent(int64_t eventId, Taker t) {
  std::lock_guard<std::mutex> lock(mu_);
  // One id may have several takers; they are asked in the order they were lent.
  takers_.emplace(eventId, std::move(t));
}

bool ActivityModules::hasEvent(int64_t eventId) const {
  std::lock_guard<std::mutex> lock(mu_);
  return handlers_.count(eventId) != 0;
}

int64_t ActivityModules::value(FeatureContext& ctx, int64_t type, int64_t key) {
  const ModuleRecord& r = ctx.module(type);
  auto it = r.ints.find(key);
  return it == r.ints.end() ? 0 : it->second;
}

void ActivityModules::refuse(const Claim& c, int64_t msg) {
  c.ctx.refusedWithText(c.message.id, msg, msg);
}

void ActivityModules::onExecute(FeatureContext& ctx, const core::NetMessage& m) {
  auto num = [&](size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; };
  Claim c{ctx, m, num(0), num(1), num(2), m.at(3).asString()};
  if (ctx.roleId == 0) return refuse(c, kMsgNotRole);
  Handler h;
  std::vector<Taker> takers;
  {
    // Only copies are made under the lock, so a taker or handler may itself call hasEvent or
    // registerEvent without deadlocking on mu_.
    std::lock_guard<std::mutex> lock(mu_);
    auto it = handlers_.find(c.eventId);
    if (it != handlers_.end()) h = it->second;
    for (auto [a, b] = takers_.equal_range(c.eventId); a != b; ++a) takers.push_back(a->second);
  }
  for (const Taker& t : takers)
    if (t(c)) return;
  // Checked after the takers, so an event with takers but no handler still works for the claims
  // they take.
  if (!h) return refuse(c, kMsgNoEvent);
  h(c);
}

}  // namespace gameserver
